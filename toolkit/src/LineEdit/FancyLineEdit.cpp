/*
 * Builds a line edit with an icon button on each side, indexed by Side. The private object holds
 * each side's menu, tab trigger and requested visibility. UpdateMargins turns the visible buttons'
 * picture widths into text margins, and UpdateButtonPositions then sizes each button to fill its
 * margin, so the margins must be set first. Text going between empty and non-empty fades the
 * auto-hiding buttons. A click opens the side's menu when there is one, and otherwise emits the
 * click signals.
 */
#include "LineEdit/FancyLineEdit.h"

#include "Button/IconButton.h"

#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QStyle>

namespace kivui {

namespace {

// SignalButtonClicked carries the side: spies, queued connections and
// connections by name look its type up before any edit exists.
void registerSignalTypes()
{
    qRegisterMetaType<FancyLineEdit::Side>();
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerSignalTypes)

// The buttons and per-side settings; a child of the edit. It filters the
// buttons' events to open a side's menu when the button is tabbed onto.
class FancyLineEditPrivate : public QObject
{
public:
    explicit FancyLineEditPrivate(FancyLineEdit* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

    FancyLineEdit* m_pLineEdit;
    // Indexed by Side; the loops take 0 and 1 as the two sides.
    IconButton* m_iconButton[2];
    // A deleted menu reads as null, so the button falls back to emitting signals.
    QPointer<QMenu> m_menu[2];
    bool m_menuTabFocusTrigger[2] = { false, false };
    // The visibility asked for through SetButtonVisible; the margins use this rather than the
    // widget's own visibility.
    bool m_iconEnabled[2] = { false, false };
};

FancyLineEditPrivate::FancyLineEditPrivate(FancyLineEdit* parent)
    : QObject(parent)
    , m_pLineEdit(parent)
{
    for (IconButton*& button : m_iconButton) {
        button = new IconButton(parent);
        button->installEventFilter(this);
        // Hidden until SetButtonVisible, and not fading until SetAutoHideButton turns the
        // animation on.
        button->hide();
        button->SetOpenAnimation(false);
        button->setCursor(Qt::ArrowCursor);
    }
}

bool FancyLineEditPrivate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn)
        return false;
    for (int side = 0; side < 2; ++side) {
        if (watched != m_iconButton[side])
            continue;
        if (!m_menu[side] || !m_menuTabFocusTrigger[side])
            return false;
        // Focus goes back to the edit and the menu pops up at the button's centre; returning true
        // keeps the focus-in from the button.
        m_pLineEdit->setFocus(Qt::OtherFocusReason);
        m_menu[side]->popup(m_iconButton[side]->mapToGlobal(m_iconButton[side]->rect().center()));
        return true;
    }
    return false;
}

FancyLineEdit::FancyLineEdit(QWidget* parent)
    : LineEdit(parent)
    , d(new FancyLineEditPrivate(this))
{
    // Polished first, so the style checked in UpdateMargins is the one in use.
    ensurePolished();
    UpdateMargins();
    connect(this, &QLineEdit::textChanged, this, &FancyLineEdit::OnCheckButtons);
    for (IconButton* button : d->m_iconButton)
        connect(button, &QAbstractButton::clicked, this, &FancyLineEdit::OnIconClicked);
}

// d is a child of the edit and goes with it.
FancyLineEdit::~FancyLineEdit() = default;

void FancyLineEdit::SetButtonVisible(Side side, bool visible)
{
    d->m_iconButton[side]->setVisible(visible);
    d->m_iconEnabled[side] = visible;
    UpdateMargins();
}

bool FancyLineEdit::IsButtonVisible(Side side) const
{
    return d->m_iconEnabled[side];
}

void FancyLineEdit::SetButtonPixmap(Side side, const QPixmap& pixmap)
{
    d->m_iconButton[side]->SetPixmap(pixmap);
    UpdateMargins();
    UpdateButtonPositions();
    update();
}

QPixmap FancyLineEdit::ButtonPixmap(Side side) const
{
    return d->m_iconButton[side]->GetPixmap();
}

void FancyLineEdit::SetButtonMenu(Side side, QMenu* menu)
{
    d->m_menu[side] = menu;
    d->m_iconButton[side]->SetIconOpacity(1.0f);
}

QMenu* FancyLineEdit::ButtonMenu(Side side) const
{
    return d->m_menu[side];
}

void FancyLineEdit::SetMenuTabFocusTrigger(Side side, bool trigger)
{
    if (d->m_menuTabFocusTrigger[side] == trigger)
        return;
    d->m_menuTabFocusTrigger[side] = trigger;
    // Tab focus lets the keyboard reach the button and so fire the filter; without the trigger the
    // button takes no focus.
    d->m_iconButton[side]->setFocusPolicy(trigger ? Qt::TabFocus : Qt::NoFocus);
}

bool FancyLineEdit::HasMenuTabFocusTrigger(Side side) const
{
    return d->m_menuTabFocusTrigger[side];
}

void FancyLineEdit::SetAutoHideButton(Side side, bool autoHide)
{
    IconButton* button = d->m_iconButton[side];
    button->SetOpenAnimation(autoHide);
    if (autoHide) {
        // The opacity starts out matching the text, hidden while it is empty; OnCheckButtons sets
        // the tip back when text appears.
        button->SetIconOpacity(text().isEmpty() ? 0.0f : 1.0f);
        button->setToolTip(QString());
    } else {
        button->SetIconOpacity(1.0f);
    }
    UpdateMargins();
}

bool FancyLineEdit::HasAutoHideButton(Side side) const
{
    return d->m_iconButton[side]->IsOpenAnimation();
}

void FancyLineEdit::SetButtonToolTip(Side side, const QString& tip)
{
    d->m_iconButton[side]->setToolTip(tip);
    // Kept so that OnCheckButtons can restore the tip on auto-hiding buttons; both sides share
    // this one stored tip.
    m_strButtonToolTip = tip;
}

void FancyLineEdit::SetButtonFocusPolicy(Side side, Qt::FocusPolicy policy)
{
    d->m_iconButton[side]->setFocusPolicy(policy);
}

void FancyLineEdit::UpdateMargins()
{
    const bool leftToRight = layoutDirection() == Qt::LeftToRight;
    // Side names the logical side; in a right-to-left layout Left sits at the physical right.
    const Side realLeft = leftToRight ? Left : Right;
    const Side realRight = leftToRight ? Right : Left;

    auto pictureMargin = [this](Side side) {
        const QPixmap pixmap = d->m_iconButton[side]->GetPixmap();
        // Counts device-independent pixels, e.g. a 32-pixel picture at ratio 2 counts 16 and gives
        // a margin of 24.
        const int width = pixmap.isNull() ? 0 : qRound(pixmap.width() / pixmap.devicePixelRatioF());
        return width + 8;
    };
    int leftMargin = pictureMargin(realLeft);
    int rightMargin = pictureMargin(realRight);
    // Oxygen draws a wide frame; a smaller margin would put the text under the button.
    if (style()->inherits("OxygenStyle")) {
        leftMargin = qMax(24, leftMargin);
        rightMargin = qMax(24, rightMargin);
    }

    // A hidden side takes no margin; the physical right one also takes none while it auto-hides
    // over empty text.
    if (!d->m_iconEnabled[realLeft])
        leftMargin = 0;
    if (!d->m_iconEnabled[realRight] || (d->m_iconButton[realRight]->IsOpenAnimation() && text().isEmpty()))
        rightMargin = 0;

    setTextMargins(leftMargin, 0, rightMargin, 0);
    UpdateButtonPositions();
}

void FancyLineEdit::UpdateButtonPositions()
{
    const QRect contentRect = rect();
    const bool leftToRight = layoutDirection() == Qt::LeftToRight;
    for (int side = 0; side < 2; ++side) {
        // In left-to-right Right lands at the right end, in right-to-left Left does.
        const bool atRightEnd = (side == Right) == leftToRight;
        if (atRightEnd) {
            const int offset = textMargins().right() + 4;
            // The button spans the full height and the margin plus 4 pixels, e.g. width 200 and
            // right margin 24 give x from 172 to 200.
            d->m_iconButton[side]->setGeometry(contentRect.adjusted(width() - offset, 0, 0, 0));
        } else {
            const int offset = textMargins().left() + 4;
            d->m_iconButton[side]->setGeometry(contentRect.adjusted(0, 0, offset - width(), 0));
        }
    }
}

void FancyLineEdit::resizeEvent(QResizeEvent* event)
{
    LineEdit::resizeEvent(event);
    UpdateButtonPositions();
}

void FancyLineEdit::changeEvent(QEvent* event)
{
    LineEdit::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::StyleChange)
        UpdateMargins();
}

void FancyLineEdit::OnCheckButtons(const QString& text)
{
    // Only a change between empty and non-empty text fades the buttons, and m_strOldText records
    // only those changes: "" to "a" shows them, "a" to "ab" skips, "ab" to "" hides them.
    if (m_strOldText.isEmpty() || text.isEmpty()) {
        for (IconButton* button : d->m_iconButton) {
            if (!button->IsOpenAnimation())
                continue;
            button->AnimateShow(!text.isEmpty());
            button->setToolTip(text.isEmpty() ? QString() : m_strButtonToolTip);
        }
        m_strOldText = text;
    }
    // Redone on every change, since the auto-hidden right button's margin depends on the text
    // being empty.
    UpdateMargins();
}

void FancyLineEdit::OnIconClicked()
{
    const auto* button = qobject_cast<IconButton*>(sender());
    for (int index = 0; index < 2; ++index) {
        if (d->m_iconButton[index] != button)
            continue;
        const Side side = Side(index);
        if (QMenu* menu = d->m_menu[side]) {
            // A side with a menu opens it at the cursor and emits no signal.
            menu->popup(QCursor::pos());
            return;
        }
        // A client's slot may delete the field with its window.
        const QPointer<FancyLineEdit> alive(this);
        emit SignalButtonClicked(side);
        // The side's own signal follows only if the edit survived the general one.
        if (!alive)
            return;
        if (side == Left)
            emit SignalLeftButtonClicked();
        else
            emit SignalRightButtonClicked();
        return;
    }
}

} // namespace kivui
