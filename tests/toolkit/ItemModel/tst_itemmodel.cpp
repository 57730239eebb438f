/*
 * Tests the toolkit's item-model classes: the role type and choice list carried through Qt's
 * meta-type system, the column and role key mapping, the standard item and model with alternate
 * texts, enabling, highlighting and role-removal signals, the IP-sorting item, the two sort-filter
 * proxies, and the tree model with its items. Most cases build a small model, attach Qt's
 * QAbstractItemModelTester so each change is checked as it is announced, and read the result back
 * as text through columnTexts or treeDump. The tree cases also spy on every begin signal, so a
 * refused call is shown to announce nothing and to leave the dump as it was.
 */
#include "tst_itemmodel.h"

#include "ItemModel/IpStandardItem.h"
#include "ItemModel/ItemDataRole.h"
#include "ItemModel/ModelKeyMapping.h"
#include "ItemModel/SecondarySortFilterModel.h"
#include "ItemModel/SortFilterModel.h"
#include "ItemModel/StandardItem.h"
#include "ItemModel/StandardItemModel.h"
#include "ItemModel/TreeViewItem.h"
#include "ItemModel/TreeViewModel.h"
#include "ModelStack.h"

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using ModelStack::columnTexts;
using ModelStack::Highlight;

namespace {

// A delegate stand-in whose slot the views call by name and whose answer
// travels as the role type.
class RoleAnswer : public QObject
{
    Q_OBJECT
public:
    // The test invokes this slot by name and compares what it returns with Pixmap1, so the return
    // type must be registered under the name "kivui::ItemDataRole".
    Q_INVOKABLE kivui::ItemDataRole OnMouseEvent() { return static_cast<kivui::ItemDataRole>(212); }
};

// A table of `rows` rows; each cell holds "<row letter><column>".
void fillTable(QStandardItemModel& model, const QStringList& rows, int columns)
{
    // Each cell is the row name plus its column number: rows "a", "b" with 3 columns give a0 a1 a2
    // and b0 b1 b2.
    for (const QString& row : rows) {
        QList<QStandardItem*> items;
        for (int column = 0; column < columns; ++column)
            items << new QStandardItem(row + QString::number(column));
        model.appendRow(items);
    }
}

} // namespace

void tst_ItemModel::initTestCase()
{
    // QSignalSpy can record only arguments of registered types, so the types carried by these
    // signals are registered once before any case runs.
    qRegisterMetaType<Qt::Orientation>();
    qRegisterMetaType<QStandardItem*>("QStandardItem*");
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
}

// Roles

void tst_ItemModel::roleTypeTravelsByName()
{
    // invokeMethod looks the return type up by this name, so the case fails here first if it was
    // never registered.
    QVERIFY(QMetaType::type("kivui::ItemDataRole") != QMetaType::UnknownType);
    RoleAnswer delegate;
    // The role starts as NoPixmapHit, so the comparison shows the call overwrote it.
    kivui::ItemDataRole role = static_cast<kivui::ItemDataRole>(kivui::Role::NoPixmapHit);
    QVERIFY(QMetaObject::invokeMethod(&delegate, "OnMouseEvent", Qt::DirectConnection,
        QReturnArgument<kivui::ItemDataRole>("kivui::ItemDataRole", role)));
    QCOMPARE(int(role), kivui::Role::Pixmap1);
}

void tst_ItemModel::choiceListTravelsInVariant()
{
    QVERIFY(QMetaType::type("QList<kivui::MultiPairData>") != QMetaType::UnknownType);
    kivui::MultiPairData choice;
    choice.InsertPairData(kivui::ChoiceKey::Text, "Main stream");
    choice.InsertPairData(kivui::ChoiceKey::UserData, 7);
    QStandardItemModel model(1, 1);
    // The list goes into the Choices role through QVariant::fromValue and comes back under the
    // same registered type.
    model.setData(
        model.index(0, 0), QVariant::fromValue(QList<kivui::MultiPairData>() << choice), kivui::Role::Choices);
    const QVariant stored = model.index(0, 0).data(kivui::Role::Choices);
    QCOMPARE(stored.userType(), QMetaType::type("QList<kivui::MultiPairData>"));
    const auto choices = stored.value<QList<kivui::MultiPairData>>();
    QCOMPARE(choices.size(), 1);
    QCOMPARE(choices[0].GetPairData(kivui::ChoiceKey::Text).toString(), QString("Main stream"));
    QCOMPARE(choices[0].GetPairData(kivui::ChoiceKey::UserData).toInt(), 7);
    // A key never inserted reads back as an invalid variant.
    QVERIFY(!choices[0].GetPairData(kivui::ChoiceKey::Icon).isValid());
}

// Key mapping

using Records = QVector<kivui::ModelKeyMapping::MappingParam>;
Q_DECLARE_METATYPE(Records)

void tst_ItemModel::keyMapping_data()
{
    QTest::addColumn<Records>("records");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("targetColumn");
    QTest::addColumn<int>("targetRole");

    // Records are {column, role, targetColumn, targetRole}, and a column of -1 matches any column.
    const Records exactThenWild { { 0, 0, 2, 144 }, { -1, 0, 1, 0 } };
    QTest::newRow("exact record") << exactThenWild << 0 << 0 << true << 2 << 144;
    QTest::newRow("wildcard for other column") << exactThenWild << 3 << 0 << true << 1 << 0;
    // No record names role 3, so the lookup fails and the -7 markers must survive.
    QTest::newRow("other role") << exactThenWild << 0 << 3 << false << -7 << -7;
    const Records twoWild { { -1, 0, 1, 0 }, { -1, 0, 4, 5 } };
    // Without an exact record the last matching wildcard wins; with one, the first exact record
    // wins over later duplicates and over wildcards listed before or after it.
    QTest::newRow("last wildcard wins") << twoWild << 2 << 0 << true << 4 << 5;
    const Records exactLast { { -1, 0, 1, 0 }, { -1, 0, 4, 5 }, { 2, 0, 6, 7 } };
    QTest::newRow("exact after wildcards wins") << exactLast << 2 << 0 << true << 6 << 7;
    const Records duplicates { { 1, 0, 1, 10 }, { 1, 0, 1, 11 } };
    QTest::newRow("first exact wins") << duplicates << 1 << 0 << true << 1 << 10;
    QTest::newRow("empty table") << Records() << 0 << 0 << false << -7 << -7;
}

void tst_ItemModel::keyMapping()
{
    QFETCH(Records, records);
    QFETCH(int, column);
    QFETCH(int, role);
    kivui::ModelKeyMapping mapping;
    for (const auto& record : records)
        mapping.AddMapping(record.column, record.role, record.targetColumn, record.targetRole);
    // -7 is a value no record uses, so an out argument written during a failed lookup would show.
    int targetColumn = -7;
    int targetRole = -7;
    QTEST(mapping.GetMapping(column, role, targetColumn, targetRole), "found");
    QTEST(targetColumn, "targetColumn");
    QTEST(targetRole, "targetRole");
}

void tst_ItemModel::failedLookupLeavesOutArguments()
{
    kivui::ModelKeyMapping mapping;
    mapping.AddMapping(1, 0, 2, 3);
    kivui::ModelKeyMapping copy = mapping; // copied by value
    // The copy's wildcard must not reach the original, which the failed lookup below proves.
    copy.AddMapping(-1, 6, 0, 0);
    int column = 5;
    int role = 6;
    QVERIFY(!mapping.GetMapping(5, 6, column, role));
    QCOMPARE(column, 5);
    QCOMPARE(role, 6);
    // The copy's wildcard for role 6 maps column 5 to column 0 and role 0.
    QVERIFY(copy.GetMapping(5, 6, column, role));
    QCOMPARE(column, 0);
}

// Standard items and model

void tst_ItemModel::alternateTextAndIcon()
{
    QPixmap red(4, 4);
    red.fill(Qt::red);
    // Built with an empty icon, so the decoration role holds an icon only after the alternate one
    // is set.
    kivui::StandardItem item(QIcon(), "Camera 1");
    item.setData("Front door", kivui::Role::AlternateDisplay);
    // With AlternateDisplay set, both the display role and text() return it instead of the text
    // given at construction.
    QCOMPARE(item.data(Qt::DisplayRole).toString(), QString("Front door"));
    QCOMPARE(item.text(), QString("Front door"));
    QVERIFY(item.data(Qt::DecorationRole).value<QIcon>().isNull());
    item.setData(QIcon(red), kivui::Role::AlternateDecoration);
    QVERIFY(!item.data(Qt::DecorationRole).value<QIcon>().isNull());

    item.setData(QVariant(), kivui::Role::AlternateDisplay);
    // Clearing the alternate brings back the original text, so the alternate never overwrote it.
    QCOMPARE(item.data(Qt::DisplayRole).toString(), QString("Camera 1"));

    // clone() must return the toolkit's type and carry the alternate icon; no model owns the
    // clone, so the unique_ptr frees it.
    std::unique_ptr<QStandardItem> clone(item.clone());
    QVERIFY(dynamic_cast<kivui::StandardItem*>(clone.get()));
    QVERIFY(!clone->data(Qt::DecorationRole).value<QIcon>().isNull());
}

void tst_ItemModel::setEnabledKeepsQtFlags()
{
    kivui::StandardItem item("Camera");
    // The Qt flags are saved to show SetEnabled works only through the EnabledBits role and the
    // foreground brush.
    const Qt::ItemFlags flags = item.flags();
    const QBrush disabled = QPalette().brush(QPalette::Disabled, QPalette::WindowText);
    QVERIFY(!item.data(Qt::ForegroundRole).isValid());

    item.SetEnabled(false);
    QCOMPARE(item.data(kivui::Role::EnabledBits).toInt(), 0);
    // Disabling paints the text with the palette's disabled window-text brush.
    QCOMPARE(item.data(Qt::ForegroundRole).value<QBrush>(), disabled);
    QCOMPARE(item.flags(), flags);

    item.SetEnabled(true);
    // Enabling sets 32 in EnabledBits and removes the foreground again, leaving that role unset.
    QCOMPARE(item.data(kivui::Role::EnabledBits).toInt(), 32);
    QVERIFY(!item.data(Qt::ForegroundRole).isValid());

    // Other bits survive.
    item.setData(0x21, kivui::Role::EnabledBits);
    item.SetEnabled(false);
    // From 0x21, disabling clears only the 32 bit (0x20) and leaves 0x01.
    QCOMPARE(item.data(kivui::Role::EnabledBits).toInt(), 0x01);
}

void tst_ItemModel::setItemDataWritesEveryRole()
{
    QStandardItemModel model;
    auto* item = new kivui::StandardItem;
    model.appendRow(item);
    // itemChanged counts writes: two roles in one SetItemData give two signals.
    QSignalSpy changed(&model, &QStandardItemModel::itemChanged);
    QVERIFY(item->SetItemData({ { Qt::DisplayRole, "a" }, { kivui::Role::ChoiceUserData, 9 } }));
    QCOMPARE(item->text(), QString("a"));
    QCOMPARE(item->data(kivui::Role::ChoiceUserData).toInt(), 9);
    QCOMPARE(changed.count(), 2);

    // The copy constructor carries the custom role across.
    kivui::StandardItem copy(*item);
    QCOMPARE(copy.data(kivui::Role::ChoiceUserData).toInt(), 9);
}

void tst_ItemModel::modelMakesStandardItems()
{
    kivui::StandardItemModel model;
    // The rows and columns are added empty; the item setData creates in the empty cell must be the
    // toolkit's StandardItem.
    model.setRowCount(1);
    model.setColumnCount(2);
    QVERIFY(model.setData(model.index(0, 1), "made"));
    QVERIFY(dynamic_cast<kivui::StandardItem*>(model.item(0, 1)));
}

void tst_ItemModel::modelAppliesKeyMapping()
{
    kivui::StandardItemModel model;
    fillTable(model, { "a", "b" }, 3);
    model.setData(model.index(1, 2), "user", kivui::Role::ChoiceUserData);
    // Column 0's display is read from column 2's ChoiceUserData, and any other column's display
    // from column 1's display.
    model.AddMapping(0, Qt::DisplayRole, 2, kivui::Role::ChoiceUserData);
    model.AddMapping(-1, Qt::DisplayRole, 1, Qt::DisplayRole);
    // Row 1, column 0 reads "user" from cell (1, 2); cell (1, 2) falls to the wildcard and reads
    // "b1", and (0, 2) likewise reads "a1".
    QCOMPARE(model.index(1, 0).data().toString(), QString("user"));
    QCOMPARE(model.index(1, 2).data().toString(), QString("b1"));
    QCOMPARE(model.index(0, 2).data().toString(), QString("a1"));
    // Other roles are not redirected.
    QCOMPARE(model.index(0, 2).data(Qt::EditRole).toString(), QString("a2"));
}

void tst_ItemModel::highlight_data()
{
    QTest::addColumn<QVariant>("words");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("highlighted");

    // The words go into column 0's horizontal header under HighlightWords; "CAM" matching "front
    // camera" shows matching ignores case and looks for the word anywhere in the text.
    QTest::newRow("no words") << QVariant() << "Camera 1" << false;
    QTest::newRow("word in other case") << QVariant(QStringList { "CAM" }) << "front camera" << true;
    QTest::newRow("second word") << QVariant(QStringList { "door", "lift" }) << "Lift 2" << true;
    QTest::newRow("no match") << QVariant(QStringList { "door" }) << "Lift 2" << false;
    // An empty word would match every text; it is skipped.
    QTest::newRow("empty word") << QVariant(QStringList { "", "door" }) << "Lift 2" << false;
    QTest::newRow("only empty") << QVariant(QStringList { QString() }) << "Lift 2" << false;
    QTest::newRow("single string") << QVariant(QString("ift")) << "Lift 2" << true;
}

void tst_ItemModel::highlight()
{
    QFETCH(QVariant, words);
    QFETCH(QString, text);
    kivui::StandardItemModel model;
    model.setColumnCount(2);
    model.appendRow({ new kivui::StandardItem(text), new kivui::StandardItem("other") });
    model.setData(model.index(0, 1), QColor(Qt::blue), Qt::ForegroundRole);
    if (words.isValid())
        QVERIFY(model.setHeaderData(0, Qt::Horizontal, words, kivui::Role::HighlightWords));

    QFETCH(bool, highlighted);
    const QVariant foreground = model.index(0, 0).data(Qt::ForegroundRole);
    // Without a match the foreground role must stay unset, not take some default colour.
    QCOMPARE(foreground.isValid(), highlighted);
    if (highlighted)
        QCOMPARE(foreground.value<QColor>(), Highlight);
    // A cell that does not hold the word keeps its own colour.
    QCOMPARE(model.index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
}

void tst_ItemModel::clearedRoleIsAnnounced()
{
    kivui::StandardItemModel model;
    model.appendRow(new kivui::StandardItem("a"));
    model.setData(model.index(0, 0), 5, kivui::Role::ChoiceIndex);
    // The spy records each signal's arguments as the cell's index and the role that was cleared.
    QSignalSpy removed(&model, &kivui::StandardItemModel::SignalRemoveKeyRole);
    model.setData(model.index(0, 0), QVariant(), kivui::Role::ChoiceIndex);
    QVERIFY(!model.index(0, 0).data(kivui::Role::ChoiceIndex).isValid());
    // Clearing a role that was never set is announced as well, which makes the count 2.
    model.setData(model.index(0, 0), QVariant(),
        kivui::Role::Background); // never set
    // A plain text write clears no role and adds no signal.
    model.setData(model.index(0, 0), "b");
    QCOMPARE(removed.count(), 2);
    QCOMPARE(removed[0][0].value<QModelIndex>(), model.index(0, 0));
    QCOMPARE(removed[0][1].toInt(), kivui::Role::ChoiceIndex);
    QCOMPARE(removed[1][1].toInt(), kivui::Role::Background);
}

void tst_ItemModel::standardModelDeletedFromItsOwnDataChange_data()
{
    QTest::addColumn<QString>("call");
    for (const char* call : { "setData", "setData(QVariant())", "setItemData", "clearItemData" })
        QTest::newRow(call) << QString(call);
}

// A client deletes the model from a slot on its dataChanged, as Qt's own
// model allows: the call that changed the cell reads nothing of the model
// afterwards (setItemData and clearItemData read the freed model before).
void tst_ItemModel::standardModelDeletedFromItsOwnDataChange()
{
    QFETCH(QString, call);
    // QPointer becomes null when the slot deletes the model, so the last check proves the delete
    // ran during the call.
    QPointer<kivui::StandardItemModel> model = new kivui::StandardItemModel;
    model->appendRow(new kivui::StandardItem("a"));
    // ChoiceIndex is stored first so the clearing calls have a role to remove.
    model->setData(model->index(0, 0), 5, kivui::Role::ChoiceIndex);
    const QModelIndex cell = model->index(0, 0);
    QObject client;
    // client lives in this thread, so the slot runs directly inside the emission and frees the
    // model while the call is still running.
    connect(model, &QAbstractItemModel::dataChanged, &client, [&] { delete model.data(); });

    if (call == "setData")
        QVERIFY(model->setData(cell, "b"));
    else if (call == "setData(QVariant())")
        QVERIFY(model->setData(cell, QVariant(), kivui::Role::ChoiceIndex));
    else if (call == "setItemData")
        QVERIFY(model->setItemData(cell, { { Qt::DisplayRole, "b" }, { kivui::Role::ChoiceIndex, QVariant() } }));
    else
        QVERIFY(model->clearItemData(cell));

    QVERIFY(model.isNull());
}

void tst_ItemModel::removeAllRows()
{
    kivui::StandardItemModel model;
    // Called on an empty model, where there is nothing to remove.
    model.OnRemoveAllRows(); // empty: nothing to remove
    fillTable(model, { "a", "b", "c" }, 2);
    model.item(0)->appendRow(new kivui::StandardItem("child"));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.OnRemoveAllRows();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(removed.count(), 1);
    // All three top-level rows go in one rowsRemoved whose argument 2, the last row, is 2; the
    // child goes with its parent without a signal of its own.
    QCOMPARE(removed[0][2].toInt(), 2);
}

void tst_ItemModel::standardModelUnderTester()
{
    kivui::StandardItemModel model;
    // The tester checks every step below as it is announced; the mapping and highlight words are
    // in place first so their data paths are walked as well.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.AddMapping(-1, Qt::DisplayRole, 0, kivui::Role::AlternateDisplay);
    model.setHeaderData(0, Qt::Horizontal, QStringList { "a" }, kivui::Role::HighlightWords);
    fillTable(model, { "a", "b", "c" }, 2);
    model.item(1)->appendRow({ new kivui::StandardItem("x"), new kivui::StandardItem("y") });
    model.removeRows(0, 1);
    model.moveRow(QModelIndex(), 1, QModelIndex(), 0);
    model.sort(0, Qt::DescendingOrder);
    model.setData(model.index(0, 1), "changed");
    model.OnRemoveAllRows();
}

// IP sort and filters

void tst_ItemModel::ipItemsSortNumerically()
{
    QStandardItemModel model;
    for (const char* address : { "10.0.0.10", "10.0.0.9", "9.255.1.1", "10.0.0", "192.168.1.2", "10.0.1.1" })
        model.appendRow(new kivui::IpStandardItem(QString::fromLatin1(address)));
    model.sort(0);
    // Sorted part by part as numbers, with the shorter "10.0.0" before every four-part address
    // that starts with it.
    QCOMPARE(
        columnTexts(model), QStringList({ "9.255.1.1", "10.0.0", "10.0.0.9", "10.0.0.10", "10.0.1.1", "192.168.1.2" }));
    model.sort(0, Qt::DescendingOrder);
    QCOMPARE(columnTexts(model).first(), QString("192.168.1.2"));
}

void tst_ItemModel::sortFilter_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("keyColumn");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("shown");

    // Rows "cam" and "door" have texts; row "blank" has none in the filter role
    // (ToolTip) except its own name in column 0.
    const int include = kivui::SortFilterModel::FILTER_INCLUDE;
    const int exclude = kivui::SortFilterModel::FILTER_EXCLUDE;
    // An empty pattern keeps every row, the one without tool tips included.
    QTest::newRow("empty pattern") << include << -1 << "" << QStringList { "cam", "door", "none" };
    // Tool tips are "tip-" plus the cell text, such as "tip-cam0"; key column -1 searches every
    // column.
    QTest::newRow("include any column") << include << -1 << "tip-cam" << QStringList { "cam" };
    QTest::newRow("exclude any column") << exclude << -1 << "tip-cam" << QStringList { "door", "none" };
    // "cam1" matches "tip-cam1" in column 1.
    QTest::newRow("include second column") << include << -1 << "cam1" << QStringList { "cam" };
    QTest::newRow("include key column") << include << 1 << "1$" << QStringList { "cam", "door", "none" };
    QTest::newRow("exclude key column") << exclude << 0 << "door" << QStringList { "cam", "none" };
    // With a key column, a row whose key cell holds no text in the filter role is kept whatever
    // the pattern, as "none" is here; with -1 it must match somewhere, which it never can.
    QTest::newRow("key column matches nothing") << include << 0 << "zzz" << QStringList { "none" };
    QTest::newRow("key column outside") << include << 5 << "zzz" << QStringList { "cam", "door", "none" };
    // Anchored at both ends, so only column 0's tool tips can match.
    QTest::newRow("regexp") << include << -1 << "^tip-(cam|door)0$" << QStringList { "cam", "door" };
}

void tst_ItemModel::sortFilter()
{
    QFETCH(int, mode);
    QFETCH(int, keyColumn);
    QFETCH(QString, pattern);

    QStandardItemModel source;
    fillTable(source, { "cam", "door", "none" }, 2);
    // Only the first two rows get tool tips, so row "none" has no text in the filter role.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const QModelIndex index = source.index(row, column);
            source.setData(index, "tip-" + index.data().toString(), Qt::ToolTipRole);
        }
    }
    kivui::SortFilterModel filter;
    // The tester is attached before the source is set, so setting the source is checked too.
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
    filter.setSourceModel(&source);
    filter.SetFilterMode(kivui::SortFilterModel::FilterMode(mode));
    filter.setFilterRole(Qt::ToolTipRole);
    filter.setFilterKeyColumn(keyColumn);
    // The pattern is set last, after the mode, so the mode is in force when the filter runs.
    filter.setFilterRegExp(pattern);

    QStringList shown;
    for (const QString& text : columnTexts(filter))
        shown << text.chopped(1);
    QTEST(shown, "shown");
}

void tst_ItemModel::filterModeWaitsForPatternChange()
{
    QStandardItemModel source;
    fillTable(source, { "cam", "door" }, 1);
    kivui::SortFilterModel filter;
    filter.setSourceModel(&source);
    filter.setFilterRegExp("cam");
    QCOMPARE(columnTexts(filter), QStringList { "cam0" });
    filter.SetFilterMode(kivui::SortFilterModel::FILTER_EXCLUDE);
    // Changing the mode alone leaves the rows as they were filtered; setting the same pattern
    // again reapplies it, now excluding.
    QCOMPARE(columnTexts(filter), QStringList { "cam0" });
    filter.setFilterRegExp("cam");
    QCOMPARE(columnTexts(filter), QStringList { "door0" });
}

void tst_ItemModel::secondaryFilter_data()
{
    QTest::addColumn<QString>("primary");
    QTest::addColumn<int>("secondaryColumn");
    QTest::addColumn<QString>("secondary");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("no secondary") << "" << -1 << "" << QStringList { "cam0", "door0", "lift0" };
    // Key column -1 searches every column; "offline" does not contain "online", so only door drops
    // out.
    QTest::newRow("secondary only") << "" << -1 << "online" << QStringList { "cam0", "lift0" };
    QTest::newRow("both") << "cam|door" << -1 << "online" << QStringList { "cam0" };
    // "door" keeps only the door row, whose state is offline, so no row passes both filters.
    QTest::newRow("primary drops") << "door" << -1 << "online" << QStringList();
    // "^off" looks at column 1 only and matches door's "offline".
    QTest::newRow("secondary key column") << "" << 1 << "^off" << QStringList { "door0" };
    // Column 0 holds no status: no condition there.
    QTest::newRow("secondary empty column") << "" << 0 << "x" << QStringList { "cam0", "door0", "lift0" };
    // "ONLINE" matches no state, so the secondary filter does not ignore case.
    QTest::newRow("case sensitive") << "" << -1 << "ONLINE" << QStringList();
}

void tst_ItemModel::secondaryFilter()
{
    QFETCH(QString, primary);
    QFETCH(int, secondaryColumn);
    QFETCH(QString, secondary);

    QStandardItemModel source;
    fillTable(source, { "cam", "door", "lift" }, 2);
    const QStringList states { "online", "offline", "online" };
    for (int row = 0; row < 3; ++row)
        source.setData(source.index(row, 1), states[row], kivui::Role::ChoiceUserData);

    kivui::SecondarySortFilterModel filter;
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
    filter.setSourceModel(&source);
    filter.setFilterKeyColumn(0);
    filter.setFilterRegExp(primary);
    // The secondary filter reads ChoiceUserData, where the states are, while the primary reads the
    // display text of column 0.
    filter.SetSecondaryFilterRole(kivui::Role::ChoiceUserData);
    filter.SetSecondaryFilterKeyColumn(secondaryColumn);
    filter.SetSecondaryFilterRegExp(secondary);
    QTEST(columnTexts(filter), "shown");
}

// Tree model

namespace {

// A tree model with `columns` header texts and rows "r0".."r<n-1>".
void fillTree(kivui::TreeViewModel& model, int rows, int columns)
{
    // Header data past the column count adds columns, so the headers size the model before any row
    // is inserted.
    for (int column = 0; column < columns; ++column)
        model.setHeaderData(column, Qt::Horizontal, QString("h%1").arg(column));
    model.insertRows(0, rows);
    for (int row = 0; row < rows; ++row)
        model.setData(model.index(row, 0), QString("r%1").arg(row));
}

} // namespace

void tst_ItemModel::freshTreeModel()
{
    kivui::TreeViewModel model;
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
    // The invisible root accepts drops only.
    QCOMPARE(model.flags(QModelIndex()), Qt::ItemFlags(Qt::ItemIsDropEnabled));
    // The root item's flags for column 0 hold the same value new cells start with, as
    // treeItemFlags reads, unlike flags() of the invalid index.
    QCOMPARE(int(model.GetItem(QModelIndex())->GetFlags(0)), 57);
    // Alignment answers for any section, in either orientation, even with no columns.
    QCOMPARE(model.headerData(4, Qt::Vertical, Qt::TextAlignmentRole).toInt(), 129);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 129);
    QVERIFY(!model.headerData(0, Qt::Horizontal).isValid());
    QVERIFY(!model.setData(QModelIndex(), "x"));
    // With no rows, index(0, 0) is invalid and maps to the root item, like the invalid index.
    QCOMPARE(model.GetItem(QModelIndex()), model.GetItem(model.index(0, 0)));
}

void tst_ItemModel::editRoleIsDisplayRole()
{
    kivui::TreeViewItem item;
    // Setting column 1 of an item without columns grows it to two; EditRole writes the display
    // role.
    QVERIFY(item.SetData(1, Qt::EditRole, "text"));
    QCOMPARE(item.ColumnCount(), 2);
    QCOMPARE(item.data(1, Qt::DisplayRole).toString(), QString("text"));
    QCOMPARE(item.data(1, Qt::EditRole).toString(), QString("text"));
    // Column 0 exists after the growth but holds nothing; a column past the end reads invalid, and
    // a negative column is refused.
    QVERIFY(!item.data(0, Qt::DisplayRole).isValid());
    QVERIFY(!item.data(5, Qt::DisplayRole).isValid());
    QVERIFY(!item.SetData(-1, Qt::DisplayRole, "x"));

    kivui::TreeViewModel model;
    fillTree(model, 1, 2);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(0, 1), 42, kivui::Role::ChoiceUserData));
    QVERIFY(model.setData(model.index(0, 1), "b", Qt::EditRole));
    QCOMPARE(model.index(0, 1).data().toString(), QString("b"));
    QCOMPARE(model.index(0, 1).data(kivui::Role::ChoiceUserData).toInt(), 42);
    // Each setData gives one dataChanged for its cell, whatever the role.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed[0][0].value<QModelIndex>(), model.index(0, 1));
}

void tst_ItemModel::treeItemFlags()
{
    kivui::TreeViewModel model;
    fillTree(model, 1, 2);
    kivui::TreeViewItem* item = model.GetItem(model.index(0, 0));
    // New cells start with flags 57.
    QCOMPARE(int(model.flags(model.index(0, 1))), 57);
    item->SetEnabled(0, false);
    // SetEnabled(0, false) takes 32 off column 0 only, so 57 becomes 25, and the ItemFlags role
    // reports the same value.
    QCOMPARE(int(model.flags(model.index(0, 0))), 25);
    QCOMPARE(model.index(0, 0).data(kivui::Role::ItemFlags).toInt(), 25);
    item->ChangeFlags(1, true, Qt::ItemIsEditable);
    QCOMPARE(model.flags(model.index(0, 1)), Qt::ItemFlags(57 | Qt::ItemIsEditable));
    // SetFlags replaces the whole set rather than adding to it.
    item->SetFlags(1, Qt::ItemIsEnabled);
    QCOMPARE(model.flags(model.index(0, 1)), Qt::ItemFlags(Qt::ItemIsEnabled));
}

void tst_ItemModel::headerSectionAddsColumnsAnnounced()
{
    kivui::TreeViewModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::columnsInserted);
    QSignalSpy header(&model, &QAbstractItemModel::headerDataChanged);
    // Section 2 on an empty model inserts columns 0 to 2 in one announced step, then changes the
    // header once.
    QVERIFY(model.setHeaderData(2, Qt::Horizontal, "Name"));
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted[0][1].toInt(), 0);
    QCOMPARE(inserted[0][2].toInt(), 2);
    QCOMPARE(header.count(), 1);
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString("Name"));
    QVERIFY(!model.headerData(2, Qt::Vertical).isValid());
    // Vertical header data is never answered, so it is not stored either.
    QVERIFY(!model.setHeaderData(0, Qt::Vertical, "row"));
    // Columns 0 and 1, made by that insertion, have no header text yet.
    QVERIFY(!model.headerData(0, Qt::Horizontal).isValid());
    QVERIFY(model.setHeaderData(0, Qt::Horizontal, "Id"));
    // Writing inside the existing columns inserts nothing more.
    QCOMPARE(inserted.count(), 1);
}

void tst_ItemModel::treeRowsAndChildren()
{
    kivui::TreeViewModel model;
    fillTree(model, 2, 2);
    const QModelIndex r1 = model.index(1, 0);
    auto* child = new kivui::TreeViewItem;
    child->SetData(0, Qt::DisplayRole, "child");
    // Inserting the item hands it to the model, which makes r1's item its parent and frees it
    // later.
    QVERIFY(model.insertRow(child, 0, r1));
    QCOMPARE(child->parent(), model.GetItem(r1));
    QCOMPARE(model.rowCount(r1), 1);
    const QModelIndex c = model.index(0, 0, r1);
    QCOMPARE(c.data().toString(), QString("child"));
    QCOMPARE(model.parent(c), r1);
    // Every column of the child row has r1 as parent, not only column 0.
    QCOMPARE(model.parent(model.index(0, 1, r1)), r1);
    QVERIFY(!model.parent(r1).isValid());
    QCOMPARE(child->ChildNumber(), 0);

    // A list of items at a position under a child parent.
    kivui::TreeViewItem* a = new kivui::TreeViewItem;
    kivui::TreeViewItem* b = new kivui::TreeViewItem;
    a->SetData(0, Qt::DisplayRole, "a");
    b->SetData(0, Qt::DisplayRole, "b");
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Two items at position 1 under r1 give a single rowsInserted for rows 1 to 2.
    QVERIFY(model.insertRows(1, QList<kivui::TreeViewItem*> { a, b }, r1));
    QCOMPARE(columnTexts(model, 0, r1), QStringList({ "child", "a", "b" }));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted[0][1].toInt(), 1);
    QCOMPARE(inserted[0][2].toInt(), 2);
    // An empty list succeeds without announcing anything.
    QVERIFY(model.insertRows(0, QList<kivui::TreeViewItem*>(), r1));
    QCOMPARE(inserted.count(), 1);

    // Removing rows 0 and 1, "child" and "a", leaves "b", whose ChildNumber falls to 0.
    QVERIFY(model.removeRows(0, 2, r1));
    QCOMPARE(columnTexts(model, 0, r1), QStringList({ "b" }));
    QCOMPARE(b->ChildNumber(), 0);

    // Columns are inserted in every item.
    QVERIFY(model.insertColumns(0, 1));
    QCOMPARE(model.columnCount(r1), 3);
    QCOMPARE(model.index(0, 1, r1).data().toString(), QString("b"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("h0"));
}

void tst_ItemModel::treeRefusals_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("count");

    // The model has 2 top-level rows, the first with 3 children, and 2 columns.
    QTest::newRow("rows past end") << "insertRows" << 3 << 1;
    QTest::newRow("rows negative") << "insertRows" << -1 << 1;
    QTest::newRow("no rows") << "insertRows" << 0 << 0;
    // Removing 2 rows from row 1 would need rows 1 and 2 of only 0 and 1.
    QTest::newRow("remove past end") << "removeRows" << 1 << 2;
    QTest::newRow("remove none") << "removeRows" << 0 << 0;
    QTest::newRow("remove negative") << "removeRows" << -1 << 1;
    QTest::newRow("columns past end") << "insertColumns" << 3 << 1;
    QTest::newRow("no columns") << "insertColumns" << 0 << 0;
    QTest::newRow("remove columns past end") << "removeColumns" << 1 << 2;
    QTest::newRow("remove no columns") << "removeColumns" << 0 << 0;
    QTest::newRow("list past end") << "insertItems" << 3 << 1;
    QTest::newRow("item past end") << "insertItem" << 3 << 1;
    // Under a child parent the positions count that parent's rows.
    QTest::newRow("child rows past end") << "insertChildRows" << 4 << 1;
    QTest::newRow("child list past end") << "insertChildItems" << 4 << 1;
}

void tst_ItemModel::treeRefusals()
{
    QFETCH(QString, call);
    QFETCH(int, position);
    QFETCH(int, count);
    kivui::TreeViewModel model;
    fillTree(model, 2, 2);
    // Three children under row 0 give the child-parent cases their count.
    model.insertRows(0, 3, model.index(0, 0));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy rows(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy columns(&model, &QAbstractItemModel::columnsAboutToBeInserted);

    // The unique_ptr keeps the item the caller's; a refused call must not adopt it, or it would be
    // freed twice.
    std::unique_ptr<kivui::TreeViewItem> item(new kivui::TreeViewItem);
    bool result = true;
    if (call == "insertRows")
        result = model.insertRows(position, count);
    else if (call == "removeRows")
        result = model.removeRows(position, count);
    else if (call == "insertColumns")
        result = model.insertColumns(position, count);
    else if (call == "removeColumns")
        result = model.removeColumns(position, count);
    else if (call == "insertItems")
        result = model.insertRows(position, QList<kivui::TreeViewItem*> { item.get() });
    else if (call == "insertItem")
        result = model.insertRow(item.get(), position);
    else if (call == "insertChildRows")
        result = model.insertRows(position, count, model.index(0, 0));
    else if (call == "insertChildItems")
        result = model.insertRows(position, QList<kivui::TreeViewItem*> { item.get() }, model.index(0, 0));
    QVERIFY(!result);
    // No begin signal of any kind may have been sent.
    QCOMPARE(rows.count() + removed.count() + columns.count(), 0);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.rowCount(model.index(0, 0)), 3);
    QCOMPARE(model.columnCount(), 2);
}

void tst_ItemModel::treeRefusesItemsItCannotOwn_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("fault");
    // A fresh item comes first in every list, so that a refusal must not
    // keep it either.
    const QStringList lists { "model list", "item list" };
    const QStringList singles { "model item", "item item" };
    // Each fault names an item a tree cannot take: none at all, one already owned, a root, or the
    // target or one of its ancestors, whose adoption would make a loop.
    const QStringList faults { "null", "held in this tree", "held in another tree", "root of another model",
        "root of this model", "the parent itself", "an ancestor of the parent" };
    // Every entry point meets every fault; "twice" applies to lists only, listing the fresh item
    // twice.
    for (const QString& entry : lists + singles) {
        for (const QString& fault : faults)
            QTest::newRow(qPrintable(entry + ", " + fault)) << entry << fault;
    }
    for (const QString& entry : lists)
        QTest::newRow(qPrintable(entry + ", the same item twice")) << entry << "twice";
}

// Items a tree cannot own are refused, every one of them, before any row is
// announced: nothing crashes, views hear nothing, and the items stay the
// caller's (the sanitizer build sees an item freed twice).
void tst_ItemModel::treeRefusesItemsItCannotOwn()
{
    QFETCH(QString, entry);
    QFETCH(QString, fault);
    kivui::TreeViewModel model;
    fillTree(model, 2, 2);
    // r0 gets two children, and the second of them, the target, gets one child of its own.
    model.insertRows(0, 2, model.index(0, 0));
    const QModelIndex target = model.index(1, 0, model.index(0, 0));
    QVERIFY(model.insertRows(0, 1, target));
    kivui::TreeViewModel other;
    fillTree(other, 1, 1);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy announced(&model, &QAbstractItemModel::rowsAboutToBeInserted);

    std::unique_ptr<kivui::TreeViewItem> fresh(new kivui::TreeViewItem);
    // "held in this tree" is top-level r1, and "an ancestor of the parent" is r0, the target's
    // parent.
    const QHash<QString, kivui::TreeViewItem*> faulty { { "null", nullptr },
        { "held in this tree", model.GetItem(model.index(1, 0)) },
        { "held in another tree", other.GetItem(other.index(0, 0)) },
        { "root of another model", other.GetItem(QModelIndex()) },
        { "root of this model", model.GetItem(QModelIndex()) }, { "the parent itself", model.GetItem(target) },
        { "an ancestor of the parent", model.GetItem(model.index(0, 0)) }, { "twice", fresh.get() } };
    QVERIFY(faulty.contains(fault));
    kivui::TreeViewItem* item = faulty.value(fault);
    // The fresh item comes first, so a call that took it before meeting the faulty item would
    // leave it with a parent.
    const QList<kivui::TreeViewItem*> items { fresh.get(), item };

    // A refusal must warn; ignoreMessage fails the case if no matching warning comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused to adopt"));
    bool inserted = true;
    if (entry == "model list")
        inserted = model.insertRows(0, items, target);
    else if (entry == "item list")
        inserted = model.GetItem(target)->InsertChilds(0, items);
    else if (entry == "model item")
        inserted = model.insertRow(item, 0, target);
    else if (entry == "item item")
        inserted = model.GetItem(target)->InsertChild(0, item);
    QVERIFY(!inserted);
    QCOMPARE(announced.count(), 0);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.rowCount(model.index(0, 0)), 2);
    QCOMPARE(model.rowCount(target), 1);
    QCOMPARE(other.rowCount(), 1);
    QVERIFY(fresh->parent() == nullptr);
    // The fresh item can still go in; the model then owns it.
    QVERIFY(model.insertRow(fresh.release(), 1, target));
    QCOMPARE(model.rowCount(target), 2);
}

// A client's items whose parent pointers make a loop: adopting below them
// ends (refused), and the items stay the client's.
void tst_ItemModel::treeItemRefusesUnderALoopOfParents()
{
    kivui::TreeViewItem first;
    kivui::TreeViewItem second(&first);
    kivui::TreeViewItem third(&second);
    // Closes the loop first, second, third, first, so walking up from any of them never reaches an
    // item without a parent.
    first.SetParent(&third);
    kivui::TreeViewItem fresh;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused to adopt under a loop"));
    QVERIFY(!second.InsertChild(0, &fresh));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused to adopt under a loop"));
    QVERIFY(!first.InsertChilds(0, { &fresh }));
    // None of the three may have gained a child.
    QCOMPARE(first.ChildCount() + second.ChildCount() + third.ChildCount(), 0);
}

void tst_ItemModel::childrenOnlyUnderColumnZero()
{
    kivui::TreeViewModel model;
    fillTree(model, 1, 2);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex second = model.index(0, 1);
    QVERIFY(model.insertRows(0, 2, model.index(0, 0)));
    // The two rows went under column 0; its column-1 sibling shows none.
    QCOMPARE(model.rowCount(second), 0);
    QVERIFY(!model.hasChildren(second));
    QVERIFY(!model.index(0, 0, second).isValid());
    QVERIFY(!model.insertRows(0, 1, second));
    // With 2 columns, column 2 is past the last one.
    QVERIFY(!model.index(0, 2).isValid()); // past the last column
    // insertRows of a list (the tree's own positions): list under a child parent
    // is checked against that parent's rows.
    QVERIFY(model.insertRows(2, QList<kivui::TreeViewItem*> { new kivui::TreeViewItem }, model.index(0, 0)));
    // Position 2 equals the parent's row count, so it appends as the third child.
    QCOMPARE(model.rowCount(model.index(0, 0)), 3);
}

void tst_ItemModel::removingLastColumnRemovesRows()
{
    kivui::TreeViewModel model;
    fillTree(model, 3, 2);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QVERIFY(model.removeColumns(0, 1));
    QCOMPARE(model.rowCount(), 3);
    // Removing column 0 shifts the header, so section 0 now reads "h1".
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("h1"));
    // Once no column is left, the rows go too, with one rowsRemoved.
    QVERIFY(model.removeColumns(0, 1));
    QCOMPARE(model.columnCount(), 0);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(removed.count(), 1);
}

void tst_ItemModel::clearResets()
{
    kivui::TreeViewModel model;
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // On an empty model Clear still resets, with no row removal.
    model.Clear();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(removed.count(), 0);
    fillTree(model, 3, 1);
    model.Clear();
    QCOMPARE(model.rowCount(), 0);
    // Clear keeps the column fillTree made; the three rows go with one rowsRemoved besides the
    // reset.
    QCOMPARE(model.columnCount(), 1);
    QCOMPARE(reset.count(), 2);
    QCOMPARE(removed.count(), 1);
}

void tst_ItemModel::treeModelUnderTester()
{
    kivui::TreeViewModel model;
    // The tester checks each step below as it is announced: nested inserts, data deep in the tree,
    // column changes under a child parent, removals, a header past the end and a clear.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    fillTree(model, 4, 3);
    model.insertRows(0, 2, model.index(1, 0));
    model.insertRows(0, 1, model.index(0, 0, model.index(1, 0)));
    model.setData(model.index(1, 2, model.index(1, 0)), "deep");
    model.insertColumns(1, 2, model.index(1, 0));
    model.removeColumns(0, 1);
    model.removeRows(0, 1, model.index(1, 0));
    model.removeRows(1, 2);
    model.setHeaderData(6, Qt::Horizontal, "far");
    model.Clear();
}

namespace {

// Signals of every change a tree model announces.
class TreeChanges
{
public:
    explicit TreeChanges(QAbstractItemModel* model)
    {
        // Spies on every begin signal and on data and header changes; a refused call must not even
        // begin, so no end signal needs a spy.
        for (const char* signal :
            { SIGNAL(rowsAboutToBeInserted(QModelIndex, int, int)), SIGNAL(rowsAboutToBeRemoved(QModelIndex, int, int)),
                SIGNAL(columnsAboutToBeInserted(QModelIndex, int, int)),
                SIGNAL(columnsAboutToBeRemoved(QModelIndex, int, int)),
                SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)),
                SIGNAL(headerDataChanged(Qt::Orientation, int, int)), SIGNAL(modelAboutToBeReset()),
                SIGNAL(layoutAboutToBeChanged(QList<QPersistentModelIndex>, QAbstractItemModel::LayoutChangeHint)) })
            m_spies.emplace_back(new QSignalSpy(model, signal));
    }
    // Sum over all spies, so any announced change makes it non-zero.
    int count() const
    {
        int total = 0;
        for (const auto& spy : m_spies)
            total += spy->count();
        return total;
    }

private:
    // Each QSignalSpy is a QObject that cannot be copied, so they are held by unique_ptr.
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

// The header and every row of a tree model, depth first.
QStringList treeDump(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex())
{
    QStringList lines;
    // Header lines come only at the top level, before the rows.
    if (!parent.isValid()) {
        for (int column = 0; column < model.columnCount(); ++column)
            lines << "header " + model.headerData(column, Qt::Horizontal).toString();
    }
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // Column 0 and column 1 texts joined by "|"; an empty column 1 gives "r0|".
        lines << index.data().toString() + "|" + model.index(row, 1, parent).data().toString();
        lines += treeDump(model, index);
    }
    return lines;
}

} // namespace

void tst_ItemModel::treeRefusesAnotherModelsIndex_data()
{
    QTest::addColumn<QString>("call");
    for (const char* call : { "insertRow", "insertRows list", "insertRows", "removeRows", "insertColumns",
             "removeColumns", "setData", "data", "flags", "rowCount", "index", "parent", "GetItem" })
        QTest::newRow(call) << call;
}

// Another model's index, as a parent or a cell, changes nothing, announces
// nothing and reads nothing of this tree: held indexes keep their cells (the
// sanitizer build sees a held index read a freed item).
void tst_ItemModel::treeRefusesAnotherModelsIndex()
{
    QFETCH(QString, call);
    kivui::TreeViewModel model;
    fillTree(model, 3, 2);
    // model's r1 has one child and other's r0 has one, so the foreign index has children to reach.
    model.insertRows(0, 1, model.index(1, 0));
    kivui::TreeViewModel other;
    fillTree(other, 2, 2);
    other.insertRows(0, 1, other.index(0, 0));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A held index must keep row 0 and its text, showing nothing of this tree was read or freed.
    const QPersistentModelIndex held = model.index(0, 0);
    const QStringList before = treeDump(model);
    const TreeChanges changes(&model);
    const QModelIndex foreign = other.index(0, 0);
    std::unique_ptr<kivui::TreeViewItem> item(new kivui::TreeViewItem);

    // Every call, reads included, must warn about the foreign index; ignoreMessage fails the case
    // if no matching warning comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("index of another model"));
    if (call == "insertRow") {
        QVERIFY(!model.insertRow(item.get(), 0, foreign));
    } else if (call == "insertRows list") {
        QVERIFY(!model.insertRows(0, QList<kivui::TreeViewItem*> { item.get() }, foreign));
    } else if (call == "insertRows") {
        QVERIFY(!model.insertRows(0, 2, foreign));
    } else if (call == "removeRows") {
        QVERIFY(!model.removeRows(0, 1, foreign));
    } else if (call == "insertColumns") {
        QVERIFY(!model.insertColumns(0, 1, foreign));
    } else if (call == "removeColumns") {
        QVERIFY(!model.removeColumns(0, 1, foreign));
    } else if (call == "setData") {
        QVERIFY(!model.setData(foreign, "changed"));
    } else if (call == "data") {
        QVERIFY(!model.data(foreign).isValid());
    } else if (call == "flags") {
        QCOMPARE(model.flags(foreign), Qt::ItemFlags());
    } else if (call == "rowCount") {
        QCOMPARE(model.rowCount(foreign), 0);
    } else if (call == "index") {
        QVERIFY(!model.index(0, 0, foreign).isValid());
    } else if (call == "parent") {
        // Asks for the parent of other's child row; this model must give nothing back.
        QVERIFY(!model.parent(other.index(0, 0, foreign)).isValid());
    } else if (call == "GetItem") {
        QCOMPARE(model.GetItem(foreign), static_cast<kivui::TreeViewItem*>(nullptr));
    }
    QCOMPARE(changes.count(), 0);
    QCOMPARE(treeDump(model), before);
    // other's child of r0 has empty text, hence the line "|".
    QCOMPARE(treeDump(other), QStringList({ "header h0", "header h1", "r0|", "|", "r1|" }));
    QCOMPARE(held.row(), 0);
    QCOMPARE(held.data().toString(), QString("r0"));
    QVERIFY(item->parent() == nullptr);
}

void tst_ItemModel::treeRefusesCountsPastItsBound_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("count");
    const int bound = kivui::TreeViewItem::MaxCount;
    // The model has 2 top-level rows, the first with 1 child, and 2 columns.
    QTest::newRow("header section near INT_MAX") << "setHeaderData" << INT_MAX - 1 << 0;
    // A header at section bound would need bound + 1 columns.
    QTest::newRow("header section at the bound") << "setHeaderData" << bound << 0;
    QTest::newRow("INT_MAX columns") << "insertColumns" << 1 << INT_MAX;
    // The 2 existing columns plus bound - 1 new ones would make bound + 1.
    QTest::newRow("columns one past the bound") << "insertColumns" << 2 << bound - 1;
    QTest::newRow("INT_MAX rows") << "insertRows" << 0 << INT_MAX;
    // The 2 existing rows plus bound - 1 new ones would make bound + 1.
    QTest::newRow("rows one past the bound") << "insertRows" << 2 << bound - 1;
    // The first row's one child plus bound new ones would make bound + 1.
    QTest::newRow("child rows past the bound") << "insertChildRows" << 0 << bound;
    // Removals whose end, 1 + INT_MAX, wraps past INT_MAX are refused as well.
    QTest::newRow("remove INT_MAX rows") << "removeRows" << 1 << INT_MAX;
    QTest::newRow("remove INT_MAX columns") << "removeColumns" << 1 << INT_MAX;
    QTest::newRow("item cell near INT_MAX") << "SetData" << INT_MAX - 1 << 0;
    QTest::newRow("item cell at the bound") << "SetFlags" << bound << 0;
    QTest::newRow("item INT_MAX columns") << "InsertColumns" << 1 << INT_MAX;
    QTest::newRow("item INT_MAX children") << "InsertChildren" << 0 << INT_MAX;
    QTest::newRow("item removes INT_MAX children") << "RemoveChildren" << 1 << INT_MAX;
}

// A section or count whose end passes the bound is refused before anything
// is announced: no allocation the size of the address space, no int that
// overflows (both abort the sanitizer build), the tree as it was.
void tst_ItemModel::treeRefusesCountsPastItsBound()
{
    QFETCH(QString, call);
    QFETCH(int, position);
    QFETCH(int, count);
    kivui::TreeViewModel model;
    fillTree(model, 2, 2);
    model.insertRows(0, 1, model.index(0, 0));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QStringList before = treeDump(model);
    const TreeChanges changes(&model);
    kivui::TreeViewItem* first = model.GetItem(model.index(0, 0));
    // The first row's column count is saved, since SetFlags has no result to test.
    const int columns = first->ColumnCount();

    bool result = true;
    if (call == "setHeaderData")
        result = model.setHeaderData(position, Qt::Horizontal, "far");
    else if (call == "insertColumns")
        result = model.insertColumns(position, count);
    else if (call == "insertRows")
        result = model.insertRows(position, count);
    else if (call == "insertChildRows")
        result = model.insertRows(position, count, model.index(0, 0));
    else if (call == "removeRows")
        result = model.removeRows(position, count);
    else if (call == "removeColumns")
        result = model.removeColumns(position, count);
    else if (call == "SetData")
        result = first->SetData(position, Qt::DisplayRole, "far");
    else if (call == "SetFlags") {
        first->SetFlags(position, Qt::ItemIsEnabled);
        // A refused SetFlags shows as the column count staying as it was.
        result = first->ColumnCount() != columns;
    } else if (call == "InsertColumns")
        result = first->InsertColumns(position, count);
    else if (call == "InsertChildren")
        result = first->InsertChildren(position, count, 2);
    else if (call == "RemoveChildren")
        result = first->RemoveChildren(position, count);
    QVERIFY(!result);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(treeDump(model), before);
    QCOMPARE(first->ColumnCount(), columns);
    // The first row must still hold its one child.
    QCOMPARE(first->ChildCount(), 1);
}

// QTEST_MAIN makes a full application, which the pixmaps, palettes and views these cases use need.
QTEST_MAIN(tst_ItemModel)
#include "tst_itemmodel.moc"
