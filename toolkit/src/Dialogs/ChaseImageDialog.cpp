/*
 * A translucent busy dialog that keeps turning one picture through a CircleLabel. A 7 ms repaint
 * timer calls turnPicture, and each paint of the label advances the rotation by one step. The stop
 * slots only record a request in m_stopMode. The poll timer hands that request to carryOutStop,
 * which accepts or rejects once and then resets it to NoStop, so a request made before exec()
 * still ends the dialog. Every rejection, including Cancel, emits SignalCancel through the
 * rejected connection.
 */
#include "Dialogs/ChaseImageDialog.h"

#include "Dialogs/ChaseStop_p.h"
#include "Dialogs/CircleLabel.h"
#include "ShareTools/ShareTools.h"

#include <QGridLayout>
#include <QTimer>

namespace kivui {

ChaseImageDialog::ChaseImageDialog(
    QWidget* parent, const QString& imageFile, const QString& title, bool showCancel, bool showTitle)
    : BaseDialog(false, false, false, false, true, true, true, parent)
    , m_pollTimer(new QTimer(this))
    , m_repaintTimer(new QTimer(this))
    , m_stopMode(NoStop)
    , m_label(new CircleLabel(this))
{
    setTitle(title);
    auto* grid = new QGridLayout(getSetupUiWidget());
    // Without Cancel the whole bottom bar goes, not only the button.
    if (!showCancel)
        setBottomVisible(false);
    setConfirmButtonVisible(false);
    setCancelButtonVisible(showCancel);
    setTitleVisible(showTitle);

    setCenterMargin(0);
    SetFixedSize(290, 200);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("border-radius: 0px;border: none;"));
    setWindowOpacity(0.7);

    m_label->setFixedSize(290, 200);
    m_label->setCirclePic(imageFile);
    m_label->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_label, 0, 0);
    grid->setContentsMargins(0, 0, 0, 0);

    connect(this, &QDialog::rejected, this, &ChaseImageDialog::SignalCancel);
    connect(m_pollTimer, &QTimer::timeout, this, &ChaseImageDialog::OnTimeOut);
    m_pollTimer->start(500);
    if (!connect(m_repaintTimer, &QTimer::timeout, this, &ChaseImageDialog::turnPicture))
        ShareTools::debugMessage(QStringLiteral("connect failure! src/Dialogs/ChaseDialog:305 in ChaseImageDialog"));
    // Each paint turns the picture 2.4 degrees, so 150 paints at 7 ms make a full turn in about
    // 1.05 s.
    m_repaintTimer->start(7);
}

ChaseImageDialog::~ChaseImageDialog()
{
    m_repaintTimer->stop();
    m_pollTimer->stop();
}

CircleLabel* ChaseImageDialog::circleLabel() const
{
    return m_label;
}

void ChaseImageDialog::setPollInterval(int ms)
{
    // start() restarts a running timer, so the next poll comes a full `ms` after this call.
    m_pollTimer->start(ms);
}

void ChaseImageDialog::OnStopChaseByAccept()
{
    m_stopMode = StopByAccept;
}

void ChaseImageDialog::OnStopChaseByReject()
{
    m_stopMode = StopByReject;
}

void ChaseImageDialog::OnImmediatelyStopChase()
{
    m_stopMode = StopByAccept;
    accept();
    // Cleared after accepting, so a poll already due finds no pending request.
    m_stopMode = NoStop;
}

void ChaseImageDialog::OnSetProgressValue(int iValue)
{
    // For example, 150 or -1 leaves the previous text in place.
    if (iValue < 0 || iValue > 100)
        return;
    m_label->setText(QString::number(iValue) + QLatin1Char('%'));
}

void ChaseImageDialog::OnTimeOut()
{
    carryOutStop(this, m_stopMode);
}

void ChaseImageDialog::turnPicture()
{
    // Only the square the picture sweeps, and only while it can be seen.
    if (m_label->isVisible())
        m_label->repaint(m_label->turningRect());
}

} // namespace kivui
