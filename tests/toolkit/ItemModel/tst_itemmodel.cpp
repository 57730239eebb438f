#include "ItemModel/CombinationModel.h"
#include "ItemModel/Combination_Model.h"
#include "ItemModel/ComboBoxModel.h"
#include "ItemModel/IpStandardItem.h"
#include "ItemModel/ItemDataRole.h"
#include "ItemModel/ModelKeyMapping.h"
#include "ItemModel/SecondarySortFilterModel.h"
#include "ItemModel/SortFilterModel.h"
#include "ItemModel/StandardItem.h"
#include "ItemModel/StandardItemModel.h"
#include "ItemModel/TreeViewItem.h"
#include "ItemModel/TreeViewModel.h"
#include "TestSupport/ClientTree.h"
#include "TestSupport/MovingItemModel.h"
#include "TestSupport/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QConcatenateTablesProxyModel>
#include <QHeaderView>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QPalette>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QPointer>
#include <QStringListModel>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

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

// `rows` top-level rows "<row>", each with `children` rows "child <row>.<child>".
void fillParents(QStandardItemModel& model, int rows, int children)
{
    for (int row = 0; row < rows; ++row) {
        auto* item = new QStandardItem(QString::number(row));
        for (int child = 0; child < children; ++child)
            item->appendRow(new QStandardItem(QString("child %1.%2").arg(row).arg(child)));
        model.appendRow(item);
    }
}

} // namespace

class tst_ItemModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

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

    // Tree model
    void freshTreeModel();
    void editRoleIsDisplayRole();
    void treeItemFlags();
    void headerSectionAddsColumnsAnnounced();
    void treeRowsAndChildren();
    void treeRefusals_data();
    void treeRefusals();
    void treeRefusesItemsItCannotOwn_data();
    void treeRefusesItemsItCannotOwn();
    void treeItemRefusesUnderALoopOfParents();
    void childrenOnlyUnderColumnZero();
    void removingLastColumnRemovesRows();
    void clearResets();
    void treeModelUnderTester();
    void treeRefusesAnotherModelsIndex_data();
    void treeRefusesAnotherModelsIndex();
    void treeRefusesCountsPastItsBound_data();
    void treeRefusesCountsPastItsBound();

    // Combining proxy model
    void proxyRefusesWithoutColumns();
    void proxyConcatenatesSources();
    void proxyRootRowHoldsSources();
    void proxyInsertAndRemoveModelAnnounced();
    void proxySetRootModelOnlyFirst();
    void proxyHeaderDataGoesToRootFirst();
    void proxyFlagsFollowKeyMapping();
    void proxyHighlightsFromRootHeader();
    void proxyForeignIndexWarns();
    void proxyFollowsChanges_data();
    void proxyFollowsChanges();
    void proxyPersistentIndexesFollowLayout();
    void proxyColumnAtZeroKeepsPersistentIndexesApart();
    void proxySourceColumnChangesReachOnlyShownCells_data();
    void proxySourceColumnChangesReachOnlyShownCells();
    void proxyRootColumnChangesKeepCells_data();
    void proxyRootColumnChangesKeepCells();
    void proxyHeldIndexesFollowSourceCells_data();
    void proxyHeldIndexesFollowSourceCells();
    void proxyRemoveModelAfterColumnMoveLeavesNoIndex();
    void proxyLeavesClientSourceIndexesAlone();
    void proxyChangeInsideAnotherKeepsNoStaleIndex_data();
    void proxyChangeInsideAnotherKeepsNoStaleIndex();
    void proxyTopLevelChangeInsideAnotherKeepsCells_data();
    void proxyTopLevelChangeInsideAnotherKeepsCells();
    void proxyIndexMadeDuringColumnRemovalStaysSound_data();
    void proxyIndexMadeDuringColumnRemovalStaysSound();
    void proxySourceChangedInsideItsResetShowsItsRows_data();
    void proxySourceChangedInsideItsResetShowsItsRows();
    void proxyRandomChanges_data();
    void proxyRandomChanges();
    void proxyRootRowRemovalDropsSources();
    void proxyRootRowZeroRemovalEmpties_data();
    void proxyRootRowZeroRemovalEmpties();
    void proxyRootDestroyedEmpties();
    void proxySourceAddedAfterTheRootRowWentInsideAChangeStays_data();
    void proxySourceAddedAfterTheRootRowWentInsideAChangeStays();
    void proxyFollowsAFilteringSource_data();
    void proxyFollowsAFilteringSource();
    void proxyRootColumnChangeReachesEveryParent_data();
    void proxyRootColumnChangeReachesEveryParent();
    void proxySourceListChangesInsideItsAnnouncements_data();
    void proxySourceListChangesInsideItsAnnouncements();
    void proxyDeletedSourceAnswersUntilItsRowsGo_data();
    void proxyDeletedSourceAnswersUntilItsRowsGo();
    void proxyRefusesCyclesAndCountsPastItsBound();
    void proxyRootColumnChangeInsideARowChangeWaits();
    void proxyChangeCostsWhatItChanges_data();
    void proxyChangeCostsWhatItChanges();
    void proxyRowsReportedPastTheEndWarnAndReset_data();
    void proxyRowsReportedPastTheEndWarnAndReset();
    void proxyBadRowRangesKeepHeldCells_data();
    void proxyBadRowRangesKeepHeldCells();
    void proxyBadMoveAndColumnRangesKeepHeldCells_data();
    void proxyBadMoveAndColumnRangesKeepHeldCells();
    void proxySourceTakenOutFromTheProxysCompletion_data();
    void proxySourceTakenOutFromTheProxysCompletion();
    void proxySourceDeletedAsRemoveModelTakesItsRowsOut_data();
    void proxySourceDeletedAsRemoveModelTakesItsRowsOut();
    void proxyClientCallFromTheProxysResetNestsNoPair_data();
    void proxyClientCallFromTheProxysResetNestsNoPair();
    void proxyIndexMadeInsideARowChangeShowsItsCellOrNone_data();
    void proxyIndexMadeInsideARowChangeShowsItsCellOrNone();
    void proxyReaderInsideTheProxysRowsChangeFindsEveryRow_data();
    void proxyReaderInsideTheProxysRowsChangeFindsEveryRow();
    void proxySetRootModelFromItsOwnResetIsIgnored_data();
    void proxySetRootModelFromItsOwnResetIsIgnored();
    void proxySourceAddedBackAsItLeavesIsFollowedOrRefused_data();
    void proxySourceAddedBackAsItLeavesIsFollowedOrRefused();
    void proxySourceDeletedInsideAChildRowChange();
    void proxySourceChangedFromItsRowsAnnouncement_data();
    void proxySourceChangedFromItsRowsAnnouncement();
    void proxyLayoutChangeOfAParentNotShownRenewsKeys_data();
    void proxyLayoutChangeOfAParentNotShownRenewsKeys();
    void proxyColumnZeroChangeShowsTheChildrenOfItsNewCells_data();
    void proxyColumnZeroChangeShowsTheChildrenOfItsNewCells();
    void proxyDataChangeCoversItsRows_data();
    void proxyDataChangeCoversItsRows();
    void proxyNeverPairsTwoHeldIndexesWithOneCell();
    void proxyIndexMadeInsideALayoutChangeLeavesHeldIndexesFollowed_data();
    void proxyIndexMadeInsideALayoutChangeLeavesHeldIndexesFollowed();
    void proxySetHeaderDataSkipsASourceAClientDeleted();
    void proxyFollowsEveryRootModelChange_data();
    void proxyFollowsEveryRootModelChange();
    void copyLeavesTheClientsRowsOnceTheRootIndexRowWent();
    void proxyIndexMadeInsideALayoutChangeOnAnotherSourceKeepsItsCell_data();
    void proxyIndexMadeInsideALayoutChangeOnAnotherSourceKeepsItsCell();
    void proxySetHeaderDataFromWhichAClientDeletesTheProxy_data();
    void proxySetHeaderDataFromWhichAClientDeletesTheProxy();
    void copyNeverWritesIntoTheClientsRowsOnceTheBlocksWent_data();
    void copyNeverWritesIntoTheClientsRowsOnceTheBlocksWent();
    void proxyIndexMadeWhileAFilteringSourceChangesItsCountKeepsItsCell_data();
    void proxyIndexMadeWhileAFilteringSourceChangesItsCountKeepsItsCell();
    void proxyHeldCellPastASourcesColumnsStaysAcrossAnotherLayoutChange_data();
    void proxyHeldCellPastASourcesColumnsStaysAcrossAnotherLayoutChange();
    void proxyDeletedWhenASourceDiesInDeleteAllModels();
    void copyFollowsARangedDataChange_data();
    void copyFollowsARangedDataChange();
    void comboBoxModelStartsWithAll();
    void comboBoxModelFollowsItsSourcesUnderABox_data();
    void comboBoxModelFollowsItsSourcesUnderABox();
    void comboBoxModelSurvivesEveryDestructionOrder_data();
    void comboBoxModelSurvivesEveryDestructionOrder();

    // Copying combination model
    void copyCopiesSourcesInOrder();
    void copyRefusals();
    void copyUnderRootIndex();
    void copyFollowsChanges_data();
    void copyFollowsChanges();
    void copyMapsDuringSourceRemoval();
    void copyKeepsOwnEditsAndWritesThrough();
    void copyChainWritesToFirstSource();
    void copyIgnoresSort();
    void copyChangeUnderOneParentCopiesItsRows_data();
    void copyChangeUnderOneParentCopiesItsRows();
    void copyFollowsRowMovesWithHeldIndexes();
    void copyWholeSourceLayoutKeepsHeldIndexes_data();
    void copyWholeSourceLayoutKeepsHeldIndexes();
    void copyFollowsNestedChanges_data();
    void copyFollowsNestedChanges();
    void copyFollowsRandomNestedChanges_data();
    void copyFollowsRandomNestedChanges();
    void copyFindsItsSourceAgainAfterItsOwnSignals_data();
    void copyFindsItsSourceAgainAfterItsOwnSignals();
    void copyPendingChangesBelongToTheirSource_data();
    void copyAnnouncesEditsBelowRowsItPutIn_data();
    void copyAnnouncesEditsBelowRowsItPutIn();
    void copyPendingChangesBelongToTheirSource();
    void copyWidthFollowsSources_data();
    void copyWidthFollowsSources();
    void copyColumnsInsertedWhileAClientChangesAnotherSource_data();
    void copyColumnsInsertedWhileAClientChangesAnotherSource();
    void copyInsertsAndRemovesRowBlocksAtOnce_data();
    void copyInsertsAndRemovesRowBlocksAtOnce();
    void copyKeepsSelectionThroughSortedChildren();
    void copyClearsRolesTheSourceCleared();
    void copyKeepsWhatItemClassesHoldOutsideTheirRoles();
    void copyDeletedFromItsOwnSignal_data();
    void copyDeletedFromItsOwnSignal();
    void copyTopLevelChangesKeepItsItems_data();
    void copyTopLevelChangesKeepItsItems();
    void copyTakesASourceOutAsItsRows_data();
    void copyTakesASourceOutAsItsRows();
    void copyMovesRowsAsAnIdentityProxyDoes_data();
    void copyMovesRowsAsAnIdentityProxyDoes();
    void copyKeepsHeldIndexesWhenAClientChangesAnotherSourceAsViewsAreTold_data();
    void copyKeepsHeldIndexesWhenAClientChangesAnotherSourceAsViewsAreTold();
    void copyFillsWhatAClientLeftFromTheCopysAnnouncement_data();
    void copyFillsWhatAClientLeftFromTheCopysAnnouncement();
    void copyClearsRolesWhereTheCellIs_data();
    void copyClearsRolesWhereTheCellIs();
    void copyClearsEveryRoleTheSourceModelClears_data();
    void copyClearsEveryRoleTheSourceModelClears();
};

void tst_ItemModel::initTestCase()
{
    qRegisterMetaType<Qt::Orientation>();
    qRegisterMetaType<QStandardItem*>("QStandardItem*");
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
}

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
    model.setData(model.index(0, 0), QVariant(),
        kivui::Role::Background); // never set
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

// Tree model

namespace {

// A tree model with `columns` header texts and rows "r0".."r<n-1>".
void fillTree(kivui::TreeViewModel& model, int rows, int columns)
{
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
    QCOMPARE(model.flags(QModelIndex()), Qt::ItemFlags(Qt::ItemIsDropEnabled));
    QCOMPARE(int(model.GetItem(QModelIndex())->GetFlags(0)), 57);
    QCOMPARE(model.headerData(4, Qt::Vertical, Qt::TextAlignmentRole).toInt(), 129);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 129);
    QVERIFY(!model.headerData(0, Qt::Horizontal).isValid());
    QVERIFY(!model.setData(QModelIndex(), "x"));
    QCOMPARE(model.GetItem(QModelIndex()), model.GetItem(model.index(0, 0)));
}

void tst_ItemModel::editRoleIsDisplayRole()
{
    kivui::TreeViewItem item;
    QVERIFY(item.SetData(1, Qt::EditRole, "text"));
    QCOMPARE(item.ColumnCount(), 2);
    QCOMPARE(item.data(1, Qt::DisplayRole).toString(), QString("text"));
    QCOMPARE(item.data(1, Qt::EditRole).toString(), QString("text"));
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
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed[0][0].value<QModelIndex>(), model.index(0, 1));
}

void tst_ItemModel::treeItemFlags()
{
    kivui::TreeViewModel model;
    fillTree(model, 1, 2);
    kivui::TreeViewItem* item = model.GetItem(model.index(0, 0));
    QCOMPARE(int(model.flags(model.index(0, 1))), 57);
    item->SetEnabled(0, false);
    QCOMPARE(int(model.flags(model.index(0, 0))), 25);
    QCOMPARE(model.index(0, 0).data(kivui::Role::ItemFlags).toInt(), 25);
    item->ChangeFlags(1, true, Qt::ItemIsEditable);
    QCOMPARE(model.flags(model.index(0, 1)), Qt::ItemFlags(57 | Qt::ItemIsEditable));
    item->SetFlags(1, Qt::ItemIsEnabled);
    QCOMPARE(model.flags(model.index(0, 1)), Qt::ItemFlags(Qt::ItemIsEnabled));
}

void tst_ItemModel::headerSectionAddsColumnsAnnounced()
{
    kivui::TreeViewModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::columnsInserted);
    QSignalSpy header(&model, &QAbstractItemModel::headerDataChanged);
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
    QVERIFY(!model.headerData(0, Qt::Horizontal).isValid());
    QVERIFY(model.setHeaderData(0, Qt::Horizontal, "Id"));
    QCOMPARE(inserted.count(), 1);
}

void tst_ItemModel::treeRowsAndChildren()
{
    kivui::TreeViewModel model;
    fillTree(model, 2, 2);
    const QModelIndex r1 = model.index(1, 0);
    auto* child = new kivui::TreeViewItem;
    child->SetData(0, Qt::DisplayRole, "child");
    QVERIFY(model.insertRow(child, 0, r1));
    QCOMPARE(child->parent(), model.GetItem(r1));
    QCOMPARE(model.rowCount(r1), 1);
    const QModelIndex c = model.index(0, 0, r1);
    QCOMPARE(c.data().toString(), QString("child"));
    QCOMPARE(model.parent(c), r1);
    QCOMPARE(model.parent(model.index(0, 1, r1)), r1);
    QVERIFY(!model.parent(r1).isValid());
    QCOMPARE(child->ChildNumber(), 0);

    // A list of items at a position under a child parent.
    kivui::TreeViewItem* a = new kivui::TreeViewItem;
    kivui::TreeViewItem* b = new kivui::TreeViewItem;
    a->SetData(0, Qt::DisplayRole, "a");
    b->SetData(0, Qt::DisplayRole, "b");
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QVERIFY(model.insertRows(1, QList<kivui::TreeViewItem*> { a, b }, r1));
    QCOMPARE(columnTexts(model, 0, r1), QStringList({ "child", "a", "b" }));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted[0][1].toInt(), 1);
    QCOMPARE(inserted[0][2].toInt(), 2);
    QVERIFY(model.insertRows(0, QList<kivui::TreeViewItem*>(), r1));
    QCOMPARE(inserted.count(), 1);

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
    model.insertRows(0, 3, model.index(0, 0));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy rows(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy columns(&model, &QAbstractItemModel::columnsAboutToBeInserted);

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
    const QStringList faults { "null", "held in this tree", "held in another tree", "root of another model",
        "root of this model", "the parent itself", "an ancestor of the parent" };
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
    model.insertRows(0, 2, model.index(0, 0));
    const QModelIndex target = model.index(1, 0, model.index(0, 0));
    QVERIFY(model.insertRows(0, 1, target));
    kivui::TreeViewModel other;
    fillTree(other, 1, 1);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy announced(&model, &QAbstractItemModel::rowsAboutToBeInserted);

    std::unique_ptr<kivui::TreeViewItem> fresh(new kivui::TreeViewItem);
    const QHash<QString, kivui::TreeViewItem*> faulty { { "null", nullptr },
        { "held in this tree", model.GetItem(model.index(1, 0)) },
        { "held in another tree", other.GetItem(other.index(0, 0)) },
        { "root of another model", other.GetItem(QModelIndex()) },
        { "root of this model", model.GetItem(QModelIndex()) }, { "the parent itself", model.GetItem(target) },
        { "an ancestor of the parent", model.GetItem(model.index(0, 0)) }, { "twice", fresh.get() } };
    QVERIFY(faulty.contains(fault));
    kivui::TreeViewItem* item = faulty.value(fault);
    const QList<kivui::TreeViewItem*> items { fresh.get(), item };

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
    first.SetParent(&third);
    kivui::TreeViewItem fresh;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused to adopt under a loop"));
    QVERIFY(!second.InsertChild(0, &fresh));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused to adopt under a loop"));
    QVERIFY(!first.InsertChilds(0, { &fresh }));
    QCOMPARE(first.ChildCount() + second.ChildCount() + third.ChildCount(), 0);
}

void tst_ItemModel::childrenOnlyUnderColumnZero()
{
    kivui::TreeViewModel model;
    fillTree(model, 1, 2);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex second = model.index(0, 1);
    QVERIFY(model.insertRows(0, 2, model.index(0, 0)));
    QCOMPARE(model.rowCount(second), 0);
    QVERIFY(!model.hasChildren(second));
    QVERIFY(!model.index(0, 0, second).isValid());
    QVERIFY(!model.insertRows(0, 1, second));
    QVERIFY(!model.index(0, 2).isValid()); // past the last column
    // insertRows of a list (the tree's own positions): list under a child parent
    // is checked against that parent's rows.
    QVERIFY(model.insertRows(2, QList<kivui::TreeViewItem*> { new kivui::TreeViewItem }, model.index(0, 0)));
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
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("h1"));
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
    model.Clear();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(removed.count(), 0);
    fillTree(model, 3, 1);
    model.Clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 1);
    QCOMPARE(reset.count(), 2);
    QCOMPARE(removed.count(), 1);
}

void tst_ItemModel::treeModelUnderTester()
{
    kivui::TreeViewModel model;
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
        for (const char* signal :
            { SIGNAL(rowsAboutToBeInserted(QModelIndex, int, int)), SIGNAL(rowsAboutToBeRemoved(QModelIndex, int, int)),
                SIGNAL(columnsAboutToBeInserted(QModelIndex, int, int)),
                SIGNAL(columnsAboutToBeRemoved(QModelIndex, int, int)),
                SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)),
                SIGNAL(headerDataChanged(Qt::Orientation, int, int)), SIGNAL(modelAboutToBeReset()),
                SIGNAL(layoutAboutToBeChanged(QList<QPersistentModelIndex>, QAbstractItemModel::LayoutChangeHint)) })
            m_spies.emplace_back(new QSignalSpy(model, signal));
    }
    int count() const
    {
        int total = 0;
        for (const auto& spy : m_spies)
            total += spy->count();
        return total;
    }

private:
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

// The header and every row of a tree model, depth first.
QStringList treeDump(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex())
{
    QStringList lines;
    if (!parent.isValid()) {
        for (int column = 0; column < model.columnCount(); ++column)
            lines << "header " + model.headerData(column, Qt::Horizontal).toString();
    }
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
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
    model.insertRows(0, 1, model.index(1, 0));
    kivui::TreeViewModel other;
    fillTree(other, 2, 2);
    other.insertRows(0, 1, other.index(0, 0));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QPersistentModelIndex held = model.index(0, 0);
    const QStringList before = treeDump(model);
    const TreeChanges changes(&model);
    const QModelIndex foreign = other.index(0, 0);
    std::unique_ptr<kivui::TreeViewItem> item(new kivui::TreeViewItem);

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
        QVERIFY(!model.parent(other.index(0, 0, foreign)).isValid());
    } else if (call == "GetItem") {
        QCOMPARE(model.GetItem(foreign), static_cast<kivui::TreeViewItem*>(nullptr));
    }
    QCOMPARE(changes.count(), 0);
    QCOMPARE(treeDump(model), before);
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
    QTest::newRow("header section at the bound") << "setHeaderData" << bound << 0;
    QTest::newRow("INT_MAX columns") << "insertColumns" << 1 << INT_MAX;
    QTest::newRow("columns one past the bound") << "insertColumns" << 2 << bound - 1;
    QTest::newRow("INT_MAX rows") << "insertRows" << 0 << INT_MAX;
    QTest::newRow("rows one past the bound") << "insertRows" << 2 << bound - 1;
    QTest::newRow("child rows past the bound") << "insertChildRows" << 0 << bound;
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
    QCOMPARE(first->ChildCount(), 1);
}

// Combining proxy model

namespace {

// Every row of `model` under `parent`, depth first, as "indent|col0|col1..."
// lines, reading `columns` columns.
void dumpRows(
    const QAbstractItemModel& model, const QModelIndex& parent, int columns, const QString& indent, QStringList& lines)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        QStringList cells;
        for (int column = 0; column < columns; ++column)
            cells << model.index(row, column, parent).data().toString();
        lines << indent + cells.join('|');
        // A row without cells (a client's row under a parent without
        // columns) has no index to hang children under.
        const QModelIndex first = model.index(row, 0, parent);
        if (first.isValid())
            dumpRows(model, first, columns, indent + "  ", lines);
    }
}

QStringList dump(const QAbstractItemModel& model, int columns, const QModelIndex& parent = QModelIndex())
{
    QStringList lines;
    dumpRows(model, parent, columns, QString(), lines);
    return lines;
}

struct HeldText
{
    QPersistentModelIndex index;
    QString text;
};

// Every cell below `parent` held, with the text it shows now.
void holdTexts(const QAbstractItemModel& model, const QModelIndex& parent, QVector<HeldText>& held)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex index = model.index(row, column, parent);
            held.append({ index, index.data().toString() });
            if (column == 0 && index.isValid())
                holdTexts(model, index, held);
        }
    }
}

// The held indexes that show another cell than the one they were made on.
QStringList strayHeld(const QVector<HeldText>& held)
{
    QStringList stray;
    for (const HeldText& h : held) {
        if (h.index.isValid() && h.index.data().toString() != h.text)
            stray << QString("'%1' shows '%2'").arg(h.text, h.index.data().toString());
    }
    return stray;
}

// A source whose top-level rows are "<name>0".."<name><n-1>" in two columns,
// row 1 with two children.
QStandardItemModel* makeSource(const QString& name, int rows, QObject* parent)
{
    auto* model = new QStandardItemModel(parent);
    for (int row = 0; row < rows; ++row)
        model->appendRow({ new QStandardItem(name + QString::number(row)), new QStandardItem(name + "-b") });
    if (rows > 1) {
        model->item(1)->appendRow({ new QStandardItem(name + "1.0"), new QStandardItem(name + "1.0-b") });
        model->item(1)->appendRow({ new QStandardItem(name + "1.1"), new QStandardItem(name + "1.1-b") });
    }
    return model;
}

// What the proxy must show: the sources one after the other, under the root
// row's text when there is one.
QStringList expectedDump(const QVector<QAbstractItemModel*>& sources, const QString& rootText, int columns)
{
    QStringList lines;
    for (const QAbstractItemModel* source : sources)
        lines += dump(*source, columns);
    if (rootText.isNull())
        return lines;
    QStringList rooted { QStringList(QVector<QString>(columns, rootText).toList()).join('|') };
    for (const QString& line : lines)
        rooted << "  " + line;
    return rooted;
}

} // namespace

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
        return mapFromSource(QIdentityProxyModel::mapToSource(createIndex(child.row(), 0, child.internalPointer())).parent());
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
    const QVector<const QAbstractItemModel*>& sources, const QModelIndex& top, QString& mismatch,
    bool mayLose = false)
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
    kivui::Combination_Model proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.SetColumnCount(2);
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
    kivui::Combination_Model proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.SetColumnCount(2);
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
    QStandardItemModel root;
    root.setColumnCount(2);
    if (withRoot)
        root.appendRow(new QStandardItem("root"));
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStandardItemModel* a = makeSource("a", 3, nullptr);
    QStringListModel* list = new QStringListModel({ "l0", "l1", "l2", "l3" }, &proxy);
    QStandardItemModel* b = makeSource("b", 2, &proxy);
    proxy.AddModel(a);
    proxy.AddModel(list);
    proxy.AddModel(b);
    // Touch every level so records exist before the change.
    QCOMPARE(dump(proxy, 2).size(), (withRoot ? 1 : 0) + 3 + 2 + 4 + 2 + 2);
    QVector<QAbstractItemModel*> sources { a, list, b };
    const QString rootText = withRoot ? QString("root") : QString();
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
    QCOMPARE(dump(proxy, columns), expectedDump(sources, rootText, columns));
    if (a)
        proxy.RemoveModel(a);
    delete a;
}

void tst_ItemModel::proxyPersistentIndexesFollowLayout()
{
    QStringListModel list({ "l0", "l1", "l2" });
    kivui::Combination_Model proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.SetColumnCount(2);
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
    kivui::Combination_Model proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.SetColumnCount(3);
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
    kivui::Combination_Model proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&proxy);
    QAbstractItemModelTester sortedTester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.SetColumnCount(3);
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
    QStandardItemModel root;
    root.setHorizontalHeaderLabels({ "name", "size", "price" });
    if (withRoot)
        root.appendRow(new QStandardItem("root"));
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStandardItemModel source;
    const QList<QStandardItem*> camera { new QStandardItem("cam"), new QStandardItem("4K"), new QStandardItem("90") };
    camera.first()->appendRow({ new QStandardItem("lens"), new QStandardItem("2.8"), new QStandardItem("15") });
    source.appendRow(camera);
    QVERIFY(proxy.AddModel(&source));
    QTreeView view;
    view.setModel(&proxy);
    view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QModelIndex top = withRoot ? proxy.index(0, 0) : QModelIndex();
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
    QStandardItemModel root;
    root.setColumnCount(4); // one more than the client's: places beyond its cells
    if (withRoot)
        root.appendRow(new QStandardItem("root"));
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    const QModelIndex top = withRoot ? proxy.index(0, 0) : QModelIndex();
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
    QStandardItemModel root;
    root.setColumnCount(3);
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    QStandardItemModel root;
    root.setColumnCount(2);
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    ClientTree source(2);
    source.insertRows(0, 4);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 2; ++column)
            source.setData(source.index(row, column), QStringLiteral("s%1.%2").arg(row).arg(column));
    }
    QVERIFY(proxy.AddModel(&source));
    QTreeView view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setModel(&proxy);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.selectAll();
    const QPersistentModelIndex client(source.index(2, 0));

    QVERIFY(source.moveColumns(QModelIndex(), 0, 1, QModelIndex(), 2));
    QCOMPARE(client, QPersistentModelIndex(source.index(2, 1)));
    QVERIFY(source.moveRows(QModelIndex(), 0, 1, QModelIndex(), 4));
    QCOMPARE(client, QPersistentModelIndex(source.index(1, 1)));
    QCOMPARE(client.data().toString(), QString("s2.0"));
    QVERIFY(source.insertRows(0, 1));
    QCOMPARE(client, QPersistentModelIndex(source.index(2, 1)));
    QCOMPARE(client.data().toString(), QString("s2.0"));
    QCOMPARE(view.selectionModel()->selectedIndexes().size(), 2 * 4);
}

namespace {

// A client's tree of three rows in two columns; row 0 has two children.
void fillClient(ClientTree& tree)
{
    tree.insertRows(0, 3);
    tree.insertColumns(0, 2, tree.index(0, 0));
    tree.insertRows(0, 2, tree.index(0, 0));
}

// Two filled client trees and a proxy over a two-column root, checked by
// Qt's tester; the test adds the sources once its own slots are connected.
struct TwoClientProxy
{
    TwoClientProxy()
        : tester(rooted(), QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        fillClient(a);
        fillClient(b);
    }
    kivui::Combination_Model* rooted()
    {
        proxy.SetRootModel(&root);
        return &proxy;
    }
    QStandardItemModel root { 0, 2 };
    kivui::Combination_Model proxy;
    QAbstractItemModelTester tester;
    ClientTree a { 2 };
    ClientTree b { 2 };
};

// Every selected index of `view` is a valid index of its model, the one the
// model gives for its place.
bool selectionConsistent(const QTreeView& view)
{
    const QAbstractItemModel* model = view.model();
    const QModelIndexList selected = view.selectionModel()->selectedIndexes();
    return std::all_of(selected.begin(), selected.end(), [model](const QModelIndex& index) {
        return index.isValid() && model->index(index.row(), index.column(), index.parent()) == index;
    });
}

} // namespace

void tst_ItemModel::proxyChangeInsideAnotherKeepsNoStaleIndex_data()
{
    QTest::addColumn<QString>("change");
    for (const char* change :
        { "sort without hints", "sort with a parent hint", "row move", "column insert", "column removal", "column move" })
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
    kivui::Combination_Model& proxy = clients.proxy;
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
    QTreeView view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setModel(&proxy);
    view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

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
    QStandardItemModel root(0, 3);
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    ClientTree a(3);
    ClientTree b(3);
    ClientTree c(3);
    ClientTree added(3);
    fillDeepClient(a);
    fillDeepClient(b);
    fillDeepClient(c);
    added.insertRows(0, 2);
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
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(proxy.AddModel(&b));
    QVERIFY(proxy.AddModel(&a));
    QVERIFY(proxy.AddModel(&c));
    if (!clientFirst)
        connectNamed(a, signal, &client, changeB);
    QTreeView view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setModel(&proxy);
    view.expandAll();
    view.resize(500, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.selectAll();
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
    kivui::Combination_Model& proxy = clients.proxy;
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
    QTreeView view;
    view.setModel(&proxy);
    view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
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
    QStandardItemModel root;
    root.setColumnCount(2);
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStandardItemModel tree;
    for (int row = 0; row < 3; ++row) {
        const QList<QStandardItem*> cells { new QStandardItem(QStringLiteral("cam%1").arg(row)),
            new QStandardItem(QStringLiteral("site%1").arg(row)) };
        for (QStandardItem* cell : cells)
            cell->appendRow({ new QStandardItem(cell->text() + ".a"), new QStandardItem(cell->text() + ".b") });
        tree.appendRow(cells);
    }
    QTreeView view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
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
    view.setModel(&proxy);
    view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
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
        , m_rootText(withRoot ? QStringLiteral("root") : QString())
    {
        m_root.setColumnCount(3);
        if (withRoot)
            m_root.appendRow(new QStandardItem(m_rootText));
        m_proxy.SetRootModel(&m_root);
        for (int i = 0; i < 3; ++i)
            addSource();
        m_sorted.setSourceModel(&m_proxy);
        m_tester = std::make_unique<QAbstractItemModelTester>(
            &m_proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
        m_sortedTester = std::make_unique<QAbstractItemModelTester>(&m_sorted,
            qEnvironmentVariableIsSet("PROXY_TRACE") ? QAbstractItemModelTester::FailureReportingMode::Warning
                                                     : QAbstractItemModelTester::FailureReportingMode::Fatal);
        connectToProxy();
        m_view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_view.setModel(&m_proxy);
        m_view.resize(640, 480);
        m_view.show();
    }

    ~ProxyExercise()
    {
        m_client.reset();
        m_removed.clear();
        m_held.clear();
        m_view.setModel(nullptr);
        m_proxy.RemoveAllModels();
    }

    QTreeView& view() { return m_view; }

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
        if (!m_rootText.isNull()) {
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
    QModelIndex top() const { return m_rootText.isNull() ? QModelIndex() : m_proxy.index(0, 0); }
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
            qDebug() << "  held" << cell << m_held.last().proxy << m_held.last().proxy.isValid() << cell.parent() << m_proxy.rowCount(cell.parent());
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
    QString m_rootText;
    QStandardItemModel m_root;
    kivui::Combination_Model m_proxy;
    QSortFilterProxyModel m_sorted;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<QAbstractItemModelTester> m_sortedTester;
    // The receiver of the client's slots, gone before the sources.
    std::unique_ptr<QObject> m_client = std::make_unique<QObject>();
    std::vector<std::unique_ptr<Source>> m_sources;
    std::vector<std::unique_ptr<Source>> m_removed; // taken out in this step, deleted at the next
    QVector<HeldCell> m_held;
    QTreeView m_view;
    int m_serial = 0;
    bool m_armed = false; // whether a client's slot makes a change now
    bool m_nested = false; // whether one did in this step
    QAbstractItemModel* m_changing = nullptr; // the source the step changes
};

// The seeds and steps of the random runs: a fixed set in the suite; a longer
// hunt by hand through the environment as "FIRST-LAST:STEPS" in
// PROXY_RANDOM_RUNS.
struct RandomRuns
{
    quint32 first = 1;
    quint32 last = 6;
    int steps = 300;
};

RandomRuns randomRuns(const char* variable)
{
    RandomRuns runs;
    const QString asked = qEnvironmentVariable(variable);
    const QRegularExpressionMatch match = QRegularExpression("^(\\d+)-(\\d+):(\\d+)$").match(asked);
    if (match.hasMatch())
        runs = { match.captured(1).toUInt(), match.captured(2).toUInt(), match.captured(3).toInt() };
    return runs;
}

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
    QVERIFY(QTest::qWaitForWindowExposed(&exercise.view()));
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
        QVERIFY2(exercise.followed(mismatch, nested),
            qPrintable(QStringLiteral("step %1: %2").arg(step).arg(mismatch)));
        if (step % 50 == 0)
            QCoreApplication::processEvents(); // the view lays out and paints as it would between user actions
    }
}

void tst_ItemModel::proxyRootRowRemovalDropsSources()
{
    QStandardItemModel root(0, 1);
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    QStandardItemModel root(0, 2);
    root.appendRow(new QStandardItem("root"));
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    QStandardItemModel* a = makeSource("a", 3, &proxy);
    QStandardItemModel* b = makeSource("b", 2, &proxy);
    QVERIFY(proxy.AddModel(a));
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    QStandardItemModel root(0, 2);
    if (withRoot)
        root.appendRow(new QStandardItem("root"));
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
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
    QStandardItemModel* b = makeSource("b", 3, &proxy);
    QVERIFY(proxy.AddModel(&filtering));
    QVERIFY(proxy.AddModel(b));
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&proxy);
    QAbstractItemModelTester sortedTester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTreeView view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setModel(&proxy);
    view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.selectAll();
    const QModelIndex top = withRoot ? proxy.index(0, 0) : QModelIndex();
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
    const int heldOfB = int(std::count_if(
        held.cbegin(), held.cend(), [b](const HeldProxyCell& cell) { return cell.index.isValid() && cell.model == b; }));
    QCOMPARE(heldOfB, 3 * 2 + 2 * 2); // every cell of B, children included
    QCOMPARE(dump(proxy, 2, top), dump(filtering, 2) + dump(*b, 2));
    QVERIFY(selectionConsistent(view));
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
    QStandardItemModel root(0, 2);
    if (withRoot)
        root.appendRow(new QStandardItem("root"));
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    QStandardItemModel* a = makeSource("a", 3, &proxy);
    QVERIFY(proxy.AddModel(a));
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&proxy);
    QAbstractItemModelTester sortedTester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTreeView view;
    view.setModel(&sorted);
    view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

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
    QStandardItemModel root(0, 2);
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    QStandardItemModel* a = makeSource("a", 3, &proxy);
    QStandardItemModel* b = makeSource("b", 3, &proxy);
    QStandardItemModel* c = makeSource("c", 2, &proxy);
    QStandardItemModel* d = makeSource("d", 2, &proxy);
    for (QStandardItemModel* source : { a, b, c })
        QVERIFY(proxy.AddModel(source));
    // Deleting a source inside an announcement leaves its rows without data
    // until the reset owed shows them gone: Qt's tester cannot hold to that.
    const bool checked = call != "delete another";
    QAbstractItemModelTester tester(&proxy,
        checked ? QAbstractItemModelTester::FailureReportingMode::QtTest
                : QAbstractItemModelTester::FailureReportingMode::Warning);
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&proxy);
    QAbstractItemModelTester sortedTester(&sorted,
        checked ? QAbstractItemModelTester::FailureReportingMode::QtTest
                : QAbstractItemModelTester::FailureReportingMode::Warning);
    QTreeView view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setModel(&proxy);
    view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.selectAll();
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
    QVERIFY(selectionConsistent(view));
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
    QStandardItemModel root(0, 2);
    if (withRoot)
        root.appendRow(new QStandardItem("root"));
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    QStandardItemModel* a = makeSource("a", 3, nullptr);
    // Qt's tester looks below the first row.
    a->item(0)->appendRow(new QStandardItem("a0.0"));
    QStandardItemModel* b = makeSource("b", 2, &proxy);
    QVERIFY(proxy.AddModel(a));
    QVERIFY(proxy.AddModel(b));
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&proxy);
    QAbstractItemModelTester sortedTester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTreeView view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setModel(&sorted);
    view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.selectAll();
    const QModelIndex top = withRoot ? proxy.index(0, 0) : QModelIndex();
    const QPersistentModelIndex child(proxy.index(0, 1, proxy.index(1, 0, top)));
    const QPersistentModelIndex firstOfB(proxy.index(3, 1, top));
    QSignalSpy removed(&proxy, &QAbstractItemModel::rowsRemoved);

    QTest::ignoreMessage(QtWarningMsg, "---CCombination_ModelPrivate::OnSourceModelDestroyed--");
    delete a;

    QCOMPARE(removed.count(), 1);
    QVERIFY(!child.isValid());
    QCOMPARE(firstOfB.data().toString(), QString("b-b"));
    QCOMPARE(dump(proxy, 2), expectedDump({ b }, withRoot ? QString("root") : QString(), 2));
    QCOMPARE(dump(sorted, 2), dump(proxy, 2));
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
    QStandardItemModel root(0, 2);
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    QStandardItemModel* a = makeSource("a", 3, &proxy);
    QVERIFY(proxy.AddModel(a));
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTreeView view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setModel(&proxy);
    view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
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
    QStandardItemModel root(0, 1);
    if (withRoot)
        root.appendRow(new QStandardItem("root"));
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    QStringListModel before({ "b0" });
    PastTheEndList lying({ "l0", "l1" });
    QVERIFY(proxy.AddModel(&before));
    QVERIFY(proxy.AddModel(&lying));
    const QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    QTest::ignoreMessage(QtWarningMsg, "CCombinationModel: invalid inserted rows reported by source model");

    lying.insertPastTheEnd();

    QCOMPARE(resets.count(), 1);
    const QModelIndex top = withRoot ? proxy.index(0, 0) : QModelIndex();
    QCOMPARE(dump(proxy, 1, top), QStringList({ "b0", "l0", "l1", "late" }));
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
    kivui::Combination_Model proxy;
    proxy.SetColumnCount(1);
    BadRangeModel source(0, 1);
    fillParents(source, 3, 3);
    for (int row = 0; row < 3; ++row) {
        for (int child = 0; child < 3; ++child) {
            source.item(row)->child(child)->appendRow(
                new QStandardItem(QString("grandchild %1.%2").arg(row).arg(child)));
        }
    }
    QVERIFY(proxy.AddModel(&source));
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Warning);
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
    kivui::Combination_Model proxy;
    proxy.SetColumnCount(2);
    BadRangeModel source(0, 2);
    for (int row = 0; row < 3; ++row) {
        QList<QStandardItem*> cells { new QStandardItem(QString("%1a").arg(row)), new QStandardItem(QString("%1b").arg(row)) };
        for (int child = 0; child < 3; ++child) {
            const QString name = QString("%1.%2").arg(row).arg(child);
            cells.first()->appendRow({ new QStandardItem(name + "a"), new QStandardItem(name + "b") });
            cells.first()->child(child)->appendRow({ new QStandardItem(name + ".0a"), new QStandardItem(name + ".0b") });
        }
        source.appendRow(cells);
    }
    QVERIFY(proxy.AddModel(&source));
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Warning);
    QVector<HeldText> held;
    holdTexts(proxy, QModelIndex(), held);
    const QStringList before = dump(proxy, 2);
    const QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    QTest::ignoreMessage(QtWarningMsg,
        qPrintable(QString("CCombinationModel: invalid %1 reported by source model").arg(QString(kind))));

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
        for (const QString change : { "sort", "move", "insert", "remove", "insert, changed again", "remove, changed again" }) {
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
    kivui::Combination_Model proxy;
    proxy.SetColumnCount(1);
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
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Warning);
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

namespace {

// Counts open begin/end pairs of a model: a nested pair shows as depth 2.
struct Nesting
{
    int depth = 0;
    int deepest = 0;
    QStringList log;

    void watch(QAbstractItemModel* model, QObject* context)
    {
        const auto open = [this](const char* name) {
            return [this, name] {
                log << name;
                deepest = std::max(deepest, ++depth);
            };
        };
        const auto close = [this](const char* name) {
            return [this, name] {
                log << name;
                --depth;
            };
        };
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, context, open("rowsAboutToBeInserted"));
        QObject::connect(model, &QAbstractItemModel::rowsInserted, context, close("rowsInserted"));
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, context, open("rowsAboutToBeRemoved"));
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, context, close("rowsRemoved"));
        QObject::connect(model, &QAbstractItemModel::columnsAboutToBeInserted, context, open("columnsAboutToBeInserted"));
        QObject::connect(model, &QAbstractItemModel::columnsInserted, context, close("columnsInserted"));
        QObject::connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, context, open("columnsAboutToBeRemoved"));
        QObject::connect(model, &QAbstractItemModel::columnsRemoved, context, close("columnsRemoved"));
        QObject::connect(model, &QAbstractItemModel::layoutAboutToBeChanged, context, open("layoutAboutToBeChanged"));
        QObject::connect(model, &QAbstractItemModel::layoutChanged, context, close("layoutChanged"));
        QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, context, open("modelAboutToBeReset"));
        QObject::connect(model, &QAbstractItemModel::modelReset, context, close("modelReset"));
    }
};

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
    kivui::Combination_Model proxy;
    proxy.SetColumnCount(1);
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
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTreeView view;
    view.setModel(&proxy);
    view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.selectionModel()->select(QItemSelection(proxy.index(2, 0), proxy.index(4, 0)),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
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
    QStandardItemModel root(0, 1);
    QStandardItemModel a(0, 1);
    fillParents(a, 2, 1);
    QStandardItemModel b(0, 1);
    fillParents(b, 2, 1);
    auto* c = new QStandardItemModel(0, 1);
    fillParents(*c, 2, 1);
    QStandardItemModel d(0, 1);
    fillParents(d, 1, 1);
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    proxy.SetColumnCount(1);
    QVERIFY(proxy.AddModel(&a));
    QVERIFY(proxy.AddModel(&b));
    QVERIFY(proxy.AddModel(c));
    QObject client;
    Nesting nesting;
    nesting.watch(&proxy, &client);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&proxy);
    QAbstractItemModelTester sortedTester(&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal);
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
        QTest::newRow(qPrintable(change + ", source done, before the proxy")) << change << QString("done") << false << false;
        QTest::newRow(qPrintable(change + ", announced, after the proxy")) << change << QString("announced") << false << false;
        QTest::newRow(qPrintable(change + ", source done, a row before it")) << change << QString("done") << false << true;
    }
    QTest::newRow("remove top, announced, after the proxy, a grandchild") << QString("remove top") << QString("announced") << true << false;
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
    kivui::Combination_Model proxy;
    proxy.SetColumnCount(1);
    QObject client;
    QPersistentModelIndex held;
    QString text;
    const bool top = change.endsWith("top");
    const auto make = [&](const QModelIndex&, int first, int) {
        // Under the row the change is about (top) or under a sibling after it,
        // or under the row before both.
        const QModelIndex parent = before ? source.index(0, 0, top ? QModelIndex() : source.index(2, 0))
            : top                         ? source.index(first, 0)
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
        connect(&source, insert ? &QAbstractItemModel::rowsAboutToBeInserted : &QAbstractItemModel::rowsAboutToBeRemoved,
            &client, make);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);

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
    kivui::Combination_Model proxy;
    proxy.SetColumnCount(1);
    QVERIFY(proxy.AddModel(&other));
    QVERIFY(proxy.AddModel(&source));
    // The testers walk the whole tree when they start, which makes every node.
    std::unique_ptr<QAbstractItemModelTester> tester;
    QSortFilterProxyModel sorted;
    std::unique_ptr<QAbstractItemModelTester> sortedTester;
    if (testers) {
        tester.reset(new QAbstractItemModelTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal));
        sorted.setRecursiveFilteringEnabled(true);
        sorted.setFilterRegularExpression(QRegularExpression("\\.0$"));
        sorted.setSourceModel(&proxy);
        sortedTester.reset(new QAbstractItemModelTester(&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
    QTreeView view;
    view.setModel(&proxy);
    if (expanded)
        view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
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
    kivui::Combination_Model proxy;
    proxy.SetColumnCount(1);
    QVERIFY(proxy.AddModel(&other));
    QVERIFY(proxy.AddModel(a));
    QObject client;
    Nesting nesting;
    nesting.watch(&proxy, &client);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTreeView view;
    view.setModel(&proxy);
    view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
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
        view.expandAll();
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
    kivui::Combination_Model proxy;
    proxy.SetColumnCount(1);
    QVERIFY(proxy.AddModel(&source));
    for (int row = 0; row < 3; ++row)
        proxy.index(0, 0, proxy.index(row, 0));
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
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
    kivui::Combination_Model proxy;
    proxy.SetColumnCount(2);
    QVERIFY(proxy.AddModel(&sorting));
    QTreeView view;
    view.setModel(&proxy);
    const QModelIndex a = proxy.index(0, 0);
    view.expand(a);
    view.expand(proxy.index(1, 0, a));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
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
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    kivui::Combination_Model proxy;
    proxy.SetColumnCount(2);
    QVERIFY(proxy.AddModel(&source));
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&proxy);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester sortedTester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(dump(sorted, 2), dump(proxy, 2));

    if (change == "inserted")
        parent->insertColumns(0, 1);
    else
        parent->removeColumns(0, 1);

    QCOMPARE(dump(proxy, 2), dump(source, 2));
    QCOMPARE(dump(sorted, 2), dump(proxy, 2));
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
    QStandardItemModel root(0, 2);
    if (withRoot)
        root.appendRow(new QStandardItem("root"));
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    QStandardItemModel sources[2];
    for (QStandardItemModel& model : sources) {
        for (int row = 0; row < 4; ++row) {
            auto* item = new QStandardItem(QStringLiteral("r%1").arg(row));
            for (int child = 0; child < 4; ++child)
                item->appendRow(new QStandardItem(QStringLiteral("c%1").arg(child)));
            model.appendRow(item);
        }
        QVERIFY(proxy.AddModel(&model));
    }
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStandardItemModel& changed = sources[source];
    const QModelIndex parent = children ? changed.index(2, 0) : QModelIndex();
    const QModelIndex top = withRoot ? proxy.index(0, 0) : QModelIndex();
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
    QAbstractItemModelTester tester(&combo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&combo);
    sorted.sort(0, Qt::DescendingOrder);
    QAbstractItemModelTester sortedTester(&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QComboBox box;
    box.setModel(&combo);
    box.setCurrentIndex(2);
    box.show();
    QTreeView view;
    view.setModel(&sorted);
    view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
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

// Copying combination model

void tst_ItemModel::copyCopiesSourcesInOrder()
{
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    kivui::CombinationModel copy;
    copy.AddModel(&source);
    QTreeView view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setModel(&copy);
    view.resize(640, 480);
    view.show();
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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

// A cell with an id of its own that no edit changes, so a held index can
// tell which cell it shows.
QStandardItem* idItem(const QString& text)
{
    static int next = 0;
    auto* item = new QStandardItem(text);
    item->setData(++next, IdRole);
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

// The copy equals its sources (texts, and the width of every child parent),
// each cell of the copy maps to the source cell with its id, and every held
// index is either invalid or still on its own cell.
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    copy.AddModel(&other);
    copy.AddModel(&source);
    QTreeView view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setModel(&copy);
    view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
// columns. A client's slots on the sources' signals (some connected before
// the copy's, some after, some on another source's announcements) and on the
// copy's own make a change of their own inside a change now and then, or take
// the third source out or put it back;
// after each step the copy equals its sources, maps each cell to its own,
// and no held index shows another cell.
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
        m_tester = std::make_unique<QAbstractItemModelTester>(
            &m_copy, QAbstractItemModelTester::FailureReportingMode::Fatal);
        m_sorted.setSourceModel(&m_copy);
        m_sortedTester = std::make_unique<QAbstractItemModelTester>(
            &m_sorted, QAbstractItemModelTester::FailureReportingMode::Fatal);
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
        m_view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_view.setModel(&m_copy);
        m_view.resize(640, 480);
        m_view.show();
        refresh();
    }

    ~CopyExercise() { m_view.setModel(nullptr); }

    QTreeView& view() { return m_view; }

    // One random change; true when a client's slot changed a source inside it.
    void step()
    {
        m_nested = false;
        m_armed = below(3) == 0;
        TestSupport::MovingItemModel* m = pickSource();
        m_changing = m;
        const int kind = below(17);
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
        default:
            if (QStandardItem* child = parent->child(below(children)))
                child->removeRows(0, child->rowCount());
        }
    }

    QRandomGenerator m_random;
    TestSupport::MovingItemModel m_a;
    TestSupport::MovingItemModel m_b;
    TestSupport::MovingItemModel m_c;
    QVector<QAbstractItemModel*> m_order;
    std::map<const QAbstractItemModel*, int> m_open; // changes each source announced and has not completed
    kivui::CombinationModel m_copy;
    QSortFilterProxyModel m_sorted;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<QAbstractItemModelTester> m_sortedTester;
    QTreeView m_view;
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
    QVERIFY(QTest::qWaitForWindowExposed(&exercise.view()));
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(copy.AddModel(&source));
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&copy);
    QAbstractItemModelTester sortedTester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTreeView view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setModel(&copy);
    view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    copy.AddModel(&source);
    QTreeView view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setModel(&copy);
    view.expandAll();
    view.selectAll();
    view.show();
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (QStandardItemModel* source : { a, b, c })
        QVERIFY(copy.AddModel(source));
    QTreeView view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setModel(&copy);
    view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    for (const QString how :
        { "model setData", "model clearItemData", "model setItemData" })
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
    kivui::CombinationModel copy;
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&proxy);
    QAbstractItemModelTester sortedTester(&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTreeView view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setModel(&proxy);
    view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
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
        QVERIFY2(rootRowTold, qPrintable("root row shows '" + proxy.index(0, 0).data().toString() + "', views not told"));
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

// The copy's root index row is taken out by a client: the sources' later
// changes never touch the copy's other rows, and those rows map to no source.
void tst_ItemModel::copyLeavesTheClientsRowsOnceTheRootIndexRowWent()
{
    kivui::CombinationModel copy;
    copy.appendRow(new QStandardItem("header"));
    copy.appendRow(new QStandardItem("under here"));
    copy.appendRow(new QStandardItem("footer"));
    copy.SetRootIndex(copy.index(1, 0));
    QStandardItemModel a;
    fillParents(a, 2, 1);
    QVERIFY(copy.AddModel(&a));
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::Fatal);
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
            for (const char* client : { "", "removes the rows", "removes the parent", "deletes the source",
                     "deletes the copy" }) {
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
    QStandardItemModel root(0, 1);
    if (rootRow)
        root.appendRow(new QStandardItem("root"));
    QStandardItemModel other;
    other.appendRow(new QStandardItem("x0"));
    other.appendRow(new QStandardItem("x1"));
    other.item(1)->appendRow(new QStandardItem("x1.0"));
    auto* source = new TestSupport::MovingItemModel;
    reversedRows(source);
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    QVERIFY(proxy.AddModel(otherFirst ? static_cast<QAbstractItemModel*>(&other) : source));
    QVERIFY(proxy.AddModel(otherFirst ? static_cast<QAbstractItemModel*>(source) : &other));
    std::unique_ptr<QAbstractItemModelTester> tester;
    if (withTester)
        tester.reset(new QAbstractItemModelTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal));
    const QModelIndex top = rootRow ? proxy.index(0, 0) : QModelIndex();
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
    kivui::CombinationModel copy;
    copy.appendRow(new QStandardItem("header"));
    copy.appendRow(new QStandardItem("under here"));
    copy.appendRow(new QStandardItem("footer"));
    copy.item(2)->appendRow(new QStandardItem("mine 0"));
    copy.item(2)->appendRow(new QStandardItem("mine 1"));
    copy.SetRootIndex(copy.index(1, 0));
    QStandardItemModel a;
    fillParents(a, 3, 1);
    QVERIFY(copy.AddModel(&a));
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::Fatal);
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
    QStandardItemModel root(0, 2);
    if (rootRow)
        root.appendRow(new QStandardItem("root"));
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    QStandardItemModel inner;
    fillFilteredInner(inner);
    QSortFilterProxyModel filtering;
    filtering.setSourceModel(&inner);
    filtering.setFilterRegularExpression(QStringLiteral("^[^x]"));
    QStandardItemModel b;
    for (const char* text : { "b0", "b1", "b2" })
        b.appendRow(new QStandardItem(text)); // one column: column 1 of its rows is past them
    b.item(1)->appendRow(new QStandardItem("b1.0"));
    QVERIFY(proxy.AddModel(&filtering));
    QVERIFY(proxy.AddModel(&b));
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSortFilterProxyModel sorted;
    std::unique_ptr<QAbstractItemModelTester> sortedTester;
    QTreeView view;
    if (withViews) {
        sorted.setSourceModel(&proxy);
        sortedTester.reset(
            new QAbstractItemModelTester(&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal));
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.setModel(&proxy);
        view.expandAll();
        view.selectAll();
    }
    const QModelIndex top = rootRow ? proxy.index(0, 0) : QModelIndex();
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
    QStandardItemModel root(0, 2);
    kivui::Combination_Model proxy;
    proxy.SetRootModel(&root);
    TestSupport::MovingItemModel a;
    for (const char* text : { "a2", "a0", "a1" })
        a.appendRow({ new QStandardItem(text), new QStandardItem("x") });
    QStandardItemModel b;
    for (const char* text : { "b0", "b1" })
        b.appendRow(new QStandardItem(text));
    QVERIFY(proxy.AddModel(&a));
    QVERIFY(proxy.AddModel(&b));
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTreeView view;
    view.setModel(&proxy);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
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

QTEST_MAIN(tst_ItemModel)
#include "tst_itemmodel.moc"
