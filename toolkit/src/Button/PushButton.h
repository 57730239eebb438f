#ifndef KIVUI_PUSHBUTTON_H
#define KIVUI_PUSHBUTTON_H

#include "Core/LumoraGlobal.h"

#include <QPushButton>

namespace kivui {

// The toolkit's push button. Against QPushButton it adds an optional custom
// tool tip, signals when the mouse enters and leaves, shows "&" as itself
// instead of as a mnemonic, and draws without its icon when icon and text do
// not fit side by side. The whole rectangle takes clicks.
class LUMORA_EXPORT PushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PushButton(QWidget* parent = nullptr);
    explicit PushButton(const QString& text, QWidget* parent = nullptr);
    PushButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);
    ~PushButton() override;

    // Shown on tool-tip events instead of the toolTip property; an empty
    // text switches it off.
    void setCustomToolTip(const QString& tip);

signals:
    void SignalMouseEnter();
    void SignalMouseLeave();

protected:
    bool event(QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QString m_customToolTip;
};

} // namespace kivui

#endif // KIVUI_PUSHBUTTON_H
