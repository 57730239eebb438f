#ifndef KIVUI_TABLEWIDGET_H
#define KIVUI_TABLEWIDGET_H

#include "ItemView/TableView.h"

#include <QList>
#include <QPixmap>

namespace kivui {

class TreeViewItem;
class TreeViewModel;

// A TableView over a TreeViewModel of its own (a child of the widget), with
// operations on cells addressed by top-level (row, column). Texts are written
// as edit text and tool tip at once. The widget always keeps its own model.
class LUMORA_EXPORT TableWidget : public TableView
{
    Q_OBJECT
public:
    explicit TableWidget(QWidget* parent = nullptr);
    ~TableWidget() override;

    // Does nothing: the widget keeps its own model.
    void setModel(QAbstractItemModel* model) override;

    QModelIndex GetIndex(int row, int column, const QModelIndex& parent = QModelIndex());
    // Inserts one row at the top.
    bool AddTopLevelItem();
    // Appends one row; its number, or -1 when the model refused.
    int AddBottomLevelItem();
    // Appends the items (the model takes them over).
    void AddTopLevelItems(const QList<TreeViewItem*>& items) const;
    int TopLevelItemCount() const;
    int GetRowCount();
    // Removes the last row.
    bool TakeBottomLevelRow();
    // Appends one row; the index of its first cell (a table without columns
    // gets its first one), invalid when the model refused.
    QModelIndex InsertRow();
    // Inserts a row before `row`; `row`, or -1 when there is no such row.
    int InsertItem(int row);
    bool RemoveItem(int row);

    // Adds a column at `column` first when it lies at or past the last one.
    void SetText(int row, int column, const QString& text);
    void SetTextToolTip(QModelIndex& index, const QString& text, const QString& tip);
    QString GetText(int row, int column);
    // The byte limit of the cell's line edit (role 153).
    void SetMaxLength(int row, int column, int length);

    // Inserts `count` columns headed "0", "1", ... in front of the existing ones.
    void SetColumnCount(int count);
    // Inserts one column per label, in front of the existing ones.
    void SetHeaderLabels(const QStringList& labels);
    void SetHeaderLabel(int column, const QString& text);
    void SetHeaderCheckable(int column, bool checkable);
    // Also drops two leading spaces of the column's label, kept there to leave room for the box.
    void SetHeaderCheckState(int column, bool checked);

    bool SetCheckState(int row, int column, bool checked);
    // The cell's check state; -1 for a cell outside the model.
    int GetCheckState(int row, int column);
    // The cell's first picture button (role 212).
    void SetButtonState(int row, int column, const QPixmap& picture);
    void SetButtonState(int row, int column, const QString& text, const QPixmap& picture);
    // Shows `widget` in the cell; the view takes it over.
    void SetItemWidget(int row, int column, QWidget* widget);
    QWidget* GetItemWidget(int row, int column);

    Qt::ItemFlags GetFlags(int row, int column);
    void SetFlags(int row, int column, Qt::ItemFlags flags);
    TreeViewItem* GetItemFromIndex(const QModelIndex& index);
    bool SetUserDefineData(int row, int column, const QVariant& value, int role);
    QVariant GetUserDefineData(int row, int column, int role);
    void Clear();
    // The height of the row at viewport point (x, y).
    int GetRowHeight(int x, int y);
    QModelIndex SelectedModeIndex();

private:
    TreeViewModel* treeModel() const;
    bool isTopLevelRow(int row) const;
    // Asks for a column at `column` when it lies at or past the last one.
    void ensureColumn(int column);
    void writeLabel(int column, const QString& text);
};

} // namespace kivui

#endif // KIVUI_TABLEWIDGET_H
