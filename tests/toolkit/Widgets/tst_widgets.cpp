/*
 * Runs a Qt Test suite that builds the toolkit's widgets, drives them with synthetic mouse, enter,
 * leave, window-id and style-sheet input, and checks the signals they emit, the geometry they take
 * and the pixels they paint. Helpers in two anonymous namespaces do the shared work. They read
 * colours from grabbed images, build a grid-layout host for docking, record which widgets are
 * shown and count paint events. Each data-driven test has a `_data` slot of the same name that
 * fills its rows, which the test reads back with QFETCH. Tests that read pixels first show the
 * widget and wait for exposure, then grab it. Fault helpers from the test support library make
 * writes fail or create special files for the QR save tests.
 */
#include "Button/PushButton.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/SystemCallFaults.h"
#include "TestSupport/TestSupport.h"
#include "Widgets/CWidgetGroup.h"
#include "Widgets/CalendarEdit.h"
#include "Widgets/CheckWidget.h"
#include "Widgets/CoverWidget.h"
#include "Widgets/DisplayWidget.h"
#include "Widgets/DockWidget.h"
#include "Widgets/DockWidgetTitle.h"
#include "Widgets/DockableWindow.h"
#include "Widgets/Frame.h"
#include "Widgets/Line.h"
#include "Widgets/MenuStyleWidget.h"
#include "Widgets/PasswordStrengtrhWidget.h"
#include "Widgets/QRWidget.h"
#include "Widgets/QtQrEncode.h"
#include "Widgets/SplashScreen.h"
#include "Widgets/Widget.h"
#include "Widgets/WidgetChoosen.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Adds no code to the toolkit's Widget, so the style-sheet test sees exactly what Widget's own
// painting gives any subclass.
class StyledChild : public kivui::Widget
{
    Q_OBJECT
public:
    using kivui::Widget::Widget;
};

// The control case for the style-sheet test: a bare QWidget subclass that paints nothing of a
// style-sheet background by itself.
class PlainChild : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// Grabs the whole widget, children included, into a pixmap and reads one pixel; `pos` is in
// `widget`'s coordinates, so reading a child's spot from its parent window shows what the user
// would see there.
QColor colourAt(QWidget* widget, const QPoint& pos)
{
    return widget->grab().toImage().pixelColor(pos);
}

// A widget that shows a QR symbol through paintImage.
class QrCanvas : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Public so a test can set the text and also build the expected image from the same encoder.
    kivui::QtQrEncode encoder;

protected:
    // Hands the widget itself to the encoder as the paint target; the paint event's region is not
    // used.
    void paintEvent(QPaintEvent*) override { encoder.paintImage(this); }
};

// Normalises images to one format before comparing, because QImage equality also compares formats,
// and the images come as 1-bit QR output, grabbed pixmaps and loaded files.
QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// Row `y` of `image` as runs of colour letters: "R33 Y33 G33 B1".
QString colourRuns(const QImage& image, int y)
{
    // Colours are matched exactly, so blended or anti-aliased pixels become '?'; Qt::gray is
    // rgb(160, 160, 164), the background the strength-bar test paints behind the bar.
    const QList<QPair<QColor, QChar>> names
        = { { Qt::red, 'R' }, { Qt::yellow, 'Y' }, { Qt::green, 'G' }, { Qt::blue, 'B' }, { Qt::gray, 'g' } };
    QStringList runs;
    // Starts as a null character with a count of 0, so the first pixel never closes an empty run.
    QChar current;
    int count = 0;
    for (int x = 0; x < image.width(); ++x) {
        const QColor colour = image.pixelColor(x, y);
        QChar letter('?');
        for (const auto& name : names) {
            if (name.first == colour)
                letter = name.second;
        }
        // A run closes when the letter changes: 33 red pixels followed by a yellow one write
        // "R33", then counting restarts at the yellow pixel.
        if (letter != current && count > 0) {
            runs << QString("%1%2").arg(current).arg(count);
            count = 0;
        }
        current = letter;
        ++count;
    }
    // The last run has no following change to close it, so it is written after the loop.
    runs << QString("%1%2").arg(current).arg(count);
    return runs.join(' ');
}

} // namespace

// Each private slot is run as a test function in declaration order; slots ending in `_data` only
// supply rows for the slot of the same name.
class tst_Widgets : public QObject
{
    Q_OBJECT

private slots:
    void pressEmitsClickForEveryButton_data();
    void pressEmitsClickForEveryButton();
    void doubleClickEmitsOnceEach();
    void enterAndLeaveAreReported();
    void windowMayCloseFromItsClick_data();
    void windowMayCloseFromItsClick();
    void styleSheetBackgroundIsPainted();
    void coverFillsItselfWithNamedVeil();
    void coverDarkensAndSwallowsPresses();
    void frameAndLineAreInstantiable();

    void qrWidthFollowsText_data();
    void qrWidthFollowsText();
    void qrImageModules_data();
    void qrImageModules();
    void qrSaveImageWritesWholeFile();
    void qrSaveImageRefuses_data();
    void qrSaveImageRefuses();
    void qrSaveImageKeepsOldFileOnFailure_data();
    void qrSaveImageKeepsOldFileOnFailure();
    void qrSaveImageLeavesSpecialFiles();
    void qrPaintImageFillsTarget();
    void qrWidgetOutlinesModulesOverBackground();
    void qrWidgetSignalsEveryText();

    void strengthBarDefaults();
    void strengthBarSegments_data();
    void strengthBarSegments();
    void strengthBarSettersAlwaysSignal();
    void strengthBarTakesStyleSheetColours();

    void dockNeedsGridHost();
    void dockMovesGridIntoInnerWindow();
    void dockAllowedAreas_data();
    void dockAllowedAreas();
    void secondDockReusesDockWidget();
    void dockTitleWidgetTogglesEverySecondChange();
    void dockTitleTakesContentSize();
    void displayScalesImage_data();
    void displayScalesImage();
    void displayRebuildsOnlyWhenNeeded();
    void popupFrameHidesOnOutsidePress();
    void calendarEditParts();
    void calendarEditPicksDate();
    void calendarEditCalendarStaysOnScreen_data();
    void calendarEditCalendarStaysOnScreen();
    void checkWidgetClickAndCheck();
    void checkWidgetStretchesPicture();
    void chooserPaging();
    void chooserArrows_data();
    void chooserArrows();
    void chooserIgnoresNullAndRepeats();
    void groupClearRenumbers();
    void groupDropsDeletedAndHiddenWidgets();
    void chooserReachesEveryWidgetTakingPart_data();
    void chooserReachesEveryWidgetTakingPart();
    void splashDrawsMessageAndVersion();
    void splashStaysOnClickAndPaintsAtOnce();
};

// Three rows, one per mouse button, to show that the click signal does not depend on which button
// is pressed.
void tst_Widgets::pressEmitsClickForEveryButton_data()
{
    QTest::addColumn<int>("buttonValue");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

// Checks that the click signal fires on the press itself, that the release adds nothing, and that
// a single press and release never counts as a double click.
void tst_Widgets::pressEmitsClickForEveryButton()
{
    QFETCH(int, buttonValue);
    // The data column holds a plain int, cast back to the button enum here.
    const auto button = Qt::MouseButton(buttonValue);
    kivui::Widget widget;
    widget.resize(50, 50);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy clicked(&widget, &kivui::Widget::signalMouseClicked);
    QSignalSpy doubled(&widget, &kivui::Widget::signalDoubleClicked);
    QTest::mousePress(&widget, button, Qt::NoModifier, QPoint(10, 10));
    // A count of 1 straight after the press, before any release, shows the signal is tied to the
    // press.
    QCOMPARE(clicked.count(), 1);
    QTest::mouseRelease(&widget, button, Qt::NoModifier, QPoint(10, 10));
    // Still 1 after the release: releasing must not emit a second click.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(doubled.count(), 0);
}

void tst_Widgets::doubleClickEmitsOnceEach()
{
    kivui::Widget widget;
    widget.resize(50, 50);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy clicked(&widget, &kivui::Widget::signalMouseClicked);
    QSignalSpy doubled(&widget, &kivui::Widget::signalDoubleClicked);
    // Qt delivers press, release, double-click, release for a double click.
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The double click follows a full single click at the same point.
    QTest::mouseDClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Exactly one double-click signal, while the click count stays at the 1 from mouseClick, so
    // the double click adds no extra single click.
    QCOMPARE(doubled.count(), 1);
    QCOMPARE(clicked.count(), 1);
}

void tst_Widgets::windowMayCloseFromItsClick_data()
{
    // One row closes the window from the click signal, the other from the double-click signal.
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("click") << false;
    QTest::newRow("double click") << true;
}

// A client closes the widget's window from the widget's click signal:
// nothing runs on the deleted widget after the signal.
void tst_Widgets::windowMayCloseFromItsClick()
{
    QFETCH(bool, doubleClick);
    // QPointer turns null when the window is deleted, so the final check can tell it is gone
    // without touching freed memory.
    QPointer<QWidget> window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    auto* widget = new kivui::Widget(window);
    widget->setMinimumSize(120, 60);
    layout->addWidget(widget);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Deleting the window also deletes the widget, its child, while that widget is still inside
    // its own signal emission; any use of the widget afterwards would touch a deleted object and
    // likely crash.
    const auto close = [&window] { delete window; };
    if (doubleClick)
        connect(widget, &kivui::Widget::signalDoubleClicked, close);
    else
        connect(widget, &kivui::Widget::signalMouseClicked, close);
    // Events go in through the window handle, so Qt's normal delivery finds the widget under the
    // point, as for a real user.
    QWindow* handle = window->windowHandle();
    // The widget's centre in window coordinates, the coordinate space the window handle expects.
    const QPoint on = widget->mapTo(window, widget->rect().center());
    if (doubleClick)
        QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, on);
    else
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, on);
    // The window, and so the widget, were deleted from inside the signal and nothing crashed on
    // the way back out.
    QVERIFY(!window);
}

// Events are sent straight to the widget, so it need not be shown.
void tst_Widgets::enterAndLeaveAreReported()
{
    kivui::Widget widget;
    QSignalSpy entered(&widget, &kivui::Widget::signalMouseEnter);
    QSignalSpy left(&widget, &kivui::Widget::signalMouseLeave);
    // Local, window and screen positions are all (1, 1); only the event type matters here.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&widget, &enter);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
    QCOMPARE(left.count(), 1);
    QCOMPARE(entered.count(), 1);
}

void tst_Widgets::styleSheetBackgroundIsPainted()
{
    QWidget window;
    // One rule, chosen by object name, gives both children the same red background, so any
    // difference comes from how each class paints.
    window.setStyleSheet("#styled, #plain { background: rgb(200, 0, 0); }");
    auto* styled = new StyledChild(&window);
    styled->setObjectName("styled");
    // The styled child covers x 0..39 and the plain one x 50..89, so their centres (20, 20) and
    // (70, 20) are read apart.
    styled->setGeometry(0, 0, 40, 40);
    auto* plain = new PlainChild(&window);
    plain->setObjectName("plain");
    plain->setGeometry(50, 0, 40, 40);
    window.resize(100, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Read from the window, as the user sees it.
    QCOMPARE(colourAt(&window, styled->geometry().center()), QColor(200, 0, 0));
    // Without PE_Widget painting the subclass shows none of its style sheet.
    QVERIFY(colourAt(&window, plain->geometry().center()) != QColor(200, 0, 0));
}

// Checks that the cover is translucent from construction and that its inner veil child fills the
// cover's whole rectangle.
void tst_Widgets::coverFillsItselfWithNamedVeil()
{
    kivui::CoverWidget cover;
    // Set by the constructor, before any style sheet is applied.
    QVERIFY(cover.testAttribute(Qt::WA_TranslucentBackground));
    // The veil is looked up by its object name, the same name the style sheet in the next test
    // selects on.
    auto* veil = cover.findChild<QWidget*>("m_cover");
    QVERIFY(veil);
    cover.resize(120, 80);
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    // After showing at 120 x 80 the veil has the cover's full size, placed at its origin.
    QCOMPARE(veil->geometry(), QRect(0, 0, 120, 80));
}

// Checks that a cover laid over a window darkens what is under it without blacking it out, and
// that it takes presses meant for widgets beneath.
void tst_Widgets::coverDarkensAndSwallowsPresses()
{
    QWidget window;
    // The toolkit's own rule lives in its compiled-in sheet; the test sets the
    // same rule so it does not depend on the resource bundle.
    window.setStyleSheet("QWidget#window { background: rgb(255, 255, 255); }"
                         "kivui--CoverWidget QWidget#m_cover { background: rgba(0,0,0,40%); }");
    window.setObjectName("window");
    auto* button = new QPushButton("Covered", &window);
    button->setGeometry(10, 10, 80, 30);
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // (150, 80) lies outside the button's rectangle (x 10..89, y 10..39), so it reads the plain
    // white window background.
    const QColor before = colourAt(&window, QPoint(150, 80));

    auto* cover = new kivui::CoverWidget(&window);
    cover->setObjectName("MainWindow__CoverWidget");
    // The cover spans the whole window, button included.
    cover->setGeometry(window.rect());
    cover->show();
    cover->raise();
    // Lets the cover's show and geometry events be handled before the window is grabbed again.
    QApplication::processEvents();

    const QColor after = colourAt(&window, QPoint(150, 80));
    // A 40% black veil over white is expected to drop lightness from 255 to around 153, so it must
    // be lower than before.
    QVERIFY2(after.lightness() < before.lightness(), qPrintable(QString("%1 -> %2").arg(before.name(), after.name())));
    // Above zero: the veil dims but does not hide what is behind it.
    QVERIFY(after.lightness() > 0);

    QSignalSpy coverClicked(cover, &kivui::Widget::signalMouseClicked);
    QSignalSpy buttonClicked(button, &QPushButton::clicked);
    // Through the window, so Qt routes the press to the widget under the pointer.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, button->geometry().center());
    // The cover takes the press as its own click, and the button under it never sees it.
    QCOMPARE(coverClicked.count(), 1);
    QCOMPARE(buttonClicked.count(), 0);
}

// Checks that both classes forward their constructor arguments: a parent makes the frame a child,
// and window flags reach the line.
void tst_Widgets::frameAndLineAreInstantiable()
{
    QWidget parent;
    kivui::Frame frame(&parent);
    QCOMPARE(frame.parentWidget(), &parent);
    QVERIFY(!frame.isWindow());
    kivui::Line line(nullptr, Qt::Tool);
    // Masking with WindowType_Mask compares only the window type, ignoring any hint flags the
    // class adds.
    QCOMPARE(line.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
}

void tst_Widgets::qrWidthFollowsText_data()
{
    // Each row pairs a text with the expected symbol width in modules, which is 17 + 4 × version
    // under the QR standard, or 0 when no symbol fits.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    // Version 1 at level L holds 17 bytes in 8-bit mode.
    QTest::newRow("17 bytes") << "abcdefghijklmnopq" << 21;
    // One byte too many for version 1 moves the symbol to version 2: 17 + 4 × 2 = 25.
    QTest::newRow("18 bytes") << "abcdefghijklmnopqr" << 25;
    // Six characters, 18 bytes of UTF-8: they are encoded, not turned into '?'.
    QTest::newRow("Chinese as UTF-8") << QString::fromUtf8("二维码二维码") << 25;
    // 2953 bytes is the most version 40 holds at level L: 17 + 4 × 40 = 177 modules.
    QTest::newRow("largest symbol") << QString(2953, 'a') << 177;
    // One byte more fits no version, and the encoder reports width 0.
    QTest::newRow("too long for any version") << QString(2954, 'a') << 0;
}

void tst_Widgets::qrWidthFollowsText()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    kivui::QtQrEncode encoder;
    // A fresh encoder has no symbol yet.
    QCOMPARE(encoder.QRWidth(), 0);
    encoder.setString(text);
    QCOMPARE(encoder.QRWidth(), width);
    // The text is kept as given even when no symbol could be made from it, as in the last row.
    QCOMPARE(encoder.stringValue(), text);
    // A refused text replaces an earlier symbol with none.
    encoder.setString("abc");
    encoder.setString(QString(3000, 'x'));
    QCOMPARE(encoder.QRWidth(), 0);
}

void tst_Widgets::qrImageModules_data()
{
    // The module size is the image size divided by 21 modules, truncated: 210 gives 10, and 100
    // gives 4, with 100 − 84 = 16 px left over.
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("module");
    QTest::newRow("210 px, exact") << 210 << 10;
    QTest::newRow("100 px, 16 px left over") << 100 << 4;
    QTest::newRow("21 px, one per module") << 21 << 1;
    // 20 / 21 truncates to 0, so no module can be drawn at all.
    QTest::newRow("20 px, too small to draw") << 20 << 0;
}

void tst_Widgets::qrImageModules()
{
    QFETCH(int, size);
    QFETCH(int, module);
    kivui::QtQrEncode encoder;
    encoder.setString("kivui.example");
    // The 13-byte text fits version 1, so the symbol is 21 modules wide.
    QCOMPARE(encoder.QRWidth(), 21);
    // At 21 px each module is one pixel, which makes this image the reference for every larger
    // size.
    const QImage oneToOne = rgb(encoder.QRCode(21));
    // Finder pattern: dark corner, light ring inside, dark centre.
    QCOMPARE(oneToOne.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(oneToOne.pixelColor(1, 1), QColor(Qt::white));
    QCOMPARE(oneToOne.pixelColor(3, 3), QColor(Qt::black));

    const QImage image = encoder.QRCode(size);
    // QRCode returns a 1-bit image of exactly the requested size, whatever the module size.
    QCOMPARE(image.format(), QImage::Format_Mono);
    QCOMPARE(image.size(), QSize(size, size));
    // The area covered by modules: 21 × 4 = 84 px for a 100 px image, with the rest left white.
    const int drawn = 21 * module;
    QImage expected(size, size, QImage::Format_RGB32);
    expected.fill(Qt::white);
    // With a module size of 0 nothing is drawn, so the expected image stays all white.
    if (drawn > 0) {
        QPainter painter(&expected);
        // QImage::scaled defaults to fast, non-smoothing scaling, so each reference pixel becomes
        // a solid module × module block.
        painter.drawImage(0, 0, oneToOne.scaled(drawn, drawn));
    }
    QCOMPARE(rgb(image), expected);
}

// Checks that saving writes a PNG with the same pixels as QRCode at that size, and that it leaves
// no other file in the folder.
void tst_Widgets::qrSaveImageWritesWholeFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    kivui::QtQrEncode encoder;
    encoder.setString("saved");
    const QString path = dir.filePath("qr.png");
    // The return value reports success.
    QVERIFY(encoder.saveImage(path, 105));
    const QImage read(path);
    QCOMPARE(read.size(), QSize(105, 105));
    // PNG is lossless, so the saved pixels must equal the in-memory image once both are converted
    // to RGB32.
    QCOMPARE(rgb(read), rgb(encoder.QRCode(105)));
    // Only the target file remains, with no temporary file left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList("qr.png"));
}

// Rows that saveImage must refuse: sizes that are not positive, no name, a suffix with no known
// image format, and a folder that does not exist.
void tst_Widgets::qrSaveImageRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::newRow("size 0") << "qr.png" << 0;
    QTest::newRow("negative size") << "qr.png" << -5;
    QTest::newRow("empty name") << QString() << 100;
    // The target is the existing file itself, so a refusal must also leave its contents alone.
    QTest::newRow("unknown format") << "old.xyz" << 100;
    QTest::newRow("missing folder") << "missing/qr.png" << 100;
}

void tst_Widgets::qrSaveImageRefuses()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A file already there stays as it was.
    QFile old(dir.filePath("old.xyz"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();

    kivui::QtQrEncode encoder;
    encoder.setString("refused");
    // An empty name is passed through unchanged; every other name is placed inside the temporary
    // folder.
    QVERIFY(!encoder.saveImage(name.isEmpty() ? name : dir.filePath(name), size));
    // The refusal creates nothing, neither a file, a temporary file nor the missing folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList("old.xyz"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old contents"));
}

void tst_Widgets::qrSaveImageKeepsOldFileOnFailure_data()
{
    // Each row names a fault kind that the disk-fault helper makes the save run into.
    QTest::addColumn<QString>("fault");
    QTest::newRow("disk full") << "full";
    QTest::newRow("write fails") << "write";
    QTest::newRow("fsync fails") << "fsync";
}

void tst_Widgets::qrSaveImageKeepsOldFileOnFailure()
{
    QFETCH(QString, fault);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("qr.png");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old picture");
    old.close();

    kivui::QtQrEncode encoder;
    encoder.setString("saved on a failing disk");
    bool saved = true;
    {
        // The fault lasts only for this block, so the checks below read the folder normally.
        const SystemCallFaults::DiskFault disk(fault, dir.path(), 64);
        // The save must log a warning matching this pattern; QTest reports a failure if the
        // expected message never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write"));
        saved = encoder.saveImage(path, 210);
    }
    // The failed save must be reported.
    QVERIFY(!saved);
    QVERIFY(old.open(QIODevice::ReadOnly));
    // The file that was there before keeps its old bytes after the failed save.
    QCOMPARE(old.readAll(), QByteArray("old picture"));
    // Hidden files are listed too, so a leftover hidden temporary file would show up here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList("qr.png"));
}

// A FIFO or a device given as the file is refused, not replaced by a
// regular file (nor written into).
void tst_Widgets::qrSaveImageLeavesSpecialFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath("qr.png");
    // Creates a named pipe at the target path.
    QVERIFY(FileFaults::makeFifo(fifo));
    kivui::QtQrEncode encoder;
    encoder.setString("special");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a regular file"));
    QVERIFY(!encoder.saveImage(fifo, 105));
    QVERIFY(QFileInfo::exists(fifo));
    // The path still exists and is still not a regular file, so it was neither replaced nor turned
    // into one.
    QVERIFY(!QFileInfo(fifo).isFile());
    // The System filter lists special files such as the FIFO, so any other entry created by the
    // save would show up here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList("qr.png"));
}

// Checks that paintImage draws the symbol at the size for the target's width and fills the rest of
// the target white.
void tst_Widgets::qrPaintImageFillsTarget()
{
    QrCanvas canvas;
    canvas.encoder.setString("canvas");
    // 63 px is 3 px per module, and the extra height leaves a 7 px strip under the symbol.
    canvas.setFixedSize(63, 70);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    // White everywhere the symbol leaves, including the strip below it.
    QImage expected(63, 70, QImage::Format_RGB32);
    expected.fill(Qt::white);
    // The temporary QPainter ends at the end of this statement, which finishes the drawing before
    // the comparison.
    QPainter(&expected).drawImage(0, 0, rgb(canvas.encoder.QRCode(63)));
    QCOMPARE(rgb(canvas.grab().toImage()), expected);
}

// Checks that the QR widget paints only its dark modules, so the parent's background shows through
// the light ones and around the widget.
void tst_Widgets::qrWidgetOutlinesModulesOverBackground()
{
    QWidget window;
    window.setStyleSheet("#behind { background: red; }");
    window.setObjectName("behind");
    // A plain QWidget paints its style-sheet background only with this attribute, which makes the
    // red visible.
    window.setAttribute(Qt::WA_StyledBackground);
    auto* qr = new kivui::QRWidget(&window);
    qr->setText("kivui.example");
    // 105 px is exactly 5 px per module for a 21-module symbol.
    qr->setGeometry(0, 0, 105, 105);
    window.resize(120, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shown = window.grab().toImage();
    // 5 px modules: the finder's dark corner, its light ring showing the red
    // behind, and the one-pixel outline of the dark module left of the ring.
    QCOMPARE(shown.pixelColor(2, 2), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(7, 7), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(5, 7), QColor(Qt::black));
    // (112, 112) lies outside the 105 × 105 widget, where only the window's red can show.
    QCOMPARE(shown.pixelColor(112, 112), QColor(Qt::red));
}

// Checks that setting the same text twice still signals each time, and that the text is readable
// through its getter and as a property.
void tst_Widgets::qrWidgetSignalsEveryText()
{
    kivui::QRWidget qr;
    QSignalSpy changed(&qr, &kivui::QRWidget::textChanged);
    qr.setText("same");
    qr.setText("same");
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toString(), QString("same"));
    QCOMPARE(qr.text(), QString("same"));
    // Reading by name goes through the meta-object, so `text` must be declared as a property.
    QCOMPARE(qr.property("text").toString(), QString("same"));
    // The widget reports the width of the symbol it encoded, 21 for this short text.
    QCOMPARE(qr.QRWidth(), 21);
}

// Checks the bar's default colours, strength and display mode, that its enums are registered by
// name, and what the defaults paint.
void tst_Widgets::strengthBarDefaults()
{
    QWidget window;
    // Qt::gray, so pixels the bar leaves unpainted read as 'g' in the colour runs.
    window.setStyleSheet("#behind { background: rgb(160, 160, 164); }");
    window.setObjectName("behind");
    window.setAttribute(Qt::WA_StyledBackground);
    auto* bar = new kivui::PasswordStrengtrhWidget(&window);
    // A transparent low-level colour lets whatever is behind the bar show through.
    QCOMPARE(bar->lowLevelColor(), QColor(Qt::transparent));
    QCOMPARE(bar->weakColor(), QColor(Qt::red));
    QCOMPARE(bar->mediumColor(), QColor(Qt::yellow));
    QCOMPARE(bar->strongColor(), QColor(Qt::green));
    // The default strength and mode, as raw values, are the pair used by the "unrated" row of
    // strengthBarSegments_data.
    QCOMPARE(int(bar->passwordStrength()), 0x111);
    QCOMPARE(int(bar->displayMode()), 0x1000);
    // The types must be known to QMetaType under these names to travel in QVariants and
    // properties.
    QVERIFY(QMetaType::type("PasswordStrengtrhWidget::PasswordStrength") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("PasswordStrengtrhWidget::DisplayMode") != QMetaType::UnknownType);

    bar->setGeometry(0, 0, 100, 6);
    window.resize(100, 6);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Row 3 of the 6 px bar: with the transparent low-level colour, all 100 pixels show the gray
    // behind.
    QCOMPARE(colourRuns(window.grab().toImage(), 3), QString("g100"));
    bar->setDisplayMode(kivui::PasswordStrengtrhWidget::MaskStrength);
    // Only the display mode changes, and the first 33 pixels turn red.
    QCOMPARE(colourRuns(window.grab().toImage(), 3), QString("R33 g67"));
}

void tst_Widgets::strengthBarSegments_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("strength");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("runs");
    // The constructor gets blue as the low-level colour, then red, yellow and green, so B marks
    // pixels left in the low-level colour; at 100 px three 33 px segments leave one blue pixel.
    QTest::newRow("100, graded") << 100 << 0x100 << 0x100 << "R33 Y33 G33 B1";
    // At 101 px the segments are 34, 33 and 34, covering the whole width with nothing left over.
    QTest::newRow("101, graded") << 101 << 0x100 << 0x100 << "R34 Y33 G34";
    QTest::newRow("strong") << 100 << 0x100 << 0x1000 << "G99 B1";
    QTest::newRow("medium") << 100 << 0x10 << 0x1000 << "Y66 B34";
    QTest::newRow("medium, graded") << 100 << 0x10 << 0x100 << "R33 Y33 B34";
    QTest::newRow("weak") << 100 << 0x110 << 0x1000 << "R33 B67";
    QTest::newRow("unrated") << 100 << 0x111 << 0x1000 << "B100";
    QTest::newRow("unrated, masked") << 100 << 0x111 << 0x1 << "R33 B67";
    QTest::newRow("0x11 masked is medium") << 100 << 0x11 << 0x1 << "Y66 B34";
    QTest::newRow("0x101 masked is strong") << 100 << 0x101 << 0x101 << "R33 Y33 G33 B1";
    QTest::newRow("0x101 unmasked") << 100 << 0x101 << 0x1000 << "B100";
}

void tst_Widgets::strengthBarSegments()
{
    QFETCH(int, width);
    QFETCH(int, strength);
    QFETCH(int, mode);
    QFETCH(QString, runs);
    // Sizes each bar from the row and compares its painted colour runs with the row's expected
    // string.
    kivui::PasswordStrengtrhWidget bar(Qt::blue, Qt::red, Qt::yellow, Qt::green,
        kivui::PasswordStrengtrhWidget::PasswordStrength(strength), kivui::PasswordStrengtrhWidget::DisplayMode(mode));
    // 4 px high, so both the top row and the bottom row can be checked.
    bar.resize(width, 4);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QImage shown = bar.grab().toImage();
    QCOMPARE(colourRuns(shown, 0), runs);
    // The same runs on rows 0 and 3 show that each segment fills the bar's full height.
    QCOMPARE(colourRuns(shown, 3), runs);
}

// Checks that setters signal even when the value does not change, and that the display mode can be
// set through the property system.
void tst_Widgets::strengthBarSettersAlwaysSignal()
{
    kivui::PasswordStrengtrhWidget bar;
    QSignalSpy weak(&bar, &kivui::PasswordStrengtrhWidget::weakColorChanged);
    QSignalSpy strength(&bar, &kivui::PasswordStrengtrhWidget::passwordStrengthChanged);
    QSignalSpy mode(&bar, &kivui::PasswordStrengtrhWidget::displayModeChanged);
    bar.setWeakColor(bar.weakColor());
    // The colour passed in equals the current one, yet one signal comes.
    QCOMPARE(weak.count(), 1);
    bar.setPasswordStrength(kivui::PasswordStrengtrhWidget::Strong);
    bar.setPasswordStrength(kivui::PasswordStrengtrhWidget::Strong);
    // Two identical calls give two signals.
    QCOMPARE(strength.count(), 2);
    QCOMPARE(bar.passwordStrength(), kivui::PasswordStrengtrhWidget::Strong);
    // setProperty returns true only if the enum value wrapped in a QVariant is accepted as the
    // property's type.
    QVERIFY(bar.setProperty("displayMode", QVariant::fromValue(kivui::PasswordStrengtrhWidget::GradedColors)));
    QCOMPARE(mode.count(), 1);
    QCOMPARE(bar.displayMode(), kivui::PasswordStrengtrhWidget::GradedColors);
}

// Checks that `qproperty-` rules in a style sheet set the bar's colour properties.
void tst_Widgets::strengthBarTakesStyleSheetColours()
{
    kivui::PasswordStrengtrhWidget bar;
    // Style sheets write a namespaced class name with "--" in place of "::".
    bar.setStyleSheet("kivui--PasswordStrengtrhWidget { qproperty-weakColor: rgb(1, 2, 3); "
                      "qproperty-lowLevelColor: rgb(4, 5, 6); }");
    // The sheet's property rules are applied when the widget is polished, which this forces
    // without showing it.
    bar.ensurePolished();
    QCOMPARE(bar.weakColor(), QColor(1, 2, 3));
    QCOMPARE(bar.lowLevelColor(), QColor(4, 5, 6));
}

namespace {

// A host whose grid holds four labels at (0, 0) to (1, 1).
struct GridHost
{
    QWidget host;
    // Parented to the host, which owns the layout from here on.
    QGridLayout* grid = new QGridLayout(&host);
    QList<QLabel*> labels;

    GridHost()
    {
        // Two different spacings, so a test can tell that both were carried into the inner
        // window's grid.
        grid->setHorizontalSpacing(7);
        grid->setVerticalSpacing(3);
        for (int i = 0; i < 4; ++i) {
            labels << new QLabel(QString::number(i));
            // Label i goes to row i / 2, column i % 2: label 2 sits at (1, 0) and label 3 at (1,
            // 1).
            grid->addWidget(labels.last(), i / 2, i % 2);
        }
    }
};

// After docking, cell (0, 0) of the host's grid holds a stacked widget whose first page is the
// inner main window; the helper returns null when either is not there.
QMainWindow* innerWindow(QGridLayout* hostGrid)
{
    auto* stacked = qobject_cast<QStackedWidget*>(hostGrid->itemAtPosition(0, 0)->widget());
    return stacked ? qobject_cast<QMainWindow*>(stacked->widget(0)) : nullptr;
}

// Uses isHidden, not isVisible, so the result reflects the widget's own state even when its window
// has never been shown.
QList<bool> shownOf(const QList<QWidget*>& widgets)
{
    QList<bool> shown;
    for (QWidget* widget : widgets)
        shown << !widget->isHidden();
    return shown;
}

// Positions are 1-based: shownRange(7, 2, 6) gives false, true, true, true, true, true, false.
QList<bool> shownRange(int count, int first, int last)
{
    QList<bool> shown;
    for (int i = 1; i <= count; ++i)
        shown << (i >= first && i <= last);
    return shown;
}

// Maps the global point into the receiver's coordinates and sends the press straight to it,
// skipping Qt's search for the widget under the pointer.
void sendPress(QWidget* receiver, const QPoint& global)
{
    QMouseEvent press(QEvent::MouseButtonPress, receiver->mapFromGlobal(global), global, Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(receiver, &press);
}

// Counts paint events on the widget it filters.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets each paint event go on to the widget.
        return false;
    }
};

} // namespace

// Checks that docking needs a host with a grid layout: a box-layout host or no host creates no
// dock and leaves the host's contents alone.
void tst_Widgets::dockNeedsGridHost()
{
    QWidget host;
    auto* box = new QHBoxLayout(&host);
    auto* label = new QLabel("kept");
    box->addWidget(label);
    QLabel content("docked");
    kivui::DockableWindow dockable;
    dockable.SetDockWidget(&host, &content, Qt::LeftDockWidgetArea, nullptr, QString());
    dockable.SetDockWidget(nullptr, &content, Qt::LeftDockWidgetArea, nullptr, QString());
    // Neither call created a dock widget.
    QVERIFY(!dockable.dockWidget());
    QCOMPARE(box->count(), 1);
    // The label keeps its parent and its place in the box layout.
    QCOMPARE(label->parentWidget(), &host);
    // Called with no dock widget present; reaching the end of the test without a crash is the
    // check.
    dockable.SetAllowedAreas(Qt::AllDockWidgetAreas);
}

// Checks that docking moves the host's grid into the central widget of an inner main window and
// adds the content as a dock in the requested area.
void tst_Widgets::dockMovesGridIntoInnerWindow()
{
    GridHost host;
    auto* content = new QLabel("docked");
    kivui::DockableWindow dockable;
    dockable.SetDockWidget(&host.host, content, Qt::RightDockWidgetArea, nullptr, QString());

    // The grid now holds a single item, the stacked widget that carries the inner window.
    QCOMPARE(host.grid->count(), 1);
    QMainWindow* inner = innerWindow(host.grid);
    QVERIFY(inner);
    // The inner window has its context menu turned off.
    QCOMPARE(inner->contextMenuPolicy(), Qt::NoContextMenu);
    auto* centralGrid = qobject_cast<QGridLayout*>(inner->centralWidget()->layout());
    QVERIFY(centralGrid);
    // Both spacings from GridHost reach the new central grid.
    QCOMPARE(centralGrid->horizontalSpacing(), 7);
    QCOMPARE(centralGrid->verticalSpacing(), 3);
    // Each label keeps its original row and column.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(centralGrid->itemAtPosition(i / 2, i % 2)->widget(), host.labels.at(i));

    kivui::DockWidget* dock = dockable.dockWidget();
    QVERIFY(dock);
    QCOMPARE(dock->widget(), content);
    QCOMPARE(inner->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    // The dock can be moved and floated, but not closed.
    QCOMPARE(dock->features(), QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    // SetAllowedAreas is passed on to the dock widget.
    dockable.SetAllowedAreas(Qt::TopDockWidgetArea);
    QCOMPARE(dock->allowedAreas(), Qt::TopDockWidgetArea);
}

void tst_Widgets::dockAllowedAreas_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("allowed");
    // Docking on a side allows both sides; docking at the top or bottom allows both ends.
    const int sides = Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea;
    const int ends = Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea;
    QTest::newRow("left") << int(Qt::LeftDockWidgetArea) << sides;
    QTest::newRow("right") << int(Qt::RightDockWidgetArea) << sides;
    QTest::newRow("top") << int(Qt::TopDockWidgetArea) << ends;
    QTest::newRow("bottom") << int(Qt::BottomDockWidgetArea) << ends;
}

// Checks that each area keeps the dock in that area and limits its moves to the matching pair.
void tst_Widgets::dockAllowedAreas()
{
    QFETCH(int, area);
    QFETCH(int, allowed);
    GridHost host;
    kivui::DockableWindow dockable;
    dockable.SetDockWidget(&host.host, new QLabel("docked"), Qt::DockWidgetArea(area), nullptr, QString());
    QCOMPARE(int(dockable.dockWidget()->allowedAreas()), allowed);
    QCOMPARE(int(innerWindow(host.grid)->dockWidgetArea(dockable.dockWidget())), area);
}

// Checks that docking again on the same host reuses the existing dock widget, swapping in the new
// content, title widget and title text.
void tst_Widgets::secondDockReusesDockWidget()
{
    GridHost host;
    kivui::DockableWindow dockable;
    dockable.SetDockWidget(&host.host, new QLabel("first"), Qt::LeftDockWidgetArea, nullptr, QString());
    kivui::DockWidget* dock = dockable.dockWidget();
    auto* second = new QLabel("second");
    // The dock widget does not own its title widget.
    QLabel title("title");
    dockable.SetDockWidget(&host.host, second, Qt::LeftDockWidgetArea, &title, "Second");
    QCOMPARE(dockable.dockWidget(), dock);
    QCOMPARE(dock->widget(), second);
    QCOMPARE(dock->windowTitle(), QString("Second"));
    // The title widget passed in is hidden after docking.
    QVERIFY(title.isHidden());
}

// Checks the dock widget's default areas and how window-id changes switch its title widget between
// hidden and shown.
void tst_Widgets::dockTitleWidgetTogglesEverySecondChange()
{
    kivui::DockWidget dock;
    // A new dock widget allows only the left and right areas.
    QCOMPARE(int(dock.allowedAreas()), int(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea));
    QLabel title("title");
    title.show();
    dock.SetTitleWidget(&title, "Tools");
    QCOMPARE(dock.windowTitle(), QString("Tools"));
    // Setting a title widget hides it straight away.
    QVERIFY(title.isHidden());
    // Hidden after the 1st window-id change, shown after the 2nd, hidden
    // again after the 4th, shown after the 6th, hidden after the 8th.
    const QList<bool> hiddenAfter = { true, false, false, true, true, false, false, true };
    for (int change = 0; change < hiddenAfter.size(); ++change) {
        QEvent winIdChange(QEvent::WinIdChange);
        // Sent directly, as if the native window had been recreated.
        QApplication::sendEvent(&dock, &winIdChange);
        QVERIFY2(title.isHidden() == hiddenAfter.at(change), qPrintable(QString("change %1").arg(change + 1)));
    }
    // A null title widget still sets the window title.
    dock.SetTitleWidget(nullptr, "Plain");
    QCOMPARE(dock.windowTitle(), QString("Plain"));
}

// Checks that the title wrapper takes the content as its child and reports the content's size
// hints as its own.
void tst_Widgets::dockTitleTakesContentSize()
{
    // Never deleted by the test; the title becomes its parent and deletes it.
    auto* content = new QPushButton("A fairly long title button");
    kivui::DockWidgetTitle title(content);
    QCOMPARE(title.sizeHint(), content->sizeHint());
    QCOMPARE(title.minimumSizeHint(), content->minimumSizeHint());
    QCOMPARE(content->parentWidget(), &title);
}

void tst_Widgets::displayScalesImage_data()
{
    // The reduced size is the image's 200 × 100 times scale / 100, truncated: 33% gives 66 × 33.
    QTest::addColumn<float>("scale");
    QTest::addColumn<QSize>("reduced");
    QTest::newRow("50 %") << 50.0f << QSize(100, 50);
    QTest::newRow("100 %") << 100.0f << QSize(200, 100);
    QTest::newRow("10 %") << 10.0f << QSize(20, 10);
    QTest::newRow("33 %, truncated") << 33.0f << QSize(66, 33);
    // A scale of 0 gives an empty image, and no pixmap is shown.
    QTest::newRow("0 %") << 0.0f << QSize(0, 0);
}

void tst_Widgets::displayScalesImage()
{
    QFETCH(float, scale);
    QFETCH(QSize, reduced);
    // A checkerboard of 10 px red and blue squares, so any shift or blur in scaling changes the
    // compared pixels.
    QImage image(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x)
            image.setPixel(x, y, ((x / 10 + y / 10) % 2) ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    }
    kivui::DisplayWidget display(image, scale);
    display.resize(300, 150);
    display.show();
    QVERIFY(QTest::qWaitForWindowExposed(&display));
    QCOMPARE(display.reducedImage().size(), reduced);
    const QImage shown = display.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // With an empty reduced image there is nothing to show, and the pixmap stays null.
    if (reduced.isEmpty()) {
        QVERIFY(display.shownPixmap().isNull());
        return;
    }
    // The reduced image is stretched to the widget's full 300 × 150.
    QCOMPARE(display.shownPixmap().size(), QSize(300, 150));
    // QImage::scaled defaults to ignoring the aspect ratio, so the widget must stretch its reduced
    // image the same way.
    QCOMPARE(shown, display.reducedImage().scaled(300, 150).convertToFormat(QImage::Format_RGB32));
}

// Checks that the shown pixmap is rebuilt when the widget's size changes, and not on every
// repaint.
void tst_Widgets::displayRebuildsOnlyWhenNeeded()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    kivui::DisplayWidget display;
    display.setImage(image);
    // Setting an image without a scale gives an empty reduced image.
    QCOMPARE(display.reducedImage().size(), QSize(0, 0));
    display.setScale(50);
    display.resize(120, 60);
    display.show();
    QVERIFY(QTest::qWaitForWindowExposed(&display));
    // repaint paints synchronously, so the pixmap exists as soon as it returns.
    display.repaint();
    // The cache key identifies one pixmap; an equal key after the next repaint means it was not
    // rebuilt.
    const qint64 first = display.shownPixmap().cacheKey();
    display.repaint();
    QCOMPARE(display.shownPixmap().cacheKey(), first);
    display.resize(130, 60);
    display.repaint();
    // A new size gives a new pixmap matching the widget's new 130 × 60.
    QVERIFY(display.shownPixmap().cacheKey() != first);
    QCOMPARE(display.shownPixmap().size(), QSize(130, 60));
}

// Checks the popup's flags and frame, that it takes ownership of its content, and that a press
// outside it, but not inside, hides it.
void tst_Widgets::popupFrameHidesOnOutsidePress()
{
    kivui::MenuStyleWidget popup;
    QCOMPARE(popup.windowFlags() & Qt::Popup, Qt::Popup);
    QCOMPARE(popup.frameStyle(), 0);
    // A null content widget is accepted.
    popup.SetContentWidget(nullptr);
    auto* content = new QLabel("inside");
    popup.SetContentWidget(content);
    QCOMPARE(content->parentWidget(), &popup);
    popup.setGeometry(100, 100, 120, 60);
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    // (150, 130) lies inside the popup's global rectangle (x 100..219, y 100..159), so it stays
    // open.
    sendPress(&popup, QPoint(150, 130));
    QVERIFY(popup.isVisible());
    // (20, 20) lies outside the popup, which hides it.
    sendPress(&popup, QPoint(20, 20));
    QVERIFY(!popup.isVisible());
    // With this attribute, the press that closed the popup is not replayed to the widget under it.
    QVERIFY(popup.testAttribute(Qt::WA_NoMouseReplay));
}

// Checks the field's name, size, base size and named children, and that deleting the field also
// deletes its calendar.
void tst_Widgets::calendarEditParts()
{
    // QPointer turns null once the calendar is deleted, which the check after the block depends
    // on.
    QPointer<QCalendarWidget> calendar;
    {
        auto* edit = new kivui::CalendarEdit;
        QCOMPARE(edit->objectName(), QString("CalendarEdit"));
        QCOMPARE(edit->size(), QSize(173, 22));
        QCOMPARE(edit->baseSize(), QSize(139, 40));
        QVERIFY(edit->findChild<QLineEdit*>("m_lineEditCalendar"));
        // The button that opens the calendar shows no text.
        QVERIFY(edit->findChild<QToolButton*>("m_btnShowCalendar")->text().isEmpty());
        calendar = edit->calendarWidget();
        QVERIFY(calendar);
        // The calendar stays hidden until the button is clicked.
        QVERIFY(calendar->isHidden());
        delete edit;
    }
    // Owned by the field even without a parent.
    QVERIFY(!calendar);
}

// Checks that the calendar opens just below the field showing the field's date, and that picking a
// day writes it back and closes the calendar.
void tst_Widgets::calendarEditPicksDate()
{
    kivui::CalendarEdit edit;
    auto* line = edit.findChild<QLineEdit*>("m_lineEditCalendar");
    // Written as yyyy-MM-dd, the format that is read back when a day is picked.
    line->setText("2024-02-29");
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.findChild<QToolButton*>("m_btnShowCalendar")->click();
    QCalendarWidget* calendar = edit.calendarWidget();
    // Waits, because the popup may become visible only after events have been handled.
    QTRY_VERIFY(calendar->isVisible());
    // The calendar opens on the date parsed from the field's text.
    QCOMPARE(calendar->selectedDate(), QDate(2024, 2, 29));
    // Just below the field (the popup's frame may shift it by a pixel or two).
    const QPoint below = edit.mapToGlobal(QPoint(0, edit.height()));
    QVERIFY(calendar->geometry().top() >= below.y());
    QVERIFY(qAbs(calendar->geometry().left() - below.x()) <= 2);
    // When this environment variable names a folder, the calendar is saved there as a picture.
    if (qEnvironmentVariableIsSet("LUMORA_SHOTS"))
        calendar->grab().save(qEnvironmentVariable("LUMORA_SHOTS") + "/calendaredit.png");
    // Emitting the calendar's own signal stands in for clicking a day.
    emit calendar->clicked(QDate(2024, 3, 5));
    QCOMPARE(line->text(), QString("2024-03-05"));
    // Picking a day closes the calendar.
    QVERIFY(!calendar->isVisible());
}

void tst_Widgets::calendarEditCalendarStaysOnScreen_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("filledAfterShowing");
    // Ten rows: each of five screen places, with and without the client look.
    for (const bool sheets : { false, true }) {
        const char* look = sheets ? "sheets" : "bare";
        for (const char* place : { "top left", "top right", "bottom left", "bottom right", "middle" }) {
            // At the bottom places the text is set only after the window is shown, so both orders
            // of filling the field are tried.
            const bool after = QByteArray(place).startsWith("bottom");
            QTest::addRow("%s, %s", look, place) << sheets << QString::fromLatin1(place) << after;
        }
    }
}

// Wherever a client's window puts the field on the screen, its calendar opens
// whole on the screen beside the field (below it, above it near the bottom),
// and a day is picked there with a click.
void tst_Widgets::calendarEditCalendarStaysOnScreen()
{
    // Placement on screen depends on the window system, so the test runs only on the xcb platform.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a window system's placement of pop-ups: the tst_widgets_x11 tests run it");
    QFETCH(bool, sheets);
    QFETCH(QString, place);
    QFETCH(bool, filledAfterShowing);
    // Lives for the whole test; the row's flag chooses whether it uses style sheets.
    const TestSupport::ClientLook look(sheets);
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    row->addWidget(new QLabel(QStringLiteral("Recorded on:")));
    auto* edit = new kivui::CalendarEdit;
    row->addWidget(edit);
    auto* line = edit->findChild<QLineEdit*>(QStringLiteral("m_lineEditCalendar"));
    const QString date = QStringLiteral("2024-02-29");
    if (!filledAfterShowing)
        line->setText(date);
    // The window takes its final size before its corners on screen are worked out.
    window.adjustSize();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The x at which the frame's right edge meets the screen's right edge: for an available area
    // spanning x 0..1919 and a 300 px frame, 1920 − 300 = 1620.
    const int right = area.right() + 1 - window.frameGeometry().width();
    const int bottom = area.bottom() + 1 - window.frameGeometry().height();
    const QMap<QString, QPoint> corners { { QStringLiteral("top left"), area.topLeft() },
        { QStringLiteral("top right"), QPoint(right, area.top()) },
        { QStringLiteral("bottom left"), QPoint(area.left(), bottom) },
        { QStringLiteral("bottom right"), QPoint(right, bottom) },
        { QStringLiteral("middle"), QPoint((area.left() + right) / 2, (area.top() + bottom) / 2) } };
    window.move(corners.value(place));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (filledAfterShowing)
        line->setText(date);

    QTest::mouseClick(edit->findChild<QToolButton*>(QStringLiteral("m_btnShowCalendar")), Qt::LeftButton);
    QCalendarWidget* calendar = edit->calendarWidget();
    QTRY_VERIFY(calendar->isVisible());
    QCOMPARE(calendar->selectedDate(), QDate(2024, 2, 29));
    const QRect placed = calendar->geometry();
    const QRect field(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    const QString where = QStringLiteral("calendar %1,%2 %3x%4 on %5x%6, field at %7,%8")
                              .arg(placed.x())
                              .arg(placed.y())
                              .arg(placed.width())
                              .arg(placed.height())
                              .arg(area.width())
                              .arg(area.height())
                              .arg(field.x())
                              .arg(field.y());
    // The whole calendar lies inside the screen's available area.
    QVERIFY2(area.contains(placed), qPrintable(where));
    // Beside the field, at most on its last row: what is typed stays seen.
    QVERIFY2(placed.top() >= field.bottom() || placed.bottom() < field.top(), qPrintable(where));
    if (qEnvironmentVariableIsSet("LUMORA_SHOTS")) {
        QTest::qWait(200);
        QGuiApplication::primaryScreen()->grabWindow(0).save(qEnvironmentVariable("LUMORA_SHOTS")
            + QStringLiteral("/calendaredit-%1-%2.png")
                  .arg(sheets ? "sheets" : "bare", QString(place).replace(' ', '-')));
    }

    // The day grid inside QCalendarWidget is a table view with this object name.
    auto* days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(days);
    QModelIndex fifteenth;
    // Rows are scanned until one holds a cell reading "15".
    for (int r = 0; r < days->model()->rowCount() && !fifteenth.isValid(); ++r) {
        for (int c = 0; c < days->model()->columnCount(); ++c) {
            if (days->model()->index(r, c).data().toString() == QLatin1String("15"))
                fifteenth = days->model()->index(r, c);
        }
    }
    // Every month has a 15th, so the cell must be found.
    QVERIFY(fifteenth.isValid());
    // A real click on the day's cell, in the view's viewport coordinates.
    QTest::mouseClick(days->viewport(), Qt::LeftButton, Qt::NoModifier, days->visualRect(fifteenth).center());
    // The picked day is written back in the same date format.
    QCOMPARE(line->text(), QStringLiteral("2024-02-15"));
    QVERIFY(!calendar->isVisible());
}

// Checks the order of the tile's press signals for a click, and that setChecked changes the
// checked state with toggle signals but no click.
void tst_Widgets::checkWidgetClickAndCheck()
{
    kivui::CheckWidget tile;
    tile.resize(80, 60);
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    // The tile is checkable from the start and starts unchecked.
    QVERIFY(tile.isCheckable());
    QVERIFY(!tile.isChecked());
    QStringList order;
    connect(&tile, &kivui::CheckWidget::pressed, [&] { order << "pressed"; });
    connect(&tile, &kivui::CheckWidget::released, [&] { order << "released"; });
    connect(&tile, &kivui::CheckWidget::clicked, [&](bool checked) { order << QString("clicked %1").arg(checked); });
    // The click goes to the inner tool button, whose signals reach the tile as pressed, released,
    // then clicked carrying the new checked state.
    QTest::mouseClick(tile.findChild<QToolButton*>("m_btnClick"), Qt::LeftButton);
    QCOMPARE(order, QStringList({ "pressed", "released", "clicked 1" }));
    QVERIFY(tile.isChecked());

    QSignalSpy clicked(&tile, &kivui::CheckWidget::clicked);
    QSignalSpy toggled(&tile, &kivui::CheckWidget::toggle);
    tile.setChecked(false);
    tile.setChecked(true);
    QVERIFY(tile.isChecked());
    // Setting the state from code emits no click.
    QCOMPARE(clicked.count(), 0);
    // One toggle for each of the two changes.
    QCOMPARE(toggled.count(), 2);
}

// Checks that the background picture is stretched over the whole tile without keeping its aspect
// ratio.
void tst_Widgets::checkWidgetStretchesPicture()
{
    QWidget window;
    // Makes the unchecked button transparent and borderless, so the picture behind it shows.
    window.setStyleSheet(
        "kivui--CheckWidget QToolButton#m_btnClick:!checked { background: transparent; border: none; }");
    auto* tile = new kivui::CheckWidget(&window);
    QCOMPARE(tile->objectName(), QString("CheckWidget"));
    // Left half red, right half blue, in a picture of another aspect ratio.
    QImage picture(10, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QPainter(&picture).fillRect(0, 0, 5, 40, Qt::red);
    tile->setBackgroundImage(picture);
    tile->resize(120, 90);
    window.resize(120, 90);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* button = tile->findChild<QToolButton*>("m_btnClick");
    // The button is fixed to the tile's exact size.
    QCOMPARE(button->minimumSize(), QSize(120, 90));
    QCOMPARE(button->maximumSize(), QSize(120, 90));
    const QImage shown = window.grab().toImage();
    // With the picture stretched, x 0..59 is red and x 60..119 is blue; the points at x 5 and 55
    // (red) and 65 and 115 (blue) test the top and bottom of both halves.
    QCOMPARE(shown.pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(55, 85), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(65, 5), QColor(Qt::blue));
    QCOMPARE(shown.pixelColor(115, 85), QColor(Qt::blue));
}

// Checks that the chooser shows five widgets at a time, moves one step per arrow click and enables
// each arrow only when a step that way is possible.
void tst_Widgets::chooserPaging()
{
    kivui::WidgetChoosen chooser;
    QList<QWidget*> widgets;
    for (int i = 1; i <= 7; ++i) {
        widgets << new QLabel(QString::number(i));
        chooser.AddWidget(widgets.last());
        // Each added widget gets a 1-based index property in the order it was added.
        QCOMPARE(widgets.last()->property("__marlo_widgetIndex__").toInt(), i);
    }
    kivui::PushButton* previous = chooser.previousButton();
    kivui::PushButton* next = chooser.nextButton();
    // The previous arrow is 15 × 32.
    QCOMPARE(previous->size(), QSize(15, 32));
    // Widgets 1 to 5 of 7 are shown first.
    QCOMPARE(shownOf(widgets), shownRange(7, 1, 5));
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());
    next->click();
    QCOMPARE(shownOf(widgets), shownRange(7, 2, 6));
    QVERIFY(previous->isEnabled());
    QVERIFY(next->isEnabled());
    next->click();
    QCOMPARE(shownOf(widgets), shownRange(7, 3, 7));
    QVERIFY(previous->isEnabled());
    // At widgets 3 to 7 the last one is shown, so there is no further step.
    QVERIFY(!next->isEnabled());
    previous->click();
    previous->click();
    QCOMPARE(shownOf(widgets), shownRange(7, 1, 5));
    QVERIFY(!previous->isEnabled());
    // Two steps back bring the group's index back to 1.
    QCOMPARE(chooser.group()->groupIndex(), 1);
}

void tst_Widgets::chooserArrows_data()
{
    // With five widgets or fewer no step is possible; six allow exactly one.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("nexts");
    QTest::addColumn<bool>("previousEnabled");
    QTest::addColumn<bool>("nextEnabled");
    QTest::newRow("five") << 5 << 0 << false << false;
    QTest::newRow("six at 1") << 6 << 0 << false << true;
    QTest::newRow("six at 2") << 6 << 1 << true << false;
    QTest::newRow("one") << 1 << 0 << false << false;
}

void tst_Widgets::chooserArrows()
{
    QFETCH(int, count);
    QFETCH(int, nexts);
    QFETCH(bool, previousEnabled);
    QFETCH(bool, nextEnabled);
    kivui::WidgetChoosen chooser;
    // Both arrows start enabled, before any widget is added.
    QVERIFY(chooser.previousButton()->isEnabled());
    QVERIFY(chooser.nextButton()->isEnabled());
    for (int i = 0; i < count; ++i)
        chooser.AddWidget(new QLabel(QString::number(i)));
    for (int i = 0; i < nexts; ++i)
        chooser.nextButton()->click();
    QCOMPARE(chooser.previousButton()->isEnabled(), previousEnabled);
    QCOMPARE(chooser.nextButton()->isEnabled(), nextEnabled);
}

// Checks that adding a widget already in the chooser, or a null widget, changes nothing and
// signals nothing.
void tst_Widgets::chooserIgnoresNullAndRepeats()
{
    kivui::WidgetChoosen chooser;
    auto* widget = new QLabel("once");
    for (int i = 0; i < 6; ++i)
        chooser.AddWidget(i == 0 ? widget : new QLabel("more"));
    QSignalSpy reports(chooser.group(), &kivui::CWidgetGroup::SignalUpdateGroupIndex);
    chooser.AddWidget(widget);
    chooser.AddWidget(nullptr);
    QCOMPARE(reports.count(), 0);
    // The repeated widget keeps its first index.
    QCOMPARE(widget->property("__marlo_widgetIndex__").toInt(), 1);
    // The six distinct widgets still allow a step forward.
    QVERIFY(chooser.nextButton()->isEnabled());
}

// Checks that Clear keeps the group's position and old children while numbering restarts for newly
// added widgets.
void tst_Widgets::groupClearRenumbers()
{
    kivui::CWidgetGroup group;
    QList<QLabel*> old;
    for (int i = 0; i < 7; ++i) {
        old << new QLabel(QString::number(i));
        group.AddWidget(old.last());
    }
    // Moves the shown window from position 1 to 2.
    group.NextGroup();
    QSignalSpy reports(&group, &kivui::CWidgetGroup::SignalUpdateGroupIndex);
    group.Clear();
    // Clear itself emits no index report.
    QCOMPARE(reports.count(), 0);
    // Cleared widgets stay children of the group rather than being deleted.
    QCOMPARE(old.first()->parentWidget(), &group);
    auto* fresh = new QLabel("fresh");
    group.AddWidget(fresh);
    // Numbering restarts at 1 for the first widget added after Clear.
    QCOMPARE(fresh->property("__marlo_widgetIndex__").toInt(), 1);
    // The window kept position 2, so the only widget, number 1, is left out.
    QCOMPARE(group.groupIndex(), 2);
    // The only widget lies before the kept position, so it is not shown.
    QVERIFY(fresh->isHidden());
    QCOMPARE(reports.last().at(0).toInt(), -3);
    QCOMPARE(reports.last().at(1).toInt(), 2);
}

// Checks that widgets hidden through SetWidgetVisible or deleted drop out of paging, and that
// showing one again brings it back.
void tst_Widgets::groupDropsDeletedAndHiddenWidgets()
{
    kivui::WidgetChoosen chooser;
    QList<QWidget*> widgets;
    for (int i = 0; i < 6; ++i) {
        widgets << new QLabel(QString::number(i + 1));
        chooser.AddWidget(widgets.last());
    }
    QVERIFY(chooser.nextButton()->isEnabled());
    // Hides the second widget through the chooser.
    chooser.SetWidgetVisible(widgets.at(1), false);
    // The outside-control property is recorded as false on the hidden widget.
    QCOMPARE(widgets.at(1)->property("__control_by_outside__"), QVariant(false));
    QCOMPARE(shownOf(widgets), QList<bool>({ true, false, true, true, true, true }));
    // Five widgets still take part, which is not more than fit on one page.
    QVERIFY(!chooser.nextButton()->isEnabled());
    chooser.SetWidgetVisible(widgets.at(1), true);
    // With six taking part again, the window goes back to widgets 1 to 5 and the sixth is hidden.
    QCOMPARE(shownOf(widgets), QList<bool>({ true, true, true, true, true, false }));
    QVERIFY(chooser.nextButton()->isEnabled());

    // Deleting the widget removes it from paging without any call to the chooser.
    delete widgets.takeAt(2);
    QCOMPARE(shownOf(widgets), QList<bool>({ true, true, true, true, true }));
    // Five remain, so no step forward is possible.
    QVERIFY(!chooser.nextButton()->isEnabled());
    QSignalSpy reports(chooser.group(), &kivui::CWidgetGroup::SignalUpdateGroupIndex);
    // Moving the group to position 1 reports 1 as the first signal argument.
    chooser.group()->GroupControl(1);
    QCOMPARE(reports.last().at(0).toInt(), 1);
}

void tst_Widgets::chooserReachesEveryWidgetTakingPart_data()
{
    QTest::addColumn<int>("dropped"); // the number of the widget taken out, of seven
    QTest::addColumn<bool>("deleted"); // else hidden by the outside
    QTest::newRow("#1 deleted") << 1 << true;
    QTest::newRow("#1 hidden by the outside") << 1 << false;
    QTest::newRow("#4 deleted") << 4 << true;
    QTest::newRow("#4 hidden by the outside") << 4 << false;
    QTest::newRow("#7 deleted") << 7 << true;
}

// Checks paging after one of seven widgets is deleted or hidden through the chooser, and how the
// remaining widgets are numbered afterwards.
void tst_Widgets::chooserReachesEveryWidgetTakingPart()
{
    QFETCH(int, dropped);
    QFETCH(bool, deleted);
    kivui::WidgetChoosen chooser;
    QList<QWidget*> widgets;
    for (int i = 1; i <= 7; ++i) {
        widgets << new QLabel(QString::number(i));
        chooser.AddWidget(widgets.last());
    }
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    // Taken out of the list, so shownOf covers only the six widgets still taking part.
    QWidget* out = widgets.takeAt(dropped - 1);
    if (deleted)
        delete out;
    else
        chooser.SetWidgetVisible(out, false);

    // Six take part: the first five, then, one step on, the last five.
    kivui::PushButton* previous = chooser.previousButton();
    kivui::PushButton* next = chooser.nextButton();
    QCOMPARE(shownOf(widgets), shownRange(6, 1, 5));
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(shownOf(widgets), shownRange(6, 2, 6));
    QVERIFY(previous->isEnabled());
    QVERIFY(!next->isEnabled());
    QTest::mouseClick(previous, Qt::LeftButton);
    QCOMPARE(shownOf(widgets), shownRange(6, 1, 5));
    // Paging never shows a widget hidden through the chooser.
    if (!deleted)
        QVERIFY(out->isHidden());

    // The widgets that remain are numbered anew; one hidden by the outside keeps its place.
    QList<int> numbers;
    for (QWidget* widget : qAsConst(widgets))
        numbers << widget->property("__marlo_widgetIndex__").toInt();
    QList<int> expected = { 1, 2, 3, 4, 5, 6, 7 };
    expected.removeAt(dropped - 1);
    // Deleting renumbers the rest 1 to 6, while hiding keeps the gap: hiding #4 leaves 1, 2, 3, 5,
    // 6, 7.
    if (deleted)
        expected = { 1, 2, 3, 4, 5, 6 };
    QCOMPARE(numbers, expected);
}

// Checks that nothing is drawn over the picture until text is set, then that the message and
// version land in their own bands with the alignment asked for.
void tst_Widgets::splashDrawsMessageAndVersion()
{
    QPixmap picture(400, 380);
    picture.fill(Qt::white);
    kivui::SplashScreen splash(picture);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QImage shown = splash.grab().toImage();
    QImage blank = picture.toImage().convertToFormat(shown.format());
    // Before any text is set, the grab equals the picture pixel for pixel.
    QCOMPARE(shown, blank);

    // Red text aligned right, so its pixels should sit near the right edge of its band.
    splash.SetMessageInfo("Loading tables", Qt::AlignRight | Qt::AlignVCenter, Qt::red);
    splash.SetVersionInfo("Version 1.0.0");
    shown = splash.grab().toImage();
    if (qEnvironmentVariableIsSet("LUMORA_SHOTS"))
        shown.save(qEnvironmentVariable("LUMORA_SHOTS") + "/splash.png");
    QRect red;
    QRect dark;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // Only nearly pure pixels count, so anti-aliased edges blended with the white count as
            // neither colour.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                red |= QRect(x, y, 1, 1);
            else if (c.red() < 60 && c.green() < 60 && c.blue() < 60)
                dark |= QRect(x, y, 1, 1);
        }
    }
    // The message at the right end of its band, the version at the left of its own.
    QVERIFY(!red.isEmpty());
    // The message's band spans x 24..375 and y 235..274, 24 px in from each side.
    QVERIFY(QRect(24, 235, 400 - 48, 40).contains(red));
    QVERIFY(red.right() > 300);
    QVERIFY(!dark.isEmpty());
    // The version's band spans y 274..356 below the message; the dark text stays near its left
    // edge.
    QVERIFY(QRect(24, 274, 400 - 48, 83).contains(dark));
    QVERIFY(dark.left() < 100);
}

// Checks that a click does not hide the splash, and that each text setter paints at once rather
// than later from the event loop.
void tst_Widgets::splashStaysOnClickAndPaintsAtOnce()
{
    QPixmap picture(300, 300);
    picture.fill(Qt::white);
    kivui::SplashScreen splash(nullptr, picture);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    // A click would hide a plain QSplashScreen, but this one must stay visible.
    QTest::mouseClick(&splash, Qt::LeftButton);
    QVERIFY(splash.isVisible());

    PaintCounter counter;
    splash.installEventFilter(&counter);
    splash.SetMessageInfo("Step 1", Qt::AlignCenter, Qt::black);
    // One paint has been counted before any event processing, so the setter painted synchronously.
    QCOMPARE(counter.paints, 1);
    splash.SetVersionInfo("1.0");
    // The version setter adds exactly one more paint.
    QCOMPARE(counter.paints, 2);
}

// Creates the application object and runs every test slot of tst_Widgets.
QTEST_MAIN(tst_Widgets)
#include "tst_widgets.moc"
