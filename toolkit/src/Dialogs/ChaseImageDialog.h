#ifndef KIVUI_CHASEIMAGEDIALOG_H
#define KIVUI_CHASEIMAGEDIALOG_H

#include "Core/LumoraGlobal.h"
#include "Dialogs/BaseDialog.h"

class QTimer;

namespace kivui {

class CircleLabel;

// A translucent busy dialog (70 % opacity, 290 x 200) that keeps turning one
// picture. Stop requests work as in ChaseDialog.
class LUMORA_EXPORT ChaseImageDialog : public BaseDialog
{
    Q_OBJECT

public:
    ChaseImageDialog(QWidget* parent, const QString& imageFile, const QString& title, bool showCancel, bool showTitle);
    ~ChaseImageDialog() override;

    CircleLabel* circleLabel() const;
    // Shortens the poll (500 ms by default).
    void setPollInterval(int ms);

signals:
    void SignalCancel();

public slots:
    void OnStopChaseByAccept();
    void OnStopChaseByReject();
    void OnImmediatelyStopChase();
    // 0 to 100 becomes the label's own text, upright and centred; other
    // values are ignored.
    void OnSetProgressValue(int iValue);

private slots:
    void OnTimeOut();
    void turnPicture();

private:
    QTimer* m_pollTimer;
    QTimer* m_repaintTimer;
    int m_stopMode;
    CircleLabel* m_label;
};

} // namespace kivui

#endif // KIVUI_CHASEIMAGEDIALOG_H
