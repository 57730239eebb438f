/*
 * Extends TableDelegate with two extra pixmaps, Role::ExtraPixmap1 and Role::ExtraPixmap2, placed
 * after the last standard pixmap in a cell. GetItemPixmapRect places both kinds of pixmap.
 * Right-aligned standard pixmaps are laid out in the cell area left before the extras.
 * CheckMousePos tests the extras with those rects only when the base finds no standard pixmap
 * under the point.
 */
#include "ItemView/MoreRightPixmapDelegate.h"

#include "ItemView/CellPixmapLayout_p.h"

#include <QHelpEvent>

namespace kivui {

namespace {

// The distance from each extra pixmap role to its tool-tip role, handed to ShowPixmapToolTip with
// the extra roles.
constexpr int kExtraToolTipOffset = Role::ExtraPixmap1ToolTip - Role::ExtraPixmap1;

} // namespace

MoreRightPixmapDelegate::MoreRightPixmapDelegate(AbstractItemView* view)
    : TableDelegate(view)
{
}

MoreRightPixmapDelegate::~MoreRightPixmapDelegate() = default;

QRect MoreRightPixmapDelegate::GetItemPixmapRect(
    ItemDataRole role, const QStyleOptionViewItem& option, const QModelIndex& index, Qt::Alignment align) const
{
    const QVector<CellPixmap> extras = CellPixmaps(index, Role::ExtraPixmap1, Role::ExtraPixmap2);
    if (role == Role::ExtraPixmap1 || role == Role::ExtraPixmap2) {
        QRect last;
        // Searches from Pixmap3 down to Pixmap1 and stops at the first non-null rect, so the
        // extras follow the last standard pixmap present; with none, `last` stays null. The
        // recursive call takes the standard-role branch.
        for (int standard = Role::Pixmap3; standard >= Role::Pixmap1 && last.isNull(); --standard)
            last = GetItemPixmapRect(static_cast<ItemDataRole>(standard), option, index, align);
        return CellTrailingPixmapRect(option.rect, last, extras, role - Role::ExtraPixmap1);
    }
    // Any other role has no rect here.
    if (role < Role::Pixmap1 || role > Role::Pixmap3)
        return QRect();
    // Unlike the base, the whole cell counts (no viewport limit).
    const QRect area = (align & Qt::AlignRight) ? CellAreaBeforePixmaps(option.rect, extras) : option.rect;
    return CellPixmapRect(area, CellPixmaps(index, Role::Pixmap1, Role::Pixmap3), role - Role::Pixmap1, align);
}

void MoreRightPixmapDelegate::DrawMoreRightPixmap(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index, Qt::Alignment align) const
{
    DrawPixmapRole(painter, option, index, Role::ExtraPixmap1, align);
    DrawPixmapRole(painter, option, index, Role::ExtraPixmap2, align);
}

ItemDataRole MoreRightPixmapDelegate::CheckMousePos(
    const QPoint& point, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ItemDataRole standard = TableDelegate::CheckMousePos(point, option, index);
    if (standard != Role::NoPixmapHit)
        return standard;
    const Qt::Alignment align = ItemPixmapAlignment(option, index);
    // ExtraPixmap1 is tested before ExtraPixmap2; the first rect that contains the point wins.
    for (int role : { Role::ExtraPixmap1, Role::ExtraPixmap2 }) {
        const auto extra = static_cast<ItemDataRole>(role);
        if (GetItemPixmapRect(extra, option, index, align).contains(point))
            return extra;
    }
    // Here this is Role::NoPixmapHit.
    return standard;
}

bool MoreRightPixmapDelegate::helpEvent(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Only tool-tip events are offered for the extra pixmaps; everything else goes to the base.
    if (event && view && event->type() == QEvent::ToolTip
        && ShowPixmapToolTip(
            event, view, option, index, { Role::ExtraPixmap1, Role::ExtraPixmap2 }, kExtraToolTipOffset))
        return true;
    return TableDelegate::helpEvent(event, view, option, index);
}

} // namespace kivui
