#include "Dialogs/Progress.h"

#include "Core/FitSize_p.h"
#include "ui_Progress.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <cmath>
#include <limits>

namespace kivui {
namespace {

const int MinimumWidth = 374;
const int MinimumHeight = 184;

} // namespace

Progress::Progress(QWidget* parent)
    : BaseDialog(parent)
    , ui(new Ui::ProgressUi)
    , m_pollTimer(new QTimer(this))
{
    ui->setupUi(getSetupUiWidget());
    ui->m_pTextArea->viewport()->setAutoFillBackground(false);
    ui->pProgressLabel->setAutoFillBackground(false);
    // The text starts 10 pixels further in than the bar, as in the form.
    ui->pProgressLabel->setContentsMargins(10, 0, 0, 0);
    setTitle(tr("Progress"));
    setConfirmButtonVisible(false);
    // 374 x 184, grown to the text in the font and style in use whenever it
    // changes, shown or not.
    RefitOnChanges(
        this, [this] { fitText(); }, true);
    connect(this, &QDialog::rejected, this, &Progress::SignalCancel);
    connect(m_pollTimer, &QTimer::timeout, this, &Progress::OnUpdateBar);
    m_pollTimer->start(100);
}

Progress::~Progress()
{
    m_pollTimer->stop();
}

void Progress::fitText()
{
    // Around the text's area: the form's margins, the bar and the gap to it.
    QBoxLayout* form = ui->verticalLayout;
    const QMargins margins = form->contentsMargins();
    const int frame = 2 * ui->m_pTextArea->frameWidth();
    const QLayoutItem* bar = form->itemAt(form->indexOf(ui->pProgressBar));
    TextBoxRoom room;
    room.around = QSize(margins.left() + margins.right() + frame,
        margins.top() + margins.bottom() + frame + form->spacing() + bar->sizeHint().height());
    room.minimum = QSize(MinimumWidth, MinimumHeight);
    // A long text takes more lines rather than a wider dialog.
    room.wrapWidth = MinimumWidth;
    fitToText(ui->pProgressLabel, m_text, ui->m_pTextArea, room);
}

void Progress::SetProgressText(const QString& text)
{
    m_text = text;
    fitText();
}

void Progress::setPollInterval(int ms)
{
    m_pollTimer->start(ms);
}

void Progress::OnProgressChanged(float fPercent)
{
    // Not a number (0 of 0 done) is no progress: the bar keeps its value.
    if (!std::isnan(fPercent))
        m_progress = fPercent;
    OnUpdateBar();
}

void Progress::OnUpdateBar()
{
    // Capped while still floating point: a huge or infinite fraction fills
    // the bar, where a cast to int first would be undefined.
    const float percent = qBound<float>(std::numeric_limits<int>::min(), m_progress * 100, ui->pProgressBar->maximum());
    const int value = int(percent);
    ui->pProgressBar->setValue(value);
    if (value != ui->pProgressBar->maximum()) {
        m_acceptedFull = false;
        return;
    }
    // Once per showing: a full bar closes the dialog, it does not accept it
    // again at every poll after that.
    if (isVisible() || !m_acceptedFull) {
        m_acceptedFull = true;
        accept();
    }
}

} // namespace kivui
