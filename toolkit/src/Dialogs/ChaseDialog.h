#ifndef KIVUI_CHASEDIALOG_H
#define KIVUI_CHASEDIALOG_H

#include "Core/LumoraGlobal.h"
#include "Dialogs/BaseDialog.h"

class QTimer;

namespace kivui {

class MovieLabel;

// A busy dialog playing an animation file while an operation runs. A stop
// request (accept or reject) is carried out by a 500 ms poll, so one made
// before exec() still ends the dialog once it runs; every rejection emits
// SignalCancel().
class LUMORA_EXPORT ChaseDialog : public BaseDialog
{
    Q_OBJECT

public:
    ChaseDialog(QWidget* parent, const QString& movieFile, const QString& title, bool showCancel);
    ~ChaseDialog() override;

    MovieLabel* movieLabel() const;
    // Shortens the poll (500 ms by default).
    void setPollInterval(int ms);

signals:
    void SignalCancel();

public slots:
    void OnStopChaseByAccept();
    void OnStopChaseByReject();
    // Accepts at once; a later poll does nothing.
    void OnImmediatelyStopChase();
    // 0 to 100 is written as a percentage over the running animation;
    // other values are ignored.
    void OnSetProgressValue(int iValue);

private slots:
    void OnTimeOut();

private:
    QTimer* m_pollTimer;
    int m_stopMode;
    MovieLabel* m_label;
};

} // namespace kivui

#endif // KIVUI_CHASEDIALOG_H
