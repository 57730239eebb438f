#ifndef KIVUI_COMBOBOX_H
#define KIVUI_COMBOBOX_H

#include "Core/LumoraGlobal.h"

#include <QComboBox>
#include <QVariant>

namespace kivui {

// The toolkit's combo box: its drop-down list is the toolkit's list view
// painted by the toolkit's item delegate, and an editable box opens the list
// only from its arrow (a press on the text stays with the text). The box asks
// for the width of its entries whenever they change, also after showing, and
// its list opens as wide as its entries need within the screen.
class LUMORA_EXPORT ComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr);
    ~ComboBox() override;

    // Appends an item; `toolTip` becomes its Qt::ToolTipRole.
    void AddItem(const QString& text, const QString& toolTip = QString(), const QVariant& userData = QVariant());

    void showPopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void watchOpenList();
    // The list's least width: what its entries need, within the screen.
    void fitListWidth();
    // An open list widens to entries added or renamed while it is open.
    void refitOpenList();
};

} // namespace kivui

#endif // KIVUI_COMBOBOX_H
