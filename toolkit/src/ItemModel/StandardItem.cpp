/*
 * Extends the standard item so that stored alternate text and icon stand in for the usual ones and
 * a cleared enable bit greys the foreground, all inside data().
 */
#include "ItemModel/StandardItem.h"

#include "ItemModel/ItemDataRole.h"

#include <QPalette>

namespace kivui {

namespace {

const int EnabledBit = 0x20; // the value of Qt::ItemIsEnabled

} // namespace

StandardItem::StandardItem() = default;

StandardItem::StandardItem(const QString& text)
    : QStandardItem(text)
{
}

StandardItem::StandardItem(const QIcon& icon, const QString& text)
    : QStandardItem(icon, text)
{
}

StandardItem::StandardItem(const QStandardItem& other)
    : QStandardItem(other)
{
}

void StandardItem::SetEnabled(bool enable)
{
    const QVariant stored = QStandardItem::data(Role::EnabledBits);
    // Absent bits count as enabled. Example: absent bits with disable store 0, and stored 1 with
    // enable stores 0x21 (33).
    int bits = stored.isValid() ? stored.toInt() : EnabledBit;
    bits = enable ? (bits | EnabledBit) : (bits & ~EnabledBit);
    setData(bits, Role::EnabledBits);
}

bool StandardItem::SetItemData(const QMap<int, QVariant>& data)
{
    for (auto it = data.constBegin(); it != data.constEnd(); ++it)
        setData(it.value(), it.key());
    // Returns true even for an empty map.
    return true;
}

QVariant StandardItem::data(int role) const
{
    if (role == Qt::DisplayRole) {
        const QVariant alternate = QStandardItem::data(Role::AlternateDisplay);
        if (alternate.isValid())
            return alternate;
    } else if (role == Qt::DecorationRole) {
        const QVariant alternate = QStandardItem::data(Role::AlternateDecoration);
        if (alternate.isValid())
            return alternate;
    } else if (role == Qt::ForegroundRole) {
        const QVariant bits = QStandardItem::data(Role::EnabledBits);
        // The default palette's disabled window-text brush wins over any stored foreground.
        if (bits.isValid() && !(bits.toInt() & EnabledBit))
            return QPalette().brush(QPalette::Disabled, QPalette::WindowText);
    }
    // Every other role, and the three above when nothing applies, answer as a plain standard item.
    return QStandardItem::data(role);
}

QStandardItem* StandardItem::clone() const
{
    // Clones keep this type, so copies made through clone() keep this data() behaviour.
    return new StandardItem(*this);
}

} // namespace kivui
