#ifndef KIVUI_PLACEHOLDLINEEDIT_H
#define KIVUI_PLACEHOLDLINEEDIT_H

#include "LineEdit/LineEdit.h"

namespace kivui {

// A line edit whose tool tip is a help text while it has the focus, and its
// placeholder text while it is empty and unfocused.
class LUMORA_EXPORT PlaceholdLineEdit : public LineEdit
{
    Q_OBJECT

public:
    explicit PlaceholdLineEdit(QWidget* parent = nullptr);

    // The tool tip shown from the next focus-in on.
    void SetToolTips(const QString& tip);
    // Also makes the text the tool tip. Hides QLineEdit::setPlaceholderText.
    void setPlaceholderText(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_strFocusToolTip;
};

} // namespace kivui

#endif // KIVUI_PLACEHOLDLINEEDIT_H
