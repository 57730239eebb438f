#include "Dialogs/Progress.h"

#include "Core/FitSize.h"
#include "ui_Progress.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <cmath>
#include <limits>

namespace kivui {

Progress::Progress(QWidget* parent)
    : BaseDialog(parent)
    , ui(new Ui::ProgressUi)
    , m_pollTimer(new QTimer(this))
{
    ui->setupUi(getSetupUiWidget());
    setTitle(tr("Progress"));
    setConfirmButtonVisible(false);
    setFixedSize(374, 184);
    // The form's 181 x 16 cuts a 12-point text; the label grows to its text.
    FitFixedSize(ui->pProgressLabel, ui->pProgressLabel->width(), ui->pProgressLabel->height());
    getSetupUiWidget()->installEventFilter(this);
    connect(this, &QDialog::rejected, this, &Progress::SignalCancel);
    connect(m_pollTimer, &QTimer::timeout, this, &Progress::OnUpdateBar);
    m_pollTimer->start(100);
}

Progress::~Progress()
{
    m_pollTimer->stop();
}

bool Progress::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == getSetupUiWidget() && event->type() == QEvent::Resize)
        fitBar();
    return BaseDialog::eventFilter(watched, event);
}

void Progress::fitBar()
{
    const QWidget* centre = getSetupUiWidget();
    QProgressBar* bar = ui->pProgressBar;
    bar->resize(qMax(0, centre->width() - 2 * bar->x()), bar->height());
    QLabel* label = ui->pProgressLabel;
    if (label->geometry().right() >= centre->width())
        label->setFixedWidth(qMax(0, centre->width() - label->x()));
}

void Progress::SetProgressText(const QString& text)
{
    ui->pProgressLabel->setText(text);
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
