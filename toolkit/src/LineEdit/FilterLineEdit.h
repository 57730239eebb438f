#ifndef KIVUI_FILTERLINEEDIT_H
#define KIVUI_FILTERLINEEDIT_H

#include "LineEdit/FancyLineEdit.h"

namespace kivui {

// A fancy line edit for filtering: a clear button at the right end that fades
// in while there is text, and a signal that reports each new filter text once.
class LUMORA_EXPORT FilterLineEdit : public FancyLineEdit
{
    Q_OBJECT

public:
    explicit FilterLineEdit(QWidget* parent = nullptr);

signals:
    void SignalFilterChanged(const QString& text);

private slots:
    void OnTextChanged();

private:
    QString m_strLastFilterText;
};

} // namespace kivui

#endif // KIVUI_FILTERLINEEDIT_H
