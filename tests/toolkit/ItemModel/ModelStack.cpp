/*
 * Builds the stacks the combining models' tests stand on, and turns what a model holds into text
 * lines a test can compare. The models a stack shows live in a base declared before Layers, so
 * they exist when Layers takes their address; each stack constructor calls start only after its
 * models are set up, so Qt's tester and the optional sort proxy see a complete model from their
 * first walk. dump and expectedDump produce lines in the same form, one from the proxy and one
 * from its sources, so the two lists can be compared directly. The remaining helpers hold indexes
 * and roles before a change and report what moved or was lost after it, count nested begin/end
 * signals, or read seeds for randomized runs from the environment.
 */
#include "ModelStack.h"

#include "ItemModel/ItemDataRole.h"
#include "ItemModel/StandardItemModel.h"

#include <QRegularExpression>
#include <QSignalBlocker>
#include <QtTest>

#include <algorithm>

namespace ModelStack {

// The highlight tests compare a matching cell's foreground colour with this value.
const QColor Highlight(220, 82, 82);

Layers::Layers(QAbstractItemModel* model)
    : model(model)
{
}

void Layers::start(Testing testing, Mode mode)
{
    // Unchecked attaches nothing, Checked only Qt's tester, and Stacked both the tester and the
    // sort proxy with its own tester, since check runs for every value but Unchecked.
    if (testing != Unchecked)
        check(mode);
    if (testing == Stacked)
        stackSorted(mode);
}

void Layers::check(Mode mode)
{
    // Assigning to the unique_ptr destroys any earlier tester, so at most one tester watches the
    // model.
    tester = std::make_unique<QAbstractItemModelTester>(model, mode);
}

QSortFilterProxyModel& Layers::stackSorted(Mode mode)
{
    // The source is set before the tester is made, so the tester's first walk sees the proxy
    // already filled.
    sorted.setSourceModel(model);
    sortedTester = std::make_unique<QAbstractItemModelTester>(&sorted, mode);
    return sorted;
}

bool Layers::show(int showing, QAbstractItemModel* shown)
{
    // Expansion is done before the view is shown, selection only after the window is exposed; a
    // failed wait returns false before anything is selected.
    if (showing & Extended)
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A null shown falls back to the model under test, so another layer, such as the sort proxy,
    // is shown only when passed explicitly.
    view.setModel(shown ? shown : model);
    if (showing & Expanded)
        view.expandAll();
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return false;
    if (showing & AllSelected)
        view.selectAll();
    return true;
}

// proxy belongs to the ProxyModels base, which is built before Layers, so its address is valid
// when Layers stores it.
ProxyStack::ProxyStack(int columns, Root kind, Testing testing, Mode mode)
    : Layers(&proxy)
    , m_rootRow(kind == RootRow)
{
    // For SetRoot and RootRow the root model is sized and handed to the proxy before the testers
    // start; for OwnRoot the column count is set only after start, so the testers watch that
    // change as it happens.
    if (kind != OwnRoot) {
        root.setColumnCount(columns);
        // The root row is a single item "root" in row 0; top() and expected() rely on it being
        // there.
        if (m_rootRow)
            root.appendRow(new QStandardItem("root"));
        proxy.SetRootModel(&root);
    }
    start(testing, mode);
    if (kind == OwnRoot)
        proxy.SetColumnCount(columns);
}

// Maps the bool onto the Root kinds: true gives RootRow, false SetRoot; OwnRoot is reached only
// through the other constructor.
ProxyStack::ProxyStack(int columns, bool withRootRow, Testing testing, Mode mode)
    : ProxyStack(columns, withRootRow ? RootRow : SetRoot, testing, mode)
{
}

QModelIndex ProxyStack::top() const
{
    // Without a root row the sources sit at the proxy's top level, so the invalid index is their
    // parent.
    return m_rootRow ? proxy.index(0, 0) : QModelIndex();
}

QStringList ProxyStack::expected(const QVector<QAbstractItemModel*>& sources, int columns) const
{
    // A null QString tells expectedDump to add no root line; "root" matches the row the
    // constructor appended.
    return expectedDump(sources, m_rootRow ? QString("root") : QString(), columns);
}

CopyStack::CopyStack(Testing testing, Mode mode)
    : Layers(&copy)
{
    // start runs here, once the copying model of the CopyModels base exists.
    start(testing, mode);
}

namespace {

void dumpRows(
    const QAbstractItemModel& model, const QModelIndex& parent, int columns, const QString& indent, QStringList& lines)
{
    // Reads the first `columns` columns of every row whether or not the model has that many, since
    // an index past the end gives an invalid variant and so an empty string; a row "a0", "a-b"
    // becomes "a0|a-b" and its children follow two spaces further in.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        QStringList cells;
        for (int column = 0; column < columns; ++column)
            cells << model.index(row, column, parent).data().toString();
        lines << indent + cells.join('|');
        // A row without cells (a client's row under a parent without
        // columns) has no index to hang children under.
        const QModelIndex first = model.index(row, 0, parent);
        // Recursion goes through column 0 only, so children hung under other columns are not
        // dumped.
        if (first.isValid())
            dumpRows(model, first, columns, indent + "  ", lines);
    }
}

} // namespace

QStringList dump(const QAbstractItemModel& model, int columns, const QModelIndex& parent)
{
    QStringList lines;
    // Top-level lines start with no indent; each level below adds two spaces.
    dumpRows(model, parent, columns, QString(), lines);
    return lines;
}

QStringList expectedDump(const QVector<QAbstractItemModel*>& sources, const QString& rootText, int columns)
{
    QStringList lines;
    // Sources are concatenated in the given order, each dumped from its own top level.
    for (const QAbstractItemModel* source : sources)
        lines += dump(*source, columns);
    // isNull, not isEmpty: an empty but non-null text still wraps the lines under a root line of
    // empty cells, such as "|" for two columns.
    if (rootText.isNull())
        return lines;
    // With 2 columns and rootText "root" the root line is "root|root", and every source line gains
    // two spaces as a child of that row.
    QStringList rooted { QStringList(QVector<QString>(columns, rootText).toList()).join('|') };
    for (const QString& line : lines)
        rooted << "  " + line;
    return rooted;
}

QStandardItemModel* makeSource(const QString& name, int rows, QObject* parent)
{
    // The model becomes a child of parent, so it is freed with parent; with a null parent the
    // caller must free it.
    auto* model = new QStandardItemModel(parent);
    for (int row = 0; row < rows; ++row)
        model->appendRow({ new QStandardItem(name + QString::number(row)), new QStandardItem(name + "-b") });
    // Children go under row 1 only, so a source of one row is flat; with name "a" and 3 rows the
    // top-level rows read "a0|a-b", "a1|a-b" (children "a1.0|a1.0-b" and "a1.1|a1.1-b"), "a2|a-b".
    if (rows > 1) {
        model->item(1)->appendRow({ new QStandardItem(name + "1.0"), new QStandardItem(name + "1.0-b") });
        model->item(1)->appendRow({ new QStandardItem(name + "1.1"), new QStandardItem(name + "1.1-b") });
    }
    return model;
}

void fillParents(QStandardItemModel& model, int rows, int children)
{
    for (int row = 0; row < rows; ++row) {
        // Parents and children have one column each; the parent's text is its row number alone.
        auto* item = new QStandardItem(QString::number(row));
        for (int child = 0; child < children; ++child)
            item->appendRow(new QStandardItem(QString("child %1.%2").arg(row).arg(child)));
        model.appendRow(item);
    }
}

QStringList columnTexts(const QAbstractItemModel& model, int column, const QModelIndex& parent)
{
    QStringList texts;
    // One column, one level: children of the listed rows are not read.
    for (int row = 0; row < model.rowCount(parent); ++row)
        texts << model.index(row, column, parent).data().toString();
    return texts;
}

void holdTexts(const QAbstractItemModel& model, const QModelIndex& parent, QVector<HeldText>& held)
{
    // Holds every cell of every column, so moved or removed cells are checked too, but descends
    // only through column 0.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex index = model.index(row, column, parent);
            // The QPersistentModelIndex follows its cell through moves and becomes invalid when
            // the cell is removed; the text is the one shown at the moment of holding.
            held.append({ index, index.data().toString() });
            if (column == 0 && index.isValid())
                holdTexts(model, index, held);
        }
    }
}

QStringList strayHeld(const QVector<HeldText>& held)
{
    QStringList stray;
    for (const HeldText& h : held) {
        // Removed cells, whose indexes are invalid, are skipped; any surviving index showing other
        // text is reported, so an empty list means every held cell still shows its own text, and a
        // text edited in between is reported the same way.
        if (h.index.isValid() && h.index.data().toString() != h.text)
            stray << QString("'%1' shows '%2'").arg(h.text, h.index.data().toString());
    }
    return stray;
}

bool selectionConsistent(const QTreeView& view)
{
    const QAbstractItemModel* model = view.model();
    const QModelIndexList selected = view.selectionModel()->selectedIndexes();
    return std::all_of(selected.begin(), selected.end(), [model](const QModelIndex& index) {
        // An index passes when it is valid and the model builds the very same index from its row,
        // column and parent.
        return index.isValid() && model->index(index.row(), index.column(), index.parent()) == index;
    });
}

QStringList roleDroppingRoutes()
{
    // These names are the keys dropRoles compares with; any text that matches none of its earlier
    // branches takes the last one, the quiet clears.
    return { "clearItemData through QStandardItemModel", "clearItemData of its own class",
        "setItemData with invalid values", "setItemData with fewer roles", "setData(QVariant()) per role",
        "item setData(QVariant())", "item clearData()", "quiet clears, then a range naming no role" };
}

void dropRoles(QStandardItemModel& model, const QModelIndex& cell, const QString& route)
{
    QStandardItem* item = model.itemFromIndex(cell);
    if (route == "clearItemData through QStandardItemModel") {
        model.clearItemData(cell); // Qt 5 declares it without virtual: Qt's own runs
    } else if (route == "clearItemData of its own class") {
        // A model of the toolkit's class gets its own clearItemData; any other falls back to Qt's.
        if (auto* own = dynamic_cast<kivui::StandardItemModel*>(&model))
            own->clearItemData(cell);
        else
            model.clearItemData(cell);
    } else if (route == "setItemData with invalid values") {
        // Both roles are named with invalid values in a single call.
        model.setItemData(cell, { { Qt::ToolTipRole, QVariant() }, { Qt::UserRole, QVariant() } });
    } else if (route == "setItemData with fewer roles") {
        // Names the display role only; whatever else the cell holds is left to the model's
        // setItemData.
        model.setItemData(cell, { { Qt::DisplayRole, "renamed" } });
    } else if (route == "setData(QVariant()) per role") {
        model.setData(cell, QVariant(), Qt::ToolTipRole);
        model.setData(cell, QVariant(), Qt::UserRole);
    } else if (route == "item setData(QVariant())") {
        // Goes through the item rather than the model, so only the item's own change path can
        // report it.
        item->setData(QVariant(), Qt::UserRole);
    } else if (route == "item clearData()") {
        item->clearData();
    } else {
        // The range runs from column 0 of the cell's row to the cell; with the cell in column 1 it
        // covers two cells.
        const QModelIndex first = cell.sibling(cell.row(), 0);
        {
            // The blocker silences the model while both items change, so the only signal views see
            // is the dataChanged below.
            const QSignalBlocker quiet(&model);
            model.itemFromIndex(first)->clearData();
            item->setData(QVariant(), Qt::ToolTipRole);
        }
        // An empty role list means any role of the range may have changed, so views must reread
        // both cells.
        emit model.dataChanged(first, cell);
    }
}

void fillRoleRich(QStandardItemModel& model)
{
    // Each cell holds its text, a tool tip of that text plus " tip", the text's length as user
    // role and 1 as choice index; "r0.1-b", for example, stores 6.
    const auto row = [](const QString& name) {
        QList<QStandardItem*> cells;
        for (const QString& text : { name, name + "-b" }) {
            auto* cell = new QStandardItem(text);
            cell->setToolTip(text + " tip");
            cell->setData(text.size(), Qt::UserRole);
            cell->setData(1, kivui::Role::ChoiceIndex);
            cells << cell;
        }
        return cells;
    };
    model.appendRow(row("r0"));
    model.appendRow(row("r1"));
    model.item(0)->appendRow(row("r0.0"));
    model.item(0)->appendRow(row("r0.1"));
}

QStringList roleDump(const QAbstractItemModel& model, const QModelIndex& parent)
{
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex cell = model.index(row, column, parent);
            QString line;
            // QDebug writes into the string without spaces; itemData holds only stored roles, so a
            // dropped role shows as a missing key.
            QDebug(&line).nospace() << row << "," << column << " " << model.itemData(cell);
            lines << line;
        }
        // Recurses through column 0 of each row; a childless row gives rowCount 0 and ends the
        // recursion, and child lines gain two spaces.
        for (const QString& line : roleDump(model, model.index(row, 0, parent)))
            lines << "  " + line;
    }
    return lines;
}

void Nesting::watch(QAbstractItemModel* model, QObject* context)
{
    // open and close each return a slot bound to a signal name; opening raises depth and keeps its
    // highest value, closing lowers it, so a begin signal arriving before the previous end leaves
    // deepest at 2.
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
    // The connections end when context is destroyed.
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
    // Only begin/end pairs are counted; dataChanged and header changes neither open nor close.
    QObject::connect(model, &QAbstractItemModel::modelReset, context, close("modelReset"));
}

RandomRuns randomRuns(const char* variable)
{
    RandomRuns runs;
    const QString asked = qEnvironmentVariable(variable);
    // Accepts only the whole form FIRST-LAST:STEPS, so "1-50:2000" gives seeds 1 to 50 with 2000
    // steps each; an unset, empty or malformed value keeps the struct's defaults.
    const QRegularExpressionMatch match = QRegularExpression("^(\\d+)-(\\d+):(\\d+)$").match(asked);
    if (match.hasMatch())
        runs = { match.captured(1).toUInt(), match.captured(2).toUInt(), match.captured(3).toInt() };
    return runs;
}

} // namespace ModelStack
