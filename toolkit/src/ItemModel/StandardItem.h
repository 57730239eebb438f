#ifndef KIVUI_STANDARDITEM_H
#define KIVUI_STANDARDITEM_H

#include "Core/LumoraGlobal.h"

#include <QMap>
#include <QStandardItem>

namespace kivui {

// A QStandardItem that can show an alternate text (role 135) and icon
// (role 134), and can look disabled through its enable bits (role 137, bit
// 0x20) while keeping Qt's selectable and enabled flags.
class LUMORA_EXPORT StandardItem : public QStandardItem
{
public:
    StandardItem();
    explicit StandardItem(const QString& text);
    StandardItem(const QIcon& icon, const QString& text);
    // Copies the other item's data and flags, not its children.
    explicit StandardItem(const QStandardItem& other);

    // Sets or clears bit 0x20 of role 137 (32 when absent); Qt's flags stay.
    void SetEnabled(bool enable);
    // Writes every pair through setData in ascending role order.
    bool SetItemData(const QMap<int, QVariant>& data);

    QVariant data(int role = Qt::UserRole + 1) const override;
    QStandardItem* clone() const override;
};

} // namespace kivui

#endif // KIVUI_STANDARDITEM_H
