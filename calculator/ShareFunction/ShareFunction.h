#ifndef SHAREFUNCTION_H
#define SHAREFUNCTION_H

#include "ShareFunction/SCENCE_ITEM.h"

#include <QComboBox>
#include <QListWidget>
#include <QMap>
#include <QObject>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <type_traits>

class QFontMetrics;
class QLabel;

// Small helpers shared by the calculator's forms.
namespace ShareFunction {

// The width `label` takes to show `text` whole on one line: the text's
// advance, one pixel more (a glyph may reach past its advance) and the
// label's margins.
int wholeTextWidth(const QLabel* label, const QString& text);

// `text` in at most `width` pixels of `metrics`: whole when it fits, else its
// first words with an ellipsis, never a word cut in two; a first word wider
// than `width` alone is cut where it must be.
QString elidedAtWord(const QString& text, const QFontMetrics& metrics, int width);

// Replaces the combo box's items by one per entry: the entry's Name as text, its
// Type as Qt::UserRole data, in vector order. T has the fields of SCENCE_ITEM.
template <typename T> void insertComboxData(const QVector<T>& data, QComboBox* combox)
{
    Q_ASSERT_X(combox != nullptr, "ShareFunction::insertComboxData", "combox != NULL");
    combox->clear();
    // addItem stores the data with the item, so a handler of the combo's index
    // change already finds it.
    for (const T& entry : data)
        combox->addItem(entry.Name, QVariant::fromValue(entry.Type));
}

// Replaces the combo box's items by one per pair, in key order: the text, with
// the key as Qt::UserRole data.
template <typename T> void insertComboxData(const QMap<T, QString>& data, QComboBox* combox)
{
    Q_ASSERT_X(combox != nullptr, "ShareFunction::insertComboxData", "combox != NULL");
    combox->clear();
    for (auto it = data.cbegin(); it != data.cend(); ++it)
        combox->addItem(it.value(), QVariant::fromValue(it.key()));
}

// Empties the list widget, deletes every object of `items` (in key order) and
// empties the map. The objects are meant to be the rows' item widgets, which the
// list only hides and schedules for deletion when it is cleared; they must not be
// the list's own QListWidgetItems, which clear() already deletes.
template <typename Key, typename Item> void clearListWidgetData(QListWidget* listWidget, QMap<Key, Item*>& items)
{
    Q_ASSERT_X(listWidget != nullptr, "ShareFunction::clearListWidgetData", "listWidget != NULL");
    listWidget->clear();
    for (Item* item : qAsConst(items)) {
        Q_ASSERT_X(item != nullptr, "ShareFunction::clearListWidgetData", "item != NULL");
        delete item;
    }
    items.clear();
}

// Hands a page out as a plain QObject, for owners that only wire its signals.
template <typename T> QObject* castToQObject(T* widget)
{
    static_assert(std::is_base_of<QWidget, T>::value, "castToQObject takes a widget");
    Q_ASSERT_X(widget != nullptr, "ShareFunction::castToQObject", "widget != NULL");
    return widget;
}

} // namespace ShareFunction

#endif // SHAREFUNCTION_H
