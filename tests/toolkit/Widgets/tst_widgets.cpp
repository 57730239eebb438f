#include "Widgets/CoverWidget.h"
#include "Widgets/Frame.h"
#include "Widgets/Line.h"
#include "Widgets/PasswordStrengtrhWidget.h"
#include "Widgets/QRWidget.h"
#include "Widgets/QtQrEncode.h"
#include "Widgets/Widget.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

class StyledChild : public kivui::Widget
{
    Q_OBJECT
public:
    using kivui::Widget::Widget;
};

class PlainChild : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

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
    kivui::QtQrEncode encoder;

protected:
    void paintEvent(QPaintEvent*) override { encoder.paintImage(this); }
};

QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// Row `y` of `image` as runs of colour letters: "R33 Y33 G33 B1".
QString colourRuns(const QImage& image, int y)
{
    const QList<QPair<QColor, QChar>> names
        = { { Qt::red, 'R' }, { Qt::yellow, 'Y' }, { Qt::green, 'G' }, { Qt::blue, 'B' }, { Qt::gray, 'g' } };
    QStringList runs;
    QChar current;
    int count = 0;
    for (int x = 0; x < image.width(); ++x) {
        const QColor colour = image.pixelColor(x, y);
        QChar letter('?');
        for (const auto& name : names) {
            if (name.first == colour)
                letter = name.second;
        }
        if (letter != current && count > 0) {
            runs << QString("%1%2").arg(current).arg(count);
            count = 0;
        }
        current = letter;
        ++count;
    }
    runs << QString("%1%2").arg(current).arg(count);
    return runs.join(' ');
}

} // namespace

class tst_Widgets : public QObject
{
    Q_OBJECT

private slots:
    void pressEmitsClickForEveryButton_data();
    void pressEmitsClickForEveryButton();
    void doubleClickEmitsOnceEach();
    void enterAndLeaveAreReported();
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
    void qrPaintImageFillsTarget();
    void qrWidgetOutlinesModulesOverBackground();
    void qrWidgetSignalsEveryText();

    void strengthBarDefaults();
    void strengthBarSegments_data();
    void strengthBarSegments();
    void strengthBarSettersAlwaysSignal();
    void strengthBarTakesStyleSheetColours();
};

void tst_Widgets::pressEmitsClickForEveryButton_data()
{
    QTest::addColumn<int>("buttonValue");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void tst_Widgets::pressEmitsClickForEveryButton()
{
    QFETCH(int, buttonValue);
    const auto button = Qt::MouseButton(buttonValue);
    kivui::Widget widget;
    widget.resize(50, 50);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy clicked(&widget, &kivui::Widget::signalMouseClicked);
    QSignalSpy doubled(&widget, &kivui::Widget::signalDoubleClicked);
    QTest::mousePress(&widget, button, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);
    QTest::mouseRelease(&widget, button, Qt::NoModifier, QPoint(10, 10));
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
    QTest::mouseDClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(doubled.count(), 1);
    QCOMPARE(clicked.count(), 1);
}

void tst_Widgets::enterAndLeaveAreReported()
{
    kivui::Widget widget;
    QSignalSpy entered(&widget, &kivui::Widget::signalMouseEnter);
    QSignalSpy left(&widget, &kivui::Widget::signalMouseLeave);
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
    window.setStyleSheet("#styled, #plain { background: rgb(200, 0, 0); }");
    auto* styled = new StyledChild(&window);
    styled->setObjectName("styled");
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

void tst_Widgets::coverFillsItselfWithNamedVeil()
{
    kivui::CoverWidget cover;
    QVERIFY(cover.testAttribute(Qt::WA_TranslucentBackground));
    auto* veil = cover.findChild<QWidget*>("m_cover");
    QVERIFY(veil);
    cover.resize(120, 80);
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    QCOMPARE(veil->geometry(), QRect(0, 0, 120, 80));
}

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
    const QColor before = colourAt(&window, QPoint(150, 80));

    auto* cover = new kivui::CoverWidget(&window);
    cover->setObjectName("MainWindow__CoverWidget");
    cover->setGeometry(window.rect());
    cover->show();
    cover->raise();
    QApplication::processEvents();

    const QColor after = colourAt(&window, QPoint(150, 80));
    QVERIFY2(after.lightness() < before.lightness(), qPrintable(QString("%1 -> %2").arg(before.name(), after.name())));
    QVERIFY(after.lightness() > 0);

    QSignalSpy coverClicked(cover, &kivui::Widget::signalMouseClicked);
    QSignalSpy buttonClicked(button, &QPushButton::clicked);
    // Through the window, so Qt routes the press to the widget under the pointer.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, button->geometry().center());
    QCOMPARE(coverClicked.count(), 1);
    QCOMPARE(buttonClicked.count(), 0);
}

void tst_Widgets::frameAndLineAreInstantiable()
{
    QWidget parent;
    kivui::Frame frame(&parent);
    QCOMPARE(frame.parentWidget(), &parent);
    QVERIFY(!frame.isWindow());
    kivui::Line line(nullptr, Qt::Tool);
    QCOMPARE(line.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
}

void tst_Widgets::qrWidthFollowsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    // Version 1 at level L holds 17 bytes in 8-bit mode.
    QTest::newRow("17 bytes") << "abcdefghijklmnopq" << 21;
    QTest::newRow("18 bytes") << "abcdefghijklmnopqr" << 25;
    // Six characters, 18 bytes of UTF-8: they are encoded, not turned into '?'.
    QTest::newRow("Chinese as UTF-8") << QString::fromUtf8("二维码二维码") << 25;
    QTest::newRow("largest symbol") << QString(2953, 'a') << 177;
    QTest::newRow("too long for any version") << QString(2954, 'a') << 0;
}

void tst_Widgets::qrWidthFollowsText()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    kivui::QtQrEncode encoder;
    QCOMPARE(encoder.QRWidth(), 0);
    encoder.setString(text);
    QCOMPARE(encoder.QRWidth(), width);
    QCOMPARE(encoder.stringValue(), text);
    // A refused text replaces an earlier symbol with none.
    encoder.setString("abc");
    encoder.setString(QString(3000, 'x'));
    QCOMPARE(encoder.QRWidth(), 0);
}

void tst_Widgets::qrImageModules_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("module");
    QTest::newRow("210 px, exact") << 210 << 10;
    QTest::newRow("100 px, 16 px left over") << 100 << 4;
    QTest::newRow("21 px, one per module") << 21 << 1;
    QTest::newRow("20 px, too small to draw") << 20 << 0;
}

void tst_Widgets::qrImageModules()
{
    QFETCH(int, size);
    QFETCH(int, module);
    kivui::QtQrEncode encoder;
    encoder.setString("kivui.example");
    QCOMPARE(encoder.QRWidth(), 21);
    const QImage oneToOne = rgb(encoder.QRCode(21));
    // Finder pattern: dark corner, light ring inside, dark centre.
    QCOMPARE(oneToOne.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(oneToOne.pixelColor(1, 1), QColor(Qt::white));
    QCOMPARE(oneToOne.pixelColor(3, 3), QColor(Qt::black));

    const QImage image = encoder.QRCode(size);
    QCOMPARE(image.format(), QImage::Format_Mono);
    QCOMPARE(image.size(), QSize(size, size));
    const int drawn = 21 * module;
    QImage expected(size, size, QImage::Format_RGB32);
    expected.fill(Qt::white);
    if (drawn > 0) {
        QPainter painter(&expected);
        painter.drawImage(0, 0, oneToOne.scaled(drawn, drawn));
    }
    QCOMPARE(rgb(image), expected);
}

void tst_Widgets::qrSaveImageWritesWholeFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    kivui::QtQrEncode encoder;
    encoder.setString("saved");
    const QString path = dir.filePath("qr.png");
    QVERIFY(encoder.saveImage(path, 105));
    const QImage read(path);
    QCOMPARE(read.size(), QSize(105, 105));
    QCOMPARE(rgb(read), rgb(encoder.QRCode(105)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList("qr.png"));
}

void tst_Widgets::qrSaveImageRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::newRow("size 0") << "qr.png" << 0;
    QTest::newRow("negative size") << "qr.png" << -5;
    QTest::newRow("empty name") << QString() << 100;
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
    QVERIFY(!encoder.saveImage(name.isEmpty() ? name : dir.filePath(name), size));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList("old.xyz"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old contents"));
}

void tst_Widgets::qrPaintImageFillsTarget()
{
    QrCanvas canvas;
    canvas.encoder.setString("canvas");
    canvas.setFixedSize(63, 70);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    // White everywhere the symbol leaves, including the strip below it.
    QImage expected(63, 70, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter(&expected).drawImage(0, 0, rgb(canvas.encoder.QRCode(63)));
    QCOMPARE(rgb(canvas.grab().toImage()), expected);
}

void tst_Widgets::qrWidgetOutlinesModulesOverBackground()
{
    QWidget window;
    window.setStyleSheet("#behind { background: red; }");
    window.setObjectName("behind");
    window.setAttribute(Qt::WA_StyledBackground);
    auto* qr = new kivui::QRWidget(&window);
    qr->setText("kivui.example");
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
    QCOMPARE(shown.pixelColor(112, 112), QColor(Qt::red));
}

void tst_Widgets::qrWidgetSignalsEveryText()
{
    kivui::QRWidget qr;
    QSignalSpy changed(&qr, &kivui::QRWidget::textChanged);
    qr.setText("same");
    qr.setText("same");
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toString(), QString("same"));
    QCOMPARE(qr.text(), QString("same"));
    QCOMPARE(qr.property("text").toString(), QString("same"));
    QCOMPARE(qr.QRWidth(), 21);
}

void tst_Widgets::strengthBarDefaults()
{
    QWidget window;
    window.setStyleSheet("#behind { background: rgb(160, 160, 164); }");
    window.setObjectName("behind");
    window.setAttribute(Qt::WA_StyledBackground);
    auto* bar = new kivui::PasswordStrengtrhWidget(&window);
    QCOMPARE(bar->lowLevelColor(), QColor(Qt::transparent));
    QCOMPARE(bar->weakColor(), QColor(Qt::red));
    QCOMPARE(bar->mediumColor(), QColor(Qt::yellow));
    QCOMPARE(bar->strongColor(), QColor(Qt::green));
    QCOMPARE(int(bar->passwordStrength()), 0x111);
    QCOMPARE(int(bar->displayMode()), 0x1000);
    QVERIFY(QMetaType::type("PasswordStrengtrhWidget::PasswordStrength") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("PasswordStrengtrhWidget::DisplayMode") != QMetaType::UnknownType);

    bar->setGeometry(0, 0, 100, 6);
    window.resize(100, 6);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(colourRuns(window.grab().toImage(), 3), QString("g100"));
    bar->setDisplayMode(kivui::PasswordStrengtrhWidget::MaskStrength);
    QCOMPARE(colourRuns(window.grab().toImage(), 3), QString("R33 g67"));
}

void tst_Widgets::strengthBarSegments_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("strength");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("runs");
    QTest::newRow("100, graded") << 100 << 0x100 << 0x100 << "R33 Y33 G33 B1";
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
    kivui::PasswordStrengtrhWidget bar(Qt::blue, Qt::red, Qt::yellow, Qt::green,
        kivui::PasswordStrengtrhWidget::PasswordStrength(strength), kivui::PasswordStrengtrhWidget::DisplayMode(mode));
    bar.resize(width, 4);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QImage shown = bar.grab().toImage();
    QCOMPARE(colourRuns(shown, 0), runs);
    QCOMPARE(colourRuns(shown, 3), runs);
}

void tst_Widgets::strengthBarSettersAlwaysSignal()
{
    kivui::PasswordStrengtrhWidget bar;
    QSignalSpy weak(&bar, &kivui::PasswordStrengtrhWidget::weakColorChanged);
    QSignalSpy strength(&bar, &kivui::PasswordStrengtrhWidget::passwordStrengthChanged);
    QSignalSpy mode(&bar, &kivui::PasswordStrengtrhWidget::displayModeChanged);
    bar.setWeakColor(bar.weakColor());
    QCOMPARE(weak.count(), 1);
    bar.setPasswordStrength(kivui::PasswordStrengtrhWidget::Strong);
    bar.setPasswordStrength(kivui::PasswordStrengtrhWidget::Strong);
    QCOMPARE(strength.count(), 2);
    QCOMPARE(bar.passwordStrength(), kivui::PasswordStrengtrhWidget::Strong);
    QVERIFY(bar.setProperty("displayMode", QVariant::fromValue(kivui::PasswordStrengtrhWidget::GradedColors)));
    QCOMPARE(mode.count(), 1);
    QCOMPARE(bar.displayMode(), kivui::PasswordStrengtrhWidget::GradedColors);
}

void tst_Widgets::strengthBarTakesStyleSheetColours()
{
    kivui::PasswordStrengtrhWidget bar;
    bar.setStyleSheet("kivui--PasswordStrengtrhWidget { qproperty-weakColor: rgb(1, 2, 3); "
                      "qproperty-lowLevelColor: rgb(4, 5, 6); }");
    bar.ensurePolished();
    QCOMPARE(bar.weakColor(), QColor(1, 2, 3));
    QCOMPARE(bar.lowLevelColor(), QColor(4, 5, 6));
}

QTEST_MAIN(tst_Widgets)
#include "tst_widgets.moc"
