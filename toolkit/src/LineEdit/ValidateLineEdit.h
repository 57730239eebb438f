#ifndef KIVUI_VALIDATELINEEDIT_H
#define KIVUI_VALIDATELINEEDIT_H

#include "LineEdit/LineEdit.h"

#include <QRegExp>

namespace kivui {

// A line edit that refuses the characters a file name may not hold
// (\ / : * ? " < > |): an edit that brings one in is undone, back to the last
// accepted text, and the toolkit tool tip says which characters are refused.
// Each newly accepted text is reported once through SignalTextChanged.
class LUMORA_EXPORT ValidateLineEdit : public LineEdit
{
    Q_OBJECT

public:
    explicit ValidateLineEdit(QWidget* parent = nullptr);

    // Refuses what `forbidden` matches instead, and shows `message` for it.
    void SetRegExp(const QRegExp& forbidden, const QString& message);

signals:
    void SignalTextChanged(const QString& strText);

public slots:
    void OnTextChanged(const QString& strText);

private:
    QRegExp m_regExp;
    QString m_strLastText;
    QString m_strMessage;
    bool m_bCustomMessage = false;
};

} // namespace kivui

#endif // KIVUI_VALIDATELINEEDIT_H
