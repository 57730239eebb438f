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
// close button reject it and emit SignalCancel(). The text shows whole: it
// wraps at the dialog's width, which grows only for a word wider than that,
// and the dialog grows in height for its lines within its screen.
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

protected slots:
    // `fPercent` is the completed fraction: 1.0 is done.
    void OnProgressChanged(float fPercent);
    void OnUpdateBar();

private:
    void fitText();

    const std::unique_ptr<Ui::ProgressUi> ui;
    // As given: the label may show it with breaks in words too long for a line.
    QString m_text;
    QTimer* m_pollTimer;
    float m_progress = 0;
    bool m_acceptedFull = false;
};

} // namespace kivui

#endif // KIVUI_PROGRESS_H
