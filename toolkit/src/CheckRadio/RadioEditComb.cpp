#include "CheckRadio/RadioEditComb.h"

#include "CheckRadio/RadioButton.h"
#include "Core/FitSize_p.h"
#include "Label/Label.h"
#include "LineEdit/ValidateLineEdit.h"
#include "ShareTools/ShareTools.h"
#include "ToolTip/ToolTip.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSpacerItem>
#include <QStyleOptionButton>

#include <numeric>

namespace kivui {
namespace {

const int PartMinimumWidth = 90;
// The part shown alone waits for the frame's first width.
const int PendingFloor = -1;

// What a radio button needs to show `text` whole beside its indicator, as
// QRadioButton measures its own text.
int radioNeed(const QRadioButton* radio, const QString& text)
{
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = text;
    const QSize contents
        = radio->style()->itemTextRect(radio->fontMetrics(), QRect(), Qt::TextShowMnemonic, false, text).size();
    return radio->style()->sizeFromContents(QStyle::CT_RadioButton, &option, contents, radio).width();
}

// The same for a label, as QLabel measures its plain text.
int labelNeed(const QLabel* label, const QString& text)
{
    const QMargins margins = label->contentsMargins();
    const QRect bounds = label->fontMetrics().boundingRect(
        QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), int(label->alignment()) | Qt::TextExpandTabs, text);
    return bounds.width() + margins.left() + margins.right() + 2 * label->margin();
}

// Widths for parts that want `wants` and keep `floors` at the least, within
// `room`: what they want where it fits. Else the part `yielding` gives way
// first, down to its floor, then each of the others gives up the same share
// of what it wants above its floor; below the floors, equal parts of the room.
QList<int> shareWidth(QList<int> wants, const QList<int>& floors, int room, int yielding)
{
    const auto sum = [](const QList<int>& widths) { return std::accumulate(widths.cbegin(), widths.cend(), 0); };
    const int over = sum(wants) - room;
    if (over <= 0)
        return wants;
    if (yielding >= 0) {
        const int given = qMin(over, wants.at(yielding) - floors.at(yielding));
        wants[yielding] -= given;
        if (given == over)
            return wants;
    }
    const int want = sum(wants);
    const int floor = sum(floors);
    QList<int> widths;
    for (int i = 0; i < wants.size(); ++i) {
        if (floor >= room)
            widths.append(qMax(0, room) / wants.size());
        else
            widths.append(floors.at(i) + int(qint64(wants.at(i) - floors.at(i)) * (room - floor) / (want - floor)));
    }
    return widths;
}

} // namespace

RadioEditComb::RadioEditComb(QWidget* parent)
    : QFrame(parent)
{
    construct();
}

RadioEditComb::RadioEditComb(const QString& text, QWidget* parent)
    : QFrame(parent)
{
    construct();
    SetText(text);
}

RadioEditComb::~RadioEditComb() = default;

void RadioEditComb::construct()
{
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);

    m_pRadioButton = new RadioButton(this);
    m_pRadioButton->setObjectName(QStringLiteral("m_pRadioButton"));
    m_pRadioButton->setMinimumWidth(PartMinimumWidth);

    m_pLineEdit = new ValidateLineEdit(this);
    m_pLineEdit->setObjectName(QStringLiteral("m_pLineEdit"));
    m_pLineEdit->setMinimumWidth(PartMinimumWidth);
    m_pLineEdit->installEventFilter(this);

    m_pLabel = new Label(this);
    m_pLabel->setObjectName(QStringLiteral("m_pLabel"));
    m_pLabel->setMinimumWidth(PartMinimumWidth);

    m_pLayout->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_pLayout->addWidget(m_pRadioButton);
    m_pLayout->addWidget(m_pLineEdit);
    m_pLayout->addWidget(m_pLabel);
    m_pLayout->addItem(new QSpacerItem(5, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // The parts follow their font and style (and the frame's room) through
    // the same filter as the line's keys.
    m_pRadioButton->installEventFilter(this);
    m_pLabel->installEventFilter(this);
    fitParts();

    connect(m_pRadioButton, &QAbstractButton::clicked, this, &RadioEditComb::OnSetSelected);
    connect(m_pLineEdit, &LineEdit::SignalFocusIn, this, &RadioEditComb::OnSetSelected);
    connect(m_pLineEdit, &ValidateLineEdit::SignalTextChanged, this, &RadioEditComb::OnSetText);
}

void RadioEditComb::SetShowOption(ShowOption option)
{
    if (option == m_eShowOption || option == ShowAll)
        return;
    m_eShowOption = option;

    QWidget* shown = nullptr;
    switch (option) {
    case ShowRadio:
        shown = m_pRadioButton;
        break;
    case ShowEdit:
        shown = m_pLineEdit;
        break;
    case ShowLabel:
        shown = m_pLabel;
        break;
    default:
        return;
    }
    for (QWidget* part : parts())
        part->setVisible(part == shown);
    // A frame nobody sized yet has Qt's default width, not the one it will
    // be laid out at: the floor waits for its first resize.
    m_nShownFloor = testAttribute(Qt::WA_Resized) ? width() - 10 : PendingFloor;
    fitParts();
}

QList<QWidget*> RadioEditComb::parts() const
{
    return { m_pRadioButton, m_pLineEdit, m_pLabel };
}

QWidget* RadioEditComb::shownPart() const
{
    switch (m_eShowOption) {
    case ShowRadio:
        return m_pRadioButton;
    case ShowEdit:
        return m_pLineEdit;
    case ShowLabel:
        return m_pLabel;
    default:
        return nullptr;
    }
}

int RadioEditComb::partNeed(const QWidget* part) const
{
    if (part == m_pRadioButton)
        return radioNeed(m_pRadioButton, m_strText);
    if (part == m_pLabel)
        return labelNeed(m_pLabel, m_strText);
    return NeededSize(m_pLineEdit).width();
}

int RadioEditComb::partFloor(const QWidget* part) const
{
    return part == shownPart() ? qMax(PartMinimumWidth, m_nShownFloor) : PartMinimumWidth;
}

QList<QWidget*> RadioEditComb::laidOutParts() const
{
    QList<QWidget*> laidOut;
    for (QWidget* part : parts()) {
        if (!part->isHidden())
            laidOut.append(part);
    }
    return laidOut;
}

int RadioEditComb::layoutChrome() const
{
    // What the layout keeps beside its parts: the spacers and the spacing.
    int chrome = QFrame::minimumSizeHint().width();
    for (const QWidget* part : laidOutParts())
        chrome -= part->minimumWidth();
    return chrome;
}

void RadioEditComb::fitParts()
{
    // Each part at least 90 wide (the part shown alone as wide as the frame
    // was) and wide enough for its text while the frame has the room; the
    // frame asks for that room (minimumSizeHint). Given less, the parts go
    // below their texts' need and elide. Their own size hints follow the
    // cut texts, so the widths are set here, from the whole text.
    giveWay();
    const QList<QWidget*> laidOut = laidOutParts();
    QList<int> wants;
    QList<int> floors;
    for (const QWidget* part : laidOut) {
        floors.append(partFloor(part));
        wants.append(qMax(partFloor(part), partNeed(part)));
    }
    // A frame never sized has Qt's default width, not its place's.
    const int room = testAttribute(Qt::WA_Resized) ? width() - layoutChrome() : QWIDGETSIZE_MAX;
    // The line gives way first: it scrolls its text where the others cut theirs.
    const QList<int> widths = shareWidth(wants, floors, room, laidOut.indexOf(m_pLineEdit));
    for (QWidget* part : parts()) {
        const int index = laidOut.indexOf(part);
        const int least = index >= 0 ? widths.at(index) : qMax(partFloor(part), partNeed(part));
        if (part->minimumWidth() != least)
            part->setMinimumWidth(least);
    }
    elideTexts();
}

int RadioEditComb::allPartsWidth() const
{
    // The layout's chrome with the parts at their least widths or their
    // texts' needs, and the label that stepped aside with its spacing.
    int width = layoutChrome();
    for (const QWidget* part : laidOutParts())
        width += qMax(partFloor(part), partNeed(part));
    if (m_eShowOption == ShowAll && m_pLabel->isHidden())
        width += qMax(partFloor(m_pLabel), partNeed(m_pLabel)) + m_pLayout->spacing();
    return width;
}

void RadioEditComb::giveWay()
{
    // In a place narrower than the three parts need, the label, which only
    // repeats the text, steps aside, so that the radio button and the line
    // keep theirs whole; it comes back when the room does.
    if (m_eShowOption != ShowAll)
        return;
    const bool room = width() >= allPartsWidth();
    if (m_pLabel->isHidden() == room)
        m_pLabel->setVisible(room);
}

QString RadioEditComb::squeezedText(const QWidget* part, int chrome) const
{
    if (!part->isVisible() || part->width() >= partNeed(part))
        return m_strText;
    return part->fontMetrics().elidedText(m_strText, Qt::ElideRight, part->width() - chrome);
}

void RadioEditComb::elideTexts()
{
    // Squeezed below their needs, the radio button and the label cut their
    // texts with "…" and keep them whole in their tool tips; the line shows
    // its start while the user is not in it.
    const int textWidth = m_pRadioButton->fontMetrics().horizontalAdvance(m_strText);
    const QString radio = squeezedText(m_pRadioButton, partNeed(m_pRadioButton) - textWidth);
    if (m_pRadioButton->text() != radio)
        m_pRadioButton->setText(radio);
    m_pRadioButton->setToolTip(radio == m_strText ? QString() : m_strText);

    const QString label
        = squeezedText(m_pLabel, partNeed(m_pLabel) - m_pLabel->fontMetrics().horizontalAdvance(m_strText));
    // Past Label::SetText: the label keeps the whole text as its own.
    if (m_pLabel->text() != label)
        m_pLabel->QLabel::setText(label);
    m_pLabel->setToolTip(label == m_strText ? QString() : m_strText);
}

QSize RadioEditComb::minimumSizeHint() const
{
    // Each part at its least width, the label stepped aside: a long text is
    // cut with "…" there, not a window pushed past its screen. The size hint
    // asks for the whole texts.
    int width = layoutChrome();
    for (const QWidget* part : laidOutParts())
        width += partFloor(part);
    if (m_eShowOption == ShowAll && !m_pLabel->isHidden())
        width -= partFloor(m_pLabel) + m_pLayout->spacing();
    return QSize(width, QFrame::minimumSizeHint().height());
}

QSize RadioEditComb::sizeHint() const
{
    // Room for every part's whole text, the label that stepped aside included.
    return QSize(allPartsWidth(), QFrame::sizeHint().height()).expandedTo(minimumSizeHint());
}

void RadioEditComb::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (m_nShownFloor == PendingFloor && m_eShowOption != ShowAll)
        m_nShownFloor = width() - 10;
    fitParts();
}

void RadioEditComb::SetText(const QString& text)
{
    if (text == m_strText)
        return;
    m_strText = text;
    // Only a line that differs is rewritten: setting a line's text moves its
    // cursor to the end, which must not happen while the user types in it.
    if (m_pLineEdit->text() != text) {
        m_pLineEdit->setText(text);
        // Qt leaves the cursor at the end, which shows the text's end in a
        // line too short for it.
        if (!m_pLineEdit->hasFocus())
            m_pLineEdit->setCursorPosition(0);
    }
    m_pLabel->SetText(text);
    m_pRadioButton->setText(text);
    fitParts();
}

QString RadioEditComb::GetText() const
{
    return m_strText;
}

void RadioEditComb::SetId(int id)
{
    m_nId = id;
}

void RadioEditComb::SetSelected(bool selected, bool rename)
{
    m_bSelected = selected;
    m_pRadioButton->setChecked(selected);
    if (!rename)
        return;
    setObjectName(selected ? QStringLiteral("SelectRadioEditComb") : QStringLiteral("RadioEditComb"));
    // The parts too: rules for them may be keyed on the frame's name.
    ShareTools::reloadStyle() << this << m_pRadioButton << m_pLineEdit << m_pLabel;
}

bool RadioEditComb::IsSelected() const
{
    return m_bSelected;
}

void RadioEditComb::ShowTooltip(const QString& text)
{
    ToolTip::ShowTextBelow(m_pLineEdit, text);
}

void RadioEditComb::SetFocus()
{
    switch (m_eShowOption) {
    case ShowRadio:
        m_pRadioButton->setFocus(Qt::OtherFocusReason);
        break;
    case ShowEdit:
        m_pLineEdit->setFocus(Qt::OtherFocusReason);
        break;
    case ShowLabel:
        m_pLabel->setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
}

void RadioEditComb::SetValidator(const QValidator* validator)
{
    m_pLineEdit->setValidator(validator);
}

const QValidator* RadioEditComb::Validator() const
{
    return m_pLineEdit->validator();
}

bool RadioEditComb::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        fitParts();
        break;
    case QEvent::Resize:
    case QEvent::Show:
        elideTexts();
        break;
    default:
        break;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* lineEdit = qobject_cast<QLineEdit*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (lineEdit && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select)) {
            SetText(lineEdit->text());
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void RadioEditComb::OnSetSelected()
{
    if (sender() == m_pRadioButton)
        m_pRadioButton->setChecked(true);
    emit SignalSelected(m_nId);
}

void RadioEditComb::OnSetText(const QString& strText)
{
    SetText(strText);
}

} // namespace kivui
