#ifndef KIVUI_TEXTEDIT_H
#define KIVUI_TEXTEDIT_H

#include "Core/LumoraGlobal.h"

#include <QTextEdit>

class QTextCodec;

namespace kivui {

// The toolkit's rich-text edit: its scroll bars, Tab moving the focus, an
// optional limit on the text's length in bytes of the GUI text codec, and a
// signal with the plain text after every change. A change that passes the
// limit loses characters from just before the cursor (what was just typed or
// pasted); once nothing is left before the cursor, from the end. A cut
// starts the undo history afresh, so undo never brings back what did not fit.
class LUMORA_EXPORT TextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit TextEdit(QWidget* parent = nullptr);
    explicit TextEdit(const QString& text, QWidget* parent = nullptr);
    ~TextEdit() override;

    // The limit in bytes; -1 (the default) switches it off. It applies from
    // the next change of the text; setting one clears the undo history.
    void SetMaxTextLength(int maxBytes);

signals:
    void SignalTextChanged(QString strText);

private slots:
    void OnTextChanged();

private:
    void Init();

    int m_nMaxLength = -1;
    // The GUI text codec at construction; not owned.
    QTextCodec* m_pCodec = nullptr;
    bool m_bCutting = false;
};

} // namespace kivui

#endif // KIVUI_TEXTEDIT_H
