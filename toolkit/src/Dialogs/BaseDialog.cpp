#include "Dialogs/BaseDialog.h"

#include "Core/FitSize.h"
#include "ShareTools/LayoutFunction.h"
#include "Title/BaseTitle.h"
#include "Widgets/Widget.h"
#include "ui_BaseDialog.h"

namespace kivui {
namespace {

void showButton(QAbstractButton* button, bool visible)
{
    button->setVisible(visible);
    button->setEnabled(visible);
}

} // namespace

BaseDialog::BaseDialog(bool showApp, bool showOption, bool showMin, bool showMax, bool showClose, bool showConfirm,
    bool showCancel, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , ui(std::make_unique<Ui::BaseDialog>())
{
    ui->setupUi(this);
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
    // title, the centre or the bottom bar needs more in ours, once the sheets
    // and fonts that decide it are in place.
    RefitOnChanges(
        this, [this, width, height] { fixSize(QSize(width, height).expandedTo(neededSize())); }, false);
}

QSize BaseDialog::neededSize() const
{
    const QMargins margins = ui->BorderLayout->contentsMargins();
    const QWidget* centre = m_centerWidget ? m_centerWidget.data() : ui->m_labelNULL;
    QSize need = centre->minimumSizeHint().expandedTo(QSize(0, 0))
        + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    const auto addBar = [&need](const QWidget* bar) {
        need.setWidth(qMax(need.width(), bar->minimumSizeHint().width()));
        need.rheight() += qMax(bar->minimumHeight(), bar->sizeHint().height());
    };
    if (m_titleVisible)
        addBar(m_title);
    if (m_bottomVisible)
        addBar(ui->m_BaseDialogBottom);
    return need;
}

void BaseDialog::fixSize(const QSize& size)
{
    const int width = size.width();
    const int height = size.height();
    setFixedSize(width, height);
    // Lay the bars out at the new size first: before the dialog was ever
    // shown their heights are not yet those of the layout. The centre area
    // fixed by an earlier call must not hold them at their old share.
    ui->mainBorder->setMinimumSize(0, 0);
    ui->mainBorder->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    ui->verticalLayout_3->invalidate();
    ui->verticalLayout_3->activate();
    const int titleHeight = m_titleVisible ? m_title->height() : 0;
    const int bottomHeight = m_bottomVisible ? ui->m_BaseDialogBottom->height() : 0;
    const int centreHeight = height - titleHeight - bottomHeight;
    ui->mainBorder->setFixedSize(width, centreHeight);
    if (m_centerWidget) {
        const QMargins margins = ui->BorderLayout->contentsMargins();
        m_centerWidget->setFixedSize(
            width - margins.left() - margins.right(), centreHeight - margins.top() - margins.bottom());
    }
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
