#include "tst_itemmodel.h"

#include "ItemModel/Combination_Model.h"
#include "ItemModel/ComboBoxModel.h"
#include "ItemModel/ItemDataRole.h"
#include "ItemModel/StandardItemModel.h"
#include "ItemModel/TreeViewItem.h"
#include "ModelStack.h"
#include "TestSupport/ClientTree.h"
#include "TestSupport/MovingItemModel.h"
#include "TestSupport/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QAbstractTableModel>
#include <QComboBox>
#include <QConcatenateTablesProxyModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

using namespace ModelStack;

namespace {

using TestSupport::ClientTree;

// Where the proxy must show a source cell, worked out from the sources in
// order and the proxy's public navigation: below `top` (the root row, or
// the invalid index), after the rows of the earlier sources, children under
// column 0 only. Invalid when the cell is not shown.
QModelIndex expectedProxyIndex(const QAbstractItemModel& proxy, const QVector<const QAbstractItemModel*>& sources,
    const QModelIndex& top, const QModelIndex& cell)
{
    if (!cell.isValid() || cell.column() >= proxy.columnCount() || !sources.contains(cell.model()))
        return QModelIndex();
    const QModelIndex parent = cell.parent();
    if (parent.isValid()) {
        const QModelIndex proxyParent
            = parent.column() == 0 ? expectedProxyIndex(proxy, sources, top, parent) : QModelIndex();
        return proxyParent.isValid() ? proxy.index(cell.row(), cell.column(), proxyParent) : QModelIndex();
    }
    int offset = 0;
    for (int i = 0; sources[i] != cell.model(); ++i)
        offset += sources[i]->rowCount();
    return proxy.index(offset + cell.row(), cell.column(), top);
}

// An identity proxy with one more column after each row's last: an index
// held there follows its row through every change while the row keeps a
// column, even when each cell it had is taken (a column inserted in front,
// then the old one removed, all inside one step).
class RowFollower final : public QIdentityProxyModel
{
public:
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return QIdentityProxyModel::columnCount(parent) + 1;
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        const int last = QIdentityProxyModel::columnCount(parent);
        if (column != last || last == 0)
            return QIdentityProxyModel::index(row, column, parent);
        const QModelIndex first = QIdentityProxyModel::index(row, 0, parent);
        return first.isValid() ? createIndex(row, column, first.internalPointer()) : QModelIndex();
    }

    // Both source kinds keep the parent's node in an index, the same for
    // every column: the row's first cell has the parent the follower has.
    QModelIndex parent(const QModelIndex& child) const override
    {
        if (!child.isValid())
            return QModelIndex();
        return mapFromSource(
            QIdentityProxyModel::mapToSource(createIndex(child.row(), 0, child.internalPointer())).parent());
    }

    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override
    {
        const QModelIndex cell = QIdentityProxyModel::mapToSource(proxyIndex);
        return cell.isValid() && cell.column() < sourceModel()->columnCount(cell.parent()) ? cell : QModelIndex();
    }

    // The source's columns below `parent`, without the follower's.
    int cellCount(const QModelIndex& parent) const { return QIdentityProxyModel::columnCount(parent); }

    // The follower of the row of `cell` (a cell on this proxy).
    QPersistentModelIndex rowOf(const QModelIndex& cell) const
    {
        return index(cell.row(), cellCount(cell.parent()), cell.parent());
    }
};

// A proxy index a client holds, paired with the source cell it showed, which
// an identity proxy over the same source follows through every change: for
// a place beyond the source's columns, its row and how far past the last
// column it lies.
struct HeldCell
{
    QPersistentModelIndex proxy;
    const QAbstractItemModel* source;
    QVector<QPersistentModelIndex> references; // on the identity proxy
    int beyond; // -1 for a cell of the source
    QPersistentModelIndex row; // on the identity proxy's row follower, for a place beyond
};

// A fresh index where a reference held on an identity proxy stands. Qt 5.15's
// identity proxy over a sort proxy can keep a persistent index whose internal
// pointer is a mapping the sort proxy dropped in a layout change (it shows
// nothing, seed 642): references are read at their place.
QModelIndex atPlace(const QPersistentModelIndex& reference)
{
    return reference.model()->index(reference.row(), reference.column(), reference.parent());
}

// Where a held cell must be now: where the proxy shows its cell (or its place
// beyond the columns); invalid when that went or is not shown.
QModelIndex expectedPlace(const HeldCell& held, const QAbstractItemModel& proxy,
    const QVector<const QAbstractItemModel*>& sources, const QModelIndex& top)
{
    if (!sources.contains(held.source))
        return QModelIndex();
    QModelIndex cell;
    if (held.beyond >= 0 && held.row.isValid()) {
        const auto* identity = static_cast<const RowFollower*>(held.row.model());
        cell = identity->mapToSource(identity->index(held.row.row(), 0, held.row.parent()));
    } else {
        const auto reference = std::find_if(held.references.begin(), held.references.end(),
            [](const QPersistentModelIndex& index) { return index.isValid(); });
        if (reference == held.references.end())
            return QModelIndex();
        const auto* identity = static_cast<const RowFollower*>(reference->model());
        cell = identity->mapToSource(atPlace(*reference));
        if (held.beyond >= 0)
            cell = cell.sibling(cell.row(), 0);
    }
    const QModelIndex shown = expectedProxyIndex(proxy, sources, top, cell);
    if (held.beyond < 0 || !shown.isValid())
        return shown;
    const int column = cell.model()->columnCount(cell.parent()) + held.beyond;
    return column < proxy.columnCount() ? proxy.index(shown.row(), column, shown.parent()) : QModelIndex();
}

// Follows every cell of the held place's row, and the row itself, as they
// stand now (a layout change loses the row follower but keeps the cells).
void followWholeRow(HeldCell& held)
{
    const auto reference = std::find_if(held.references.begin(), held.references.end(),
        [](const QPersistentModelIndex& index) { return index.isValid(); });
    const QModelIndex row = held.row.isValid() ? QModelIndex(held.row) : QModelIndex(*reference);
    const auto* identity = static_cast<const RowFollower*>(row.model());
    const QModelIndex parent = row.parent();
    const int columns = identity->cellCount(parent);
    held.references.clear();
    for (int column = 0; column < columns; ++column)
        held.references << identity->index(row.row(), column, parent);
    held.row = identity->index(row.row(), columns, parent);
}

// Every held index is where its cell is, and shows it; those whose cell
// went are invalid and are dropped from `held` (an invalid persistent index
// stays invalid). A place beyond a source's columns may become invalid (a
// layout change lets it go), and with `mayLose` (a change made inside
// another one) any index may, but a valid one is still on its own place.
// Fails with the first mismatch.
bool heldCellsFollowed(QVector<HeldCell>& held, const QAbstractItemModel& proxy,
    const QVector<const QAbstractItemModel*>& sources, const QModelIndex& top, QString& mismatch, bool mayLose = false)
{
    for (int i = 0; i < held.size(); ++i) {
        const HeldCell& cell = held[i];
        if ((mayLose || cell.beyond >= 0) && !cell.proxy.isValid())
            continue;
        const QModelIndex expected = expectedPlace(cell, proxy, sources, top);
        const QVariant shown
            = cell.beyond < 0 && expected.isValid() ? atPlace(cell.references.first()).data() : QVariant();
        if (QModelIndex(cell.proxy) != expected || (expected.isValid() && cell.proxy.data() != shown)) {
            QDebug(&mismatch) << "held" << cell.proxy << cell.proxy.data() << "expected" << expected << shown
                              << "beyond" << cell.beyond << "row" << cell.row << "refs" << cell.references;
            return false;
        }
        if (cell.beyond >= 0 && expected.isValid())
            followWholeRow(held[i]);
    }
    held.erase(std::remove_if(held.begin(), held.end(), [](const HeldCell& cell) { return !cell.proxy.isValid(); }),
        held.end());
    return true;
}

// The source row a proxy index stands on, found through the sources' row
// counts alone.
struct SourceRow
{
    const QAbstractItemModel* model = nullptr;
    QModelIndex parent;
    int row = -1;
};

SourceRow sourceRowOf(
    const QVector<const QAbstractItemModel*>& sources, const QModelIndex& top, const QModelIndex& proxyIndex)
{
    const QModelIndex parent = proxyIndex.parent();
    if (parent == top) {
        int row = proxyIndex.row();
        for (const QAbstractItemModel* source : sources) {
            if (row < source->rowCount())
                return { source, QModelIndex(), row };
            row -= source->rowCount();
        }
        return {};
    }
    const SourceRow up = sourceRowOf(sources, top, parent);
    if (!up.model)
        return {};
    return { up.model, up.model->index(up.row, 0, up.parent), proxyIndex.row() };
}

using Identities = QHash<const QAbstractItemModel*, const RowFollower*>;

// Holds `proxyIndex` with the source cell it shows, or, beyond the source's
// columns, its row; sources without an identity proxy are not followed.
void holdCell(const QVector<const QAbstractItemModel*>& sources, const QModelIndex& top, const Identities& identities,
    const QModelIndex& proxyIndex, QVector<HeldCell>& held)
{
    const SourceRow at = sourceRowOf(sources, top, proxyIndex);
    const RowFollower* identity = identities.value(at.model);
    if (!identity)
        return;
    const int columns = at.model->columnCount(at.parent);
    const int column = proxyIndex.column();
    if (columns == 0)
        return; // a row without columns shows nothing to follow
    const bool beyond = column >= columns;
    QVector<QPersistentModelIndex> references;
    for (int c = beyond ? 0 : column; c < (beyond ? columns : column + 1); ++c)
        references << identity->mapFromSource(at.model->index(at.row, c, at.parent));
    held.append({ proxyIndex, at.model, references, beyond ? column - columns : -1,
        beyond ? identity->rowOf(references.first()) : QPersistentModelIndex() });
}

// Holds every proxy cell below `parent`, in every proxy column.
void holdEveryCell(const QAbstractItemModel& proxy, const QVector<const QAbstractItemModel*>& sources,
    const QModelIndex& top, const Identities& identities, const QModelIndex& parent, QVector<HeldCell>& held)
{
    for (int row = 0; row < proxy.rowCount(parent); ++row) {
        for (int column = 0; column < proxy.columnCount(parent); ++column)
            holdCell(sources, top, identities, proxy.index(row, column, parent), held);
        holdEveryCell(proxy, sources, top, identities, proxy.index(row, 0, parent), held);
    }
}

} // namespace

void tst_ItemModel::proxyRefusesWithoutColumns()
{
    QStandardItemModel source(2, 1);
    kivui::Combination_Model proxy;
    QVERIFY(!proxy.AddModel(&source));
    QCOMPARE(proxy.GetModelCount(), 0);
    proxy.SetColumnCount(1);
    QVERIFY(proxy.AddModel(&source));
    QVERIFY(!proxy.AddModel(&source)); // already a source
    QVERIFY(!proxy.InsertModel(3, new QStandardItemModel(&proxy)));
    QVERIFY(!proxy.AddModel(nullptr));
    QCOMPARE(proxy.rowCount(), 2);
}

void tst_ItemModel::proxyConcatenatesSources()
{
    ProxyStack stack(2, ProxyStack::OwnRoot);
    kivui::Combination_Model& proxy = stack.proxy;
    QStandardItemModel* a = makeSource("a", 3, &proxy);
    QStandardItemModel* b = makeSource("b", 2, &proxy);
    QVERIFY(proxy.AddModel(a));
    QVERIFY(proxy.AddModel(b));
    QCOMPARE(proxy.rowCount(), 5);
    QCOMPARE(proxy.index(3, 0).data().toString(), QString("b0"));
    QCOMPARE(proxy.GetModelByProxyIndex(proxy.index(3, 0)), b);
    QCOMPARE(proxy.GetModelByProxyIndex(proxy.index(2, 1)), a);
    QCOMPARE(proxy.MapFromSource(b->index(1, 0)), proxy.index(4, 0));
    QCOMPARE(proxy.MapToSource(proxy.index(4, 1)), b->index(1, 1));
    const QModelIndex child = proxy.index(1, 1, proxy.index(4, 0));
    QCOMPARE(child.data().toString(), QString("b1.1-b"));
    QCOMPARE(proxy.MapToSource(child), b->index(1, 1, b->index(1, 0)));
    QCOMPARE(proxy.MapFromSource(b->index(1, 1, b->index(1, 0))), child);
    QCOMPARE(proxy.parent(child), proxy.index(4, 0));
    QCOMPARE(proxy.rowCount(proxy.index(4, 1)),
        0); // children hang under column 0
    QCOMPARE(dump(proxy, 2), expectedDump({ a, b }, QString(), 2));
    QCOMPARE(proxy.GetModel(1), b);
    QVERIFY(!proxy.GetModel(2));
    QVector<QAbstractItemModel*> all;
    proxy.GetAllModels(all);
    QCOMPARE(all, (QVector<QAbstractItemModel*> { a, b }));
    QVERIFY(proxy.setData(proxy.index(0, 0), "edited"));
    QCOMPARE(a->item(0)->text(), QString("edited"));
}

void tst_ItemModel::proxyRootRowHoldsSources()
{
    QStandardItemModel root;
    root.setColumnCount(2);
    root.appendRow({ new QStandardItem("all devices"), new QStandardItem("ignored") });
    root.appendRow(new QStandardItem("second root row"));
    root.setHeaderData(0, Qt::Horizontal, "Name");
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStandardItemModel* a = makeSource("a", 3, &proxy);
    QStandardItemModel* b = makeSource("b", 2, &proxy);
    proxy.AddModel(a);
    proxy.AddModel(b);

    QCOMPARE(proxy.rowCount(), 1);
    QCOMPARE(proxy.columnCount(), 2);
    const QModelIndex rootRow = proxy.index(0, 0);
    QCOMPARE(proxy.rowCount(rootRow), 5);
    QCOMPARE(proxy.index(0, 1).data().toString(), QString("all devices"));
    QCOMPARE(proxy.parent(proxy.index(3, 0, rootRow)), rootRow);
    QCOMPARE(proxy.MapFromSource(b->index(0, 0)), proxy.index(3, 0, rootRow));
    QCOMPARE(proxy.MapFromSource(QModelIndex()), rootRow);
    QCOMPARE(proxy.MapToSource(rootRow), root.index(0, 0));
    QCOMPARE(proxy.GetModelByProxyIndex(rootRow),
        a); // the source that holds the first row
    QCOMPARE(proxy.headerData(0, Qt::Horizontal).toString(), QString("Name"));
    QCOMPARE(dump(proxy, 2), expectedDump({ a, b }, "all devices", 2));

    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    QVERIFY(proxy.setData(proxy.index(0, 1), "renamed"));
    QCOMPARE(root.item(0)->text(), QString("renamed"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][1].value<QModelIndex>(), proxy.index(0, 1));
}

void tst_ItemModel::proxyInsertAndRemoveModelAnnounced()
{
    ProxyStack stack(2, ProxyStack::OwnRoot);
    kivui::Combination_Model& proxy = stack.proxy;
    QStandardItemModel* a = makeSource("a", 3, &proxy);
    QStandardItemModel* b = makeSource("b", 2, &proxy);
    QStandardItemModel* c = makeSource("c", 4, &proxy);
    proxy.AddModel(a);
    proxy.AddModel(b);
    QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&proxy, &QAbstractItemModel::rowsRemoved);
    QVERIFY(proxy.InsertModel(0, c));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted[0][1].toInt(), 0);
    QCOMPARE(inserted[0][2].toInt(), 3);
    QCOMPARE(dump(proxy, 2), expectedDump({ c, a, b }, QString(), 2));

    QVERIFY(proxy.RemoveModel(a));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed[0][1].toInt(), 4);
    QCOMPARE(removed[0][2].toInt(), 6);
    QCOMPARE(dump(proxy, 2), expectedDump({ c, b }, QString(), 2));
    QVERIFY(!proxy.RemoveModel(a));
    a->appendRow(new QStandardItem("not followed"));
    QCOMPARE(proxy.rowCount(), 6);

    QPointer<QStandardItemModel> deleted(b);
    QVERIFY(proxy.DeleteModel(b));
    QVERIFY(!deleted);
    proxy.RemoveAllModels();
    QCOMPARE(proxy.rowCount(), 0);
    QVERIFY(c); // removed, not deleted
}

void tst_ItemModel::proxySetRootModelOnlyFirst()
{
    QStandardItemModel root(1, 1);
    kivui::Combination_Model proxy;
    proxy.SetColumnCount(2); // makes the proxy's own root model
    proxy.SetRootModel(&root);
    QCOMPARE(proxy.rowCount(), 0);
    QVERIFY(proxy.GetRootModel() != &root);

    kivui::Combination_Model second;
    second.SetRootModel(&root);
    QStandardItemModel other(1, 3);
    second.SetRootModel(&other);
    QCOMPARE(second.GetRootModel(), &root);
    QCOMPARE(second.columnCount(), 1);
}

void tst_ItemModel::proxyHeaderDataGoesToRootFirst()
{
    QStandardItemModel source(1, 2);
    kivui::Combination_Model proxy;
    proxy.SetColumnCount(2);
    proxy.AddModel(&source);
    QVERIFY(!proxy.setHeaderData(5, Qt::Horizontal, "refused"));
    QVERIFY(!source.headerData(5, Qt::Horizontal).isValid());
    QVERIFY(proxy.setHeaderData(1, Qt::Horizontal, "Status"));
    QCOMPARE(proxy.headerData(1, Qt::Horizontal).toString(), QString("Status"));
    QCOMPARE(source.headerData(1, Qt::Horizontal).toString(), QString("Status"));
}

void tst_ItemModel::proxyFlagsFollowKeyMapping()
{
    QStandardItemModel source(1, 2);
    kivui::Combination_Model proxy;
    proxy.SetColumnCount(2);
    source.setItem(0, 0, new QStandardItem("a"));
    source.setItem(0, 1, new QStandardItem("b"));
    source.item(0, 0)->setFlags(Qt::ItemIsEnabled);
    proxy.AddModel(&source);
    QVERIFY(proxy.flags(proxy.index(0, 1)) != Qt::ItemFlags(Qt::ItemIsEnabled));
    proxy.AddMapping(1, kivui::Role::EnabledBits, 0, 0);
    QCOMPARE(proxy.flags(proxy.index(0, 1)), Qt::ItemFlags(Qt::ItemIsEnabled));

    proxy.AddMapping(-1, Qt::DisplayRole, 1, Qt::DisplayRole);
    QCOMPARE(proxy.index(0, 0).data().toString(), QString("b"));
}

void tst_ItemModel::proxyHighlightsFromRootHeader()
{
    QStandardItemModel source;
    kivui::Combination_Model proxy;
    proxy.SetColumnCount(1);
    source.appendRow(new QStandardItem("Front camera"));
    source.appendRow(new QStandardItem("Lift"));
    proxy.AddModel(&source);
    QVERIFY(proxy.setHeaderData(0, Qt::Horizontal, QStringList { "", "CAM" }, kivui::Role::HighlightWords));
    QCOMPARE(proxy.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), Highlight);
    QVERIFY(!proxy.index(1, 0).data(Qt::ForegroundRole).isValid());
}

void tst_ItemModel::proxyForeignIndexWarns()
{
    QStandardItemModel source(2, 1);
    kivui::Combination_Model proxy;
    proxy.SetColumnCount(1);
    proxy.AddModel(&source);
    QTest::ignoreMessage(QtWarningMsg, "CCombinationModel: index from wrong model passed to ProxyToSource");
    QVERIFY(!proxy.MapToSource(source.index(0, 0)).isValid());
    QStandardItemModel stranger(1, 1);
    QVERIFY(!proxy.MapFromSource(stranger.index(0, 0)).isValid());
    QVERIFY(!proxy.index(0, 0, stranger.index(0, 0)).isValid());
}

void tst_ItemModel::proxyFollowsChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("withRoot");
    const char* changes[] = { "append to first", "insert at top of second", "remove from first", "remove all of first",
        "insert children", "remove children", "remove parent row", "data change", "move rows", "sort", "reset first",
        "clear second", "insert source column", "remove source column 0", "destroy first", "insert proxy column",
        "remove proxy column", "add source", "root header", "children under column 1" };
    for (const char* change : changes) {
        QTest::addRow("%s", change) << QString(change) << false;
        QTest::addRow("%s, root row", change) << QString(change) << true;
    }
}

void tst_ItemModel::proxyFollowsChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, withRoot);
    ProxyStack stack(2, withRoot);
    QStandardItemModel& root = stack.root;
    kivui::Combination_Model& proxy = stack.proxy;
    QStandardItemModel* a = makeSource("a", 3, nullptr);
    QStringListModel* list = new QStringListModel({ "l0", "l1", "l2", "l3" }, &proxy);
    QStandardItemModel* b = makeSource("b", 2, &proxy);
    proxy.AddModel(a);
    proxy.AddModel(list);
    proxy.AddModel(b);
    // Touch every level so records exist before the change.
    QCOMPARE(dump(proxy, 2).size(), (withRoot ? 1 : 0) + 3 + 2 + 4 + 2 + 2);
    QVector<QAbstractItemModel*> sources { a, list, b };
    int columns = 2;

    if (change == "append to first") {
        a->appendRow({ new QStandardItem("a3"), new QStandardItem("a3-b") });
    } else if (change == "insert at top of second") {
        list->insertRows(0, 2);
        list->setData(list->index(0, 0), "new0");
    } else if (change == "remove from first") {
        a->removeRows(0, 1);
    } else if (change == "remove all of first") {
        a->removeRows(0, 3);
    } else if (change == "insert children") {
        a->item(1)->insertRow(0, { new QStandardItem("a1.new"), new QStandardItem("x") });
        a->item(0)->appendRow(new QStandardItem("a0.first"));
        b->item(1)->child(1)->appendRow(new QStandardItem("b1.1.deep"));
    } else if (change == "remove children") {
        a->item(1)->removeRow(0);
        b->item(1)->removeRows(0, 2);
    } else if (change == "remove parent row") {
        a->removeRow(1);
    } else if (change == "data change") {
        QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
        b->item(1)->child(0)->setText("b1.0 renamed");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].value<QModelIndex>().data().toString(), QString("b1.0 renamed"));
        QCOMPARE(changed[0][1].value<QModelIndex>().column(), 1);
    } else if (change == "move rows") {
        QVERIFY(list->moveRows(QModelIndex(), 0, 2, QModelIndex(), 4));
    } else if (change == "sort") {
        a->sort(0, Qt::DescendingOrder);
    } else if (change == "reset first") {
        a->clear();
        a->appendRow(new QStandardItem("fresh"));
    } else if (change == "clear second") {
        list->setStringList({});
    } else if (change == "insert source column") {
        a->insertColumn(0);
        b->item(1)->insertColumns(0, 1);
    } else if (change == "remove source column 0") {
        b->removeColumn(0);
    } else if (change == "destroy first") {
        QTest::ignoreMessage(QtWarningMsg, "---CCombination_ModelPrivate::OnSourceModelDestroyed--");
        delete a;
        a = nullptr;
        sources.removeFirst();
    } else if (change == "insert proxy column") {
        proxy.SetColumnCount(3);
        columns = 3;
        QCOMPARE(root.columnCount(), 3);
    } else if (change == "remove proxy column") {
        proxy.SetColumnCount(1);
        columns = 1;
    } else if (change == "add source") {
        QStandardItemModel* c = makeSource("c", 2, &proxy);
        proxy.InsertModel(1, c);
        sources.insert(1, c);
    } else if (change == "children under an empty first cell") {
        // The source makes the empty cell's item without telling anyone.
        a->insertRow(3);
        a->itemFromIndex(a->index(3, 0))->appendRow({ new QStandardItem("a3.0"), new QStandardItem("a3.0-b") });
        b->insertRow(2);
        b->insertRows(0, 2, b->index(2, 0));
        b->setData(b->index(0, 0, b->index(2, 0)), "b2.0");
    } else if (change == "children under column 1") {
        // Not shown: children hang under column 0 only.
        QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
        b->item(1, 1)->appendRow(new QStandardItem("hidden"));
        b->item(1, 1)->removeRow(0);
        QCOMPARE(inserted.count(), 0);
    } else if (change == "root header") {
        QSignalSpy header(&proxy, &QAbstractItemModel::headerDataChanged);
        root.setHeaderData(1, Qt::Horizontal, "Status");
        QCOMPARE(header.count(), 1);
    }
    QCOMPARE(dump(proxy, columns), stack.expected(sources, columns));
    if (a)
        proxy.RemoveModel(a);
    delete a;
}

void tst_ItemModel::proxyPersistentIndexesFollowLayout()
{
    QStringListModel list({ "l0", "l1", "l2" });
    ProxyStack stack(2, ProxyStack::OwnRoot);
    kivui::Combination_Model& proxy = stack.proxy;
    QStandardItemModel* a = makeSource("a", 3, &proxy);
    proxy.AddModel(a);
    proxy.AddModel(&list);
    const QPersistentModelIndex a0(proxy.index(0, 1));
    const QPersistentModelIndex child(proxy.index(1, 0, proxy.index(1, 0)));
    const QPersistentModelIndex l0(proxy.index(3, 0));
    // The list has one column: a place past it follows its row.
    const QPersistentModelIndex pastCell(proxy.index(3, 1));

    a->sort(0, Qt::DescendingOrder);
    QCOMPARE(a0.row(), 2);
    QCOMPARE(a0.data().toString(), QString("a-b"));
    QCOMPARE(child.data().toString(), QString("a1.1"));
    QCOMPARE(child.parent().row(), 1);

    QVERIFY(list.moveRows(QModelIndex(), 0, 1, QModelIndex(), 3));
    QCOMPARE(l0.row(), 5);
    QCOMPARE(l0.data().toString(), QString("l0"));
    QCOMPARE(pastCell, QPersistentModelIndex(proxy.index(5, 1)));

    a->removeRows(0, 1);
    QCOMPARE(l0.row(), 4);
    QCOMPARE(child.data().toString(), QString("a1.1"));
}

void tst_ItemModel::proxyColumnAtZeroKeepsPersistentIndexesApart()
{
    ProxyStack stack(3, ProxyStack::OwnRoot);
    kivui::Combination_Model& proxy = stack.proxy;
    auto* source = new QStandardItemModel(&proxy);
    source->appendRow(new QStandardItem("s0"));
    source->appendRow(new QStandardItem("s1"));
    proxy.AddModel(source);
    // Column 1 of the proxy has no cell in the one-column source.
    auto cell = std::make_unique<QPersistentModelIndex>(proxy.index(1, 0));
    const QPersistentModelIndex beyond(proxy.index(1, 1));

    source->insertColumn(0);

    // The cell followed its text to column 1; the other index may not land on it
    // too.
    QCOMPARE(cell->data().toString(), QString("s1"));
    QCOMPARE(cell->column(), 1);
    QVERIFY(beyond != *cell);
    cell.reset();
    source->insertRow(0, new QStandardItem("new"));
    QVERIFY(proxy.RemoveModel(source));
    QVERIFY(!beyond.isValid());
    QCOMPARE(proxy.rowCount(), 0);
}

void tst_ItemModel::proxySourceColumnChangesReachOnlyShownCells_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("layoutChanges");
    QTest::newRow("first row of a leaf") << "first row of a leaf" << 0;
    QTest::newRow("columns of a leaf") << "columns of a leaf" << 0;
    QTest::newRow("columns of an empty source") << "columns of an empty source" << 0;
    QTest::newRow("columns under column 1") << "columns under column 1" << 0;
    QTest::newRow("columns of a shown parent") << "columns of a shown parent" << 0;
    QTest::newRow("column in and out of a shown parent") << "column in and out of a shown parent" << 0;
}

// A source's column change moves only cells below its parent: one with no
// rows, or whose rows the proxy does not show, leaves every proxy index
// where it was; under a shown parent the cells move by column changes of
// that parent. Neither asks the views for a new layout, so a sort proxy
// stacked on the proxy keeps what it mapped.
void tst_ItemModel::proxySourceColumnChangesReachOnlyShownCells()
{
    QFETCH(QString, change);
    ProxyStack stack(3, ProxyStack::OwnRoot, Stacked);
    kivui::Combination_Model& proxy = stack.proxy;
    QSortFilterProxyModel& sorted = stack.sorted;
    QStandardItemModel* a = makeSource("a", 3, &proxy);
    auto* empty = new QStandardItemModel(&proxy);
    proxy.AddModel(a);
    proxy.AddModel(empty);
    a->item(1, 1)->appendRow(new QStandardItem("under b"));
    QCOMPARE(dump(proxy, 3).size(), 5);
    const QModelIndex a1 = proxy.index(1, 0);
    const QVector<QPersistentModelIndex> held { proxy.index(0, 0), proxy.index(1, 2), proxy.index(2, 1),
        proxy.index(0, 0, a1), proxy.index(1, 0, a1), proxy.index(1, 1, a1) };
    QStringList texts;
    for (const QPersistentModelIndex& index : held)
        texts << index.data().toString();
    QSignalSpy layouts(&proxy, &QAbstractItemModel::layoutChanged);
    QSignalSpy sortedLayouts(&sorted, &QAbstractItemModel::layoutChanged);
    QSignalSpy columnsInserted(&proxy, &QAbstractItemModel::columnsInserted);

    QStandardItem* leaf = a->item(1)->child(1);
    if (change == "first row of a leaf") {
        leaf->appendRow({ new QStandardItem("a1.1.0"), new QStandardItem("a1.1.0-b") });
    } else if (change == "columns of a leaf") {
        leaf->insertColumns(0, 2);
        leaf->removeColumns(0, 1);
    } else if (change == "columns of an empty source") {
        empty->insertColumns(0, 2);
        empty->removeColumns(1, 1);
    } else if (change == "columns under column 1") {
        a->item(1, 1)->insertColumns(0, 1);
        a->item(1, 1)->removeColumns(0, 1);
    } else if (change == "columns of a shown parent") {
        a->item(1)->insertColumns(0, 1);
    } else if (change == "column in and out of a shown parent") {
        a->item(1)->insertColumns(0, 1);
        a->item(1)->removeColumns(0, 1);
    }

    QTEST(int(layouts.count()), "layoutChanges");
    QCOMPARE(sortedLayouts.count(), 0);
    if (change.contains("shown parent")) {
        QVERIFY(!columnsInserted.isEmpty());
        QCOMPARE(columnsInserted.first().first().toModelIndex(), a1);
    }
    QCOMPARE(dump(sorted, 3), dump(proxy, 3));
    QCOMPARE(dump(proxy, 3), expectedDump({ a, empty }, QString(), 3));
    // Each held index still shows its text and is the proxy's own index of
    // its place; under a shown parent they followed their cells right.
    const int shift = change == "columns of a shown parent" ? 1 : 0;
    for (int i = 0; i < held.size(); ++i) {
        QVERIFY(held[i].isValid());
        QCOMPARE(held[i].data().toString(), texts[i]);
        QCOMPARE(proxy.index(held[i].row(), held[i].column(), held[i].parent()), QModelIndex(held[i]));
    }
    QCOMPARE(held[4].column(), shift);
    QCOMPARE(held[5].column(), 1 + shift);
}

void tst_ItemModel::proxyRootColumnChangesKeepCells_data()
{
    QTest::addColumn<bool>("withRoot");
    QTest::addColumn<bool>("nested");
    QTest::newRow("top level") << false << false;
    QTest::newRow("under a row") << false << true;
    QTest::newRow("under the root row") << true << false;
    QTest::newRow("under a row under the root row") << true << true;
}

// The proxy's cells take the sources' columns by number: a root column
// inserted or removed anywhere leaves every cell where it was, and a held
// index on a column that goes becomes invalid, at every depth.
void tst_ItemModel::proxyRootColumnChangesKeepCells()
{
    QFETCH(bool, withRoot);
    QFETCH(bool, nested);
    QStandardItemModel source;
    const QList<QStandardItem*> camera { new QStandardItem("cam"), new QStandardItem("4K"), new QStandardItem("90") };
    camera.first()->appendRow({ new QStandardItem("lens"), new QStandardItem("2.8"), new QStandardItem("15") });
    source.appendRow(camera);
    ProxyStack stack(3, withRoot);
    QStandardItemModel& root = stack.root;
    kivui::Combination_Model& proxy = stack.proxy;
    root.setHorizontalHeaderLabels({ "name", "size", "price" });
    QVERIFY(proxy.AddModel(&source));
    QVERIFY(stack.show(Expanded));
    QTreeView& view = stack.view;

    const QModelIndex top = stack.top();
    const QModelIndex cell = nested ? proxy.index(0, 2, proxy.index(0, 0, top)) : proxy.index(0, 2, top);
    const QString price = cell.data().toString();
    QCOMPARE(price, nested ? QString("15") : QString("90"));
    const QPersistentModelIndex held(cell);
    view.selectionModel()->select(cell, QItemSelectionModel::Select);

    QVERIFY(root.insertColumns(0, 1));
    QCOMPARE(held.column(), 2);
    QCOMPARE(held.data().toString(), price);
    QVERIFY(view.selectionModel()->isSelected(held));
    QCOMPARE(proxy.headerData(3, Qt::Horizontal).toString(), QString("price"));
    QCOMPARE(view.header()->count(), 4);

    QVERIFY(root.removeColumns(0, 1));
    QCOMPARE(held.data().toString(), price);
    QVERIFY(view.selectionModel()->isSelected(held));
    QCOMPARE(proxy.headerData(2, Qt::Horizontal).toString(), QString("price"));

    QVERIFY(root.removeColumns(0, 1));
    QVERIFY(!held.isValid());
    QCOMPARE(proxy.columnCount(), 2);
    QCOMPARE(view.header()->count(), 2);
    for (const QModelIndex& selected : view.selectionModel()->selectedIndexes())
        QVERIFY(selected.isValid() && selected.column() < 2);
}

void tst_ItemModel::proxyHeldIndexesFollowSourceCells_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("nested");
    QTest::addColumn<bool>("withRoot");
    const char* changes[] = { "remove column 1", "insert column 0", "move column 0 to the end",
        "move column 2 to the front", "move columns 1 and 2 to the front", "remove row 1", "insert row 0",
        "move row 0 to the end", "move row 2 to the front", "move row 0 to another parent", "sort" };
    for (const char* change : changes) {
        QTest::addRow("%s", change) << QString(change) << false << false;
        QTest::addRow("%s, under a row", change) << QString(change) << true << false;
        QTest::addRow("%s, under the root row", change) << QString(change) << false << true;
    }
}

// A client model that changes its rows and columns the ordinary Qt way: every
// held proxy index follows its cell, or becomes invalid when the cell goes,
// as an identity proxy's index on the same cell does (a place beyond the
// source's columns follows its row or becomes invalid).
void tst_ItemModel::proxyHeldIndexesFollowSourceCells()
{
    QFETCH(QString, change);
    QFETCH(bool, nested);
    QFETCH(bool, withRoot);
    ProxyStack stack(4, withRoot); // one column more than the client's: places beyond its cells
    kivui::Combination_Model& proxy = stack.proxy;
    QStandardItemModel* first = makeSource("a", 2, &proxy);
    ClientTree client(3);
    RowFollower identity;
    identity.setSourceModel(&client);
    client.insertRows(0, 3);
    const QModelIndex row1 = client.index(1, 0);
    client.insertColumns(0, 3, row1);
    client.insertRows(0, 3, row1);
    client.insertColumns(0, 3, client.index(1, 0, row1));
    client.insertRows(0, 1, client.index(1, 0, row1));
    QVERIFY(proxy.AddModel(first));
    QVERIFY(proxy.AddModel(&client));
    const QVector<const QAbstractItemModel*> sources { first, &client };
    const QModelIndex top = stack.top();
    QVector<HeldCell> held;
    holdEveryCell(proxy, sources, top, { { &client, &identity } }, top, held);
    QCOMPARE(held.size(), 4 * (3 + 3 + 1));

    const QModelIndex at = nested ? client.index(1, 0) : QModelIndex();
    bool done = true;
    if (change == "remove column 1")
        done = client.removeColumns(1, 1, at);
    else if (change == "insert column 0")
        done = client.insertColumns(0, 1, at);
    else if (change == "move column 0 to the end")
        done = client.moveColumns(at, 0, 1, at, 3);
    else if (change == "move column 2 to the front")
        done = client.moveColumns(at, 2, 1, at, 0);
    else if (change == "move columns 1 and 2 to the front")
        done = client.moveColumns(at, 1, 2, at, 0);
    else if (change == "remove row 1")
        done = client.removeRows(1, 1, at);
    else if (change == "insert row 0")
        done = client.insertRows(0, 1, at);
    else if (change == "move row 0 to the end")
        done = client.moveRows(at, 0, 1, at, 3);
    else if (change == "move row 2 to the front")
        done = client.moveRows(at, 2, 1, at, 0);
    else if (change == "move row 0 to another parent")
        done = nested ? client.moveRows(at, 0, 1, QModelIndex(), 0) : client.moveRows(at, 0, 1, row1, 1);
    else if (change == "sort")
        client.sortRows(at);
    QVERIFY(done);

    QString mismatch;
    QVERIFY2(heldCellsFollowed(held, proxy, sources, top, mismatch), qPrintable(mismatch));
    QVERIFY(!held.isEmpty());
    QCOMPARE(dump(proxy, 4, top), dump(*first, 4) + dump(client, 4));
    QCOMPARE(proxy.rowCount(), withRoot ? 1 : 2 + client.rowCount());
}

// A client holds two proxy indexes on one row while a selection holds the
// source's first cell of that row; the source moves that column to the end.
// The indexes follow their own cells to two places, and once the source has
// left the proxy, neither is valid.
void tst_ItemModel::proxyRemoveModelAfterColumnMoveLeavesNoIndex()
{
    ProxyStack stack(3);
    kivui::Combination_Model& proxy = stack.proxy;
    ClientTree source(2);
    source.insertRows(0, 4);
    QItemSelectionModel sourceSelection(&source);
    sourceSelection.select(source.index(2, 0), QItemSelectionModel::Select);
    QVERIFY(proxy.AddModel(&source));
    const QString shownFirst = source.index(2, 0).data().toString();
    const QString shownSecond = source.index(2, 1).data().toString();
    auto first = std::make_unique<QPersistentModelIndex>(proxy.index(2, 0));
    const QPersistentModelIndex second(proxy.index(2, 1));

    QVERIFY(source.moveColumns(QModelIndex(), 0, 1, QModelIndex(), 2));

    QCOMPARE(first->column(), 1);
    QCOMPARE(first->data().toString(), shownFirst);
    QCOMPARE(second.column(), 0);
    QCOMPARE(second.data().toString(), shownSecond);
    QVERIFY(sourceSelection.isSelected(source.index(2, 1)));
    first.reset();
    QVERIFY(proxy.RemoveModel(&source));
    QVERIFY(!second.isValid());
    QCOMPARE(proxy.rowCount(), 0);
}

// A client's own persistent index on its model follows the model's column and
// row moves the same with the proxy attached (and a view selecting every
// proxy cell) as without it.
void tst_ItemModel::proxyLeavesClientSourceIndexesAlone()
{
    ProxyStack stack(2);
    kivui::Combination_Model& proxy = stack.proxy;
    ClientTree source(2);
    source.insertRows(0, 4);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 2; ++column)
            source.setData(source.index(row, column), QStringLiteral("s%1.%2").arg(row).arg(column));
    }
    QVERIFY(proxy.AddModel(&source));
    QVERIFY(stack.show(Extended | AllSelected));
    const QPersistentModelIndex client(source.index(2, 0));

    QVERIFY(source.moveColumns(QModelIndex(), 0, 1, QModelIndex(), 2));
    QCOMPARE(client, QPersistentModelIndex(source.index(2, 1)));
    QVERIFY(source.moveRows(QModelIndex(), 0, 1, QModelIndex(), 4));
    QCOMPARE(client, QPersistentModelIndex(source.index(1, 1)));
    QCOMPARE(client.data().toString(), QString("s2.0"));
    QVERIFY(source.insertRows(0, 1));
    QCOMPARE(client, QPersistentModelIndex(source.index(2, 1)));
    QCOMPARE(client.data().toString(), QString("s2.0"));
    QCOMPARE(stack.view.selectionModel()->selectedIndexes().size(), 2 * 4);
}

namespace {

// A client's tree of three rows in two columns; row 0 has two children.
void fillClient(ClientTree& tree)
{
    tree.insertRows(0, 3);
    tree.insertColumns(0, 2, tree.index(0, 0));
    tree.insertRows(0, 2, tree.index(0, 0));
}

// Two filled client trees, and the stack of a proxy over a two-column root;
// the test adds the sources once its own slots are connected.
struct TwoClientProxy
{
    TwoClientProxy()
    {
        fillClient(a);
        fillClient(b);
    }
    ClientTree a { 2 };
    ClientTree b { 2 };
    ProxyStack stack { 2 };
};

} // namespace

void tst_ItemModel::proxyChangeInsideAnotherKeepsNoStaleIndex_data()
{
    QTest::addColumn<QString>("change");
    for (const char* change : { "sort without hints", "sort with a parent hint", "row move", "column insert",
             "column removal", "column move" })
        QTest::newRow(change) << QString(change);
}

// Two client models in one proxy, shown expanded in a view with a
// selection; the client's own slot on the completion of a change of A
// (connected before the proxy's) removes B's first row. The proxy never
// hands B an index of the row it removed, and a held index then either
// follows its cell or becomes invalid, never shows another cell.
void tst_ItemModel::proxyChangeInsideAnotherKeepsNoStaleIndex()
{
    QFETCH(QString, change);
    TwoClientProxy clients;
    ClientTree& a = clients.a;
    ClientTree& b = clients.b;
    kivui::Combination_Model& proxy = clients.stack.proxy;
    QObject client;
    const auto removeFirstOfB = [&b] { b.removeRows(0, 1); };
    if (change.startsWith("sort"))
        connect(&a, &QAbstractItemModel::layoutChanged, &client, removeFirstOfB);
    else if (change == "row move")
        connect(&a, &QAbstractItemModel::rowsMoved, &client, removeFirstOfB);
    else if (change == "column insert")
        connect(&a, &QAbstractItemModel::columnsInserted, &client, removeFirstOfB);
    else if (change == "column removal")
        connect(&a, &QAbstractItemModel::columnsRemoved, &client, removeFirstOfB);
    else
        connect(&a, &QAbstractItemModel::columnsMoved, &client, removeFirstOfB);
    QVERIFY(proxy.AddModel(&a));
    QVERIFY(proxy.AddModel(&b));
    QVERIFY(clients.stack.show(Extended | Expanded));
    QTreeView& view = clients.stack.view;

    const QPersistentModelIndex belowGone(proxy.index(1, 1, proxy.index(3, 0)));
    const QPersistentModelIndex secondOfB(proxy.index(4, 1));
    const QPersistentModelIndex childOfA(proxy.index(1, 0, proxy.index(0, 0)));
    const QString secondText = b.index(1, 1).data().toString();
    const QString childText = a.index(1, 0, a.index(0, 0)).data().toString();
    QCOMPARE(secondOfB.data().toString(), secondText);
    view.selectionModel()->select(belowGone, QItemSelectionModel::Select);
    view.selectionModel()->select(secondOfB, QItemSelectionModel::Select | QItemSelectionModel::Rows);

    const QModelIndex top = a.index(0, 0);
    if (change == "sort without hints")
        a.sortRows(top);
    else if (change == "sort with a parent hint")
        a.sortRows(top, true);
    else if (change == "row move")
        QVERIFY(a.moveRows(top, 0, 1, top, 2));
    else if (change == "column insert")
        QVERIFY(a.insertColumns(0, 1, top));
    else if (change == "column removal")
        QVERIFY(a.removeColumns(1, 1, top));
    else
        QVERIFY(a.moveColumns(top, 0, 1, top, 2));

    QCOMPARE(b.rowCount(), 2);
    QVERIFY(!belowGone.isValid());
    QVERIFY(!secondOfB.isValid() || secondOfB.data().toString() == secondText);
    QVERIFY(!childOfA.isValid() || childOfA.data().toString() == childText);
    QCOMPARE(dump(proxy, 2), dump(a, 2) + dump(b, 2));
    QVERIFY(selectionConsistent(view));
    // The view and its selection ask for every index they hold again.
    proxy.SetColumnCount(3);
    proxy.SetColumnCount(1);
    QVERIFY(selectionConsistent(view));
    QTest::qWait(1);
}

namespace {

// A client's tree of four rows in three columns; each row has two children
// with one child each: the least on which every change below moves rows that
// have rows of their own.
void fillDeepClient(ClientTree& tree)
{
    tree.insertRows(0, 4);
    for (int row = 0; row < 4; ++row) {
        const QModelIndex top = tree.index(row, 0);
        tree.insertColumns(0, 3, top);
        tree.insertRows(0, 2, top);
        for (int child = 0; child < 2; ++child) {
            tree.insertColumns(0, 3, tree.index(child, 0, top));
            tree.insertRows(0, 1, tree.index(child, 0, top));
        }
    }
}

struct HeldProxyCell
{
    QPersistentModelIndex index;
    const QAbstractItemModel* model;
    QString text;
};

void holdEveryCell(const kivui::Combination_Model& proxy, const QModelIndex& parent, QVector<HeldProxyCell>& held)
{
    for (int row = 0; row < proxy.rowCount(parent); ++row) {
        for (int column = 0; column < proxy.columnCount(); ++column) {
            const QModelIndex index = proxy.index(row, column, parent);
            held.append({ index, proxy.MapToSource(index).model(), index.data().toString() });
            if (column == 0)
                holdEveryCell(proxy, index, held);
        }
    }
}

// Connects `slot` to the signal of `tree` named.
void connectNamed(ClientTree& tree, const QString& signal, QObject* client, const std::function<void()>& slot)
{
    using M = QAbstractItemModel;
    if (signal == "rowsMoved")
        QObject::connect(&tree, &M::rowsMoved, client, slot);
    else if (signal == "rowsAboutToBeMoved")
        QObject::connect(&tree, &M::rowsAboutToBeMoved, client, slot);
    else if (signal == "rowsRemoved")
        QObject::connect(&tree, &M::rowsRemoved, client, slot);
    else if (signal == "rowsAboutToBeRemoved")
        QObject::connect(&tree, &M::rowsAboutToBeRemoved, client, slot);
    else if (signal == "rowsInserted")
        QObject::connect(&tree, &M::rowsInserted, client, slot);
    else if (signal == "rowsAboutToBeInserted")
        QObject::connect(&tree, &M::rowsAboutToBeInserted, client, slot);
    else if (signal == "columnsRemoved")
        QObject::connect(&tree, &M::columnsRemoved, client, slot);
    else if (signal == "columnsAboutToBeRemoved")
        QObject::connect(&tree, &M::columnsAboutToBeRemoved, client, slot);
    else if (signal == "columnsAboutToBeMoved")
        QObject::connect(&tree, &M::columnsAboutToBeMoved, client, slot);
    else if (signal == "layoutAboutToBeChanged")
        QObject::connect(&tree, &M::layoutAboutToBeChanged, client, slot);
    else if (signal == "layoutChanged")
        QObject::connect(&tree, &M::layoutChanged, client, slot);
    else
        QFAIL("unknown signal");
}

} // namespace

void tst_ItemModel::proxyTopLevelChangeInsideAnotherKeepsCells_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<bool>("clientFirst");
    QTest::addColumn<QString>("ofB");
    const QPair<const char*, const char*> changes[] = {
        { "move child to top", "rowsMoved" },
        { "move child up to another parent", "rowsMoved" },
        { "move child up to another parent", "rowsAboutToBeMoved" },
        { "remove child rows", "rowsRemoved" },
        { "remove child rows", "rowsAboutToBeRemoved" },
        { "insert child rows", "rowsInserted" },
        { "insert child rows", "rowsAboutToBeInserted" },
        { "remove top rows", "rowsAboutToBeRemoved" },
        { "insert top rows", "rowsAboutToBeInserted" },
        { "remove column 0", "columnsAboutToBeRemoved" },
        { "remove column 0", "columnsRemoved" },
        { "move top rows", "rowsAboutToBeMoved" },
        { "move top rows", "rowsMoved" },
        { "sort top", "layoutAboutToBeChanged" },
        { "sort top", "layoutChanged" },
        { "sort child hinted", "layoutAboutToBeChanged" },
        { "move column", "columnsAboutToBeMoved" },
    };
    const char* const ofBs[] = { "remove top row", "insert top rows", "move child to top", "move child to front",
        "move top row down", "move top row up", "three top changes", "reset", "take out", "add a source",
        "add a root column", "remove a root column", "insert the root row", "root row in and out", "reset the root",
        "insert a top column", "remove top column 0", "move a top column", "C inserts a top column",
        "C removes top column 0", "C moves a top column" };
    QSet<QString> added;
    const auto addRow = [&added](const QPair<const char*, const char*>& change, bool clientFirst, const char* ofB) {
        const QString tag = QStringLiteral("%1/%2/%3/%4")
                                .arg(change.first, change.second, clientFirst ? "client first" : "proxy first", ofB);
        if (added.contains(tag))
            return;
        added.insert(tag);
        QTest::newRow(qPrintable(tag)) << QString(change.first) << QString(change.second) << clientFirst
                                       << QString(ofB);
    };
    // Every pair of the three is run by hand (PROXY_NESTED_ALL set); the
    // suite covers every change and slot with some change of B, and every
    // change of B inside a change told step by step and inside one told as
    // a layout change, each with the client's slot after the proxy's.
    if (qEnvironmentVariableIsSet("PROXY_NESTED_ALL")) {
        for (const auto& change : changes) {
            for (const bool clientFirst : { true, false }) {
                for (const char* ofB : ofBs)
                    addRow(change, clientFirst, ofB);
            }
        }
        return;
    }
    int next = 0;
    for (const auto& change : changes) {
        for (const bool clientFirst : { true, false })
            addRow(change, clientFirst, ofBs[next++ % std::size(ofBs)]);
    }
    for (const char* ofB : ofBs) {
        addRow(changes[7], false, ofB); // remove top rows, on rowsAboutToBeRemoved
        addRow(changes[13], false, ofB); // sort top, on layoutAboutToBeChanged
    }
}

void tst_ItemModel::proxyTopLevelChangeInsideAnotherKeepsCells()
{
    QFETCH(QString, change);
    QFETCH(QString, signal);
    QFETCH(bool, clientFirst);
    QFETCH(QString, ofB);
    ClientTree a(3);
    ClientTree b(3);
    ClientTree c(3);
    ClientTree added(3);
    fillDeepClient(a);
    fillDeepClient(b);
    fillDeepClient(c);
    added.insertRows(0, 2);
    ProxyStack stack(3);
    QStandardItemModel& root = stack.root;
    kivui::Combination_Model& proxy = stack.proxy;
    QObject client;
    bool armed = true;
    const std::function<void()> changeB = [&] {
        if (!armed)
            return;
        armed = false;
        if (ofB == "remove top row")
            b.removeRows(0, 1);
        else if (ofB == "insert top rows")
            b.insertRows(0, 2);
        else if (ofB == "move child to top")
            b.moveRows(b.index(0, 0), 0, 1, QModelIndex(), 1);
        else if (ofB == "move child to front")
            b.moveRows(b.index(1, 0), 0, 2, QModelIndex(), 0);
        else if (ofB == "move top row down")
            b.moveRows(QModelIndex(), 0, 1, b.index(2, 0), 1);
        else if (ofB == "move top row up")
            b.moveRows(QModelIndex(), 3, 1, QModelIndex(), 0);
        else if (ofB == "three top changes") {
            b.insertRows(1, 1);
            b.moveRows(QModelIndex(), 0, 1, QModelIndex(), 4);
            b.removeRows(2, 1);
        } else if (ofB == "reset")
            b.reset(2);
        else if (ofB == "insert a top column")
            b.insertColumns(0, 1);
        else if (ofB == "remove top column 0")
            b.removeColumns(0, 1);
        else if (ofB == "move a top column")
            b.moveColumns(QModelIndex(), 0, 1, QModelIndex(), 3);
        else if (ofB == "C inserts a top column")
            c.insertColumns(0, 1);
        else if (ofB == "C removes top column 0")
            c.removeColumns(0, 1);
        else if (ofB == "C moves a top column")
            c.moveColumns(QModelIndex(), 0, 1, QModelIndex(), 3);
        else if (ofB == "add a root column")
            proxy.SetColumnCount(4);
        else if (ofB == "remove a root column")
            proxy.SetColumnCount(2);
        else if (ofB == "insert the root row")
            root.appendRow(new QStandardItem("R"));
        else if (ofB == "root row in and out") {
            root.appendRow(new QStandardItem("R"));
            root.removeRow(0);
        } else if (ofB == "reset the root") {
            root.clear();
            root.setColumnCount(3);
        } else if (ofB == "add a source")
            proxy.InsertModel(0, &added);
        else
            proxy.RemoveModel(&b);
    };
    if (clientFirst)
        connectNamed(a, signal, &client, changeB);
    QVERIFY(proxy.AddModel(&b));
    QVERIFY(proxy.AddModel(&a));
    QVERIFY(proxy.AddModel(&c));
    if (!clientFirst)
        connectNamed(a, signal, &client, changeB);
    QTreeView& view = stack.view;
    view.resize(500, 700);
    QVERIFY(stack.show(Extended | Expanded | AllSelected));
    QVector<HeldProxyCell> held;
    holdEveryCell(proxy, QModelIndex(), held);
    const TestSupport::MessageLog log;

    if (change == "move child to top")
        QVERIFY(a.moveRows(a.index(2, 0), 1, 1, QModelIndex(), 0));
    else if (change == "move child up to another parent")
        QVERIFY(a.moveRows(a.index(2, 0), 1, 1, a.index(0, 0), 0));
    else if (change == "remove child rows")
        QVERIFY(a.removeRows(0, 1, a.index(2, 0)));
    else if (change == "insert child rows")
        QVERIFY(a.insertRows(0, 1, a.index(2, 0)));
    else if (change == "remove top rows")
        QVERIFY(a.removeRows(1, 1));
    else if (change == "insert top rows")
        QVERIFY(a.insertRows(1, 2));
    else if (change == "move top rows")
        QVERIFY(a.moveRows(QModelIndex(), 0, 1, QModelIndex(), 3));
    else if (change == "sort top")
        a.sortRows(QModelIndex());
    else if (change == "sort child hinted")
        a.sortRows(a.index(2, 0), true);
    else if (change == "move column")
        QVERIFY(a.moveColumns(QModelIndex(), 0, 1, QModelIndex(), 3));
    else
        QVERIFY(a.removeColumns(0, 1));
    QVERIFY(!armed);

    view.expandAll();
    QTest::qWait(1);
    QStringList wrong;
    for (const HeldProxyCell& cell : qAsConst(held)) {
        if (!cell.index.isValid())
            continue;
        if (proxy.MapToSource(cell.index).model() != cell.model || cell.index.data().toString() != cell.text)
            wrong.append(cell.text + " -> " + cell.index.data().toString());
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
    QVERIFY2(log.all().isEmpty(), qPrintable(log.all().join('\n')));
    const int columns = proxy.columnCount();
    QCOMPARE(columns, ofB == "remove a root column" ? 2 : ofB == "add a root column" ? 4 : 3);
    QVector<QAbstractItemModel*> shown;
    if (ofB == "add a source")
        shown << &added;
    if (ofB != "take out")
        shown << &b;
    shown << &a << &c;
    if (ofB == "root row in and out")
        shown.clear();
    QCOMPARE(dump(proxy, columns), expectedDump(shown, ofB == "insert the root row" ? "R" : QString(), columns));
    QVERIFY(selectionConsistent(view));
}

void tst_ItemModel::proxySourceChangedInsideItsResetShowsItsRows_data()
{
    QTest::addColumn<int>("rowsAfterReset");
    QTest::addColumn<QString>("change");
    for (const int rows : { 0, 2 }) {
        for (const char* change : { "insert rows", "reset again" })
            QTest::addRow("%d rows/%s", rows, change) << rows << QString(change);
    }
    QTest::newRow("2 rows/remove a row") << 2 << QString("remove a row");
}

// A client's slot on a source's reset, connected before the proxy's, changes
// the source again before the proxy heard the reset end: the proxy shows the
// rows the source has after both, each once, and the other source's rows
// stay where they were.
void tst_ItemModel::proxySourceChangedInsideItsResetShowsItsRows()
{
    QFETCH(int, rowsAfterReset);
    QFETCH(QString, change);
    TwoClientProxy clients;
    ClientTree& a = clients.a;
    ClientTree& b = clients.b;
    kivui::Combination_Model& proxy = clients.stack.proxy;
    QObject client;
    bool armed = true;
    connect(&a, &QAbstractItemModel::modelReset, &client, [&] {
        if (!armed)
            return;
        armed = false;
        if (change == "insert rows")
            a.insertRows(0, 2);
        else if (change == "remove a row")
            a.removeRows(0, 1);
        else
            a.reset(3);
    });
    QVERIFY(proxy.AddModel(&a));
    QVERIFY(proxy.AddModel(&b));
    QVERIFY(clients.stack.show(Expanded));
    const QPersistentModelIndex firstOfB(proxy.index(3, 1));
    const QString firstOfBText = firstOfB.data().toString();

    a.reset(rowsAfterReset);

    QVERIFY(!armed);
    QCOMPARE(proxy.rowCount(), a.rowCount() + b.rowCount());
    QCOMPARE(dump(proxy, 2), dump(a, 2) + dump(b, 2));
    QCOMPARE(firstOfB.data().toString(), firstOfBText);
}

void tst_ItemModel::proxyIndexMadeDuringColumnRemovalStaysSound_data()
{
    QTest::addColumn<bool>("afterRemoval");
    QTest::addColumn<QString>("named");
    QTest::newRow("made as the removal is announced") << false << QString();
    QTest::newRow("made once the cells went") << true << QString();
}

// A tree source removes its top-level column 0, and the children of the
// cells that go; a client's slot on the removal makes an index below the
// first top-level row, which the proxy makes on demand before it has heard
// of the end of the change, keeps it and makes it the view's current index:
// as the removal is announced (after the proxy's slot), or once the source
// removed the cells (before the proxy's: made inside the change, it becomes
// invalid at its end, as a sorting proxy's would). Every index the client,
// the view and its selection hold stays on the cell it named or becomes
// invalid, and when the root's columns change next, none of them reads a
// record of the cells that went.
void tst_ItemModel::proxyIndexMadeDuringColumnRemovalStaysSound()
{
    QFETCH(bool, afterRemoval);
    QFETCH(QString, named);
    QStandardItemModel tree;
    for (int row = 0; row < 3; ++row) {
        const QList<QStandardItem*> cells { new QStandardItem(QStringLiteral("cam%1").arg(row)),
            new QStandardItem(QStringLiteral("site%1").arg(row)) };
        for (QStandardItem* cell : cells)
            cell->appendRow({ new QStandardItem(cell->text() + ".a"), new QStandardItem(cell->text() + ".b") });
        tree.appendRow(cells);
    }
    ProxyStack stack(2);
    kivui::Combination_Model& proxy = stack.proxy;
    QTreeView& view = stack.view;
    QObject client;
    QPersistentModelIndex made;
    const auto makeIndex = [&] {
        made = proxy.index(0, 0, proxy.index(0, 0));
        view.selectionModel()->setCurrentIndex(made, QItemSelectionModel::NoUpdate);
    };
    if (afterRemoval)
        connect(&tree, &QAbstractItemModel::columnsRemoved, &client, makeIndex);
    QVERIFY(proxy.AddModel(&tree));
    if (!afterRemoval)
        connect(&tree, &QAbstractItemModel::columnsAboutToBeRemoved, &client, makeIndex);
    QVERIFY(stack.show(Extended | Expanded));
    const QPersistentModelIndex belowGone(proxy.index(0, 1, proxy.index(1, 0)));
    view.selectionModel()->select(belowGone, QItemSelectionModel::Select | QItemSelectionModel::Rows);

    QVERIFY(tree.removeColumns(0, 1));

    QVERIFY(!belowGone.isValid());
    QCOMPARE(made.isValid(), !named.isNull());
    if (made.isValid()) {
        QCOMPARE(made.data().toString(), named);
        QCOMPARE(QModelIndex(made), proxy.index(0, 0, proxy.index(0, 0)));
    }
    QCOMPARE(view.currentIndex(), QModelIndex(made));
    QVERIFY(selectionConsistent(view));
    QCOMPARE(dump(proxy, 2), dump(tree, 2));
    proxy.SetColumnCount(3);
    proxy.SetColumnCount(1);
    view.expandAll();
    QCOMPARE(made.data().toString(), named);
    QVERIFY(selectionConsistent(view));
    QCOMPARE(dump(proxy, 1), dump(tree, 1));
    QTest::qWait(1);
}

namespace {

// Random changes of the sources of a combining proxy, shown in a tree view
// with an extended selection (cells, rows, ranges, the current index, every
// row expanded now and then), with a sort proxy stacked on it, both checked
// by Qt's tester (fatal), with client-held proxy indexes (every cell now and
// then) each paired with the source cell it showed and a client's own
// persistent index on each source; the proxy must show the sources after
// each change and every held index must be where its cell went. The sources
// are QStandardItemModels, client models that also move rows and columns,
// and sorting, filtering proxies over a QStandardItemModel (Qt announces a
// replaced cell as a layout change of the whole model, and the filter then
// gains or loses rows). A client's slots on the sources' signals (some
// connected before the proxy's, some after) and on the proxy's own make a
// change of their own inside a change now and then, or add or take out a
// source; a held index then follows its cell or becomes invalid, never shows
// another cell.
class ProxyExercise
{
public:
    ProxyExercise(quint32 seed, bool withRoot)
        : m_random(seed)
        , m_stack(3, withRoot, Unchecked)
    {
        for (int i = 0; i < 3; ++i)
            addSource();
        m_stack.check(Mode::Fatal);
        m_stack.stackSorted(qEnvironmentVariableIsSet("PROXY_TRACE") ? Mode::Warning : Mode::Fatal);
        connectToProxy();
    }

    ~ProxyExercise()
    {
        m_client.reset();
        m_removed.clear();
        m_held.clear();
        m_view.setModel(nullptr);
        m_proxy.RemoveAllModels();
    }

    // In a 640 x 480 window.
    bool show()
    {
        m_view.resize(640, 480);
        return m_stack.show(Extended);
    }

    // One random change; true when a client's slot changed a source inside it.
    bool step()
    {
        m_removed.clear();
        m_nested = false;
        m_armed = below(4) == 0;
        const int kind = below(26);
        if (qEnvironmentVariableIsSet("PROXY_TRACE"))
            qDebug() << "step kind" << kind;
        change(kind);
        m_armed = false;
        m_changing = nullptr;
        return m_nested;
    }

    QStringList shown() const { return dump(m_proxy, m_proxy.columnCount()); }
    // What the sort proxy stacked on the proxy shows: the same, as it heard it.
    QStringList stacked() const { return dump(m_sorted, m_sorted.columnCount()); }
    QStringList expected() const
    {
        QVector<QAbstractItemModel*> sources;
        for (const auto& source : m_sources)
            sources << source->model;
        // The root row shows the root model's first cell, whatever column
        // its columns' changes moved there.
        QString rootText;
        if (m_stack.top().isValid()) {
            rootText = QLatin1String("");
            rootText += m_root.index(0, 0).data().toString();
        }
        return expectedDump(sources, rootText, m_proxy.columnCount());
    }

    // Every held proxy index is where its cell went (or, with `mayLose`,
    // invalid); every client's index on a source is where an identity
    // proxy's index on the same cell says; the view's selection and current
    // index name cells of the proxy.
    bool followed(QString& mismatch, bool mayLose)
    {
        if (!heldCellsFollowed(m_held, m_proxy, sourceList(), top(), mismatch, mayLose))
            return false;
        for (const auto& source : m_sources) {
            const QModelIndex expected = source->identity->mapToSource(source->clientReference);
            if (QModelIndex(source->clientIndex) != expected) {
                QDebug(&mismatch) << "client index" << source->clientIndex << "expected" << expected;
                return false;
            }
        }
        // Qt's selection takes ranges that went out of its selection when it
        // hears of the removal; one left invalid would break its next split.
        for (const QItemSelectionRange& range : m_view.selectionModel()->selection()) {
            if (!range.isValid()) {
                QDebug(&mismatch) << "selected range" << range;
                return false;
            }
        }
        QModelIndexList named = m_view.selectionModel()->selectedIndexes();
        if (m_view.currentIndex().isValid())
            named << m_view.currentIndex();
        for (const QModelIndex& index : named) {
            if (!index.isValid() || m_proxy.index(index.row(), index.column(), index.parent()) != index) {
                QDebug(&mismatch) << "selected" << index;
                return false;
            }
        }
        return true;
    }

    // Holds every cell of the proxy, as a client walking it does.
    void holdEverything()
    {
        if (m_held.size() < 400)
            holdEveryCell(m_proxy, sourceList(), top(), identities(), top(), m_held);
    }

private:
    struct Source
    {
        QAbstractItemModel* model = nullptr; // what the proxy shows
        std::unique_ptr<QStandardItemModel> standard; // the model, or the sorting proxy's source
        std::unique_ptr<TestSupport::ClientTree> tree;
        std::unique_ptr<QSortFilterProxyModel> sorting;
        std::unique_ptr<RowFollower> identity;
        QPersistentModelIndex clientIndex; // the client's own index on the source
        QPersistentModelIndex clientReference; // the same cell on the identity proxy
    };

    void change(int kind)
    {
        switch (kind) {
        case 0:
        case 1:
            insertRows(randomSource());
            break;
        case 2:
            removeRows(randomSource());
            break;
        case 3:
        case 4:
            insertColumns(randomSource());
            break;
        case 5:
            removeColumns(randomSource());
            break;
        case 6:
        case 22:
            changeData(randomSource());
            break;
        case 7:
            sort(randomSource());
            break;
        case 8:
            hold();
            break;
        case 9:
        case 10:
            select();
            break;
        case 11:
            if (!m_held.isEmpty())
                m_held.removeAt(below(m_held.size()));
            break;
        case 12:
            if (m_sources.size() < 4)
                addSource();
            break;
        case 13:
            if (m_sources.size() > 1)
                removeSource(nullptr);
            break;
        case 14:
            resetSource(randomSource());
            break;
        case 15:
            if (m_root.columnCount() < 5)
                m_root.insertColumns(below(m_root.columnCount() + 1), 1);
            break;
        case 16:
            if (m_root.columnCount() > 1)
                m_root.removeColumns(below(m_root.columnCount()), 1);
            break;
        case 17:
            m_view.expandAll();
            break;
        case 18:
        case 19:
            moveRows(randomSource());
            break;
        case 20:
            if (m_sources.size() > 1)
                deleteSource(nullptr);
            break;
        case 21:
            m_proxy.setHeaderData(below(m_proxy.columnCount()), Qt::Horizontal, text());
            break;
        case 23:
            holdEverything();
            break;
        default:
            moveColumns(randomSource());
            break;
        }
    }

    // A change of one of the sources, or of the source list, made from a
    // client's slot on a signal of `sender` (a source, or the proxy: null).
    // During an announcement (`aboutTo`) the source that announces is left
    // alone, as Qt asks; afterwards it may be changed too. A source is
    // deleted only once the change is done, and inside the proxy's own
    // announcements only the source list changes: what a source's data was,
    // or another source's rows were, cannot be shown once they went (as with
    // Qt's proxies, the proxy resets then).
    void changeInside(QAbstractItemModel* sender, bool aboutTo)
    {
        if (!m_armed)
            return;
        QAbstractItemModel* busy = sender ? sender : m_changing;
        QVector<QAbstractItemModel*> targets;
        for (const auto& source : m_sources) {
            // Qt's own models go on with their change after its signals (a
            // replaced cell is announced after the layout change): only a
            // client's tree may be changed again once it completed. The proxy
            // tells of removed rows while the source is about to remove them,
            // as Qt's sort proxy does: the source is left alone then.
            if (source->model != busy || (sender && !aboutTo && source->tree && below(4) == 0))
                targets << source->model;
        }
        if (targets.isEmpty())
            return;
        m_armed = false;
        m_nested = true;
        QAbstractItemModel* model = targets.at(below(targets.size()));
        const bool proxyAnnouncing = !sender && aboutTo;
        const int kind = proxyAnnouncing ? 8 + below(2) : below(12);
        if (qEnvironmentVariableIsSet("PROXY_TRACE"))
            qDebug() << "  inside" << (sender ? "source" : "proxy") << aboutTo << "kind" << kind << model;
        switch (kind) {
        case 0:
            insertRows(model);
            break;
        case 1:
        case 2:
            removeRows(model);
            break;
        case 3:
            insertColumns(model);
            break;
        case 4:
            removeColumns(model);
            break;
        case 5:
            sort(model);
            break;
        case 6:
            moveRows(model);
            break;
        case 7:
            resetSource(model);
            break;
        case 8:
            if (m_sources.size() < 5)
                addSource();
            break;
        case 9:
            if (model != busy && m_sources.size() > 1)
                removeSource(model);
            break;
        case 10:
            if (model != busy && !aboutTo && m_sources.size() > 1)
                deleteSource(model);
            break;
        default:
            moveColumns(model);
            break;
        }
    }

    // The client's slots on a source: before the proxy's on the announcements
    // and the completions (the proxy learns of the inner change first), and
    // after it (inside a change the proxy announced). A QStandardItemModel
    // inserts columns inside its own row insertions, so only its sort is used.
    template <typename Signal> void nestOn(QAbstractItemModel* model, Signal signal, bool aboutTo)
    {
        QObject::connect(model, signal, m_client.get(), [this, model, aboutTo] { changeInside(model, aboutTo); });
    }

    void connectBefore(QAbstractItemModel* model)
    {
        using M = QAbstractItemModel;
        nestOn(model, &M::layoutChanged, false);
        if (!dynamic_cast<ClientTree*>(model))
            return;
        for (const auto signal : { &M::rowsInserted, &M::rowsRemoved, &M::columnsInserted, &M::columnsRemoved })
            nestOn(model, signal, false);
        for (const auto signal : { &M::rowsMoved, &M::columnsMoved })
            nestOn(model, signal, false);
        nestOn(model, &M::modelReset, false);
        nestOn(model, &M::layoutAboutToBeChanged, true);
        nestOn(model, &M::rowsAboutToBeMoved, true);
        for (const auto signal : { &M::rowsAboutToBeInserted, &M::rowsAboutToBeRemoved })
            nestOn(model, signal, true);
    }

    void connectAfter(QAbstractItemModel* model)
    {
        using M = QAbstractItemModel;
        nestOn(model, &M::layoutAboutToBeChanged, true);
        if (!dynamic_cast<ClientTree*>(model))
            return;
        for (const auto signal : { &M::rowsAboutToBeMoved, &M::columnsAboutToBeMoved })
            nestOn(model, signal, true);
        for (const auto signal : { &M::rowsAboutToBeInserted, &M::rowsAboutToBeRemoved, &M::columnsAboutToBeInserted,
                 &M::columnsAboutToBeRemoved })
            nestOn(model, signal, true);
        nestOn(model, &M::modelAboutToBeReset, true);
        nestOn(model, &M::layoutChanged, false);
        for (const auto signal : { &M::rowsMoved, &M::columnsMoved })
            nestOn(model, signal, false);
        nestOn(model, &M::rowsRemoved, false);
    }

    // The client's slots on the proxy's own announcements and completions.
    void connectToProxy()
    {
        using M = QAbstractItemModel;
        const auto inside = [this](bool aboutTo) { return [this, aboutTo] { changeInside(nullptr, aboutTo); }; };
        for (const auto signal : { &M::rowsAboutToBeInserted, &M::rowsAboutToBeRemoved, &M::columnsAboutToBeInserted,
                 &M::columnsAboutToBeRemoved })
            QObject::connect(&m_proxy, signal, m_client.get(), inside(true));
        QObject::connect(&m_proxy, &M::layoutAboutToBeChanged, m_client.get(), inside(true));
        QObject::connect(&m_proxy, &M::rowsAboutToBeMoved, m_client.get(), inside(true));
        for (const auto signal : { &M::rowsInserted, &M::rowsRemoved, &M::columnsInserted, &M::columnsRemoved })
            QObject::connect(&m_proxy, signal, m_client.get(), inside(false));
        QObject::connect(&m_proxy, &M::layoutChanged, m_client.get(), inside(false));
        QObject::connect(&m_proxy, &M::modelReset, m_client.get(), inside(false));
    }

    int below(int bound) { return m_random.bounded(bound); }
    int between(int lowest, int bound) { return m_random.bounded(lowest, bound); }
    QString text() { return QStringLiteral("n%1").arg(m_serial++); }
    QModelIndex top() const { return m_stack.top(); }
    QVector<const QAbstractItemModel*> sourceList() const
    {
        QVector<const QAbstractItemModel*> list;
        for (const auto& source : m_sources)
            list << source->model;
        return list;
    }
    QAbstractItemModel* randomSource()
    {
        m_changing = m_sources.at(below(int(m_sources.size())))->model;
        return m_changing;
    }
    Source* sourceOf(const QAbstractItemModel* model) const
    {
        for (const auto& source : m_sources) {
            if (source->model == model)
                return source.get();
        }
        return nullptr;
    }

    // A parent in `model`: the top level or a cell below it, mostly in
    // column 0 (children under other columns are not shown by the proxy).
    QModelIndex randomParent(const QAbstractItemModel* model)
    {
        QModelIndex parent;
        while (below(3) != 0 && model->rowCount(parent) > 0 && model->columnCount(parent) > 0) {
            const int column = below(5) == 0 ? below(model->columnCount(parent)) : 0;
            parent = model->index(below(model->rowCount(parent)), column, parent);
        }
        return parent;
    }

    // A random cell of `model`, or the invalid index when the parent picked has
    // none.
    QModelIndex randomCell(const QAbstractItemModel* model)
    {
        const QModelIndex parent = randomParent(model);
        if (model->rowCount(parent) == 0 || model->columnCount(parent) == 0)
            return QModelIndex();
        return model->index(below(model->rowCount(parent)), below(model->columnCount(parent)), parent);
    }

    // The item rows go under: of the QStandardItemModel, or of the sorting
    // proxy's source.
    QStandardItem* itemOf(const Source& source, const QModelIndex& parent) const
    {
        const QModelIndex at = source.sorting ? source.sorting->mapToSource(parent) : parent;
        return at.isValid() ? source.standard->itemFromIndex(at) : source.standard->invisibleRootItem();
    }

    void insertRows(QAbstractItemModel* model)
    {
        Source* source = sourceOf(model);
        if (!source)
            return;
        const QModelIndex parent = randomParent(model);
        if (source->standard) {
            if (parent.isValid() && parent.column() != 0 && source->sorting)
                return; // the sorting proxy shows children under column 0 only
            QStandardItem* parentItem = itemOf(*source, parent);
            QList<QStandardItem*> items;
            for (int column = between(1, 4); column > 0; --column)
                items << new QStandardItem(text());
            parentItem->insertRow(below(parentItem->rowCount() + 1), items);
            return;
        }
        // A client row under a parent without columns gets them first (and
        // a client's slot on that may change the model again).
        const QPersistentModelIndex held(parent);
        if (model->columnCount(parent) == 0)
            model->insertColumns(0, between(1, 4), parent);
        if (held.isValid() || !parent.isValid())
            model->insertRows(below(model->rowCount(held) + 1), between(1, 3), held);
    }

    void removeRows(QAbstractItemModel* model)
    {
        const QModelIndex parent = randomParent(model);
        const int rows = model->rowCount(parent);
        if (rows == 0)
            return;
        const int first = below(rows);
        model->removeRows(first, between(1, qMin(rows - first, 3) + 1), parent);
    }

    void insertColumns(QAbstractItemModel* model)
    {
        const QModelIndex parent = randomParent(model);
        const int columns = model->columnCount(parent);
        // Column 0 most of the time: it moves every cell.
        const int at = below(2) == 0 ? 0 : below(columns + 1);
        if (columns < 5 && model->insertColumns(at, 1, parent))
            filterAgain(model, at);
    }

    void removeColumns(QAbstractItemModel* model)
    {
        const QModelIndex parent = randomParent(model);
        const int columns = model->columnCount(parent);
        if (columns <= 1) // a parent without columns would hide its rows from every view alike
            return;
        const int at = below(columns);
        if (model->removeColumns(at, 1, parent))
            filterAgain(model, at);
    }

    // Qt 5.15's sort proxy does not filter anew when a column change brings
    // other texts into its filtered column 0: its next layout change drops
    // the rows that no longer pass, telling no one, and leaves its children's
    // persistent indexes on top-level places. Its client filters anew.
    void filterAgain(QAbstractItemModel* model, int column)
    {
        const Source* source = sourceOf(model);
        if (source && source->sorting && column == 0)
            source->sorting->setFilterRegularExpression(source->sorting->filterRegularExpression());
    }

    // A sorting source filters out texts that start with "x": some values
    // written hide their row, others show it again.
    void changeData(QAbstractItemModel* model)
    {
        const QModelIndex cell = randomCell(model);
        const Source* source = sourceOf(model);
        if (!cell.isValid() || !source)
            return;
        if (!source->sorting) {
            model->setData(cell, text());
            return;
        }
        // Qt announces a replaced cell as a layout change of the whole model.
        const QModelIndex inner = source->sorting->mapToSource(cell);
        QStandardItem* parentItem = itemOf(*source, cell.parent());
        const QString value = below(3) == 0 ? QStringLiteral("x") + text() : text();
        QStandardItem* old = parentItem->child(inner.row(), inner.column());
        if (below(2) == 0 && old) {
            // Qt 5.15's setChild leaves persistent indexes on the replaced
            // item's child rows valid, on the deleted item, and into an empty
            // cell it left the sort proxy with two persistent indexes on one
            // cell showing different texts (seed 455): the driver checks the
            // proxy, not Qt, so the rows go first and empty cells take data.
            if (old->rowCount() > 0)
                old->removeRows(0, old->rowCount());
            parentItem->setChild(inner.row(), inner.column(), new QStandardItem(value));
        } else
            source->standard->setData(inner, value);
        if (qEnvironmentVariableIsSet("PROXY_TRACE"))
            qDebug() << "  sorting source data" << inner << value;
        // Rows filtered out now and then come back.
        if (below(4) == 0)
            source->sorting->setFilterRegularExpression(below(2) == 0 ? QStringLiteral("^[^x]") : QString());
    }

    // A client model sorts one parent's rows, with or without naming it; a
    // QStandardItemModel sorts one item's rows (naming it) or all; a sorting
    // source turns its order.
    void sort(QAbstractItemModel* model)
    {
        const Source* source = sourceOf(model);
        if (!source)
            return;
        if (source->tree) {
            source->tree->sortRows(randomParent(model), below(2) == 0);
            return;
        }
        if (source->sorting) {
            source->sorting->sort(0, Qt::SortOrder(below(2)));
            return;
        }
        const QModelIndex parent = randomParent(model);
        if (parent.isValid() && below(2) == 0)
            source->standard->itemFromIndex(parent)->sortChildren(below(2), Qt::SortOrder(below(2)));
        else
            source->standard->sort(below(2), Qt::SortOrder(below(2)));
    }

    // Within a parent or to another one (a client model's rows go between
    // parents with as many columns only); QStandardItemModel refuses.
    void moveRows(QAbstractItemModel* model)
    {
        const QModelIndex from = randomParent(model);
        const int rows = model->rowCount(from);
        if (rows == 0)
            return;
        const int first = below(rows);
        const int count = between(1, qMin(rows - first, 2) + 1);
        const QModelIndex to = below(2) == 0 ? randomParent(model) : from;
        const int row = below(model->rowCount(to) + 1);
        if (qEnvironmentVariableIsSet("PROXY_TRACE"))
            qDebug() << "  move" << from << first << count << to << row;
        model->moveRows(from, first, count, to, row);
    }

    void moveColumns(QAbstractItemModel* model)
    {
        const QModelIndex parent = randomParent(model);
        const int columns = model->columnCount(parent);
        if (columns < 2)
            return;
        const int first = below(columns);
        model->moveColumns(parent, first, 1, parent, below(columns + 1));
    }

    // A proxy index on a random proxy cell, also beyond the source's columns.
    void hold()
    {
        const QModelIndex cell = randomProxyCell();
        if (cell.isValid())
            holdCell(sourceList(), top(), identities(), cell, m_held);
        if (qEnvironmentVariableIsSet("PROXY_TRACE") && cell.isValid())
            qDebug() << "  held" << cell << m_held.last().proxy << m_held.last().proxy.isValid() << cell.parent()
                     << m_proxy.rowCount(cell.parent());
    }

    // As a user selects in the view: a cell, a whole row, a range of rows,
    // the current index alone, or nothing; a cell only where it can be
    // selected (places beyond a source's columns cannot).
    void select()
    {
        QItemSelectionModel* selection = m_view.selectionModel();
        QModelIndex cell = randomProxyCell();
        if (!(m_proxy.flags(cell) & Qt::ItemIsSelectable))
            cell = cell.sibling(cell.row(), 0);
        switch (below(6)) {
        case 0:
            selection->clearSelection();
            break;
        case 1:
            if (cell.isValid())
                selection->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
            break;
        case 2:
            if (cell.isValid())
                selection->select(cell, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            break;
        case 3: {
            if (!cell.isValid())
                break;
            const QModelIndex last
                = cell.sibling(between(cell.row(), m_proxy.rowCount(cell.parent())), m_proxy.columnCount() - 1);
            selection->select(QItemSelection(cell, last), QItemSelectionModel::Select);
            break;
        }
        default:
            if (cell.isValid())
                selection->setCurrentIndex(cell, QItemSelectionModel::Select);
            break;
        }
    }

    QModelIndex randomProxyCell()
    {
        QModelIndex parent = top();
        QModelIndex cell;
        do {
            const int rows = m_proxy.rowCount(parent);
            if (rows == 0 || m_proxy.columnCount() == 0)
                break;
            cell = m_proxy.index(below(rows), below(m_proxy.columnCount()), parent);
            parent = m_proxy.index(cell.row(), 0, parent);
        } while (below(2) != 0);
        return cell;
    }

    Identities identities() const
    {
        Identities all;
        for (const auto& source : m_sources)
            all.insert(source->model, source->identity.get());
        return all;
    }

    void addSource()
    {
        auto source = std::make_unique<Source>();
        const int rows = below(4);
        switch (below(3)) {
        case 0:
            source->standard = std::make_unique<QStandardItemModel>();
            for (int i = rows; i > 0; --i)
                source->standard->appendRow({ new QStandardItem(text()), new QStandardItem(text()) });
            source->model = source->standard.get();
            break;
        case 1:
            source->tree = std::make_unique<ClientTree>(between(1, 4));
            source->tree->reset(rows);
            source->model = source->tree.get();
            break;
        default:
            source->standard = std::make_unique<QStandardItemModel>();
            for (int i = rows; i > 0; --i)
                source->standard->appendRow({ new QStandardItem(text()), new QStandardItem(text()) });
            source->sorting = std::make_unique<QSortFilterProxyModel>();
            source->sorting->setSourceModel(source->standard.get());
            source->sorting->sort(0);
            source->model = source->sorting.get();
            break;
        }
        source->identity = std::make_unique<RowFollower>();
        source->identity->setSourceModel(source->model);
        const QModelIndex cell = source->model->index(0, 0);
        source->clientIndex = cell;
        source->clientReference = source->identity->mapFromSource(cell);
        const int position = below(int(m_sources.size() + 1));
        connectBefore(source->model);
        QAbstractItemModel* model = source->model;
        m_sources.insert(m_sources.begin() + position, std::move(source));
        QVERIFY(m_proxy.InsertModel(position, model));
        connectAfter(model);
    }

    std::vector<std::unique_ptr<Source>>::iterator pick(const QAbstractItemModel* model)
    {
        if (!model)
            return m_sources.begin() + below(int(m_sources.size()));
        return std::find_if(
            m_sources.begin(), m_sources.end(), [model](const auto& source) { return source->model == model; });
    }

    void removeSource(const QAbstractItemModel* model)
    {
        const auto at = pick(model);
        if (at == m_sources.end() || (*at)->model == m_changing)
            return;
        m_removed.push_back(std::move(*at));
        m_sources.erase(at);
        const QAbstractItemModel* removed = m_removed.back()->model;
        QVERIFY(m_proxy.RemoveModel(m_removed.back()->model));
        // Its held indexes are invalid now, or once the reset owed comes.
        for (const HeldCell& held : qAsConst(m_held)) {
            if (held.source == removed)
                QVERIFY(!held.proxy.isValid() || m_nested);
        }
    }

    // Deleted, not taken out first.
    void deleteSource(const QAbstractItemModel* model)
    {
        const auto at = pick(model);
        if (at == m_sources.end() || (*at)->model == m_changing)
            return;
        const std::unique_ptr<Source> gone = std::move(*at);
        m_sources.erase(at);
    }

    void resetSource(QAbstractItemModel* model)
    {
        Source* source = sourceOf(model);
        if (!source)
            return;
        if (source->tree) {
            source->tree->reset(below(3));
            return;
        }
        source->standard->clear();
        for (int i = below(3); i > 0; --i)
            source->standard->appendRow({ new QStandardItem(text()), new QStandardItem(text()) });
    }

    QRandomGenerator m_random;
    ProxyStack m_stack;
    QStandardItemModel& m_root = m_stack.root;
    kivui::Combination_Model& m_proxy = m_stack.proxy;
    QSortFilterProxyModel& m_sorted = m_stack.sorted;
    QTreeView& m_view = m_stack.view;
    // The receiver of the client's slots, gone before the sources.
    std::unique_ptr<QObject> m_client = std::make_unique<QObject>();
    std::vector<std::unique_ptr<Source>> m_sources;
    std::vector<std::unique_ptr<Source>> m_removed; // taken out in this step, deleted at the next
    QVector<HeldCell> m_held;
    int m_serial = 0;
    bool m_armed = false; // whether a client's slot makes a change now
    bool m_nested = false; // whether one did in this step
    QAbstractItemModel* m_changing = nullptr; // the source the step changes
};

} // namespace

void tst_ItemModel::proxyRandomChanges_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    const RandomRuns runs = randomRuns("PROXY_RANDOM_RUNS");
    for (quint32 seed = runs.first; seed <= runs.last; ++seed)
        QTest::addRow("seed %u", seed) << seed << runs.steps;
}

void tst_ItemModel::proxyRandomChanges()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    ProxyExercise exercise(seed, seed % 2 == 0);
    QVERIFY(exercise.show());
    exercise.holdEverything();
    for (int step = 0; step < steps; ++step) {
        const bool nested = exercise.step();
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("step %1").arg(step)));
        const QStringList shown = exercise.shown();
        const QStringList expected = exercise.expected();
        QVERIFY2(exercise.stacked() == shown,
            qPrintable(QStringLiteral("step %1: stacked\n%2\nshown\n%3")
                           .arg(step)
                           .arg(exercise.stacked().join('\n'), shown.join('\n'))));
        QVERIFY2(shown == expected,
            qPrintable(QStringLiteral("step %1: shown\n%2\nexpected\n%3")
                           .arg(step)
                           .arg(shown.join('\n'), expected.join('\n'))));
        QString mismatch;
        QVERIFY2(
            exercise.followed(mismatch, nested), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(mismatch)));
        if (step % 50 == 0)
            QCoreApplication::processEvents(); // the view lays out and paints as it would between user actions
    }
}

void tst_ItemModel::proxyRootRowRemovalDropsSources()
{
    ProxyStack stack(1);
    QStandardItemModel& root = stack.root;
    kivui::Combination_Model& proxy = stack.proxy;
    QStandardItemModel* a = makeSource("a", 2, &proxy);
    proxy.AddModel(a);
    QCOMPARE(proxy.rowCount(), 2);

    // The first root row moves the sources under it.
    QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);
    root.appendRow(new QStandardItem("root"));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(dump(proxy, 1), expectedDump({ a }, "root", 1));
    root.appendRow(new QStandardItem("ignored"));
    QCOMPARE(proxy.rowCount(), 1);

    QSignalSpy removed(&proxy, &QAbstractItemModel::rowsRemoved);
    root.removeRows(0, 2);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(proxy.rowCount(), 0);
    QCOMPARE(proxy.GetModelCount(), 0);
    a->appendRow(new QStandardItem("not followed"));
    QCOMPARE(proxy.rowCount(), 0);

    // Adding sources again starts afresh.
    QVERIFY(proxy.AddModel(a));
    QCOMPARE(proxy.rowCount(), 3);
}

void tst_ItemModel::proxyRootRowZeroRemovalEmpties_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("shown");

    const QStringList none;
    const std::unique_ptr<QStandardItemModel> a(makeSource("a", 2, nullptr));
    QTest::newRow("root row, others stay") << 0 << 1 << none;
    QTest::newRow("root row and the next") << 0 << 2 << none;
    QTest::newRow("every root row") << 0 << 3 << none;
    QTest::newRow("a later root row") << 1 << 1 << expectedDump({ a.get() }, "root", 1);
}

void tst_ItemModel::proxyRootRowZeroRemovalEmpties()
{
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(QStringList, shown);

    QStandardItemModel root(0, 1);
    for (const char* text : { "root", "second", "third" })
        root.appendRow(new QStandardItem(text));
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStandardItemModel* a = makeSource("a", 2, &proxy);
    proxy.AddModel(a);

    root.removeRows(first, count);

    QCOMPARE(dump(proxy, 1), shown);
    QCOMPARE(proxy.GetModelCount(), shown.isEmpty() ? 0 : 1);
    a->appendRow(new QStandardItem("a2"));
    QCOMPARE(proxy.rowCount(proxy.index(0, 0)), shown.isEmpty() ? 0 : 3);
}

void tst_ItemModel::proxyRootDestroyedEmpties()
{
    auto* root = new QStandardItemModel(1, 2);
    kivui::Combination_Model proxy;
    proxy.SetRootModel(root);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStandardItemModel* a = makeSource("a", 2, &proxy);
    proxy.AddModel(a);
    QTest::ignoreMessage(QtWarningMsg, "---CCombination_ModelPrivate::OnRootModelDestroyed---");
    delete root;
    QCOMPARE(proxy.rowCount(), 0);
    QCOMPARE(proxy.columnCount(), 0);
    QCOMPARE(proxy.GetModelCount(), 0);
    proxy.SetColumnCount(1);
    QVERIFY(proxy.AddModel(a));
    QCOMPARE(proxy.rowCount(), 2);
}

void tst_ItemModel::proxySourceAddedAfterTheRootRowWentInsideAChangeStays_data()
{
    QTest::addColumn<QString>("signal");
    QTest::newRow("proxy's rowsAboutToBeInserted") << QString("proxy rows");
    QTest::newRow("proxy's layoutAboutToBeChanged") << QString("proxy layout");
    QTest::newRow("source's rowsAboutToBeInserted, after the proxy") << QString("source rows");
}

// A client's slot removes the root row while a change is under way, then adds
// a source: the root row's sources go, and the one added afterwards stays, as
// it does when the two calls come outside any change.
void tst_ItemModel::proxySourceAddedAfterTheRootRowWentInsideAChangeStays()
{
    QFETCH(QString, signal);
    ProxyStack stack(2, ProxyStack::RootRow, Unchecked);
    QStandardItemModel& root = stack.root;
    kivui::Combination_Model& proxy = stack.proxy;
    QStandardItemModel* a = makeSource("a", 3, &proxy);
    QStandardItemModel* b = makeSource("b", 2, &proxy);
    QVERIFY(proxy.AddModel(a));
    stack.check();
    QObject client;
    bool armed = true;
    const auto answer = [&] {
        if (!std::exchange(armed, false))
            return;
        root.removeRow(0);
        QVERIFY(proxy.AddModel(b));
    };
    if (signal == "proxy rows")
        connect(&proxy, &QAbstractItemModel::rowsAboutToBeInserted, &client, answer);
    else if (signal == "proxy layout")
        connect(&proxy, &QAbstractItemModel::layoutAboutToBeChanged, &client, answer);
    else
        connect(a, &QAbstractItemModel::rowsAboutToBeInserted, &client, answer);
    if (signal == "proxy layout")
        a->sort(0, Qt::DescendingOrder);
    else
        a->appendRow(new QStandardItem("a3"));
    QVERIFY(!armed);

    QVector<QAbstractItemModel*> models;
    proxy.GetAllModels(models);
    QCOMPARE(models, QVector<QAbstractItemModel*> { b });
    QCOMPARE(dump(proxy, 2), expectedDump({ b }, QString(), 2));
    b->appendRow(new QStandardItem("b2"));
    QCOMPARE(proxy.rowCount(), 3);
}

void tst_ItemModel::proxyFollowsAFilteringSource_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("withRoot");
    for (const char* change : { "replaced cell filtered out", "replaced cell filtered in", "written cell filtered out",
             "filter changed", "replaced child filtered out" }) {
        QTest::addRow("%s", change) << QString(change) << false;
        QTest::addRow("%s, root row", change) << QString(change) << true;
    }
}

// A source that is a filtering sort proxy over a QStandardItemModel: Qt
// announces a replaced cell as a layout change of the whole inner model, and
// the filter then gains or loses a row. Indexes held on the next source's
// rows keep their cells, as they do on Qt's concatenating proxy, and a sort
// proxy stacked on the combination stays sound.
void tst_ItemModel::proxyFollowsAFilteringSource()
{
    QFETCH(QString, change);
    QFETCH(bool, withRoot);
    QStandardItemModel inner;
    for (const char* text : { "a0", "a1", "a2" }) {
        QList<QStandardItem*> row { new QStandardItem(text), new QStandardItem(QString(text) + "-b") };
        row.first()->appendRow({ new QStandardItem(QString(text) + ".0"), new QStandardItem("c") });
        inner.appendRow(row);
    }
    inner.appendRow(new QStandardItem("xa3"));
    QSortFilterProxyModel filtering;
    filtering.setSourceModel(&inner);
    filtering.setFilterRegularExpression(QStringLiteral("^[^x]"));
    filtering.setRecursiveFilteringEnabled(false);
    ProxyStack stack(2, withRoot, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QStandardItemModel* b = makeSource("b", 3, &proxy);
    QVERIFY(proxy.AddModel(&filtering));
    QVERIFY(proxy.AddModel(b));
    stack.start(Stacked, Mode::QtTest);
    QVERIFY(stack.show(Extended | Expanded | AllSelected));
    const QModelIndex top = stack.top();
    QVector<HeldProxyCell> held;
    holdEveryCell(proxy, top, held);

    if (change == "replaced cell filtered out")
        inner.setItem(1, 0, new QStandardItem("xa1"));
    else if (change == "replaced cell filtered in")
        inner.setItem(3, 0, new QStandardItem("a3"));
    else if (change == "written cell filtered out")
        inner.setData(inner.index(0, 0), "xa0");
    else if (change == "filter changed")
        filtering.setFilterRegularExpression(QStringLiteral("^[^xa]|^a1"));
    else
        inner.item(2)->setChild(0, 0, new QStandardItem("xa2.0"));

    QStringList wrong;
    for (const HeldProxyCell& cell : qAsConst(held)) {
        if (cell.index.isValid()
            && (proxy.MapToSource(cell.index).model() != cell.model || cell.index.data().toString() != cell.text))
            wrong.append(cell.text + " -> " + cell.index.data().toString());
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
    const int heldOfB = int(std::count_if(held.cbegin(), held.cend(),
        [b](const HeldProxyCell& cell) { return cell.index.isValid() && cell.model == b; }));
    QCOMPARE(heldOfB, 3 * 2 + 2 * 2); // every cell of B, children included
    QCOMPARE(dump(proxy, 2, top), dump(filtering, 2) + dump(*b, 2));
    QVERIFY(selectionConsistent(stack.view));
}

void tst_ItemModel::proxyRootColumnChangeReachesEveryParent_data()
{
    QTest::addColumn<bool>("withRoot");
    QTest::addColumn<int>("columns");
    QTest::newRow("insert") << false << 3;
    QTest::newRow("insert, root row") << true << 3;
    QTest::newRow("remove") << false << 1;
    QTest::newRow("remove, root row") << true << 1;
}

// Every parent of the proxy has the root model's columns: a root column
// change reaches them all, so a sort proxy stacked on the proxy shows the new
// count below the top level too and stays sound on the next change of a
// child cell.
void tst_ItemModel::proxyRootColumnChangeReachesEveryParent()
{
    QFETCH(bool, withRoot);
    QFETCH(int, columns);
    ProxyStack stack(2, withRoot, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QStandardItemModel* a = makeSource("a", 3, &proxy);
    QVERIFY(proxy.AddModel(a));
    QSortFilterProxyModel& sorted = stack.sorted;
    stack.start(Stacked, Mode::QtTest);
    QVERIFY(stack.show(Expanded, &sorted));

    proxy.SetColumnCount(columns);
    a->item(1)->child(1)->setText("a1.1 renamed");
    a->item(1)->child(0, 1)->setText("a1.0-b renamed");

    const QModelIndex top = withRoot ? sorted.index(0, 0) : QModelIndex();
    const QModelIndex parent = sorted.index(1, 0, top);
    QCOMPARE(sorted.columnCount(parent), columns);
    QCOMPARE(sorted.index(1, 0, parent).data().toString(), QString("a1.1 renamed"));
    QCOMPARE(dump(sorted, columns), dump(proxy, columns));
}

void tst_ItemModel::proxySourceListChangesInsideItsAnnouncements_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("call");
    for (const char* signal : { "rowsAboutToBeInserted", "rowsAboutToBeRemoved", "layoutAboutToBeChanged" }) {
        for (const char* call : { "insert at 0", "add", "remove another", "remove the one changing", "delete another" })
            QTest::addRow("%s/%s", signal, call) << QString(signal) << QString(call);
    }
}

// A client's slot on the proxy's own announcements takes sources out, adds
// or deletes one: nothing reads freed memory (the suite runs under the
// sanitizers), the sources keep the order asked, no held index shows another
// cell, and once the change ends the proxy shows the sources.
void tst_ItemModel::proxySourceListChangesInsideItsAnnouncements()
{
    QFETCH(QString, signal);
    QFETCH(QString, call);
    ProxyStack stack(2, ProxyStack::SetRoot, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QStandardItemModel* a = makeSource("a", 3, &proxy);
    QStandardItemModel* b = makeSource("b", 3, &proxy);
    QStandardItemModel* c = makeSource("c", 2, &proxy);
    QStandardItemModel* d = makeSource("d", 2, &proxy);
    for (QStandardItemModel* source : { a, b, c })
        QVERIFY(proxy.AddModel(source));
    // Deleting a source inside an announcement leaves its rows without data
    // until the reset owed shows them gone: Qt's tester cannot hold to that.
    stack.start(Stacked, call != "delete another" ? Mode::QtTest : Mode::Warning);
    QSortFilterProxyModel& sorted = stack.sorted;
    QVERIFY(stack.show(Extended | Expanded | AllSelected));
    QVector<HeldProxyCell> held;
    holdEveryCell(proxy, QModelIndex(), held);

    // B changes; the client answers the proxy's announcement of it.
    QVector<QAbstractItemModel*> expected { a, b, c };
    QObject client;
    bool armed = true;
    const auto answer = [&] {
        if (!std::exchange(armed, false))
            return;
        if (call == "insert at 0") {
            QVERIFY(proxy.InsertModel(0, d));
            expected.prepend(d);
        } else if (call == "add") {
            QVERIFY(proxy.AddModel(d));
            expected.append(d);
        } else if (call == "remove another") {
            QVERIFY(proxy.RemoveModel(a));
            expected.removeAll(a);
        } else if (call == "remove the one changing") {
            QVERIFY(proxy.RemoveModel(b));
            expected.removeAll(b);
        } else {
            QVERIFY(proxy.DeleteModel(c));
            expected.removeAll(c);
            c = nullptr;
        }
    };
    if (signal == "rowsAboutToBeInserted") {
        connect(&proxy, &QAbstractItemModel::rowsAboutToBeInserted, &client, answer);
        b->insertRow(1, new QStandardItem("b-new"));
    } else if (signal == "rowsAboutToBeRemoved") {
        connect(&proxy, &QAbstractItemModel::rowsAboutToBeRemoved, &client, answer);
        b->removeRow(1);
    } else {
        connect(&proxy, &QAbstractItemModel::layoutAboutToBeChanged, &client, answer);
        b->sort(0, Qt::DescendingOrder);
    }
    QVERIFY(!armed);

    QVector<QAbstractItemModel*> models;
    proxy.GetAllModels(models);
    QCOMPARE(models, expected);
    QCOMPARE(dump(proxy, 2), expectedDump(expected, QString(), 2));
    QCOMPARE(dump(sorted, 2), dump(proxy, 2));
    for (const HeldProxyCell& cell : qAsConst(held)) {
        if (cell.index.isValid() && expected.contains(const_cast<QAbstractItemModel*>(cell.model)))
            QCOMPARE(cell.index.data().toString(), cell.text);
    }
    QVERIFY(selectionConsistent(stack.view));
}

void tst_ItemModel::proxyDeletedSourceAnswersUntilItsRowsGo_data()
{
    QTest::addColumn<bool>("withRoot");
    QTest::newRow("top level") << false;
    QTest::newRow("root row") << true;
}

// A source deleted outright: its rows go with one announcement, and while
// views hear of it they still stand where they were and say they may have
// children, so a sort proxy stacked on the proxy, which knows their children,
// stays sound.
void tst_ItemModel::proxyDeletedSourceAnswersUntilItsRowsGo()
{
    QFETCH(bool, withRoot);
    ProxyStack stack(2, withRoot, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QStandardItemModel* a = makeSource("a", 3, nullptr);
    // Qt's tester looks below the first row.
    a->item(0)->appendRow(new QStandardItem("a0.0"));
    QStandardItemModel* b = makeSource("b", 2, &proxy);
    QVERIFY(proxy.AddModel(a));
    QVERIFY(proxy.AddModel(b));
    stack.start(Stacked, Mode::QtTest);
    QVERIFY(stack.show(Extended | Expanded | AllSelected, &stack.sorted));
    const QModelIndex top = stack.top();
    const QPersistentModelIndex child(proxy.index(0, 1, proxy.index(1, 0, top)));
    const QPersistentModelIndex firstOfB(proxy.index(3, 1, top));
    QSignalSpy removed(&proxy, &QAbstractItemModel::rowsRemoved);

    QTest::ignoreMessage(QtWarningMsg, "---CCombination_ModelPrivate::OnSourceModelDestroyed--");
    delete a;

    QCOMPARE(removed.count(), 1);
    QVERIFY(!child.isValid());
    QCOMPARE(firstOfB.data().toString(), QString("b-b"));
    QCOMPARE(dump(proxy, 2), stack.expected({ b }, 2));
    QCOMPARE(dump(stack.sorted, 2), dump(proxy, 2));
}

namespace {

// A list that claims more rows than any of the toolkit's models may hold.
class HugeList : public QAbstractListModel
{
public:
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : kivui::TreeViewItem::MaxCount + 1;
    }
    QVariant data(const QModelIndex&, int) const override { return QVariant(); }
};

} // namespace

// The proxy refuses itself as a source, and any model that shows it (another
// proxy over it, Qt's proxies over it), so that no change goes round for
// ever; and counts past the toolkit's bound (Qt itself fails on them).
void tst_ItemModel::proxyRefusesCyclesAndCountsPastItsBound()
{
    kivui::Combination_Model proxy;
    proxy.SetColumnCount(1);
    QStandardItemModel* a = makeSource("a", 2, &proxy);
    QVERIFY(proxy.AddModel(a));
    const TestSupport::MessageLog log;
    QVERIFY(!proxy.AddModel(&proxy));
    kivui::Combination_Model outer;
    outer.SetColumnCount(1);
    QVERIFY(outer.AddModel(&proxy));
    QVERIFY(!proxy.AddModel(&outer));
    kivui::Combination_Model third;
    third.SetColumnCount(1);
    QVERIFY(third.AddModel(&outer));
    QVERIFY(!proxy.InsertModel(0, &third));
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&proxy);
    QVERIFY(!proxy.AddModel(&sorted));
    QConcatenateTablesProxyModel tables;
    tables.addSourceModel(&proxy);
    QVERIFY(!proxy.AddModel(&tables));
    kivui::ComboBoxModel combo;
    QVERIFY(!combo.AddComboBoxModel(&combo));
    HugeList huge;
    QVERIFY(!proxy.AddModel(&huge));
    proxy.SetColumnCount(1 << 28);
    QCOMPARE(proxy.columnCount(), 1);
    QVERIFY(!proxy.insertColumns(0, 1 << 28));
    QCOMPARE(proxy.GetModelCount(), 1);
    QVERIFY(!log.messages(QtWarningMsg).isEmpty());
    // A root model that shows the proxy (each reset came back to the other
    // until the stack overflowed).
    kivui::Combination_Model rooted;
    QIdentityProxyModel showsRooted;
    showsRooted.setSourceModel(&rooted);
    rooted.SetRootModel(&showsRooted);
    QVERIFY(rooted.GetRootModel() != &showsRooted);
    kivui::Combination_Model rootedDeeper;
    QConcatenateTablesProxyModel showsDeeper;
    showsDeeper.addSourceModel(&rootedDeeper);
    QSortFilterProxyModel sortsDeeper;
    sortsDeeper.setSourceModel(&showsDeeper);
    rootedDeeper.SetRootModel(&sortsDeeper);
    QVERIFY(rootedDeeper.GetRootModel() != &sortsDeeper);

    // Changes still go once through the chain.
    a->appendRow(new QStandardItem("a2"));
    QCOMPARE(columnTexts(third), QStringList({ "a0", "a1", "a2" }));
}

// A client's slot on the proxy's announcement of a row change changes the
// root model's columns: the column change waits for the row change to end
// and is shown then, without a reset, so a view keeps its expanded rows and
// its selection.
void tst_ItemModel::proxyRootColumnChangeInsideARowChangeWaits()
{
    ProxyStack stack(2, ProxyStack::SetRoot, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QStandardItemModel* a = makeSource("a", 3, &proxy);
    QVERIFY(proxy.AddModel(a));
    stack.check();
    QVERIFY(stack.show(Extended | Expanded));
    QTreeView& view = stack.view;
    const QPersistentModelIndex selected(proxy.index(1, 1, proxy.index(1, 0)));
    view.selectionModel()->select(selected, QItemSelectionModel::Select);
    QObject client;
    connect(&proxy, &QAbstractItemModel::rowsAboutToBeInserted, &client, [&] {
        if (proxy.columnCount() == 2)
            proxy.SetColumnCount(3);
    });
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);

    a->appendRow(new QStandardItem("a3"));

    QCOMPARE(resets.count(), 0);
    QCOMPARE(proxy.columnCount(), 3);
    QCOMPARE(view.header()->count(), 3);
    QVERIFY(view.isExpanded(proxy.index(1, 0)));
    QVERIFY(view.selectionModel()->isSelected(selected));
    QCOMPARE(selected.data().toString(), QString("a1.1-b"));
    QCOMPARE(dump(proxy, 3), expectedDump({ a }, QString(), 3));
}

namespace {

// A client's tree that counts what it is asked: cells, parents, row counts
// and data.
class CountingTree final : public ClientTree
{
public:
    using ClientTree::ClientTree;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        ++asked;
        return ClientTree::index(row, column, parent);
    }
    QModelIndex parent(const QModelIndex& child) const override
    {
        ++asked;
        return ClientTree::parent(child);
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        ++asked;
        return ClientTree::rowCount(parent);
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        ++asked;
        return ClientTree::data(index, role);
    }

    mutable int asked = 0;
};

} // namespace

void tst_ItemModel::proxyChangeCostsWhatItChanges_data()
{
    QTest::addColumn<QString>("change");
    for (const char* change : { "insert a child row", "remove a child row", "move a child row",
             "move a row between parents", "change a child's data", "insert a child column", "remove a child column" })
        QTest::newRow(change) << QString(change);
}

// One change under one parent of a source whose every parent is mapped and
// held, as an expanded view holds them, announced once, the held indexes
// keeping their cells. Qt walks every persistent index of a model at each
// row change and asks for the parents of those: the sort proxy's, which it
// maps through the source, and the source's own, of which the proxy holds one
// per mapped parent. So the proxy asks the source at most twice what the sort
// proxy asks, and never for each parent in turn beside that.
void tst_ItemModel::proxyChangeCostsWhatItChanges()
{
    QFETCH(QString, change);
    const int parents = 400;
    QVector<int> asked;
    for (const bool ours : { true, false }) {
        CountingTree tree(2);
        tree.insertRows(0, parents);
        for (int p = 0; p < parents; ++p) {
            tree.insertColumns(0, 2, tree.index(p, 0));
            tree.insertRows(0, 3, tree.index(p, 0));
        }
        kivui::Combination_Model combination;
        QSortFilterProxyModel sorting;
        QAbstractItemModel* proxy = &combination;
        if (ours) {
            combination.SetColumnCount(2);
            QVERIFY(combination.AddModel(&tree));
        } else {
            sorting.setDynamicSortFilter(false);
            sorting.setSourceModel(&tree);
            proxy = &sorting;
        }
        QVector<QPair<QPersistentModelIndex, QString>> held;
        for (int p = 0; p < parents; ++p) {
            const QModelIndex cell = proxy->index(2, 1, proxy->index(p, 0));
            held.append({ cell, cell.data().toString() });
        }
        const QSignalSpy changes(proxy, &QAbstractItemModel::dataChanged);
        const QSignalSpy layouts(proxy, &QAbstractItemModel::layoutAboutToBeChanged);
        const QSignalSpy resets(proxy, &QAbstractItemModel::modelAboutToBeReset);
        const QModelIndex middle = tree.index(parents / 2, 0);
        tree.asked = 0;
        if (change == "insert a child row")
            QVERIFY(tree.insertRows(0, 1, middle));
        else if (change == "remove a child row")
            QVERIFY(tree.removeRows(0, 1, middle));
        else if (change == "move a child row")
            QVERIFY(tree.moveRows(middle, 0, 1, middle, 3));
        else if (change == "move a row between parents")
            QVERIFY(tree.moveRows(middle, 0, 1, tree.index(parents / 2 + 1, 0), 0));
        else if (change == "change a child's data")
            QVERIFY(tree.setData(tree.index(1, 1, middle), "changed"));
        else if (change == "insert a child column")
            QVERIFY(tree.insertColumns(1, 1, middle));
        else
            QVERIFY(tree.removeColumns(1, 1, middle));
        asked.append(tree.asked);
        if (!ours)
            break;
        QCOMPARE(changes.count(), change == "change a child's data" ? 1 : 0);
        // Moves are layout changes of their parents, as the sort proxy tells them.
        QCOMPARE(layouts.count(), change.startsWith("move") ? 1 : 0);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(dump(combination, 2), dump(tree, 2));
        for (const auto& cell : qAsConst(held)) {
            if (cell.first.isValid())
                QCOMPARE(cell.first.data().toString(), cell.second);
        }
    }
    QVERIFY2(asked[0] <= 2 * asked[1] + 16,
        qPrintable(QStringLiteral("asked %1, the sort proxy %2").arg(asked[0]).arg(asked[1])));
}

namespace {

// A source that reports a row inserted two places past its end.
class PastTheEndList final : public QAbstractListModel
{
public:
    explicit PastTheEndList(const QStringList& texts)
        : m_texts(texts)
    {
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_texts.size();
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        return index.isValid() && role == Qt::DisplayRole ? m_texts.value(index.row()) : QVariant();
    }
    void insertPastTheEnd()
    {
        beginInsertRows(QModelIndex(), m_texts.size() + 2, m_texts.size() + 2);
        m_texts.append("late");
        endInsertRows();
    }

private:
    QStringList m_texts;
};

} // namespace

void tst_ItemModel::proxyRowsReportedPastTheEndWarnAndReset_data()
{
    QTest::addColumn<bool>("withRoot");
    QTest::newRow("top level") << false;
    QTest::newRow("under the root row") << true;
}

// A source that reports rows inserted past its end: a warning, and views
// learn what the source holds by a reset.
void tst_ItemModel::proxyRowsReportedPastTheEndWarnAndReset()
{
    QFETCH(bool, withRoot);
    QStringListModel before({ "b0" });
    PastTheEndList lying({ "l0", "l1" });
    ProxyStack stack(1, withRoot, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QVERIFY(proxy.AddModel(&before));
    QVERIFY(proxy.AddModel(&lying));
    const QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    QTest::ignoreMessage(QtWarningMsg, "CCombinationModel: invalid inserted rows reported by source model");

    lying.insertPastTheEnd();

    QCOMPARE(resets.count(), 1);
    QCOMPARE(dump(proxy, 1, stack.top()), QStringList({ "b0", "l0", "l1", "late" }));
}

// A source announcing rows it does not hold.
class BadRangeModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    void announce(bool insert, const QModelIndex& parent, int first, int last)
    {
        if (insert) {
            beginInsertRows(parent, first, last);
            endInsertRows();
        } else {
            beginRemoveRows(parent, first, last);
            endRemoveRows();
        }
    }
    // "moved rows", "moved columns", "inserted columns" or "removed columns".
    void announce(const QByteArray& kind, const QModelIndex& parent, int first, int last, int destination)
    {
        if (kind == "moved rows") {
            if (beginMoveRows(parent, first, last, parent, destination))
                endMoveRows();
        } else if (kind == "moved columns") {
            if (beginMoveColumns(parent, first, last, parent, destination))
                endMoveColumns();
        } else if (kind == "inserted columns") {
            beginInsertColumns(parent, first, last);
            endInsertColumns();
        } else {
            beginRemoveColumns(parent, first, last);
            endRemoveColumns();
        }
    }
};

void tst_ItemModel::proxyBadRowRangesKeepHeldCells_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<bool>("top");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    for (const bool top : { true, false }) {
        const QByteArray where = top ? "top level, " : "children, ";
        QTest::newRow(where + "insert at -1") << true << top << -1 << -1;
        QTest::newRow(where + "insert 2..0") << true << top << 2 << 0;
        QTest::newRow(where + "remove at -1") << false << top << -1 << -1;
        QTest::newRow(where + "remove 2..0") << false << top << 2 << 0;
        QTest::newRow(where + "remove partly past the end") << false << top << 2 << 6;
        QTest::newRow(where + "remove wholly past the end") << false << top << 5 << 6;
    }
}

// Rows announced that the source does not hold change nothing there: a
// warning, views learn what the source holds by a reset, and a held index
// stays on its cell or becomes invalid (held indexes showed other rows, or
// reached freed nodes, before).
void tst_ItemModel::proxyBadRowRangesKeepHeldCells()
{
    QFETCH(bool, insert);
    QFETCH(bool, top);
    QFETCH(int, first);
    QFETCH(int, last);
    BadRangeModel source(0, 1);
    fillParents(source, 3, 3);
    for (int row = 0; row < 3; ++row) {
        for (int child = 0; child < 3; ++child) {
            source.item(row)->child(child)->appendRow(
                new QStandardItem(QString("grandchild %1.%2").arg(row).arg(child)));
        }
    }
    ProxyStack stack(1, ProxyStack::OwnRoot, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QVERIFY(proxy.AddModel(&source));
    stack.check(Mode::Warning);
    QList<QPersistentModelIndex> held;
    QStringList texts;
    for (int row = 0; row < 3; ++row) {
        for (int child = 0; child < 3; ++child) {
            held << proxy.index(0, 0, proxy.index(child, 0, proxy.index(row, 0)));
            texts << QString("grandchild %1.%2").arg(row).arg(child);
        }
    }
    const QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    QTest::ignoreMessage(QtWarningMsg,
        insert ? "CCombinationModel: invalid inserted rows reported by source model"
               : "CCombinationModel: invalid removed rows reported by source model");

    source.announce(insert, top ? QModelIndex() : source.index(1, 0), first, last);

    QCOMPARE(resets.count(), 1);
    for (int i = 0; i < held.size(); ++i) {
        if (held.at(i).isValid())
            QCOMPARE(held.at(i).data().toString(), texts.at(i));
    }
    QCOMPARE(proxy.rowCount(), 3);
    QCOMPARE(proxy.index(0, 0, proxy.index(2, 0, proxy.index(1, 0))).data().toString(), QString("grandchild 1.2"));
}

void tst_ItemModel::proxyBadMoveAndColumnRangesKeepHeldCells_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<bool>("top");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("destination");
    QTest::newRow("rows moved from past the end") << QByteArray("moved rows") << true << 5 << 6 << 0;
    QTest::newRow("rows moved past the end") << QByteArray("moved rows") << false << 0 << 0 << 7;
    QTest::newRow("rows moved to -1") << QByteArray("moved rows") << false << 1 << 1 << -1;
    QTest::newRow("columns moved from past the end") << QByteArray("moved columns") << true << 3 << 3 << 0;
    QTest::newRow("columns moved to -1") << QByteArray("moved columns") << false << 0 << 0 << -1;
    QTest::newRow("columns inserted at -1") << QByteArray("inserted columns") << false << -1 << -1 << 0;
    QTest::newRow("columns inserted past the end") << QByteArray("inserted columns") << true << 4 << 5 << 0;
    QTest::newRow("columns removed partly past the end") << QByteArray("removed columns") << false << 1 << 4 << 0;
}

// Moves and column changes announced with ranges the source does not hold
// change nothing there: a warning, views learn what the source holds by a
// reset, and a held index stays on its cell or becomes invalid (held indexes
// of a move showed other cells before, as Qt moved the source's own by the
// numbers).
void tst_ItemModel::proxyBadMoveAndColumnRangesKeepHeldCells()
{
    QFETCH(QByteArray, kind);
    QFETCH(bool, top);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, destination);
    BadRangeModel source(0, 2);
    for (int row = 0; row < 3; ++row) {
        QList<QStandardItem*> cells { new QStandardItem(QString("%1a").arg(row)),
            new QStandardItem(QString("%1b").arg(row)) };
        for (int child = 0; child < 3; ++child) {
            const QString name = QString("%1.%2").arg(row).arg(child);
            cells.first()->appendRow({ new QStandardItem(name + "a"), new QStandardItem(name + "b") });
            cells.first()->child(child)->appendRow(
                { new QStandardItem(name + ".0a"), new QStandardItem(name + ".0b") });
        }
        source.appendRow(cells);
    }
    ProxyStack stack(2, ProxyStack::OwnRoot, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QVERIFY(proxy.AddModel(&source));
    stack.check(Mode::Warning);
    QVector<HeldText> held;
    holdTexts(proxy, QModelIndex(), held);
    const QStringList before = dump(proxy, 2);
    const QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    QTest::ignoreMessage(
        QtWarningMsg, qPrintable(QString("CCombinationModel: invalid %1 reported by source model").arg(QString(kind))));

    source.announce(kind, top ? QModelIndex() : source.index(1, 0), first, last, destination);

    QCOMPARE(resets.count(), 1);
    QVERIFY2(strayHeld(held).isEmpty(), qPrintable(strayHeld(held).join("; ")));
    QCOMPARE(dump(proxy, 2), before);
}

void tst_ItemModel::proxySourceTakenOutFromTheProxysCompletion_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("deleted");
    for (const bool deleted : { false, true }) {
        const QString how = deleted ? ", source deleted" : ", source removed";
        // Deleted there, the source would be deleted inside its own
        // announcement of the second change, which Qt's models do not survive.
        for (const QString change :
            { "sort", "move", "insert", "remove", "insert, changed again", "remove, changed again" }) {
            if (!deleted || !change.endsWith("changed again"))
                QTest::newRow(qPrintable(change + how)) << change << deleted;
        }
    }
}

// A client's slot on the proxy's completion of a source's change takes that
// source out (RemoveModel, or deletes it): the proxy ends its own handling
// of the change without reading the source's records, which it freed before.
// Also when the completion comes early, as the source is changed again from
// a slot on its own completion that runs before the proxy's.
void tst_ItemModel::proxySourceTakenOutFromTheProxysCompletion()
{
    QFETCH(QString, change);
    QFETCH(bool, deleted);
    QStandardItemModel other(0, 1);
    fillParents(other, 2, 1);
    TestSupport::MovingItemModel inner(0, 1);
    fillParents(inner, 3, 2);
    auto* source = new QIdentityProxyModel;
    source->setSourceModel(&inner);
    ProxyStack stack(1, ProxyStack::OwnRoot, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QObject client;
    if (change.endsWith("changed again")) {
        const auto again = [&] {
            QObject::disconnect(source, nullptr, &client, nullptr);
            inner.appendRow(new QStandardItem("again"));
        };
        connect(source, &QAbstractItemModel::rowsInserted, &client, again);
        connect(source, &QAbstractItemModel::rowsRemoved, &client, again);
    }
    QVERIFY(proxy.AddModel(&other));
    QVERIFY(proxy.AddModel(source));
    stack.check(Mode::Warning);
    const QPersistentModelIndex held = proxy.index(0, 0, proxy.index(1, 0));
    QPointer<QAbstractItemModel> guard(source);
    const auto takeOut = [&] {
        QObject::disconnect(&proxy, nullptr, &client, nullptr);
        if (deleted)
            delete source;
        else
            proxy.RemoveModel(source);
    };
    connect(&proxy, &QAbstractItemModel::layoutChanged, &client, takeOut);
    connect(&proxy, &QAbstractItemModel::rowsInserted, &client, takeOut);
    connect(&proxy, &QAbstractItemModel::rowsRemoved, &client, takeOut);
    if (deleted)
        QTest::ignoreMessage(QtWarningMsg, "---CCombination_ModelPrivate::OnSourceModelDestroyed--");

    if (change == "sort")
        inner.sort(0, Qt::DescendingOrder);
    else if (change == "move")
        QVERIFY(inner.moveRow(QModelIndex(), 0, QModelIndex(), 3));
    else if (change.startsWith("insert"))
        inner.appendRow(new QStandardItem("new"));
    else
        QVERIFY(inner.removeRow(2));

    QCOMPARE(guard.isNull(), deleted);
    QCOMPARE(proxy.GetModelCount(), 1);
    QCOMPARE(dump(proxy, 1), dump(other, 1));
    // Taken out inside the source's own change, it goes with a reset.
    if (held.isValid() || !change.endsWith("changed again"))
        QCOMPARE(held.data().toString(), QString("child 1.0"));
    delete guard.data();
}

namespace {

// Rows "0".."3", each with children "r.c" (3), each with one child "r.c.0".
void fillThreeLevels(QStandardItemModel& model)
{
    for (int row = 0; row < 4; ++row) {
        auto* item = new QStandardItem(QString::number(row));
        for (int child = 0; child < 3; ++child) {
            auto* kid = new QStandardItem(QString("%1.%2").arg(row).arg(child));
            kid->appendRow(new QStandardItem(QString("%1.%2.0").arg(row).arg(child)));
            item->appendRow(kid);
        }
        model.appendRow(item);
    }
}

// Walks the whole tree as a reader that collects what it holds (a flattening
// proxy does this on rowsAboutToBeRemoved): every row that says it has rows
// gives an index for each of them. Returns the places that did not.
QStringList holes(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex())
{
    QStringList found;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex cell = model.index(row, 0, parent);
        if (!cell.isValid()) {
            found << QString("no index for row %1 under '%2'").arg(row).arg(parent.data().toString());
            continue;
        }
        found << holes(model, cell);
    }
    return found;
}

} // namespace

void tst_ItemModel::proxySourceDeletedAsRemoveModelTakesItsRowsOut_data()
{
    QTest::addColumn<QString>("victim");
    QTest::newRow("selection of its rows") << QString("selection");
    QTest::newRow("a client reads the rows going") << QString("reader");
}

// RemoveModel(source); a client's slot on the proxy's rowsAboutToBeRemoved
// deletes the source (it is leaving anyway). Later slots on the same signal
// (a selection model, another client) read the rows going: they answer
// without data (they read the freed source before).
void tst_ItemModel::proxySourceDeletedAsRemoveModelTakesItsRowsOut()
{
    QFETCH(QString, victim);
    QStandardItemModel other(0, 1);
    fillParents(other, 2, 1);
    auto* source = new QStandardItemModel(0, 1);
    fillParents(*source, 3, 2);
    ProxyStack stack(1, ProxyStack::OwnRoot, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QVERIFY(proxy.AddModel(&other));
    QVERIFY(proxy.AddModel(source));
    QObject client;
    connect(&proxy, &QAbstractItemModel::rowsAboutToBeRemoved, &client, [&] {
        QObject::disconnect(&proxy, nullptr, &client, nullptr);
        delete source;
        source = nullptr;
    });
    QStringList read;
    if (victim == "reader") {
        connect(&proxy, &QAbstractItemModel::rowsAboutToBeRemoved, &proxy,
            [&](const QModelIndex& parent, int first, int last) {
                for (int row = first; row <= last; ++row) {
                    const QModelIndex cell = proxy.index(row, 0, parent);
                    read << cell.data().toString() << QString::number(int(proxy.flags(cell)))
                         << QString::number(proxy.rowCount(cell));
                }
            });
    }
    stack.check(Mode::Fatal);
    QVERIFY(stack.show(Expanded));
    QTreeView& view = stack.view;
    view.selectionModel()->select(
        QItemSelection(proxy.index(2, 0), proxy.index(4, 0)), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.setCurrentIndex(proxy.index(0, 0, proxy.index(3, 0)));

    QVERIFY(proxy.RemoveModel(source ? source : nullptr));

    QCOMPARE(dump(proxy, 1), dump(other, 1));
    QVERIFY(selectionConsistent(view));
}

void tst_ItemModel::proxyClientCallFromTheProxysResetNestsNoPair_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("action");
    for (const QString trigger : { "owed", "root row" }) {
        for (const QString action : { "RemoveModel", "AddModel", "delete source", "RemoveAllModels", "DeleteAllModels",
                 "SetColumnCount", "source rows inserted", "root row removed" })
            QTest::newRow(qPrintable(trigger + ", " + action)) << trigger << action;
    }
}

// A client's slot on the proxy's modelAboutToBeReset acts on the proxy. The
// reset comes from a change made inside another (owed) or from the root
// row arriving over shown sources. What the client does is shown with the
// reset or after it, never as a pair inside it (a second reset, or rows
// removed, came inside it before).
void tst_ItemModel::proxyClientCallFromTheProxysResetNestsNoPair()
{
    QFETCH(QString, trigger);
    QFETCH(QString, action);
    QStandardItemModel a(0, 1);
    fillParents(a, 2, 1);
    QStandardItemModel b(0, 1);
    fillParents(b, 2, 1);
    auto* c = new QStandardItemModel(0, 1);
    fillParents(*c, 2, 1);
    QStandardItemModel d(0, 1);
    fillParents(d, 1, 1);
    ProxyStack stack(1, ProxyStack::SetRoot, Unchecked);
    QStandardItemModel& root = stack.root;
    kivui::Combination_Model& proxy = stack.proxy;
    proxy.SetColumnCount(1);
    QVERIFY(proxy.AddModel(&a));
    QVERIFY(proxy.AddModel(&b));
    QVERIFY(proxy.AddModel(c));
    QObject client;
    Nesting nesting;
    nesting.watch(&proxy, &client);
    stack.start(Stacked, Mode::Fatal);
    bool armed = true;
    connect(&proxy, &QAbstractItemModel::modelAboutToBeReset, &client, [&] {
        if (!std::exchange(armed, false))
            return;
        if (action == "RemoveModel")
            proxy.RemoveModel(&b);
        else if (action == "AddModel")
            proxy.AddModel(&d);
        else if (action == "delete source")
            delete std::exchange(c, nullptr);
        else if (action == "RemoveAllModels")
            proxy.RemoveAllModels();
        else if (action == "DeleteAllModels") {
            proxy.RemoveModel(&a);
            proxy.RemoveModel(&b);
            c = nullptr;
            proxy.DeleteAllModels();
        } else if (action == "SetColumnCount")
            proxy.SetColumnCount(2);
        else if (action == "source rows inserted")
            b.appendRow(new QStandardItem("b new"));
        else if (action == "root row removed")
            root.removeRow(0);
    });
    if (action == "delete source" || action == "DeleteAllModels")
        QTest::ignoreMessage(QtWarningMsg, "---CCombination_ModelPrivate::OnSourceModelDestroyed--");
    if (trigger == "owed") {
        armed = false;
        root.appendRow(new QStandardItem("root"));
        armed = true;
        nesting.deepest = 0;
        nesting.log.clear();
        // A change made inside another: the proxy owes a reset.
        bool once = true;
        connect(&proxy, &QAbstractItemModel::rowsAboutToBeInserted, &client, [&] {
            if (std::exchange(once, false))
                a.appendRow(new QStandardItem("a inside"));
        });
        b.appendRow(new QStandardItem("b first"));
    } else {
        root.appendRow(new QStandardItem("root"));
    }
    QVERIFY2(nesting.deepest <= 1, qPrintable(nesting.log.join(", ")));
    QCOMPARE(nesting.depth, 0);
    delete c;
}

void tst_ItemModel::proxyIndexMadeInsideARowChangeShowsItsCellOrNone_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("deep");
    QTest::addColumn<bool>("before");
    for (const QString change : { "insert top", "remove top", "insert child", "remove child" }) {
        QTest::newRow(qPrintable(change + ", source done, before the proxy"))
            << change << QString("done") << false << false;
        QTest::newRow(qPrintable(change + ", announced, after the proxy"))
            << change << QString("announced") << false << false;
        QTest::newRow(qPrintable(change + ", source done, a row before it"))
            << change << QString("done") << false << true;
    }
    QTest::newRow("remove top, announced, after the proxy, a grandchild")
        << QString("remove top") << QString("announced") << true << false;
}

// A client maps a source cell to the proxy and holds it, from a slot on the
// source's own signal: after the source made its change but before the
// proxy's completion ("done", connected before the proxy), or after the
// proxy heard the announcement ("announced"). The held index then shows the
// cell it was given for, or is invalid; never another cell (it showed
// another row's, or read the freed row of a removal, before).
void tst_ItemModel::proxyIndexMadeInsideARowChangeShowsItsCellOrNone()
{
    QFETCH(QString, change);
    QFETCH(QString, when);
    QFETCH(bool, deep);
    QFETCH(bool, before);
    QStandardItemModel source(0, 1);
    for (int row = 0; row < 4; ++row) {
        auto* item = new QStandardItem(QString::number(row));
        for (int child = 0; child < 3; ++child) {
            auto* kid = new QStandardItem(QString("%1.%2").arg(row).arg(child));
            kid->appendRow(new QStandardItem(QString("%1.%2.0").arg(row).arg(child)));
            item->appendRow(kid);
        }
        source.appendRow(item);
    }
    ProxyStack stack(1, ProxyStack::OwnRoot, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QObject client;
    QPersistentModelIndex held;
    QString text;
    const bool top = change.endsWith("top");
    const auto make = [&](const QModelIndex&, int first, int) {
        // Under the row the change is about (top) or under a sibling after it,
        // or under the row before both.
        const QModelIndex parent = before ? source.index(0, 0, top ? QModelIndex() : source.index(2, 0))
            : top ? source.index(first, 0)
                                          : source.index(1, 0, source.index(2, 0));
        QModelIndex cell = source.index(0, 0, parent);
        if (deep)
            cell = source.index(0, 0, cell);
        if (!cell.isValid())
            return;
        held = proxy.MapFromSource(cell);
        text = cell.data().toString();
    };
    const bool insert = change.startsWith("insert");
    if (when == "done")
        connect(&source, insert ? &QAbstractItemModel::rowsInserted : &QAbstractItemModel::rowsRemoved, &client, make);
    QVERIFY(proxy.AddModel(&source));
    if (when == "announced")
        connect(&source,
            insert ? &QAbstractItemModel::rowsAboutToBeInserted : &QAbstractItemModel::rowsAboutToBeRemoved, &client,
            make);
    stack.check(Mode::Fatal);

    QStandardItem* parentItem = top ? source.invisibleRootItem() : source.item(2);
    if (insert) {
        auto* item = new QStandardItem("new");
        item->appendRow(new QStandardItem("new kid"));
        parentItem->insertRow(1, item);
    } else {
        parentItem->removeRow(1);
    }

    QCOMPARE(dump(proxy, 1), dump(source, 1));
    QVERIFY2(!text.isEmpty(), "the client made no index");
    // A row before the change is served throughout (it was refused once the source changed, before).
    QVERIFY(held.isValid() || !before);
    if (held.isValid())
        QCOMPARE(held.data().toString(), text);
}

void tst_ItemModel::proxyReaderInsideTheProxysRowsChangeFindsEveryRow_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<bool>("testers");
    for (const QString change : { "remove top", "remove child", "insert top", "insert child" }) {
        QTest::newRow(qPrintable(change + ", never expanded")) << change << false << true;
        QTest::newRow(qPrintable(change + ", expanded")) << change << true << true;
        QTest::newRow(qPrintable(change + ", never expanded, never walked")) << change << false << false;
    }
}

// A reader on the proxy's own rows signals walks every row views know, as a
// flattening or selecting proxy above does; nobody changes anything inside
// the change. Every row that has rows gives an index for each (the children
// of rows going had none while views heard of their removal, before).
void tst_ItemModel::proxyReaderInsideTheProxysRowsChangeFindsEveryRow()
{
    QFETCH(QString, change);
    QFETCH(bool, expanded);
    QFETCH(bool, testers);
    QStandardItemModel other(0, 1);
    fillParents(other, 2, 1);
    QStandardItemModel source(0, 1);
    fillThreeLevels(source);
    ProxyStack stack(1, ProxyStack::OwnRoot, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QVERIFY(proxy.AddModel(&other));
    QVERIFY(proxy.AddModel(&source));
    // The testers walk the whole tree when they start, which makes every node.
    if (testers) {
        stack.check(Mode::Fatal);
        stack.sorted.setRecursiveFilteringEnabled(true);
        stack.sorted.setFilterRegularExpression(QRegularExpression("\\.0$"));
        stack.stackSorted(Mode::Fatal);
    }
    QVERIFY(stack.show(expanded ? Expanded : Plain));
    QTreeView& view = stack.view;
    view.selectionModel()->select(QItemSelection(proxy.index(2, 0), proxy.index(4, 0)), QItemSelectionModel::Select);
    QStringList seen;
    QObject reader;
    const auto walk = [&] { seen << holes(proxy); };
    connect(&proxy, &QAbstractItemModel::rowsAboutToBeRemoved, &reader, walk);
    connect(&proxy, &QAbstractItemModel::rowsAboutToBeInserted, &reader, walk);
    connect(&proxy, &QAbstractItemModel::rowsRemoved, &reader, walk);
    connect(&proxy, &QAbstractItemModel::rowsInserted, &reader, walk);

    QStandardItem* parent = change.endsWith("top") ? source.invisibleRootItem() : source.item(2);
    if (change.startsWith("remove")) {
        parent->removeRow(1);
    } else {
        auto* item = new QStandardItem("new");
        item->appendRow(new QStandardItem("new kid"));
        parent->insertRow(1, item);
    }

    QVERIFY2(seen.isEmpty(), qPrintable(seen.join("; ")));
    QCOMPARE(dump(proxy, 1), dump(other, 1) + dump(source, 1));
    QVERIFY(selectionConsistent(view));
}

void tst_ItemModel::proxySetRootModelFromItsOwnResetIsIgnored_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("SetRootModel") << QString("SetRootModel");
    QTest::newRow("SetColumnCount") << QString("SetColumnCount");
}

// A client's slot on the reset SetRootModel makes sets a root model itself,
// or the columns: one reset pair, and only the root model shown is followed
// (a nested reset followed both, before).
void tst_ItemModel::proxySetRootModelFromItsOwnResetIsIgnored()
{
    QFETCH(QString, action);
    QStandardItemModel root(0, 2);
    root.appendRow({ new QStandardItem("root"), new QStandardItem("root-b") });
    QStandardItemModel otherRoot(0, 3);
    kivui::Combination_Model proxy;
    QObject client;
    Nesting nesting;
    nesting.watch(&proxy, &client);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    bool armed = true;
    connect(&proxy, &QAbstractItemModel::modelAboutToBeReset, &client, [&] {
        if (!std::exchange(armed, false))
            return;
        if (action == "SetRootModel")
            proxy.SetRootModel(&otherRoot);
        else
            proxy.SetColumnCount(4);
    });

    proxy.SetRootModel(&root);

    const QString pairs = nesting.log.join(", ");
    // One root model is followed: the one the proxy shows, with the columns
    // the client set from the reset (they went to an own root made then, before).
    QCOMPARE(proxy.GetRootModel(), &root);
    QCOMPARE(proxy.columnCount(), action == "SetColumnCount" ? 4 : 2);
    QCOMPARE(proxy.columnCount(), proxy.GetRootModel()->columnCount());
    if (action == "SetRootModel") {
        QSignalSpy layouts(&proxy, &QAbstractItemModel::layoutChanged);
        (proxy.GetRootModel() == &root ? otherRoot : root).insertColumn(0);
        QCOMPARE(layouts.count(), 0); // the root not shown is not followed
    }
    QCOMPARE(proxy.columnCount(), proxy.GetRootModel()->columnCount());
    QVERIFY2(nesting.deepest <= 1, qPrintable(pairs));
    QCOMPARE(nesting.depth, 0);
}

void tst_ItemModel::proxySourceAddedBackAsItLeavesIsFollowedOrRefused_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("addedBack");
    QTest::addColumn<bool>("deleteAtOnce");
    const QList<QPair<QString, bool>> whens { { "RemoveModel, proxy rowsAboutToBeRemoved", false },
        { "RemoveModel, proxy rowsRemoved", true }, { "RemoveModel inside another change", false },
        { "RemoveModel then AddModel, not busy", true } };
    for (const auto& when : whens) {
        QTest::newRow(qPrintable(when.first)) << when.first << when.second << false;
        QTest::newRow(qPrintable(when.first + ", deleted at once")) << when.first << when.second << true;
    }
}

// A client adds a source back while the proxy takes it out (a list refreshed
// from a slot). Added once its rows went, it is followed; while they are
// going or wait for a reset, AddModel refuses it. Either way its changes
// and its deletion reach the proxy (the one added back was no more followed,
// and its rows read the freed model, before).
void tst_ItemModel::proxySourceAddedBackAsItLeavesIsFollowedOrRefused()
{
    QFETCH(QString, when);
    QFETCH(bool, addedBack);
    QFETCH(bool, deleteAtOnce);
    QStandardItemModel other(0, 1);
    fillParents(other, 2, 1);
    QPointer<QStandardItemModel> a = new QStandardItemModel(0, 1);
    fillThreeLevels(*a);
    ProxyStack stack(1, ProxyStack::OwnRoot, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QVERIFY(proxy.AddModel(&other));
    QVERIFY(proxy.AddModel(a));
    QObject client;
    Nesting nesting;
    nesting.watch(&proxy, &client);
    stack.check();
    QVERIFY(stack.show(Expanded));
    bool armed = true;
    const auto addBack = [&] {
        if (std::exchange(armed, false))
            QCOMPARE(proxy.AddModel(a), addedBack);
    };
    if (when == "RemoveModel, proxy rowsAboutToBeRemoved") {
        connect(&proxy, &QAbstractItemModel::rowsAboutToBeRemoved, &client, addBack);
        QVERIFY(proxy.RemoveModel(a));
    } else if (when == "RemoveModel, proxy rowsRemoved") {
        connect(&proxy, &QAbstractItemModel::rowsRemoved, &client, addBack);
        QVERIFY(proxy.RemoveModel(a));
    } else if (when == "RemoveModel inside another change") {
        connect(&proxy, &QAbstractItemModel::rowsAboutToBeInserted, &client, [&] {
            if (!std::exchange(armed, false))
                return;
            proxy.RemoveModel(a);
            QCOMPARE(proxy.AddModel(a), addedBack);
        });
        other.appendRow(new QStandardItem("other new"));
    } else {
        armed = false;
        QVERIFY(proxy.RemoveModel(a));
        QVERIFY(proxy.AddModel(a));
    }
    QVERIFY(!armed);
    const auto shown = [&] { return dump(other, 1) + (addedBack ? dump(*a, 1) : QStringList()); };
    QCOMPARE(proxy.GetModelCount(), addedBack ? 2 : 1);
    QCOMPARE(dump(proxy, 1), shown());
    if (!deleteAtOnce) {
        stack.view.expandAll();
        a->item(2)->removeRow(1);
        a->removeRow(1);
        a->appendRow(new QStandardItem("a new"));
        QCOMPARE(dump(proxy, 1), shown());
    }
    if (addedBack)
        QTest::ignoreMessage(QtWarningMsg, "---CCombination_ModelPrivate::OnSourceModelDestroyed--");
    delete a.data();
    QCOMPARE(dump(proxy, 1), dump(other, 1));
    QVERIFY2(nesting.deepest <= 1, qPrintable(nesting.log.join(", ")));
}

// A source deleted while views hear of rows inserted under one of its
// parents: the proxy's top level keeps its count until the source's rows
// go (a child change counted at the top level before).
void tst_ItemModel::proxySourceDeletedInsideAChildRowChange()
{
    QStandardItemModel inner(0, 1);
    fillParents(inner, 2, 1);
    auto* source = new QIdentityProxyModel;
    source->setSourceModel(&inner);
    kivui::Combination_Model proxy;
    proxy.SetColumnCount(1);
    QVERIFY(proxy.AddModel(source));
    QObject client;
    int topRowsWhenTold = -1;
    connect(&proxy, &QAbstractItemModel::rowsInserted, &client, [&] { topRowsWhenTold = proxy.rowCount(); });
    connect(&inner, &QAbstractItemModel::rowsAboutToBeInserted, &client, [&] { delete source; });

    inner.item(1)->appendRow(new QStandardItem("new child"));

    QCOMPARE(topRowsWhenTold, 2);
    QCOMPARE(proxy.rowCount(), 0);
}

void tst_ItemModel::proxySourceChangedFromItsRowsAnnouncement_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<QString>("change");
    QTest::newRow("top row inserted, child row inserted") << true << QString("child row");
    QTest::newRow("top row inserted, child column inserted") << true << QString("child column");
    QTest::newRow("child row removed, child row inserted") << false << QString("child row");
}

// A client's slot on a source's rows announcement, after the proxy's, changes
// the source again before the source made the change views are hearing of:
// that change ends when the source completes it, and the reset owed shows the
// client's (it ended before the source changed, and views were told rows the
// source did not hold yet).
void tst_ItemModel::proxySourceChangedFromItsRowsAnnouncement()
{
    QFETCH(bool, insert);
    QFETCH(QString, change);
    QStandardItemModel source(0, 1);
    fillParents(source, 3, 2);
    ProxyStack stack(1, ProxyStack::OwnRoot, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QVERIFY(proxy.AddModel(&source));
    for (int row = 0; row < 3; ++row)
        proxy.index(0, 0, proxy.index(row, 0));
    stack.check(Mode::Fatal);
    QObject client;
    bool armed = true;
    const auto slot = [&] {
        if (!std::exchange(armed, false))
            return;
        if (change == "child column")
            source.item(0)->insertColumns(1, 1);
        else
            source.item(0)->insertRow(0, new QStandardItem("nested"));
    };
    connect(&source, &QAbstractItemModel::rowsAboutToBeInserted, &client, slot);
    connect(&source, &QAbstractItemModel::rowsAboutToBeRemoved, &client, slot);
    const QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);

    if (insert)
        source.insertRow(0, new QStandardItem("new"));
    else
        source.item(2)->removeRow(0);

    QVERIFY(!armed);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(dump(proxy, 1), dump(source, 1));
}

void tst_ItemModel::proxyLayoutChangeOfAParentNotShownRenewsKeys_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("children of a second-column cell sorted") << QString("second column");
    QTest::newRow("children of a row not expanded sorted") << QString("not expanded");
}

// A sort proxy source renews every index it gave at each layout change of its
// own source, whichever parents the change names: with a view showing only
// part of the tree, a change under a parent the proxy does not show must
// still leave the proxy no key on a freed mapping (read freed memory before).
void tst_ItemModel::proxyLayoutChangeOfAParentNotShownRenewsKeys()
{
    QFETCH(QString, change);
    QStandardItemModel inner;
    for (const QString& row : QStringList { "a", "b", "c" }) {
        QList<QStandardItem*> items { new QStandardItem(row), new QStandardItem(row + "-b") };
        for (const QString& child : QStringList { "0", "1" }) {
            auto* item = new QStandardItem(row + child);
            item->appendRow(new QStandardItem(row + child + ".g"));
            items.first()->appendRow({ item, new QStandardItem(row + child + "-b") });
            items.last()->appendRow(new QStandardItem(row + child + "-c"));
        }
        inner.appendRow(items);
    }
    QSortFilterProxyModel sorting;
    sorting.setSourceModel(&inner);
    sorting.sort(0);
    ProxyStack stack(2, ProxyStack::OwnRoot, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QVERIFY(proxy.AddModel(&sorting));
    QTreeView& view = stack.view;
    view.setModel(&proxy);
    const QModelIndex a = proxy.index(0, 0);
    view.expand(a);
    view.expand(proxy.index(1, 0, a));
    QVERIFY(stack.show());
    view.setCurrentIndex(proxy.index(0, 0, proxy.index(1, 0, a)));
    const QPersistentModelIndex child = proxy.index(1, 1, a);
    const QPersistentModelIndex grandchild = proxy.index(0, 0, proxy.index(1, 0, a));
    QCOMPARE(grandchild.data().toString(), QString("a1.g"));

    if (change == "second column")
        inner.item(2, 1)->sortChildren(0, Qt::DescendingOrder);
    else
        inner.item(2)->child(0)->sortChildren(0, Qt::DescendingOrder);

    QCOMPARE(child.data().toString(), QString("a1-b"));
    QCOMPARE(grandchild.data().toString(), QString("a1.g"));
    QCOMPARE(view.currentIndex(), QModelIndex(grandchild));
    view.repaint();
    stack.check();
    QCOMPARE(dump(proxy, 2), dump(sorting, 2));
}

void tst_ItemModel::proxyColumnZeroChangeShowsTheChildrenOfItsNewCells_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("column 0 removed, the next one's cells have children") << QString("next has children");
    QTest::newRow("column 0 removed, its cells had children") << QString("removed had children");
    QTest::newRow("column inserted at 0") << QString("inserted");
}

// Only column 0 shows children: a column change under a parent that gives
// column 0 other cells shows their children (or no more the old cells'),
// also to a sort proxy stacked on the proxy that knew the row counts of every
// cell (not shown before).
void tst_ItemModel::proxyColumnZeroChangeShowsTheChildrenOfItsNewCells()
{
    QFETCH(QString, change);
    QStandardItemModel source;
    auto* parent = new QStandardItem("p");
    source.appendRow({ parent, new QStandardItem("p-b") });
    for (const QString& row : QStringList { "c", "d" }) {
        auto* first = new QStandardItem(row + "0");
        auto* second = new QStandardItem(row + "1");
        if (change == "next has children")
            second->appendRow(new QStandardItem(row + "1.0"));
        else
            first->appendRow(new QStandardItem(row + "0.0"));
        parent->appendRow({ first, second });
    }
    ProxyStack stack(2, ProxyStack::OwnRoot, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QVERIFY(proxy.AddModel(&source));
    stack.start(Stacked, Mode::QtTest);
    QSortFilterProxyModel& sorted = stack.sorted;
    QCOMPARE(dump(sorted, 2), dump(proxy, 2));

    if (change == "inserted")
        parent->insertColumns(0, 1);
    else
        parent->removeColumns(0, 1);

    QCOMPARE(dump(proxy, 2), dump(source, 2));
    QCOMPARE(dump(sorted, 2), dump(proxy, 2));
}

void tst_ItemModel::proxyColumnZeroChangeReachesAStackedSortProxyAsRowsAndColumns_data()
{
    QTest::addColumn<bool>("client");
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("depth");
    QTest::newRow("standard, inserted at 0, rows at depth 2") << false << "insert" << 2;
    QTest::newRow("standard, removed at 0, rows at depth 2") << false << "remove" << 2;
    QTest::newRow("standard, in and out at 0, rows at depth 3") << false << "insert + remove" << 3;
    QTest::newRow("client's tree, inserted at 0, rows at depth 2") << true << "insert" << 2;
    QTest::newRow("client's tree, removed at 0, rows at depth 2") << true << "remove" << 2;
    QTest::newRow("client's tree, removed at 0, rows at depth 3") << true << "remove" << 3;
}

namespace {

// Two top-level rows "p<row>", each with two rows of two rows of one row,
// in two columns: "<path>" and "<path>-b".
void fillDeep(QAbstractItemModel& model, const QModelIndex& parent, const QString& path, int depth)
{
    const int rows = depth == 4 ? 1 : 2;
    if (auto* standard = qobject_cast<QStandardItemModel*>(&model)) {
        QStandardItem* item = parent.isValid() ? standard->itemFromIndex(parent) : standard->invisibleRootItem();
        for (int row = 0; row < rows; ++row) {
            const QString text = path + QString::number(row);
            item->appendRow({ new QStandardItem(text), new QStandardItem(text + "-b") });
        }
    } else {
        model.insertColumns(0, 2, parent);
        model.insertRows(0, rows, parent);
        for (int row = 0; row < rows; ++row) {
            const QString text = path + QString::number(row);
            model.setData(model.index(row, 0, parent), text);
            model.setData(model.index(row, 1, parent), text + "-b");
        }
    }
    if (depth == 4)
        return;
    for (int row = 0; row < rows; ++row)
        fillDeep(model, model.index(row, 0, parent), path + QString::number(row) + ".", depth + 1);
}

} // namespace

// A column inserted or removed at 0 under a parent whose rows have children
// gives column 0 (which alone shows children) other cells. Views hear of it
// as rows and columns only: the children of the rows leave, the columns
// change, the children of the new cells come. A sort proxy stacked on the
// proxy then keeps what it mapped (it drops all at a layout change), and the
// held cells of the parent's rows follow their texts.
void tst_ItemModel::proxyColumnZeroChangeReachesAStackedSortProxyAsRowsAndColumns()
{
    QFETCH(bool, client);
    QFETCH(QString, change);
    QFETCH(int, depth);
    std::unique_ptr<QAbstractItemModel> source;
    if (client)
        source = std::make_unique<ClientTree>(2);
    else
        source = std::make_unique<QStandardItemModel>(0, 2);
    fillDeep(*source, QModelIndex(), "p", 1);
    ProxyStack stack(2, ProxyStack::OwnRoot, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QVERIFY(proxy.AddModel(source.get()));
    stack.start(Stacked, Mode::QtTest);
    QSortFilterProxyModel& sorted = stack.sorted;
    QVERIFY(stack.show(Extended | Expanded | AllSelected));
    QCOMPARE(dump(sorted, 2), dump(proxy, 2));
    // The parent whose rows stand at `depth`, and one elsewhere.
    const QModelIndex parent = depth == 2 ? source->index(1, 0) : source->index(1, 0, source->index(0, 0));
    const QModelIndex proxyParent = proxy.MapFromSource(parent);
    QVector<HeldText> held;
    const int rows = proxy.rowCount(proxyParent);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 2; ++column) {
            const QModelIndex cell = proxy.index(row, column, proxyParent);
            held.append({ cell, cell.data().toString() });
        }
    }
    held.append({ proxy.index(0, 1, proxy.index(0, 0)), QString("p0.0-b") });
    QSignalSpy layouts(&proxy, &QAbstractItemModel::layoutAboutToBeChanged);
    QSignalSpy sortedLayouts(&sorted, &QAbstractItemModel::layoutAboutToBeChanged);
    QSignalSpy removed(&proxy, &QAbstractItemModel::rowsRemoved);

    if (change.startsWith("insert"))
        QVERIFY(source->insertColumns(0, 1, parent));
    if (change.endsWith("remove"))
        QVERIFY(source->removeColumns(0, 1, parent));

    QCOMPARE(layouts.count(), 0);
    QCOMPARE(sortedLayouts.count(), 0);
    // The standard model's children go with their cell: they leave the
    // rows. The client's stay with the row, and so do their indexes, where a
    // column is inserted; a removed cell takes its children's indexes along,
    // as Qt has it.
    QCOMPARE(removed.count(), client && change == "insert" ? 0 : 2);
    QCOMPARE(dump(proxy, 2), dump(*source, 2));
    QCOMPARE(dump(sorted, 2), dump(proxy, 2));
    // A held cell is gone only where its cell left the proxy's two columns.
    int valid = 0;
    for (const HeldText& cell : qAsConst(held)) {
        if (!cell.index.isValid())
            continue;
        ++valid;
        QCOMPARE(cell.index.data().toString(), cell.text);
        QCOMPARE(proxy.index(cell.index.row(), cell.index.column(), cell.index.parent()), QModelIndex(cell.index));
    }
    QCOMPARE(valid, rows + 1);
    if (change == "insert") {
        QCOMPARE(held.first().index.column(), 1);
        QCOMPARE(held.first().index.data().toString(), held.first().text);
        QCOMPARE(held.first().index.parent(), proxyParent);
    }
    stack.view.repaint();
    QVERIFY(selectionConsistent(stack.view));
    stack.check();
}

void tst_ItemModel::proxyDataChangeCoversItsRows_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("children");
    QTest::addColumn<bool>("withRoot");
    for (const bool withRoot : { false, true }) {
        const char* root = withRoot ? ", root row" : "";
        QTest::addRow("first source%s", root) << 0 << false << withRoot;
        QTest::addRow("second source%s", root) << 1 << false << withRoot;
        QTest::addRow("children of the second%s", root) << 1 << true << withRoot;
    }
}

// A source reports a change of several rows at once: the proxy reports the
// same rows, where it shows them, up to its last column.
void tst_ItemModel::proxyDataChangeCoversItsRows()
{
    QFETCH(int, source);
    QFETCH(bool, children);
    QFETCH(bool, withRoot);
    QStandardItemModel sources[2];
    ProxyStack stack(2, withRoot, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    for (QStandardItemModel& model : sources) {
        for (int row = 0; row < 4; ++row) {
            auto* item = new QStandardItem(QStringLiteral("r%1").arg(row));
            for (int child = 0; child < 4; ++child)
                item->appendRow(new QStandardItem(QStringLiteral("c%1").arg(child)));
            model.appendRow(item);
        }
        QVERIFY(proxy.AddModel(&model));
    }
    stack.check();
    QStandardItemModel& changed = sources[source];
    const QModelIndex parent = children ? changed.index(2, 0) : QModelIndex();
    const QModelIndex top = stack.top();
    const QModelIndex proxyParent = children ? proxy.index(4 * source + 2, 0, top) : top;
    QCOMPARE(proxy.rowCount(proxyParent), children ? 4 : 8);
    const QSignalSpy spy(&proxy, &QAbstractItemModel::dataChanged);

    emit changed.dataChanged(changed.index(1, 0, parent), changed.index(3, 0, parent));

    QCOMPARE(spy.count(), 1);
    const int first = (children ? 0 : 4 * source) + 1;
    QCOMPARE(spy.at(0).at(0).toModelIndex(), proxy.index(first, 0, proxyParent));
    QCOMPARE(spy.at(0).at(1).toModelIndex(), proxy.index(first + 2, 1, proxyParent));
}

namespace {

// A client's table of two rows of two cells, each keeping any roles, filled
// as fillRoleRich fills a top level: setData with an invalid value takes a
// role, and a cell's roles can be taken quietly.
class RoleTable final : public QAbstractTableModel
{
public:
    RoleTable()
    {
        QStandardItemModel filled;
        fillRoleRich(filled);
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column)
                m_cells[row][column] = filled.itemData(filled.index(row, column));
        }
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 2; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        return cell(index).value(role == Qt::EditRole ? Qt::DisplayRole : role);
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override
    {
        const int kept = role == Qt::EditRole ? Qt::DisplayRole : role;
        if (value.isValid())
            cell(index).insert(kept, value);
        else
            cell(index).remove(kept);
        emit dataChanged(index, index, { role });
        return true;
    }
    void takeQuietly(const QModelIndex& index, int role) { cell(index).remove(role); }
    void clearQuietly(const QModelIndex& index) { cell(index).clear(); }

private:
    QMap<int, QVariant>& cell(const QModelIndex& index) { return m_cells[index.row()][index.column()]; }
    const QMap<int, QVariant>& cell(const QModelIndex& index) const { return m_cells[index.row()][index.column()]; }

    QMap<int, QVariant> m_cells[2][2];
};

// The roles the cells of `model` show, depth first: of every cell, its text,
// tool tip, user role and choice.
QStringList shownRoles(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex())
{
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex cell = model.index(row, column, parent);
            QString line;
            QDebug(&line).nospace() << row << "," << column;
            for (const int role :
                { int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::UserRole), kivui::Role::ChoiceIndex })
                QDebug(&line) << cell.data(role);
            lines << line;
        }
        for (const QString& line : shownRoles(model, model.index(row, 0, parent)))
            lines << "  " + line;
    }
    return lines;
}

} // namespace

void tst_ItemModel::proxyShowsExactlyTheRolesItsSourceCellHolds_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("route");
    for (const char* source : { "QStandardItemModel", "kivui::StandardItemModel", "sort proxy" }) {
        for (const QString& route : roleDroppingRoutes())
            QTest::addRow("%s/%s", source, qPrintable(route)) << QString(source) << route;
    }
    for (const char* route : { "setItemData with invalid values", "setItemData with fewer roles",
             "setData(QVariant()) per role", "quiet clears, then a range naming no role" })
        QTest::addRow("client's table/%s", route) << QString("client's table") << QString(route);
}

// The combining proxy's sources lose roles in every way a client takes them
// (a sort proxy source's, in its own source): the proxy, shown in a view, and
// a sort proxy stacked on it show exactly the roles each source cell holds.
void tst_ItemModel::proxyShowsExactlyTheRolesItsSourceCellHolds()
{
    QFETCH(QString, source);
    QFETCH(QString, route);
    QStandardItemModel plain;
    kivui::StandardItemModel own;
    QSortFilterProxyModel sorting;
    RoleTable table;
    QStandardItemModel* changed = source == "kivui::StandardItemModel" ? &own : &plain;
    fillRoleRich(*changed);
    sorting.setSourceModel(&plain);
    QAbstractItemModel* shown = source == "sort proxy" ? static_cast<QAbstractItemModel*>(&sorting)
        : source == "client's table"                   ? static_cast<QAbstractItemModel*>(&table)
                                                       : changed;
    ProxyStack stack(2, ProxyStack::SetRoot, Stacked);
    QVERIFY(stack.proxy.AddModel(shown));
    QVERIFY(stack.show(Expanded));
    const QStringList before = shownRoles(*shown);
    QCOMPARE(shownRoles(stack.proxy), before);

    if (source != "client's table") {
        dropRoles(*changed, changed->index(1, 1, changed->index(0, 0)), route);
    } else if (route == "quiet clears, then a range naming no role") {
        table.clearQuietly(table.index(1, 0));
        table.takeQuietly(table.index(1, 1), Qt::ToolTipRole);
        emit table.dataChanged(table.index(1, 0), table.index(1, 1));
    } else if (route == "setData(QVariant()) per role") {
        table.setData(table.index(1, 1), QVariant(), Qt::ToolTipRole);
        table.setData(table.index(1, 1), QVariant(), Qt::UserRole);
    } else if (route == "setItemData with invalid values") {
        table.setItemData(table.index(1, 1), { { Qt::ToolTipRole, QVariant() }, { Qt::UserRole, QVariant() } });
    } else {
        table.setItemData(table.index(1, 1), { { Qt::DisplayRole, "renamed" } });
    }

    QVERIFY(shownRoles(*shown) != before);
    QCOMPARE(shownRoles(stack.proxy), shownRoles(*shown));
    QCOMPARE(shownRoles(stack.sorted), shownRoles(stack.proxy));
}

namespace {

// A list whose layout change takes its second row's place into the first (as
// a source that lost track of its own indexes does): both cells' persistent
// indexes end on the first row.
class MergingList final : public QStringListModel
{
public:
    using QStringListModel::QStringListModel;
    void mergeSecondIntoFirst()
    {
        emit layoutAboutToBeChanged();
        QModelIndexList from;
        QModelIndexList to;
        for (const QModelIndex& index : persistentIndexList()) {
            if (index.row() == 1) {
                from.append(index);
                to.append(this->index(0, index.column()));
            }
        }
        changePersistentIndexList(from, to);
        emit layoutChanged();
    }
};

} // namespace

// A source pairs two held cells with one: the proxy keeps one index there
// and lets the other go, so that Qt goes on following both.
void tst_ItemModel::proxyNeverPairsTwoHeldIndexesWithOneCell()
{
    kivui::Combination_Model proxy;
    proxy.SetColumnCount(1);
    MergingList list({ "a", "b", "c" });
    QVERIFY(proxy.AddModel(&list));
    const QPersistentModelIndex first(proxy.index(0, 0));
    const QPersistentModelIndex second(proxy.index(1, 0));

    list.mergeSecondIntoFirst();
    QVERIFY(list.insertRows(0, 1));
    list.setData(list.index(0), "new");

    QCOMPARE(int(first.isValid()) + int(second.isValid()), 1);
    const QPersistentModelIndex& kept = first.isValid() ? first : second;
    QCOMPARE(kept.row(), 1);
    QCOMPARE(kept.data().toString(), QString("a"));
}

namespace {

QStandardItemModel* flatSource(const QString& name, int rows, QStandardItemModel* model)
{
    for (int row = 0; row < rows; ++row)
        model->appendRow(new QStandardItem(name + QString::number(row)));
    return model;
}

} // namespace

void tst_ItemModel::comboBoxModelStartsWithAll()
{
    QStringListModel channels({ "Channel 1", "Channel 2" });
    kivui::ComboBoxModel combo;
    QAbstractItemModelTester tester(&combo, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(combo.columnCount(), 1);
    QCOMPARE(combo.rowCount(), 1);
    const QModelIndex all = combo.index(0, 0);
    QCOMPARE(all.data().toString(), QString("All"));
    QCOMPARE(all.data(Qt::ToolTipRole).toString(), QString("All"));
    QCOMPARE(all.data(kivui::Role::AllRowValue), QVariant(0));
    QVERIFY(!(combo.flags(all) & Qt::ItemIsEditable));
    QVERIFY(combo.AddComboBoxModel(&channels));
    QCOMPARE(columnTexts(combo), QStringList({ "All", "Channel 1", "Channel 2" }));
}

void tst_ItemModel::comboBoxModelFollowsItsSourcesUnderABox_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("client");
    const QStringList changes { "insert before current", "remove current", "remove before current", "data current",
        "reset a", "sort a", "move b", "move b to a child", "delete a", "RemoveModel a", "DeleteModel a",
        "RemoveAllModels", "DeleteAllModels", "InsertModel at 0", "remove All row", "setData on combo",
        "SetColumnCount 0", "SetColumnCount 2", "SetRootModel" };
    for (const QString client : { "none", "AddComboBoxModel", "RemoveModel b", "insert into b", "delete b",
             "setCurrentIndex 0", "DeleteModel b" })
        for (const QString& change : changes)
            QTest::newRow(qPrintable(change + " / " + client)) << change << client;
}

// A combo box shows the model with a current item of the first source; the
// sources change in every way, and a client's slot on the box's current index
// change calls into the model. The box, a view over a sort proxy above and
// held indexes keep to what the model shows, and no change nests in another.
void tst_ItemModel::comboBoxModelFollowsItsSourcesUnderABox()
{
    QFETCH(QString, change);
    QFETCH(QString, client);
    QPointer<QStandardItemModel> a = flatSource("a", 3, new QStandardItemModel);
    QPointer<TestSupport::MovingItemModel> b = new TestSupport::MovingItemModel;
    flatSource("b", 3, b);
    b->item(1)->appendRow(new QStandardItem("b1.0"));
    QPointer<QStandardItemModel> c = flatSource("c", 2, new QStandardItemModel);
    kivui::ComboBoxModel combo;
    QObject owner;
    Nesting nesting;
    nesting.watch(&combo, &owner);
    QVERIFY(combo.AddComboBoxModel(a));
    QVERIFY(combo.AddComboBoxModel(b));
    Layers layers(&combo);
    layers.start(Stacked, Mode::Fatal);
    QSortFilterProxyModel& sorted = layers.sorted;
    sorted.sort(0, Qt::DescendingOrder);
    QComboBox box;
    box.setModel(&combo);
    box.setCurrentIndex(2);
    box.show();
    QVERIFY(layers.show(Expanded, &sorted));
    QTreeView& view = layers.view;
    view.selectionModel()->select(QItemSelection(sorted.index(0, 0), sorted.index(3, 0)), QItemSelectionModel::Select);
    QCOMPARE(box.currentText(), QString("a1"));
    QVector<HeldText> held;
    holdTexts(combo, QModelIndex(), held);

    bool armed = true;
    connect(&box, QOverload<int>::of(&QComboBox::currentIndexChanged), &owner, [&](int) {
        if (!std::exchange(armed, false))
            return;
        if (client == "AddComboBoxModel")
            combo.AddComboBoxModel(c);
        else if (client == "RemoveModel b")
            combo.RemoveModel(b);
        else if (client == "DeleteModel b")
            combo.DeleteModel(b);
        else if (client == "insert into b" && b)
            b->insertRow(0, new QStandardItem("b-new"));
        else if (client == "delete b")
            delete b.data();
        else if (client == "setCurrentIndex 0")
            box.setCurrentIndex(0);
    });

    if (change == "insert before current")
        a->insertRow(0, new QStandardItem("a-new"));
    else if (change == "remove current")
        a->removeRow(1);
    else if (change == "remove before current")
        a->removeRow(0);
    else if (change == "data current")
        a->item(1)->setText("a1-renamed");
    else if (change == "reset a")
        a->clear();
    else if (change == "sort a")
        a->sort(0, Qt::DescendingOrder);
    else if (change == "move b")
        QVERIFY(b->moveRows(QModelIndex(), 0, 1, QModelIndex(), 3));
    else if (change == "move b to a child")
        QVERIFY(b->moveRows(QModelIndex(), 2, 1, b->index(1, 0), 0));
    else if (change == "delete a")
        delete a.data();
    else if (change == "RemoveModel a")
        QVERIFY(combo.RemoveModel(a));
    else if (change == "DeleteModel a")
        QVERIFY(combo.DeleteModel(a));
    else if (change == "RemoveAllModels")
        combo.RemoveAllModels();
    else if (change == "DeleteAllModels")
        combo.DeleteAllModels();
    else if (change == "InsertModel at 0")
        QVERIFY(combo.InsertModel(0, c));
    else if (change == "remove All row")
        qobject_cast<QStandardItemModel*>(combo.GetModel(0))->removeRow(0);
    else if (change == "setData on combo")
        combo.setData(combo.index(2, 0), "a1-edited");
    else if (change == "SetColumnCount 0")
        combo.SetColumnCount(0);
    else if (change == "SetColumnCount 2")
        combo.SetColumnCount(2);
    else if (change == "SetRootModel") {
        QStandardItemModel root(0, 1);
        root.appendRow(new QStandardItem("root"));
        combo.SetRootModel(&root);
        QCOMPARE(combo.GetRootModel() == &root, false);
    }
    QCoreApplication::processEvents();

    QStringList expected;
    QVector<QAbstractItemModel*> models;
    combo.GetAllModels(models);
    for (QAbstractItemModel* model : qAsConst(models))
        expected << dump(*model, 1);
    if (combo.columnCount() > 0)
        QCOMPARE(dump(combo, 1), expected);
    else
        QCOMPARE(combo.rowCount(), 1 + (a ? a->rowCount() : 0) + (b ? b->rowCount() : 0));
    if (change != "data current" && change != "setData on combo")
        QVERIFY2(strayHeld(held).isEmpty(), qPrintable(strayHeld(held).join("; ")));
    QVERIFY2(nesting.deepest <= 1, qPrintable(nesting.log.join(", ")));
    QCOMPARE(nesting.depth, 0);
    QCOMPARE(box.count(), combo.rowCount());
    if (box.currentIndex() >= 0)
        QCOMPARE(box.currentText(), combo.index(box.currentIndex(), 0).data().toString());
    QVERIFY(selectionConsistent(view));
    view.viewport()->repaint();
    box.repaint();
    delete a.data();
    delete b.data();
    delete c.data();
}

void tst_ItemModel::comboBoxModelSurvivesEveryDestructionOrder_data()
{
    QTest::addColumn<QString>("order");
    for (const QString order : { "sources model box", "sources box model", "model sources box", "model box sources",
             "box sources model", "box model sources", "model child of box", "sources children of model",
             "model deleteLater from its rowsRemoved", "model deleted from a source's signal before it" })
        QTest::newRow(qPrintable(order)) << order;
}

// The sources, the model and a combo box showing it with a current item go
// in every order.
void tst_ItemModel::comboBoxModelSurvivesEveryDestructionOrder()
{
    QFETCH(QString, order);
    auto* box = new QComboBox;
    QPointer<QComboBox> boxAlive(box);
    auto* combo = new kivui::ComboBoxModel(order == "model child of box" ? box : nullptr);
    QPointer<kivui::ComboBoxModel> comboAlive(combo);
    QObject* sourceParent = order == "sources children of model" ? combo : nullptr;
    QPointer<QStandardItemModel> a = flatSource("a", 3, new QStandardItemModel(sourceParent));
    QPointer<QStandardItemModel> b = flatSource("b", 2, new QStandardItemModel(sourceParent));
    QObject client;
    if (order == "model deleted from a source's signal before it") {
        // Connected before the model follows the source.
        connect(a, &QAbstractItemModel::rowsAboutToBeRemoved, &client, [&] { delete comboAlive.data(); });
    }
    QVERIFY(combo->AddComboBoxModel(a));
    QVERIFY(combo->AddComboBoxModel(b));
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(combo);
    QAbstractItemModelTester sortedTester(&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal);
    box->setModel(combo);
    box->setCurrentIndex(4);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    const auto deleteSources = [&] {
        delete a.data();
        QCoreApplication::processEvents();
        delete b.data();
        QCoreApplication::processEvents();
    };
    const auto deleteModel = [&] {
        delete comboAlive.data();
        QCoreApplication::processEvents();
    };
    const auto deleteBox = [&] {
        delete boxAlive.data();
        QCoreApplication::processEvents();
    };
    if (order.startsWith("model deleteLater")) {
        connect(combo, &QAbstractItemModel::rowsRemoved, &client, [&] { comboAlive->deleteLater(); });
        a->removeRow(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!comboAlive);
        deleteSources();
        deleteBox();
        return;
    }
    if (order == "model deleted from a source's signal before it") {
        a->removeRow(0);
        QVERIFY(!comboAlive);
        QCOMPARE(box->count(), 0);
        deleteSources();
        deleteBox();
        return;
    }
    const QStringList steps = order.split(' ');
    if (order == "model child of box" || order == "sources children of model") {
        deleteSources();
        deleteBox();
        deleteModel();
        deleteSources();
        return;
    }
    for (const QString& step : steps) {
        if (step == "sources")
            deleteSources();
        else if (step == "model")
            deleteModel();
        else
            deleteBox();
        if (boxAlive) {
            boxAlive->repaint();
            if (comboAlive)
                QCOMPARE(boxAlive->count(), comboAlive->rowCount());
        }
        if (comboAlive)
            QCOMPARE(comboAlive->rowCount(), 1 + (a ? a->rowCount() : 0) + (b ? b->rowCount() : 0));
    }
}
namespace {

// Rows "d", "c", "b", "a" under the top level, "d" with one child.
QStandardItemModel* reversedRows(QStandardItemModel* model)
{
    for (const char* text : { "d", "c", "b", "a" })
        model->appendRow(new QStandardItem(text));
    model->item(0)->appendRow(new QStandardItem("d.0"));
    return model;
}

} // namespace

void tst_ItemModel::proxyIndexMadeInsideALayoutChangeLeavesHeldIndexesFollowed_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("withTester");
    for (const char* when : { "source announcement, after the proxy", "source completion, before the proxy" })
        for (const char* change : { "sort", "move" })
            for (const bool withTester : { true, false })
                QTest::addRow("%s/%s/%s", when, change, withTester ? "tester" : "no tester")
                    << QString(when) << QString(change) << withTester;
}

// A client holds a top-level proxy row from a slot inside a source's layout
// change (sorting, a row move): afterwards it shows its cell or is invalid,
// every index held before still follows its cell through a later change, and
// letting go of the client's index leaves the others in Qt's records.
void tst_ItemModel::proxyIndexMadeInsideALayoutChangeLeavesHeldIndexesFollowed()
{
    QFETCH(QString, when);
    QFETCH(QString, change);
    QFETCH(bool, withTester);
    QStandardItemModel other;
    other.appendRow(new QStandardItem("x"));
    auto* source = new TestSupport::MovingItemModel;
    reversedRows(source);
    QObject client;
    auto proxy = std::make_unique<kivui::Combination_Model>();
    std::unique_ptr<QPersistentModelIndex> made;
    QString madeText;
    const auto makeIndex = [&] {
        const QModelIndex index = proxy->index(4, 0);
        made.reset(new QPersistentModelIndex(index));
        madeText = index.data().toString();
    };
    proxy->SetColumnCount(1);
    QVERIFY(proxy->AddModel(&other));
    if (when.startsWith("source completion")) {
        connect(source, &QAbstractItemModel::layoutChanged, &client, makeIndex);
        connect(source, &QAbstractItemModel::rowsMoved, &client, makeIndex);
    }
    QVERIFY(proxy->AddModel(source));
    if (when.startsWith("source announcement")) {
        connect(source, &QAbstractItemModel::layoutAboutToBeChanged, &client, makeIndex);
        connect(source, &QAbstractItemModel::rowsAboutToBeMoved, &client, makeIndex);
    }
    // Qt's tester holds every top-level row inside a layout change.
    std::unique_ptr<QAbstractItemModelTester> tester;
    if (withTester)
        tester.reset(new QAbstractItemModelTester(proxy.get(), QAbstractItemModelTester::FailureReportingMode::Fatal));
    // "d" is held: the change takes it to the place the client's index is made on.
    auto held = std::make_unique<QPersistentModelIndex>(proxy->index(1, 0));
    const QPersistentModelIndex heldChild(proxy->index(0, 0, *held));
    QCOMPARE(held->data().toString(), QString("d"));

    if (change == "sort")
        source->sort(0);
    else
        QVERIFY(source->moveRows(QModelIndex(), 0, 1, QModelIndex(), 4));
    disconnect(source, nullptr, &client, nullptr);

    QVERIFY(made);
    QStringList wrong;
    // With the tester the client's index joins Qt's record of a row held
    // before the change, and follows that row: only a fresh one is checked.
    if (!withTester && made->isValid() && made->data().toString() != madeText)
        wrong << QString("made on '%1', shows '%2'").arg(madeText, made->data().toString());
    if (held->data().toString() != "d" || held->row() != 4)
        wrong << QString("held 'd' at row %1 shows '%2'").arg(held->row()).arg(held->data().toString());
    made.reset();
    source->insertRow(0, new QStandardItem("new"));
    if (held->data().toString() != "d" || held->row() != 5)
        wrong << QString("after an insertion, held 'd' at row %1 shows '%2'")
                     .arg(held->row())
                     .arg(held->data().toString());
    if (heldChild.data().toString() != "d.0")
        wrong << QString("held 'd.0' shows '%1'").arg(heldChild.data().toString());
    // The held index is let go after the proxy: Qt must have it in its records.
    tester.reset();
    proxy.reset();
    held.reset();
    delete source;
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
}

// A client's slot on one source's header change deletes another source while
// setHeaderData writes the header to every source.
void tst_ItemModel::proxySetHeaderDataSkipsASourceAClientDeleted()
{
    kivui::Combination_Model proxy;
    proxy.SetColumnCount(1);
    QPointer<QStandardItemModel> a = makeSource("a", 2, nullptr);
    QPointer<QStandardItemModel> b = makeSource("b", 2, nullptr);
    QVERIFY(proxy.AddModel(a));
    QVERIFY(proxy.AddModel(b));
    QObject client;
    connect(a, &QAbstractItemModel::headerDataChanged, &client, [&] { delete b.data(); });

    QVERIFY(proxy.setHeaderData(0, Qt::Horizontal, "name"));

    QVERIFY(b.isNull());
    QCOMPARE(proxy.headerData(0, Qt::Horizontal).toString(), QString("name"));
    QCOMPARE(a->headerData(0, Qt::Horizontal).toString(), QString("name"));
    QCOMPARE(proxy.GetModelCount(), 1);
    delete a.data();
}

void tst_ItemModel::proxyFollowsEveryRootModelChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("withRootRow");
    QTest::addColumn<bool>("inside");
    const QStringList changes { "column inserted at 0", "column inserted at the end", "column removed at 0",
        "last column removed", "every column removed", "root reset, same row", "root reset, no rows",
        "root reset, row and wider", "root sorted", "root data", "root row removed", "root row added",
        "root header data", "vertical header data", "setHeaderData", "setHeaderData vertical",
        "SetColumnCount past the bound", "SetColumnCount 3", "SetColumnCount 0", "root destroyed",
        "insertColumns on the proxy", "removeColumns on the proxy", "root column moved", "root row moved" };
    for (const QString& change : changes)
        for (const bool withRootRow : { false, true })
            for (const bool inside : { false, true })
                QTest::addRow("%s/%s/%s", qPrintable(change), withRootRow ? "root row" : "no root row",
                    inside ? "inside a source's change" : "alone")
                    << change << withRootRow << inside;
}

// The root model changes in every way, alone or from a client's slot inside a
// source's rows insertion, under a tree view with a selection, a sort proxy
// and Qt's testers: the proxy then shows the sources below the root row it
// has, held cells show their text or are invalid, and no pair nests.
void tst_ItemModel::proxyFollowsEveryRootModelChange()
{
    QFETCH(QString, change);
    QFETCH(bool, withRootRow);
    QFETCH(bool, inside);
    auto* root = new TestSupport::MovingItemModel(0, 2);
    root->setHorizontalHeaderLabels({ "h0", "h1" });
    if (withRootRow) {
        root->appendRow({ new QStandardItem("root"), new QStandardItem("root-b") });
        root->appendRow({ new QStandardItem("second"), new QStandardItem("second-b") });
    }
    QPointer<QStandardItemModel> rootAlive(root);
    kivui::Combination_Model proxy;
    proxy.SetRootModel(root);
    QStandardItemModel* a = makeSource("a", 3, &proxy);
    QStandardItemModel* b = makeSource("b", 2, &proxy);
    QVERIFY(proxy.AddModel(a));
    QVERIFY(proxy.AddModel(b));
    QObject client;
    Nesting nesting;
    nesting.watch(&proxy, &client);
    Layers layers(&proxy);
    layers.start(Stacked, Mode::Fatal);
    QSortFilterProxyModel& sorted = layers.sorted;
    QVERIFY(layers.show(Extended | Expanded));
    QTreeView& view = layers.view;
    const QModelIndex top = withRootRow ? proxy.index(0, 0) : QModelIndex();
    view.selectionModel()->select(proxy.index(1, 1, top), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.selectionModel()->setCurrentIndex(proxy.index(0, 1, proxy.index(1, 0, top)), QItemSelectionModel::NoUpdate);
    QVector<HeldText> held;
    holdTexts(proxy, QModelIndex(), held);
    QCOMPARE(proxy.columnCount(), 2);

    // Views learn of a root row whose text changes: a data change of its
    // cells, a layout change or a reset.
    const QString rootBefore = withRootRow ? proxy.index(0, 0).data().toString() : QString();
    bool rootRowTold = false;
    connect(&proxy, &QAbstractItemModel::dataChanged, &client, [&](const QModelIndex& topLeft) {
        rootRowTold = rootRowTold || (topLeft.row() == 0 && !topLeft.internalPointer());
    });
    connect(&proxy, &QAbstractItemModel::layoutChanged, &client, [&] { rootRowTold = true; });
    connect(&proxy, &QAbstractItemModel::modelReset, &client, [&] { rootRowTold = true; });
    // Views learn of header sections whose text changes.
    const QStringList headersBefore { proxy.headerData(0, Qt::Horizontal).toString(),
        proxy.headerData(1, Qt::Horizontal).toString() };
    bool headerTold = false;
    connect(&proxy, &QAbstractItemModel::headerDataChanged, &client, [&] { headerTold = true; });
    connect(&proxy, &QAbstractItemModel::layoutChanged, &client, [&] { headerTold = true; });
    connect(&proxy, &QAbstractItemModel::modelReset, &client, [&] { headerTold = true; });
    const auto act = [&] {
        if (change == "column inserted at 0")
            root->insertColumn(0);
        else if (change == "column inserted at the end")
            root->insertColumn(2);
        else if (change == "column removed at 0")
            root->removeColumn(0);
        else if (change == "last column removed")
            root->removeColumn(1);
        else if (change == "every column removed")
            root->removeColumns(0, 2);
        else if (change == "root reset, same row") {
            root->clear();
            root->setColumnCount(2);
            if (withRootRow)
                root->appendRow({ new QStandardItem("root"), new QStandardItem("root-b") });
        } else if (change == "root reset, no rows") {
            root->clear();
            root->setColumnCount(2);
        } else if (change == "root reset, row and wider") {
            root->clear();
            root->appendRow(
                { new QStandardItem("new root"), new QStandardItem("new root-b"), new QStandardItem("new root-c") });
        } else if (change == "root sorted")
            root->sort(0, Qt::DescendingOrder);
        else if (change == "root data")
            root->setData(root->index(0, 0), "renamed");
        else if (change == "root row removed")
            root->removeRow(0);
        else if (change == "root row added")
            root->insertRow(0, { new QStandardItem("added root"), new QStandardItem("added-b") });
        else if (change == "root header data")
            root->setHeaderData(1, Qt::Horizontal, "second column");
        else if (change == "vertical header data")
            root->setHeaderData(0, Qt::Vertical, "first row");
        else if (change == "setHeaderData")
            proxy.setHeaderData(1, Qt::Horizontal, "second column");
        else if (change == "setHeaderData vertical")
            proxy.setHeaderData(0, Qt::Vertical, "first row");
        else if (change == "SetColumnCount past the bound")
            proxy.SetColumnCount(kivui::TreeViewItem::MaxCount + 1);
        else if (change == "SetColumnCount 3")
            proxy.SetColumnCount(3);
        else if (change == "SetColumnCount 0")
            proxy.SetColumnCount(0);
        else if (change == "root destroyed")
            delete root;
        else if (change == "insertColumns on the proxy")
            proxy.insertColumns(1, 2, proxy.index(0, 0));
        else if (change == "removeColumns on the proxy")
            proxy.removeColumns(0, 1, proxy.index(1, 0));
        else if (change == "root column moved")
            root->moveColumns(QModelIndex(), 0, 1, QModelIndex(), 2);
        else if (change == "root row moved")
            root->moveRows(QModelIndex(), 1, 1, QModelIndex(), 0);
    };
    if (inside) {
        bool armed = true;
        connect(b, &QAbstractItemModel::rowsAboutToBeInserted, &client, [&] {
            if (std::exchange(armed, false))
                act();
        });
        b->appendRow({ new QStandardItem("b2"), new QStandardItem("b2-b") });
        QVERIFY(!armed);
    } else {
        act();
    }

    QVERIFY2(nesting.deepest <= 1, qPrintable(nesting.log.join(", ")));
    QCOMPARE(nesting.depth, 0);
    const int columns = rootAlive ? rootAlive->columnCount() : 0;
    QCOMPARE(proxy.columnCount(), columns);
    // A row the root gains at 0 (added, or brought by a reset) stands above the sources.
    const bool rootRow = rootAlive && rootAlive->rowCount() > 0
        && (withRootRow || change == "root row added" || change.startsWith("root reset"))
        && change != "root row removed";
    // The root row shows the root's first cell in every column.
    QString rootText;
    if (rootRow)
        rootText = rootAlive->index(0, 0).data().toString();
    if (rootRow && rootText.isNull())
        rootText = QString(""); // an empty first cell still stands above the sources
    // A root row removed takes every source with it, as does the root's end.
    const bool emptied = !rootAlive || (withRootRow && change == "root row removed");
    const QVector<QAbstractItemModel*> sources
        = emptied ? QVector<QAbstractItemModel*>() : QVector<QAbstractItemModel*> { a, b };
    if (emptied)
        QCOMPARE(proxy.rowCount(), rootRow ? 1 : 0);
    if (columns > 0) {
        const QStringList shown = dump(proxy, columns);
        const QStringList expected = expectedDump(sources, rootText, columns);
        QVERIFY2(shown == expected, qPrintable(shown.join(" / ") + "  EXPECTED  " + expected.join(" / ")));
        QCOMPARE(dump(sorted, columns), dump(proxy, columns));
    }
    if (rootAlive && proxy.columnCount() >= 2) {
        const QStringList headersAfter { proxy.headerData(0, Qt::Horizontal).toString(),
            proxy.headerData(1, Qt::Horizontal).toString() };
        if (headersAfter != headersBefore)
            QVERIFY2(headerTold, qPrintable("headers " + headersAfter.join(",") + ", views not told"));
    }
    if (withRootRow && rootRow && proxy.index(0, 0).data().toString() != rootBefore)
        QVERIFY2(
            rootRowTold, qPrintable("root row shows '" + proxy.index(0, 0).data().toString() + "', views not told"));
    // The root row's cells show whatever the root's first cell holds now.
    held.erase(std::remove_if(held.begin(), held.end(),
                   [](const HeldText& h) { return h.index.isValid() && !h.index.internalPointer(); }),
        held.end());
    const QStringList stray = strayHeld(held);
    QVERIFY2(stray.isEmpty(), qPrintable(stray.join("; ")));
    for (const HeldText& h : qAsConst(held))
        QVERIFY(!h.index.isValid() || h.index.column() < columns);
    QVERIFY(selectionConsistent(view));
    if (rootAlive)
        QCOMPARE(proxy.headerData(0, Qt::Horizontal), rootAlive->headerData(0, Qt::Horizontal));
    if (change == "setHeaderData")
        QCOMPARE(proxy.headerData(1, Qt::Horizontal).toString(), QString("second column"));
    view.expandAll();
    QVERIFY(selectionConsistent(view));
    if (rootAlive && change != "root destroyed")
        delete root;
}

void tst_ItemModel::proxyIndexMadeInsideALayoutChangeOnAnotherSourceKeepsItsCell_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("otherFirst");
    QTest::addColumn<bool>("rootRow");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("withTester");
    for (const char* where : { "other source's row", "other source's child" })
        for (const bool otherFirst : { true, false })
            for (const bool rootRow : { false, true })
                for (const char* change : { "sort", "move", "column inserted at 0" })
                    for (const bool withTester : { true, false })
                        QTest::addRow("%s/%s/%s/%s/%s", where, otherFirst ? "before it" : "after it",
                            rootRow ? "root row" : "no root row", change, withTester ? "tester" : "no tester")
                            << QString(where) << otherFirst << rootRow << QString(change) << withTester;
}

// A client holds a cell of another source from a slot inside one source's
// layout change: that cell did not move, and the index still shows it.
void tst_ItemModel::proxyIndexMadeInsideALayoutChangeOnAnotherSourceKeepsItsCell()
{
    QFETCH(QString, where);
    QFETCH(bool, otherFirst);
    QFETCH(bool, rootRow);
    QFETCH(QString, change);
    QFETCH(bool, withTester);
    QStandardItemModel other;
    other.appendRow(new QStandardItem("x0"));
    other.appendRow(new QStandardItem("x1"));
    other.item(1)->appendRow(new QStandardItem("x1.0"));
    auto* source = new TestSupport::MovingItemModel;
    reversedRows(source);
    ProxyStack stack(1, rootRow, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QVERIFY(proxy.AddModel(otherFirst ? static_cast<QAbstractItemModel*>(&other) : source));
    QVERIFY(proxy.AddModel(otherFirst ? static_cast<QAbstractItemModel*>(source) : &other));
    if (withTester)
        stack.check(Mode::Fatal);
    const QModelIndex top = stack.top();
    const int x1 = otherFirst ? 1 : source->rowCount() + 1;
    std::unique_ptr<QPersistentModelIndex> made;
    QString madeText;
    QObject client;
    const auto makeIndex = [&] {
        const QModelIndex row = proxy.index(x1, 0, top);
        const QModelIndex index = where == "other source's row" ? row : proxy.index(0, 0, row);
        made.reset(new QPersistentModelIndex(index));
        madeText = index.data().toString();
    };
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, &client, makeIndex);
    connect(source, &QAbstractItemModel::rowsAboutToBeMoved, &client, makeIndex);
    connect(source, &QAbstractItemModel::columnsAboutToBeInserted, &client, makeIndex);
    if (change == "sort")
        source->sort(0);
    else if (change == "move")
        QVERIFY(source->moveRows(QModelIndex(), 2, 2, QModelIndex(), 0));
    else
        QVERIFY(source->insertColumn(0));
    disconnect(source, nullptr, &client, nullptr);
    QVERIFY(made);
    QCOMPARE(madeText, QString(where == "other source's row" ? "x1" : "x1.0"));
    const QString shows = made->data().toString();
    made.reset();
    delete source;
    QVERIFY2(shows == madeText, qPrintable(QString("made on '%1', shows '%2'").arg(madeText, shows)));
}

void tst_ItemModel::proxySetHeaderDataFromWhichAClientDeletesTheProxy_data()
{
    QTest::addColumn<QString>("signal");
    QTest::newRow("proxy's header change") << QString("proxy");
    QTest::newRow("root's header change") << QString("root");
    QTest::newRow("a source's header change") << QString("source");
}

// A client deletes the proxy from a slot on a header change that
// setHeaderData causes: nothing reads the freed proxy.
void tst_ItemModel::proxySetHeaderDataFromWhichAClientDeletesTheProxy()
{
    QFETCH(QString, signal);
    QStandardItemModel root(0, 1);
    QStandardItemModel a;
    fillParents(a, 2, 1);
    QStandardItemModel b;
    fillParents(b, 2, 1);
    QPointer<kivui::Combination_Model> proxy(new kivui::Combination_Model);
    proxy->SetRootModel(&root);
    QVERIFY(proxy->AddModel(&a));
    QVERIFY(proxy->AddModel(&b));
    QObject client;
    const auto kill = [&] { delete proxy.data(); };
    if (signal == "proxy")
        connect(proxy, &QAbstractItemModel::headerDataChanged, &client, kill);
    else if (signal == "root")
        connect(&root, &QAbstractItemModel::headerDataChanged, &client, kill);
    else
        connect(&a, &QAbstractItemModel::headerDataChanged, &client, kill);
    QVERIFY(proxy->setHeaderData(0, Qt::Horizontal, "name"));
    QVERIFY(proxy.isNull());
    QCOMPARE(b.headerData(0, Qt::Horizontal).toString(), QString(signal == "source" ? "name" : "1"));
}

namespace {

// A filtering source over `inner` (a0..a2 with a child each, then xa3) and a
// source `b` after it.
void fillFilteredInner(QStandardItemModel& inner)
{
    for (const char* text : { "a0", "a1", "a2" }) {
        QList<QStandardItem*> row { new QStandardItem(text), new QStandardItem(QString(text) + "-b") };
        row.first()->appendRow({ new QStandardItem(QString(text) + ".0"), new QStandardItem("c") });
        inner.appendRow(row);
    }
    inner.appendRow(new QStandardItem("xa3"));
}

} // namespace

void tst_ItemModel::proxyIndexMadeWhileAFilteringSourceChangesItsCountKeepsItsCell_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("rootRow");
    QTest::addColumn<bool>("withViews");
    for (const char* how : { "b row", "b child", "b row by MapFromSource", "b child by MapFromSource",
             "parent() of a b child", "b cell past b's columns", "own row" })
        for (const char* change : { "filtered out", "filtered in" })
            for (const bool rootRow : { false, true })
                for (const bool withViews : { false, true })
                    QTest::addRow("%s/%s/%s/%s", how, change, rootRow ? "root row" : "no root row",
                        withViews ? "views" : "no views")
                        << QString(how) << QString(change) << rootRow << withViews;
}

// A client makes an index from a slot on the filtering source's layout change,
// which changes the filter's count: the index keeps its cell.
void tst_ItemModel::proxyIndexMadeWhileAFilteringSourceChangesItsCountKeepsItsCell()
{
    QFETCH(QString, how);
    QFETCH(QString, change);
    QFETCH(bool, rootRow);
    QFETCH(bool, withViews); // views hold every cell: the made index is then no new one
    QStandardItemModel inner;
    fillFilteredInner(inner);
    QSortFilterProxyModel filtering;
    filtering.setSourceModel(&inner);
    filtering.setFilterRegularExpression(QStringLiteral("^[^x]"));
    QStandardItemModel b;
    for (const char* text : { "b0", "b1", "b2" })
        b.appendRow(new QStandardItem(text)); // one column: column 1 of its rows is past them
    b.item(1)->appendRow(new QStandardItem("b1.0"));
    ProxyStack stack(2, rootRow, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QVERIFY(proxy.AddModel(&filtering));
    QVERIFY(proxy.AddModel(&b));
    stack.check(Mode::Fatal);
    // Not shown: the view only holds what it selected.
    QTreeView& view = stack.view;
    if (withViews) {
        stack.stackSorted(Mode::Fatal);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.setModel(&proxy);
        view.expandAll();
        view.selectAll();
    }
    const QModelIndex top = stack.top();
    QPersistentModelIndex made;
    QString madeText;
    QPersistentModelIndex madeCell; // the source cell it was made on
    QObject client;
    connect(&filtering, &QAbstractItemModel::layoutAboutToBeChanged, &client, [&] {
        if (made.isValid())
            return;
        QModelIndex index;
        const int b1 = filtering.rowCount() + 1;
        if (how == "b row")
            index = proxy.index(b1, 0, top);
        else if (how == "b child")
            index = proxy.index(0, 0, proxy.index(b1, 0, top));
        else if (how == "b row by MapFromSource")
            index = proxy.MapFromSource(b.index(1, 0));
        else if (how == "b child by MapFromSource")
            index = proxy.MapFromSource(b.index(0, 0, b.index(1, 0)));
        else if (how == "parent() of a b child")
            index = proxy.parent(proxy.index(0, 0, proxy.index(b1, 0, top)));
        else if (how == "b cell past b's columns")
            index = proxy.index(b1, 1, top);
        else
            index = proxy.index(0, 0, top);
        made = index;
        madeText = index.data().toString();
        madeCell = proxy.MapToSource(index.sibling(index.row(), 0));
    });
    if (change == "filtered out")
        inner.setItem(1, 0, new QStandardItem("xa1"));
    else
        inner.setItem(3, 0, new QStandardItem("a3"));
    QVERIFY(madeCell.isValid());
    if (how == "own row") {
        // Its row may have moved: invalid, or still on its cell.
        QVERIFY2(!made.isValid() || made.data().toString() == madeText, qPrintable(made.data().toString()));
    } else {
        QVERIFY2(made.isValid(), "the index on an untouched cell of b went");
        QCOMPARE(made.row(), proxy.MapFromSource(madeCell).row());
        QCOMPARE(made.parent(), proxy.MapFromSource(madeCell).parent());
        QCOMPARE(made.data().toString(), madeText);
    }
    QCOMPARE(dump(proxy, 2, top), dump(filtering, 2) + dump(b, 2));
    if (withViews)
        QVERIFY(selectionConsistent(view));
}

void tst_ItemModel::proxyHeldCellPastASourcesColumnsStaysAcrossAnotherLayoutChange_data()
{
    QTest::addColumn<QString>("change");
    for (const char* change : { "sort", "rows moved", "column inserted at 0" })
        QTest::newRow(change) << QString(change);
}

// A cell of b's row past b's own columns (the proxy shows the root's), held
// as the current index, stays on its row through another source's layout
// change.
void tst_ItemModel::proxyHeldCellPastASourcesColumnsStaysAcrossAnotherLayoutChange()
{
    QFETCH(QString, change);
    TestSupport::MovingItemModel a;
    for (const char* text : { "a2", "a0", "a1" })
        a.appendRow({ new QStandardItem(text), new QStandardItem("x") });
    QStandardItemModel b;
    for (const char* text : { "b0", "b1" })
        b.appendRow(new QStandardItem(text));
    ProxyStack stack(2, ProxyStack::SetRoot, Unchecked);
    kivui::Combination_Model& proxy = stack.proxy;
    QVERIFY(proxy.AddModel(&a));
    QVERIFY(proxy.AddModel(&b));
    stack.check(Mode::Fatal);
    QVERIFY(stack.show());
    QTreeView& view = stack.view;
    // The cell has no flags of its own: a client makes it current through the selection model.
    view.selectionModel()->setCurrentIndex(proxy.index(4, 1), QItemSelectionModel::NoUpdate);
    const QPersistentModelIndex held = proxy.index(4, 1);
    if (change == "sort")
        a.sort(0);
    else if (change == "rows moved")
        QVERIFY(a.moveRows(QModelIndex(), 0, 1, QModelIndex(), 3));
    else
        QVERIFY(a.insertColumn(0));
    QVERIFY2(held.isValid(), "a held cell of b went with a's change");
    QCOMPARE(held.row(), 4);
    QCOMPARE(held.column(), 1);
    QCOMPARE(view.currentIndex(), proxy.index(4, 1));
}

// A client deletes the proxy once a source it shows is destroyed (a slot on
// the source's own signal): DeleteAllModels stops there.
void tst_ItemModel::proxyDeletedWhenASourceDiesInDeleteAllModels()
{
    QStandardItemModel root(0, 1);
    QPointer<kivui::Combination_Model> proxy(new kivui::Combination_Model);
    proxy->SetRootModel(&root);
    QPointer<QStandardItemModel> a = makeSource("a", 2, nullptr);
    QPointer<QStandardItemModel> b = makeSource("b", 2, nullptr);
    QVERIFY(proxy->AddModel(a));
    QVERIFY(proxy->AddModel(b));
    QObject client;
    connect(a, &QObject::destroyed, &client, [&] { delete proxy.data(); });
    proxy->DeleteAllModels();
    QVERIFY(proxy.isNull());
    QVERIFY(a.isNull());
    delete b.data();
}
