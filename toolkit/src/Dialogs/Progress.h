#ifndef KIVUI_PROGRESS_H
#define KIVUI_PROGRESS_H

#include "Core/LumoraGlobal.h"
#include "Dialogs/BaseDialog.h"

#include <memory>

class QTimer;
namespace Ui {
class ProgressUi;
}

namespace kivui {

// A progress dialog: a text line and a bar fed with the completed fraction.
// It accepts itself once the bar is full (once per showing); Cancel and the
// close button reject it and emit SignalCancel().
class LUMORA_EXPORT Progress : public BaseDialog
{
    Q_OBJECT

public:
    explicit Progress(QWidget* parent = nullptr);
    ~Progress() override;

    void SetProgressText(const QString& text);
    // Shortens the bar's poll (100 ms by default).
    void setPollInterval(int ms);

signals:
    void SignalCancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

protected slots:
    // `fPercent` is the completed fraction: 1.0 is done.
    void OnProgressChanged(float fPercent);
    void OnUpdateBar();

private:
    // The form places the bar 10 pixels in and 331 wide for a wider centre:
    // the bar keeps 10 pixels on either side of the centre it is given.
    void fitBar();

    const std::unique_ptr<Ui::ProgressUi> ui;
    QTimer* m_pollTimer;
    float m_progress = 0;
    bool m_acceptedFull = false;
};

} // namespace kivui

#endif // KIVUI_PROGRESS_H
