#ifndef KIVUI_KEYWORDHIGHLIGHT_P_H
#define KIVUI_KEYWORDHIGHLIGHT_P_H

#include <QColor>
#include <QModelIndex>
#include <QVariant>

class QAbstractItemModel;

namespace kivui {

// The colour of texts that hold a highlight word.
inline QColor KeywordHighlightColor()
{
    return QColor(220, 82, 82);
}

// The foreground the standard and combining models answer for `index`: the
// highlight colour when its display text holds, ignoring case, one of the
// non-empty words of `model`'s header data of section 0, role 183; otherwise
// an invalid value (answer as usual).
QVariant KeywordHighlight(const QAbstractItemModel* model, const QModelIndex& index);

} // namespace kivui

#endif // KIVUI_KEYWORDHIGHLIGHT_P_H
