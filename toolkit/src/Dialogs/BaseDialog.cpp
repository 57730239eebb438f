#include "Dialogs/BaseDialog.h"

#include "Core/FitSize_p.h"
#include "Core/ScreenGeometry_p.h"
#include "Dialogs/DialogScreenFit_p.h"
#include "Dialogs/TextBoxFit_p.h"
#include "ScrollBar/HorScrollBar.h"
#include "ScrollBar/VerScrollBar.h"
#include "ShareTools/LayoutFunction.h"
#include "Title/BaseTitle.h"
#include "Widgets/Widget.h"
#include "ui_BaseDialog.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QWindow>

namespace kivui {
namespace {

void showButton(QAbstractButton* button, bool visible)
{
    button->setVisible(visible);
    button->setEnabled(visible);
}

// The size `label` takes with a line for each line of its text: measured on
// a copy, so that the label itself, shown, is left alone.
QSize unwrappedSize(const QLabel* label)
{
    QLabel copy;
    copy.ensurePolished();
    copy.setFont(label->font());
    copy.setContentsMargins(label->contentsMargins());
    copy.setMargin(label->margin());
    copy.setIndent(label->indent());
    copy.setAlignment(label->alignment());
    copy.setTextFormat(label->textFormat());
    copy.setWordWrap(false);
    copy.setText(label->text());
    return copy.sizeHint();
}

// The least height `widget`, whose height follows its width, needs at `width`:
// its layout's minimum there (its height for a width is what it prefers).
int minimumHeightForWidth(const QWidget* widget, int width)
{
    const QLayout* layout = widget->layout();
    if (!layout)
        return widget->heightForWidth(width);
    const QMargins margins = widget->contentsMargins();
    return layout->minimumHeightForWidth(width - margins.left() - margins.right()) + margins.top() + margins.bottom();
}

// The height a bar takes in the dialog's column, as its layout item gives it.
int barHeight(const QWidget* bar)
{
    const int hint = qMax(bar->sizeHint().height(), bar->minimumSizeHint().height());
    return qBound(bar->minimumHeight(), hint, bar->maximumHeight());
}

// The least size a layout gives `widget`: its own minimum where set, else
// its minimum size hint.
QSize leastSize(const QWidget* widget)
{
    const QSize hint = widget->minimumSizeHint();
    return QSize(widget->minimumWidth() > 0 ? widget->minimumWidth() : hint.width(),
        widget->minimumHeight() > 0 ? widget->minimumHeight() : hint.height())
        .boundedTo(widget->maximumSize());
}

// The centre area's scroll area: unseen while the centre fits, scroll bars
// where the screen cuts the dialog off. It asks for the centre's own sizes,
// its least size no larger than the room the dialog has on its screen, so
// that no centre pushes the dialog past the screen.
class CentreScroller : public QScrollArea
{
public:
    explicit CentreScroller(QWidget* parent)
        : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("BaseDialog__centreScrollArea"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // The centre's own widgets take the focus; Tab scrolls them into view.
        setFocusPolicy(Qt::NoFocus);
        setVerticalScrollBar(new VerScrollBar(this));
        setHorizontalScrollBar(new HorScrollBar(this));
        viewport()->setAutoFillBackground(false);
        // Qt scrolls only for a Tab within the centre: the focus that comes
        // from the bars (Shift+Tab from Confirm, Tab round from the title)
        // or from the client's code is scrolled to here too. A click needs
        // no scrolling, and scrolling under a pressed button would move
        // what it presses.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && widget() && widget()->isAncestorOf(now) && QApplication::mouseButtons() == Qt::NoButton)
                ensureWidgetVisible(now);
        });
    }

    void setRoom(const QSize& room)
    {
        if (room == m_room)
            return;
        m_room = room;
        updateGeometry();
    }

    QSize sizeHint() const override
    {
        return widget() ? widget()->sizeHint().expandedTo(leastSize(widget())) : QScrollArea::sizeHint();
    }

    QSize minimumSizeHint() const override
    {
        return widget() ? leastSize(widget()).boundedTo(m_room) : QScrollArea::minimumSizeHint();
    }

private:
    QSize m_room { QWIDGETSIZE_MAX, QWIDGETSIZE_MAX };
};

} // namespace

BaseDialog::BaseDialog(bool showApp, bool showOption, bool showMin, bool showMax, bool showClose, bool showConfirm,
    bool showCancel, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , ui(std::make_unique<Ui::BaseDialog>())
{
    ui->setupUi(this);
    // The centre area in a scroll area, in its place in the dialog's column.
    auto* scroller = new CentreScroller(this);
    const int centreIndex = ui->verticalLayout_3->indexOf(ui->mainBorder);
    ui->verticalLayout_3->removeWidget(ui->mainBorder);
    scroller->setWidget(ui->mainBorder);
    // The dialog's own ground shows through, as before.
    ui->mainBorder->setAutoFillBackground(false);
    ui->verticalLayout_3->insertWidget(centreIndex, scroller, 1);
    m_centreScroller = scroller;
    m_title = new BaseTitle(showApp, showOption, showMin, showMax, showClose, this);
    ui->titleLayout->addWidget(m_title);
    showButton(ui->btnConfirm, showConfirm);
    showButton(ui->btnCancel, showCancel);

    connect(m_title, &BaseTitle::signalAppButtonClicked, this, &BaseDialog::signalAppButtonClicked);
    connect(m_title, &BaseTitle::signalOptionButtonClicked, this, &BaseDialog::signalOptionButtonClicked);
    connect(m_title, &BaseTitle::signalMinButtonClicked, this, &BaseDialog::signalMinButtonClicked);
    connect(m_title, &BaseTitle::signalMaxButtonClicked, this, &BaseDialog::signalMaxButtonClicked);
    connect(m_title, &BaseTitle::signalCloseButtonClicked, this, &BaseDialog::signalCloseButtonClicked);

    connect(ui->btnConfirm, &QPushButton::clicked, this, &BaseDialog::onConfirmButtonClicked);
    connect(ui->btnCancel, &QPushButton::clicked, this, &BaseDialog::onCancelButtonClicked);

    setMinBtnBehavior(true);
    setMaxBtnBehavior(true);
    setCloseBtnBehavior(true);
}

BaseDialog::BaseDialog(QWidget* parent)
    : BaseDialog(true, true, true, true, true, true, true, parent)
{
}

BaseDialog::~BaseDialog()
{
    LayoutFunction::RemoveAllItem(ui->BorderLayout);
    LayoutFunction::RemoveAllItem(ui->layoutMyBtns);
    delete m_title;
    if (m_centerOwned)
        delete m_centerWidget;
}

BaseTitle* BaseDialog::titleBar() const
{
    return m_title;
}

QWidget* BaseDialog::bottomBar() const
{
    return ui->m_BaseDialogBottom;
}

template <typename Slot> void BaseDialog::switchWiring(bool& wired, bool enable, void (BaseTitle::*signal)(), Slot slot)
{
    if (!enable)
        disconnect(m_title, signal, this, slot);
    else if (!wired)
        enable = bool(connect(m_title, signal, this, slot));
    wired = enable;
}

void BaseDialog::setMinBtnBehavior(bool enable)
{
    switchWiring(m_minWired, enable, &BaseTitle::signalMinButtonClicked, &QWidget::showMinimized);
}

void BaseDialog::setMaxBtnBehavior(bool enable)
{
    switchWiring(m_maxWired, enable, &BaseTitle::signalMaxButtonClicked, &BaseDialog::restoreWindow);
}

void BaseDialog::setCloseBtnBehavior(bool enable)
{
    switchWiring(m_closeWired, enable, &BaseTitle::signalCloseButtonClicked, &QWidget::close);
}

void BaseDialog::setConfirmButtonBehavior(bool enable)
{
    m_confirmBehavior = enable;
}

void BaseDialog::setCancelButtonBehavior(bool enable)
{
    m_cancelBehavior = enable;
}

void BaseDialog::setEnableDefaultConnections(
    bool enableMin, bool enableMax, bool enableClose, bool enableConfirm, bool enableCancel)
{
    setMinBtnBehavior(enableMin);
    setMaxBtnBehavior(enableMax);
    setCloseBtnBehavior(enableClose);
    setConfirmButtonBehavior(enableConfirm);
    setCancelButtonBehavior(enableCancel);
}

QWidget* BaseDialog::getSetupUiWidget()
{
    if (!m_centerWidget) {
        setCenterWidget(new Widget(this));
        m_centerOwned = true;
    }
    return m_centerWidget;
}

void BaseDialog::setCenterWidget(QWidget* widget)
{
    if (widget != m_centerWidget) {
        m_centerOwned = false;
        LayoutFunction::RemoveAllItem(ui->BorderLayout);
        delete m_centerWidget;
        dropPlaceholder(widget);
        if (widget)
            ui->BorderLayout->addWidget(widget);
        m_centerWidget = widget;
    } else if (widget) {
        LayoutFunction::RemoveAllItem(ui->BorderLayout);
        ui->BorderLayout->addWidget(widget);
        m_centerOwned = true;
        dropPlaceholder(widget);
    }
}

void BaseDialog::dropPlaceholder(QWidget* centre)
{
    // A placeholder made the centre itself stays, but is a placeholder no more.
    if (ui->m_labelNULL != centre)
        delete ui->m_labelNULL;
    ui->m_labelNULL = nullptr;
}

void BaseDialog::setTitle(const QString& title)
{
    m_title->setTitle(title);
    setWindowTitle(title);
}

void BaseDialog::setDefaultText(const QString& text)
{
    if (!ui->m_labelNULL)
        return;
    ui->m_labelNULL->setTextFormat(Qt::PlainText);
    ui->m_labelNULL->setText(text);
    refitPlaceholder();
}

void BaseDialog::setDefaultText(const QString& text, int fontSize, bool blod)
{
    if (!ui->m_labelNULL)
        return;
    const QString html = blod ? QStringLiteral("<html><head/><body><p align=\"center\"><span style=\" font-size:%2pt; "
                                               "font-weight:600;\">%1</span></p></body></html>")
                              : QStringLiteral("<html><head/><body><p align=\"center\"><span style=\" "
                                               "font-size:%2pt;\">%1</span></p></body></html>");
    // One pass, so a "%2" inside the text is not taken for the font size.
    ui->m_labelNULL->setTextFormat(Qt::RichText);
    ui->m_labelNULL->setText(html.arg(text, QString::number(fontSize)));
    refitPlaceholder();
}

void BaseDialog::refitPlaceholder()
{
    // The placeholder's layout request ends at the fixed centre area.
    if (m_askedSize.isValid())
        refitFixedSize();
}

void BaseDialog::refitFixedSize()
{
    // The bars widen the dialog only as far as the screen.
    const QRect area = availableArea();
    fixSize(neededSize(m_askedSize, area.isValid() ? area.width() : QWIDGETSIZE_MAX));
    keepInside(area);
}

void BaseDialog::setConfirmButtonText(const QString& text)
{
    ui->btnConfirm->setText(text);
}

void BaseDialog::setCancelButtonText(const QString& text)
{
    ui->btnCancel->setText(text);
}

void BaseDialog::setConfirmButtonVisible(bool visible)
{
    showButton(ui->btnConfirm, visible);
}

void BaseDialog::setCancelButtonVisible(bool visible)
{
    showButton(ui->btnCancel, visible);
}

void BaseDialog::setConfirmButtonEnable(bool enable)
{
    ui->btnConfirm->setEnabled(enable);
}

void BaseDialog::setCancelButtonEnable(bool enable)
{
    ui->btnCancel->setEnabled(enable);
}

void BaseDialog::setCloseButtonVisible(bool visible)
{
    m_title->setCloseButtonShow(visible);
}

void BaseDialog::setBottomBarHeight(int height)
{
    ui->m_BaseDialogBottom->setFixedHeight(height);
}

void BaseDialog::setBottomVisible(bool value)
{
    ui->m_BaseDialogBottom->setVisible(value);
    m_bottomVisible = value;
}

void BaseDialog::setTitleVisible(bool value)
{
    m_title->setVisible(value);
    m_titleVisible = value;
}

void BaseDialog::addTitleButton(QAbstractButton* button)
{
    m_title->addCustomButton(button);
}

void BaseDialog::addBottomBarButton(QAbstractButton* button)
{
    if (button)
        ui->layoutMyBtns->addWidget(button);
}

void BaseDialog::clearLayout(QBoxLayout* layout)
{
    LayoutFunction::RemoveAllItem(layout);
}

void BaseDialog::setCenterMargin(int margin)
{
    ui->BorderLayout->setContentsMargins(margin, margin, margin, margin);
}

void BaseDialog::setCenterMargins(int leftMargin, int topMargin, int rightMargin, int bottomMargin)
{
    ui->BorderLayout->setContentsMargins(leftMargin, topMargin, rightMargin, bottomMargin);
}

QMargins BaseDialog::toplevelContentsMargins() const
{
    return ui->verticalLayout_3->contentsMargins();
}

void BaseDialog::SetFixedSize(int width, int height)
{
    // Dialogs fix sizes chosen for other fonts; the size grows where the
    // title's buttons, the centre or the bottom bar need more in ours (never
    // for the title's text, which ends in an ellipsis), once the sheets
    // and fonts that decide it are in place, and again when the title, a
    // button or the placeholder changes, shown or not.
    m_askedSize = QSize(width, height);
    RefitOnChanges(
        this, [this] { refitFixedSize(); }, true);
}

QRect BaseDialog::availableArea() const
{
    // Before showing, the screen it will show on: its parent's.
    return ScreenAvailableArea(isVisible() || !parentWidget() ? this : parentWidget());
}

void BaseDialog::keepInside(const QRect& area)
{
    if (!isVisible() || !area.isValid())
        return;
    const QPoint inside = KeepInsideArea(frameGeometry(), area).topLeft();
    if (inside != frameGeometry().topLeft())
        move(inside);
}

QRect BaseDialog::fittedFrame(const QSize& size, const QRect& area) const
{
    const QSize frame = frameGeometry().size() - this->size();
    const QSize scrollBars(m_centreScroller->verticalScrollBar()->sizeHint().width(),
        m_centreScroller->horizontalScrollBar()->sizeHint().height());
    return FitDialogToArea(QRect(frameGeometry().topLeft(), size + frame), area, scrollBars);
}

void BaseDialog::fitToScreen()
{
    if (m_fitting)
        return;
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    const QRect area = availableArea();
    if (!area.isValid())
        return;
    // The centre asks the layout for no more than the screen leaves it.
    const QSize frame = frameGeometry().size() - size();
    const QMargins own = contentsMargins() + toplevelContentsMargins();
    const QSize room = area.size() - frame;
    static_cast<CentreScroller*>(m_centreScroller)
        ->setRoom(room - QSize(own.left() + own.right(), own.top() + own.bottom() + barsNeed().height()));
    if (m_askedSize.isValid()) {
        refitFixedSize();
        return;
    }
    // A size, least size or greatest size a client set beyond the screen
    // (Qt's own setFixedSize, resize) is cut to it.
    if (minimumWidth() > room.width() || minimumHeight() > room.height())
        setMinimumSize(minimumSize().boundedTo(room));
    if (maximumWidth() != QWIDGETSIZE_MAX && maximumWidth() > room.width())
        setMaximumWidth(room.width());
    if (maximumHeight() != QWIDGETSIZE_MAX && maximumHeight() > room.height())
        setMaximumHeight(room.height());
    const QRect fitted = fittedFrame(size(), area);
    if (fitted.size() - frame != size())
        resize(fitted.size() - frame);
    keepInside(area);
}

bool BaseDialog::event(QEvent* event)
{
    const bool result = QDialog::event(event);
    // A client may resize a shown dialog, or fix it larger, at any time.
    if (event->type() == QEvent::Resize && isVisible())
        fitToScreen();
    return result;
}

void BaseDialog::showEvent(QShowEvent* event)
{
    // Placed over its parent first, then kept on the screen it shows on.
    QDialog::showEvent(event);
    fitToScreen();
    if (QWindow* window = windowHandle())
        connect(window, &QWindow::screenChanged, this, &BaseDialog::fitToScreen, Qt::UniqueConnection);
}

QSize BaseDialog::barsNeed() const
{
    // The title's buttons (a long title ends in an ellipsis, never widening
    // the dialog), and the bottom bar's buttons at their size hints: their
    // minimum widths are less than their texts take.
    QSize need(0, 0);
    if (m_titleVisible) {
        need.setWidth(m_title->minimumSizeHint().width());
        need.rheight() += barHeight(m_title);
    }
    if (m_bottomVisible) {
        need.setWidth(qMax(need.width(), ui->m_BaseDialogBottom->sizeHint().width()));
        need.rheight() += barHeight(ui->m_BaseDialogBottom);
    }
    return need;
}

QSize BaseDialog::neededSize(const QSize& asked, int barsWidthBound) const
{
    const QMargins margins = ui->BorderLayout->contentsMargins();
    const QSize around(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QWidget* centre = m_centerWidget ? m_centerWidget.data() : ui->m_labelNULL;
    const QSize bars = barsNeed();
    QSize need = centre ? centre->minimumSizeHint().expandedTo(QSize(0, 0)) + around : around;
    const int width = qMax(asked.width(), qMax(need.width(), qMin(bars.width(), barsWidthBound)));
    // A centre whose height follows its width (a wrapped text) needs it at
    // the width it gets.
    if (centre && centre->hasHeightForWidth())
        need.setHeight(qMax(need.height(), minimumHeightForWidth(centre, width - around.width()) + around.height()));
    return QSize(width, qMax(asked.height(), need.height() + bars.height()));
}

namespace {

void fixAt(QWidget* widget, const QSize& size)
{
    if (widget->minimumSize() != size || widget->maximumSize() != size)
        widget->setFixedSize(size);
}

} // namespace

void BaseDialog::fixSize(const QSize& size)
{
    // Only what changed: a fit that changes nothing asks for no new layout,
    // so refitting on layout requests comes to rest. The centre keeps the
    // whole size; the dialog takes what its screen holds of it, the centre
    // scrolling for the rest.
    const QRect area = availableArea();
    fixAt(this, area.isValid() ? fittedFrame(size, area).size() - (frameGeometry().size() - this->size()) : size);
    const QSize centre(size.width(), size.height() - barsNeed().height());
    fixAt(ui->mainBorder, centre);
    if (m_centerWidget) {
        const QMargins margins = ui->BorderLayout->contentsMargins();
        fixAt(m_centerWidget,
            QSize(
                centre.width() - margins.left() - margins.right(), centre.height() - margins.top() - margins.bottom()));
    }
}

TextBoxFit BaseDialog::fitToText(QLabel* label, const QString& text, QAbstractScrollArea* textArea, TextBoxRoom room)
{
    const QMargins own = contentsMargins() + toplevelContentsMargins();
    const QMargins centre = ui->BorderLayout->contentsMargins();
    const QSize bars = barsNeed();
    room.around += QSize(own.left() + own.right() + centre.left() + centre.right(),
        own.top() + own.bottom() + centre.top() + centre.bottom() + bars.height());
    room.room = qMax(0, room.room - centre.left() - centre.right());
    room.minimum = room.minimum.expandedTo(QSize(bars.width() + own.left() + own.right(), 0));

    const QRect area = availableArea();
    // Without a screen nothing bounds the box.
    const QSize available = area.isValid() ? area.size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    const bool plain
        = label->textFormat() == Qt::PlainText || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
    const QString shown
        = plain ? BreakLongWords(text, label->fontMetrics(), available.width() - room.around.width()) : text;
    if (label->text() != shown)
        label->setText(shown);

    // As small as its text, which the dialog is sized for: the minimum of its
    // scroll bars would make one line a taller area.
    textArea->setMinimumSize(1, 1);
    room.text = unwrappedSize(label);
    room.longestWord = label->minimumSizeHint().width();
    room.heightForWidth = [label](int width) { return label->heightForWidth(width); };
    room.scrollBarExtent = textArea->verticalScrollBar()->sizeHint().width();

    const TextBoxFit fit = FitTextBox(room, available);
    if (minimumSize() != fit.box || maximumSize() != fit.box)
        setFixedSize(fit.box);
    keepInside(area);
    return fit;
}

void BaseDialog::SetFixedSize(const QSize& size)
{
    SetFixedSize(size.width(), size.height());
}

void BaseDialog::onConfirmButtonClicked()
{
    if (m_confirmBehavior)
        accept();
    else
        emit signalConfirmButtonClicked();
}

void BaseDialog::onCancelButtonClicked()
{
    if (m_cancelBehavior)
        close();
    emit signalCancelButtonClicked();
}

void BaseDialog::restoreWindow()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

} // namespace kivui
