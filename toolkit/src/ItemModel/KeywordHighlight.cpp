/*
 * Picks a highlight foreground from the header words of `model`; the text itself is read through
 * `index`, from the model that index belongs to.
 */
#include "ItemModel/KeywordHighlight_p.h"

#include "ItemModel/ItemDataRole.h"

#include <QAbstractItemModel>
#include <QStringList>

namespace kivui {

QVariant KeywordHighlight(const QAbstractItemModel* model, const QModelIndex& index)
{
    const QVariant words = model->headerData(0, Qt::Horizontal, Role::HighlightWords);
    // With no header value there is no highlight, and the cell is not read.
    if (!words.isValid())
        return QVariant();
    const QString text = index.data(Qt::DisplayRole).toString();
    for (const QString& word : words.toStringList()) {
        // An empty word would match every text.
        if (!word.isEmpty() && text.contains(word, Qt::CaseInsensitive))
            return KeywordHighlightColor();
    }
    return QVariant();
}

} // namespace kivui
