#ifndef KIVUI_PIECHARTVIEW_H
#define KIVUI_PIECHARTVIEW_H

#include "Core/LumoraGlobal.h"

#include <QAbstractItemView>
#include <QList>
#include <QModelIndex>
#include <QStringList>

class QRubberBand;

namespace kivui {

namespace PieChartLayout {
struct LegendMetrics;
struct LegendPlacement;
} // namespace PieChartLayout

// An item view that draws chosen items of any model as a pie with a legend
// beside it. Each item's value is its display data, its slice colour a colour
// name in item-data role 33 and its legend name a header text of the model.
// Only the items handed to reDrawChart are shown; the model's own signals do
// not refresh them. The legend's names and values stay inside the view: where
// room is short the pie gives up room down to a third of the height before
// the names are elided, labels a slice has no room for are left out, a
// legend taller than the view sums up the entries it cannot list, and a view
// too small for a legend beside that pie shows the pie alone. A slice the
// legend does not list names itself in its tool tip. Right-click
// offers to show or hide the value and percent labels; a drag selects the
// slices under its rubber band.
class LUMORA_EXPORT PieChartView : public QAbstractItemView
{
    Q_OBJECT

public:
    explicit PieChartView(QWidget* parent = nullptr);
    ~PieChartView() override;

    // Shows these items, in this order; their legend names come from the
    // vertical header (namesFromRows) or the horizontal one.
    void reDrawChart(QList<QModelIndex> items, bool namesFromRows);
    void setShowValueAndPercent(bool showValue, bool showPercent);

    static void getArcCenterXY(float x, float y, float w, float h, double a1, double a2, float& outX, float& outY);

    QModelIndex indexAt(const QPoint& point) const override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    QRect itemRect(const QModelIndex& index) const;
    QRegion itemRegion(const QModelIndex& index) const;
    int rows(const QModelIndex& index = QModelIndex()) const;

protected slots:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
        const QVector<int>& roles = QVector<int>()) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void updateGeometries() override;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void scrollContentsBy(int dx, int dy) override;

    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double valueOf(const QModelIndex& index) const;
    QColor colourOf(const QModelIndex& index) const;
    void paintSlices(QPainter& painter, const PieChartLayout::LegendPlacement& legend) const;
    void paintLegend(QPainter& painter, const PieChartLayout::LegendPlacement& place) const;
    // The shown items the legend lists, by their place among the shown items.
    QList<int> legendItems() const;
    QString legendName(int item, int room) const;
    QString summaryText(int hidden) const;
    // "name : value" of a shown item, as the legend lists it.
    QString entryText(int item) const;
    PieChartLayout::LegendMetrics legendMetrics(int width, int height) const;
    // The pie's size and the legend's columns at the view's present size.
    PieChartLayout::LegendPlacement legendPlacement() const;
    void showLabelMenu(const QPoint& globalPos);

    int m_margin = 10;
    int m_totalSize = 0;
    double m_total = 0;
    QPoint m_origin;
    QRubberBand* m_rubberBand = nullptr; // owned by the viewport
    QList<QModelIndex> m_items;
    bool m_showValue = false;
    bool m_showPercent = false;
    QStringList m_names;
};

} // namespace kivui

#endif // KIVUI_PIECHARTVIEW_H
