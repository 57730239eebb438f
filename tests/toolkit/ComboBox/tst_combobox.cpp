/*
 * Unit tests for the toolkit's combo boxes, run as slots of one QtTest class. They cover the pure
 * pop-up placement math, the path box and its swappable file chooser, and the filtering pop-up
 * container. They also cover the plain, filtering, location and multilevel boxes, and how boxes
 * and their pop-ups size themselves inside a form. The helpers in the anonymous namespace build
 * the shared inputs: FakeChooser replaces the path box's file dialog through a static hook,
 * ProbeComboBox counts pop-up requests, fillSiteTree builds a small tree model that the location
 * tests search, and FilterFixture shows a three-item filter box. Each data-driven test reads its
 * cases from the matching _data slot through QFETCH. Most tests show a window and wait for it to
 * be exposed before sending mouse or key events, because placement and visibility are checked
 * against real window geometry.
 */
#include "ComboBox/ComboBox.h"
#include "ComboBox/ComboBoxTreeView.h"
#include "ComboBox/ComboPopupGeometry_p.h"
#include "ComboBox/FilterComboBox.h"
#include "ComboBox/FilterViewContainer.h"
#include "ComboBox/LocationComboBox.h"
#include "ComboBox/MultilevelComboBox.h"
#include "ComboBox/PathComboBox.h"
#include "ComboBox/WildcardFilterModel_p.h"
#include "ItemView/AbstractItemViewDelegate.h"
#include "ItemView/ListView.h"
#include "ItemView/TreeView.h"
#include "LineEdit/LocationViewWidget.h"
#include "TestSupport/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

namespace {

// Answers the path box's chooser in place of a person and remembers the ask.
struct FakeChooser
{
    // The list each call returns; pathCancelKeepsPath sets it to an empty list or to a list of one
    // empty string to model a cancelled choice.
    QStringList answer;
    // Counts every call through the hook, so a test can prove that a press or key did or did not
    // open the chooser.
    int calls = 0;
    // Together with the three fields below, holds the mode, caption, start path and filter of the
    // most recent call; each call overwrites all four.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QString caption;
    QString startPath;
    QString filter;

    // Registers a lambda that captures this, so the FakeChooser must stay at its address and
    // outlive every showPopup of a path box made after install. Each call records its arguments
    // and returns answer.
    void install()
    {
        kivui::PathComboBox::SetFileDialogFunction(
            [this](QWidget*, QFileDialog::FileMode m, const QString& c, const QString& s, const QString& f) {
                ++calls;
                mode = m;
                caption = c;
                startPath = s;
                filter = f;
                return answer;
            });
    }
    // Resets the static hook to an empty function so a later test cannot call into this destroyed
    // object.
    ~FakeChooser() { kivui::PathComboBox::SetFileDialogFunction({}); }
};

// Counts the pop-ups a press asks for instead of showing them.
class ProbeComboBox : public kivui::ComboBox
{
public:
    int popups = 0;
    // A press that would open the list only increments popups; comboPressOpens then expects 0 or
    // 1.
    void showPopup() override { ++popups; }
};

// Building > Camera 2, then Camera 1, then Yard > (Gate > Camera 3).
void fillSiteTree(QStandardItemModel* model)
{
    // Building also holds Lift as its second child (row 1). locationOwnListChoosesChild clicks it,
    // and multilevelPopupShowsLongNodesWhole hangs a deeper node under it. The top-level rows end
    // up as 0 Building, 1 Camera 1, 2 Yard.
    auto* building = new QStandardItem(QStringLiteral("Building"));
    building->appendRow(new QStandardItem(QStringLiteral("Camera 2")));
    building->appendRow(new QStandardItem(QStringLiteral("Lift")));
    model->appendRow(building);
    // Top-level row 1, which the multilevel tests reach as model.index(1, 0).
    model->appendRow(new QStandardItem(QStringLiteral("Camera 1")));
    auto* yard = new QStandardItem(QStringLiteral("Yard"));
    auto* gate = new QStandardItem(QStringLiteral("Gate"));
    gate->appendRow(new QStandardItem(QStringLiteral("Camera 3")));
    yard->appendRow(gate);
    model->appendRow(yard);
}

// Reads only the top-level rows of column 0, so children in a tree model are never listed; it is
// used on flat models and on the filter's proxy.
QStringList listTexts(const QAbstractItemModel* model)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

// A filtering box with three items, shown on its own window at `pos`.
struct FilterFixture
{
    // The default position keeps the box near the top-left of the screen so the completion list
    // has room below; filterOpensAboveNearScreenBottom passes a point near the bottom instead.
    explicit FilterFixture(const QPoint& pos = QPoint(20, 20))
    {
        box.addItems({ QStringLiteral("Camera 1"), QStringLiteral("Local cam"), QStringLiteral("Disk") });
        // Adding items to an empty QComboBox makes item 0 current; clearing that leaves the line
        // edit empty, so typed text can be compared exactly.
        box.setCurrentIndex(-1);
        box.resize(160, 24);
        box.move(pos);
        box.show();
    }
    // The pop-up list the filter box shows while the user types, as opposed to box.view(), which
    // keeps every item behind the arrow.
    kivui::ListView* list() const { return box.CompletionList(); }

    // Held by value, so each fixture's box is destroyed at the end of the test or block that made
    // it.
    kivui::FilterComboBox box;
};

// Lists the combo box's own items rather than its model's tree; this is how the multilevel tests
// see the single text that a chosen node puts in the box.
QStringList itemTexts(const QComboBox& box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

} // namespace

// Each private slot is one test. A slot named X_data fills the table of rows that X reads with
// QFETCH, and QtTest runs X once per row.
class TestComboBox : public QObject
{
    Q_OBJECT

private slots:
    void popupGeometry_data();
    void popupGeometry();
    void popupRowsHeight();

    void pathChooserByMode_data();
    void pathChooserByMode();
    void pathDirectoryTitleStays();
    void pathCancelKeepsPath();
    void pathStartsFromTextElseDirectory();
    void pathPressZone_data();
    void pathPressZone();
    void pathKeys_data();
    void pathKeys();
    void pathFileModeSetsToolTip();

    void containerSearchBoxAndView_data();
    void containerSearchBoxAndView();
    void containerReplacesAndDeletesView();
    void containerRelaysViewClicks();
    void containerPressOutsideHides_data();
    void containerPressOutsideHides();

    void comboUsesToolkitListAndDelegate();
    void comboAddItem();
    void comboPressOpens_data();
    void comboPressOpens();

    void wildcardModelRows_data();
    void wildcardModelRows();
    void filterListsMatches_data();
    void filterListsMatches();
    void filterNoMatchKeepsList();
    void filterListUnderGivenRect();
    void filterArrowKeys_data();
    void filterArrowKeys();
    void filterReturnChoosesSourceRow();
    void filterClickChooses();
    void filterEscapeHides();
    void filterFollowsNewModel();
    void filterOpensAboveNearScreenBottom();

    void locationParseModel_data();
    void locationParseModel();
    void locationLocatesTypedText();
    void locationOwnListChoosesChild();
    void locationPopupPlacement_data();
    void locationPopupPlacement();
    void locationKeysClosePopup_data();
    void locationKeysClosePopup();
    void locationReplacesContainer();
    void locationValidRect();
    void comboTreeViewLook();

    void multilevelPopupSize();
    void popupFollowsTheBoxWidth_data();
    void popupFollowsTheBoxWidth();
    void multilevelPopupShowsLongNodesWhole_data();
    void multilevelPopupShowsLongNodesWhole();
    void boxFilledAfterShowingShowsItsEntry_data();
    void boxFilledAfterShowingShowsItsEntry();
    void popupShowsItsEntriesWhole_data();
    void popupShowsItsEntriesWhole();
    void leastWidthFollowsShrinkingEntries_data();
    void leastWidthFollowsShrinkingEntries();
    void openListWidensToNewEntries_data();
    void openListWidensToNewEntries();
    void multilevelPressChoosesNode();
    void multilevelCurrentIndex();
    void multilevelRenamedNode();
};

// Each row gives the screen's available rect, the point where a list opened below would start, the
// box height, the asked list size and minimum height, and the exact rect the geometry function
// must return.
void TestComboBox::popupGeometry_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<int>("anchorHeight");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("minimumHeight");
    QTest::addColumn<QRect>("expected");

    // An 800×600 screen; the anchor y of 118 lies well clear of both edges, so the first rows
    // always open below.
    const QRect screen(0, 0, 800, 600);
    QTest::newRow("fits below") << screen << QPoint(100, 118) << 20 << 150 << 200 << 0 << QRect(100, 118, 150, 200);
    // The minimum of 90 overrides the asked height of 40.
    QTest::newRow("minimum height wins") << screen << QPoint(100, 118) << 20 << 150 << 40 << 90
                                         << QRect(100, 118, 150, 90);
    // A 900-wide list is cut to the 800-pixel screen and keeps x = 0.
    QTest::newRow("width cut to screen") << screen << QPoint(0, 118) << 20 << 900 << 100 << 0
                                         << QRect(0, 118, 800, 100);
    // 700 + 150 = 850 passes the right edge at 800, so x is pulled back to 800 - 150 = 650.
    QTest::newRow("pushed left at right edge")
        << screen << QPoint(700, 118) << 20 << 150 << 100 << 0 << QRect(650, 118, 150, 100);
    // This screen starts at x = 100, so an anchor at x = 50 is pushed right to 100.
    QTest::newRow("pushed right at left edge")
        << QRect(100, 0, 700, 600) << QPoint(50, 118) << 20 << 150 << 100 << 0 << QRect(100, 118, 150, 100);
    // 560 + 2 - 20 = 542 above, 39 below: the list opens upwards, cut to the room above.
    QTest::newRow("opens above when more room there")
        << screen << QPoint(10, 560) << 20 << 150 << 300 << 0 << QRect(10, 560 - 300 - 20 + 2, 150, 300);
    // 382 above, 199 below.
    QTest::newRow("above, cut to the room")
        << screen << QPoint(10, 400) << 20 << 150 << 900 << 0 << QRect(10, 0, 150, 382);
    // The box top is at 200 - 20 + 2 = 182, so there are 182 pixels above against 599 - 200 = 399
    // below. Below wins, and the asked 500 shrinks to 399.
    QTest::newRow("below, cut to the room")
        << screen << QPoint(10, 200) << 20 << 150 << 500 << 0 << QRect(10, 200, 150, 399);
}

// Copies the row into a ComboPopupRequest and checks the returned rect exactly, with no widget or
// screen involved.
void TestComboBox::popupGeometry()
{
    QFETCH(QRect, screen);
    QFETCH(QPoint, anchor);
    QFETCH(int, anchorHeight);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, minimumHeight);
    QFETCH(QRect, expected);

    kivui::ComboPopupRequest request;
    request.screen = screen;
    request.anchor = anchor;
    request.anchorHeight = anchorHeight;
    request.width = width;
    request.height = height;
    request.minimumHeight = minimumHeight;
    QCOMPARE(kivui::ComboPopupGeometry(request), expected);
}

void TestComboBox::popupRowsHeight()
{
    // The three expected values fit 20 × min(second argument, 10) + 6 + last argument. Three rows
    // give 60 + 6 = 66, 50 rows are capped at 10 for 200 + 6 = 206, and an extra 15 gives 221.
    QCOMPARE(kivui::ComboPopupRowsHeight(20, 3, 10, 0), 66);
    QCOMPARE(kivui::ComboPopupRowsHeight(20, 50, 10, 0), 206);
    QCOMPARE(kivui::ComboPopupRowsHeight(20, 50, 10, 15), 221);
}

// A single chosen path becomes both the item and the tool tip. A directory gains one trailing
// slash unless it already ends in one. Several files become the items but leave the tip that the
// test set.
void TestComboBox::pathChooserByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("toolTip");

    const QStringList one { "/data/shot.png" };
    QTest::newRow("save file") << int(QFileDialog::AnyFile) << one << one << one.first();
    QTest::newRow("open file") << int(QFileDialog::ExistingFile) << one << one << one.first();
    QTest::newRow("directory gets slash") << int(QFileDialog::Directory) << QStringList { "/data/shots" }
                                          << QStringList { "/data/shots/" } << QStringLiteral("/data/shots/");
    QTest::newRow("directory keeps slash") << int(QFileDialog::Directory) << QStringList { "/data/" }
                                           << QStringList { "/data/" } << QStringLiteral("/data/");
    const QStringList three { "/a/1.png", "/a/2.png", "/a/3.png" };
    QTest::newRow("several files keep the old tip")
        << int(QFileDialog::ExistingFiles) << three << three << QStringLiteral("old tip");
}

void TestComboBox::pathChooserByMode()
{
    QFETCH(int, mode);
    QFETCH(QStringList, answer);
    QFETCH(QStringList, items);
    QFETCH(QString, toolTip);

    // Declared before box, so the box is destroyed first and the hook is still valid for as long
    // as the box lives.
    FakeChooser chooser;
    chooser.answer = answer;
    chooser.install();
    kivui::PathComboBox box;
    box.SetFileMode(QFileDialog::FileMode(mode));
    box.setToolTip(QStringLiteral("old tip"));
    // An older item that no expected list contains, so the checks also prove that the chosen paths
    // replace the box's items.
    box.addItem(QStringLiteral("/old/path"));
    box.SetFilter(QStringLiteral("*.png"));

    // On a path box, showPopup opens the chooser instead of a list; the chooser's answer then
    // fills the items, the edit and the tip.
    box.showPopup();
    QCOMPARE(chooser.calls, 1);
    QCOMPARE(int(chooser.mode), mode);
    QCOMPARE(chooser.filter, QStringLiteral("*.png"));
    QCOMPARE(itemTexts(box), items);
    QCOMPARE(box.currentText(), items.first());
    QCOMPARE(box.lineEdit()->text(), items.first());
    // For several files, "old tip" set above must survive.
    QCOMPARE(box.toolTip(), toolTip);
}

void TestComboBox::pathDirectoryTitleStays()
{
    FakeChooser chooser;
    chooser.answer = QStringList { "/tmp" };
    chooser.install();
    kivui::PathComboBox box;
    box.SetFileMode(QFileDialog::Directory);
    box.showPopup();
    // With no title set, Directory mode passes a default caption and also stores it as the box's
    // title.
    QCOMPARE(chooser.caption, QStringLiteral("Select Directory"));
    QCOMPARE(box.GetTitle(), QStringLiteral("Select Directory"));

    kivui::PathComboBox titled;
    titled.SetFileMode(QFileDialog::Directory);
    // An explicit title is passed to the chooser in place of the default.
    titled.SetTitle(QStringLiteral("Snapshot folder"));
    titled.showPopup();
    QCOMPARE(chooser.caption, QStringLiteral("Snapshot folder"));
}

void TestComboBox::pathCancelKeepsPath()
{
    FakeChooser chooser;
    chooser.install();
    kivui::PathComboBox box;
    box.addItem(QStringLiteral("/keep/me.png"));
    box.setToolTip(QStringLiteral("/keep/me.png"));
    // Each mode gets a cancelled answer: an empty list for ExistingFiles and one empty string for
    // the others. None of them may change the item or the tip.
    for (QFileDialog::FileMode mode :
        { QFileDialog::ExistingFile, QFileDialog::Directory, QFileDialog::ExistingFiles }) {
        box.SetFileMode(mode);
        chooser.answer = mode == QFileDialog::ExistingFiles ? QStringList() : QStringList(QString());
        box.showPopup();
        QCOMPARE(itemTexts(box), QStringList { "/keep/me.png" });
        QCOMPARE(box.toolTip(), QStringLiteral("/keep/me.png"));
    }
    // The chooser did open all three times; only its answers were ignored.
    QCOMPARE(chooser.calls, 3);
}

void TestComboBox::pathStartsFromTextElseDirectory()
{
    FakeChooser chooser;
    chooser.answer = QStringList { "/x.png" };
    chooser.install();
    kivui::PathComboBox box;
    box.SetDirectory(QStringLiteral("/home/pictures"));
    // With no text in the box, the chooser starts in the set directory.
    box.showPopup();
    QCOMPARE(chooser.startPath, QStringLiteral("/home/pictures"));
    // The first answer filled the text, so the second open starts from that path instead of the
    // directory.
    box.showPopup();
    QCOMPARE(chooser.startPath, QStringLiteral("/x.png"));
}

// These are distances from the right edge of the 200-wide box, so the presses land at x = 170,
// 176, 177 and 199. Only the last two, inside the rightmost 23 pixels, open the chooser.
void TestComboBox::pathPressZone_data()
{
    QTest::addColumn<int>("fromRight");
    QTest::addColumn<bool>("opens");
    QTest::newRow("30 px from the right edge") << 30 << false;
    QTest::newRow("just outside the zone") << 24 << false;
    QTest::newRow("zone's left edge") << 23 << true;
    QTest::newRow("last pixel") << 1 << true;
}

void TestComboBox::pathPressZone()
{
    QFETCH(int, fromRight);
    QFETCH(bool, opens);

    FakeChooser chooser;
    chooser.answer = QStringList { "/chosen.png" };
    chooser.install();
    kivui::PathComboBox box;
    box.resize(200, 24);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Presses on the line edit go to the edit; the zone is the box's own part.
    const QPoint pos(box.width() - fromRight, box.height() / 2);
    // The press is sent straight to the box rather than through its window, so the box's own press
    // handler decides by position alone.
    QMouseEvent press(
        QEvent::MouseButtonPress, pos, box.mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
    QCOMPARE(chooser.calls, opens ? 1 : 0);
    // An opened chooser puts its answer in the box; otherwise the box stays empty.
    QCOMPARE(box.currentText(), opens ? QStringLiteral("/chosen.png") : QString());
}

void TestComboBox::pathKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");
    // Space neither opens the chooser nor reaches the text. F4 and Alt+Down both open the chooser,
    // and its answer replaces the typed text.
    QTest::newRow("space is dropped") << int(Qt::Key_Space) << int(Qt::NoModifier) << false;
    QTest::newRow("F4 opens") << int(Qt::Key_F4) << int(Qt::NoModifier) << true;
    QTest::newRow("Alt+Down opens") << int(Qt::Key_Down) << int(Qt::AltModifier) << true;
}

void TestComboBox::pathKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);

    FakeChooser chooser;
    chooser.answer = QStringList { "/k.png" };
    chooser.install();
    kivui::PathComboBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Text that an opening key must overwrite and any other key must leave as it is.
    box.lineEdit()->setText(QStringLiteral("ab"));
    QTest::keyClick(&box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(chooser.calls, opens ? 1 : 0);
    QCOMPARE(box.lineEdit()->text(), opens ? QStringLiteral("/k.png") : QStringLiteral("ab"));
}

void TestComboBox::pathFileModeSetsToolTip()
{
    kivui::PathComboBox box;
    // A new path box defaults to ExistingFile and uses a MultiStateLineEdit with a fixed object
    // name.
    QCOMPARE(box.GetFileMode(), QFileDialog::ExistingFile);
    QCOMPARE(box.lineEdit()->objectName(), QStringLiteral("PathComboBox_LineEdit"));
    QVERIFY(box.lineEdit()->inherits("kivui::MultiStateLineEdit"));
    box.addItem(QStringLiteral("/a/b.png"));
    // Changing the mode refreshes the tip from the current text, here the box's one item.
    box.SetFileMode(QFileDialog::AnyFile);
    QCOMPARE(box.toolTip(), QStringLiteral("/a/b.png"));
}

void TestComboBox::containerSearchBoxAndView_data()
{
    QTest::addColumn<bool>("showSearchBox");
    QTest::newRow("with search box") << true;
    QTest::newRow("without search box") << false;
}

void TestComboBox::containerSearchBoxAndView()
{
    QFETCH(bool, showSearchBox);
    // Created without a parent; the container takes it and becomes its parent, as checked below.
    auto* view = new QListView;
    kivui::FilterViewContainer container(view, showSearchBox);
    container.resize(200, 200);
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));

    // The search widget sits at index 0 in both rows, and only its visibility follows
    // showSearchBox. The view sits at index 1, with no spacing between the two.
    auto* layout = qobject_cast<QVBoxLayout*>(container.layout());
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), 0);
    auto* search = qobject_cast<kivui::LocationViewWidget*>(layout->itemAt(0)->widget());
    QVERIFY(search);
    QCOMPARE(search->isVisible(), showSearchBox);
    QCOMPARE(layout->itemAt(1)->widget(), view);
    QCOMPARE(container.View(), view);
    QCOMPARE(view->parentWidget(), &container);
    // The view never scrolls sideways and ignores its own width hint, so the container alone
    // decides its width.
    QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
}

void TestComboBox::containerReplacesAndDeletesView()
{
    auto* first = new QListView;
    kivui::FilterViewContainer container(first, true);
    QPointer<QListView> watch(first);

    // A null view is ignored, and setting the current view again keeps it alive; watch turns null
    // only once the container deletes the view.
    container.SetView(nullptr);
    container.SetView(first);
    QVERIFY(watch);
    QCOMPARE(container.View(), first);

    auto* second = new QListView;
    // A different view replaces the first, and the first is deleted before SetView returns,
    // because watch is already null without any event loop running.
    container.SetView(second);
    QVERIFY(!watch);
    QCOMPARE(container.View(), second);
    // Replacing the view must not add a second search widget, and the new view takes index 1.
    QCOMPARE(container.findChildren<kivui::LocationViewWidget*>().size(), 1);
    QCOMPARE(container.layout()->itemAt(1)->widget(), second);
}

void TestComboBox::containerRelaysViewClicks()
{
    QStringListModel model(QStringList { "North gate", "South gate" });
    auto* view = new QListView;
    view->setModel(&model);
    kivui::FilterViewContainer container(view, false);
    container.resize(200, 200);
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));
    // The spies record the container's relayed press and click; the click signal's first argument
    // is the clicked model index.
    QSignalSpy pressed(&container, &kivui::FilterViewContainer::SignalPressed);
    QSignalSpy clicked(&container, &kivui::FilterViewContainer::SignalClicked);

    const QRect second = view->visualRect(model.index(1, 0));
    // A click at the centre of row 1 must give exactly one press and one click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().first().toModelIndex(), model.index(1, 0));

    // Signals of a replaced view are no longer relayed.
    auto* other = new QListView;
    other->setModel(&model);
    container.SetView(other);
    // Lets pending events run before the new view is clicked.
    QTest::qWait(0);
    QTest::mouseClick(other->viewport(), Qt::LeftButton, Qt::NoModifier, other->visualRect(model.index(0, 0)).center());
    // Exactly one more click: the new view is relayed once and nothing fires twice.
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked.last().first().toModelIndex(), model.index(0, 0));
}

void TestComboBox::containerPressOutsideHides_data()
{
    QTest::addColumn<bool>("comboParent");
    QTest::newRow("pop-up of a combo box hides") << true;
    QTest::newRow("other parent stays") << false;
}

void TestComboBox::containerPressOutsideHides()
{
    QFETCH(bool, comboParent);
    QWidget window;
    QComboBox box(&window);
    QWidget plain(&window);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // A Qt::Popup container whose parent is either the combo box or a plain widget; as a pop-up it
    // receives presses that land outside its own rect.
    auto* container = new kivui::FilterViewContainer(new QListView, false, comboParent ? &box : &plain, Qt::Popup);
    container->resize(150, 120);
    container->show();
    QVERIFY(QTest::qWaitForWindowExposed(container));
    // (-5, -5) lies outside the pop-up's rect; only a pop-up whose parent is a QComboBox hides on
    // such a press.
    QTest::mousePress(container, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    QCOMPARE(container->isVisible(), !comboParent);
    // A press away from the box leaves WA_NoMouseReplay unset, so Qt may still deliver that press
    // to whatever lies under it.
    QVERIFY(!container->testAttribute(Qt::WA_NoMouseReplay));
    if (!comboParent) {
        // Closes the pop-up that stayed open before the test returns.
        container->hide();
        return;
    }
    // A press on the box itself closes the pop-up without the box reopening it.
    container->show();
    // Maps the box's centre into the pop-up's coordinates so the press lands over the box, outside
    // the pop-up.
    const QPoint overBox = container->mapFromGlobal(box.mapToGlobal(QPoint(box.width() / 2, box.height() / 2)));
    QTest::mousePress(container, Qt::LeftButton, Qt::NoModifier, overBox);
    QVERIFY(!container->isVisible());
    // Without WA_NoMouseReplay, Qt would replay this press to the box, and the box would open its
    // list again.
    QVERIFY(container->testAttribute(Qt::WA_NoMouseReplay));
}

void TestComboBox::comboUsesToolkitListAndDelegate()
{
    kivui::ComboBox box;
    // The stock list view is replaced by the toolkit's ListView, and the delegate is the toolkit's
    // own, parented to the box.
    QVERIFY(qobject_cast<kivui::ListView*>(box.view()));
    QVERIFY(qobject_cast<kivui::AbstractItemViewDelegate*>(box.itemDelegate()));
    QCOMPARE(box.itemDelegate()->parent(), &box);
}

void TestComboBox::comboAddItem()
{
    kivui::ComboBox box;
    // AddItem takes the text, a tool tip and user data. Item 0 gets a tip and the value 7 with no
    // icon; item 1 gets text alone, so its data stays invalid.
    box.AddItem(QStringLiteral("Lobby"), QStringLiteral("Ground floor"), 7);
    box.AddItem(QStringLiteral("Roof"));
    QCOMPARE(itemTexts(box), (QStringList { "Lobby", "Roof" }));
    QCOMPARE(box.itemData(0, Qt::ToolTipRole).toString(), QStringLiteral("Ground floor"));
    QCOMPARE(box.itemData(0).toInt(), 7);
    QVERIFY(box.itemIcon(0).isNull());
    QVERIFY(!box.itemData(1).isValid());
}

void TestComboBox::comboPressOpens_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("onArrow");
    QTest::addColumn<bool>("opens");
    // On an editable box only the arrow opens the list, because presses over the text belong to
    // the edit; a non-editable box opens from anywhere.
    QTest::newRow("editable, text area") << true << false << false;
    QTest::newRow("editable, arrow") << true << true << true;
    QTest::newRow("plain, text area") << false << false << true;
    QTest::newRow("plain, arrow") << false << true << true;
}

void TestComboBox::comboPressOpens()
{
    QFETCH(bool, editable);
    QFETCH(bool, onArrow);
    QFETCH(bool, opens);
    ProbeComboBox box;
    box.setEditable(editable);
    box.addItems({ QStringLiteral("one"), QStringLiteral("two") });
    box.resize(160, 24);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // x = width - 6 lies in the arrow of the 160-wide box and x = 10 in the text area; y = 12 is
    // half the 24-pixel height.
    const QPoint pos = onArrow ? QPoint(box.width() - 6, 12) : QPoint(10, 12);
    QMouseEvent press(
        QEvent::MouseButtonPress, pos, box.mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Sent directly to the box so that its press handler, not the line edit, sees the event.
    QApplication::sendEvent(&box, &press);
    QCOMPARE(box.popups, opens ? 1 : 0);
    // An ignored press goes on to the parent.
    QCOMPARE(press.isAccepted(), opens);
}

void TestComboBox::wildcardModelRows_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("caseSensitivity");
    QTest::addColumn<QStringList>("rows");
    const int anyCase = Qt::CaseInsensitive;
    // Without wildcards the pattern matches anywhere in the text, and letter case is ignored
    // unless the row asks for CaseSensitive.
    QTest::newRow("plain text anywhere") << "gate" << anyCase << QStringList { "North gate 1", "South Gate 2" };
    QTest::newRow("letter case counts") << "gate" << int(Qt::CaseSensitive) << QStringList { "North gate 1" };
    // "o*1" needs an "o" followed later by a "1". "North gate 1" and "Lobby 10" qualify; "Roof
    // [3]" has no 1.
    QTest::newRow("star") << "o*1" << anyCase << QStringList { "North gate 1", "Lobby 10" };
    QTest::newRow("question mark") << "g?te" << anyCase << QStringList { "North gate 1", "South Gate 2" };
    // A bracket set matches one of its characters, and only "Roof [3]" contains a 3.
    QTest::newRow("bracket set") << "[3]" << anyCase << QStringList { "Roof [3]" };
    QTest::newRow("regular-expression characters are text") << "f [" << anyCase << QStringList();
    // The dot matches only a literal dot, so only "Lift. B" is listed.
    QTest::newRow("dot is a dot") << "." << anyCase << QStringList { "Lift. B" };
    // An empty pattern filters nothing out.
    QTest::newRow("empty lists all") << "" << anyCase
                                     << QStringList { "North gate 1", "South Gate 2", "Lobby 10", "Roof [3]",
                                            "Lift. B" };
}

void TestComboBox::wildcardModelRows()
{
    QFETCH(QString, pattern);
    QFETCH(int, caseSensitivity);
    QFETCH(QStringList, rows);
    QStringListModel source(QStringList { "North gate 1", "South Gate 2", "Lobby 10", "Roof [3]", "Lift. B" });
    kivui::WildcardFilterModel model;
    // Attached before the source is set, so every reset and row change the proxy emits is checked;
    // any inconsistency fails the test through QtTest.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setSourceModel(&source);
    model.setFilterCaseSensitivity(Qt::CaseSensitivity(caseSensitivity));
    // Starting from a pattern that hides every row means the next SetFilterPattern has to bring
    // rows back, which the tester also checks.
    model.SetFilterPattern(QStringLiteral("zzz"));
    QCOMPARE(model.rowCount(), 0);
    model.SetFilterPattern(pattern);
    QCOMPARE(listTexts(&model), rows);
    // The pattern is kept as given, including an empty one.
    QCOMPARE(model.FilterPattern(), pattern);
}

void TestComboBox::filterListsMatches_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("star, any case, anywhere") << "ca*" << QStringList { "Camera 1", "Local cam" };
    QTest::newRow("question mark") << "d?sk" << QStringList { "Disk" };
    // "[ld]" matches an l or a d anywhere: "Local cam" and "Disk", but not "Camera 1".
    QTest::newRow("bracket set") << "[ld]" << QStringList { "Local cam", "Disk" };
    // Uppercase "CAM" still matches both cameras, so the box's filter ignores case.
    QTest::newRow("plain text") << "CAM" << QStringList { "Camera 1", "Local cam" };
}

void TestComboBox::filterListsMatches()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    FilterFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.box));
    // Typing into the box both fills the line edit and opens the completion list.
    QTest::keyClicks(&f.box, typed);
    QCOMPARE(f.box.lineEdit()->text(), typed);
    QVERIFY(f.list()->isVisible());
    QCOMPARE(listTexts(f.list()->model()), listed);
    // The list hangs under the box, as wide as the box.
    const QPoint below = f.box.mapToGlobal(QPoint(0, f.box.height() - 2));
    // The list's top sits 2 pixels above the box's bottom edge, so with a 24-pixel box it starts
    // at y = 22 in box coordinates.
    QCOMPARE(f.list()->geometry().topLeft(), below);
    QCOMPARE(f.list()->width(), f.box.width());
    // The arrow's list still holds every item.
    QCOMPARE(f.box.view()->model()->rowCount(), 3);
}

void TestComboBox::filterNoMatchKeepsList()
{
    {
        // The first box: a pattern that matches nothing on the first keys never opens the list.
        FilterFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.box));
        QTest::keyClicks(&f.box, QStringLiteral("zz"));
        QVERIFY(!f.list()->isVisible());
    }
    FilterFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.box));
    QTest::keyClicks(&f.box, QStringLiteral("ca"));
    QVERIFY(f.list()->isVisible());
    // The second box: once the list is open, typing that leaves no match keeps it open and empty,
    // at the same place and size.
    const QRect before = f.list()->geometry();
    QTest::keyClicks(&f.box, QStringLiteral("zz"));
    QVERIFY(f.list()->isVisible());
    QCOMPARE(f.list()->model()->rowCount(), 0);
    QCOMPARE(f.list()->geometry(), before);
}

void TestComboBox::filterListUnderGivenRect()
{
    FilterFixture f(QPoint(50, 50));
    QVERIFY(QTest::qWaitForWindowExposed(&f.box));
    // ShowGeometry places the list under a rect given in box coordinates. The list's top-left goes
    // to the rect's bottom() (0 + 20 - 1 = 19) at left() = 10, and its width to the rect's 100.
    f.box.ShowGeometry(QRect(10, 0, 100, 20));
    QVERIFY(f.list()->isVisible());
    QCOMPARE(f.list()->geometry().topLeft(), f.box.mapToGlobal(QPoint(10, 19)));
    QCOMPARE(f.list()->width(), 100);
    // Hidden first so that the next ShowGeometry has to show the list again.
    f.list()->hide();
    f.box.setLayoutDirection(Qt::RightToLeft);
    f.box.ShowGeometry(QRect(10, 0, 100, 20));
    // In right-to-left layout the anchor x is the rect's right(), 10 + 100 - 1 = 109.
    QCOMPARE(f.list()->geometry().topLeft(), f.box.mapToGlobal(QPoint(109, 19)));
}

void TestComboBox::filterArrowKeys_data()
{
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("endRow");
    // "ca" leaves two rows, 0 and 1. With no current row, Down picks the first and Up the last,
    // and neither key wraps at the ends.
    QTest::newRow("Down with none selects the first") << -1 << int(Qt::Key_Down) << 0;
    QTest::newRow("Up with none selects the last") << -1 << int(Qt::Key_Up) << 1;
    QTest::newRow("Down on the last stays") << 1 << int(Qt::Key_Down) << 1;
    QTest::newRow("Up on the first stays") << 0 << int(Qt::Key_Up) << 0;
    QTest::newRow("Down moves on") << 0 << int(Qt::Key_Down) << 1;
}

void TestComboBox::filterArrowKeys()
{
    QFETCH(int, startRow);
    QFETCH(int, key);
    QFETCH(int, endRow);
    FilterFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.box));
    QTest::keyClicks(&f.box, QStringLiteral("ca"));
    QVERIFY(f.list()->isVisible());
    if (startRow >= 0)
        f.list()->setCurrentIndex(f.list()->model()->index(startRow, 0));
    // Keys go to the list itself, which must move its current row and stay open.
    QTest::keyClick(f.list(), Qt::Key(key));
    QCOMPARE(f.list()->currentIndex().row(), endRow);
    QVERIFY(f.list()->isVisible());
}

void TestComboBox::filterReturnChoosesSourceRow()
{
    FilterFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.box));
    QSignalSpy activated(&f.box, &kivui::FilterComboBox::SignalActivated);
    QTest::keyClicks(&f.box, QStringLiteral("cam"));
    QTest::keyClick(f.list(), Qt::Key_Up); // the last match: "Local cam", source row 1
    QTest::keyClick(f.list(), Qt::Key_Return);
    QVERIFY(!f.list()->isVisible());
    // The box's current index is the source row. Here the source row and the list row are both 1,
    // because "Camera 1" is row 0 in both models.
    QCOMPARE(f.box.currentIndex(), 1);
    QCOMPARE(f.box.currentText(), QStringLiteral("Local cam"));
    QCOMPARE(activated.size(), 1);
    const QModelIndex source = activated.first().first().toModelIndex();
    // The activated signal carries an index of the box's own model, not of the filtering proxy.
    QCOMPARE(source.model(), f.box.model());
    QCOMPARE(source.row(), 1);
}

void TestComboBox::filterClickChooses()
{
    FilterFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.box));
    QSignalSpy activated(&f.box, &kivui::FilterComboBox::SignalActivated);
    // "k" matches only "Disk", so row 0 of the list is Disk.
    QTest::keyClicks(&f.box, QStringLiteral("k"));
    // Waits until the list is mapped so that visualRect and the click land on a real row.
    QVERIFY(QTest::qWaitForWindowExposed(f.list()));
    const QRect row = f.list()->visualRect(f.list()->model()->index(0, 0));
    QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QCOMPARE(activated.size(), 1);
    QCOMPARE(f.box.currentText(), QStringLiteral("Disk"));
    QVERIFY(!f.list()->isVisible());
}

void TestComboBox::filterEscapeHides()
{
    FilterFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.box));
    QSignalSpy activated(&f.box, &kivui::FilterComboBox::SignalActivated);
    QTest::keyClicks(&f.box, QStringLiteral("ca"));
    QVERIFY(f.list()->isVisible());
    QTest::keyClick(f.list(), Qt::Key_Escape);
    QVERIFY(!f.list()->isVisible());
    // Turns the event loop once more to prove that nothing queued reopens the list.
    QTest::qWait(0);
    QVERIFY(!f.list()->isVisible());
    QCOMPARE(activated.size(), 0);
    // Escape neither activates an item nor clears what was typed.
    QCOMPARE(f.box.lineEdit()->text(), QStringLiteral("ca"));
}

void TestComboBox::filterFollowsNewModel()
{
    FilterFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.box));
    QStringListModel other(QStringList { "Gate A", "Gate B", "Roof" });
    // Swaps the box's model after the fixture filled it; the completion list must read from the
    // new model.
    f.box.setModel(&other);
    // Clears the current index that the new model's first row may have set, so that the typed text
    // stands alone in the edit.
    f.box.setCurrentIndex(-1);
    QTest::keyClicks(&f.box, QStringLiteral("gate"));
    QCOMPARE(listTexts(f.list()->model()), (QStringList { "Gate A", "Gate B" }));
}

void TestComboBox::filterOpensAboveNearScreenBottom()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The box sits 40 pixels above the bottom of the available screen area, leaving little room
    // below it.
    FilterFixture f(QPoint(20, screen.bottom() - 40));
    QVERIFY(QTest::qWaitForWindowExposed(&f.box));
    // With 20 more items, "cam" matches 22 rows: "Camera 1" to "Camera 21" and "Local cam".
    for (int i = 0; i < 20; ++i)
        f.box.addItem(QStringLiteral("Camera %1").arg(i + 2));
    QTest::keyClicks(&f.box, QStringLiteral("cam"));
    QVERIFY(f.list()->isVisible());
    const QRect list = f.list()->geometry();
    const QRect box(f.box.mapToGlobal(QPoint(0, 0)), f.box.size());
    // A list that opened upwards ends above the box's bottom edge; the message prints its rect on
    // failure.
    QVERIFY2(list.bottom() < box.bottom(),
        qPrintable(
            QStringLiteral("list %1,%2 %3x%4").arg(list.x()).arg(list.y()).arg(list.width()).arg(list.height())));
    QVERIFY(list.top() >= screen.top());
    // Even opened upwards, the list keeps a usable height of more than 100 pixels.
    QVERIFY(list.height() > 100);
}

void TestComboBox::locationParseModel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found");
    // "Building" does not contain "Cam" but its child "Camera 2" does, and the search enters
    // children before it moves on to the top-level "Camera 1".
    QTest::newRow("child before the later top-level match") << "Cam"
                                                            << "Camera 2";
    // Matching is case-sensitive, so lowercase "cam" finds nothing and the index is invalid.
    QTest::newRow("letter case counts") << "cam"
                                        << "";
    QTest::newRow("top-level match") << "Camera 1"
                                     << "Camera 1";
    // "era 3" is found under Yard > Gate, so the search walks the model itself with no regard to
    // any view's expansion.
    QTest::newRow("deep in a collapsed branch") << "era 3"
                                                << "Camera 3";
    // "Building" has no "a", so the first node that holds one is its child "Camera 2".
    QTest::newRow("parent before its children") << "a"
                                                << "Camera 2";
}

void TestComboBox::locationParseModel()
{
    QFETCH(QString, text);
    QFETCH(QString, found);
    QStandardItemModel model;
    fillSiteTree(&model);
    // Searches below the given parent, here the invisible root, and returns the first node in
    // depth-first order whose text contains the given text.
    const QModelIndex index = kivui::LocationComboBox::ParseModel(&model, QModelIndex(), text);
    QCOMPARE(index.data().toString(), found);
    QCOMPARE(index.isValid(), !found.isEmpty());
    // A null model gives an invalid index for any text.
    QVERIFY(!kivui::LocationComboBox::ParseModel(nullptr, QModelIndex(), text).isValid());
}

void TestComboBox::locationLocatesTypedText()
{
    QStandardItemModel model;
    fillSiteTree(&model);
    // Built with false as its second argument, unlike the boxes made with true that use their own
    // list.
    kivui::LocationComboBox box(nullptr, false);
    box.SetLocationModel(&model);
    box.setEditText(QStringLiteral("Gat"));
    // Called by name through the meta-object, so OnLocationViewItem must stay a slot or an
    // invokable method; it makes the first node containing the edit text the view's current index.
    QVERIFY(QMetaObject::invokeMethod(&box, "OnLocationViewItem"));
    // "Gat" first appears in "Gate", under Yard.
    QCOMPARE(box.LocationView()->currentIndex().data().toString(), QStringLiteral("Gate"));
    box.setEditText(QString());
    QVERIFY(QMetaObject::invokeMethod(&box, "OnLocationViewItem"));
    // Empty edit text leaves the view with no current index.
    QVERIFY(!box.LocationView()->currentIndex().isValid());
}

void TestComboBox::locationOwnListChoosesChild()
{
    QStandardItemModel model;
    fillSiteTree(&model);
    // true builds the box with its own list, whose location model also becomes the box's model.
    kivui::LocationComboBox box(nullptr, true);
    box.SetLocationModel(&model);
    QCOMPARE(box.model(), &model);
    box.resize(200, 24);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    auto* view = qobject_cast<QTreeView*>(box.LocationView());
    QVERIFY(view);
    QVERIFY(box.ViewContainer()->isVisible());
    // Expanding every branch and processing events lays out the tree, so that visualRect gives a
    // real place to click.
    view->expandAll();
    QApplication::processEvents();

    // "Lift" is row 1 under Building; the top-level row 1 is "Camera 1".
    const QModelIndex lift = model.index(1, 0, model.index(0, 0));
    const QRect rect = view->visualRect(lift);
    QVERIFY(rect.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    // Clicking a child puts its text in the box and closes the pop-up.
    QCOMPARE(box.currentText(), QStringLiteral("Lift"));
    QVERIFY(!box.ViewContainer()->isVisible());

    box.showPopup();
    QVERIFY(box.ViewContainer()->isVisible());
    const QModelIndex camera1 = model.index(1, 0);
    // Collapsed again, top-level "Camera 1" is clicked, to show that the choice follows the
    // clicked node and not the row number it shares with Lift.
    view->collapseAll();
    QApplication::processEvents();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(camera1).center());
    QCOMPARE(box.currentText(), QStringLiteral("Camera 1"));
}

void TestComboBox::locationPopupPlacement_data()
{
    QTest::addColumn<QSize>("viewSize");
    QTest::addColumn<QSize>("expected");
    // SetViewSize(250, 120) fixes both sides; a width of -1 makes the pop-up take the 200-pixel
    // box width while keeping the given height.
    QTest::newRow("fixed size") << QSize(250, 120) << QSize(250, 120);
    QTest::newRow("box width, fixed height") << QSize(-1, 90) << QSize(200, 90);
}

void TestComboBox::locationPopupPlacement()
{
    QFETCH(QSize, viewSize);
    QFETCH(QSize, expected);
    QStandardItemModel model;
    fillSiteTree(&model);
    kivui::LocationComboBox box(nullptr, false);
    box.SetLocationModel(&model);
    box.SetViewSize(viewSize.width(), viewSize.height());
    box.resize(200, 24);
    box.move(30, 40);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    kivui::FilterViewContainer* container = box.ViewContainer();
    QVERIFY(container->isVisible());
    // As with the filter box, the pop-up's top-left sits 2 pixels above the box's bottom edge.
    QCOMPARE(container->geometry().topLeft(), box.mapToGlobal(QPoint(0, box.height() - 2)));
    QCOMPARE(container->size(), expected);
    // The location view fills the pop-up's whole width.
    QCOMPARE(box.LocationView()->width(), expected.width());
    box.hidePopup();
    QVERIFY(!container->isVisible());

    // The arrow opens it, and a press on the arrow while it is up closes it.
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = true;
    // The arrow rect is taken from the style as for an editable combo box, the same way the box
    // lays out its arrow.
    const QRect arrow = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &box);
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, arrow.center());
    QVERIFY(container->isVisible());
    // Released before the second press, so that it is a fresh press on the open pop-up and not a
    // held button.
    QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, arrow.center());
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, arrow.center());
    QVERIFY(!container->isVisible());
}

void TestComboBox::locationKeysClosePopup_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    // Escape, Return and Enter close the list, while a letter is typed into the edit and the list
    // stays up.
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("a letter types") << int(Qt::Key_A) << false;
}

void TestComboBox::locationKeysClosePopup()
{
    QFETCH(int, key);
    QFETCH(bool, closes);
    QStandardItemModel model;
    fillSiteTree(&model);
    kivui::LocationComboBox box(nullptr, false);
    box.SetLocationModel(&model);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    // The key goes to the box, not to the pop-up; the closing keys leave the empty edit untouched.
    QTest::keyClick(&box, Qt::Key(key));
    QCOMPARE(box.ViewContainer()->isVisible(), !closes);
    QCOMPARE(box.lineEdit()->text(), closes ? QString() : QStringLiteral("a"));
}

void TestComboBox::locationReplacesContainer()
{
    kivui::LocationComboBox box(nullptr, true);
    // The QPointer shows whether the default container is deleted when it is replaced.
    QPointer<kivui::FilterViewContainer> first = box.ViewContainer();
    QVERIFY(first);
    // A box that uses its own list starts with a ComboBoxTreeView as its location view.
    QVERIFY(qobject_cast<kivui::ComboBoxTreeView*>(box.LocationView()));
    // Setting the current container again, or null, keeps the current one.
    box.SetViewContainer(first);
    box.SetViewContainer(nullptr);
    QVERIFY(first);
    QCOMPARE(box.ViewContainer(), first.data());

    auto* second = new kivui::FilterViewContainer(new QListView, false);
    // A new container deletes the old one at once and starts hidden.
    box.SetViewContainer(second);
    QVERIFY(!first);
    QCOMPARE(box.ViewContainer(), second);
    QVERIFY(!second->isVisible());
    QStringListModel model(QStringList { "x", "y" });
    // SetLocationModel sets the box's own model to the same model.
    box.SetLocationModel(&model);
    QCOMPARE(box.LocationModel(), &model);
    QCOMPARE(box.model(), &model);
}

void TestComboBox::locationValidRect()
{
    QStandardItemModel model;
    fillSiteTree(&model);
    kivui::LocationComboBox box(nullptr, false);
    box.SetLocationModel(&model);
    // A 200×100 pop-up below a 200×24 box placed at (40, 40).
    box.SetViewSize(200, 100);
    box.setGeometry(40, 40, 200, 24);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    // The checks move the real pointer, so IsAtValidRect is judged from the cursor's place: over
    // the box, over the open pop-up, then 300 pixels right of the box's left edge, past its
    // 200-pixel width.
    QCursor::setPos(box.mapToGlobal(QPoint(5, 5)));
    QVERIFY(box.IsAtValidRect());
    QCursor::setPos(box.ViewContainer()->mapToGlobal(QPoint(100, 90)));
    QVERIFY(box.IsAtValidRect());
    QCursor::setPos(box.mapToGlobal(QPoint(300, 5)));
    QVERIFY(!box.IsAtValidRect());
}

void TestComboBox::comboTreeViewLook()
{
    // The combo tree view draws no root decorations and hides its header.
    kivui::ComboBoxTreeView view;
    QVERIFY(!view.rootIsDecorated());
    QVERIFY(view.header()->isHidden());
}

void TestComboBox::multilevelPopupSize()
{
    QStandardItemModel model;
    fillSiteTree(&model);
    kivui::MultilevelComboBox box;
    // A multilevel box takes its tree through SetModel and, unlike a LocationComboBox made
    // directly, stays non-editable.
    box.SetModel(&model);
    QVERIFY(!box.isEditable());
    box.resize(180, 24);
    box.move(10, 10);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    // The pop-up takes the 180-pixel box width and a height of 300, and it is a child widget of
    // the box.
    QCOMPARE(box.ViewContainer()->size(), QSize(180, 300));
    QCOMPARE(box.ViewContainer()->parentWidget(), &box);
    // Building, the first node, opens with the model.
    QVERIFY(qobject_cast<QTreeView*>(box.LocationView())->isExpanded(model.index(0, 0)));
    box.hidePopup();

    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    // A box 200 pixels wider than the available screen still gets a pop-up only as wide as the
    // screen.
    box.resize(screenWidth + 200, 24);
    box.showPopup();
    QCOMPARE(box.ViewContainer()->width(), screenWidth);
}

void TestComboBox::popupFollowsTheBoxWidth_data()
{
    QTest::addColumn<bool>("multilevel");
    QTest::newRow("location box") << false;
    QTest::newRow("multilevel box") << true;
}

void TestComboBox::popupFollowsTheBoxWidth()
{
    QFETCH(bool, multilevel);
    QStandardItemModel model;
    fillSiteTree(&model);
    QWidget window;
    window.resize(600, 200);
    auto* layout = new QVBoxLayout(&window);
    // Both kinds are driven through the LocationComboBox pointer; the multilevel box is used
    // through this base class.
    kivui::LocationComboBox* box = nullptr;
    if (multilevel) {
        auto* levels = new kivui::MultilevelComboBox;
        levels->SetModel(&model);
        box = levels;
    } else {
        box = new kivui::LocationComboBox(nullptr, false);
        box->SetLocationModel(&model);
        // A width of -1 lets this pop-up follow the box.
        box->SetViewSize(-1, 120);
    }
    // Aligned left and top so the layout keeps the fixed width instead of stretching the box to
    // the 600-pixel window.
    layout->addWidget(box, 0, Qt::AlignLeft | Qt::AlignTop);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Opened from its arrow, each time after the layout gave the box a new
    // width: the pop-up is as wide as the box, wider or narrower than before.
    for (const int width : { 400, 180, 120, 300 }) {
        box->setFixedWidth(width);
        // Waits for the layout to apply the new width before the arrow is located.
        QTRY_COMPARE(box->width(), width);
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        // Recomputed on each pass, because the arrow moves with the box width.
        const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, arrow.center());
        kivui::FilterViewContainer* container = box->ViewContainer();
        QVERIFY(container->isVisible());
        // The pop-up may be wider than a narrow box: as wide as its shown
        // nodes need (see multilevelPopupShowsLongNodesWhole).
        if (width < 300) {
            QVERIFY(container->width() >= width);
        } else {
            QCOMPARE(container->width(), width);
        }
        // The view always fills the pop-up's width, whether or not the pop-up grew past the box.
        QCOMPARE(box->LocationView()->width(), container->width());
        box->hidePopup();
    }
}

void TestComboBox::multilevelPopupShowsLongNodesWhole_data()
{
    QTest::addColumn<int>("boxX"); // the box's place in a 600-pixel window
    QTest::addColumn<int>("nameLength");
    // The box at the window's left and at x = 400, plus a name too long for the screen.
    QTest::newRow("left, 40 characters") << 0 << 40;
    QTest::newRow("right, 40 characters") << 400 << 40;
    QTest::newRow("longer than the screen") << 0 << 300;
}

// A tree of deep nodes with long names: the pop-up grows wider than the box
// to show them without scrolling sideways, as far as the screen has room.
void TestComboBox::multilevelPopupShowsLongNodesWhole()
{
    QFETCH(int, boxX);
    QFETCH(int, nameLength);
    QStandardItemModel model;
    fillSiteTree(&model);
    // A 44-character phrase. For 40 it is cut to its first 40 characters; for 300, letters cycling
    // through the alphabet are appended until 300 and the string is then cut there.
    QString name = QStringLiteral("Camera at the north gate of the depot, lane ");
    while (name.size() < nameLength)
        name += QLatin1Char('A' + name.size() % 26);
    name.truncate(nameLength);
    // Lift is child 1 of Building, so the long name sits two levels below the top.
    model.item(0)->child(1)->appendRow(new QStandardItem(name));
    QWidget window;
    window.resize(600, 200);
    auto* levels = new kivui::MultilevelComboBox(&window);
    levels->SetModel(&model);
    levels->setGeometry(boxX, 10, 180, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* view = qobject_cast<QTreeView*>(levels->LocationView());
    QStyleOptionComboBox option;
    option.initFrom(levels);
    const QRect arrow = levels->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, levels);
    // Opens the pop-up the way a user does, through the arrow.
    QTest::mouseClick(levels, Qt::LeftButton, Qt::NoModifier, arrow.center());
    kivui::FilterViewContainer* container = levels->ViewContainer();
    QVERIFY(container->isVisible());
    // The user opens the lift, then the node under it.
    view->expand(model.index(1, 0, model.index(0, 0)));
    // Lets the expansion and any resize it triggers run before the pop-up is measured.
    QCoreApplication::processEvents();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(screen.contains(container->geometry()));
    QVERIFY(container->width() >= levels->width());
    // The width the deep node needs: its text advance plus one indentation for each of its two
    // levels.
    const int needed = view->fontMetrics().horizontalAdvance(name) + 2 * view->indentation();
    // With more than 40 pixels to spare, the pop-up must fit the text with no horizontal scroll
    // range; otherwise it stops at the full screen width.
    if (needed + 40 < screen.width()) {
        QVERIFY2(
            container->width() > needed, qPrintable(QStringLiteral("%1 for %2").arg(container->width()).arg(needed)));
        QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    } else {
        QCOMPARE(container->width(), screen.width());
    }
    levels->hidePopup();
}

void TestComboBox::boxFilledAfterShowingShowsItsEntry_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("client");
    for (const bool client : { false, true }) {
        // Rows are named like "bare, combo" or "client 12pt, path": the four kinds, each with and
        // without the client look.
        const QByteArray dress = client ? "client 12pt, " : "bare, ";
        for (const char* kind : { "combo", "filter", "location", "path" })
            QTest::newRow(dress + kind) << QString::fromLatin1(kind) << client;
    }
}

// One of the toolkit's combo boxes by the name the test rows give it:
// "combo", "filter", "location" (with its own list) or "path".
static QComboBox* makeToolkitBox(const QString& kind)
{
    if (kind == QLatin1String("combo"))
        return new kivui::ComboBox;
    if (kind == QLatin1String("filter"))
        return new kivui::FilterComboBox;
    if (kind == QLatin1String("location"))
        return new kivui::LocationComboBox(nullptr, true);
    return new kivui::PathComboBox;
}

// Each of the toolkit's combo boxes in a client's form row, filled once the
// form shows: the box takes the width of its entries, so the entry it shows
// is whole.
void TestComboBox::boxFilledAfterShowingShowsItsEntry()
{
    QFETCH(QString, kind);
    QFETCH(bool, client);
    // Built from the row's flag and held until the test returns, so every widget below is made and
    // measured while it exists.
    const TestSupport::ClientLook look(client);
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    row->addWidget(new QLabel(QStringLiteral("Camera:")));
    QComboBox* box = makeToolkitBox(kind);
    row->addWidget(box);
    row->addWidget(new QLineEdit(QStringLiteral("Notes")));
    row->addStretch(1);
    window.resize(760, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The path box gets a long path, and the other kinds get a long sentence.
    const QString longest = kind == QLatin1String("path") ? QStringLiteral("/home/operator/Snapshots/Gate 2/north.png")
                                                          : QStringLiteral("Parking lot camera at the north gate");
    const QStringList entries { longest, QStringLiteral("Lobby") };
    QStandardItemModel model;
    // The location box is filled through its tree model, the others through addItems.
    if (auto* location = qobject_cast<kivui::LocationComboBox*>(box)) {
        for (const QString& entry : entries)
            model.appendRow(new QStandardItem(entry));
        location->SetLocationModel(&model);
    } else {
        box->addItems(entries);
    }
    // The long entry is chosen only after the window is shown, which is the case under test.
    box->setCurrentIndex(0);
    // Lets posted events run and then forces the layout, so that the box's new size hint has been
    // applied before it is measured.
    QCoreApplication::processEvents();
    window.layout()->activate();

    QCOMPARE(box->currentText(), longest);
    const QString sizes = QStringLiteral("box %1 wide, asks %2").arg(box->width()).arg(box->sizeHint().width());
    QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(sizes));
    // For an editable box, the character positions just inside the left and right of the edit's
    // contents are 0 and the text length, so no part of the text is scrolled out.
    if (QLineEdit* edit = box->lineEdit()) {
        // Both ends of the entry in sight.
        const int middle = edit->height() / 2;
        QCOMPARE(edit->cursorPositionAt(QPoint(edit->contentsRect().left() + 1, middle)), 0);
        QCOMPARE(edit->cursorPositionAt(QPoint(edit->contentsRect().right() - 1, middle)), longest.size());
    } else {
        // For a non-editable box, the box must be wider than the text alone.
        QVERIFY2(box->width() > box->fontMetrics().horizontalAdvance(longest), qPrintable(sizes));
    }
}

void TestComboBox::popupShowsItsEntriesWhole_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("client");
    QTest::addColumn<int>("length"); // of the longest entry
    for (const bool client : { false, true }) {
        const QByteArray dress = client ? "client 12pt, " : "bare, ";
        for (const char* kind : { "combo", "filter", "location" }) {
            // Each kind gets a 45-character entry that should fit on the screen, and a
            // 300-character one that the checks treat as wider than the screen.
            QTest::newRow(dress + kind + ", 45 characters") << QString::fromLatin1(kind) << client << 45;
            QTest::newRow(dress + kind + ", longer than the screen") << QString::fromLatin1(kind) << client << 300;
        }
    }
}

// A narrow box in a client's form, opened as a user opens it (a click, or
// typing into the filter box): its pop-up list is as wide as its entries
// need, no wider than the screen, and on the screen.
void TestComboBox::popupShowsItsEntriesWhole()
{
    QFETCH(QString, kind);
    QFETCH(bool, client);
    QFETCH(int, length);
    const TestSupport::ClientLook look(client);
    // A 43-character phrase, extended with cycling letters or cut to reach the row's length.
    QString longest = QStringLiteral("Parking lot camera at the north gate, lane ");
    while (longest.size() < length)
        longest += QLatin1Char('A' + longest.size() % 26);
    longest.truncate(length);
    const QStringList entries { QStringLiteral("Lobby"), longest, QStringLiteral("Parking") };
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    QComboBox* box = nullptr;
    QStandardItemModel model;
    if (kind == QLatin1String("location")) {
        for (const QString& entry : entries)
            model.appendRow(new QStandardItem(entry));
        auto* location = new kivui::LocationComboBox(nullptr, true);
        location->SetLocationModel(&model);
        box = location;
    } else {
        box = kind == QLatin1String("filter") ? new kivui::FilterComboBox : new kivui::ComboBox;
        box->addItems(entries);
        // No current entry, so the filter box's edit starts empty before "park" is typed.
        box->setCurrentIndex(-1);
    }
    // Fixed at 160 pixels, so the long entries are wider than the box.
    box->setFixedWidth(160);
    row->addWidget(box);
    row->addStretch(1);
    window.resize(600, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QAbstractItemView* list = nullptr;
    if (kind == QLatin1String("filter")) {
        auto* filter = static_cast<kivui::FilterComboBox*>(box);
        // "park" matches the long entry and "Parking", which opens the completion list.
        QTest::keyClicks(filter, QStringLiteral("park"));
        list = filter->CompletionList();
    } else {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, arrow.center());
        // The location box shows its own view; the others show the stock QComboBox view.
        list = kind == QLatin1String("location") ? static_cast<kivui::LocationComboBox*>(box)->LocationView()
                                                 : box->view();
    }
    // The pop-up is the top-level window that holds the list.
    QWidget* popup = list->window();
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // Forces the pop-up's layout so that the viewport width is final before it is measured.
    if (popup->layout())
        popup->layout()->activate();

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Where the pop-up lies on X11, which frames no pop-up: the offscreen
    // platform frames every window and moves its contents in by the frame.
    const QMargins frame = popup->windowHandle()->frameMargins();
    const QRect placed(popup->geometry().topLeft() - QPoint(frame.left(), frame.top()), popup->size());
    const QString where = QStringLiteral("pop-up %1,%2 %3x%4 on %5x%6, list's view %7, its entries ask %8")
                              .arg(placed.x())
                              .arg(placed.y())
                              .arg(placed.width())
                              .arg(placed.height())
                              .arg(QGuiApplication::primaryScreen()->availableGeometry().width())
                              .arg(QGuiApplication::primaryScreen()->availableGeometry().height())
                              .arg(list->viewport()->width())
                              .arg(list->sizeHintForColumn(0));
    QVERIFY2(screen.contains(placed), qPrintable(where));
    QVERIFY2(popup->width() >= box->width(), qPrintable(where));
    // Up to 45 characters, the viewport must fit the widest row. The 300-character row only needs
    // the pop-up to span the screen, with 2 pixels of leeway.
    if (length < 100)
        QVERIFY2(list->viewport()->width() >= list->sizeHintForColumn(0), qPrintable(where));
    else
        QVERIFY2(popup->width() >= screen.width() - 2, qPrintable(where));
}

void TestComboBox::leastWidthFollowsShrinkingEntries_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("client");
    for (const bool client : { false, true }) {
        const QByteArray dress = client ? "client 12pt, " : "bare, ";
        for (const char* kind : { "combo", "filter", "path" })
            QTest::newRow(dress + kind) << QString::fromLatin1(kind) << client;
    }
}

// A box filled with a long entry and shown, then given a short one in its
// place: its least width follows, so that a layout (a tool bar's strip, a
// narrow form) can give it back its room.
void TestComboBox::leastWidthFollowsShrinkingEntries()
{
    QFETCH(QString, kind);
    QFETCH(bool, client);
    const TestSupport::ClientLook look(client);
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    QComboBox* box = makeToolkitBox(kind);
    box->addItem(QStringLiteral("Third stream of the north gate camera, archive copy"));
    row->addWidget(box);
    row->addStretch(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The least width with the long entry, read after the window is shown.
    const int longWidth = box->minimumSizeHint().width();

    // After clear and a one-letter item, the new least width must be under half the old one and no
    // larger than the size hint.
    box->clear();
    box->addItem(QStringLiteral("a"));
    QCoreApplication::processEvents();
    const QString where = QStringLiteral("least %1 (was %2), hint %3")
                              .arg(box->minimumSizeHint().width())
                              .arg(longWidth)
                              .arg(box->sizeHint().width());
    QVERIFY2(box->minimumSizeHint().width() <= box->sizeHint().width(), qPrintable(where));
    QVERIFY2(box->minimumSizeHint().width() < longWidth / 2, qPrintable(where));
}

void TestComboBox::openListWidensToNewEntries_data()
{
    QTest::addColumn<bool>("client");
    QTest::addColumn<bool>("renamed"); // an entry renamed, else one added
    for (const bool client : { false, true }) {
        const QByteArray dress = client ? "client 12pt, " : "bare, ";
        QTest::newRow(dress + "entry added") << client << false;
        QTest::newRow(dress + "entry renamed") << client << true;
    }
}

// A client adds or renames an entry while the user has the list open: the
// open list widens and grows to show it whole and stays on the screen.
void TestComboBox::openListWidensToNewEntries()
{
    QFETCH(bool, client);
    QFETCH(bool, renamed);
    const TestSupport::ClientLook look(client);
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* box = new kivui::ComboBox;
    box->addItems({ QStringLiteral("Lobby"), QStringLiteral("Parking") });
    box->setFixedWidth(160);
    row->addWidget(box);
    row->addStretch(1);
    window.resize(600, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The click goes through the window handle at the box's centre, as a real press would, and
    // opens the list of this non-editable box.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, box->geometry().center());
    QAbstractItemView* list = box->view();
    QWidget* popup = list->window();
    QTRY_VERIFY(popup->isVisible());
    // Used only in the failure message, to show how much the pop-up changed.
    const int before = popup->width();

    const QString entry = QStringLiteral("Entry added while the list is open, north gate lane 2");
    // Renames row 0 or appends a row, each with the same long text.
    if (renamed)
        box->setItemText(0, entry);
    else
        box->addItem(entry);
    // Lets the open list react to the model change before it is measured.
    QCoreApplication::processEvents();
    if (popup->layout())
        popup->layout()->activate();
    const QString where = QStringLiteral("pop-up %1 wide (was %2), viewport %3, entries ask %4")
                              .arg(popup->width())
                              .arg(before)
                              .arg(list->viewport()->width())
                              .arg(list->sizeHintForColumn(0));
    // The viewport must fit the widest row, the new one included.
    QVERIFY2(list->viewport()->width() >= list->sizeHintForColumn(0), qPrintable(where));
    // Every row in sight, the new one too.
    const QModelIndex last = box->model()->index(box->count() - 1, 0);
    // The last row, which is the appended one in the "entry added" row, must lie fully inside the
    // viewport, so no vertical scrolling is needed to reach it.
    QVERIFY2(list->viewport()->rect().contains(list->visualRect(last)), qPrintable(where));
    const QMargins frame = popup->windowHandle()->frameMargins();
    const QRect placed(popup->geometry().topLeft() - QPoint(frame.left(), frame.top()), popup->size());
    // The widened or taller pop-up must still lie inside the available screen area, measured
    // without the frame as above.
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(placed), qPrintable(where));
    // When the environment variable is set, a shot of the whole screen is saved into the directory
    // it names, with the two row flags in the file name.
    if (qEnvironmentVariableIsSet("LUMORA_SHOTS"))
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            qEnvironmentVariable("LUMORA_SHOTS") + QStringLiteral("/combo-open-%1-%2.png").arg(client).arg(renamed));
    box->hidePopup();
}

void TestComboBox::multilevelPressChoosesNode()
{
    QStandardItemModel model;
    fillSiteTree(&model);
    kivui::MultilevelComboBox box;
    box.SetModel(&model);
    box.resize(180, 24);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy pressed(&box, &kivui::MultilevelComboBox::SignalPressed);
    box.showPopup();
    auto* view = qobject_cast<QTreeView*>(box.LocationView());
    QVERIFY(QTest::qWaitForWindowExposed(box.ViewContainer()));
    // Camera 2 is row 0 under Building, which the pop-up shows expanded.
    const QModelIndex camera2 = model.index(0, 0, model.index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(camera2).center());
    // A press on a node closes the pop-up, makes the node's text the box's only item and emits
    // SignalPressed with the node's index.
    QVERIFY(!box.ViewContainer()->isVisible());
    QCOMPARE(itemTexts(box), QStringList { "Camera 2" });
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(pressed.first().first().toModelIndex(), camera2);
}

void TestComboBox::multilevelCurrentIndex()
{
    QStandardItemModel model;
    fillSiteTree(&model);
    kivui::MultilevelComboBox box;
    box.SetModel(&model);
    QSignalSpy changed(&box, &kivui::MultilevelComboBox::SignalCurrentChanged);
    QSignalSpy indexChanged(&box, &kivui::MultilevelComboBox::SignalCurrentIndexChanged);

    const QModelIndex yard = model.index(2, 0);
    // Setting a node makes its text the box's only item and emits both change signals once.
    box.SetCurrentIndex(yard);
    QCOMPARE(box.GetCurrentIndex(), yard);
    QCOMPARE(itemTexts(box), QStringList { "Yard" });
    QCOMPARE(changed.size(), 1);
    // The signal carries the new index and then the previous one, which is invalid here because
    // nothing was set before.
    QCOMPARE(changed.first().at(0).toModelIndex(), yard);
    QVERIFY(!changed.first().at(1).toModelIndex().isValid());
    QCOMPARE(indexChanged.size(), 1);

    // The same node after a rename: the text follows, no signal.
    model.itemFromIndex(yard)->setText(QStringLiteral("Back yard"));
    box.SetCurrentIndex(yard);
    QCOMPARE(itemTexts(box), QStringList { "Back yard" });
    QCOMPARE(changed.size(), 1);

    // An invalid index empties the box, yet GetCurrentIndex still returns Yard.
    box.SetCurrentIndex(QModelIndex());
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.GetCurrentIndex(), yard);
}

void TestComboBox::multilevelRenamedNode()
{
    QStandardItemModel model;
    fillSiteTree(&model);
    kivui::MultilevelComboBox box;
    box.SetModel(&model);
    const QModelIndex camera1 = model.index(1, 0);
    box.SetCurrentIndex(camera1);
    // Connected here with string-based SIGNAL and SLOT, so OnDataChanged must stay a slot taking
    // two QModelIndex arguments; QVERIFY fails if the connection cannot be made.
    QVERIFY(connect(
        &model, SIGNAL(dataChanged(QModelIndex, QModelIndex)), &box, SLOT(OnDataChanged(QModelIndex, QModelIndex))));
    model.itemFromIndex(camera1)->setText(QStringLiteral("Camera 1 (east)"));
    QCOMPARE(itemTexts(box), QStringList { "Camera 1 (east)" });
    // Renaming a different node, Building, leaves the box's text alone.
    model.item(0)->setText(QStringLiteral("Main building"));
    QCOMPARE(itemTexts(box), QStringList { "Camera 1 (east)" });
}

// Creates the application object that widget tests need and runs every test slot, each data-driven
// slot once per row.
QTEST_MAIN(TestComboBox)
#include "tst_combobox.moc"
