#include "ItemModel/ItemDataRole.h"
#include "ItemView/AbstractItemView.h"
#include "ItemView/AbstractItemViewDelegate.h"
#include "ItemView/HeaderView.h"
#include "ItemView/ListView.h"
#include "ItemView/ListWidget.h"
#include "ItemView/StyleOptionViewItemV5.h"
#include "ItemView/TreeView.h"
#include "ScrollBar/HorScrollBar.h"
#include "ScrollBar/VerScrollBar.h"

#include <QHelpEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QToolTip>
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

    QList<QEvent::Type> hovers;
    int optionVersion = 0;

public slots:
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
    ViewFixture()
    {
        view.setModel(makeListModel({ "plain", "pic one", "plain two" }, &view));
        view.setItemDelegate(delegate = new PictureDelegate(&view));
        view.resize(300, 200);
        view.show();
    }

    QPoint cellCentre(int row) const { return view.visualRect(view.model()->index(row, 0)).center(); }
    QPoint belowRows() const { return QPoint(20, view.viewport()->height() - 5); }

    kivui::AbstractItemView view;
    PictureDelegate* delegate = nullptr;
};

// A tree: A (a1 (x, y), a2, a3), all with check states.
struct TreeFixture
{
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
    QStandardItem* byName(const QString& name) const
    {
        return model.findItems(name, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    }
    void set(const QString& name, int state) { byName(name)->setData(state, Qt::CheckStateRole); }
    int state(const QString& name) const { return byName(name)->data(Qt::CheckStateRole).toInt(); }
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
    explicit HeaderFixture(const States& rowStates, bool checkable = true)
    {
        model.setColumnCount(2);
        model.setHorizontalHeaderLabels({ "  name", "size" });
        model.setHeaderData(0, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
        model.setHeaderData(0, Qt::Horizontal, checkable, kivui::Role::HeaderCheckable);
        view.setModel(&model);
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
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role == Qt::CheckStateRole && index.data().toString() == QLatin1String("locked"))
            return false;
        return QStandardItemModel::setData(index, value, role);
    }
};

} // namespace

class tst_ItemViews : public QObject
{
    Q_OBJECT

private slots:
    void installsToolkitParts();
    void clickSignalsFollowDelegateAnswer_data();
    void clickSignalsFollowDelegateAnswer();
    void doubleClickEmitsOnce();
    void hoverReachesDelegate();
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

    void checkPropagates_data();
    void checkPropagates();
    void refusedChildStateIsRecomputed();
    void insertedAndRemovedRowsUpdateParent();
    void propagationCanBeSwitchedOff();
    void expandState_data();
    void expandState();
    void expandAndCollapseAll();
    void listViewAnnouncesEveryModel();
    void listsUseToolkitScrollBars();
    void screenshotOnRequest();
};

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

void tst_ItemViews::clickSignalsFollowDelegateAnswer()
{
    QFETCH(int, row);
    QFETCH(int, button);
    QFETCH(int, plainClicks);
    QFETCH(int, pictureRole);

    ViewFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QSignalSpy plain(&f.view, qOverload<QModelIndex>(&kivui::AbstractItemView::SignalClicked));
    QSignalSpy picture(&f.view, qOverload<QModelIndex, kivui::ItemDataRole>(&kivui::AbstractItemView::SignalClicked));
    QSignalSpy doubled(&f.view, &kivui::AbstractItemView::SignalDoubleClicked);

    const QPoint pos = row < 0 ? f.belowRows() : f.cellCentre(row);
    QTest::mouseClick(f.view.viewport(), Qt::MouseButton(button), {}, pos);

    QCOMPARE(plain.count(), plainClicks);
    if (plainClicks) {
        const QModelIndex clicked = plain.at(0).at(0).value<QModelIndex>();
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
    QHoverEvent enter(QEvent::HoverEnter, pos, QPoint(-1, -1));
    QHoverEvent move(QEvent::HoverMove, pos + QPoint(1, 0), pos);
    QHoverEvent leave(QEvent::HoverLeave, QPoint(-1, -1), pos);
    for (QHoverEvent* event : { &enter, &move, &leave })
        QApplication::sendEvent(f.view.viewport(), event);

    QCOMPARE(f.delegate->hovers, (QList<QEvent::Type> { QEvent::HoverEnter, QEvent::HoverMove, QEvent::HoverLeave }));
}

void tst_ItemViews::gridLineUnderRows_data()
{
    QTest::addColumn<bool>("show");
    QTest::addColumn<QColor>("color");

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
    view.header()->setStretchLastSection(false);
    view.header()->resizeSection(0, 40);
    view.resize(600, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const int before = view.header()->sectionSize(0);
    view.SetColumnResizeToContents(column);

    const QString longText(60, QLatin1Char('W'));
    for (int i = 0; i < 5; ++i)
        model->appendRow(new QStandardItem(longText.left(10 * (i + 1))));

    const int wanted = view.fontMetrics().horizontalAdvance(longText.left(50));
    if (grows) {
        QTRY_VERIFY(view.header()->sectionSize(0) >= wanted);
    } else {
        QTest::qWait(3 * kivui::AbstractItemView::kResizeDelayMs);
        QCOMPARE(view.header()->sectionSize(0), before);
    }
}

void tst_ItemViews::currentChangeIsAnnounced()
{
    ViewFixture f;
    QSignalSpy current(&f.view, &kivui::AbstractItemView::SignalCurrentChanged);
    f.view.setCurrentIndex(f.view.model()->index(1, 0));
    f.view.setCurrentIndex(f.view.model()->index(2, 0));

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
    kivui::AbstractItemViewDelegate delegate;
    QCOMPARE(delegate.helpEvent(&event, &view, option, model.index(0, 0)), shown);
    if (shown)
        QTRY_COMPARE(QToolTip::text(), expected);
    QVERIFY(!delegate.helpEvent(nullptr, &view, option, model.index(0, 0)));
    QToolTip::hideText();
}

void tst_ItemViews::headerStateFollowsRows_data()
{
    QTest::addColumn<States>("rows");
    QTest::addColumn<QVariant>("fullCount");
    QTest::addColumn<int>("expected");

    QTest::newRow("none checked") << States { 0, 0, 0 } << QVariant() << 0;
    QTest::newRow("all checked") << States { 2, 2, 2 } << QVariant() << 2;
    QTest::newRow("two of three") << States { 2, 0, 2 } << QVariant() << 1;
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
    if (fullCount.isValid())
        f.model.setHeaderData(0, Qt::Horizontal, fullCount, kivui::Role::HeaderCheckCount);
    for (int state : rows) {
        auto* row = new QStandardItem(QStringLiteral("row"));
        row->setData(state, Qt::CheckStateRole);
        f.model.appendRow(row);
    }

    QCOMPARE(f.headerState(), expected);
    if (expected != 0) {
        QCOMPARE(changed.last().at(0).value<Qt::CheckState>(), Qt::CheckState(expected));
        QCOMPARE(relayed.count(), changed.count());
    }
}

void tst_ItemViews::headerFollowsLaterChanges()
{
    HeaderFixture f(States { 0, 0, 0 });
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
    f.header->setSortIndicatorShown(true);
    f.view.setSortingEnabled(true);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QSignalSpy clicked(f.header, &kivui::HeaderView::SignalHeadClicked);
    QSignalSpy sectionClicked(f.header, &QHeaderView::sectionClicked);

    f.clickCheckBox();

    QCOMPARE(clicked.count(), clickedState < 0 ? 0 : 1);
    if (clickedState >= 0) {
        QCOMPARE(clicked.at(0).at(0).value<Qt::CheckState>(), Qt::CheckState(clickedState));
        QCOMPARE(sectionClicked.count(), 0);
    } else {
        QCOMPARE(sectionClicked.count(), 1);
    }
    QCOMPARE(f.rowStates(), rowsAfter);
    QCOMPARE(f.headerState(), headerAfter);

    // The header still answers ordinary clicks afterwards.
    sectionClicked.clear();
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
    f.view.sortByColumn(1, Qt::AscendingOrder);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));

    f.clickCheckBox();

    QCOMPARE(f.header->sortIndicatorSection(), 0);
    const bool ascending = f.header->sortIndicatorOrder() == Qt::AscendingOrder;
    QCOMPARE(f.model.item(0)->text(), QLatin1String(ascending ? "a" : "b"));
}

void tst_ItemViews::headerOneArgumentIsVertical()
{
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
    struct MeasuringHeader : kivui::HeaderView
    {
        using kivui::HeaderView::HeaderView;
        using kivui::HeaderView::sectionSizeFromContents;
    };
    MeasuringHeader header(Qt::Horizontal);
    header.setModel(&model);

    QFont bold = header.font();
    bold.setWeight(QFont::Bold);
    const int text = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Camera name"))
        + header.style()->pixelMetric(QStyle::PM_HeaderMargin);
    QCOMPARE(header.sectionSizeFromContents(0).width(), text + 22);
    QCOMPARE(header.sectionSizeFromContents(1).width(), text + 4);
    QCOMPARE(header.sectionSizeFromContents(1).height(), 20);
}

void tst_ItemViews::checkPropagates_data()
{
    QTest::addColumn<States>("before"); // A, a1, x, y, a2, a3
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("state");
    QTest::addColumn<States>("after");

    QTest::newRow("checking the root checks all")
        << States { 0, 0, 0, 0, 0, 0 } << "A" << 2 << States { 2, 2, 2, 2, 2, 2 };
    QTest::newRow("unchecking a grandchild") << States { 2, 2, 2, 2, 2, 2 } << "x" << 0 << States { 1, 1, 0, 2, 2, 2 };
    QTest::newRow("partial child of unchecked parent")
        << States { 0, 0, 0, 0, 0, 0 } << "a2" << 1 << States { 1, 0, 0, 0, 1, 0 };
    QTest::newRow("last unchecked child") << States { 1, 2, 2, 2, 2, 0 } << "a3" << 2 << States { 2, 2, 2, 2, 2, 2 };
    QTest::newRow("last checked child") << States { 1, 0, 0, 0, 0, 2 } << "a3" << 0 << States { 0, 0, 0, 0, 0, 0 };
    QTest::newRow("unchecked child keeps partial sibling")
        << States { 1, 0, 0, 0, 1, 2 } << "a3" << 0 << States { 1, 0, 0, 0, 1, 0 };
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

    f.a1->appendRow(new QStandardItem(QStringLiteral("no state")));
    QCOMPARE(f.state("a1"), 1);
    QCOMPARE(f.state("A"), 1);

    f.a1->removeRow(2);
    QCOMPARE(f.state("a1"), 2);
    QCOMPARE(f.state("A"), 2);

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
    f.set("A", 2);
    f.set("y", 2);
    f.a1->appendRow(TreeFixture::item("z"));
    QCOMPARE(f.states(), (States { 2, 0, 0, 2, 0, 0 }));
}

void tst_ItemViews::expandState_data()
{
    QTest::addColumn<QStringList>("expanded");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<int>("state");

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

    f.view.ExpandAll(f.A->index());
    QVERIFY(f.view.isExpanded(f.A->index()) && f.view.isExpanded(f.a1->index()));
    QVERIFY(!f.view.isExpanded(f.byName("B")->index()));

    f.view.ExpandAll();
    QVERIFY(f.view.isExpanded(f.byName("B")->index()));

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

// Set LUMORA_SHOTS to a folder to get pictures of the views for a look.
void tst_ItemViews::screenshotOnRequest()
{
    const QString folder = qEnvironmentVariable("LUMORA_SHOTS");
    if (folder.isEmpty())
        QSKIP("LUMORA_SHOTS not set");
    HeaderFixture f(States { 2, 0, 2 });
    f.model.item(1)->appendRow(TreeFixture::item("child"));
    f.model.item(0)->setText(QStringLiteral("first camera"));
    f.view.expandAll();
    f.view.ShowGridLine(true);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QVERIFY(f.view.grab().save(folder + QStringLiteral("/itemviews-tree.png")));
}

QTEST_MAIN(tst_ItemViews)
#include "tst_itemviews.moc"
