#ifndef KIVUI_CELLLISTWIDGET_H
#define KIVUI_CELLLISTWIDGET_H

#include "ItemView/ListWidget.h"

#include <QMap>
#include <QSize>
#include <QVector>

namespace kivui {

// A list whose items are arbitrary widgets ("cells"), each shown as the item
// widget of a list item of a given size. The list's signals report the cells.
// Cells in the list are children of its viewport; removed cells are deleted
// later (deleteLater); a cell the client deletes leaves the list.
class LUMORA_EXPORT CellListWidget : public ListWidget
{
    Q_OBJECT
public:
    struct ListCellInfo
    {
        QWidget* widget = nullptr;
        QListWidgetItem* item = nullptr;
        QSize size;
    };

    explicit CellListWidget(QWidget* parent = nullptr);
    ~CellListWidget() override;

    // Appends `cell` (the list takes it over); false when it already is a cell.
    bool addCell(QWidget* cell, QSize size);
    // Appends the cells with one countChanged at the end.
    void addCells(const QVector<QWidget*>& cells, QSize size);
    void addCells(const QList<QWidget*>& cells, QSize size);
    // Inserts `cell` at `row`; false when it already is a cell.
    bool insertCell(int row, QWidget* cell, QSize size);
    void removeCell(QWidget* cell);
    void removeCell(int row);
    void clearCell();
    QWidget* currentCell() const;
    void setCurrentCell(QWidget* cell);
    // The cell at a viewport point, or null.
    QWidget* cellAt(const QPoint& point) const;
    // A widget that is no cell of this list is left alone.
    void setSizeHint(QWidget* cell, QSize size);
    void setSizeHint(QSize size);
    // The cells ordered by their addresses, not by their rows.
    QList<QWidget*> cellList() const;

signals:
    void cellPressed(QWidget* cell);
    void cellClicked(QWidget* cell);
    void cellDoubleClicked(QWidget* cell);
    void cellActivated(QWidget* cell);
    void cellEntered(QWidget* cell);
    void cellChanged(QWidget* cell);
    void currentCellChanged(QWidget* current, QWidget* previous);
    void countChanged(int counts);

private slots:
    void onItemPressed(QListWidgetItem* cell);
    void onItemClicked(QListWidgetItem* cell);
    void onItemDoubleClicked(QListWidgetItem* cell);
    void onItemActivated(QListWidgetItem* cell);
    void onItemEntered(QListWidgetItem* cell);
    void onItemChanged(QListWidgetItem* cell);
    void onCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);

private:
    static unsigned long keyOf(QWidget* cell);
    QWidget* cellOf(QListWidgetItem* item) const;
    void showCell(QListWidgetItem* item, QWidget* cell, QSize size);
    // Deletes a cell that left the list, later.
    void releaseCell(QWidget* cell);
    void dropDeletedCell(unsigned long key);
    template <typename Container> void addCellList(const Container& cells, QSize size);

    QMap<unsigned long, ListCellInfo> m_mapCells;
};

} // namespace kivui

#endif // KIVUI_CELLLISTWIDGET_H
