#ifndef KIVUI_TABLEDELEGATE_H
#define KIVUI_TABLEDELEGATE_H

#include "ItemModel/ItemDataRole.h"
#include "ItemView/AbstractItemViewDelegate.h"

#include <QPointer>
#include <QRect>
#include <QVector>

class QComboBox;

namespace kivui {

class AbstractItemView;
struct CellPixmap;

// The delegate of the toolkit's table views. The cell's roles choose its
// editor (choices 142: a combo box; 145: a date-time field; 146: a date
// field; otherwise a line edit checked by pattern 152 and byte limit 153)
// and what it writes back; they also give up to three small pictures
// (212-214, tool tips 242-244) drawn at the side role 202 names while the
// cell's state matches role 203, and a background colour (192). A click on a
// picture is answered with the picture's role, so the view reports it.
class LUMORA_EXPORT TableDelegate : public AbstractItemViewDelegate
{
    Q_OBJECT

public:
    // `view` becomes the parent; its SignalEditingFinished and
    // SignalComboBoxTextChanged re-emit this delegate's signals.
    explicit TableDelegate(AbstractItemView* view);
    ~TableDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Draws pictures after the three standard ones; none here.
    virtual void DrawMoreRightPixmap(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index, Qt::Alignment align) const;
    // Role 202, else Qt::AlignLeft.
    virtual Qt::Alignment ItemPixmapAlignment(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Role 203 (QStyle::State bits), else 0: pictures always drawn.
    virtual int ItemPixmapShowStateFlag(const QModelIndex& index) const;
    // The picture role under `point`, or 132.
    virtual ItemDataRole CheckMousePos(
        const QPoint& point, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Where picture `role` is drawn; null when the cell has no such picture.
    virtual QRect GetItemPixmapRect(
        ItemDataRole role, const QStyleOptionViewItem& option, const QModelIndex& index, Qt::Alignment align) const;

signals:
    void SignalEditingFinished(const QModelIndex& index) const;
    void SignalComboBoxTextChanged(const QModelIndex& index) const;

public slots:
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    void OnHoverEvent(
        QHoverEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index);
    kivui::ItemDataRole OnMouseEvent(
        QMouseEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index);

protected:
    // The pictures of roles `first` to `last` as the layout sees them.
    static QVector<CellPixmap> CellPixmaps(const QModelIndex& index, int first, int last);
    // Shows the tool tip of the first of `roles` whose picture spans the
    // event's x; `tipOffset` leads from a picture role to its tip role.
    bool ShowPixmapToolTip(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index, const QVector<int>& roles, int tipOffset) const;
    void DrawPixmapRole(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index, int role,
        Qt::Alignment align) const;

private:
    QWidget* createComboBox(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    QWidget* createLineEdit(QWidget* parent, const QModelIndex& index) const;
    void writeComboBox(QComboBox* box, QAbstractItemModel* model, const QModelIndex& index) const;

    QPointer<AbstractItemView> m_pView;
};

} // namespace kivui

#endif // KIVUI_TABLEDELEGATE_H
