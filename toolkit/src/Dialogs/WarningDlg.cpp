#include "Dialogs/WarningDlg.h"

#include "Core/FitSize_p.h"
#include "Core/Helpers.h"
#include "Title/BaseTitle.h"
#include "ui_WarningDlg.h"

#include <QGridLayout>
#include <QImage>
#include <QPixmap>
#include <QPointer>

namespace kivui {
namespace {

const int MinimumWidth = 302;
const int MinimumHeight = 227;
// Room beside the text's longest line beyond the form's own margins.
const int ExtraWidth = 50;

} // namespace

WarningDlg::WarningDlg(QWidget* parent, bool showButtons)
    : BaseDialog(false, false, false, false, true, false, false, parent)
    , m_ui(std::make_unique<Ui::WarnDlgClass>())
{
    m_ui->setupUi(getSetupUiWidget());
    // The text's area takes the dialog's background, not a base colour.
    m_ui->m_pTextArea->viewport()->setAutoFillBackground(false);
    m_ui->m_pInfoLabel->setAutoFillBackground(false);
    setBottomVisible(showButtons);
    setCancelButtonVisible(showButtons);
    setConfirmButtonVisible(showButtons);
    // Fits its text, title and buttons whenever one of them, the font or the
    // style changes, shown or not.
    RefitOnChanges(
        this, [this] { UpdateSize(); }, true);
}

WarningDlg::~WarningDlg() = default;

void WarningDlg::SetText(const QString& text)
{
    m_text = text;
    UpdateSize();
}

void WarningDlg::SetImage(const QImage& image)
{
    m_image = image;
    showPicture(image.size());
    UpdateSize();
}

void WarningDlg::showPicture(const QSize& size)
{
    QLabel* label = m_ui->m_pIconLabel;
    if (m_image.isNull() || (label->minimumSize() == size && label->maximumSize() == size))
        return;
    label->setFixedSize(size);
    label->setPixmap(QPixmap::fromImage(
        size == m_image.size() ? m_image : m_image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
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
    // Around the text's area: the form's margins and the picture beside it.
    QGridLayout* form = m_ui->gridLayout;
    const QMargins margins = form->contentsMargins();
    const int frame = 2 * m_ui->m_pTextArea->frameWidth();
    TextBoxRoom room;
    room.around = QSize(margins.left() + margins.right() + frame, margins.top() + margins.bottom() + frame);
    if (QLayoutItem* picture = form->itemAtPosition(0, 0); picture && !picture->isEmpty()) {
        // A picture larger than the screen shrinks to leave the text room.
        room.picture = m_image.isNull() ? picture->sizeHint() : m_image.size();
        room.pictureGap = qMax(0, form->horizontalSpacing());
    }
    room.room = ExtraWidth;
    room.minimum = QSize(MinimumWidth, MinimumHeight);
    showPicture(fitToText(m_ui->m_pInfoLabel, m_text, m_ui->m_pTextArea, room).picture);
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
