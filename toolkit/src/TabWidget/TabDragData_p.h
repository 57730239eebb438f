#ifndef KIVUI_TABDRAGDATA_P_H
#define KIVUI_TABDRAGDATA_P_H

#include <QIcon>
#include <QMimeData>
#include <QString>
#include <QVariant>

namespace kivui {

// A tab travels between strips as QMimeData carrying these dynamic
// properties, with its icon as image data. Dynamic properties exist only on
// mime data made in this process, so drags from other programs never pass
// for tab drags.
namespace TabDragData {

inline const char* TextKey()
{
    return "TabItemText";
}
inline const char* DataKey()
{
    return "TabItemData";
}
inline const char* IndexKey()
{
    return "TabItemIndex";
}
inline const char* TipsKey()
{
    return "TabItemTips";
}

// The caller owns the result (QDrag takes it over).
inline QMimeData* Make(const QString& text, const QVariant& data, int index, const QString& tips, const QIcon& icon)
{
    auto* mime = new QMimeData;
    mime->setProperty(TextKey(), text);
    mime->setProperty(DataKey(), data);
    mime->setProperty(IndexKey(), index);
    mime->setProperty(TipsKey(), tips);
    mime->setImageData(QVariant::fromValue(icon));
    return mime;
}

inline bool IsTabDrag(const QMimeData* mime)
{
    return mime && mime->property(DataKey()).isValid();
}

inline QIcon Icon(const QMimeData* mime)
{
    return qvariant_cast<QIcon>(mime->imageData());
}

} // namespace TabDragData
} // namespace kivui

#endif // KIVUI_TABDRAGDATA_P_H
