/*
 * Unit tests for the ShareTools toolkit: the HBoxLayout wrapper, the LayoutFunction helpers, the
 * centring WidgetItem, FlowLayout, the style, list, codec and geometry helpers, and the file read
 * and save helpers. Layout tests place Box widgets with fixed size hints, so every expected
 * rectangle can be worked out by hand from margins, spacings and hints. File tests write fixtures
 * with the local helpers. They use FileFaults to provoke refused folders, a size limit, FIFOs and
 * a changed user, and they check both the return value and what is left on disk. Expected Qt
 * warnings are declared with ignoreMessage before each call that emits them, so they do not fail
 * the run.
 */
#include "ShareTools/FlowLayout.h"
#include "ShareTools/HBoxLayout.h"
#include "ShareTools/LayoutFunction.h"
#include "ShareTools/ShareTools.h"
#include "ShareTools/WidgetItem.h"
#include "TestSupport/FileFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

// A widget whose size hint is fixed, so layouts can be checked to the pixel.
class Box : public QWidget
{
public:
    // The same hint serves as both size hint and minimum size hint, so a layout has no room to
    // shrink or grow the widget from its hint.
    Box(const QSize& hint, QWidget* parent)
        : QWidget(parent)
        , m_hint(hint)
    {
    }
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

// Collects each item's widget in layout order; spacers and nested layouts give null entries, so
// comparisons against widget-only lists also show that no extra item was added.
QList<QWidget*> widgetsOf(const QLayout* layout)
{
    QList<QWidget*> widgets;
    for (int i = 0; i < layout->count(); ++i)
        widgets.append(layout->itemAt(i)->widget());
    return widgets;
}

// Succeeds only when the file opens and the whole array is written; an empty array writes zero
// bytes, matches size 0, and so leaves an existing empty file.
bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A file that cannot be opened reads as an empty array, the same as an empty file; callers here
// only compare against known non-empty content or use QFileInfo for sizes.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_ShareTools : public QObject
{
    Q_OBJECT

private slots:
    void hboxInsertsInFrontOfReference();
    void hboxIgnoresNullArguments();
    void hboxItemsTakeStretch();
    void layoutFunctionTakesAndRemoves();
    void clearLayoutKeepsWidgets();
    void widgetItemCentresOnParentWidth_data();
    void widgetItemCentresOnParentWidth();
    void widgetItemWithoutCentringActsAsQWidgetItem();
    void flowLayoutWrapsRows();
    void flowLayoutOverflowingItemStandsAlone();
    void flowLayoutMinimumSizeAndOwnership();
    void flowLayoutSpacingFromParent();
    void reloadStyleAppliesChangedProperty();
    void listItemFoundByWidget();
    void systemCodecRoundTrip();
    void fileContentDistinguishesMissingFromEmpty();
    void saveFileContentReplacesExistingOnly();
    void saveFileContentKeepsOldContentOnFailure();
    void saveFileContentOnFullDiskKeepsOldContent();
    void saveFileContentInReadOnlyFolderWritesInPlace();
    void saveFileContentRefusesSpecialFiles();
    void fileContentRefusesSpecialFiles();
    void rectInTolerance_data();
    void rectInTolerance();
};

// Checks that the reference widget comes first in InsertWidget, and the new widget goes in front
// of it. InsertWidget(b, c, 2) turns a, b into a, c, b, and c's stretch of 2 lands at index 1.
void tst_ShareTools::hboxInsertsInFrontOfReference()
{
    QWidget parent;
    auto* layout = new kivui::HBoxLayout(&parent);
    QCOMPARE(layout->direction(), QBoxLayout::LeftToRight);
    auto* a = new QWidget(&parent);
    auto* b = new QWidget(&parent);
    auto* c = new QWidget(&parent);
    auto* d = new QWidget(&parent);
    auto* stray = new QWidget(&parent);
    layout->AddWidget(a);
    layout->AddWidget(b);
    layout->InsertWidget(b, c, 2);
    QCOMPARE(widgetsOf(layout), QList<QWidget*>({ a, c, b }));
    QCOMPARE(layout->stretch(1), 2);
    // A reference outside the layout means the end.
    layout->InsertWidget(stray, d);
    QCOMPARE(widgetsOf(layout), QList<QWidget*>({ a, c, b, d }));

    // The spacer is inserted in front of a, the first item, so both the member IndexOfItem and the
    // free LayoutFunction::IndexOfItem must report index 0.
    auto* spacer = new QSpacerItem(5, 1, QSizePolicy::Fixed, QSizePolicy::Minimum);
    layout->InsertSpacerItem(a, spacer);
    QCOMPARE(layout->IndexOfItem(spacer), 0);
    QCOMPARE(kivui::LayoutFunction::IndexOfItem(layout, spacer), 0);
}

// Every call with a null widget, item, layout or reference must add nothing, so the count stays 0
// until a is added normally.
void tst_ShareTools::hboxIgnoresNullArguments()
{
    QWidget parent;
    auto* layout = new kivui::HBoxLayout(&parent);
    auto* a = new QWidget(&parent);
    layout->AddWidget(nullptr);
    layout->InsertWidget(0, nullptr);
    layout->InsertWidget(nullptr, a);
    layout->InsertWidget(a, nullptr);
    layout->AddItem(nullptr);
    layout->InsertItem(0, nullptr);
    layout->AddLayout(nullptr);
    QCOMPARE(layout->count(), 0);

    layout->AddWidget(a);
    auto* spacer = new QSpacerItem(1, 1);
    // A null reference makes the spacer insertion fail, so the layout never owns the spacer; that
    // is why the test deletes it itself afterwards.
    layout->InsertItem(nullptr, spacer, 1);
    layout->InsertSpacerItem(nullptr, spacer);
    QCOMPARE(layout->count(), 1);
    QCOMPARE(layout->IndexOfItem(spacer), -1);
    delete spacer;
    QCOMPARE(kivui::LayoutFunction::IndexOfItem(nullptr, layout->itemAt(0)), -1);
}

// Final order is inserted (0, stretch 4, placed before a), a (1), added (2, stretch 3) and the
// nested layout (3).
void tst_ShareTools::hboxItemsTakeStretch()
{
    QWidget parent;
    auto* layout = new kivui::HBoxLayout(&parent);
    auto* a = new QWidget(&parent);
    layout->AddWidget(a);
    auto* added = new QSpacerItem(1, 1);
    layout->AddItem(added, 3);
    auto* inserted = new QWidgetItem(new QWidget(&parent));
    layout->InsertItem(a, inserted, 4);
    QCOMPARE(layout->IndexOfItem(inserted), 0);
    QCOMPARE(layout->stretch(0), 4);
    QCOMPARE(layout->IndexOfItem(added), 2);
    QCOMPARE(layout->stretch(2), 3);

    auto* nested = new QHBoxLayout;
    layout->AddLayout(nested);
    QCOMPARE(layout->itemAt(3)->layout(), nested);
    layout->SetLayoutSpacing(7);
    layout->SetLayoutContentsMargins(1, 2, 3, 4);
    QCOMPARE(layout->spacing(), 7);
    QCOMPARE(layout->contentsMargins(), QMargins(1, 2, 3, 4));
}

// Three widgets plus a stretch give four items. Taking widgets[1] leaves 3, and a second take of
// the same widget finds nothing and returns null.
void tst_ShareTools::layoutFunctionTakesAndRemoves()
{
    QWidget parent;
    auto* layout = new QHBoxLayout(&parent);
    QList<QPointer<QWidget>> widgets;
    for (int i = 0; i < 3; ++i) {
        widgets.append(new QWidget(&parent));
        layout->addWidget(widgets.last());
    }
    layout->addStretch();

    QVERIFY(!kivui::LayoutFunction::TakeItem(layout, nullptr));
    QVERIFY(!kivui::LayoutFunction::TakeItem(nullptr, widgets[0]));
    QLayoutItem* taken = kivui::LayoutFunction::TakeItem(layout, widgets[1]);
    QVERIFY(taken);
    QCOMPARE(taken->widget(), widgets[1].data());
    QCOMPARE(layout->count(), 3);
    QVERIFY(!kivui::LayoutFunction::TakeItem(layout, widgets[1]));
    // TakeItem hands the item to the caller, who must delete it; deleting the item does not delete
    // its widget.
    delete taken;

    // RemoveAllItem empties the layout, and a null layout is accepted with no effect. The
    // QPointers prove that every widget outlives the clearing and keeps the same parent.
    kivui::LayoutFunction::RemoveAllItem(layout);
    kivui::LayoutFunction::RemoveAllItem(nullptr);
    QCOMPARE(layout->count(), 0);
    for (const auto& widget : widgets) {
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget(), &parent);
    }
}

void tst_ShareTools::clearLayoutKeepsWidgets()
{
    QWidget parent;
    auto* layout = new QVBoxLayout(&parent);
    QPointer<QWidget> a = new QLabel("a", &parent);
    QPointer<QWidget> b = new QLabel("b", &parent);
    layout->addWidget(a);
    layout->addSpacing(4);
    layout->addWidget(b);
    // clearLayout removes the spacing item as well as both labels, yet the labels are still alive,
    // as the QPointers show.
    ShareTools::clearLayout(layout);
    QCOMPARE(layout->count(), 0);
    QVERIFY(a && b);

    layout->addWidget(a);
    layout->addWidget(b);
    // The streaming form takes the same layout twice; the second pass meets an already empty
    // layout and must do no harm.
    ShareTools::clearLayout() << layout << layout;
    QCOMPARE(layout->count(), 0);
    QVERIFY(a && b);
}

// All three cells sit in a bar 401 wide. Centring the 100-wide label on the bar gives x 150,
// whether the cell spans the bar or ends at 240. A cell starting at 180, right of that point,
// keeps the label at the cell's left edge, 180.
void tst_ShareTools::widgetItemCentresOnParentWidth_data()
{
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<int>("expectedX");
    QTest::newRow("cell from the left edge") << QRect(0, 0, 401, 30) << 150;
    QTest::newRow("cell ending before 250") << QRect(0, 0, 240, 30) << 150;
    QTest::newRow("cell starting right of centre") << QRect(180, 0, 200, 30) << 180;
}

void tst_ShareTools::widgetItemCentresOnParentWidth()
{
    QFETCH(QRect, cell);
    QFETCH(int, expectedX);
    QWidget bar;
    bar.resize(401, 30);
    Box label(QSize(100, 20), &bar);
    kivui::WidgetItem item(&label, Qt::AlignHCenter);
    item.setGeometry(cell);
    // Without a vertical flag the label takes the cell's height.
    QCOMPARE(label.geometry(), QRect(expectedX, 0, 100, 30));

    // With vertical centring the 20-high label gets (30 - 20) / 2 = 5 as y; with AlignBottom it
    // gets 30 - 20 = 10.
    kivui::WidgetItem centred(&label, Qt::AlignCenter);
    centred.setGeometry(cell);
    QCOMPARE(label.geometry(), QRect(expectedX, 5, 100, 20));

    kivui::WidgetItem bottom(&label, Qt::AlignHCenter | Qt::AlignBottom);
    bottom.setGeometry(cell);
    QCOMPARE(label.geometry(), QRect(expectedX, 10, 100, 20));
}

// A WidgetItem with only AlignLeft must place the label exactly as a plain QWidgetItem does, at
// the cell's x of 40. The result is captured before the reference item moves the same label.
void tst_ShareTools::widgetItemWithoutCentringActsAsQWidgetItem()
{
    QWidget bar;
    bar.resize(401, 30);
    Box label(QSize(100, 20), &bar);
    kivui::WidgetItem item(&label, Qt::AlignLeft);
    item.setGeometry(QRect(40, 0, 200, 30));
    QWidgetItem reference(&label);
    reference.setAlignment(Qt::AlignLeft);
    const QRect ours = label.geometry();
    reference.setGeometry(QRect(40, 0, 200, 30));
    QCOMPARE(ours, label.geometry());
    QCOMPARE(ours.x(), 40);

    // A hidden widget is left where it is.
    label.setGeometry(1, 2, 3, 4);
    label.hide();
    kivui::WidgetItem centred(&label, Qt::AlignHCenter);
    centred.setGeometry(QRect(0, 0, 401, 30));
    QCOMPARE(label.geometry(), QRect(1, 2, 3, 4));
}

// Margin 0 and spacings 10: two 40-wide boxes need 40 + 10 + 40 = 90 of the 100 px. The third
// would end at 140, so it wraps. The next row starts at the tallest height in row one, 25, plus
// 10, giving y 35.
void tst_ShareTools::flowLayoutWrapsRows()
{
    QWidget parent;
    auto* flow = new kivui::FlowLayout(&parent, 0, 10, 10);
    QList<Box*> boxes;
    for (int height : { 20, 25, 15 }) {
        boxes.append(new Box(QSize(40, height), &parent));
        flow->addWidget(boxes.last());
    }
    flow->setGeometry(QRect(0, 0, 100, 200));
    QCOMPARE(boxes[0]->geometry(), QRect(0, 0, 40, 20));
    QCOMPARE(boxes[1]->geometry(), QRect(50, 0, 40, 25));
    QCOMPARE(boxes[2]->geometry(), QRect(0, 35, 40, 15));
    QVERIFY(flow->hasHeightForWidth());
    QCOMPARE(flow->heightForWidth(100), 25 + 10 + 15);
    // At width 200 all three fit in one row, 40 + 10 + 40 + 10 + 40 = 140, so the height is just
    // the tallest box, 25.
    QCOMPARE(flow->heightForWidth(200), 25);
    QCOMPARE(flow->expandingDirections(), Qt::Orientations());
}

// Margin 5, horizontal spacing 4, vertical spacing 6, width 100. The 300-wide box cannot share a
// row, so it starts a row of its own at y 5 + 10 + 6 = 21, overflowing the width. The next box
// then begins a third row at 21 + 10 + 6 = 37.
void tst_ShareTools::flowLayoutOverflowingItemStandsAlone()
{
    QWidget parent;
    auto* flow = new kivui::FlowLayout(&parent, 5, 4, 6);
    auto* small = new Box(QSize(20, 10), &parent);
    auto* wide = new Box(QSize(300, 10), &parent);
    auto* next = new Box(QSize(20, 10), &parent);
    flow->addWidget(small);
    flow->addWidget(wide);
    flow->addWidget(next);
    flow->setGeometry(QRect(0, 0, 100, 100));
    QCOMPARE(small->pos(), QPoint(5, 5));
    QCOMPARE(wide->geometry(), QRect(5, 21, 300, 10));
    QCOMPARE(next->pos(), QPoint(5, 37));
    // Three rows of 10, two gaps of 6, margins of 5 above and below.
    QCOMPARE(flow->heightForWidth(100), 5 + 10 + 6 + 10 + 6 + 10 + 5);
}

void tst_ShareTools::flowLayoutMinimumSizeAndOwnership()
{
    // With no items the expected minimum is an invalid (-1, -1) size grown by margins of 7 on each
    // side, 13 by 13; the sizeHint is expected to match.
    kivui::FlowLayout empty(7, 0, 0);
    QCOMPARE(empty.minimumSize(), QSize(-1 + 14, -1 + 14));
    QCOMPARE(empty.sizeHint(), empty.minimumSize());
    // itemAt and takeAt must return null for an out-of-range or negative index rather than fail.
    QVERIFY(!empty.itemAt(0));
    QVERIFY(!empty.itemAt(-1));
    QVERIFY(!empty.takeAt(0));

    QWidget parent;
    auto* flow = new kivui::FlowLayout(&parent, 2, 0, 0);
    Box* a = new Box(QSize(30, 10), &parent);
    Box* b = new Box(QSize(10, 40), &parent);
    flow->addWidget(a);
    flow->addWidget(b);
    flow->addItem(new QSpacerItem(8, 8));
    QCOMPARE(flow->count(), 3);
    // The minimum is the widest and tallest single item, 30 by 40, plus margins of 2 per side; the
    // 8 by 8 spacer is smaller than both.
    QCOMPARE(flow->minimumSize(), QSize(30 + 4, 40 + 4));
    QLayoutItem* taken = flow->takeAt(0);
    QCOMPARE(taken->widget(), a);
    QCOMPARE(flow->count(), 2);
    delete taken;
    // The spacer has no widget: measuring must not need one.
    flow->setGeometry(QRect(0, 0, 15, 100));
    QCOMPARE(b->pos(), QPoint(2, 2));
}

// Without a parent the smart spacing is -1. Inside a parent layout the FlowLayout takes that
// layout's spacing, 9, for both directions. On a widget it takes the style's layout spacing metric
// for that widget. Explicit spacings override both.
void tst_ShareTools::flowLayoutSpacingFromParent()
{
    kivui::FlowLayout orphan;
    QCOMPARE(orphan.smartSpacing(QStyle::PM_LayoutHorizontalSpacing), -1);

    QWidget parent;
    auto* outer = new QVBoxLayout(&parent);
    outer->setSpacing(9);
    auto* nested = new kivui::FlowLayout(0);
    outer->addLayout(nested);
    QCOMPARE(nested->horizontalSpacing(), 9);
    QCOMPARE(nested->verticalSpacing(), 9);

    auto* onWidget = new kivui::FlowLayout(new QWidget(&parent));
    QCOMPARE(onWidget->horizontalSpacing(),
        parent.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, onWidget->parentWidget()));
    kivui::FlowLayout fixed(0, 3, 4);
    QCOMPARE(fixed.horizontalSpacing(), 3);
    QCOMPARE(fixed.verticalSpacing(), 4);
}

// Changing a dynamic property alone does not re-evaluate the property selectors, so each step
// checks that reloadStyle, in streaming and direct form, switches the text colour between blue and
// red.
void tst_ShareTools::reloadStyleAppliesChangedProperty()
{
    QLabel label("state");
    label.setStyleSheet("QLabel[state=\"Error\"] { color: rgb(255, 0, 0); }"
                        "QLabel[state=\"Normal\"] { color: rgb(0, 0, 255); }");
    label.setProperty("state", "Normal");
    label.ensurePolished();
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    label.setProperty("state", "Error");
    ShareTools::reloadStyle() << &label;
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    label.setProperty("state", "Normal");
    ShareTools::reloadStyle(&label);
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

void tst_ShareTools::listItemFoundByWidget()
{
    QListWidget list;
    QWidget stranger;
    // The pointer is preset to a non-null value, which is never dereferenced, to prove that a
    // failed lookup writes null into it.
    QListWidgetItem* found = reinterpret_cast<QListWidgetItem*>(0x1);
    QVERIFY(!ShareTools::getListItemFromWidget(&list, &stranger, &found));
    QVERIFY(!found);

    QList<QWidget*> cells;
    QList<QListWidgetItem*> items;
    for (int i = 0; i < 3; ++i) {
        cells.append(new QLabel(QString::number(i)));
        items.append(new QListWidgetItem);
        // Each label is placed in the list as the item widget of its own item, which the
        // itemWidget check for the last pair confirms.
        ShareTools::addWidgetToListWidget(&list, cells.last(), items.last());
    }
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.itemWidget(items[2]), cells[2]);

    QVERIFY(ShareTools::getListItemFromWidget(&list, cells[2], &found));
    QCOMPARE(found, items[2]);
    QVERIFY(ShareTools::getListItemFromWidget(&list, cells[0], &found));
    QCOMPARE(found, items[0]);
    QVERIFY(!ShareTools::getListItemFromWidget(&list, &stranger, &found));
    QVERIFY(!found);
    // A null output pointer is allowed and the lookup still reports success; a null list or null
    // widget must report failure.
    QVERIFY(ShareTools::getListItemFromWidget(&list, cells[1], nullptr));
    QVERIFY(!ShareTools::getListItemFromWidget(nullptr, cells[1], &found));
    QVERIFY(!ShareTools::getListItemFromWidget(&list, nullptr, &found));

    int value = 0;
    // The address is expected back as the plain pointer value widened to 64 bits.
    QCOMPARE(ShareTools::getPointerAddress(&value), quint64(reinterpret_cast<quintptr>(&value)));
    QCOMPARE(ShareTools::dpi(), 1.0);
}

void tst_ShareTools::systemCodecRoundTrip()
{
    // The tests run under C.UTF-8, so the system codec is UTF-8.
    const QString text = QStringLiteral("Kamera Ü 中");
    QCOMPARE(ShareTools::encodeToSytemCodec(text), QTextCodec::codecForLocale()->fromUnicode(text));
    QCOMPARE(ShareTools::encodeToSytemCodec(text), text.toUtf8());
    QCOMPARE(ShareTools::decodeFromSytemEncode(text.toUtf8()), text);
    QVERIFY(ShareTools::decodeFromSytemEncode(QByteArray()).isEmpty());
}

// A missing file and an empty path both give a null array with a "Not Exists" warning. An existing
// empty file gives an empty but non-null array, so callers can tell the two apart.
void tst_ShareTools::fileContentDistinguishesMissingFromEmpty()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Not Exists"));
    QVERIFY(ShareTools::getFileContent(dir.filePath("missing.txt")).isNull());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Not Exists"));
    QVERIFY(ShareTools::getFileContent(QString()).isNull());

    const QString empty = dir.filePath("empty.txt");
    QVERIFY(writeFile(empty, QByteArray()));
    const QByteArray none = ShareTools::getFileContent(empty);
    QVERIFY(!none.isNull());
    QVERIFY(none.isEmpty());

    const QString text = dir.filePath("text.txt");
    QVERIFY(writeFile(text, "line 1\nline 2\n"));
    QCOMPARE(ShareTools::getFileContent(text), QByteArray("line 1\nline 2\n"));

    // A directory exists but cannot be read as a file, so it gives a null array with an "Open
    // Failure" warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Open Failure"));
    QVERIFY(ShareTools::getFileContent(dir.path()).isNull());
}

// saveFileContent only replaces files that already exist: a missing path is refused and not
// created. Shorter data must replace, not overwrite the start of, the 100 old bytes, and empty
// data leaves a zero-length file.
void tst_ShareTools::saveFileContentReplacesExistingOnly()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.txt");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Not Exists"));
    QVERIFY(!ShareTools::saveFileContent(missing, "data"));
    QVERIFY(!QFile::exists(missing));

    const QString path = dir.filePath("file.bin");
    QVERIFY(writeFile(path, QByteArray(100, 'x')));
    QVERIFY(ShareTools::saveFileContent(path, QByteArray(10, 'y')));
    QCOMPARE(readFile(path), QByteArray(10, 'y'));
    QVERIFY(ShareTools::saveFileContent(path, QByteArray()));
    QCOMPARE(QFileInfo(path).size(), 0);
}

void tst_ShareTools::saveFileContentKeepsOldContentOnFailure()
{
    // A file whose folder takes no new files: the replacement cannot be
    // written beside it, so nothing may change. /proc refuses even root
    // (who may open the file, but not reserve room in it).
    const QString path = QStringLiteral("/proc/version");
    if (!QFile::exists(path))
        QSKIP("needs /proc");
    const QByteArray before = readFile(path);
    QVERIFY(!before.isEmpty());
    // Either failure message is accepted, since which step fails depends on whether the process
    // may open the file.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("(Open|Write) Failure"));
    QVERIFY(!ShareTools::saveFileContent(path, "new"));
    QCOMPARE(readFile(path), before);
}

void tst_ShareTools::saveFileContentOnFullDiskKeepsOldContent()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.txt");
    QVERIFY(writeFile(path, "old content"));
    {
        // Room for a few bytes: the small write fails only when flushed.
        const FileFaults::FileSizeLimit full(4);
        if (!full.isActive())
            QSKIP("cannot limit the file size");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Write Failure"));
        QVERIFY(!ShareTools::saveFileContent(path, QByteArray(100, 'n')));
    }
    // The 100-byte write exceeded the 4-byte limit, yet the file must still hold its eleven old
    // bytes.
    QCOMPARE(readFile(path), QByteArray("old content"));
}

void tst_ShareTools::saveFileContentInReadOnlyFolderWritesInPlace()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("locked");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/config.txt");
    QVERIFY(writeFile(path, "old content"));
    // The file stays writable (0666) while its folder takes no new entries (0555), so the save can
    // only succeed by writing into the existing file.
    QVERIFY(FileFaults::setMode(dir.path(), 0755));
    QVERIFY(FileFaults::setMode(path, 0666));
    QVERIFY(FileFaults::setMode(folder, 0555));
    bool saved = false;
    {
        const FileFaults::OrdinaryUser user;
        saved = ShareTools::saveFileContent(path, "new");
    }
    // The folder is made writable again before any check, so a failing QVERIFY, which returns at
    // once, still lets QTemporaryDir delete it.
    QVERIFY(FileFaults::setMode(folder, 0755));
    QVERIFY(saved);
    QCOMPARE(readFile(path), QByteArray("new"));
}

// The FIFO must be refused with a warning and left in place as a FIFO, not replaced by a regular
// file.
void tst_ShareTools::saveFileContentRefusesSpecialFiles()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    QVERIFY(FileFaults::makeFifo(fifo));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a regular file"));
    QVERIFY(!ShareTools::saveFileContent(fifo, "data"));
    QVERIFY(QFileInfo::exists(fifo));
    QVERIFY(!QFileInfo(fifo).isFile());
}

void tst_ShareTools::fileContentRefusesSpecialFiles()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    QVERIFY(FileFaults::makeFifo(fifo));
    // Opening the FIFO would wait for a writer for ever.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a regular file"));
    QVERIFY(ShareTools::getFileContent(fifo).isNull());
    const QString endless = dir.filePath("zero");
    // A symbolic link to /dev/zero has an endless target; it must be refused as not a regular file
    // rather than read.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), endless));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a regular file"));
    QVERIFY(ShareTools::getFileContent(endless).isNull());
}

// The rectangle spans 0 to 10 on both axes. 10.00005 past the far corner still counts as inside,
// while 0.001 beyond any edge does not, so the tolerance lies between those two distances.
void tst_ShareTools::rectInTolerance_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("inside");
    QTest::newRow("inside") << QPointF(5, 5) << true;
    QTest::newRow("corner") << QPointF(0, 0) << true;
    QTest::newRow("just past the far corner") << QPointF(10.00005, 10) << true;
    QTest::newRow("right of the edge") << QPointF(10.001, 5) << false;
    QTest::newRow("left of the edge") << QPointF(-0.001, 5) << false;
    QTest::newRow("below") << QPointF(5, 10.001) << false;
    QTest::newRow("above") << QPointF(5, -0.001) << false;
}

void tst_ShareTools::rectInTolerance()
{
    QFETCH(QPointF, point);
    QFETCH(bool, inside);
    QCOMPARE(ShareTools::rectIn(QRectF(0, 0, 10, 10), point), inside);
}

// QTEST_MAIN builds the application object that the widget-based tests need before any QWidget is
// created.
QTEST_MAIN(tst_ShareTools)
#include "tst_sharetools.moc"
