#ifndef KIVUI_SEARCHLINEEDIT_H
#define KIVUI_SEARCHLINEEDIT_H

#include "Core/LumoraGlobal.h"

#include <QWidget>

#include <memory>

namespace Ui {
class SearchLineEditUi;
}

namespace kivui {

// The toolkit's search box: a filter field with a square search button at its
// right, one row 23 pixels high, or as high as the field's font needs. It
// reports each new filter text once, and a search request for Return in the
// field or a click on the button.
class LUMORA_EXPORT SearchLineEdit : public QWidget
{
    Q_OBJECT

public:
    explicit SearchLineEdit(QWidget* parent = nullptr);
    ~SearchLineEdit() override;

    void SetPlaceholderText(const QString& text);
    QString GetCurrentFilterText() const;
    void ClearFilterText();

    void SetFocusToLineEdit();
    void SetFocusToButton();
    bool LineEditHasFocus() const;

    // Selects `length` characters from `start` in the filter field.
    void SetSelectContent(int start, int length);
    void SetTooltipToLineEdit(const QString& tip);
    // Lets at most `maxBytes` bytes of the GUI text codec into the filter
    // field. The validator's parent is `parent`.
    void SetMaxLineEditLength(int maxBytes, QObject* parent);

signals:
    void SignalFilterChanged(const QString& text);
    void SignalSearch();

private:
    const std::unique_ptr<Ui::SearchLineEditUi> ui;
};

} // namespace kivui

#endif // KIVUI_SEARCHLINEEDIT_H
