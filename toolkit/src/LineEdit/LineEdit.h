#ifndef KIVUI_LINEEDIT_H
#define KIVUI_LINEEDIT_H

#include "Core/LumoraGlobal.h"

#include <QLineEdit>

namespace kivui {

// The base of the toolkit's line edits: Qt's line edit with signals for the end
// of editing, the cursor after a click and focus-in, and a clipboard guard that
// keeps a password field's text off the clipboard and the clipboard out of it.
class LUMORA_EXPORT LineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit LineEdit(QWidget* parent = nullptr);

    // On (the default): in password echo mode the paste, copy and cut keys do
    // nothing. The context menu is not affected.
    void setAutoRejectClip(bool reject);
    bool autoRejectClip() const;

signals:
    void SignalEditingFinished(const QString& text);
    void SignalCursorPosition(int pos);
    void SignalFocusIn();

protected:
    // The platform's paste, copy or cut keys (here Ctrl+V/C/X, Shift+Ins,
    // Ctrl+Ins and Shift+Del).
    static bool IsClipboardKey(const QKeyEvent* event);

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private slots:
    void OnEditingFinished();

private:
    bool m_bAutoRejectClip = true;
};

} // namespace kivui

#endif // KIVUI_LINEEDIT_H
