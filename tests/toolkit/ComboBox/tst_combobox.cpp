#include "ComboBox/ComboPopupGeometry.h"
#include "ComboBox/FilterViewContainer.h"
#include "ComboBox/PathComboBox.h"
#include "LineEdit/LocationViewWidget.h"

#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Answers the path box's chooser in place of a person and remembers the ask.
struct FakeChooser
{
    QStringList answer;
    int calls = 0;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QString caption;
    QString startPath;
    QString filter;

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
    ~FakeChooser() { kivui::PathComboBox::SetFileDialogFunction({}); }
};

QStringList itemTexts(const QComboBox& box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

} // namespace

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
};

void TestComboBox::popupGeometry_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<int>("anchorHeight");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("minimumHeight");
    QTest::addColumn<QRect>("expected");

    const QRect screen(0, 0, 800, 600);
    QTest::newRow("fits below") << screen << QPoint(100, 118) << 20 << 150 << 200 << 0 << QRect(100, 118, 150, 200);
    QTest::newRow("minimum height wins") << screen << QPoint(100, 118) << 20 << 150 << 40 << 90
                                         << QRect(100, 118, 150, 90);
    QTest::newRow("width cut to screen") << screen << QPoint(0, 118) << 20 << 900 << 100 << 0
                                         << QRect(0, 118, 800, 100);
    QTest::newRow("pushed left at right edge")
        << screen << QPoint(700, 118) << 20 << 150 << 100 << 0 << QRect(650, 118, 150, 100);
    QTest::newRow("pushed right at left edge")
        << QRect(100, 0, 700, 600) << QPoint(50, 118) << 20 << 150 << 100 << 0 << QRect(100, 118, 150, 100);
    // 560 + 2 - 20 = 542 above, 39 below: the list opens upwards, cut to the room above.
    QTest::newRow("opens above when more room there")
        << screen << QPoint(10, 560) << 20 << 150 << 300 << 0 << QRect(10, 560 - 300 - 20 + 2, 150, 300);
    // 382 above, 199 below.
    QTest::newRow("above, cut to the room")
        << screen << QPoint(10, 400) << 20 << 150 << 900 << 0 << QRect(10, 0, 150, 382);
    QTest::newRow("below, cut to the room")
        << screen << QPoint(10, 200) << 20 << 150 << 500 << 0 << QRect(10, 200, 150, 399);
}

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
    QCOMPARE(kivui::ComboPopupRowsHeight(20, 3, 10, 0), 66);
    QCOMPARE(kivui::ComboPopupRowsHeight(20, 50, 10, 0), 206);
    QCOMPARE(kivui::ComboPopupRowsHeight(20, 50, 10, 15), 221);
}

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

    FakeChooser chooser;
    chooser.answer = answer;
    chooser.install();
    kivui::PathComboBox box;
    box.SetFileMode(QFileDialog::FileMode(mode));
    box.setToolTip(QStringLiteral("old tip"));
    box.addItem(QStringLiteral("/old/path"));
    box.SetFilter(QStringLiteral("*.png"));

    box.showPopup();
    QCOMPARE(chooser.calls, 1);
    QCOMPARE(int(chooser.mode), mode);
    QCOMPARE(chooser.filter, QStringLiteral("*.png"));
    QCOMPARE(itemTexts(box), items);
    QCOMPARE(box.currentText(), items.first());
    QCOMPARE(box.lineEdit()->text(), items.first());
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
    QCOMPARE(chooser.caption, QStringLiteral("Select Directory"));
    QCOMPARE(box.GetTitle(), QStringLiteral("Select Directory"));

    kivui::PathComboBox titled;
    titled.SetFileMode(QFileDialog::Directory);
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
    for (QFileDialog::FileMode mode :
        { QFileDialog::ExistingFile, QFileDialog::Directory, QFileDialog::ExistingFiles }) {
        box.SetFileMode(mode);
        chooser.answer = mode == QFileDialog::ExistingFiles ? QStringList() : QStringList(QString());
        box.showPopup();
        QCOMPARE(itemTexts(box), QStringList { "/keep/me.png" });
        QCOMPARE(box.toolTip(), QStringLiteral("/keep/me.png"));
    }
    QCOMPARE(chooser.calls, 3);
}

void TestComboBox::pathStartsFromTextElseDirectory()
{
    FakeChooser chooser;
    chooser.answer = QStringList { "/x.png" };
    chooser.install();
    kivui::PathComboBox box;
    box.SetDirectory(QStringLiteral("/home/pictures"));
    box.showPopup();
    QCOMPARE(chooser.startPath, QStringLiteral("/home/pictures"));
    box.showPopup();
    QCOMPARE(chooser.startPath, QStringLiteral("/x.png"));
}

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
    QMouseEvent press(
        QEvent::MouseButtonPress, pos, box.mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
    QCOMPARE(chooser.calls, opens ? 1 : 0);
    QCOMPARE(box.currentText(), opens ? QStringLiteral("/chosen.png") : QString());
}

void TestComboBox::pathKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");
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
    box.lineEdit()->setText(QStringLiteral("ab"));
    QTest::keyClick(&box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(chooser.calls, opens ? 1 : 0);
    QCOMPARE(box.lineEdit()->text(), opens ? QStringLiteral("/k.png") : QStringLiteral("ab"));
}

void TestComboBox::pathFileModeSetsToolTip()
{
    kivui::PathComboBox box;
    QCOMPARE(box.GetFileMode(), QFileDialog::ExistingFile);
    QCOMPARE(box.lineEdit()->objectName(), QStringLiteral("PathComboBox_LineEdit"));
    QVERIFY(box.lineEdit()->inherits("kivui::MultiStateLineEdit"));
    box.addItem(QStringLiteral("/a/b.png"));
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
    auto* view = new QListView;
    kivui::FilterViewContainer container(view, showSearchBox);
    container.resize(200, 200);
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));

    auto* layout = qobject_cast<QVBoxLayout*>(container.layout());
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), 0);
    auto* search = qobject_cast<kivui::LocationViewWidget*>(layout->itemAt(0)->widget());
    QVERIFY(search);
    QCOMPARE(search->isVisible(), showSearchBox);
    QCOMPARE(layout->itemAt(1)->widget(), view);
    QCOMPARE(container.View(), view);
    QCOMPARE(view->parentWidget(), &container);
    QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
}

void TestComboBox::containerReplacesAndDeletesView()
{
    auto* first = new QListView;
    kivui::FilterViewContainer container(first, true);
    QPointer<QListView> watch(first);

    container.SetView(nullptr);
    container.SetView(first);
    QVERIFY(watch);
    QCOMPARE(container.View(), first);

    auto* second = new QListView;
    container.SetView(second);
    QVERIFY(!watch);
    QCOMPARE(container.View(), second);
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
    QSignalSpy pressed(&container, &kivui::FilterViewContainer::SignalPressed);
    QSignalSpy clicked(&container, &kivui::FilterViewContainer::SignalClicked);

    const QRect second = view->visualRect(model.index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().first().toModelIndex(), model.index(1, 0));

    // Signals of a replaced view are no longer relayed.
    auto* other = new QListView;
    other->setModel(&model);
    container.SetView(other);
    QTest::qWait(0);
    QTest::mouseClick(other->viewport(), Qt::LeftButton, Qt::NoModifier, other->visualRect(model.index(0, 0)).center());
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

    auto* container = new kivui::FilterViewContainer(new QListView, false, comboParent ? &box : &plain, Qt::Popup);
    container->resize(150, 120);
    container->show();
    QVERIFY(QTest::qWaitForWindowExposed(container));
    QTest::mousePress(container, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    QCOMPARE(container->isVisible(), !comboParent);
    if (!comboParent)
        container->hide();
}

QTEST_MAIN(TestComboBox)
#include "tst_combobox.moc"
