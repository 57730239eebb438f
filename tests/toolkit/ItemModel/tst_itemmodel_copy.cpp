#include "tst_itemmodel.h"

#include "ItemModel/CombinationModel.h"
#include "ItemModel/ItemDataRole.h"
#include "ItemModel/StandardItem.h"
#include "ItemModel/StandardItemModel.h"
#include "ModelStack.h"
#include "TestSupport/MovingItemModel.h"

#include <QAbstractItemModelTester>
#include <QIdentityProxyModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <utility>
#include <vector>

using namespace ModelStack;

void tst_ItemModel::copyCopiesSourcesInOrder()
{
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    QStandardItemModel* a = makeSource("a", 2, &copy);
    QStandardItemModel* b = makeSource("b", 3, &copy);
    QSignalSpy about(&copy, &kivui::CombinationModel::SignalModelAboutToBeInserted);
    QSignalSpy inserted(&copy, &kivui::CombinationModel::SignalModelInserted);
    QVERIFY(copy.AddModel(a));
    QVERIFY(copy.AddModel(b));
    QCOMPARE(about.count(), 2);
    QCOMPARE(inserted[1][0].value<QStandardItemModel*>(), b);
    QCOMPARE(dump(copy, 2), expectedDump({ a, b }, QString(), 2));
    QCOMPARE(copy.GetModelBeginRow(b), 2);
    QCOMPARE(copy.GetModelBeginRow(&copy), 5);
    QCOMPARE(copy.MapFromSource(b->index(1, 0)), copy.index(3, 0));
    QCOMPARE(copy.MapToSource(copy.index(3, 1)), b->index(1, 1));
    const QModelIndex deep = b->index(1, 1, b->index(1, 0));
    QCOMPARE(copy.MapToSource(copy.MapFromSource(deep)), deep);
    QCOMPARE(copy.MapFromSource(deep).data().toString(), QString("b1.1-b"));
    QCOMPARE(copy.GetSourceModel(copy.index(0, 1, copy.index(3, 0))), b);
    QCOMPARE(copy.GetModel(copy.index(1, 0)), a);
    QCOMPARE(copy.GetModel(1), b);
    QVERIFY(!copy.GetModel(2));
    QVERIFY(copy.IsExitSourceModel(a));
    QVERIFY(dynamic_cast<kivui::StandardItem*>(copy.item(0, 0)) == nullptr); // clones keep the source's kind

    QStandardItemModel* c = makeSource("c", 2, &copy);
    QVERIFY(copy.InsertModel(0, c));
    QCOMPARE(dump(copy, 2), expectedDump({ c, a, b }, QString(), 2));
    QVector<QStandardItemModel*> all;
    copy.GetAllModels(all);
    QCOMPARE(all, (QVector<QStandardItemModel*> { c, a, b }));

    QVERIFY(copy.RemoveModel(a));
    QCOMPARE(dump(copy, 2), expectedDump({ c, b }, QString(), 2));
    QVERIFY(!copy.RemoveModel(a));
    copy.RemoveAllModels();
    QCOMPARE(copy.rowCount(), 0);
}

void tst_ItemModel::copyRefusals()
{
    kivui::CombinationModel copy;
    QStandardItemModel source(1, 1);
    QVERIFY(!copy.AddModel(nullptr));
    QVERIFY(!copy.InsertModel(1, &source));
    copy.appendRow(new QStandardItem("own row"));
    QVERIFY(!copy.AddModel(&source)); // the root already has children
    copy.removeRow(0);
    QVERIFY(copy.AddModel(&source));
    QVERIFY(!copy.AddModel(&source));
}

void tst_ItemModel::copyUnderRootIndex()
{
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    copy.appendRow(new QStandardItem("devices"));
    copy.appendRow(new QStandardItem("after"));
    copy.SetRootIndex(copy.index(0, 0));
    QCOMPARE(copy.RootIndex(), copy.index(0, 0));
    QStandardItemModel* a = makeSource("a", 2, &copy);
    QStandardItemModel* b = makeSource("b", 1, &copy);
    QVERIFY(copy.AddModel(a));
    QVERIFY(copy.AddModel(b));
    QCOMPARE(dump(copy, 2, copy.index(0, 0)), expectedDump({ a, b }, QString(), 2));
    QCOMPARE(copy.MapFromSource(b->index(0, 0)), copy.index(2, 0, copy.index(0, 0)));
    QVERIFY(!copy.GetSourceModel(copy.index(1, 0))); // not under the root index
    QVERIFY(!copy.MapToSource(copy.index(1, 0)).isValid());
    a->appendRow(new QStandardItem("a2"));
    QCOMPARE(copy.index(2, 0, copy.index(0, 0)).data().toString(), QString("a2"));
    QCOMPARE(copy.rowCount(), 2);
}

void tst_ItemModel::copyFollowsChanges_data()
{
    QTest::addColumn<QString>("change");
    for (const char* change : { "append to first", "insert at top", "insert row with children", "insert children",
             "remove rows", "remove children", "data change", "cleared role", "missing cell", "sort source", "reset",
             "insert column", "destroy source", "children under column 1", "sort children",
             "insert column under a parent", "remove column under a parent", "children under an empty first cell",
             "column with items under a parent", "column with items, only source" })
        QTest::newRow(change) << QString(change);
}

void tst_ItemModel::copyFollowsChanges()
{
    QFETCH(QString, change);
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    QStandardItemModel* a = makeSource("a", 3, nullptr);
    auto* b = new kivui::StandardItemModel(&copy);
    b->appendRow({ new kivui::StandardItem("b0"), new kivui::StandardItem("b0-b") });
    b->appendRow({ new kivui::StandardItem("b1"), new kivui::StandardItem("b1-b") });
    copy.AddModel(a);
    copy.AddModel(b);
    QVector<QAbstractItemModel*> sources { a, b };

    if (change == "append to first") {
        a->appendRow({ new QStandardItem("a3"), new QStandardItem("a3-b") });
    } else if (change == "insert at top") {
        b->insertRow(0, new QStandardItem("b-new"));
        a->insertRows(0, 2);
    } else if (change == "insert row with children") {
        auto* row = new QStandardItem("a-parent");
        row->appendRow({ new QStandardItem("a-child"), new QStandardItem("a-child-b") });
        row->child(0)->appendRow(new QStandardItem("a-grandchild"));
        a->insertRow(1, { row, new QStandardItem("a-parent-b") });
    } else if (change == "insert children") {
        a->item(1)->insertRow(1, new QStandardItem("a1.new"));
        b->item(0)->appendRow(new QStandardItem("b0.0"));
    } else if (change == "remove rows") {
        a->removeRows(0, 2);
        b->removeRow(1);
    } else if (change == "remove children") {
        a->item(1)->removeRows(0, 2);
    } else if (change == "data change") {
        a->item(1)->child(1)->setText("renamed");
        b->item(1, 1)->setData(7, kivui::Role::ChoiceUserData);
        QCOMPARE(copy.index(4, 1).data(kivui::Role::ChoiceUserData).toInt(), 7);
    } else if (change == "cleared role") {
        b->setData(b->index(0, 0), 5, kivui::Role::ChoiceIndex);
        QCOMPARE(copy.index(3, 0).data(kivui::Role::ChoiceIndex).toInt(), 5);
        b->setData(b->index(0, 0), QVariant(), kivui::Role::ChoiceIndex);
        QVERIFY(!copy.index(3, 0).data(kivui::Role::ChoiceIndex).isValid());
    } else if (change == "missing cell") {
        // A row without a first cell keeps its second cell in column 1.
        a->insertRow(0);
        a->setItem(0, 1, new QStandardItem("only b"));
        QCOMPARE(copy.index(0, 1).data().toString(), QString("only b"));
    } else if (change == "sort source") {
        a->sort(0, Qt::DescendingOrder);
    } else if (change == "reset") {
        a->clear();
        a->appendRow(new QStandardItem("fresh"));
    } else if (change == "insert column") {
        a->insertColumn(0);
    } else if (change == "sort children") {
        a->item(1)->appendRow({ new QStandardItem("a1.2"), new QStandardItem("a1.2-b") });
        a->item(1)->child(2)->appendRow(new QStandardItem("a1.2.0"));
        a->item(1)->sortChildren(0, Qt::DescendingOrder);
    } else if (change == "insert column under a parent") {
        a->item(1)->insertColumns(0, 1);
    } else if (change == "remove column under a parent") {
        a->item(1)->removeColumn(0);
    } else if (change == "column with items under a parent") {
        // Qt puts the items in before it tells of the new column.
        a->item(1)->insertColumn(1, { new QStandardItem("x0"), new QStandardItem("x1") });
    } else if (change == "column with items, only source") {
        QVERIFY(copy.RemoveModel(b));
        sources.removeLast();
        a->insertColumn(1, { new QStandardItem("x0"), new QStandardItem("x1"), new QStandardItem("x2") });
    } else if (change == "children under an empty first cell") {
        // The source makes the empty cell's item without telling anyone.
        a->insertRow(3);
        a->itemFromIndex(a->index(3, 0))->appendRow({ new QStandardItem("a3.0"), new QStandardItem("a3.0-b") });
        b->insertRow(2);
        b->insertRows(0, 2, b->index(2, 0));
        b->setData(b->index(0, 0, b->index(2, 0)), "b2.0");
    } else if (change == "children under column 1") {
        // Only children under column 0 are copied and followed; the others
        // change no cell of the copy.
        a->item(1, 1)->appendRow(new QStandardItem("under b"));
        a->item(1, 1)->appendRow(new QStandardItem("second under b"));
        a->item(1, 1)->child(0)->setText("renamed under b");
        QVERIFY(!copy.MapFromSource(a->index(0, 0, a->index(1, 1))).isValid());
        a->item(1, 1)->removeRow(1);
    } else if (change == "destroy source") {
        delete a;
        a = nullptr;
        sources.removeFirst();
    }
    QCOMPARE(dump(copy, 2), expectedDump(sources, QString(), 2));
    for (const QAbstractItemModel* source : sources) {
        for (int row = 0; row < source->rowCount(); ++row) {
            const QModelIndex index = source->index(row, 0);
            QCOMPARE(copy.MapToSource(copy.MapFromSource(index)), index);
        }
    }
    delete a;
}

void tst_ItemModel::copyMapsDuringSourceRemoval()
{
    kivui::CombinationModel copy;
    QStandardItemModel* a = makeSource("a", 2, &copy);
    QStandardItemModel* b = makeSource("b", 3, &copy);
    copy.AddModel(a);
    copy.AddModel(b);
    QStringList seen;
    // While B drops its row 0, the copy has already dropped row 2.
    connect(b, &QAbstractItemModel::rowsAboutToBeRemoved, &copy, [&] {
        QCOMPARE(copy.rowCount(), 4);
        QVERIFY(!copy.MapFromSource(b->index(0, 0)).isValid());
        seen << copy.MapFromSource(b->index(2, 0)).data().toString();
        seen << copy.MapToSource(copy.index(3, 0)).data().toString();
    });
    connect(&copy, &QAbstractItemModel::rowsRemoved, &copy,
        [&] { seen << copy.MapToSource(copy.index(2, 0)).data().toString(); });
    b->removeRow(0);
    QCOMPARE(seen, QStringList({ "b1", "b2", "b2" }));
    QCOMPARE(copy.MapFromSource(b->index(0, 0)), copy.index(2, 0));
}

void tst_ItemModel::copyKeepsOwnEditsAndWritesThrough()
{
    kivui::CombinationModel copy;
    QStandardItemModel* a = makeSource("a", 2, &copy);
    copy.AddModel(a);
    copy.setData(copy.index(0, 0), "copy only");
    copy.setData(copy.index(0, 0), 3, kivui::Role::Background);
    QCOMPARE(a->item(0)->text(), QString("a0"));
    QVERIFY(copy.SetSourceData(copy.index(1, 1), "through"));
    QCOMPARE(a->item(1, 1)->text(), QString("through"));
    QCOMPARE(copy.index(1, 1).data().toString(), QString("through"));
    // The next change of the source item writes its roles again; extra roles
    // stay.
    a->item(0)->setData(1, kivui::Role::ChoiceIndex);
    QCOMPARE(copy.index(0, 0).data().toString(), QString("a0"));
    QCOMPARE(copy.index(0, 0).data(kivui::Role::Background).toInt(), 3);
    // Rows of no source are written in the copy.
    copy.appendRow(new QStandardItem("own"));
    QVERIFY(copy.SetSourceData(copy.index(2, 0), "own edited"));
    QCOMPARE(copy.index(2, 0).data().toString(), QString("own edited"));
}

void tst_ItemModel::copyChainWritesToFirstSource()
{
    QStandardItemModel* source = makeSource("s", 2, nullptr);
    kivui::CombinationModel first;
    first.AddModel(source);
    kivui::CombinationModel second;
    second.AddModel(&first);
    QVERIFY(second.SetSourceData(second.index(1, 0, second.index(1, 0)), "deep edit"));
    QCOMPARE(source->item(1)->child(1)->text(), QString("deep edit"));
    QCOMPARE(second.index(1, 0, second.index(1, 0)).data().toString(), QString("deep edit"));
    delete source;
    QCOMPARE(first.rowCount(), 0);
    QCOMPARE(second.rowCount(), 0);
}

void tst_ItemModel::copyIgnoresSort()
{
    kivui::CombinationModel copy;
    QStandardItemModel* a = makeSource("a", 3, &copy);
    copy.AddModel(a);
    QSignalSpy layout(&copy, &QAbstractItemModel::layoutChanged);
    copy.sort(0, Qt::DescendingOrder);
    QCOMPARE(columnTexts(copy), QStringList({ "a0", "a1", "a2" }));
    QCOMPARE(layout.count(), 0);
}

namespace {

// A source item that counts the copies made of it.
class CountedItem : public QStandardItem
{
public:
    explicit CountedItem(const QString& text)
        : QStandardItem(text)
    {
    }
    QStandardItem* clone() const override
    {
        ++copies;
        return new CountedItem(*this);
    }
    static int copies;
};

int CountedItem::copies = 0;

using MovingSource = TestSupport::MovingItemModel;

// The work a change under each of ten parents of a source of `parents`
// parents (three children each) costs the copy, shown in a tree view with the
// first child of each changed parent selected: the clones made and the rows
// the copy announced removed or inserted (which views and Qt's persistent
// indexes pay for row by row). Each held index, and the selection, must still
// show its cell.
struct TenChanges
{
    int copies = 0;
    int rowSignals = 0;
    bool held = false;
};

TenChanges tenChanges(const QString& change, int parents)
{
    TenChanges work;
    MovingSource source;
    for (int p = 0; p < parents; ++p) {
        auto* parent = new CountedItem(QStringLiteral("p%1").arg(p));
        for (int c = 0; c < 3; ++c)
            parent->appendRow({ new CountedItem(QStringLiteral("c%1").arg(c)), new CountedItem("b") });
        source.appendRow({ parent, new CountedItem("b") });
    }
    CopyStack stack(Unchecked);
    kivui::CombinationModel& copy = stack.copy;
    copy.AddModel(&source);
    QTreeView& view = stack.view;
    view.resize(640, 480);
    if (!stack.show(Extended))
        return work;
    const auto changed = [parents](int i) { return i * (parents - 1) / 10; };
    QList<QPersistentModelIndex> selected;
    for (int i = 0; i < 10; ++i) {
        selected.append(copy.index(0, 0, copy.index(changed(i), 0)));
        view.selectionModel()->select(selected.last(), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    const QPersistentModelIndex kept = copy.index(1, 0, copy.index(parents - 1, 0));
    QSignalSpy removed(&copy, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&copy, &QAbstractItemModel::rowsInserted);
    CountedItem::copies = 0;
    for (int i = 0; i < 10; ++i) {
        QStandardItem* parent = source.item(changed(i));
        if (change == "sort")
            parent->sortChildren(0, i % 2 == 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
        else if (change == "columns")
            parent->insertColumns(0, 1);
        else if (change == "move")
            source.moveRow(parent->index(), 0, parent->index(), 3);
        else if (change == "move to next parent")
            source.moveRow(parent->index(), 0, source.index(parent->row() + 1, 0), 1);
        else
            parent->removeColumn(0);
    }
    QCoreApplication::processEvents();
    work.copies = CountedItem::copies;
    work.rowSignals = removed.count() + inserted.count();
    work.held = dump(copy, 3) == dump(source, 3) && kept.isValid() && kept.data().toString() == "c1";
    // A selected cell stays selected where it goes, or leaves with its cell.
    QSet<QString> selection;
    for (const QModelIndex& cell : view.selectionModel()->selectedIndexes())
        selection.insert(QString::number(cell.parent().row()) + "/" + cell.data().toString());
    for (const QPersistentModelIndex& cell : qAsConst(selected)) {
        if (cell.isValid() && !selection.contains(QString::number(cell.parent().row()) + "/" + cell.data().toString()))
            work.held = false;
    }
    return work;
}

} // namespace

void tst_ItemModel::copyChangeUnderOneParentCopiesItsRows_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("parents");
    QTest::newRow("children sorted, 2000 and 4000 parents") << QStringLiteral("sort") << 2000;
    QTest::newRow("column inserted under a parent") << QStringLiteral("columns") << 200;
    QTest::newRow("column removed under a parent") << QStringLiteral("remove column") << 200;
    QTest::newRow("child row moved") << QStringLiteral("move") << 200;
    QTest::newRow("child row moved to the next parent") << QStringLiteral("move to next parent") << 200;
}

// A change under one parent of a source copies what lies under that parent
// again, inside a layout change, not the source's whole tree, and announces no
// rows: its cost does not grow with the parents a shown view holds, and
// indexes held on the rest of the copy, and the selection, keep their cells.
void tst_ItemModel::copyChangeUnderOneParentCopiesItsRows()
{
    QFETCH(QString, change);
    QFETCH(int, parents);
    const TenChanges few = tenChanges(change, parents);
    const TenChanges many = tenChanges(change, 2 * parents);
    QCOMPARE(many.copies, few.copies);
    QCOMPARE(few.rowSignals, 0);
    QCOMPARE(many.rowSignals, 0);
    QVERIFY(few.held);
    QVERIFY(many.held);
}

// Rows moved in a source move in the copy: the other held indexes follow
// their cells, and one on a moved row never shows another cell.
void tst_ItemModel::copyFollowsRowMovesWithHeldIndexes()
{
    MovingSource source;
    for (int p = 0; p < 3; ++p) {
        auto* parent = new QStandardItem(QStringLiteral("p%1").arg(p));
        for (int c = 0; c < 3; ++c)
            parent->appendRow(new QStandardItem(QStringLiteral("p%1c%2").arg(p).arg(c)));
        source.appendRow(parent);
    }
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    QStandardItemModel* other = makeSource("o", 2, &copy);
    copy.AddModel(other);
    copy.AddModel(&source);
    const auto held
        = [&](int parent, int child) { return QPersistentModelIndex(copy.index(child, 0, copy.index(parent + 2, 0))); };
    const QPersistentModelIndex moved = held(0, 0);
    const QPersistentModelIndex sibling = held(0, 1);
    const QPersistentModelIndex below = held(1, 2);
    const QPersistentModelIndex firstParent = copy.index(2, 0);
    const QPersistentModelIndex lastParent = copy.index(4, 0);
    QVERIFY(source.moveRow(source.index(0, 0), 0, source.index(0, 0), 3));
    QVERIFY(source.moveRow(source.index(1, 0), 2, source.index(0, 0), 0));
    QVERIFY(source.moveRow(QModelIndex(), 1, QModelIndex(), 0));
    QCOMPARE(dump(copy, 1), dump(*other, 1) + dump(source, 1));
    QCOMPARE(copy.GetModelBeginRow(&source), 2);
    QVERIFY(!moved.isValid() || moved.data().toString() == "p0c0");
    QCOMPARE(sibling.data().toString(), QString("p0c1"));
    QVERIFY(!below.isValid() || below.data().toString() == "p1c2");
    QCOMPARE(firstParent.data().toString(), QString("p0"));
    QCOMPARE(firstParent.row(), 3);
    QCOMPARE(lastParent.data().toString(), QString("p2"));
    QCOMPARE(lastParent.row(), 4);
    QCOMPARE(copy.MapToSource(sibling), source.index(1, 0, source.index(1, 0)));
}

namespace {

const int IdRole = Qt::UserRole + 1;

int nextId()
{
    static int next = 0;
    return ++next;
}

// A cell with an id of its own that no edit changes, so a held index can
// tell which cell it shows.
QStandardItem* idItem(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setData(nextId(), IdRole);
    return item;
}

QList<QStandardItem*> idRow(const QString& text)
{
    return { idItem(text), idItem(text + "-b") };
}

// The column count of every parent with children below `parent`, depth first.
void childWidths(const QAbstractItemModel& model, const QModelIndex& parent, QStringList& widths)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex first = model.index(row, 0, parent);
        if (model.rowCount(first) > 0) {
            widths << QStringLiteral("%1:%2").arg(first.data().toString()).arg(model.columnCount(first));
            childWidths(model, first, widths);
        }
    }
}

// The roles `model` holds at `cell`: Qt's item keeps an invalid value
// written to a role it did not hold, which holds nothing.
QMap<int, QVariant> heldRoles(const QAbstractItemModel& model, const QModelIndex& cell)
{
    QMap<int, QVariant> roles = model.itemData(cell);
    for (auto role = roles.begin(); role != roles.end();)
        role = role->isValid() ? std::next(role) : roles.erase(role);
    return roles;
}

// The cells of `source` below `parent` whose copies hold other roles or
// flags than they do.
void differingCells(const kivui::CombinationModel& copy, const QAbstractItemModel& source, const QModelIndex& parent,
    QStringList& differing)
{
    for (int row = 0; row < source.rowCount(parent); ++row) {
        for (int column = 0; column < source.columnCount(parent); ++column) {
            const QModelIndex cell = source.index(row, column, parent);
            const QModelIndex copied = copy.MapFromSource(cell);
            if (heldRoles(copy, copied) != heldRoles(source, cell) || copy.flags(copied) != source.flags(cell)) {
                QString line;
                QDebug(&line) << cell << source.itemData(cell) << source.flags(cell) << "copied as"
                              << copy.itemData(copied) << copy.flags(copied);
                differing << line;
            }
        }
        differingCells(copy, source, source.index(row, 0, parent), differing);
    }
}

// The copy equals its sources (texts, every cell's roles and flags, and the
// width of every child parent), each cell of the copy maps to the source cell
// with its id, and every held index is either invalid or still on its own
// cell.
void verifyCopy(const kivui::CombinationModel& copy, const QVector<QAbstractItemModel*>& sources,
    const QVector<QPair<QPersistentModelIndex, QVariant>>& held)
{
    QCOMPARE(dump(copy, 2), expectedDump(sources, QString(), 2));
    QStringList want;
    for (const QAbstractItemModel* source : sources)
        childWidths(*source, QModelIndex(), want);
    QStringList got;
    childWidths(copy, QModelIndex(), got);
    QCOMPARE(got, want);
    QStringList differing;
    for (const QAbstractItemModel* source : sources)
        differingCells(copy, *source, QModelIndex(), differing);
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join('\n')));
    std::function<void(const QModelIndex&)> mapsBack = [&](const QModelIndex& parent) {
        for (int row = 0; row < copy.rowCount(parent); ++row) {
            for (int column = 0; column < copy.columnCount(parent); ++column) {
                const QModelIndex cell = copy.index(row, column, parent);
                if (cell.data(IdRole).isValid())
                    QCOMPARE(copy.MapToSource(cell).data(IdRole), cell.data(IdRole));
            }
            mapsBack(copy.index(row, 0, parent));
        }
    };
    mapsBack(QModelIndex());
    for (const auto& cell : held)
        QVERIFY(!cell.first.isValid() || cell.first.data(IdRole) == cell.second);
}

QVector<QPair<QPersistentModelIndex, QVariant>> holdAll(const QAbstractItemModel& model)
{
    QVector<QPair<QPersistentModelIndex, QVariant>> held;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            for (int column = 0; column < model.columnCount(parent); ++column) {
                const QModelIndex cell = model.index(row, column, parent);
                held.append({ QPersistentModelIndex(cell), cell.data(IdRole) });
            }
            walk(model.index(row, 0, parent));
        }
    };
    walk(QModelIndex());
    return held;
}

// A client's change made from inside a source's signal.
void nestedChange(const QString& kind, TestSupport::MovingItemModel& a, QStandardItemModel& b)
{
    if (kind == "other source") {
        b.insertRow(0, idRow("b-nested"));
    } else if (kind == "remove other") {
        b.removeRow(b.rowCount() - 1);
    } else if (a.rowCount() == 0) {
        a.appendRow(idRow("refilled")); // after a reset
    } else if (kind == "insert row") {
        a.insertRow(0, idRow("nested"));
    } else if (kind == "remove row") {
        a.removeRow(a.rowCount() - 1);
    } else if (kind == "move row") {
        a.moveRow(QModelIndex(), a.rowCount() - 1, QModelIndex(), 0);
    } else if (kind == "child data" && a.item(0)->rowCount() > 0) {
        a.item(0)->child(0)->setText("edited");
    } else {
        a.item(0)->insertRow(0, idRow("nested child"));
    }
}

// The change whose signal the client answers, and that signal.
void outerChange(const QString& kind, TestSupport::MovingItemModel& a)
{
    if (kind == "rows inserted")
        a.insertRow(1, idRow("outer"));
    else if (kind == "rows removed")
        a.removeRow(1);
    else if (kind == "rows moved")
        a.moveRow(QModelIndex(), 1, QModelIndex(), 0);
    else if (kind == "child rows moved")
        a.moveRow(a.index(1, 0), 0, a.index(2, 0), 1);
    else if (kind == "layout changed")
        a.item(1)->sortChildren(0, Qt::DescendingOrder);
    else if (kind == "data changed")
        a.item(1)->child(1)->setText("outer edit");
    else if (kind == "columns inserted")
        a.item(2)->insertColumns(0, 1);
    else if (kind == "model reset")
        a.clear();
    else if (kind == "sorted")
        a.sort(0, Qt::DescendingOrder);
}

// Connects `fire` to the copy's own `signal`.
void connectToCopy(kivui::CombinationModel& copy, const QString& signal, const std::function<void()>& fire)
{
    if (signal == "rows about to be inserted")
        QObject::connect(&copy, &QAbstractItemModel::rowsAboutToBeInserted, &copy, fire);
    else if (signal == "rows inserted")
        QObject::connect(&copy, &QAbstractItemModel::rowsInserted, &copy, fire);
    else if (signal == "rows about to be removed")
        QObject::connect(&copy, &QAbstractItemModel::rowsAboutToBeRemoved, &copy, fire);
    else if (signal == "rows removed")
        QObject::connect(&copy, &QAbstractItemModel::rowsRemoved, &copy, fire);
    else
        QObject::connect(&copy, &QAbstractItemModel::dataChanged, &copy, fire);
}

// Connects `fire` to the signal of `outer` in `source`.
void connectClient(
    QAbstractItemModel& source, const QString& outer, QObject* context, const std::function<void()>& fire)
{
    if (outer == "rows inserted")
        QObject::connect(&source, &QAbstractItemModel::rowsInserted, context, fire);
    else if (outer == "rows removed")
        QObject::connect(&source, &QAbstractItemModel::rowsRemoved, context, fire);
    else if (outer.endsWith("rows moved"))
        QObject::connect(&source, &QAbstractItemModel::rowsMoved, context, fire);
    else if (outer == "layout changed")
        QObject::connect(&source, &QAbstractItemModel::layoutChanged, context, fire);
    else if (outer == "data changed")
        QObject::connect(&source, &QAbstractItemModel::dataChanged, context, fire);
    else if (outer == "columns inserted")
        QObject::connect(&source, &QAbstractItemModel::columnsInserted, context, fire);
    else
        QObject::connect(&source, &QAbstractItemModel::modelReset, context, fire);
}

void fillNestingSource(TestSupport::MovingItemModel& a)
{
    for (int p = 0; p < 3; ++p) {
        QList<QStandardItem*> row = idRow(QStringLiteral("p%1").arg(p));
        for (int c = 0; c < 2; ++c)
            row.first()->appendRow(idRow(QStringLiteral("p%1c%2").arg(p).arg(c)));
        a.appendRow(row);
    }
}

} // namespace

void tst_ItemModel::copyWholeSourceLayoutKeepsHeldIndexes_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("cell replaced by setItem") << QStringLiteral("setItem");
    QTest::newRow("whole source sorted") << QStringLiteral("sort");
}

// Qt's own model announces a layout change of its whole tree for one replaced
// cell, and for a sort: the copy follows with a layout change of its own, and
// a view's current index and selection and every held index keep their cells.
void tst_ItemModel::copyWholeSourceLayoutKeepsHeldIndexes()
{
    QFETCH(QString, change);
    QStandardItemModel other;
    other.appendRow(idRow("o0"));
    other.appendRow(idRow("o1"));
    QStandardItemModel source;
    for (int row = 0; row < 4; ++row) {
        const QList<QStandardItem*> items = idRow(QStringLiteral("s%1").arg(row));
        items.first()->appendRow(idRow(QStringLiteral("s%1.0").arg(row)));
        items.first()->appendRow(idRow(QStringLiteral("s%1.1").arg(row)));
        source.appendRow(items);
    }
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    copy.AddModel(&other);
    copy.AddModel(&source);
    QVERIFY(stack.show(Extended | Expanded));
    QTreeView& view = stack.view;
    const QModelIndex current = copy.index(1, 1, copy.index(5, 0));
    const QModelIndex selected = copy.index(0, 0, copy.index(4, 0));
    QCOMPARE(current.data().toString(), QString("s3.1-b"));
    QCOMPARE(selected.data().toString(), QString("s2.0"));
    view.selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    view.selectionModel()->select(selected, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QVariant currentId = current.data(IdRole);
    const QVariant selectedId = selected.data(IdRole);
    // The replaced cell's index goes where the source's own goes.
    const QPersistentModelIndex replaced(copy.index(2, 1));
    const QPersistentModelIndex replacedInSource(source.index(0, 1));
    auto held = holdAll(copy);
    held.erase(
        std::remove_if(held.begin(), held.end(), [&](const auto& cell) { return cell.first == replaced; }), held.end());
    QSignalSpy layouts(&copy, &QAbstractItemModel::layoutChanged);
    QSignalSpy removals(&copy, &QAbstractItemModel::rowsRemoved);

    if (change == "setItem")
        source.setItem(0, 1, idItem("s0-new"));
    else
        source.sort(0, Qt::DescendingOrder);

    verifyCopy(copy, { &other, &source }, held);
    QCOMPARE(layouts.count(), 1);
    QCOMPARE(removals.count(), 0);
    const int lost
        = int(std::count_if(held.cbegin(), held.cend(), [](const auto& cell) { return !cell.first.isValid(); }));
    QCOMPARE(lost, 0);
    QCOMPARE(replaced.isValid(), replacedInSource.isValid());
    QCOMPARE(QModelIndex(replaced), copy.MapFromSource(replacedInSource));
    QCOMPARE(view.currentIndex().data(IdRole), currentId);
    const QModelIndexList rows = view.selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().data(IdRole), selectedId);
}

void tst_ItemModel::copyFollowsNestedChanges_data()
{
    QTest::addColumn<QString>("outer");
    QTest::addColumn<QString>("nested");
    QTest::addColumn<bool>("beforeCopy");
    QTest::addColumn<QString>("copySignal"); // the copy's own signal the client answers, else the source's
    for (const char* outer : { "rows inserted", "rows removed", "rows moved", "child rows moved", "layout changed",
             "data changed", "columns inserted", "model reset" }) {
        for (const char* nested : { "insert row", "move row", "child data", "other source" })
            QTest::addRow("%s, %s before the copy", outer, nested)
                << QString(outer) << QString(nested) << true << QString();
    }
    QTest::newRow("rows inserted, insert row after the copy") << "rows inserted"
                                                              << "insert row" << false << QString();
    QTest::newRow("rows moved, child data after the copy") << "rows moved"
                                                           << "child data" << false << QString();
    // A client's slot on the copy's own signals changes a source while the
    // copy is in the middle of following another change.
    const char* const fromCopy[][3] = {
        { "rows inserted", "other source", "rows about to be inserted" },
        { "rows inserted", "remove other", "rows inserted" },
        { "rows removed", "remove other", "rows about to be removed" },
        { "rows removed", "other source", "rows removed" },
        { "sorted", "other source", "rows removed" },
        { "sorted", "remove other", "rows about to be inserted" },
        { "model reset", "other source", "rows inserted" },
        { "rows moved", "remove other", "rows removed" },
        { "child rows moved", "other source", "rows inserted" },
        { "layout changed", "remove other", "rows about to be removed" },
        { "columns inserted", "other source", "rows inserted" },
        { "data changed", "remove other", "data changed" },
        { "rows inserted", "insert row", "rows inserted" },
        { "rows removed", "child data", "rows removed" },
    };
    for (const auto& row : fromCopy)
        QTest::addRow("%s, %s from the copy's %s", row[0], row[1], row[2])
            << QString(row[0]) << QString(row[1]) << false << QString(row[2]);
}

// A client's slot on a source's signal, connected before or after the
// copy's, changes a source again: afterwards the copy equals the sources,
// maps each cell to its own, and no held index shows another cell.
void tst_ItemModel::copyFollowsNestedChanges()
{
    QFETCH(QString, outer);
    QFETCH(QString, nested);
    QFETCH(bool, beforeCopy);
    QFETCH(QString, copySignal);
    TestSupport::MovingItemModel a;
    fillNestingSource(a);
    QStandardItemModel b;
    b.appendRow(idRow("b0"));
    b.appendRow(idRow("b1"));
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    bool fired = false;
    const auto client = [&] {
        if (!fired) {
            fired = true;
            nestedChange(nested, a, b);
        }
    };
    if (beforeCopy)
        connectClient(a, outer, &copy, client);
    copy.AddModel(&a);
    copy.AddModel(&b);
    if (!copySignal.isEmpty())
        connectToCopy(copy, copySignal, client);
    else if (!beforeCopy)
        connectClient(a, outer, &copy, client);
    const auto held = holdAll(copy);

    outerChange(outer, a);

    verifyCopy(copy, { &a, &b }, held);
    if (QTest::currentTestFailed())
        return;
    // Written through the copy, a value lands in the cell the copy shows.
    const QModelIndex shown = copy.index(0, 1, copy.index(0, 0));
    if (shown.isValid()) {
        QVERIFY(copy.SetSourceData(shown, "written"));
        QCOMPARE(copy.MapToSource(shown).data().toString(), QString("written"));
        QCOMPARE(shown.data().toString(), QString("written"));
        QCOMPARE(a.item(0)->child(0, 1)->text(), QString("written"));
    }
}

namespace {

// Random changes of every kind in the sources of a copying model, shown in
// a tree view with a selection, with a sort proxy stacked on it, both checked
// by Qt's tester (fatal), and every cell of the copy held with the id of the
// cell it shows. The sources are client models that also move rows and
// columns, and whose cells lose roles and change flags. A client's slots on
// the sources' signals (some connected before the copy's, some after, some on
// another source's announcements) and on the copy's own make a change of
// their own inside a change now and then, or take the third source out or put
// it back; after each step the copy equals its sources, cell by cell in every
// role and flag, maps each cell to its own, and no held index shows another
// cell.
class CopyExercise
{
public:
    explicit CopyExercise(quint32 seed)
        : m_random(seed)
    {
        for (TestSupport::MovingItemModel* source : { &m_a, &m_b, &m_c }) {
            countOpenChanges(source);
            for (int p = 0; p < 3; ++p) {
                QList<QStandardItem*> row = idRow("t");
                row.first()->appendRow(idRow("c"));
                row.first()->appendRow(idRow("c"));
                source->appendRow(row);
            }
            // Before the copy's slots: the client changes the source again
            // once it is done.
            connectClient(source, source);
        }
        for (TestSupport::MovingItemModel* source : { &m_a, &m_b, &m_c }) {
            m_copy.AddModel(source);
            m_order << source;
        }
        // After the copy's slots, on the other sources.
        connectClient(&m_a, &m_b);
        connectClient(&m_b, &m_c);
        connectClient(&m_c, &m_a);
        m_stack.start(Stacked, Mode::Fatal);
        // From the copy's own signals, on a source the step does not change
        // (the one it changes may be in the middle of a change), or the
        // third source taken out or put back.
        const auto client = [this] { fromCopy(); };
        for (auto signal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                 &QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved })
            QObject::connect(&m_copy, signal, &m_copy, client);
        QObject::connect(&m_copy, &QAbstractItemModel::layoutAboutToBeChanged, &m_copy, client);
        QObject::connect(&m_copy, &QAbstractItemModel::layoutChanged, &m_copy, client);
        QObject::connect(&m_copy, &QAbstractItemModel::dataChanged, &m_copy, client);
    }

    ~CopyExercise() { m_view.setModel(nullptr); }

    // In a 640 x 480 window, everything expanded and selected.
    bool show()
    {
        m_view.resize(640, 480);
        if (!m_stack.show(Extended))
            return false;
        refresh();
        return true;
    }

    // One random change; true when a client's slot changed a source inside it.
    void step()
    {
        m_nested = false;
        m_armed = below(3) == 0;
        TestSupport::MovingItemModel* m = pickSource();
        m_changing = m;
        const int kind = below(18);
        change(*m, kind);
        m_armed = false;
        m_changing = nullptr;
    }

    void verify()
    {
        verifyCopy(m_copy, m_order, m_held);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(dump(m_sorted, 2), dump(m_copy, 2));
        QVERIFY(selectionConsistent(m_view));
        m_held.erase(
            std::remove_if(m_held.begin(), m_held.end(), [](const auto& cell) { return !cell.first.isValid(); }),
            m_held.end());
    }

    // The view's client acts now and then: everything expanded and selected,
    // every cell of the copy held again.
    void refresh()
    {
        m_view.expandAll();
        m_view.selectAll();
        m_held += holdAll(m_copy);
    }

private:
    int below(int n) { return int(m_random.bounded(quint32(n))); }

    TestSupport::MovingItemModel* pickSource() { return below(3) == 0 ? &m_c : (below(2) ? &m_a : &m_b); }

    // Qt's own model may change inside its own change (rows put into a
    // parent without columns get a column first): a client changing it then
    // would break the model itself, so the client waits for that to end.
    void countOpenChanges(TestSupport::MovingItemModel* source)
    {
        int& open = m_open[source];
        const auto opened = [&open] { ++open; };
        const auto closed = [&open] { --open; };
        QObject::connect(source, &QAbstractItemModel::rowsAboutToBeInserted, &m_copy, opened);
        QObject::connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, &m_copy, opened);
        QObject::connect(source, &QAbstractItemModel::rowsAboutToBeMoved, &m_copy, opened);
        QObject::connect(source, &QAbstractItemModel::columnsAboutToBeInserted, &m_copy, opened);
        QObject::connect(source, &QAbstractItemModel::columnsAboutToBeRemoved, &m_copy, opened);
        QObject::connect(source, &QAbstractItemModel::columnsAboutToBeMoved, &m_copy, opened);
        QObject::connect(source, &QAbstractItemModel::layoutAboutToBeChanged, &m_copy, opened);
        QObject::connect(source, &QAbstractItemModel::modelAboutToBeReset, &m_copy, opened);
        QObject::connect(source, &QAbstractItemModel::rowsInserted, &m_copy, closed);
        QObject::connect(source, &QAbstractItemModel::rowsRemoved, &m_copy, closed);
        QObject::connect(source, &QAbstractItemModel::rowsMoved, &m_copy, closed);
        QObject::connect(source, &QAbstractItemModel::columnsInserted, &m_copy, closed);
        QObject::connect(source, &QAbstractItemModel::columnsRemoved, &m_copy, closed);
        QObject::connect(source, &QAbstractItemModel::columnsMoved, &m_copy, closed);
        QObject::connect(source, &QAbstractItemModel::layoutChanged, &m_copy, closed);
        QObject::connect(source, &QAbstractItemModel::modelReset, &m_copy, closed);
    }

    bool quiet(TestSupport::MovingItemModel* source) const { return m_open.at(source) == 0; }

    void connectClient(TestSupport::MovingItemModel* on, TestSupport::MovingItemModel* changed)
    {
        const auto client = [this, on, changed] {
            if (!quiet(on) || !quiet(changed) || !std::exchange(m_armed, false))
                return;
            m_nested = true;
            nestedChange(*changed);
        };
        QObject::connect(on, &QAbstractItemModel::rowsInserted, &m_copy, client);
        QObject::connect(on, &QAbstractItemModel::rowsMoved, &m_copy, client);
        QObject::connect(on, &QAbstractItemModel::rowsRemoved, &m_copy, client);
        QObject::connect(on, &QAbstractItemModel::layoutChanged, &m_copy, client);
        QObject::connect(on, &QAbstractItemModel::columnsInserted, &m_copy, client);
        QObject::connect(on, &QAbstractItemModel::modelReset, &m_copy, client);
        if (on == changed)
            return;
        // Rows changed from a slot on a model's dataChanged ahead of the copy
        // leave every later receiver with indexes of cells before the change.
        QObject::connect(on, &QAbstractItemModel::dataChanged, &m_copy, client);
        // Another source changed while this one has announced its change and
        // not completed it.
        const auto announced = [this, on, changed] {
            if (m_open.at(on) != 1 || !quiet(changed) || !std::exchange(m_armed, false))
                return;
            m_nested = true;
            nestedChange(*changed);
        };
        for (auto signal : { &QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved,
                 &QAbstractItemModel::columnsAboutToBeInserted, &QAbstractItemModel::columnsAboutToBeRemoved })
            QObject::connect(on, signal, &m_copy, announced);
        QObject::connect(on, &QAbstractItemModel::rowsAboutToBeMoved, &m_copy, announced);
        QObject::connect(on, &QAbstractItemModel::layoutAboutToBeChanged, &m_copy, announced);
        QObject::connect(on, &QAbstractItemModel::modelAboutToBeReset, &m_copy, announced);
    }

    void fromCopy()
    {
        if (!m_armed || below(2) != 0)
            return;
        m_armed = false;
        m_nested = true;
        if (below(3) == 0) {
            toggleThird();
            return;
        }
        TestSupport::MovingItemModel* resting = pickSource();
        if (resting != m_changing && quiet(resting))
            nestedChange(*resting);
    }

    void toggleThird()
    {
        // The list is what the client asked, a call inside this one included.
        if (m_order.contains(&m_c)) {
            if (m_changing == &m_c)
                return; // a source taken out inside its own change: a case of its own
            m_order.removeAll(&m_c);
            QVERIFY(m_copy.RemoveModel(&m_c));
        } else {
            const int at = below(m_order.size() + 1);
            m_order.insert(at, &m_c);
            QVERIFY(m_copy.InsertModel(unsigned(at), &m_c));
        }
    }

    QStandardItem* pickParent(TestSupport::MovingItemModel& m)
    {
        const int rows = m.rowCount();
        if (rows == 0 || below(3) == 0)
            return m.invisibleRootItem();
        QStandardItem* parent = m.item(below(rows));
        if (parent && parent->rowCount() > 0 && below(3) == 0)
            parent = parent->child(below(parent->rowCount()));
        // A column inserted at 0 leaves empty cells there.
        return parent ? parent : m.invisibleRootItem();
    }

    static int rowsBelow(const QAbstractItemModel& model, const QModelIndex& parent)
    {
        int rows = model.rowCount(parent);
        for (int row = model.rowCount(parent) - 1; row >= 0; --row)
            rows += rowsBelow(model, model.index(row, 0, parent));
        return rows;
    }

    static QModelIndex indexOf(TestSupport::MovingItemModel& m, QStandardItem* item)
    {
        return item == m.invisibleRootItem() ? QModelIndex() : item->index();
    }

    void nestedChange(TestSupport::MovingItemModel& m)
    {
        QStandardItem* parent = pickParent(m);
        const int children = parent->rowCount();
        switch (children == 0 ? 0 : below(5)) {
        case 0:
            parent->insertRow(below(children + 1), idRow("n"));
            break;
        case 1:
            parent->removeRow(below(children));
            break;
        case 2:
            m.moveRows(indexOf(m, parent), below(children), 1, indexOf(m, parent), below(children + 1));
            break;
        case 3:
            if (QStandardItem* child = parent->child(below(children)))
                child->setText(QStringLiteral("d%1").arg(below(1000)));
            break;
        default:
            parent->sortChildren(0, below(2) ? Qt::AscendingOrder : Qt::DescendingOrder);
        }
    }

    void change(TestSupport::MovingItemModel& m, int kind)
    {
        QStandardItem* parent = pickParent(m);
        const QModelIndex at = indexOf(m, parent);
        const int children = parent->rowCount();
        // The sources stay small: a long run is many changes, not a big tree.
        if (children == 0 || m.rowCount() > 12 || rowsBelow(m, QModelIndex()) > 60)
            kind = children == 0 ? 0 : (below(2) ? 2 : 16);
        switch (kind) {
        case 0: {
            // A block of rows of one column; Qt 5 does not tell items put in
            // this way of the model their own children belong to, so they
            // come without.
            QList<QStandardItem*> column;
            for (int k = 1 + below(3); k > 0; --k)
                column.append(idItem("k"));
            parent->insertRows(below(children + 1), column);
            break;
        }
        case 1: {
            QList<QStandardItem*> row = idRow("i");
            for (int k = below(3); k > 0; --k)
                row.first()->appendRow(idRow("ic"));
            // Qt widens the parent first, then goes on with it: a client
            // taking it out in between would break the model itself.
            if (parent->columnCount() < row.size())
                m_armed = false;
            parent->insertRow(below(children + 1), row);
            break;
        }
        case 2:
            parent->removeRows(below(children), 1 + (children > 2 ? below(2) : 0));
            break;
        case 3:
            m.moveRows(at, below(children), 1, at, below(children + 1));
            break;
        case 4: {
            QStandardItem* to = pickParent(m);
            if (to != parent)
                m.moveRows(at, below(children), 1, indexOf(m, to), below(to->rowCount() + 1));
            break;
        }
        case 5:
            parent->sortChildren(0, below(2) ? Qt::AscendingOrder : Qt::DescendingOrder);
            break;
        case 6:
            parent->insertColumns(below(parent->columnCount() + 1), 1);
            break;
        case 7:
            if (parent->columnCount() > 1)
                parent->removeColumns(1 + below(parent->columnCount() - 1), 1);
            break;
        case 8:
            if (parent->columnCount() > 1)
                m.moveColumns(at, below(parent->columnCount()), 1, at, below(parent->columnCount() + 1));
            break;
        case 9:
        case 10:
            if (QStandardItem* child = parent->child(below(children), below(2))) {
                child->setText(QStringLiteral("e%1").arg(below(1000)));
            }
            break;
        case 11: {
            // A replaced cell: Qt's model announces a layout change of its
            // whole tree; held indexes on the cell show the new one.
            const int row = below(children);
            QStandardItem* old = parent->child(row, 1);
            if (!old)
                break; // an empty cell: nothing tells which held index shows it
            const QVariant oldId = old->data(IdRole);
            QStandardItem* replacement = idItem("r");
            const QVariant newId = replacement->data(IdRole);
            // Qt's model goes on with the new item after its layoutChanged:
            // a client removing it there would break the model itself.
            m_armed = false;
            parent->setChild(row, 1, replacement);
            for (auto& cell : m_held) {
                if (cell.second == oldId)
                    cell.second = newId;
            }
            break;
        }
        case 12:
            if (below(4) == 0) {
                m.clear();
                m.appendRow(idRow("r"));
            }
            break;
        case 13:
            toggleThird();
            break;
        case 14:
            if (m.rowCount() > 1)
                m.moveRows(QModelIndex(), below(m.rowCount()), 1, QModelIndex(), below(m.rowCount() + 1));
            break;
        case 15:
            m.sort(below(2), below(2) ? Qt::AscendingOrder : Qt::DescendingOrder);
            break;
        case 17:
            dropRolesOf(m, parent->child(below(children), below(2)));
            break;
        default:
            if (QStandardItem* child = parent->child(below(children)))
                child->removeRows(0, child->rowCount());
        }
    }

    // A cell loses roles, or its flags change, in one of the ways a client
    // does it; a client that tells its cells apart gives it an id again, which
    // indexes held on it show then.
    void dropRolesOf(TestSupport::MovingItemModel& m, QStandardItem* cell)
    {
        if (!cell)
            return; // an empty cell
        const QVariant id = cell->data(IdRole);
        const QPersistentModelIndex at = cell->index();
        switch (below(4)) {
        case 0:
            m.clearItemData(at); // Qt's own, which names no role
            break;
        case 1:
            cell->clearData();
            break;
        case 2:
            cell->setData(QVariant(), IdRole);
            break;
        default:
            cell->setEnabled(!cell->isEnabled());
            return;
        }
        const QVariant newId = nextId();
        if (at.isValid())
            m.setData(at, newId, IdRole);
        for (auto& held : m_held) {
            if (held.second == id)
                held.second = newId;
        }
    }

    QRandomGenerator m_random;
    TestSupport::MovingItemModel m_a;
    TestSupport::MovingItemModel m_b;
    TestSupport::MovingItemModel m_c;
    QVector<QAbstractItemModel*> m_order;
    std::map<const QAbstractItemModel*, int> m_open; // changes each source announced and has not completed
    CopyStack m_stack { Unchecked };
    kivui::CombinationModel& m_copy = m_stack.copy;
    QSortFilterProxyModel& m_sorted = m_stack.sorted;
    QTreeView& m_view = m_stack.view;
    QVector<QPair<QPersistentModelIndex, QVariant>> m_held;
    bool m_armed = false;
    bool m_nested = false;
    TestSupport::MovingItemModel* m_changing = nullptr;
};

} // namespace

void tst_ItemModel::copyFollowsRandomNestedChanges_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    const RandomRuns runs = randomRuns("COPY_RANDOM_RUNS");
    for (quint32 seed = runs.first; seed <= runs.last; ++seed)
        QTest::addRow("seed %u", seed) << seed << runs.steps;
}

void tst_ItemModel::copyFollowsRandomNestedChanges()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    CopyExercise exercise(seed);
    QVERIFY(exercise.show());
    for (int step = 0; step < steps; ++step) {
        exercise.step();
        exercise.verify();
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("step %1").arg(step)));
        if (step % 40 == 0) {
            exercise.refresh();
            QCoreApplication::processEvents();
        }
    }
}

void tst_ItemModel::copyFindsItsSourceAgainAfterItsOwnSignals_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("client");
    for (const char* change : { "rows inserted", "child rows inserted", "rows removed", "rows moved", "two rows moved",
             "child rows moved", "child layout changed", "sorted", "child columns moved" }) {
        for (const char* signal : { "rows inserted", "rows removed", "rows moved", "layout changed" }) {
            for (const char* client :
                { "remove it", "remove the one before", "insert one in front", "delete the one before" })
                QTest::addRow("%s, %s from the copy's %s", change, client, signal)
                    << QString(change) << QString(signal) << QString(client);
        }
    }
}

// A client's slot on the copy's own signals takes sources out or puts one in
// front while the copy follows a change of the second source: the copy goes
// on with that source where it now stands, or stops when it is gone, and
// ends equal to the sources.
void tst_ItemModel::copyFindsItsSourceAgainAfterItsOwnSignals()
{
    QFETCH(QString, change);
    QFETCH(QString, signal);
    QFETCH(QString, client);
    auto* before = new QStandardItemModel;
    before->appendRow(idRow("b0"));
    before->appendRow(idRow("b1"));
    TestSupport::MovingItemModel a;
    fillNestingSource(a);
    QStandardItemModel front;
    front.appendRow(idRow("f0"));
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    copy.AddModel(before);
    copy.AddModel(&a);
    QVector<QAbstractItemModel*> sources { before, &a };
    bool fired = false;
    const auto answer = [&] {
        if (std::exchange(fired, true))
            return;
        if (client == "remove it") {
            copy.RemoveModel(&a);
            sources = { before };
        } else if (client == "remove the one before") {
            copy.RemoveModel(before);
            sources = { &a };
        } else if (client == "insert one in front") {
            copy.InsertModel(0, &front);
            sources.prepend(&front);
        } else {
            delete std::exchange(before, nullptr);
            sources = { &a };
        }
    };
    if (signal == "rows inserted")
        connect(&copy, &QAbstractItemModel::rowsInserted, &copy, answer);
    else if (signal == "rows removed")
        connect(&copy, &QAbstractItemModel::rowsRemoved, &copy, answer);
    else if (signal == "rows moved")
        connect(&copy, &QAbstractItemModel::rowsMoved, &copy, answer);
    else
        connect(&copy, &QAbstractItemModel::layoutChanged, &copy, answer);
    const auto held = holdAll(copy);

    if (change == "rows inserted")
        a.insertRow(1, idRow("new"));
    else if (change == "child rows inserted")
        a.item(1)->insertRow(0, idRow("new child"));
    else if (change == "rows removed")
        a.removeRow(1);
    else if (change == "rows moved")
        QVERIFY(a.moveRow(QModelIndex(), 1, QModelIndex(), 0));
    else if (change == "two rows moved")
        QVERIFY(a.moveRows(QModelIndex(), 0, 2, QModelIndex(), 3));
    else if (change == "child rows moved")
        QVERIFY(a.moveRow(a.index(1, 0), 0, a.index(2, 0), 1));
    else if (change == "child layout changed")
        a.item(1)->sortChildren(0, Qt::DescendingOrder);
    else if (change == "sorted")
        a.sort(0, Qt::DescendingOrder);
    else
        QVERIFY(a.moveColumns(a.index(1, 0), 0, 1, a.index(1, 0), 2));

    verifyCopy(copy, sources, held);
    fired = true; // the client is done
    delete before;
}

void tst_ItemModel::copyPendingChangesBelongToTheirSource_data()
{
    QTest::addColumn<QString>("client");
    QTest::newRow("source taken out in its removal, added again") << QStringLiteral("take out in removal");
    QTest::newRow("written through in a removal after another source's") << QStringLiteral("write after other removal");
    QTest::newRow("written through from the copy's rowsInserted") << QStringLiteral("write from rows inserted");
}

// What the copy remembers of one source's change in progress stays with
// that source: another source's change does not end it, and a source taken
// out leaves nothing behind. A value written through the copy lands in the
// cell the copy shows, and the copy shows the value.
void tst_ItemModel::copyPendingChangesBelongToTheirSource()
{
    QFETCH(QString, client);
    QStandardItemModel a;
    QStandardItemModel b;
    for (const char* text : { "a0", "a1", "a2", "a3" })
        a.appendRow(idRow(text));
    for (const char* text : { "b0", "b1" })
        b.appendRow(idRow(text));
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    QVector<QAbstractItemModel*> sources { &a, &b };
    bool fired = false;
    if (client == "write from rows inserted") {
        // A client that gives every new row of the copy a value in its source.
        connect(&copy, &QAbstractItemModel::rowsInserted, &copy, [&](const QModelIndex& parent, int first, int last) {
            for (int row = first; row <= last; ++row) {
                const QModelIndex cell = copy.index(row, 1, parent);
                if (!cell.data().toString().startsWith("init"))
                    QVERIFY(copy.SetSourceData(cell, "init " + cell.data().toString()));
            }
        });
    }
    copy.AddModel(&a);
    copy.AddModel(&b);
    if (client == "take out in removal") {
        connect(&a, &QAbstractItemModel::rowsAboutToBeRemoved, &copy, [&] {
            if (!std::exchange(fired, true))
                copy.RemoveModel(&a);
        });
        a.removeRow(1);
        copy.AddModel(&a);
        sources = { &b, &a };
        QVERIFY(copy.SetSourceData(copy.index(3, 0), "a2 written"));
        QCOMPARE(a.item(1)->text(), QString("a2 written"));
    } else if (client == "write after other removal") {
        connect(&a, &QAbstractItemModel::rowsAboutToBeRemoved, &copy, [&] {
            if (std::exchange(fired, true))
                return;
            b.removeRow(0);
            QCOMPARE(copy.index(1, 0).data().toString(), QString("a2"));
            QVERIFY(copy.SetSourceData(copy.index(1, 0), "a2 written"));
        });
        a.removeRow(1);
        QCOMPARE(a.item(1)->text(), QString("a2 written"));
    } else {
        a.insertRow(1, idRow("a-new"));
        b.item(0)->appendRow(idRow("b-child"));
        QCOMPARE(b.item(0)->child(0, 1)->text(), QString("init b-child-b"));
    }
    verifyCopy(copy, sources, {});
}

void tst_ItemModel::copyAnnouncesEditsBelowRowsItPutIn_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("source added") << QStringLiteral("added");
    QTest::newRow("row with children inserted") << QStringLiteral("inserted");
    QTest::newRow("row with children moved") << QStringLiteral("moved");
    QTest::newRow("source reset") << QStringLiteral("reset");
}

// The rows the copy puts in carry their children into the copy: an edit of
// a child reaches the copy's views, and its item knows its place.
void tst_ItemModel::copyAnnouncesEditsBelowRowsItPutIn()
{
    QFETCH(QString, change);
    TestSupport::MovingItemModel source;
    source.appendRow(idRow("first"));
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    const auto parentWithChild = [] {
        QList<QStandardItem*> row = idRow("parent");
        row.first()->appendRow(idRow("child"));
        return row;
    };
    if (change == "added")
        source.appendRow(parentWithChild());
    copy.AddModel(&source);
    if (change == "inserted") {
        source.appendRow(parentWithChild());
    } else if (change == "moved") {
        source.appendRow(parentWithChild());
        QVERIFY(source.moveRow(QModelIndex(), 1, QModelIndex(), 0));
        QVERIFY(source.moveRow(QModelIndex(), 0, QModelIndex(), 2));
    } else if (change == "reset") {
        source.clear();
        source.appendRow(idRow("first"));
        source.appendRow(parentWithChild());
    }
    const QModelIndex child = copy.index(0, 0, copy.index(1, 0));
    QCOMPARE(child.data().toString(), QString("child"));
    QCOMPARE(copy.itemFromIndex(child)->index(), child);
    QSignalSpy changed(&copy, &QAbstractItemModel::dataChanged);
    source.item(1)->child(0)->setText("edited");
    QCOMPARE(child.data().toString(), QString("edited"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), child);
}

void tst_ItemModel::copyWidthFollowsSources_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("top-level column inserted and removed") << QStringLiteral("columns");
    QTest::newRow("top-level column of the only source inserted and removed") << QStringLiteral("only source");
    QTest::newRow("widest source removed") << QStringLiteral("remove source");
    QTest::newRow("widest source destroyed") << QStringLiteral("destroy source");
    QTest::newRow("top-level row moved under a child parent") << QStringLiteral("move under child");
    QTest::newRow("child row moved to the top level") << QStringLiteral("move to top");
}

// The copy's top level is as wide as its widest source, and a child parent
// as wide as the source's.
void tst_ItemModel::copyWidthFollowsSources()
{
    QFETCH(QString, change);
    TestSupport::MovingItemModel a;
    auto* parent = new QStandardItem("p");
    parent->appendRow(new QStandardItem("c"));
    a.appendRow({ parent, new QStandardItem("p-b") });
    a.appendRow(new QStandardItem("x"));
    auto* b = new QStandardItemModel;
    b->appendRow({ new QStandardItem("b0"), new QStandardItem("b1"), new QStandardItem("b2") });
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    copy.AddModel(&a);
    copy.AddModel(b);
    QCOMPARE(copy.columnCount(), 3);
    QVector<QAbstractItemModel*> sources { &a, b };
    int width = 3;
    if (change == "columns") {
        a.insertColumn(1);
        a.removeColumn(1);
        b->removeColumns(1, 2);
        width = 2;
    } else if (change == "only source") {
        QVERIFY(copy.RemoveModel(b));
        a.insertColumn(1);
        a.removeColumn(1);
        sources.removeLast();
        width = 2;
    } else if (change == "remove source" || change == "destroy source") {
        if (change == "remove source")
            QVERIFY(copy.RemoveModel(b));
        delete b;
        b = nullptr;
        sources.removeLast();
        width = 2;
    } else if (change == "move under child") {
        QVERIFY(a.moveRow(QModelIndex(), 1, a.index(0, 0), 1));
    } else {
        QVERIFY(a.moveRow(a.index(0, 0), 0, QModelIndex(), 2));
    }
    QCOMPARE(copy.columnCount(), width);
    QCOMPARE(copy.columnCount(copy.index(0, 0)), a.columnCount(a.index(0, 0)));
    verifyCopy(copy, sources, {});
    delete b;
}

void tst_ItemModel::copyColumnsInsertedWhileAClientChangesAnotherSource_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<bool>("underParent");
    QTest::newRow("top level, an empty source gains a row") << "row" << false;
    QTest::newRow("top level, a source is added") << "add" << false;
    QTest::newRow("top level, another source sorted") << "sort" << false;
    QTest::newRow("under a parent, another source sorted") << "sort" << true;
    QTest::newRow("under a parent, another source's row moved") << "move" << true;
}

// A source inserts a column (at a top level it has to itself, or under a
// parent); a client's slot on the source's columnsAboutToBeInserted changes
// another source before the first completes: the copy ends as wide as the
// source, and the other rows keep their cells.
void tst_ItemModel::copyColumnsInsertedWhileAClientChangesAnotherSource()
{
    QFETCH(QString, client);
    QFETCH(bool, underParent);
    QStandardItemModel a;
    for (int r = 0; r < 2; ++r) {
        a.appendRow({ idItem("a"), idItem("a"), idItem("a") });
        a.item(r)->appendRow(idRow("ac"));
    }
    TestSupport::MovingItemModel b;
    b.setColumnCount(3);
    TestSupport::MovingItemModel c;
    c.appendRow({ idItem("c0"), idItem("c1"), idItem("c2") });
    c.appendRow({ idItem("c3"), idItem("c4"), idItem("c5") });
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    copy.AddModel(&a);
    copy.AddModel(&b);
    QVector<QAbstractItemModel*> sources { &a, &b };
    if (client != "row" && client != "add") {
        QVERIFY(copy.AddModel(&c));
        sources << &c;
    }
    QObject::connect(&a, &QAbstractItemModel::columnsAboutToBeInserted, &copy, [&] {
        if (client == "row")
            b.appendRow({ idItem("b0"), idItem("b1"), idItem("b2") });
        else if (client == "add")
            QVERIFY(copy.AddModel(&c));
        else if (client == "sort")
            c.sort(0, Qt::DescendingOrder);
        else
            QVERIFY(c.moveRow(QModelIndex(), 1, QModelIndex(), 0));
    });
    const auto held = holdAll(copy);

    if (underParent)
        a.item(1)->insertColumns(1, 1);
    else
        a.insertColumns(1, 1);

    if (client == "add")
        sources << &c;
    verifyCopy(copy, sources, held);
    QCOMPARE(copy.columnCount(copy.index(1, 0)), a.columnCount(a.index(1, 0)));
    QCOMPARE(copy.columnCount(), underParent ? 3 : 4);
    const QAbstractItemModel* other = sources[2 - int(client == "row")];
    QCOMPARE(copy.index(2, 2).data(IdRole), other->index(0, 2).data(IdRole));
}

void tst_ItemModel::copyInsertsAndRemovesRowBlocksAtOnce_data()
{
    QTest::addColumn<bool>("underParent");
    QTest::addColumn<int>("count");
    QTest::newRow("top level, 40 rows") << false << 40;
    QTest::newRow("top level, 80 rows") << false << 80;
    QTest::newRow("under a parent, 80 rows") << true << 80;
}

// Rows a source inserts or removes in one call go into or out of the copy
// in one step, each row copied once.
void tst_ItemModel::copyInsertsAndRemovesRowBlocksAtOnce()
{
    QFETCH(bool, underParent);
    QFETCH(int, count);
    QStandardItemModel source;
    QStandardItemModel other;
    for (int row = 0; row < 10; ++row) {
        source.appendRow({ new QStandardItem(QStringLiteral("s%1").arg(row)), new QStandardItem("b") });
        other.appendRow(new QStandardItem(QStringLiteral("o%1").arg(row)));
    }
    source.item(3)->appendRow({ new QStandardItem("child"), new QStandardItem("child-b") });
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    copy.AddModel(&source);
    copy.AddModel(&other);
    QStandardItem* parent = underParent ? source.item(3) : source.invisibleRootItem();
    QList<QStandardItem*> rows;
    for (int row = 0; row < count; ++row) {
        auto* item = new CountedItem(QStringLiteral("new%1").arg(row));
        item->appendRow(new CountedItem("below"));
        rows.append(item);
    }
    QSignalSpy inserted(&copy, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&copy, &QAbstractItemModel::rowsRemoved);
    // A receiver of the copy's signal sees the whole rows and the sources'
    // places in the copy already.
    QStringList seen;
    connect(&copy, &QAbstractItemModel::rowsInserted, &copy, [&](const QModelIndex& at, int first) {
        seen << copy.index(first, 0, at).data().toString()
             << copy.index(0, 0, copy.index(first, 0, at)).data().toString()
             << QString::number(copy.GetModelBeginRow(&other));
    });
    CountedItem::copies = 0;
    parent->insertRows(1, rows);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(CountedItem::copies, 2 * count);
    QCOMPARE(seen, QStringList({ "new0", "below", QString::number(underParent ? 10 : 10 + count) }));
    verifyCopy(copy, { &source, &other }, {});

    parent->removeRows(1, count);
    QCOMPARE(removed.count(), 1);
    verifyCopy(copy, { &source, &other }, {});
}

// A source sorts the children of one parent: the copy copies them again
// inside one layout change, so a view's selection and current index and
// every held index below that parent follow their cells, and no row is
// announced removed.
void tst_ItemModel::copyKeepsSelectionThroughSortedChildren()
{
    QStandardItemModel source;
    for (int p = 0; p < 3; ++p) {
        const QList<QStandardItem*> row = idRow(QStringLiteral("p%1").arg(p));
        for (int c = 0; c < 3; ++c)
            row.first()->appendRow(idRow(QStringLiteral("p%1c%2").arg(p).arg(c)));
        source.appendRow(row);
    }
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    QVERIFY(copy.AddModel(&source));
    QSortFilterProxyModel& sorted = stack.stackSorted();
    QVERIFY(stack.show(Extended | Expanded));
    QTreeView& view = stack.view;
    const QModelIndex parent = copy.index(1, 0);
    const QVariant selectedId = copy.index(0, 0, parent).data(IdRole);
    const QVariant currentId = copy.index(2, 1, parent).data(IdRole);
    view.selectionModel()->select(copy.index(0, 0, parent), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.selectionModel()->setCurrentIndex(copy.index(2, 1, parent), QItemSelectionModel::NoUpdate);
    const auto held = holdAll(copy);
    QSignalSpy removed(&copy, &QAbstractItemModel::rowsRemoved);

    source.item(1)->sortChildren(0, Qt::DescendingOrder);

    verifyCopy(copy, { &source }, held);
    QCOMPARE(removed.count(), 0);
    QVERIFY(std::all_of(held.cbegin(), held.cend(), [](const auto& cell) { return cell.first.isValid(); }));
    const QModelIndexList rows = view.selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().data(IdRole), selectedId);
    QCOMPARE(rows.first().row(), 2);
    QCOMPARE(view.currentIndex().data(IdRole), currentId);
    QCOMPARE(dump(sorted, 2), dump(copy, 2));
}

// Every role a kivui::StandardItemModel cell loses is lost in its copy too,
// whether one role is cleared or all of the cell's.
void tst_ItemModel::copyClearsRolesTheSourceCleared()
{
    kivui::StandardItemModel source;
    source.appendRow({ new kivui::StandardItem("first"), new kivui::StandardItem("first-b") });
    source.appendRow({ new kivui::StandardItem("second"), new kivui::StandardItem("second-b") });
    source.setData(source.index(1, 0), 5, kivui::Role::ChoiceIndex);
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    QVERIFY(copy.AddModel(&source));
    QSignalSpy cleared(&copy, &kivui::StandardItemModel::SignalRemoveKeyRole);

    QVERIFY(source.clearItemData(source.index(1, 0)));
    source.setData(source.index(0, 1), QVariant(), Qt::DisplayRole);

    QVERIFY(!copy.index(1, 0).data().isValid());
    QVERIFY(!copy.index(1, 0).data(kivui::Role::ChoiceIndex).isValid());
    QVERIFY(!copy.index(0, 1).data().isValid());
    QCOMPARE(copy.index(0, 0).data().toString(), QString("first"));
    QCOMPARE(copy.index(1, 1).data().toString(), QString("second-b"));
    QVERIFY(cleared.count() >= 3);
}

void tst_ItemModel::copyHoldsExactlyTheRolesItsSourceCellHolds_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("route");
    for (const char* source : { "QStandardItemModel", "kivui::StandardItemModel", "a copying model" }) {
        for (const QString& route : roleDroppingRoutes())
            QTest::addRow("%s/%s", source, qPrintable(route)) << QString(source) << route;
    }
}

// A source cell loses roles in every way a client takes them: through the
// model or its items, through Qt's own clearItemData (which a
// kivui::StandardItemModel held as a QStandardItemModel runs), telling of the
// roles or of none. The copy, shown in a view, then holds exactly the roles
// the source holds, cell by cell (it kept every role a change naming none, or
// naming roles the source had dropped, left out before).
void tst_ItemModel::copyHoldsExactlyTheRolesItsSourceCellHolds()
{
    QFETCH(QString, source);
    QFETCH(QString, route);
    QStandardItemModel plain;
    kivui::StandardItemModel own;
    kivui::CombinationModel copied;
    QStandardItemModel* changed = &plain;
    if (source == "kivui::StandardItemModel")
        changed = &own;
    fillRoleRich(*changed);
    if (source == "a copying model") {
        QVERIFY(copied.AddModel(&plain));
        changed = &copied;
    }
    CopyStack stack;
    QVERIFY(stack.copy.AddModel(changed));
    QVERIFY(stack.show(Expanded));
    const QStringList before = roleDump(*changed);
    QCOMPARE(roleDump(stack.copy), before);

    dropRoles(*changed, changed->index(1, 1, changed->index(0, 0)), route);

    QVERIFY(roleDump(*changed) != before);
    QCOMPARE(roleDump(stack.copy), roleDump(*changed));
}

// A client's slot on the data change of a kivui::StandardItemModel whose
// setData clears a cell's tool tip sets a tool tip again, before the model
// announces the role it cleared: the copy shows the new tool tip (it cleared
// it on the announcement before).
void tst_ItemModel::copyKeepsARoleAClientSetsAgainAsItIsCleared()
{
    kivui::StandardItemModel source;
    fillRoleRich(source);
    CopyStack stack;
    QVERIFY(stack.copy.AddModel(&source));
    const QModelIndex cell = source.index(1, 1, source.index(0, 0));
    QObject client;
    connect(&source, &QAbstractItemModel::dataChanged, &client, [&] {
        if (!cell.data(Qt::ToolTipRole).isValid())
            source.setData(cell, "tip again", Qt::ToolTipRole);
    });
    QSignalSpy announced(&source, &kivui::StandardItemModel::SignalRemoveKeyRole);

    QVERIFY(source.setData(cell, QVariant(), Qt::ToolTipRole));

    QCOMPARE(announced.count(), 1);
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), QString("tip again"));
    QCOMPARE(roleDump(stack.copy), roleDump(source));
}

void tst_ItemModel::copyTakesTheFlagsItsSourceCellTakes_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("change");
    for (const char* source : { "QStandardItemModel", "kivui::StandardItemModel" }) {
        for (const char* change : { "setEnabled(false)", "setEditable(false)", "setFlags", "clearItemData" })
            QTest::addRow("%s/%s", source, change) << QString(source) << QString(change);
    }
}

// Qt 5 keeps an item's flags as a role of its own, which it names when they
// change and which itemData leaves out: a source cell made disabled, read
// only, or given the default flags again by clearItemData has a copy with the
// same flags, which a view over the copy obeys (it kept the flags it had).
void tst_ItemModel::copyTakesTheFlagsItsSourceCellTakes()
{
    QFETCH(QString, source);
    QFETCH(QString, change);
    QStandardItemModel plain;
    kivui::StandardItemModel own;
    QStandardItemModel& changed = source == "QStandardItemModel" ? plain : own;
    fillRoleRich(changed);
    const QModelIndex cell = changed.index(1, 1, changed.index(0, 0));
    QStandardItem* item = changed.itemFromIndex(cell);
    item->setCheckable(true);
    CopyStack stack;
    QVERIFY(stack.copy.AddModel(&changed));
    QVERIFY(stack.show(Expanded));
    const QModelIndex copied = stack.copy.MapFromSource(cell);
    const Qt::ItemFlags before = changed.flags(cell);
    QCOMPARE(stack.copy.flags(copied), before);

    if (change == "setEnabled(false)")
        item->setEnabled(false);
    else if (change == "setEditable(false)")
        item->setEditable(false);
    else if (change == "setFlags")
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    else
        changed.clearItemData(cell);

    QVERIFY(changed.flags(cell) != before);
    QCOMPARE(stack.copy.flags(copied), changed.flags(cell));
    QCOMPARE(roleDump(stack.copy), roleDump(changed));
}

void tst_ItemModel::copyTopLevelChangesKeepItsItems_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("made"); // the most items the copy may make anew
    QTest::newRow("row moved") << "row moved" << 0;
    // The moved row's two cells and three children, at their new place.
    QTest::newRow("row moved under a parent") << "row moved under a parent" << 5;
    QTest::newRow("column inserted and removed") << "column inserted and removed" << 0;
    QTest::newRow("cell replaced") << "cell replaced" << 0;
    QTest::newRow("source sorted") << "source sorted" << 0;
}

// A change of a source's top level widens or refreshes the copy's own items
// rather than cloning the source's tree again, and every held index, and the
// view's selection, keeps its cell.
namespace {

QSet<const QStandardItem*> itemsOf(const QStandardItem* parent)
{
    QSet<const QStandardItem*> items;
    for (int row = 0; row < parent->rowCount(); ++row) {
        for (int column = 0; column < parent->columnCount(); ++column) {
            if (const QStandardItem* item = parent->child(row, column)) {
                items.insert(item);
                items.unite(itemsOf(item));
            }
        }
    }
    return items;
}

} // namespace

void tst_ItemModel::copyTopLevelChangesKeepItsItems()
{
    QFETCH(QString, change);
    MovingSource source;
    QFETCH(int, made);
    for (int p = 0; p < 20; ++p) {
        auto* parent = new QStandardItem(QStringLiteral("p%1").arg(p));
        parent->setData(100 + p, IdRole);
        for (int c = 0; c < 3; ++c) {
            auto* child = new QStandardItem(QStringLiteral("p%1c%2").arg(p).arg(c));
            child->setData(1000 + 10 * p + c, IdRole);
            parent->appendRow(child);
        }
        source.appendRow({ parent, new QStandardItem("b") });
    }
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    copy.AddModel(&source);
    QVERIFY(stack.show(Extended | Expanded | AllSelected));
    QTreeView& view = stack.view;
    const auto held = holdAll(copy);
    const int selected = view.selectionModel()->selectedIndexes().size();
    const QSet<const QStandardItem*> before = itemsOf(copy.invisibleRootItem());

    if (change == "row moved") {
        QVERIFY(source.moveRow(QModelIndex(), 15, QModelIndex(), 2));
    } else if (change == "row moved under a parent") {
        QVERIFY(source.moveRow(QModelIndex(), 15, source.index(2, 0), 1));
    } else if (change == "column inserted and removed") {
        source.insertColumn(1);
        source.setItem(3, 1, new QStandardItem("new"));
        source.removeColumn(1);
    } else if (change == "cell replaced") {
        source.setItem(3, 1, new QStandardItem("replaced"));
    } else {
        source.sort(0, Qt::DescendingOrder);
    }

    // The copy's items took the new values: only cells new to a parent were made.
    QVERIFY(itemsOf(copy.invisibleRootItem()).subtract(before).size() <= made);
    verifyCopy(copy, { &source }, held);
    QVERIFY(std::all_of(held.cbegin(), held.cend(), [](const auto& cell) { return cell.first.isValid(); }));
    QVERIFY(selectionConsistent(view));
    QCOMPARE(view.selectionModel()->selectedIndexes().size(), selected);
}

// A client's own item class that keeps what it shows outside its roles.
class MemberItem final : public QStandardItem
{
public:
    explicit MemberItem(int value)
        : QStandardItem(QString::number(value))
        , m_value(value)
    {
    }
    QVariant data(int role) const override { return role == Qt::UserRole + 7 ? m_value : QStandardItem::data(role); }
    QStandardItem* clone() const override { return new MemberItem(*this); }

private:
    int m_value;
};

// Rows copied again take the source's items as their own class copies them.
void tst_ItemModel::copyKeepsWhatItemClassesHoldOutsideTheirRoles()
{
    QStandardItemModel source;
    for (const int value : { 30, 0, 12 })
        source.appendRow(new MemberItem(value));
    kivui::CombinationModel copy;
    QVERIFY(copy.AddModel(&source));

    source.sort(0);

    for (int row = 0; row < source.rowCount(); ++row) {
        QCOMPARE(copy.index(row, 0).data(Qt::UserRole + 7), source.index(row, 0).data(Qt::UserRole + 7));
        QCOMPARE(copy.index(row, 0).data().toString(), source.index(row, 0).data().toString());
    }
}

void tst_ItemModel::copyDeletedFromItsOwnSignal_data()
{
    QTest::addColumn<QString>("signal");
    QTest::newRow("layoutChanged") << "layoutChanged";
    QTest::newRow("dataChanged") << "dataChanged";
}

// A client deletes the copy from a slot on its own signal, as the copy tells
// of a source's change: nothing of it is touched afterwards.
void tst_ItemModel::copyDeletedFromItsOwnSignal()
{
    QFETCH(QString, signal);
    kivui::StandardItemModel source;
    for (const char* text : { "b", "c", "a" })
        source.appendRow(new QStandardItem(text));
    QPointer<kivui::CombinationModel> copy = new kivui::CombinationModel;
    QVERIFY(copy->AddModel(&source));
    const auto deleteCopy = [&copy] { delete copy.data(); };
    if (signal == "layoutChanged")
        connect(copy.data(), &QAbstractItemModel::layoutChanged, deleteCopy);
    else
        connect(copy.data(), &QAbstractItemModel::dataChanged, deleteCopy);

    if (signal == "layoutChanged")
        source.sort(0);
    else
        source.setData(source.index(0, 0), "z");

    QVERIFY(copy.isNull());
    QCOMPARE(source.rowCount(), 3);
}

void tst_ItemModel::copyTakesASourceOutAsItsRows_data()
{
    QTest::addColumn<bool>("destroyed");
    QTest::newRow("removed") << false;
    QTest::newRow("destroyed") << true;
}

// A source taken out or destroyed leaves the copy as one removal of its rows,
// as rows a source removes do: a shown view keeps its selection and current
// cell on the other sources' rows.
void tst_ItemModel::copyTakesASourceOutAsItsRows()
{
    QFETCH(bool, destroyed);
    QStandardItemModel* a = makeSource("a", 2, nullptr);
    QStandardItemModel* b = makeSource("b", 3, nullptr);
    QStandardItemModel* c = makeSource("c", 2, nullptr);
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    for (QStandardItemModel* source : { a, b, c })
        QVERIFY(copy.AddModel(source));
    QVERIFY(stack.show(Extended | Expanded));
    QTreeView& view = stack.view;
    view.selectionModel()->setCurrentIndex(copy.index(1, 1, copy.index(1, 0)), QItemSelectionModel::NoUpdate);
    view.selectionModel()->select(copy.index(5, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QSignalSpy removed(&copy, &QAbstractItemModel::rowsRemoved);
    QSignalSpy layouts(&copy, &QAbstractItemModel::layoutChanged);

    if (destroyed)
        delete b;
    else
        QVERIFY(copy.RemoveModel(b));

    QCOMPARE(layouts.count(), 0);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 2);
    QCOMPARE(removed.first().at(2).toInt(), 4);
    QCOMPARE(dump(copy, 2), expectedDump({ a, c }, QString(), 2));
    QCOMPARE(view.currentIndex().data().toString(), QString("a1.1-b"));
    const QModelIndexList rows = view.selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().data().toString(), QString("c0"));
    if (!destroyed)
        delete b;
    delete a;
    delete c;
}

void tst_ItemModel::copyMovesRowsAsAnIdentityProxyDoes_data()
{
    QTest::addColumn<QString>("move");
    for (const char* move : { "within a parent", "to another parent", "top level", "top level under a parent",
             "child to the top level", "two top-level rows down" })
        QTest::newRow(move) << QString(move);
}

// Rows a source moves: every index held on the copy shows the cell its twin
// held on a QIdentityProxyModel over the same source shows, and a tree view
// on each keeps the same cells selected.
void tst_ItemModel::copyMovesRowsAsAnIdentityProxyDoes()
{
    QFETCH(QString, move);
    TestSupport::MovingItemModel source;
    fillNestingSource(source);
    QStandardItemModel other;
    other.appendRow(idRow("o0"));
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    QVERIFY(copy.AddModel(&other));
    QVERIFY(copy.AddModel(&source));
    QIdentityProxyModel identity;
    identity.setSourceModel(&source);
    QTreeView copyView;
    QTreeView identityView;
    copyView.setModel(&copy);
    identityView.setModel(&identity);
    QVector<QPair<QPersistentModelIndex, QPersistentModelIndex>> held;
    std::function<void(const QModelIndex&)> hold = [&](const QModelIndex& parent) {
        for (int row = 0; row < source.rowCount(parent); ++row) {
            for (int column = 0; column < source.columnCount(parent); ++column) {
                const QModelIndex cell = source.index(row, column, parent);
                held.append({ copy.MapFromSource(cell), identity.mapFromSource(cell) });
                if ((row + column) % 2 == 0) {
                    copyView.selectionModel()->select(held.last().first, QItemSelectionModel::Select);
                    identityView.selectionModel()->select(held.last().second, QItemSelectionModel::Select);
                }
            }
            hold(source.index(row, 0, parent));
        }
    };
    hold(QModelIndex());
    for (QTreeView* view : { &copyView, &identityView }) {
        view->expandAll();
        view->show();
    }

    if (move == "within a parent")
        QVERIFY(source.moveRow(source.index(1, 0), 0, source.index(1, 0), 2));
    else if (move == "to another parent")
        QVERIFY(source.moveRow(source.index(0, 0), 1, source.index(2, 0), 0));
    else if (move == "top level")
        QVERIFY(source.moveRow(QModelIndex(), 2, QModelIndex(), 0));
    else if (move == "top level under a parent")
        QVERIFY(source.moveRow(QModelIndex(), 0, source.index(2, 0), 1));
    else if (move == "child to the top level")
        QVERIFY(source.moveRow(source.index(1, 0), 1, QModelIndex(), 0));
    else
        QVERIFY(source.moveRows(QModelIndex(), 0, 2, QModelIndex(), 3));

    QCOMPARE(dump(copy, 2), expectedDump({ &other, &source }, QString(), 2));
    for (const auto& twins : held) {
        QVERIFY(twins.first.isValid());
        QCOMPARE(twins.first.data(IdRole), twins.second.data(IdRole));
    }
    const auto selectedIds = [](const QTreeView& view) {
        QSet<int> ids;
        for (const QModelIndex& cell : view.selectionModel()->selectedIndexes())
            ids.insert(cell.data(IdRole).toInt());
        return ids;
    };
    QCOMPARE(selectedIds(copyView), selectedIds(identityView));
}

void tst_ItemModel::copyKeepsHeldIndexesWhenAClientChangesAnotherSourceAsViewsAreTold_data()
{
    QTest::addColumn<QString>("outer");
    QTest::addColumn<QString>("nested");
    for (const char* outer : { "rows moved", "child rows moved", "layout changed", "sorted" }) {
        for (const char* nested : { "other source", "remove other" })
            QTest::addRow("%s, %s", outer, nested) << QString(outer) << QString(nested);
    }
}

// A client's slot on the copy's layoutAboutToBeChanged changes another
// source while views are told of the first source's change: every index held
// on the first source's rows still follows its cell.
void tst_ItemModel::copyKeepsHeldIndexesWhenAClientChangesAnotherSourceAsViewsAreTold()
{
    QFETCH(QString, outer);
    QFETCH(QString, nested);
    TestSupport::MovingItemModel a;
    fillNestingSource(a);
    QStandardItemModel b;
    b.appendRow(idRow("b0"));
    b.appendRow(idRow("b1"));
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    copy.AddModel(&a);
    copy.AddModel(&b);
    bool fired = false;
    connect(&copy, &QAbstractItemModel::layoutAboutToBeChanged, &copy, [&] {
        if (!std::exchange(fired, true))
            nestedChange(nested, a, b);
    });
    auto held = holdAll(copy);
    const auto onOther = [&](const auto& cell) { return copy.GetSourceModel(cell.first) != &a; };
    held.erase(std::remove_if(held.begin(), held.end(), onOther), held.end());

    outerChange(outer, a);

    QVERIFY(fired);
    verifyCopy(copy, { &a, &b }, held);
    QVERIFY(std::all_of(held.cbegin(), held.cend(), [](const auto& cell) { return cell.first.isValid(); }));
}

void tst_ItemModel::copyFillsWhatAClientLeftFromTheCopysAnnouncement_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("child row, rowsAboutToBeInserted") << "row" << QByteArray("rowsAboutToBeInserted");
    QTest::newRow("child column, columnsAboutToBeInserted") << "column" << QByteArray("columnsAboutToBeInserted");
    QTest::newRow("child column, columnsInserted") << "column" << QByteArray("columnsInserted");
}

// A client's slot on the copy's announcement of rows or a column it copies
// removes the source's parent of them: the copy fills what it put in from
// the source as it is then (it read the freed parent before), and shows the
// source.
void tst_ItemModel::copyFillsWhatAClientLeftFromTheCopysAnnouncement()
{
    QFETCH(QString, change);
    QFETCH(QByteArray, signal);
    QStandardItemModel a(0, 1);
    fillParents(a, 3, 2);
    QStandardItemModel b(0, 1);
    fillParents(b, 1, 1);
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    QVERIFY(copy.AddModel(&a));
    QVERIFY(copy.AddModel(&b));
    bool armed = true;
    const auto removeParent = [&] {
        if (std::exchange(armed, false))
            a.removeRow(1);
    };
    if (signal == "rowsAboutToBeInserted")
        connect(&copy, &QAbstractItemModel::rowsAboutToBeInserted, &copy, removeParent);
    else if (signal == "columnsAboutToBeInserted")
        connect(&copy, &QAbstractItemModel::columnsAboutToBeInserted, &copy, removeParent);
    else
        connect(&copy, &QAbstractItemModel::columnsInserted, &copy, removeParent);

    if (change == "row")
        a.item(1)->appendRow(new QStandardItem("new"));
    else
        a.item(1)->insertColumn(1, { new QStandardItem("c0"), new QStandardItem("c1") });

    QVERIFY(!armed);
    QCOMPARE(dump(copy, 2), dump(a, 2) + dump(b, 2));
}

void tst_ItemModel::copyClearsRolesWhereTheCellIs_data()
{
    QTest::addColumn<bool>("clearAll");
    QTest::addColumn<bool>("removed");
    for (const bool clearAll : { true, false }) {
        const QByteArray how = clearAll ? "clearItemData" : "setData(QVariant())";
        QTest::newRow(how + ", the cell's row removed") << clearAll << true;
        QTest::newRow(how + ", a row inserted before the cell") << clearAll << false;
    }
}

// A client's slot on dataChanged of a kivui::StandardItemModel removes the
// cell whose role was cleared, or moves it: the cleared role is told where
// the cell is then, or not at all (the copy cleared another cell before).
void tst_ItemModel::copyClearsRolesWhereTheCellIs()
{
    QFETCH(bool, clearAll);
    QFETCH(bool, removed);
    kivui::StandardItemModel source;
    for (const char* name : { "p", "q" }) {
        QList<QStandardItem*> row { new QStandardItem(name), new QStandardItem(QString(name) + "-b") };
        row.first()->appendRow({ new QStandardItem(QString(name) + ".0"), new QStandardItem(QString(name) + ".0-b") });
        source.appendRow(row);
    }
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    QVERIFY(copy.AddModel(&source));
    // The child's cell when its row goes; a top-level cell when rows come before it.
    const QModelIndex cell = removed ? source.index(0, 1, source.index(0, 0)) : source.index(0, 1);
    const QPersistentModelIndex held(cell);
    bool armed = true;
    connect(&source, &QAbstractItemModel::dataChanged, &copy, [&] {
        if (!std::exchange(armed, false))
            return;
        if (removed)
            source.removeRow(0);
        else
            source.insertRow(0, { new QStandardItem("n"), new QStandardItem("n-b") });
    });
    QModelIndexList told;
    connect(&source, &kivui::StandardItemModel::SignalRemoveKeyRole, &copy,
        [&](const QModelIndex& index) { told << index; });

    if (clearAll)
        QVERIFY(source.clearItemData(cell));
    else
        QVERIFY(source.setData(cell, QVariant(), Qt::DisplayRole));

    QVERIFY(!armed);
    QCOMPARE(told, removed ? QModelIndexList() : QModelIndexList { QModelIndex(held) });
    QCOMPARE(dump(copy, 2), dump(source, 2));
}

void tst_ItemModel::copyClearsEveryRoleTheSourceModelClears_data()
{
    QTest::addColumn<QString>("how");
    for (const QString how : { "model setData", "model clearItemData", "model setItemData" })
        QTest::newRow(qPrintable(how)) << how;
}

// Every way a kivui::StandardItemModel source clears a role reaches the copy
// (setItemData left the role in the copy before).
void tst_ItemModel::copyClearsEveryRoleTheSourceModelClears()
{
    QFETCH(QString, how);
    kivui::StandardItemModel source;
    auto* item = new QStandardItem("p");
    item->setToolTip("tip");
    auto* kid = new QStandardItem("p.0");
    kid->setToolTip("kid tip");
    item->appendRow(kid);
    source.appendRow(item);
    CopyStack stack;
    kivui::CombinationModel& copy = stack.copy;
    QVERIFY(copy.AddModel(&source));
    const QModelIndex cell = source.index(0, 0, source.index(0, 0));
    QCOMPARE(copy.index(0, 0, copy.index(0, 0)).data(Qt::ToolTipRole).toString(), QString("kid tip"));

    if (how == "model setData")
        QVERIFY(source.setData(cell, QVariant(), Qt::ToolTipRole));
    else if (how == "model clearItemData")
        QVERIFY(source.clearItemData(cell));
    else
        QVERIFY(source.setItemData(cell, { { Qt::ToolTipRole, QVariant() } }));

    QVERIFY(!cell.data(Qt::ToolTipRole).isValid());
    QCOMPARE(copy.index(0, 0, copy.index(0, 0)).data(Qt::ToolTipRole).toString(), QString());
    QCOMPARE(copy.itemData(copy.index(0, 0, copy.index(0, 0))), source.itemData(cell));
}
// The copy's root index row is taken out by a client: the sources' later
// changes never touch the copy's other rows, and those rows map to no source.
void tst_ItemModel::copyLeavesTheClientsRowsOnceTheRootIndexRowWent()
{
    QStandardItemModel a;
    fillParents(a, 2, 1);
    CopyStack stack(Unchecked);
    kivui::CombinationModel& copy = stack.copy;
    copy.appendRow(new QStandardItem("header"));
    copy.appendRow(new QStandardItem("under here"));
    copy.appendRow(new QStandardItem("footer"));
    copy.SetRootIndex(copy.index(1, 0));
    QVERIFY(copy.AddModel(&a));
    stack.check(Mode::Fatal);
    QCOMPARE(dump(copy, 1, copy.index(1, 0)), dump(a, 1));

    QVERIFY(copy.removeRow(1));
    a.insertRow(0, new QStandardItem("new"));
    a.removeRow(1);
    a.setData(a.index(0, 0), "renamed");

    QCOMPARE(copy.rowCount(), 2);
    QCOMPARE(copy.index(0, 0).data().toString(), QString("header"));
    QCOMPARE(copy.index(1, 0).data().toString(), QString("footer"));
    QCOMPARE(copy.MapToSource(copy.index(0, 0)), QModelIndex());
    QVERIFY(copy.SetSourceData(copy.index(0, 0), "edited header"));
    QCOMPARE(a.index(0, 0).data().toString(), QString("renamed"));
}

void tst_ItemModel::copyFollowsARangedDataChange_data()
{
    QTest::addColumn<bool>("standard");
    QTest::addColumn<bool>("children");
    QTest::addColumn<QString>("client");
    for (const bool standard : { false, true })
        for (const bool children : { false, true })
            for (const char* client :
                { "", "removes the rows", "removes the parent", "deletes the source", "deletes the copy" }) {
                if (!children && QByteArray(client) == "removes the parent")
                    continue;
                QTest::addRow("%s/%s/%s", standard ? "kivui::StandardItemModel" : "QStandardItemModel",
                    children ? "children" : "top level", *client ? client : "no client")
                    << standard << children << QString(client);
            }
}

// A client updates cells of a source quietly and tells of them in one data
// change over the range, as models do for bulk updates: the copy shows them.
// Another client's slot on the copy's first data change may take the rest of
// the range, the source or the copy away.
void tst_ItemModel::copyFollowsARangedDataChange()
{
    QFETCH(bool, standard);
    QFETCH(bool, children);
    QFETCH(QString, client);
    QPointer<QStandardItemModel> source(standard ? new kivui::StandardItemModel : new QStandardItemModel);
    fillParents(*source, 3, 3);
    source->setColumnCount(2);
    source->item(1)->setColumnCount(2);
    QPointer<kivui::CombinationModel> copy(new kivui::CombinationModel);
    QVERIFY(copy->AddModel(source));
    QAbstractItemModelTester tester(copy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QModelIndex parent = children ? source->index(1, 0) : QModelIndex();
    {
        const QSignalBlocker quiet(source.data());
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column)
                source->setData(source->index(row, column, parent), QString("bulk %1.%2").arg(row).arg(column));
    }
    QObject other;
    connect(copy, &QAbstractItemModel::dataChanged, &other, [&] {
        disconnect(copy, nullptr, &other, nullptr);
        if (client == "removes the rows")
            source->removeRows(1, 2, parent);
        else if (client == "removes the parent")
            source->removeRow(1);
        else if (client == "deletes the source")
            delete source.data();
        else if (client == "deletes the copy")
            delete copy.data();
    });
    emit source->dataChanged(source->index(0, 0, parent), source->index(2, 1, parent));

    if (copy && source)
        QCOMPARE(dump(*copy, 2), dump(*source, 2));
    if (client.isEmpty())
        QCOMPARE(copy->index(2, 1, copy->MapFromSource(parent)).data().toString(), QString("bulk 2.1"));
    delete copy.data();
    delete source.data();
}

void tst_ItemModel::copyNeverWritesIntoTheClientsRowsOnceTheBlocksWent_data()
{
    QTest::addColumn<QString>("how");
    for (const char* how : { "clear", "root index row removed, set again", "root index row removed, set to none" })
        QTest::newRow(how) << QString(how);
}

// The sources' blocks go with the root index's row, by a client's own call on
// the copy: the sources' later changes never write into rows the client put
// there, and a root index set again while the sources are followed is refused.
void tst_ItemModel::copyNeverWritesIntoTheClientsRowsOnceTheBlocksWent()
{
    QFETCH(QString, how);
    QStandardItemModel a;
    fillParents(a, 3, 1);
    CopyStack stack(Unchecked);
    kivui::CombinationModel& copy = stack.copy;
    copy.appendRow(new QStandardItem("header"));
    copy.appendRow(new QStandardItem("under here"));
    copy.appendRow(new QStandardItem("footer"));
    copy.item(2)->appendRow(new QStandardItem("mine 0"));
    copy.item(2)->appendRow(new QStandardItem("mine 1"));
    copy.SetRootIndex(copy.index(1, 0));
    QVERIFY(copy.AddModel(&a));
    stack.check(Mode::Fatal);
    QModelIndex clientParent;
    if (how == "clear") {
        copy.clear();
        copy.appendRow(new QStandardItem("mine 0"));
        copy.appendRow(new QStandardItem("mine 1"));
    } else if (how == "root index row removed, set again") {
        QVERIFY(copy.removeRow(1));
        QTest::ignoreMessage(QtWarningMsg, "CombinationModel: the root index is set before the first source is added");
        copy.SetRootIndex(copy.index(1, 0)); // "footer", with the client's rows
        clientParent = copy.index(1, 0);
    } else {
        QVERIFY(copy.removeRow(1));
        QTest::ignoreMessage(QtWarningMsg, "CombinationModel: the root index is set before the first source is added");
        copy.SetRootIndex(QModelIndex());
        copy.removeRows(0, 2);
        copy.appendRow(new QStandardItem("mine 0"));
        copy.appendRow(new QStandardItem("mine 1"));
    }
    a.setData(a.index(0, 0), "renamed");
    a.setData(a.index(1, 0), "renamed 1");
    a.insertRow(0, new QStandardItem("new"));
    a.removeRow(2);
    QCOMPARE(columnTexts(copy, 0, clientParent), QStringList({ "mine 0", "mine 1" }));
    // Once the sources are taken out, a root index is taken again.
    copy.RemoveAllModels();
    copy.appendRow(new QStandardItem("new root"));
    const QModelIndex newRoot = copy.index(copy.rowCount() - 1, 0);
    copy.SetRootIndex(newRoot);
    QVERIFY(copy.AddModel(&a));
    QCOMPARE(columnTexts(copy, 0, newRoot), columnTexts(a));
    QCOMPARE(columnTexts(copy, 0, clientParent).mid(0, 2), QStringList({ "mine 0", "mine 1" }));
}
