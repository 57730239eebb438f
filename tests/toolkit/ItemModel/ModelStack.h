#ifndef TESTS_ITEMMODEL_MODELSTACK_H
#define TESTS_ITEMMODEL_MODELSTACK_H

#include "ItemModel/CombinationModel.h"
#include "ItemModel/Combination_Model.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QPersistentModelIndex>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStringList>
#include <QTreeView>
#include <QVector>

#include <memory>

// The stacks the combining models' tests stand on, and what those tests read
// back, shared by the family's test files.
namespace ModelStack {

using Mode = QAbstractItemModelTester::FailureReportingMode;

// The colour the highlight rule paints a matching row's text in.
extern const QColor Highlight;

// What checks a stack from its start; a test that needs them later (a tester
// walks the whole tree at once) adds them where its case needs them.
enum Testing {
    Checked, // Qt's tester on the model under test
    Stacked, // and a sort proxy stacked on it, checked by a tester of its own
    Unchecked, // neither yet
};

// How a stack's tree view shows its model; flags.
enum Showing {
    Plain = 0,
    Extended = 1, // extended selection
    Expanded = 2, // every row expanded before it is shown
    AllSelected = 4, // everything selected once it is shown
};

// Above the model under test: Qt's tester on it, a sort proxy stacked on it
// with a tester of its own, and a tree view, each made when a test asks.
// Declared after the models they show, so they go first.
class Layers
{
public:
    explicit Layers(QAbstractItemModel* model);

    // The testers `testing` asks for, in `mode`.
    void start(Testing testing, Mode mode);
    // Qt's tester on the model from now on (it walks the whole tree at once).
    void check(Mode mode = Mode::QtTest);
    // A sort proxy on the model, checked by a tester of its own.
    QSortFilterProxyModel& stackSorted(Mode mode = Mode::QtTest);
    // Shows `shown` (the model when null) in the view as `showing` asks and
    // waits until the window is exposed; false when it is not.
    bool show(int showing = Plain, QAbstractItemModel* shown = nullptr);

    QAbstractItemModel* const model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    QSortFilterProxyModel sorted;
    std::unique_ptr<QAbstractItemModelTester> sortedTester;
    QTreeView view;
};

// The combining proxy over a root model of `columns` columns: one the client
// sets (holding the root row "root" when asked), or the proxy's own, sized
// through SetColumnCount once the testers watch.
struct ProxyModels
{
    QStandardItemModel root;
    kivui::Combination_Model proxy;
};

class ProxyStack : public ProxyModels, public Layers
{
public:
    enum Root {
        SetRoot, // a root model the client sets, without rows
        RootRow, // a root model the client sets, holding the root row "root"
        OwnRoot, // the proxy's own root model
    };

    explicit ProxyStack(int columns, Root kind = SetRoot, Testing testing = Checked, Mode mode = Mode::QtTest);
    ProxyStack(int columns, bool withRootRow, Testing testing = Checked, Mode mode = Mode::QtTest);

    // The root row, or the proxy's top level without one.
    QModelIndex top() const;
    // What the proxy must show of `sources` below its root row, if any.
    QStringList expected(const QVector<QAbstractItemModel*>& sources, int columns) const;

private:
    bool m_rootRow = false;
};

// The copying model.
struct CopyModels
{
    kivui::CombinationModel copy;
};

class CopyStack : public CopyModels, public Layers
{
public:
    explicit CopyStack(Testing testing = Checked, Mode mode = Mode::QtTest);
};

// Every row of `model` under `parent`, depth first, as "indent|col0|col1..."
// lines, reading `columns` columns.
QStringList dump(const QAbstractItemModel& model, int columns, const QModelIndex& parent = QModelIndex());

// What a combining model must show: the sources one after the other, under
// the root row's text when there is one.
QStringList expectedDump(const QVector<QAbstractItemModel*>& sources, const QString& rootText, int columns);

// A source whose top-level rows are "<name>0".."<name><n-1>" in two columns,
// row 1 with two children.
QStandardItemModel* makeSource(const QString& name, int rows, QObject* parent);

// `rows` top-level rows "<row>", each with `children` rows "child <row>.<child>".
void fillParents(QStandardItemModel& model, int rows, int children);

// The display texts of the rows under `parent` in column `column`.
QStringList columnTexts(const QAbstractItemModel& model, int column = 0, const QModelIndex& parent = QModelIndex());

struct HeldText
{
    QPersistentModelIndex index;
    QString text;
};

// Every cell below `parent` held, with the text it shows now.
void holdTexts(const QAbstractItemModel& model, const QModelIndex& parent, QVector<HeldText>& held);

// The held indexes that show another cell than the one they were made on.
QStringList strayHeld(const QVector<HeldText>& held);

// Every selected index of `view` is a valid index of its model, the one the
// model gives for its place.
bool selectionConsistent(const QTreeView& view);

// The ways a QStandardItemModel, or a class of the toolkit's or a client's
// derived from it, takes roles from a cell; the last one takes them from the
// cells of a range quietly, then names no role in one data change over it.
QStringList roleDroppingRoutes();
// Takes roles from `cell` of `model` by `route`; the range is `cell` and the
// cell before it in its row.
void dropRoles(QStandardItemModel& model, const QModelIndex& cell, const QString& route);
// Two rows "r0", "r1" of two columns, row 0 with two child rows of two
// columns; every cell holds a text, a tool tip, a user role and a choice.
void fillRoleRich(QStandardItemModel& model);
// The roles every cell of `model` holds, depth first, as "row,column
// {role=value ...}" lines: the stored ones (itemData).
QStringList roleDump(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex());

// Counts open begin/end pairs of a model: a nested pair shows as depth 2.
struct Nesting
{
    int depth = 0;
    int deepest = 0;
    QStringList log;

    void watch(QAbstractItemModel* model, QObject* context);
};

// The seeds and steps of a random run: a fixed set in the suite; a longer
// hunt by hand through the environment as "FIRST-LAST:STEPS" in `variable`.
struct RandomRuns
{
    quint32 first = 1;
    quint32 last = 6;
    int steps = 300;
};

RandomRuns randomRuns(const char* variable);

} // namespace ModelStack

#endif // TESTS_ITEMMODEL_MODELSTACK_H
