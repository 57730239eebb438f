/*
 * Shows an animation from a movie file in a fixed-size dialog with a close button and an optional
 * Cancel. The stop slots only record a mode; a timer passes that mode to carryOutStop every 500 ms
 * by default, so a stop takes effect at the next poll.
 */
#include "Dialogs/ChaseDialog.h"

#include "Dialogs/ChaseStop_p.h"
#include "Dialogs/MovieLabel.h"

#include <QGridLayout>
#include <QMovie>
#include <QTimer>

namespace kivui {

ChaseDialog::ChaseDialog(QWidget* parent, const QString& movieFile, const QString& title, bool showCancel)
    : BaseDialog(false, false, false, false, true, true, true, parent)
    , m_pollTimer(new QTimer(this))
    , m_stopMode(NoStop)
    , m_label(new MovieLabel)
{
    setTitle(title);
    // The first call makes the dialog's own centre widget and drops the placeholder; the grid lays
    // it out.
    auto* grid = new QGridLayout(getSetupUiWidget());
    if (!showCancel)
        setBottomVisible(false);
    setConfirmButtonVisible(false);
    setCancelButtonVisible(showCancel);

    auto* movie = new QMovie(movieFile, QByteArray(), this);
    m_label->setMovie(movie);
    movie->start();
    m_label->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_label, 0, 0);

    connect(this, &QDialog::rejected, this, &ChaseDialog::SignalCancel);
    // The frame's own fixed size: a long title ends in an ellipsis.
    SetFixedSize(280, 190);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    connect(m_pollTimer, &QTimer::timeout, this, &ChaseDialog::OnTimeOut);
    m_pollTimer->start(500);
}

ChaseDialog::~ChaseDialog()
{
    m_pollTimer->stop();
}

MovieLabel* ChaseDialog::movieLabel() const
{
    return m_label;
}

void ChaseDialog::setPollInterval(int ms)
{
    // Restarting the timer with the new interval also starts a stopped timer.
    m_pollTimer->start(ms);
}

void ChaseDialog::OnStopChaseByAccept()
{
    m_stopMode = StopByAccept;
}

void ChaseDialog::OnStopChaseByReject()
{
    m_stopMode = StopByReject;
}

void ChaseDialog::OnImmediatelyStopChase()
{
    // The mode reads StopByAccept only while accept() runs; the polls that follow pass NoStop.
    m_stopMode = StopByAccept;
    accept();
    m_stopMode = NoStop;
}

void ChaseDialog::OnSetProgressValue(int iValue)
{
    // A value out of range, such as 101, leaves the previous text shown.
    if (iValue < 0 || iValue > 100)
        return;
    // Over the animation rather than in its place: the animation keeps running.
    m_label->SetMovieText(QString::number(iValue) + QLatin1Char('%'));
    m_label->update();
}

void ChaseDialog::OnTimeOut()
{
    carryOutStop(this, m_stopMode);
}

} // namespace kivui
