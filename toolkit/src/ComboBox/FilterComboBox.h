#ifndef KIVUI_FILTERCOMBOBOX_H
#define KIVUI_FILTERCOMBOBOX_H

#include "ComboBox/ComboBox.h"

#include <QModelIndex>
#include <QRect>

namespace kivui {

class ListView;
class WildcardFilterModel;

// An editable combo box that, while the user types, shows a second pop-up
// under the box with only the items whose text matches the typed wildcard
// pattern anywhere, in any letter case ("ca*" lists "Camera 1" and "Local
// cam"). The arrow's list always shows every item.
class LUMORA_EXPORT FilterComboBox : public ComboBox
{
    Q_OBJECT

public:
    explicit FilterComboBox(QWidget* parent = nullptr);
    ~FilterComboBox() override;

    // Places and shows the completion list under `rect` (in the box's
    // coordinates), or under the box for a null rectangle. With no row to
    // show it changes nothing: a visible list stays where it is.
    void ShowGeometry(const QRect& rect);

    // The list of matches; the box owns it (it has no parent: it is a pop-up).
    ListView* CompletionList() const { return m_pCompletionList; }

signals:
    // A row was chosen in the completion list; the index is the box model's.
    void SignalActivated(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OnShowFilterCompletion();
    void OnComplete(const QModelIndex& index);
    void OnModelChanged();

private:
    bool filterKeyPress(QKeyEvent* event);
    void chooseCompletion(const QModelIndex& filterIndex);

    ListView* m_pCompletionList;
    WildcardFilterModel* m_pFilterModel;
};

} // namespace kivui

#endif // KIVUI_FILTERCOMBOBOX_H
