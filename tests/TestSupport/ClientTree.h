#ifndef TESTSUPPORT_CLIENTTREE_H
#define TESTSUPPORT_CLIENTTREE_H

#include <QAbstractItemModel>
#include <QStringList>

#include <memory>
#include <vector>

namespace TestSupport {

// A client's own tree model, written the ordinary Qt way: each row holds one
// text per column and its child rows (under column 0); rows and columns are
// inserted, removed, moved and sorted with the announcements Qt asks for.
// Its children belong to the row, so they stay under column 0 when columns
// move (unlike QStandardItemModel's, which go with their item). A row knows
// its place, so that asking for a parent costs the same in a wide tree as in
// a narrow one.
class ClientTree : public QAbstractItemModel
{
public:
    explicit ClientTree(int columns, QObject* parent = nullptr);
    ~ClientTree() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool insertColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    // Rows go between parents with as many columns only.
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
        int destinationChild) override;
    // Columns move within their parent.
    bool moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count,
        const QModelIndex& destinationParent, int destinationChild) override;

    // Sorts the rows under `parent` by their first text, last first, as a
    // layout change that moves the persistent indexes of those rows; `hinted`
    // names the parent in the announcement, else it names none.
    void sortRows(const QModelIndex& parent, bool hinted = false);
    // Every row replaced by `rows` new ones.
    void reset(int rows);

private:
    struct Node
    {
        QStringList texts;
        std::vector<std::unique_ptr<Node>> rows;
        int columns = 0; // of the child rows
        Node* up = nullptr;
        int row = 0; // among the rows of `up`
    };

    static Node* owner(const QModelIndex& index);
    Node* nodeAt(const QModelIndex& parent) const;
    static void renumber(Node* node, int from);
    QString nextText();

    Node m_root;
    int m_serial = 0;
};

} // namespace TestSupport

#endif // TESTSUPPORT_CLIENTTREE_H
