#include "Dialogs/WarningDlg.h"

#include "Core/Helpers.h"
#include "Core/ScreenGeometry.h"
#include "Title/BaseTitle.h"
#include "ui_WarningDlg.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>

namespace kivui {
namespace {

const int MinimumWidth = 302;
const int MinimumHeight = 227;
// Room beside the text beyond the form's own margins.
const int ExtraWidth = 50;

} // namespace

WarningDlg::WarningDlg(QWidget* parent, bool showButtons)
    : BaseDialog(false, false, false, false, true, false, false, parent)
    , m_ui(std::make_unique<Ui::WarnDlgClass>())
{
    m_ui->setupUi(getSetupUiWidget());
    setBottomVisible(showButtons);
    setCancelButtonVisible(showButtons);
    setConfirmButtonVisible(showButtons);
}

WarningDlg::~WarningDlg() = default;

void WarningDlg::SetText(const QString& text)
{
    m_ui->m_pInfoLabel->setText(text);
}

void WarningDlg::SetImage(const QImage& image)
{
    m_ui->m_pIconLabel->setFixedSize(image.size());
    m_ui->m_pIconLabel->setPixmap(QPixmap::fromImage(image));
}

int WarningDlg::runMessage(WarningDlg* box, const QString& title, const QString& text)
{
    box->setTitle(title);
    box->SetText(text);
    box->setCloseButtonVisible(true);
    box->setConfirmButtonVisible(false);
    box->setCancelButtonText(tr("Close"));
    // Guarded: the parent may delete the box while it runs.
    QPointer<WarningDlg> guard(box);
    const int result = box->exec();
    delete guard;
    return result;
}

int WarningDlg::ShowMessageInfo(const QString& title, const QString& text, QWidget* parent)
{
    return runMessage(new WarningDlg(parent, true), title, text);
}

int WarningDlg::ShowMessageInfo(const QString& title, const QStringList& texts, QWidget* parent)
{
    return ShowMessageInfo(title, texts.join(QLatin1Char('\n')), parent);
}

int WarningDlg::ShowMessageInfo(const QString& title, const QString& text, const QImage& image, QWidget* parent)
{
    auto* box = new WarningDlg(parent, true);
    box->SetImage(image);
    return runMessage(box, title, text);
}

int WarningDlg::CheckMessageInfo(const QString& title, const QString& text, QWidget* parent)
{
    QPointer<WarningDlg> box = new WarningDlg(parent, true);
    // Only the bar shows the title; the window title stays.
    box->titleBar()->setTitle(title);
    box->SetText(text);
    box->setCloseButtonVisible(true);
    const int result = box->exec();
    delete box;
    return result;
}

void WarningDlg::showEvent(QShowEvent* event)
{
    UpdateSize();
    BaseDialog::showEvent(event);
}

void WarningDlg::UpdateSize()
{
    if (!isVisible())
        return;
    const QMargins margins = toplevelContentsMargins();
    m_ui->m_pInfoLabel->setWordWrap(false);
    QLayout* form = m_ui->gridLayout;
    form->activate();

    int width = form->totalMinimumSize().width() + margins.left() + margins.right() + ExtraWidth;
    // A text too long for one line on the screen wraps: the box is never
    // wider than the screen's free area, so its buttons stay in reach.
    const QRect area = ScreenAvailableArea(parentWidget() ? parentWidget() : this);
    const bool wraps = area.isValid() && width > area.width();
    if (wraps) {
        width = area.width();
        m_ui->m_pInfoLabel->setWordWrap(true);
        form->invalidate();
        form->activate();
    }
    const int formWidth = wraps ? width - margins.left() - margins.right() - ExtraWidth : width;
    int height = form->hasHeightForWidth() ? form->totalHeightForWidth(formWidth) : form->totalMinimumSize().height();
    height += margins.top() + margins.bottom();
    // The bars take their share of the height too, or a text of many lines
    // would be cut off at the bottom.
    for (const QWidget* bar : { static_cast<QWidget*>(titleBar()), bottomBar() }) {
        if (bar->isVisibleTo(this))
            height += qBound(bar->minimumHeight(), bar->sizeHint().height(), bar->maximumHeight());
    }

    setFixedSize(qMax(width, MinimumWidth), qMax(height, MinimumHeight));
    if (wraps) {
        QRect placed = frameGeometry();
        placed.moveLeft(qBound(area.left(), placed.left(), area.right() + 1 - placed.width()));
        placed.moveTop(qBound(area.top(), placed.top(), qMax(area.top(), area.bottom() + 1 - placed.height())));
        move(placed.topLeft());
    }
}

Qt::WindowFlags GetWindowFlags()
{
    return Qt::ToolTip | Qt::FramelessWindowHint;
}

QWidget* GetParent(QWidget* widget)
{
    if (!widget || widget->windowModality() != Qt::NonModal)
        return widget;
    return GetIndependentWindow(widget, nullptr);
}

} // namespace kivui
