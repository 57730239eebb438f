/*
 * Checks the kivui item views against Qt models, often through real mouse events on shown windows.
 * AbstractItemView uses its delegate's answers to turn clicks, hovers and help events into
 * signals, pictures and tool tips. HeaderView keeps a header check box, stored in the model's
 * header data, in step with the rows' check states. TreeView carries check states between parents
 * and children, TableWidget wraps its own TreeViewModel in a row-and-column API, and
 * CellListWidget keeps widgets as list cells. Helper models refuse data, count reads or filter
 * rows, so the tests can see what the views write and read.
 */
#include "ItemModel/ItemDataRole.h"
#include "ItemModel/TreeViewItem.h"
#include "ItemModel/TreeViewModel.h"
#include "ItemView/AbstractItemView.h"
#include "ItemView/AbstractItemViewDelegate.h"
#include "ItemView/CellListWidget.h"
#include "ItemView/HeaderView.h"
#include "ItemView/ListView.h"
#include "ItemView/ListWidget.h"
#include "ItemView/StyleOptionViewItemV5.h"
#include "ItemView/TableDelegate.h"
#include "ItemView/TableView.h"
#include "ItemView/TableWidget.h"
#include "ItemView/TreeView.h"
#include "ItemView/TreeViewWithLeftPixmapDelegate.h"
#include "ItemView/TreeViewWithRightPixmapDelegate.h"
#include "ScrollBar/HorScrollBar.h"
#include "ScrollBar/VerScrollBar.h"
#include "TestSupport/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

namespace {

using States = QList<int>;

// A delegate that reports a hit on picture 212 for cells whose text starts
// with "pic", and remembers the hover events it was given.
class PictureDelegate : public kivui::AbstractItemViewDelegate
{
    Q_OBJECT
public:
    using kivui::AbstractItemViewDelegate::AbstractItemViewDelegate;

    // Event types in the order the view delivered them to OnHoverEvent.
    QList<QEvent::Type> hovers;
    // The option version last seen by OnMouseEvent; the tests require
    // QStyleOptionViewItem::Version.
    int optionVersion = 0;

public slots:
    // Answers Pixmap1 for a cell whose display text starts with "pic" and NoPixmapHit otherwise;
    // the tests expect the picture overload of SignalClicked only after a Pixmap1 answer.
    kivui::ItemDataRole OnMouseEvent(
        QMouseEvent*, QAbstractItemView*, const QStyleOptionViewItem& option, const QModelIndex& miIndex)
    {
        optionVersion = option.version;
        const bool picture = miIndex.data().toString().startsWith(QLatin1String("pic"));
        return static_cast<kivui::ItemDataRole>(picture ? kivui::Role::Pixmap1 : kivui::Role::NoPixmapHit);
    }
    void OnHoverEvent(QHoverEvent* event, QAbstractItemView*, const QStyleOptionViewItem&, const QModelIndex&)
    {
        hovers << event->type();
    }
};

// Builds a one-column model with one item per text, owned by parent.
QStandardItemModel* makeListModel(const QStringList& texts, QObject* parent)
{
    auto* model = new QStandardItemModel(parent);
    for (const QString& text : texts)
        model->appendRow(new QStandardItem(text));
    return model;
}

// A view over "plain", "pic one" and "plain two", shown at a known size.
struct ViewFixture
{
    // The model and delegate are children of the view, so they go with it. Row 1, "pic one", is
    // the only picture cell.
    ViewFixture()
    {
        view.setModel(makeListModel({ "plain", "pic one", "plain two" }, &view));
        view.setItemDelegate(delegate = new PictureDelegate(&view));
        view.resize(300, 200);
        view.show();
    }

    QPoint cellCentre(int row) const { return view.visualRect(view.model()->index(row, 0)).center(); }
    // Five pixels above the viewport's bottom, under the three rows of a 200-pixel view, so a
    // click there hits no index.
    QPoint belowRows() const { return QPoint(20, view.viewport()->height() - 5); }

    kivui::AbstractItemView view;
    PictureDelegate* delegate = nullptr;
};

// A tree: A (a1 (x, y), a2, a3), all with check states.
struct TreeFixture
{
    // The view is never shown here; check states are set and read through the model, and the
    // view's reaction to them is what the tests observe.
    TreeFixture()
    {
        A = item("A");
        a1 = item("a1");
        a2 = item("a2");
        a3 = item("a3");
        x = item("x");
        y = item("y");
        a1->appendRows({ x, y });
        A->appendRows({ a1, a2, a3 });
        model.appendRow(A);
        view.setModel(&model);
    }

    static QStandardItem* item(const QString& text)
    {
        auto* node = new QStandardItem(text);
        node->setCheckable(true);
        node->setCheckState(Qt::Unchecked);
        return node;
    }
    // A recursive exact search; value(0) is null when no item has that text.
    QStandardItem* byName(const QString& name) const
    {
        return model.findItems(name, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    }
    // Writes through the model rather than by a click, so any change to other items afterwards
    // comes from the view reacting to the model.
    void set(const QString& name, int state) { byName(name)->setData(state, Qt::CheckStateRole); }
    int state(const QString& name) const { return byName(name)->data(Qt::CheckStateRole).toInt(); }
    // Depth-first order A, a1, x, y, a2, a3, the same order the States values in the tests use.
    States states() const
    {
        States all;
        for (const char* name : { "A", "a1", "x", "y", "a2", "a3" })
            all << state(QLatin1String(name));
        return all;
    }

    QStandardItemModel model;
    kivui::TreeView view;
    QStandardItem *A, *a1, *a2, *a3, *x, *y;
};

// A model with a checkable header over `rows` top-level rows.
struct HeaderFixture
{
    // The header's check state lives in the model's header data for section 0 and starts
    // unchecked; HeaderCheckable says whether its box takes clicks. Rows are appended after
    // setModel, so the header sees each insert.
    explicit HeaderFixture(const States& rowStates, bool checkable = true)
    {
        model.setColumnCount(2);
        model.setHorizontalHeaderLabels({ "  name", "size" });
        model.setHeaderData(0, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
        model.setHeaderData(0, Qt::Horizontal, checkable, kivui::Role::HeaderCheckable);
        view.setModel(&model);
        // Null if the view's header is not a kivui::HeaderView.
        header = qobject_cast<kivui::HeaderView*>(view.header());
        for (int state : rowStates) {
            auto* row = new QStandardItem(QStringLiteral("row"));
            row->setCheckable(true);
            row->setData(state, Qt::CheckStateRole);
            model.appendRow(row);
        }
        view.resize(400, 200);
        view.show();
    }

    int headerState() const { return model.headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(); }
    States rowStates() const
    {
        States all;
        for (int row = 0; row < model.rowCount(); ++row)
            all << model.item(row)->data(Qt::CheckStateRole).toInt();
        return all;
    }
    // Lays out section 0 with the header's own option and style, so the point lands on the box
    // where the header draws it.
    QPoint checkBoxCentre() const
    {
        QStyleOptionViewItem option;
        header->InitStyleOptionViewItemV4(&option, 0);
        return header->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, header).center();
    }
    void clickCheckBox() { QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, checkBoxCentre()); }

    QStandardItemModel model;
    kivui::TreeView view;
    kivui::HeaderView* header = nullptr;
};

// Refuses check states for items whose text is "locked".
class LockingModel : public QStandardItemModel
{
public:
    // Refusing one item's check state lets a test see whether a parent is recomputed from what its
    // children really hold.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role == Qt::CheckStateRole && index.data().toString() == QLatin1String("locked"))
            return false;
        return QStandardItemModel::setData(index, value, role);
    }
};

// A client's flat table whose rows carry check states in column 0 and that
// moves rows and adds columns itself; it counts the check states read.
class CheckTable : public QAbstractTableModel
{
public:
    // Every row starts Checked and the header starts Unchecked, so a header that follows the rows
    // must update as soon as it looks at them.
    explicit CheckTable(int rows)
        : m_states(rows, Qt::Checked)
    {
        m_header.insert(Qt::CheckStateRole, int(Qt::Unchecked));
    }

    // A flat table: no index has children.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_states.size();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_columns; }
    // Only check-state reads in column 0 are counted, the reads a header needs to tally its rows.
    // Display text is computed from the index, so columns need no storage.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return QStringLiteral("r%1c%2").arg(index.row()).arg(index.column());
        if (role != Qt::CheckStateRole || index.column() != 0)
            return QVariant();
        ++reads;

        return m_states.at(index.row());
    }
    // Passing the role list lets listeners skip changes that are not check states.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::CheckStateRole || index.column() != 0)
            return false;
        m_states[index.row()] = value.toInt();
        emit dataChanged(index, index, { role });
        return true;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (section == 0 && orientation == Qt::Horizontal && m_header.contains(role))
            return m_header.value(role);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // Any role is stored for section 0, so values the header writes, such as its check state, are
    // kept and announced with headerDataChanged.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override
    {
        if (section != 0 || orientation != Qt::Horizontal)
            return false;
        m_header.insert(role, value);
        emit headerDataChanged(orientation, section, section);
        return true;
    }
    // beginMoveRows rejects moves into the moved range. std::rotate puts the moved rows just
    // before destination: moving row 0 to destination 198 of 200 rotates [0, 198), so the old row
    // 0 ends at 197.
    bool moveRows(const QModelIndex&, int row, int count, const QModelIndex&, int destination) override
    {
        if (!beginMoveRows(QModelIndex(), row, row + count - 1, QModelIndex(), destination))
            return false;
        auto states = m_states.begin();
        if (destination > row)
            std::rotate(states + row, states + row + count, states + destination);
        else
            std::rotate(states + destination, states + row, states + row + count);
        endMoveRows();
        return true;
    }
    // Only the count grows, since data() derives every cell from its index.
    bool insertColumns(int column, int count, const QModelIndex& parent) override
    {
        beginInsertColumns(parent, column, column + count - 1);
        m_columns += count;
        endInsertColumns();
        return true;
    }
    int state(int row) const { return m_states.at(row); }

    // Mutable so that the const data() can count.
    mutable int reads = 0;

private:
    QVector<int> m_states;
    QMap<int, QVariant> m_header;
    int m_columns = 2;
};

// How the tests detect an open text editor: any visible line edit in the viewport.
bool editorShown(const QAbstractItemView& view)
{
    const auto edits = view.viewport()->findChildren<QLineEdit*>();
    return std::any_of(edits.begin(), edits.end(), [](QLineEdit* edit) { return edit->isVisible(); });
}

} // namespace

class tst_ItemViews : public QObject
{
    Q_OBJECT

private slots:
    void installsToolkitParts();
    void clickSignalsFollowDelegateAnswer_data();
    void clickSignalsFollowDelegateAnswer();
    void windowMayCloseFromItsClicks_data();
    void windowMayCloseFromItsClicks();
    void doubleClickEmitsOnce();
    void hoverReachesDelegate();
    void hoverShowsPicturesAndHand_data();
    void hoverShowsPicturesAndHand();
    void gridLineUnderRows_data();
    void gridLineUnderRows();
    void resizesColumnAfterBurst_data();
    void resizesColumnAfterBurst();
    void currentChangeIsAnnounced();
    void toolTipFallsBackToText_data();
    void toolTipFallsBackToText();

    void headerStateFollowsRows_data();
    void headerStateFollowsRows();
    void headerFollowsLaterChanges();
    void headerCheckBoxClick_data();
    void headerCheckBoxClick();
    void headerWithoutCheckableSorts();
    void headerOneArgumentIsVertical();
    void headerSectionWidthFromModel();
    void headerSectionSizeFromText();
    void headerRecountsOnlyWhatChanged_data();
    void headerRecountsOnlyWhatChanged();

    void checkPropagates_data();
    void checkPropagates();
    void refusedChildStateIsRecomputed();
    void insertedAndRemovedRowsUpdateParent();
    void propagationCanBeSwitchedOff();
    void parentStateSurvivesSorting();
    void checksSurviveStructureChanges_data();
    void checksSurviveStructureChanges();
    void otherDataChangesPushNoState();
    void expandState_data();
    void expandState();
    void expandAndCollapseAll();
    void listViewAnnouncesEveryModel();
    void listsUseToolkitScrollBars();
    void tableWidgetKeepsOwnModel();
    void tableWidgetColumns_data();
    void tableWidgetColumns();
    void tableWidgetRows();
    void tableWidgetRowsBeforeColumns();
    void tableWidgetEditOpensCellEditor();
    void tableWidgetTextAddsColumn_data();
    void tableWidgetTextAddsColumn();
    void tableWidgetCellData();
    void tableWidgetHeaderCheck_data();
    void tableWidgetHeaderCheck();
    void tableWidgetHeaderChecksRows();
    void tablePressOpensEditor_data();
    void tablePressOpensEditor();
    void tableViewIsFlat();
    void cellListAddsAndSignals();
    void cellListInsertRefusesDuplicate();
    void cellListRemoves_data();
    void cellListRemoves();
    void cellListClearsAndTracksCurrent();
    void cellListRemovalsLayOutOnce();
    void cellListDropsCellTheClientDeleted();
};

// A bare view must already carry the toolkit's scroll bars, header and delegate, with a grid
// colour of (214, 214, 214) that is also readable as the m_colorGridLine property.
void tst_ItemViews::installsToolkitParts()
{
    kivui::AbstractItemView view;
    QVERIFY(qobject_cast<kivui::HorScrollBar*>(view.horizontalScrollBar()));
    QVERIFY(qobject_cast<kivui::VerScrollBar*>(view.verticalScrollBar()));
    QVERIFY(qobject_cast<kivui::HeaderView*>(view.header()));
    QCOMPARE(view.header()->orientation(), Qt::Horizontal);
    QVERIFY(qobject_cast<kivui::AbstractItemViewDelegate*>(view.itemDelegate()));
    QCOMPARE(view.GetGridLineColor(), QColor(214, 214, 214));
    QCOMPARE(view.property("m_colorGridLine").value<QColor>(), QColor(214, 214, 214));
}

// plainClicks counts the one-index SignalClicked. A right button gives none, and a click below the
// rows still gives one, with an invalid index.
void tst_ItemViews::clickSignalsFollowDelegateAnswer_data()
{
    QTest::addColumn<int>("row"); // -1: below the rows
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("plainClicks");
    QTest::addColumn<int>("pictureRole"); // 0: no picture click

    QTest::newRow("plain cell") << 0 << int(Qt::LeftButton) << 1 << 0;
    QTest::newRow("picture cell") << 1 << int(Qt::LeftButton) << 1 << kivui::Role::Pixmap1;
    QTest::newRow("right button") << 1 << int(Qt::RightButton) << 0 << 0;
    QTest::newRow("below the rows") << -1 << int(Qt::LeftButton) << 1 << 0;
}

void tst_ItemViews::windowMayCloseFromItsClicks_data()
{
    QTest::addColumn<QString>("signal");
    QTest::newRow("picture cell clicked") << QStringLiteral("cell");
    QTest::newRow("header check box clicked") << QStringLiteral("header");
}

// A client closes the view's window from the view's own click signals, as
// a user clicks: nothing runs on the deleted view after the signal.
void tst_ItemViews::windowMayCloseFromItsClicks()
{
    QFETCH(QString, signal);
    // The QPointer turns null when the window is deleted, which is how the end of the test knows
    // the slot ran.
    QPointer<QWidget> window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    auto* view = new kivui::AbstractItemView(window);
    view->setModel(makeListModel({ "plain", "pic one" }, view));
    view->setItemDelegate(new PictureDelegate(view));
    auto* model = new QStandardItemModel(0, 2, window);
    model->setHorizontalHeaderLabels({ "  name", "size" });
    model->setHeaderData(0, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    model->setHeaderData(0, Qt::Horizontal, true, kivui::Role::HeaderCheckable);
    model->appendRow(new QStandardItem(QStringLiteral("row")));
    auto* table = new kivui::TreeView(window);
    table->setModel(model);
    auto* header = qobject_cast<kivui::HeaderView*>(table->header());
    QVERIFY(header);
    header->SetAutoChangeCheckbox(true);
    layout->addWidget(view);
    layout->addWidget(table);
    window->resize(400, 400);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Deletes the window from inside the signal, while the view or header is still on the call
    // stack.
    const auto close = [&window] { delete window; };
    QPoint on;
    if (signal == QLatin1String("cell")) {
        // qOverload picks the one-index SignalClicked.
        connect(view, qOverload<QModelIndex>(&kivui::AbstractItemView::SignalClicked), close);
        // Points are mapped to window coordinates because the click goes to the window handle and
        // travels through Qt's normal dispatch down to the child.
        on = view->viewport()->mapTo(window, view->visualRect(view->model()->index(1, 0)).center());
    } else {
        connect(header, &kivui::HeaderView::SignalHeadClicked, close);
        QStyleOptionViewItem option;
        header->InitStyleOptionViewItemV4(&option, 0);
        const QRect box = header->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, header);
        on = header->viewport()->mapTo(window, box.center());
    }
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, on);
    QVERIFY(!window);
}

void tst_ItemViews::clickSignalsFollowDelegateAnswer()
{
    QFETCH(int, row);
    QFETCH(int, button);
    QFETCH(int, plainClicks);
    QFETCH(int, pictureRole);

    ViewFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    // Spies on both SignalClicked overloads and on double clicks, which a single click must not
    // raise.
    QSignalSpy plain(&f.view, qOverload<QModelIndex>(&kivui::AbstractItemView::SignalClicked));
    QSignalSpy picture(&f.view, qOverload<QModelIndex, kivui::ItemDataRole>(&kivui::AbstractItemView::SignalClicked));
    QSignalSpy doubled(&f.view, &kivui::AbstractItemView::SignalDoubleClicked);

    const QPoint pos = row < 0 ? f.belowRows() : f.cellCentre(row);
    QTest::mouseClick(f.view.viewport(), Qt::MouseButton(button), {}, pos);

    QCOMPARE(plain.count(), plainClicks);
    if (plainClicks) {
        const QModelIndex clicked = plain.at(0).at(0).value<QModelIndex>();
        // Below the rows the index is invalid; on a row it names that row.
        QCOMPARE(clicked.isValid(), row >= 0);
        if (row >= 0)
            QCOMPARE(clicked.row(), row);
    }
    QCOMPARE(picture.count(), pictureRole ? 1 : 0);
    if (pictureRole) {
        QCOMPARE(picture.at(0).at(0).value<QModelIndex>().row(), row);
        QCOMPARE(int(picture.at(0).at(1).value<kivui::ItemDataRole>()), pictureRole);
    }
    QCOMPARE(doubled.count(), 0);
    // The delegate must have been given an option of the current QStyleOptionViewItem version.
    QCOMPARE(f.delegate->optionVersion, QStyleOptionViewItem::Version);
}

void tst_ItemViews::doubleClickEmitsOnce()
{
    ViewFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QSignalSpy plain(&f.view, qOverload<QModelIndex>(&kivui::AbstractItemView::SignalClicked));
    QSignalSpy doubled(&f.view, &kivui::AbstractItemView::SignalDoubleClicked);

    // A double click as Qt delivers it: press, release, double-click, release.
    const QPoint pos = f.cellCentre(2);
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, pos);
    QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, {}, pos);
    QTest::mouseRelease(f.view.viewport(), Qt::LeftButton, {}, pos);

    QCOMPARE(doubled.count(), 1);
    QCOMPARE(doubled.at(0).at(0).value<QModelIndex>().row(), 2);
    QCOMPARE(plain.count(), 2);
}

void tst_ItemViews::hoverReachesDelegate()
{
    ViewFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    const QPoint pos = f.cellCentre(1);

    // The pointer moves into row 1, one pixel further, then out of the viewport: the delegate must
    // see an enter first, a move among the events and a leave last.
    QTest::mouseMove(f.view.viewport(), pos);
    QTest::mouseMove(f.view.viewport(), pos + QPoint(1, 0));
    QTest::mouseMove(f.view.viewport(), QPoint(-40, -40)); // out of the viewport

    // QTRY because the leave can arrive after the last move has returned.
    QTRY_COMPARE(f.delegate->hovers.value(f.delegate->hovers.size() - 1), QEvent::HoverLeave);
    QCOMPARE(f.delegate->hovers.value(0), QEvent::HoverEnter);
    QVERIFY(f.delegate->hovers.contains(QEvent::HoverMove));
}

void tst_ItemViews::hoverShowsPicturesAndHand_data()
{
    QTest::addColumn<QString>("delegate");
    QTest::addColumn<bool>("sheet");
    // Each delegate runs with and without the toolkit sheet. The third uses a TableView and marks
    // its picture to show on mouse-over.
    for (const char* delegate : { "right pictures", "left pictures", "pictures shown on hover (role 203)" }) {
        QTest::addRow("%s", delegate) << QString(delegate) << false;
        QTest::addRow("%s, toolkit sheet", delegate) << QString(delegate) << true;
    }
}

// A real pointer over a shown view: the picture of the row under it is
// painted only while it is there, and the cursor is a hand over the picture.
void tst_ItemViews::hoverShowsPicturesAndHand()
{
    QFETCH(QString, delegate);
    QFETCH(bool, sheet);

    QStandardItemModel model;
    for (const char* text : { "first camera", "second camera", "third camera" })
        model.appendRow(new QStandardItem(QLatin1String(text)));
    const QColor red(255, 0, 0);
    // Only row 1 has a picture, solid red, so a single pixel tells whether it is painted.
    QPixmap picture(12, 12);
    picture.fill(red);
    model.item(1)->setData(picture, kivui::Role::Pixmap1);

    std::unique_ptr<kivui::AbstractItemView> view;
    if (delegate == QLatin1String("right pictures")) {
        view.reset(new kivui::TreeView);
        view->setItemDelegate(new kivui::TreeViewWithRightPixmapDelegate(view.get()));
    } else if (delegate == QLatin1String("left pictures")) {
        view.reset(new kivui::TreeView);
        view->setItemDelegate(new kivui::TreeViewWithLeftPixmapDelegate(view.get()));
    } else {
        view.reset(new kivui::TableView);
        model.item(1)->setData(uint(QStyle::State_MouseOver), kivui::Role::PixmapShowState);
    }
    view->setModel(&model);
    if (sheet)
        view->setStyleSheet(TestSupport::toolkitStyleSheet());
    view->resize(300, 200);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));

    const QModelIndex row1 = model.index(1, 0);
    // All three delegates must be TableDelegates, since the picture rectangle is asked of that
    // type.
    auto* tableDelegate = qobject_cast<kivui::TableDelegate*>(view->itemDelegate());
    QVERIFY(tableDelegate);
    QStyleOptionViewItem option;
    option.initFrom(view.get());
    option.rect = view->visualRect(row1);
    option.widget = view.get();
    // The rectangle is computed the way the delegate places Pixmap1, with its own alignment, so
    // the pointer and the pixel probe hit the picture itself.
    const QRect pictureRect = tableDelegate->GetItemPixmapRect(static_cast<kivui::ItemDataRole>(kivui::Role::Pixmap1),
        option, row1, tableDelegate->ItemPixmapAlignment(option, row1));
    QVERIFY(!pictureRect.isEmpty());
    QWidget* viewport = view->viewport();
    // Grabs the viewport and tests the picture's centre pixel for red.
    const auto pictureShown = [&] { return viewport->grab().toImage().pixelColor(pictureRect.center()) == red; };

    // Over row 0 the picture of row 1 stays hidden and the cursor is an arrow.
    QTest::mouseMove(viewport, view->visualRect(model.index(0, 0)).center());
    QVERIFY(!pictureShown());
    QCOMPARE(viewport->cursor().shape(), Qt::ArrowCursor);

    // Over the picture it is painted and the cursor becomes a hand; QTRY waits for the repaint.
    QTest::mouseMove(viewport, pictureRect.center());
    QTRY_VERIFY(pictureShown());
    QCOMPARE(viewport->cursor().shape(), Qt::PointingHandCursor);

    // Moving on to row 2 hides it again and brings back the arrow.
    QTest::mouseMove(viewport, view->visualRect(model.index(2, 0)).center());
    QTRY_VERIFY(!pictureShown());
    QCOMPARE(viewport->cursor().shape(), Qt::ArrowCursor);
}

void tst_ItemViews::gridLineUnderRows_data()
{
    QTest::addColumn<bool>("show");
    QTest::addColumn<QColor>("color");

    // The default colour is (214, 214, 214). When the line is switched off, the pixel must show
    // neither that colour nor the one set.
    QTest::newRow("default colour") << true << QColor(214, 214, 214);
    QTest::newRow("own colour") << true << QColor(Qt::red);
    QTest::newRow("switched off") << false << QColor(Qt::red);
}

void tst_ItemViews::gridLineUnderRows()
{
    QFETCH(bool, show);
    QFETCH(QColor, color);

    kivui::AbstractItemView view;
    view.setModel(makeListModel({ "one", "two" }, &view));
    view.ShowGridLine(show);
    view.SetGridLineColor(color);
    view.resize(200, 150);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QRect row = view.visualRect(view.model()->index(0, 0));
    const QImage image = view.viewport()->grab().toImage();
    // The grid line is expected in the row's bottom pixel row, sampled at mid-width.
    const QColor bottom = image.pixelColor(row.width() / 2, row.bottom());
    if (show)
        QCOMPARE(bottom, color);
    else
        QVERIFY(bottom != color && bottom != QColor(214, 214, 214));
}

void tst_ItemViews::resizesColumnAfterBurst_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("grows");

    // Column −1 keeps no column fitted, so the section must keep its width.
    QTest::newRow("column kept fitted") << 0 << true;
    QTest::newRow("no column") << -1 << false;
}

void tst_ItemViews::resizesColumnAfterBurst()
{
    QFETCH(int, column);
    QFETCH(bool, grows);

    kivui::AbstractItemView view;
    auto* model = makeListModel({ "a" }, &view);
    model->setColumnCount(2);
    view.setModel(model);
    // Stretching is off and section 0 is set to 40 pixels, so only a resize to contents can widen
    // it.
    view.header()->setStretchLastSection(false);
    view.header()->resizeSection(0, 40);
    view.resize(600, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const int before = view.header()->sectionSize(0);
    view.SetColumnResizeToContents(column);

    const QString longText(60, QLatin1Char('W'));
    // Five rows of 10 to 50 'W's arrive in a burst; the fitted column must end at least as wide as
    // the 50-character text.
    for (int i = 0; i < 5; ++i)
        model->appendRow(new QStandardItem(longText.left(10 * (i + 1))));

    const int wanted = view.fontMetrics().horizontalAdvance(longText.left(50));
    if (grows) {
        QTRY_VERIFY(view.header()->sectionSize(0) >= wanted);
    } else {
        // A resize the rows asked for would come before this mark.
        QVERIFY(TestSupport::TimerMark(3 * kivui::AbstractItemView::kResizeDelayMs).reach());
        // After the wait no resize came, so the section still has the width it had before.
        QCOMPARE(view.header()->sectionSize(0), before);
    }
}

void tst_ItemViews::currentChangeIsAnnounced()
{
    ViewFixture f;
    QSignalSpy current(&f.view, &kivui::AbstractItemView::SignalCurrentChanged);
    f.view.setCurrentIndex(f.view.model()->index(1, 0));
    f.view.setCurrentIndex(f.view.model()->index(2, 0));

    // Each SignalCurrentChanged carries the new index and then the previous one: the second gives
    // row 2 and row 1.
    QCOMPARE(current.count(), 2);
    QCOMPARE(current.at(1).at(0).value<QModelIndex>().row(), 2);
    QCOMPARE(current.at(1).at(1).value<QModelIndex>().row(), 1);
}

void tst_ItemViews::toolTipFallsBackToText_data()
{
    QTest::addColumn<QVariant>("tip");
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("expected");

    // A tool tip role wins. Without it the display text is shown, and with neither no tip shows
    // and helpEvent returns false.
    QTest::newRow("own tip") << QVariant("the tip") << QVariant("text") << true << "the tip";
    QTest::newRow("display text") << QVariant() << QVariant("text") << true << "text";
    QTest::newRow("nothing") << QVariant() << QVariant() << false << "";
}

void tst_ItemViews::toolTipFallsBackToText()
{
    QFETCH(QVariant, tip);
    QFETCH(QVariant, text);
    QFETCH(bool, shown);
    QFETCH(QString, expected);

    // Hides any earlier tip, so QToolTip::text reflects this event only.
    QToolTip::hideText();
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), text, Qt::DisplayRole);
    model.setData(model.index(0, 0), tip, Qt::ToolTipRole);
    kivui::AbstractItemView view;
    view.setModel(&model);
    view.resize(200, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QRect cell = view.visualRect(model.index(0, 0));
    QHelpEvent event(QEvent::ToolTip, cell.center(), view.viewport()->mapToGlobal(cell.center()));
    QStyleOptionViewItem option;
    option.rect = cell;
    // A delegate not installed on any view still answers for the view and index it is given.
    kivui::AbstractItemViewDelegate delegate;
    QCOMPARE(delegate.helpEvent(&event, &view, option, model.index(0, 0)), shown);
    if (shown)
        QTRY_COMPARE(QToolTip::text(), expected);
    // A null event is answered with false.
    QVERIFY(!delegate.helpEvent(nullptr, &view, option, model.index(0, 0)));
    QToolTip::hideText();
}

void tst_ItemViews::headerStateFollowsRows_data()
{
    QTest::addColumn<States>("rows");
    QTest::addColumn<QVariant>("fullCount");
    QTest::addColumn<int>("expected");

    // States are 0 unchecked, 1 partial and 2 checked. The header is checked when all rows are,
    // partial when some but not all are checked, and partial rows alone leave it unchecked.
    QTest::newRow("none checked") << States { 0, 0, 0 } << QVariant() << 0;
    QTest::newRow("all checked") << States { 2, 2, 2 } << QVariant() << 2;
    QTest::newRow("two of three") << States { 2, 0, 2 } << QVariant() << 1;
    // HeaderCheckCount lowers the count that means full: with 2, two checked rows of three give a
    // checked header and one gives a partial one.
    QTest::newRow("two of three, two is full") << States { 2, 0, 2 } << QVariant(2) << 2;
    QTest::newRow("one of three, two is full") << States { 2, 0, 0 } << QVariant(2) << 1;
    QTest::newRow("partial rows only") << States { 1, 1 } << QVariant() << 0;
    QTest::newRow("checked and partial") << States { 2, 1 } << QVariant() << 1;
}

void tst_ItemViews::headerStateFollowsRows()
{
    QFETCH(States, rows);
    QFETCH(QVariant, fullCount);
    QFETCH(int, expected);

    HeaderFixture f(States {});
    QSignalSpy changed(f.header, &kivui::HeaderView::SignalCheckStateChanged);
    QSignalSpy relayed(&f.view, &kivui::AbstractItemView::SignalHeaderCheckStateChanged);
    // Set before any rows arrive, so every insert is tallied against it.
    if (fullCount.isValid())
        f.model.setHeaderData(0, Qt::Horizontal, fullCount, kivui::Role::HeaderCheckCount);
    for (int state : rows) {
        auto* row = new QStandardItem(QStringLiteral("row"));
        row->setData(state, Qt::CheckStateRole);
        f.model.appendRow(row);
    }

    QCOMPARE(f.headerState(), expected);
    // An unchecked result needs no change from the start, so signals are checked only for other
    // results; the view relays each header signal once.
    if (expected != 0) {
        QCOMPARE(changed.last().at(0).value<Qt::CheckState>(), Qt::CheckState(expected));
        QCOMPARE(relayed.count(), changed.count());
    }
}

void tst_ItemViews::headerFollowsLaterChanges()
{
    HeaderFixture f(States { 0, 0, 0 });
    // Checking one row of three gives partial (1), and checking all three gives checked (2).
    // Removing a checked row keeps 2, and unchecking one of the two left gives 1. Removing the
    // other checked row leaves one unchecked row, so 0.
    f.model.item(0)->setCheckState(Qt::Checked);
    QCOMPARE(f.headerState(), 1);
    f.model.item(1)->setCheckState(Qt::Checked);
    f.model.item(2)->setCheckState(Qt::Checked);
    QCOMPARE(f.headerState(), 2);
    f.model.removeRow(0);
    QCOMPARE(f.headerState(), 2);
    f.model.item(0)->setCheckState(Qt::Unchecked);
    QCOMPARE(f.headerState(), 1);
    f.model.removeRow(1);
    QCOMPARE(f.headerState(), 0);
}

void tst_ItemViews::headerCheckBoxClick_data()
{
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("autoChange");
    QTest::addColumn<States>("rowsBefore");
    QTest::addColumn<int>("clickedState"); // -1: no click signal
    QTest::addColumn<States>("rowsAfter");
    QTest::addColumn<int>("headerAfter");

    // Clicking the box of a partial header checks all rows, and clicking a checked header's box
    // unchecks them. With HeaderCheckable off the click is an ordinary section click, and with
    // auto-change off only the signal fires.
    QTest::newRow("checks all") << true << true << States { 0, 2, 0 } << 2 << States { 2, 2, 2 } << 2;
    QTest::newRow("unchecks all") << true << true << States { 2, 2 } << 0 << States { 0, 0 } << 0;
    QTest::newRow("not clickable") << false << true << States { 0, 2 } << -1 << States { 0, 2 } << 1;
    QTest::newRow("signal only") << true << false << States { 0, 2 } << 2 << States { 0, 2 } << 1;
}

void tst_ItemViews::headerCheckBoxClick()
{
    QFETCH(bool, checkable);
    QFETCH(bool, autoChange);
    QFETCH(States, rowsBefore);
    QFETCH(int, clickedState);
    QFETCH(States, rowsAfter);
    QFETCH(int, headerAfter);

    HeaderFixture f(rowsBefore, checkable);
    f.header->SetAutoChangeCheckbox(autoChange);
    // Sorting is on, so a box click that leaked out as a section click would also sort.
    f.header->setSortIndicatorShown(true);
    f.view.setSortingEnabled(true);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QSignalSpy clicked(f.header, &kivui::HeaderView::SignalHeadClicked);
    QSignalSpy sectionClicked(f.header, &QHeaderView::sectionClicked);

    f.clickCheckBox();

    QCOMPARE(clicked.count(), clickedState < 0 ? 0 : 1);
    if (clickedState >= 0) {
        QCOMPARE(clicked.at(0).at(0).value<Qt::CheckState>(), Qt::CheckState(clickedState));
        // A box click is not reported as a section click.
        QCOMPARE(sectionClicked.count(), 0);
    } else {
        QCOMPARE(sectionClicked.count(), 1);
    }
    QCOMPARE(f.rowStates(), rowsAfter);
    QCOMPARE(f.headerState(), headerAfter);

    // The header still answers ordinary clicks afterwards.
    sectionClicked.clear();
    // Twenty pixels into section 1, away from any box.
    const QPoint size(f.header->sectionViewportPosition(1) + 20, f.header->height() / 2);
    QTest::mouseClick(f.header->viewport(), Qt::LeftButton, {}, size);
    QCOMPARE(sectionClicked.count(), 1);
}

void tst_ItemViews::headerWithoutCheckableSorts()
{
    HeaderFixture f(States { 0, 2 }, false);
    f.model.item(0)->setText(QStringLiteral("b"));
    f.model.item(1)->setText(QStringLiteral("a"));
    f.view.setSortingEnabled(true);
    // Sorted by column 1 first, so if the indicator moves to section 0 the click acted as a
    // section click.
    f.view.sortByColumn(1, Qt::AscendingOrder);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));

    f.clickCheckBox();

    QCOMPARE(f.header->sortIndicatorSection(), 0);
    const bool ascending = f.header->sortIndicatorOrder() == Qt::AscendingOrder;
    // The click may sort either way, so the first row is checked against the order the header
    // chose.
    QCOMPARE(f.model.item(0)->text(), QLatin1String(ascending ? "a" : "b"));
}

void tst_ItemViews::headerOneArgumentIsVertical()
{
    // One argument, a null parent, makes a vertical header that stretches its last section and
    // takes clicks.
    kivui::HeaderView vertical(nullptr);
    QCOMPARE(vertical.orientation(), Qt::Vertical);
    QVERIFY(vertical.stretchLastSection());
    QVERIFY(vertical.sectionsClickable());
    kivui::HeaderView horizontal(Qt::Horizontal);
    QCOMPARE(horizontal.orientation(), Qt::Horizontal);
}

void tst_ItemViews::headerSectionWidthFromModel()
{
    QStandardItemModel model(2, 3);
    // The width given in HeaderSectionWidth is applied once the header gets the model.
    model.setHeaderData(1, Qt::Horizontal, 120u, kivui::Role::HeaderSectionWidth);
    kivui::TreeView view;
    view.header()->setStretchLastSection(false);
    view.setModel(&model);
    QCOMPARE(view.header()->sectionSize(1), 120);
}

void tst_ItemViews::headerSectionSizeFromText()
{
    // A model that asks for a negative width lets the header measure the label.
    class NegativeWidthModel : public QStandardItemModel
    {
    public:
        using QStandardItemModel::QStandardItemModel;
        QVariant headerData(int section, Qt::Orientation orientation, int role) const override
        {
            if (role == Qt::SizeHintRole)
                return QSize(-1, 20);
            return QStandardItemModel::headerData(section, orientation, role);
        }
    };
    NegativeWidthModel model(1, 2);
    model.setHorizontalHeaderLabels({ "Camera name", "Camera name" });
    model.setHeaderData(0, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    // Exposes the protected sectionSizeFromContents.
    struct MeasuringHeader : kivui::HeaderView
    {
        using kivui::HeaderView::HeaderView;
        using kivui::HeaderView::sectionSizeFromContents;
    };
    MeasuringHeader header(Qt::Horizontal);
    header.setModel(&model);

    // The expected width measures the label in bold, plus the style's header margin.
    QFont bold = header.font();
    bold.setWeight(QFont::Bold);
    const int text = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Camera name"))
        + header.style()->pixelMetric(QStyle::PM_HeaderMargin);
    // Section 0 carries a check state and the test expects 22 extra pixels for it, against 4 for
    // section 1; the height comes from the size hint's 20.
    QCOMPARE(header.sectionSizeFromContents(0).width(), text + 22);
    QCOMPARE(header.sectionSizeFromContents(1).width(), text + 4);
    QCOMPARE(header.sectionSizeFromContents(1).height(), 20);
}

void tst_ItemViews::headerRecountsOnlyWhatChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("row moved") << QStringLiteral("move");
    QTest::newRow("column added after the first") << QStringLiteral("column");
}

namespace {

// A shown table of `rows` checked rows under a checkable header: ten times a
// change of kind `change` and a row's box clicked off or on again. `reads`
// gets the check states read meanwhile; the header must tell the rows.
void changeAndCheck(const QString& change, int rows, int* reads)
{
    CheckTable table(rows);
    kivui::TreeView view;
    // Rows of one height: finding a row's place reads no other row.
    view.setUniformRowHeights(true);
    view.setModel(&table);
    view.resize(400, 300);
    view.show();
    auto* header = qobject_cast<kivui::HeaderView*>(view.header());
    QVERIFY(header);
    // Unchecking row 0 makes the header partial, which shows it tracks the rows before counting
    // starts.
    table.setData(table.index(0, 0), int(Qt::Unchecked), Qt::CheckStateRole);
    QCOMPARE(table.headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
    // Only the reads from the ten rounds below are counted.
    table.reads = 0;
    for (int i = 0; i < 10; ++i) {
        // Moves send rows 0, 1 and 2 in turn to destinations near the end: with 200 rows, round 0
        // moves row 0 to 198. Otherwise a column is inserted at 1, beside column 0.
        if (change == QLatin1String("move"))
            QVERIFY(table.moveRow(QModelIndex(), i % 3, QModelIndex(), rows - 2 + i % 3));
        else
            QVERIFY(table.insertColumn(1));
        // Toggles rows from the middle, rows 100 to 109 of 200.
        const int row = rows / 2 + i;
        table.setData(table.index(row, 0), table.state(row) == Qt::Checked ? int(Qt::Unchecked) : int(Qt::Checked),
            Qt::CheckStateRole);
    }
    *reads = table.reads;
    int checked = 0;
    for (int row = 0; row < rows; ++row)
        checked += table.state(row) == Qt::Checked ? 1 : 0;
    // Checked when all rows are, unchecked when none are, partial otherwise.
    const int expected = checked == rows ? Qt::Checked : (checked == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
    QCOMPARE(table.headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), expected);
    // Every unchecked box clicked on again: the header follows to checked.
    for (int row = 0; row < rows; ++row) {
        if (table.state(row) != Qt::Checked)
            table.setData(table.index(row, 0), int(Qt::Checked), Qt::CheckStateRole);
    }
    QCOMPARE(table.headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

} // namespace

// The header keeps the tallies of the rows through a change that reorders
// them or adds a column beside theirs: a click costs no recount of every row.
void tst_ItemViews::headerRecountsOnlyWhatChanged()
{
    QFETCH(QString, change);
    int few = -1;
    int many = -1;
    // The same rounds run on 200 and on 400 rows. Equal read counts show that the header's work
    // per round does not grow with the number of rows.
    changeAndCheck(change, 200, &few);
    changeAndCheck(change, 400, &many);
    // Failures inside changeAndCheck only leave that helper, so the test stops here.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(many, few);
}

void tst_ItemViews::checkPropagates_data()
{
    QTest::addColumn<States>("before"); // A, a1, x, y, a2, a3
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("state");
    QTest::addColumn<States>("after");

    QTest::newRow("checking the root checks all")
        << States { 0, 0, 0, 0, 0, 0 } << "A" << 2 << States { 2, 2, 2, 2, 2, 2 };
    // Unchecking x leaves y checked, so a1 turns partial and so does A, while a2 and a3 keep their
    // checks.
    QTest::newRow("unchecking a grandchild") << States { 2, 2, 2, 2, 2, 2 } << "x" << 0 << States { 1, 1, 0, 2, 2, 2 };
    // A partial a2 makes A partial and leaves a1 and its children unchecked.
    QTest::newRow("partial child of unchecked parent")
        << States { 0, 0, 0, 0, 0, 0 } << "a2" << 1 << States { 1, 0, 0, 0, 1, 0 };
    QTest::newRow("last unchecked child") << States { 1, 2, 2, 2, 2, 0 } << "a3" << 2 << States { 2, 2, 2, 2, 2, 2 };
    QTest::newRow("last checked child") << States { 1, 0, 0, 0, 0, 2 } << "a3" << 0 << States { 0, 0, 0, 0, 0, 0 };
    // Unchecking a3 beside a partial a2 keeps A partial rather than unchecked.
    QTest::newRow("unchecked child keeps partial sibling")
        << States { 1, 0, 0, 0, 1, 2 } << "a3" << 0 << States { 1, 0, 0, 0, 1, 0 };
    // Checking a1 checks x and y below it; with a2 and a3 unchecked, A is partial.
    QTest::newRow("checking a middle node") << States { 0, 0, 0, 0, 0, 0 } << "a1" << 2 << States { 1, 2, 2, 2, 0, 0 };
    QTest::newRow("unchecking the root clears all")
        << States { 2, 2, 2, 2, 2, 2 } << "A" << 0 << States { 0, 0, 0, 0, 0, 0 };
}

void tst_ItemViews::checkPropagates()
{
    QFETCH(States, before);
    QFETCH(QString, item);
    QFETCH(int, state);
    QFETCH(States, after);

    TreeFixture f;
    // Propagation is off while the before states are written, so they stay as given. Once it is
    // switched on, only the single change below may propagate.
    f.view.SetAutoChangeCheckbox(false);
    const QStringList names { "A", "a1", "x", "y", "a2", "a3" };
    for (int i = 0; i < names.size(); ++i)
        f.set(names.at(i), before.at(i));
    QCOMPARE(f.states(), before);
    f.view.SetAutoChangeCheckbox(true);

    f.set(item, state);

    QCOMPARE(f.states(), after);
}

void tst_ItemViews::refusedChildStateIsRecomputed()
{
    LockingModel model;
    auto* parent = TreeFixture::item("parent");
    auto* locked = TreeFixture::item("locked");
    parent->appendRows({ TreeFixture::item("free"), locked });
    model.appendRow(parent);
    kivui::TreeView view;
    view.setModel(&model);

    // Checking the parent pushes Checked to its children; the locked child refuses it, so the
    // parent ends partial rather than checked.
    model.setData(parent->index(), int(Qt::Checked), Qt::CheckStateRole);

    QCOMPARE(locked->checkState(), Qt::Unchecked);
    QCOMPARE(parent->child(0)->checkState(), Qt::Checked);
    QCOMPARE(parent->checkState(), Qt::PartiallyChecked);
}

void tst_ItemViews::insertedAndRemovedRowsUpdateParent()
{
    TreeFixture f;
    f.set("A", 2);
    QCOMPARE(f.states(), (States { 2, 2, 2, 2, 2, 2 }));

    // A new child without a check state counts as not checked, so a1 and A turn partial; removing
    // it brings both back to checked.
    f.a1->appendRow(new QStandardItem(QStringLiteral("no state")));
    QCOMPARE(f.state("a1"), 1);
    QCOMPARE(f.state("A"), 1);

    f.a1->removeRow(2);
    QCOMPARE(f.state("a1"), 2);
    QCOMPARE(f.state("A"), 2);

    // With y unchecked a1 is partial. Removing y leaves only the checked x, so a1 and A are
    // checked again.
    f.set("y", 0);
    QCOMPARE(f.state("a1"), 1);
    f.a1->removeRow(1);
    QCOMPARE(f.state("a1"), 2);
    QCOMPARE(f.state("A"), 2);
}

void tst_ItemViews::propagationCanBeSwitchedOff()
{
    TreeFixture f;
    f.view.SetAutoChangeCheckbox(false);
    // With auto-change off, checking A reaches no child, checking y does not lift a1, and a new
    // child changes no parent.
    f.set("A", 2);
    f.set("y", 2);
    f.a1->appendRow(TreeFixture::item("z"));
    QCOMPARE(f.states(), (States { 2, 0, 0, 2, 0, 0 }));
}

void tst_ItemViews::parentStateSurvivesSorting()
{
    TreeFixture f;
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&f.model);
    // The view sits on the proxy while set() writes to the source model, so propagation has to
    // cross the proxy.
    f.view.setModel(&proxy);
    f.set("a2", 2);
    QCOMPARE(f.state("A"), 1);

    // Reordered children: the states are read again, not taken by old row numbers.
    proxy.sort(0, Qt::DescendingOrder);
    // Sorted descending, A's children in the proxy are a3, a2, a1.
    const QModelIndex parent = proxy.index(0, 0);
    QCOMPARE(proxy.index(0, 0, parent).data().toString(), QStringLiteral("a3"));
    // Checking a3 beside the checked a2 still leaves a1 unchecked, so A stays partial.
    proxy.setData(proxy.index(0, 0, parent), int(Qt::Checked), Qt::CheckStateRole);
    QCOMPARE(f.state("A"), 1);
    // Proxy row 2 is a1. Checking it checks x and y, and with every child checked A is checked.
    proxy.setData(proxy.index(2, 0, parent), int(Qt::Checked), Qt::CheckStateRole);
    QCOMPARE(f.states(), (States { 2, 2, 2, 2, 2, 2 }));
    // Proxy row 1 is a2, and unchecking it makes A partial.
    proxy.setData(proxy.index(1, 0, parent), int(Qt::Unchecked), Qt::CheckStateRole);
    QCOMPARE(f.states(), (States { 1, 2, 2, 2, 0, 2 }));
}

namespace {

// Hides the rows whose text is in `hidden`.
class HidingProxy : public QSortFilterProxyModel
{
public:
    void hide(const QStringList& texts)
    {
        hidden = texts;
        // invalidateFilter makes the proxy run filterAcceptsRow over the rows again.
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override
    {
        // Matches on the column 0 text of the source row.
        return !hidden.contains(sourceModel()->index(sourceRow, 0, sourceParent).data().toString());
    }

private:
    QStringList hidden;
};

} // namespace

void tst_ItemViews::checksSurviveStructureChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<States>("after"); // all, group, x, y, q; -1 for a row that is gone

    // After the clicks x and q are checked and y is not, so group and all are partial; an appended
    // row, checked or not, leaves them partial.
    QTest::newRow("unchecked row appended under all") << "append all" << States { 1, 1, 2, 0, 2 };
    QTest::newRow("unchecked row appended under group") << "append group" << States { 1, 1, 2, 0, 2 };
    QTest::newRow("checked row appended under group") << "append checked group" << States { 1, 1, 2, 0, 2 };
    QTest::newRow("q removed") << "remove q" << States { 1, 1, 2, 0, -1 };
    // Removing y leaves group with only the checked x, so group and all become checked.
    QTest::newRow("y removed") << "remove y" << States { 2, 2, 2, -1, 2 };
    // Removing x leaves group with only the unchecked y, so group is unchecked and all stays
    // partial beside the checked q.
    QTest::newRow("x removed") << "remove x" << States { 1, 0, -1, 0, 2 };
    QTest::newRow("x and y removed") << "remove x y" << States { 1, 0, -1, -1, 2 };
    QTest::newRow("y and x removed") << "remove y x" << States { 2, 2, -1, -1, 2 };
    QTest::newRow("group emptied at once") << "empty group" << States { 1, 0, -1, -1, 2 };
    // Filtered rows, whether hidden or shown again, leave every state as it was.
    QTest::newRow("q filtered out") << "hide q" << States { 1, 1, 2, 0, 2 };
    QTest::newRow("q filtered out and back") << "hide q, show" << States { 1, 1, 2, 0, 2 };
    QTest::newRow("x filtered out and back") << "hide x, show" << States { 1, 1, 2, 0, 2 };
    QTest::newRow("y filtered out and back") << "hide y, show" << States { 1, 1, 2, 0, 2 };
}

// The user checked x and q in all -> { group -> { x, y }, q }. Rows coming,
// going or filtered make the parents follow; no child loses its check.
void tst_ItemViews::checksSurviveStructureChanges()
{
    QFETCH(QString, change);
    QFETCH(States, after);

    QStandardItemModel model;
    auto* all = TreeFixture::item("all");
    auto* group = TreeFixture::item("group");
    group->appendRows({ TreeFixture::item("x"), TreeFixture::item("y") });
    all->appendRows({ group, TreeFixture::item("q") });
    model.appendRow(all);
    HidingProxy proxy;
    proxy.setSourceModel(&model);
    kivui::TreeView view;
    view.setModel(&proxy);
    // The sheet styles the check boxes whose positions are computed below.
    view.setStyleSheet(TestSupport::toolkitStyleSheet());
    // Expanded so that x, inside group, has a visible cell to click.
    view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const auto find
        = [&](const QString& name) { return model.findItems(name, Qt::MatchExactly | Qt::MatchRecursive).value(0); };
    const auto states = [&] {
        States shown;
        for (const char* name : { "all", "group", "x", "y", "q" }) {
            QStandardItem* item = find(QLatin1String(name));
            shown << (item ? item->data(Qt::CheckStateRole).toInt() : -1);
        }
        return shown;
    };
    // The user's clicks on the check boxes of x and q.
    for (const char* name : { "x", "q" }) {
        // The box is placed by the style for a cell with a check indicator, as the view draws it,
        // and a real click toggles it.
        const QRect cell = view.visualRect(proxy.mapFromSource(find(QLatin1String(name))->index()));
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.rect = cell;
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, box.center());
    }
    QCOMPARE(states(), (States { 1, 1, 2, 0, 2 }));

    if (change.startsWith(QLatin1String("append"))) {
        auto* row = TreeFixture::item(QStringLiteral("new"));
        if (change.contains(QLatin1String("checked")))
            row->setCheckState(Qt::Checked);
        (change.contains(QLatin1String("group")) ? group : all)->appendRow(row);
    } else if (change == QLatin1String("empty group")) {
        group->removeRows(0, 2);
    } else if (change.startsWith(QLatin1String("remove"))) {
        // "remove x y" removes x and then y, in that order.
        for (const QString& name : change.split(' ').mid(1)) {
            QStandardItem* item = find(name);
            item->parent()->removeRow(item->row());
        }
    } else {
        // The name is the sixth character: "hide q" gives "q", and "hide x, show" gives "x".
        proxy.hide({ change.mid(5, 1) });
        if (change.endsWith(QLatin1String("show")))
            proxy.hide({});
    }

    QCOMPARE(states(), after);
}

void tst_ItemViews::otherDataChangesPushNoState()
{
    TreeFixture f;
    // Auto-change is off while A is checked, so the children stay unchecked.
    f.view.SetAutoChangeCheckbox(false);
    f.set("A", 2);
    f.view.SetAutoChangeCheckbox(true);

    // Text and tool tip edits change data in other roles, and the children must not be given A's
    // checked state.
    f.A->setText(QStringLiteral("renamed"));
    f.A->setData(QStringLiteral("tip"), Qt::ToolTipRole);

    QCOMPARE(f.state("renamed"), 2);
    QCOMPARE(f.state("a1"), 0);
    QCOMPARE(f.state("x"), 0);
}

void tst_ItemViews::expandState_data()
{
    QTest::addColumn<QStringList>("expanded");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<int>("state");

    // A leaf gives no answer. A parent reads collapsed (0) when it and its children are collapsed,
    // expanded (2) when all are expanded, and 1 when mixed.
    QTest::newRow("leaf") << QStringList {} << "a2" << false << -1;
    QTest::newRow("all collapsed") << QStringList {} << "A" << true << 0;
    QTest::newRow("all expanded") << QStringList { "A", "a1" } << "A" << true << 2;
    QTest::newRow("collapsed parent, expanded child") << QStringList { "a1" } << "A" << true << 1;
    QTest::newRow("expanded parent, collapsed child") << QStringList { "A" } << "A" << true << 1;
}

void tst_ItemViews::expandState()
{
    QFETCH(QStringList, expanded);
    QFETCH(QString, asked);
    QFETCH(bool, answers);
    QFETCH(int, state);

    TreeFixture f;
    for (const QString& name : expanded)
        f.view.expand(f.byName(name)->index());
    // Started from either end, the answer is the same; without an answer the state stays.
    for (auto start : { kivui::TreeView::Collapsed, kivui::TreeView::Expanded }) {
        auto result = start;
        QCOMPARE(f.view.GetExpandState(result, f.byName(asked)->index()), answers);
        QCOMPARE(int(result), answers ? state : int(start));
    }
}

void tst_ItemViews::expandAndCollapseAll()
{
    TreeFixture f;
    f.model.appendRow(TreeFixture::item("B"));
    f.byName("B")->appendRow(TreeFixture::item("b1"));
    f.view.show();

    // ExpandAll with an index expands that subtree and leaves B alone; without an index it expands
    // everything.
    f.view.ExpandAll(f.A->index());
    QVERIFY(f.view.isExpanded(f.A->index()) && f.view.isExpanded(f.a1->index()));
    QVERIFY(!f.view.isExpanded(f.byName("B")->index()));

    f.view.ExpandAll();
    QVERIFY(f.view.isExpanded(f.byName("B")->index()));

    // CollapseAll with A collapses A and a1 and leaves B expanded; without an index it collapses B
    // too.
    f.view.CollapseAll(f.A->index());
    QVERIFY(!f.view.isExpanded(f.A->index()) && !f.view.isExpanded(f.a1->index()));
    QVERIFY(f.view.isExpanded(f.byName("B")->index()));
    f.view.CollapseAll();
    QVERIFY(!f.view.isExpanded(f.byName("B")->index()));
    // The view lays out again and shows the top level only.
    QTRY_COMPARE(f.view.visualRect(f.a1->index()), QRect());
}

void tst_ItemViews::listViewAnnouncesEveryModel()
{
    kivui::ListView view;
    QStringListModel model({ "one" });
    QSignalSpy changed(&view, &kivui::ListView::SignalModelChanged);
    // Setting the same model twice still announces twice.
    view.setModel(&model);
    view.setModel(&model);
    QCOMPARE(changed.count(), 2);
}

void tst_ItemViews::listsUseToolkitScrollBars()
{
    kivui::ListView view;
    kivui::ListWidget list;
    for (QAbstractScrollArea* area :
        { static_cast<QAbstractScrollArea*>(&view), static_cast<QAbstractScrollArea*>(&list) }) {
        QVERIFY(qobject_cast<kivui::HorScrollBar*>(area->horizontalScrollBar()));
        QVERIFY(qobject_cast<kivui::VerScrollBar*>(area->verticalScrollBar()));
    }
}

void tst_ItemViews::tableWidgetKeepsOwnModel()
{
    kivui::TableWidget table;
    // The table keeps its own TreeViewModel; setModel with another model leaves it in place.
    QAbstractItemModel* own = table.model();
    QVERIFY(qobject_cast<kivui::TreeViewModel*>(own));
    QStandardItemModel other;
    table.setModel(&other);
    QCOMPARE(table.model(), own);
    // The model tester checks the model's signals and answers during the column, row and text
    // changes below.
    QAbstractItemModelTester tester(own, QAbstractItemModelTester::FailureReportingMode::QtTest);
    table.SetColumnCount(2);
    table.AddBottomLevelItem();
    table.SetText(0, 1, QStringLiteral("x"));
}

void tst_ItemViews::tableWidgetColumns_data()
{
    QTest::addColumn<int>("firstCount");
    QTest::addColumn<int>("secondCount");
    QTest::addColumn<QStringList>("labels");

    // Columns get the labels "0", "1", … with matching tool tips. A second SetColumnCount(3) ends
    // with six columns labelled 0 to 2 twice, and a count of 0 adds none.
    QTest::newRow("three") << 3 << 0 << QStringList { "0", "1", "2" };
    QTest::newRow("three, then three more in front") << 3 << 3 << QStringList { "0", "1", "2", "0", "1", "2" };
    QTest::newRow("none") << 0 << 0 << QStringList {};
}

void tst_ItemViews::tableWidgetColumns()
{
    QFETCH(int, firstCount);
    QFETCH(int, secondCount);
    QFETCH(QStringList, labels);

    kivui::TableWidget table;
    table.SetColumnCount(firstCount);
    table.SetColumnCount(secondCount);

    QStringList shown;
    for (int column = 0; column < table.model()->columnCount(); ++column) {
        shown << table.model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(table.model()->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString(), shown.last());
    }
    QCOMPARE(shown, labels);
}

void tst_ItemViews::tableWidgetRows()
{
    kivui::TableWidget table;
    table.SetColumnCount(2);
    // Bottom-level rows are appended and return their row number, 0 and then 1.
    QCOMPARE(table.AddBottomLevelItem(), 0);
    QCOMPARE(table.AddBottomLevelItem(), 1);
    table.SetText(0, 0, QStringLiteral("first"));
    table.SetText(1, 0, QStringLiteral("second"));
    // AddTopLevelItem inserts at the top, so "first" moves to row 1.
    QVERIFY(table.AddTopLevelItem());
    QCOMPARE(table.GetText(1, 0), QStringLiteral("first"));
    QCOMPARE(table.TopLevelItemCount(), 3);

    // Row 7 of three is refused with −1. InsertItem(2) inserts before "second", which moves it to
    // row 3.
    QCOMPARE(table.InsertItem(7), -1);
    QCOMPARE(table.GetRowCount(), 3);
    QCOMPARE(table.InsertItem(2), 2);
    QCOMPARE(table.GetText(3, 0), QStringLiteral("second"));

    // InsertRow appends, here as row 4, and returns the index of its column 0.
    const QModelIndex appended = table.InsertRow();
    QCOMPARE(appended.row(), 4);
    QCOMPARE(appended.column(), 0);

    // The rows are now top, first, new, second and appended. Removing row 1 moves "second" to row
    // 2, and TakeBottomLevelRow drops the last row, leaving 3.
    QVERIFY(table.RemoveItem(1));
    QVERIFY(!table.RemoveItem(9));
    QCOMPARE(table.GetText(2, 0), QStringLiteral("second"));
    QVERIFY(table.TakeBottomLevelRow());
    QCOMPARE(table.GetRowCount(), 3);

    auto* item = new kivui::TreeViewItem();
    item->SetData(0, Qt::DisplayRole, QStringLiteral("given"));
    // AddTopLevelItems appends the given item after the rows, as row 3, and an empty list adds
    // nothing. GetItemFromIndex gives back that same item, and null for an invalid index.
    table.AddTopLevelItems({ item });
    table.AddTopLevelItems({});
    QCOMPARE(table.GetText(3, 0), QStringLiteral("given"));
    QCOMPARE(table.GetItemFromIndex(table.GetIndex(3, 0)), item);
    QCOMPARE(table.GetItemFromIndex(QModelIndex()), nullptr);

    table.Clear();
    QCOMPARE(table.GetRowCount(), 0);
}

namespace {

// A table widget filling a shown 640 x 480 window under the toolkit's sheets.
struct ShownTable
{
    // The table fills the window through a layout, under the sheets the window carries.
    ShownTable()
        : table(new kivui::TableWidget(&window))
    {
        window.setStyleSheet(TestSupport::toolkitStyleSheet());
        (new QVBoxLayout(&window))->addWidget(table);
        window.resize(640, 480);
        window.show();
    }

    QWidget window;
    kivui::TableWidget* table;
};

} // namespace

void tst_ItemViews::tableWidgetRowsBeforeColumns()
{
    // A client fills its rows first; SetText gives the table its columns.
    ShownTable shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    kivui::TableWidget* table = shown.table;
    QAbstractItemModelTester tester(table->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(table->AddBottomLevelItem(), 0);
    QCOMPARE(table->AddBottomLevelItem(), 1);
    // Rows exist without any column.
    QCOMPARE(table->model()->columnCount(), 0);

    // With 2 rows, InsertItem(1) succeeds. After row 0 is removed, InsertItem(2) at the row count
    // is refused, as are RemoveItem at 2 and at −1.
    QCOMPARE(table->InsertItem(1), 1);
    QCOMPARE(table->GetRowCount(), 3);
    QVERIFY(table->RemoveItem(0));
    QCOMPARE(table->GetRowCount(), 2);
    QCOMPARE(table->InsertItem(2), -1);
    QVERIFY(!table->RemoveItem(2));
    QVERIFY(!table->RemoveItem(-1));
    QCOMPARE(table->GetRowCount(), 2);

    // The appended row is row 2; SetText in column 0 gives the table its first column and makes
    // the row visible.
    const QModelIndex appended = table->InsertRow();
    QCOMPARE(appended.row(), 2);
    QCOMPARE(appended.column(), 0);
    table->SetText(appended.row(), 0, QStringLiteral("cam"));
    QCOMPARE(table->GetRowCount(), 3);
    QCOMPARE(table->model()->columnCount(), 1);
    QCOMPARE(table->GetText(2, 0), QStringLiteral("cam"));
    QVERIFY(!table->visualRect(table->GetIndex(2, 0)).isEmpty());
}

void tst_ItemViews::tableWidgetEditOpensCellEditor()
{
    ShownTable shown;
    // An active window lets the editor take focus.
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    kivui::TableWidget* table = shown.table;
    table->SetHeaderLabels({ QStringLiteral("Camera") });
    table->SetText(table->InsertRow().row(), 0, QStringLiteral("cam"));
    table->SetFlags(0, 0, Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);

    // Through the table's own type, as a client holds it.
    table->edit(table->GetIndex(0, 0));
    // The editor opens as the focus widget holding the cell's text. Selecting all and typing
    // replaces that text, and Return commits it.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("cam"));
    editor->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("door"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The delegate commits from the event loop.
    QTRY_COMPARE(table->GetText(0, 0), QStringLiteral("door"));
}

void tst_ItemViews::tableWidgetTextAddsColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("columns");

    // Writing to the column just past the last one adds that column; further out nothing is
    // written and the column count stays.
    QTest::newRow("existing column") << 1 << true << 3;
    QTest::newRow("next column") << 3 << true << 4;
    QTest::newRow("column past the next") << 5 << false << 3;
}

void tst_ItemViews::tableWidgetTextAddsColumn()
{
    QFETCH(int, column);
    QFETCH(bool, written);
    QFETCH(int, columns);

    kivui::TableWidget table;
    table.SetColumnCount(3);
    table.AddBottomLevelItem();
    table.SetText(0, column, QStringLiteral("text"));

    QCOMPARE(table.model()->columnCount(), columns);
    QCOMPARE(table.GetText(0, column), written ? QStringLiteral("text") : QString());
    // The tool tip mirrors the text, and both are empty when nothing was written; SetTextToolTip
    // sets the two separately.
    QCOMPARE(table.GetUserDefineData(0, column, Qt::ToolTipRole).toString(), table.GetText(0, column));

    QModelIndex index = table.GetIndex(0, 0);
    table.SetTextToolTip(index, QStringLiteral("shown"), QStringLiteral("tip"));
    QCOMPARE(table.GetText(0, 0), QStringLiteral("shown"));
    QCOMPARE(table.GetUserDefineData(0, 0, Qt::ToolTipRole).toString(), QStringLiteral("tip"));
}

void tst_ItemViews::tableWidgetCellData()
{
    kivui::TableWidget table;
    table.SetColumnCount(2);
    table.AddBottomLevelItem();

    // A missing row reads −1. SetCheckState(true) stores 2, and it fails for a missing row.
    QCOMPARE(table.GetCheckState(0, 0), 0);
    QCOMPARE(table.GetCheckState(4, 0), -1);
    QVERIFY(table.SetCheckState(0, 0, true));
    QCOMPARE(table.GetCheckState(0, 0), 2);
    QVERIFY(!table.SetCheckState(3, 0, true));

    table.SetMaxLength(0, 1, 10);
    QCOMPARE(table.GetUserDefineData(0, 1, kivui::Role::MaxLength).toInt(), 10);

    QPixmap picture(16, 16);
    picture.fill(Qt::blue);
    // SetButtonState stores the picture in Pixmap1 and the text as display text.
    table.SetButtonState(0, 1, QStringLiteral("play"), picture);
    QCOMPARE(table.GetUserDefineData(0, 1, kivui::Role::Pixmap1).value<QPixmap>().size(), QSize(16, 16));
    QCOMPARE(table.GetText(0, 1), QStringLiteral("play"));

    QVERIFY(table.SetUserDefineData(0, 0, QColor(Qt::red), kivui::Role::Background));
    QCOMPARE(table.GetUserDefineData(0, 0, kivui::Role::Background).value<QColor>(), QColor(Qt::red));

    QCOMPARE(table.GetFlags(0, 1), Qt::ItemFlags(57));
    // New flags replace the defaults in the model as well; a missing row reads as no flags.
    table.SetFlags(0, 1, Qt::ItemIsEnabled | Qt::ItemIsEditable);
    QCOMPARE(table.GetFlags(0, 1), Qt::ItemIsEnabled | Qt::ItemIsEditable);
    QCOMPARE(table.model()->flags(table.GetIndex(0, 1)), Qt::ItemIsEnabled | Qt::ItemIsEditable);
    QCOMPARE(table.GetFlags(5, 1), Qt::ItemFlags());

    auto* button = new QPushButton(QStringLiteral("go"));
    // GetItemWidget returns the widget that was set, and null where none was set.
    table.SetItemWidget(0, 1, button);
    QCOMPARE(table.GetItemWidget(0, 1), button);
    QCOMPARE(table.GetItemWidget(2, 1), nullptr);
}

void tst_ItemViews::tableWidgetHeaderCheck_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("shown");

    // A checkable header drops two leading spaces from its label, whether checked or not, while a
    // single space stays.
    QTest::newRow("room for the box is dropped") << "  Name" << true << "Name";
    QTest::newRow("unchecked too") << "  Name" << false << "Name";
    QTest::newRow("one space stays") << " Name" << true << " Name";
}

void tst_ItemViews::tableWidgetHeaderCheck()
{
    QFETCH(QString, label);
    QFETCH(bool, checked);
    QFETCH(QString, shown);

    kivui::TableWidget table;
    table.SetHeaderLabels({ label, QStringLiteral("Size") });
    table.SetHeaderCheckable(0, true);
    table.SetHeaderCheckState(0, checked);

    QCOMPARE(table.model()->headerData(0, Qt::Horizontal).toString(), shown);
    // Checked maps to 2 and unchecked to 0.
    QCOMPARE(table.model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), checked ? 2 : 0);
    QVERIFY(table.model()->headerData(0, Qt::Horizontal, kivui::Role::HeaderCheckable).toBool());
    table.SetHeaderLabel(1, QStringLiteral("Bytes"));
    QCOMPARE(table.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Bytes"));
}

void tst_ItemViews::tableWidgetHeaderChecksRows()
{
    kivui::TableWidget table;
    table.SetHeaderLabels({ QStringLiteral("  Camera") });
    table.SetHeaderCheckable(0, true);
    table.SetHeaderCheckState(0, false);
    for (int row = 0; row < 3; ++row) {
        table.AddBottomLevelItem();
        table.SetText(row, 0, QStringLiteral("camera %1").arg(row));
        table.SetCheckState(row, 0, false);
    }
    table.resize(300, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QSignalSpy headerState(&table, &kivui::AbstractItemView::SignalHeaderCheckStateChanged);

    auto* header = qobject_cast<kivui::HeaderView*>(table.header());
    QStyleOptionViewItem option;
    header->InitStyleOptionViewItemV4(&option, 0);
    const QPoint box = header->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, header).center();
    // Clicking the header box over three unchecked rows checks them all and raises one header
    // signal, Checked.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, box);

    for (int row = 0; row < 3; ++row)
        QCOMPARE(table.GetCheckState(row, 0), 2);
    QCOMPARE(headerState.count(), 1);
    QCOMPARE(headerState.at(0).at(0).value<Qt::CheckState>(), Qt::Checked);
    // Unchecking one row turns the header partial.
    table.SetCheckState(1, 0, false);
    QCOMPARE(headerState.last().at(0).value<Qt::CheckState>(), Qt::PartiallyChecked);
}

void tst_ItemViews::tablePressOpensEditor_data()
{
    QTest::addColumn<QVariant>("role31");
    QTest::addColumn<bool>("editable"); // the model's flags
    QTest::addColumn<bool>("pressOpens");
    QTest::addColumn<bool>("doubleClickOpens");

    const QVariant editableBits(int(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable));
    // A press opens the editor only when the ItemFlags role holds the editable bit and the item is
    // editable; a double click needs only the item to be editable.
    QTest::newRow("editable in role 31") << editableBits << true << true << true;
    QTest::newRow("no role 31") << QVariant() << true << false << true;
    QTest::newRow("role 31 without the bit") << QVariant(int(Qt::ItemIsEnabled)) << true << false << true;
    QTest::newRow("model refuses editing") << editableBits << false << false << false;
}

void tst_ItemViews::tablePressOpensEditor()
{
    QFETCH(QVariant, role31);
    QFETCH(bool, editable);
    QFETCH(bool, pressOpens);
    QFETCH(bool, doubleClickOpens);

    QStandardItemModel model;
    auto* item = new QStandardItem(QStringLiteral("cell"));
    item->setEditable(editable);
    item->setData(role31, kivui::Role::ItemFlags);
    model.appendRow(item);
    kivui::TableView table;
    table.setModel(&model);
    table.resize(300, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const QPoint cell = table.visualRect(item->index()).center();

    QTest::mousePress(table.viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(editorShown(table), pressOpens);
    QTest::mouseRelease(table.viewport(), Qt::LeftButton, {}, cell);
    // Closes any editor the press opened before the double click is tried; QTRY waits until it is
    // gone.
    table.closePersistentEditor(item->index());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &table, Qt::Key_Escape);
    QTRY_VERIFY(!editorShown(table));

    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(editorShown(table), doubleClickOpens);
}

void tst_ItemViews::tableViewIsFlat()
{
    // TableView has no indentation, no root decoration and no expand on double click.
    kivui::TableView view;
    QCOMPARE(view.indentation(), 0);
    QVERIFY(!view.rootIsDecorated());
    QVERIFY(!view.expandsOnDoubleClick());
}

void tst_ItemViews::cellListAddsAndSignals()
{
    kivui::CellListWidget list;
    QSignalSpy counts(&list, &kivui::CellListWidget::countChanged);
    auto* a = new QLabel(QStringLiteral("A"));
    auto* b = new QLabel(QStringLiteral("B"));
    auto* c = new QLabel(QStringLiteral("C"));

    QVERIFY(list.addCell(a, QSize(100, 30)));
    // A widget already in the list is refused, and the refusal emits nothing.
    QVERIFY(!list.addCell(a, QSize(100, 30)));
    QCOMPARE(list.count(), 1);
    QCOMPARE(counts.count(), 1);

    // addCells emits countChanged once, with the new count of 3; an empty list emits nothing.
    list.addCells(QList<QWidget*> { b, c }, QSize(100, 40));
    QCOMPARE(list.count(), 3);
    QCOMPARE(counts.count(), 2);
    QCOMPARE(counts.last().at(0).toInt(), 3);
    list.addCells(QVector<QWidget*> {}, QSize(1, 1));
    QCOMPARE(counts.count(), 2);

    QCOMPARE(list.item(2)->sizeHint(), QSize(100, 40));
    QCOMPARE(list.itemWidget(list.item(1)), b);
    QList<QWidget*> expected { a, b, c };
    // cellList is expected in pointer order, not row order, so the expected list is sorted the
    // same way.
    std::sort(expected.begin(), expected.end(), [](QWidget* l, QWidget* r) { return quintptr(l) < quintptr(r); });
    QCOMPARE(list.cellList(), expected);

    // setSizeHint with a widget changes that cell; with only a size it changes every cell, which
    // cell 0 shows.
    list.setSizeHint(b, QSize(50, 20));
    QCOMPARE(list.item(1)->sizeHint(), QSize(50, 20));
    list.setSizeHint(QSize(60, 25));
    QCOMPARE(list.item(0)->sizeHint(), QSize(60, 25));
}

void tst_ItemViews::cellListInsertRefusesDuplicate()
{
    kivui::CellListWidget list;
    auto* a = new QLabel(QStringLiteral("A"));
    auto* b = new QLabel(QStringLiteral("B"));
    list.addCell(a, QSize(80, 20));
    QSignalSpy counts(&list, &kivui::CellListWidget::countChanged);

    // insertCell puts b at row 0 and emits once; inserting a, which is already present, is refused
    // without a signal.
    QVERIFY(list.insertCell(0, b, QSize(80, 20)));
    QCOMPARE(list.itemWidget(list.item(0)), b);
    QCOMPARE(counts.count(), 1);
    QVERIFY(!list.insertCell(1, a, QSize(80, 20)));
    QCOMPARE(list.count(), 2);
    QCOMPARE(counts.count(), 1);
}

void tst_ItemViews::cellListRemoves_data()
{
    QTest::addColumn<int>("row"); // -1 with byWidget: a widget that is no cell
    QTest::addColumn<bool>("byWidget");
    QTest::addColumn<QStringList>("left");

    QTest::newRow("by widget") << 1 << true << QStringList { "A", "C" };
    QTest::newRow("foreign widget") << -1 << true << QStringList { "A", "B", "C" };
    QTest::newRow("by row") << 0 << false << QStringList { "B", "C" };
    QTest::newRow("row -1") << -1 << false << QStringList { "A", "B", "C" };
    QTest::newRow("row past the end") << 3 << false << QStringList { "A", "B", "C" };
}

void tst_ItemViews::cellListRemoves()
{
    QFETCH(int, row);
    QFETCH(bool, byWidget);
    QFETCH(QStringList, left);

    kivui::CellListWidget list;
    // The QPointers show when a removed label has been deleted.
    QList<QPointer<QLabel>> cells;
    for (const char* text : { "A", "B", "C" }) {
        cells << new QLabel(QLatin1String(text));
        list.addCell(cells.last(), QSize(80, 20));
    }
    QLabel foreign;
    QSignalSpy counts(&list, &kivui::CellListWidget::countChanged);

    // A foreign widget, row −1 or a row past the end removes nothing and emits nothing.
    if (byWidget)
        list.removeCell(row < 0 ? static_cast<QWidget*>(&foreign) : cells.at(row).data());
    else
        list.removeCell(row);

    QStringList shown;
    for (int i = 0; i < list.count(); ++i)
        shown << static_cast<QLabel*>(list.itemWidget(list.item(i)))->text();
    QCOMPARE(shown, left);
    QCOMPARE(list.cellList().size(), left.size());
    QCOMPARE(counts.count(), left.size() == 3 ? 0 : 1);
    // A removed cell's widget is deleted, possibly later, hence QTRY.
    if (left.size() < 3) {
        const QPointer<QLabel> removed = cells.at(row);
        QTRY_VERIFY(removed.isNull());
    }
}

namespace {

// Counts the size hints a view asks of its items, the work of a layout.
class CountingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Each call is one size hint asked for, a measure of layout work.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++hints;
        return QStyledItemDelegate::sizeHint(option, index);
    }
    mutable int hints = 0;
};

} // namespace

// Cells removed one after another cost no layout each; the list is laid out
// when control is back in the event loop, the cells one under the other.
void tst_ItemViews::cellListRemovalsLayOutOnce()
{
    // 200 cells, each 20 pixels high; the loop below removes cells 0, 2, …, 38, leaving 180.
    kivui::CellListWidget list;
    auto* delegate = new CountingDelegate(&list);
    list.setItemDelegate(delegate);
    QList<QLabel*> cells;
    for (int i = 0; i < 200; ++i) {
        cells << new QLabel(QStringLiteral("cell %1").arg(i));
        list.addCell(cells.last(), QSize(120, 20));
    }
    list.resize(200, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCoreApplication::processEvents();

    delegate->hints = 0;
    for (int i = 0; i < 20; ++i)
        list.removeCell(cells.at(2 * i));
    QCOMPARE(list.count(), 180);
    // Less than one layout of the list for all twenty.
    QVERIFY2(delegate->hints < list.count(), qPrintable(QString::number(delegate->hints)));
    const auto* first = static_cast<QLabel*>(list.itemWidget(list.item(0)));
    // After the deferred layout the first remaining cell sits at the top. Rows 0 to 9 then hold
    // cells 1, 3, …, 19, each at y = 20 × row and with its widget inside its item.
    QTRY_VERIFY(first->geometry().top() < 20);
    for (int row = 0; row < 10; ++row) {
        const QWidget* cell = list.itemWidget(list.item(row));
        QCOMPARE(static_cast<const QLabel*>(cell)->text(), QStringLiteral("cell %1").arg(2 * row + 1));
        QCOMPARE(list.visualItemRect(list.item(row)).top(), 20 * row);
        QVERIFY(list.visualItemRect(list.item(row)).contains(cell->geometry().center()));
    }
}

void tst_ItemViews::cellListClearsAndTracksCurrent()
{
    kivui::CellListWidget list;
    // An empty list has no current cell.
    QCOMPARE(list.currentCell(), nullptr);
    QPointer<QLabel> a = new QLabel(QStringLiteral("A"));
    QPointer<QLabel> b = new QLabel(QStringLiteral("B"));
    list.addCells(QList<QWidget*> { a, b }, QSize(120, 30));
    list.resize(200, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy current(&list, &kivui::CellListWidget::currentCellChanged);
    QSignalSpy clicked(&list, &kivui::CellListWidget::cellClicked);

    list.setCurrentCell(b);
    QCOMPARE(list.currentCell(), b.data());
    QCOMPARE(current.last().at(0).value<QWidget*>(), b.data());
    QLabel foreign;
    // A widget that is not a cell does not become current.
    list.setCurrentCell(&foreign);
    QCOMPARE(list.currentCell(), b.data());

    const QPoint first = list.visualItemRect(list.item(0)).center();
    QCOMPARE(list.cellAt(first), a.data());
    // A click on row 0 emits cellClicked with A, and the current-cell signal reports b as the
    // previous cell.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, first);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).value<QWidget*>(), a.data());
    QCOMPARE(current.last().at(1).value<QWidget*>(), b.data());

    QSignalSpy counts(&list, &kivui::CellListWidget::countChanged);
    // clearCell empties the list with one countChanged and deletes the widgets; a second clear
    // emits nothing.
    list.clearCell();
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.cellList(), QList<QWidget*>());
    QCOMPARE(counts.count(), 1);
    QTRY_VERIFY(a.isNull() && b.isNull());
    list.clearCell();
    QCOMPARE(counts.count(), 1);
}

void tst_ItemViews::cellListDropsCellTheClientDeleted()
{
    kivui::CellListWidget list;
    auto* a = new QLabel(QStringLiteral("A"));
    auto* b = new QLabel(QStringLiteral("B"));
    auto* c = new QLabel(QStringLiteral("C"));
    list.addCells(QList<QWidget*> { a, b, c }, QSize(120, 30));
    list.resize(200, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setCurrentCell(b);
    QSignalSpy counts(&list, &kivui::CellListWidget::countChanged);

    // Deleting a cell's widget from outside removes its row at once and emits countChanged with 2.
    delete b;

    QCOMPARE(list.count(), 2);
    QCOMPARE(counts.count(), 1);
    QCOMPARE(counts.last().at(0).toInt(), 2);
    QCOMPARE(list.itemWidget(list.item(0)), a);
    QCOMPARE(list.itemWidget(list.item(1)), c);
    QList<QWidget*> left { a, c };
    std::sort(left.begin(), left.end(), [](QWidget* l, QWidget* r) { return quintptr(l) < quintptr(r); });
    QCOMPARE(list.cellList(), left);
    // A current cell is still set after b, the current one, has gone.
    QVERIFY(list.currentCell() != static_cast<QWidget*>(nullptr));
    list.setSizeHint(QSize(100, 20));
    // The list must still accept size hints and a clear after the deletion, with pending events
    // run in between.
    QTest::qWait(1);
    list.clearCell();
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.cellList(), QList<QWidget*>());
}

QTEST_MAIN(tst_ItemViews)
#include "tst_itemviews.moc"
