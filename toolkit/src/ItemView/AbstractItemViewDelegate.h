#ifndef KIVUI_ABSTRACTITEMVIEWDELEGATE_H
#define KIVUI_ABSTRACTITEMVIEWDELEGATE_H

#include "Core/LumoraGlobal.h"
#include "ItemModel/ItemDataRole.h"

#include <QStyledItemDelegate>

class QAbstractItemView;
class QHelpEvent;
class QHoverEvent;
class QMouseEvent;

namespace kivui {

class StyleOptionViewItemV5;

// The delegate of the toolkit's item views. The views call its slots by name
// for every mouse-button and hover event over a cell (OnMouseEvent,
// OnHoverEvent); OnMouseEvent answers which picture of the cell was hit, 132
// for none. Subclasses replace those slots with slots of the same signature.
// After a row is painted the view calls PaintOther, which draws the grid line.
class LUMORA_EXPORT AbstractItemViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit AbstractItemViewDelegate(QObject* parent = nullptr);
    ~AbstractItemViewDelegate() override;

    virtual void PaintOther(QPainter* painter, const StyleOptionViewItemV5& option, const QModelIndex& index) const;
    // One line along the bottom of the option's rectangle, when the option asks for grid lines.
    void DrawGridLine(QPainter* painter, const StyleOptionViewItemV5& option, const QModelIndex& index) const;

public slots:
    // Qt's views call a delegate slot of this name for tool-tip and what's-this
    // events. Shows the cell's tool tip, else its display text.
    bool helpEvent(QHelpEvent* pEvent, QAbstractItemView* pView, const QStyleOptionViewItem& option,
        const QModelIndex& miIndex) override;
    void OnHoverEvent(QHoverEvent* pHoverEvent, QAbstractItemView* pView, const QStyleOptionViewItem& option,
        const QModelIndex& miIndex);
    // Invoked by name with the return type "kivui::ItemDataRole": keep it fully qualified.
    kivui::ItemDataRole OnMouseEvent(QMouseEvent* pMouseEvent, QAbstractItemView* pView,
        const QStyleOptionViewItem& option, const QModelIndex& miIndex);
};

} // namespace kivui

#endif // KIVUI_ABSTRACTITEMVIEWDELEGATE_H
