/*
 * Declares the one Qt Test object for the item-model tests. Qt Test runs each private slot as a
 * test function, in declaration order. A slot ending in _data fills the row table that its
 * namesake reads with QFETCH, and the test runs once per row. The copy tests share the CopyStack
 * and dump helpers of ModelStack with the file-local helpers of tst_itemmodel_copy.cpp, so a new
 * test needs a slot here and a body in one of the test files.
 */
#ifndef TST_ITEMMODEL_H
#define TST_ITEMMODEL_H

#include <QObject>

// The item-model family's tests, one executable: the small models in
// tst_itemmodel.cpp, the combining proxy in tst_itemmodel_proxy.cpp, the
// copying model in tst_itemmodel_copy.cpp, on the stacks of ModelStack.h.
class tst_ItemModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test function, so any setup it does holds for
    // every test below.
    void initTestCase();

    // Roles
    void roleTypeTravelsByName();
    void choiceListTravelsInVariant();

    // Key mapping
    void keyMapping_data();
    // Runs once per row that keyMapping_data adds; the pairing is by name alone.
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
    void standardModelDeletedFromItsOwnDataChange_data();
    void standardModelDeletedFromItsOwnDataChange();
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
    void proxyColumnZeroChangeReachesAStackedSortProxyAsRowsAndColumns_data();
    void proxyColumnZeroChangeReachesAStackedSortProxyAsRowsAndColumns();
    void proxyDataChangeCoversItsRows_data();
    void proxyDataChangeCoversItsRows();
    void proxyShowsExactlyTheRolesItsSourceCellHolds_data();
    void proxyShowsExactlyTheRolesItsSourceCellHolds();
    void proxyNeverPairsTwoHeldIndexesWithOneCell();
    void proxyIndexMadeInsideALayoutChangeLeavesHeldIndexesFollowed_data();
    void proxyIndexMadeInsideALayoutChangeLeavesHeldIndexesFollowed();
    void proxySetHeaderDataSkipsASourceAClientDeleted();
    void proxyFollowsEveryRootModelChange_data();
    void proxyFollowsEveryRootModelChange();
    // Once a client removes the row under the root index, later insertions, removals and edits in
    // the source leave the header and footer rows untouched. Those rows map to an invalid source
    // index, and SetSourceData on them writes nothing into the source.
    void copyLeavesTheClientsRowsOnceTheRootIndexRowWent();
    void proxyIndexMadeInsideALayoutChangeOnAnotherSourceKeepsItsCell_data();
    void proxyIndexMadeInsideALayoutChangeOnAnotherSourceKeepsItsCell();
    void proxySetHeaderDataFromWhichAClientDeletesTheProxy_data();
    void proxySetHeaderDataFromWhichAClientDeletesTheProxy();
    // Adds three rows: clear, root index row removed and set again, and root index row removed and
    // set to none. The two removal rows expect a warning from SetRootIndex.
    void copyNeverWritesIntoTheClientsRowsOnceTheBlocksWent_data();
    void copyNeverWritesIntoTheClientsRowsOnceTheBlocksWent();
    void proxyIndexMadeWhileAFilteringSourceChangesItsCountKeepsItsCell_data();
    void proxyIndexMadeWhileAFilteringSourceChangesItsCountKeepsItsCell();
    void proxyHeldCellPastASourcesColumnsStaysAcrossAnotherLayoutChange_data();
    void proxyHeldCellPastASourcesColumnsStaysAcrossAnotherLayoutChange();
    void proxyDeletedWhenASourceDiesInDeleteAllModels();
    // Adds 2 source kinds × 2 levels × 5 clients, minus the removes-the-parent client at top
    // level, which has no parent: 18 rows.
    void copyFollowsARangedDataChange_data();
    void copyFollowsARangedDataChange();
    void comboBoxModelStartsWithAll();
    void comboBoxModelFollowsItsSourcesUnderABox_data();
    void comboBoxModelFollowsItsSourcesUnderABox();
    void comboBoxModelSurvivesEveryDestructionOrder_data();
    void comboBoxModelSurvivesEveryDestructionOrder();

    // Copying combination model
    void copyCopiesSourcesInOrder();
    // AddModel and InsertModel refuse a null model, a position past the list, any root that
    // already holds rows of its own, and a source that was already added.
    void copyRefusals();
    void copyUnderRootIndex();
    void copyFollowsChanges_data();
    void copyFollowsChanges();
    // Source a has 2 rows and b has 3, so b's rows sit at copy rows 2–4. When b removes its row 0,
    // the copy has already dropped row 2 by the time b's rowsAboutToBeRemoved reaches the client.
    // The copy then has 4 rows, b's row 0 maps nowhere, and b's row 2 reads "b2" at copy row 3.
    void copyMapsDuringSourceRemoval();
    // setData on the copy changes only the copy. A later change to the source item writes the
    // source's roles again but leaves extra roles such as Background in place. SetSourceData
    // writes to the source, or to the copy for a row that has no source.
    void copyKeepsOwnEditsAndWritesThrough();
    void copyChainWritesToFirstSource();
    // sort on the copy changes nothing and emits no layoutChanged.
    void copyIgnoresSort();
    void copyChangeUnderOneParentCopiesItsRows_data();
    // tenChanges runs the same ten changes on N and 2N parents. The clone counts must match, and
    // no rows may be announced. For example, the sort row compares 2000 parents with 4000.
    void copyChangeUnderOneParentCopiesItsRows();
    // A held index on a moved row may become invalid, but it must never show another cell. Its
    // siblings and the top-level parents must follow their cells.
    void copyFollowsRowMovesWithHeldIndexes();
    void copyWholeSourceLayoutKeepsHeldIndexes_data();
    void copyWholeSourceLayoutKeepsHeldIndexes();
    void copyFollowsNestedChanges_data();
    void copyFollowsNestedChanges();
    void copyFollowsRandomNestedChanges_data();
    // The seeds come from randomRuns("COPY_RANDOM_RUNS"). After each step the test verifies the
    // copy and names the failing step. Every 40 steps, starting at step 0, it selects, expands and
    // holds everything again and processes events.
    void copyFollowsRandomNestedChanges();
    // Adds 9 changes × 4 copy signals × 4 client reactions, or 144 rows.
    void copyFindsItsSourceAgainAfterItsOwnSignals_data();
    void copyFindsItsSourceAgainAfterItsOwnSignals();
    void copyPendingChangesBelongToTheirSource_data();
    // Qt Test finds a data function by its name, so placing it between
    // copyPendingChangesBelongToTheirSource_data and that test changes nothing.
    void copyAnnouncesEditsBelowRowsItPutIn_data();
    void copyAnnouncesEditsBelowRowsItPutIn();
    void copyPendingChangesBelongToTheirSource();
    void copyWidthFollowsSources_data();
    void copyWidthFollowsSources();
    void copyColumnsInsertedWhileAClientChangesAnotherSource_data();
    void copyColumnsInsertedWhileAClientChangesAnotherSource();
    void copyInsertsAndRemovesRowBlocksAtOnce_data();
    // With count = 80 at top level, 80 rows with one child each make 160 clones. They arrive in
    // one rowsInserted, and the other source begins at row 90; under a parent it stays at 10.
    void copyInsertsAndRemovesRowBlocksAtOnce();
    void copyKeepsSelectionThroughSortedChildren();
    void copyClearsRolesTheSourceCleared();
    void copyHoldsExactlyTheRolesItsSourceCellHolds_data();
    void copyHoldsExactlyTheRolesItsSourceCellHolds();
    // The client sets the tool tip again from dataChanged before SignalRemoveKeyRole reaches the
    // copy. The copy must keep the new tip.
    void copyKeepsARoleAClientSetsAgainAsItIsCleared();
    void copyTakesTheFlagsItsSourceCellTakes_data();
    // Adds 2 source kinds × 4 flag changes. The test checks that each change alters the flags
    // before it compares the copy.
    void copyTakesTheFlagsItsSourceCellTakes();
    void copyKeepsWhatItemClassesHoldOutsideTheirRoles();
    void copyDeletedFromItsOwnSignal_data();
    // The QPointer must become null while the source keeps its 3 rows, so the copy touches nothing
    // of itself after the emit that deleted it.
    void copyDeletedFromItsOwnSignal();
    void copyTopLevelChangesKeepItsItems_data();
    // The made column caps the new items the copy may make. Moving a row under a parent makes 5:
    // its two cells and three children at their new place. Every other change makes none.
    void copyTopLevelChangesKeepItsItems();
    void copyTakesASourceOutAsItsRows_data();
    // Removing or deleting b, which sits at copy rows 2–4 after a's two rows, must come out as
    // exactly one rowsRemoved(root, 2, 4) and no layoutChanged.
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
    // A kivui::StandardItemModel clears the child's tool tip through setData, clearItemData or
    // setItemData with an invalid value. The copy's itemData must then equal the source's.
    void copyClearsEveryRoleTheSourceModelClears();
};

#endif // TST_ITEMMODEL_H
