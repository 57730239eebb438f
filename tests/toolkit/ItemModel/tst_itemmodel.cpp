#include "ItemModel/IpStandardItem.h"
#include "ItemModel/ItemDataRole.h"
#include "ItemModel/ModelKeyMapping.h"
#include "ItemModel/SecondarySortFilterModel.h"
#include "ItemModel/SortFilterModel.h"
#include "ItemModel/StandardItem.h"
#include "ItemModel/StandardItemModel.h"

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

namespace {

const QColor Highlight(220, 82, 82);

// A delegate stand-in whose slot the views call by name and whose answer
// travels as the role type.
class RoleAnswer : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE kivui::ItemDataRole OnMouseEvent() { return static_cast<kivui::ItemDataRole>(212); }
};

// The display texts of the top-level rows in column `column`.
QStringList columnTexts(const QAbstractItemModel& model, int column = 0, const QModelIndex& parent = QModelIndex())
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row)
        texts << model.index(row, column, parent).data().toString();
    return texts;
}

// A table of `rows` rows; each cell holds "<row letter><column>".
void fillTable(QStandardItemModel& model, const QStringList& rows, int columns)
{
    for (const QString& row : rows) {
        QList<QStandardItem*> items;
        for (int column = 0; column < columns; ++column)
            items << new QStandardItem(row + QString::number(column));
        model.appendRow(items);
    }
}

} // namespace

class tst_ItemModel : public QObject
{
    Q_OBJECT

private slots:
    // Roles
    void roleTypeTravelsByName();
    void choiceListTravelsInVariant();

    // Key mapping
    void keyMapping_data();
    void keyMapping();
    void failedLookupLeavesOutArguments();

    // Standard items and model
    void alternateTextAndIcon();
    void setEnabledKeepsQtFlags();
    void setItemDataWritesEveryRole();
    void modelMakesStandardItems();
    void modelAppliesKeyMapping();
    void highlight_data();
    void highlight();
    void clearedRoleIsAnnounced();
    void removeAllRows();
    void standardModelUnderTester();

    // IP sort and filters
    void ipItemsSortNumerically();
    void sortFilter_data();
    void sortFilter();
    void filterModeWaitsForPatternChange();
    void secondaryFilter_data();
    void secondaryFilter();
};

// Roles

void tst_ItemModel::roleTypeTravelsByName()
{
    QVERIFY(QMetaType::type("kivui::ItemDataRole") != QMetaType::UnknownType);
    RoleAnswer delegate;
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
    model.setData(
        model.index(0, 0), QVariant::fromValue(QList<kivui::MultiPairData>() << choice), kivui::Role::Choices);
    const QVariant stored = model.index(0, 0).data(kivui::Role::Choices);
    QCOMPARE(stored.userType(), QMetaType::type("QList<kivui::MultiPairData>"));
    const auto choices = stored.value<QList<kivui::MultiPairData>>();
    QCOMPARE(choices.size(), 1);
    QCOMPARE(choices[0].GetPairData(kivui::ChoiceKey::Text).toString(), QString("Main stream"));
    QCOMPARE(choices[0].GetPairData(kivui::ChoiceKey::UserData).toInt(), 7);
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

    const Records exactThenWild { { 0, 0, 2, 144 }, { -1, 0, 1, 0 } };
    QTest::newRow("exact record") << exactThenWild << 0 << 0 << true << 2 << 144;
    QTest::newRow("wildcard for other column") << exactThenWild << 3 << 0 << true << 1 << 0;
    QTest::newRow("other role") << exactThenWild << 0 << 3 << false << -7 << -7;
    const Records twoWild { { -1, 0, 1, 0 }, { -1, 0, 4, 5 } };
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
    copy.AddMapping(-1, 6, 0, 0);
    int column = 5;
    int role = 6;
    QVERIFY(!mapping.GetMapping(5, 6, column, role));
    QCOMPARE(column, 5);
    QCOMPARE(role, 6);
    QVERIFY(copy.GetMapping(5, 6, column, role));
    QCOMPARE(column, 0);
}

// Standard items and model

void tst_ItemModel::alternateTextAndIcon()
{
    QPixmap red(4, 4);
    red.fill(Qt::red);
    kivui::StandardItem item(QIcon(), "Camera 1");
    item.setData("Front door", kivui::Role::AlternateDisplay);
    QCOMPARE(item.data(Qt::DisplayRole).toString(), QString("Front door"));
    QCOMPARE(item.text(), QString("Front door"));
    QVERIFY(item.data(Qt::DecorationRole).value<QIcon>().isNull());
    item.setData(QIcon(red), kivui::Role::AlternateDecoration);
    QVERIFY(!item.data(Qt::DecorationRole).value<QIcon>().isNull());

    item.setData(QVariant(), kivui::Role::AlternateDisplay);
    QCOMPARE(item.data(Qt::DisplayRole).toString(), QString("Camera 1"));

    std::unique_ptr<QStandardItem> clone(item.clone());
    QVERIFY(dynamic_cast<kivui::StandardItem*>(clone.get()));
    QVERIFY(!clone->data(Qt::DecorationRole).value<QIcon>().isNull());
}

void tst_ItemModel::setEnabledKeepsQtFlags()
{
    kivui::StandardItem item("Camera");
    const Qt::ItemFlags flags = item.flags();
    const QBrush disabled = QPalette().brush(QPalette::Disabled, QPalette::WindowText);
    QVERIFY(!item.data(Qt::ForegroundRole).isValid());

    item.SetEnabled(false);
    QCOMPARE(item.data(kivui::Role::EnabledBits).toInt(), 0);
    QCOMPARE(item.data(Qt::ForegroundRole).value<QBrush>(), disabled);
    QCOMPARE(item.flags(), flags);

    item.SetEnabled(true);
    QCOMPARE(item.data(kivui::Role::EnabledBits).toInt(), 32);
    QVERIFY(!item.data(Qt::ForegroundRole).isValid());

    // Other bits survive.
    item.setData(0x21, kivui::Role::EnabledBits);
    item.SetEnabled(false);
    QCOMPARE(item.data(kivui::Role::EnabledBits).toInt(), 0x01);
}

void tst_ItemModel::setItemDataWritesEveryRole()
{
    QStandardItemModel model;
    auto* item = new kivui::StandardItem;
    model.appendRow(item);
    QSignalSpy changed(&model, &QStandardItemModel::itemChanged);
    QVERIFY(item->SetItemData({ { Qt::DisplayRole, "a" }, { kivui::Role::ChoiceUserData, 9 } }));
    QCOMPARE(item->text(), QString("a"));
    QCOMPARE(item->data(kivui::Role::ChoiceUserData).toInt(), 9);
    QCOMPARE(changed.count(), 2);

    kivui::StandardItem copy(*item);
    QCOMPARE(copy.data(kivui::Role::ChoiceUserData).toInt(), 9);
}

void tst_ItemModel::modelMakesStandardItems()
{
    kivui::StandardItemModel model;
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
    model.AddMapping(0, Qt::DisplayRole, 2, kivui::Role::ChoiceUserData);
    model.AddMapping(-1, Qt::DisplayRole, 1, Qt::DisplayRole);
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
    QSignalSpy removed(&model, &kivui::StandardItemModel::SignalRemoveKeyRole);
    model.setData(model.index(0, 0), QVariant(), kivui::Role::ChoiceIndex);
    QVERIFY(!model.index(0, 0).data(kivui::Role::ChoiceIndex).isValid());
    model.setData(model.index(0, 0), QVariant(), kivui::Role::Background); // never set
    model.setData(model.index(0, 0), "b");
    QCOMPARE(removed.count(), 2);
    QCOMPARE(removed[0][0].value<QModelIndex>(), model.index(0, 0));
    QCOMPARE(removed[0][1].toInt(), kivui::Role::ChoiceIndex);
    QCOMPARE(removed[1][1].toInt(), kivui::Role::Background);
}

void tst_ItemModel::removeAllRows()
{
    kivui::StandardItemModel model;
    model.OnRemoveAllRows(); // empty: nothing to remove
    fillTable(model, { "a", "b", "c" }, 2);
    model.item(0)->appendRow(new kivui::StandardItem("child"));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.OnRemoveAllRows();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed[0][2].toInt(), 2);
}

void tst_ItemModel::standardModelUnderTester()
{
    kivui::StandardItemModel model;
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
    QTest::newRow("empty pattern") << include << -1 << "" << QStringList { "cam", "door", "none" };
    QTest::newRow("include any column") << include << -1 << "tip-cam" << QStringList { "cam" };
    QTest::newRow("exclude any column") << exclude << -1 << "tip-cam" << QStringList { "door", "none" };
    QTest::newRow("include second column") << include << -1 << "cam1" << QStringList { "cam" };
    QTest::newRow("include key column") << include << 1 << "1$" << QStringList { "cam", "door", "none" };
    QTest::newRow("exclude key column") << exclude << 0 << "door" << QStringList { "cam", "none" };
    QTest::newRow("key column matches nothing") << include << 0 << "zzz" << QStringList { "none" };
    QTest::newRow("key column outside") << include << 5 << "zzz" << QStringList { "cam", "door", "none" };
    QTest::newRow("regexp") << include << -1 << "^tip-(cam|door)0$" << QStringList { "cam", "door" };
}

void tst_ItemModel::sortFilter()
{
    QFETCH(int, mode);
    QFETCH(int, keyColumn);
    QFETCH(QString, pattern);

    QStandardItemModel source;
    fillTable(source, { "cam", "door", "none" }, 2);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const QModelIndex index = source.index(row, column);
            source.setData(index, "tip-" + index.data().toString(), Qt::ToolTipRole);
        }
    }
    kivui::SortFilterModel filter;
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
    filter.setSourceModel(&source);
    filter.SetFilterMode(kivui::SortFilterModel::FilterMode(mode));
    filter.setFilterRole(Qt::ToolTipRole);
    filter.setFilterKeyColumn(keyColumn);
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
    QTest::newRow("secondary only") << "" << -1 << "online" << QStringList { "cam0", "lift0" };
    QTest::newRow("both") << "cam|door" << -1 << "online" << QStringList { "cam0" };
    QTest::newRow("primary drops") << "door" << -1 << "online" << QStringList();
    QTest::newRow("secondary key column") << "" << 1 << "^off" << QStringList { "door0" };
    // Column 0 holds no status: no condition there.
    QTest::newRow("secondary empty column") << "" << 0 << "x" << QStringList { "cam0", "door0", "lift0" };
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
    filter.SetSecondaryFilterRole(kivui::Role::ChoiceUserData);
    filter.SetSecondaryFilterKeyColumn(secondaryColumn);
    filter.SetSecondaryFilterRegExp(secondary);
    QTEST(columnTexts(filter), "shown");
}

QTEST_MAIN(tst_ItemModel)
#include "tst_itemmodel.moc"
