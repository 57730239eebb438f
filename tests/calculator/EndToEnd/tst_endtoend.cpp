#include "CalculatorPage/DataCalculatorPage.h"
#include "CapacityPage/CapacityCalculation.h"
#include "DeviceEditor/DeviceEditor.h"
#include "DeviceList/DeviceAddPage.h"
#include "DeviceList/DeviceCardList.h"
#include "Engine/ReferenceFiles.h"
#include "Services/DesktopServices.h"
#include "Services/ToolsApplication.h"
#include "StovixMainPage/MainWindowPlacement.h"
#include "StovixMainPage/StovixMainPage.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/Inks.h"
#include "TestSupport/ProcessTimeout.h"
#include "TestSupport/StovixLanguage.h"
#include "TestSupport/TestSupport.h"
#include "Title/WindowTitle.h"
#include "ToolTip/ToolTip.h"
#include "Widgets/CoverWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QStyleOptionSpinBox>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QWheelEvent>
#include <QtTest>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(Result)

using TestSupport::child;
using TestSupport::plainText;
using TestSupport::shownLines;
using TestSupport::withoutJoiners;

namespace {

void retype(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

bool copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(source, target))
            return false;
    }
    return true;
}

// What a modal dialog showed when it was answered.
struct Answered
{
    bool seen = false;
    QString title;
    QString text;
    bool windowCovered = false;
    // What `look` found wrong with the dialog.
    QStringList faults;
};

// Clicks `buttonName` in the next modal dialog that shows, after noting what
// it showed, whether `window` was covered meanwhile and what `look` found
// wrong with it.
std::shared_ptr<Answered> answerNextModal(const char* buttonName, const StovixMainPage* window = nullptr,
    std::function<QStringList(const QWidget*)> look = {})
{
    auto answered = std::make_shared<Answered>();
    auto* timer = new QTimer;
    timer->setInterval(5);
    const QString name = QString::fromLatin1(buttonName);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* button = modal ? modal->findChild<QAbstractButton*>(name) : nullptr;
        if (!button || !button->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answered->seen = true;
        answered->title = modal->windowTitle();
        QStringList texts;
        for (const QLabel* label : modal->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                texts << plainText(label);
        answered->text = texts.join(QLatin1Char('|'));
        answered->windowCovered = window && window->isCovered() && window->findChild<kivui::CoverWidget*>()->isVisible()
            && window->findChild<kivui::CoverWidget*>()->geometry() == window->rect();
        if (look)
            answered->faults = look(modal);
        button->click();
    });
    timer->start();
    return answered;
}

// The part of `widget` its window shows: within every widget round it; in the
// window's coordinates.
QRect partInWindow(const QWidget* widget)
{
    QRect shown = widget->rect();
    for (const QWidget* each = widget; !each->isWindow(); each = each->parentWidget())
        shown = shown.translated(each->pos()) & each->parentWidget()->rect();
    return shown;
}

// The part of `widget` that shows: in its window, and within the available
// area of a screen; in the window's coordinates.
QRect shownPart(const QWidget* widget)
{
    const QRect shown = partInWindow(widget);
    const QWidget* each = widget->window();
    QRect onScreen;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area(
            each->mapFromGlobal(screen->availableGeometry().topLeft()), screen->availableGeometry().size());
        onScreen |= shown & area;
    }
    return onScreen;
}

// Whether every one of `names` that `label` shows stands whole on one of its
// lines: a file name parted at a "/" or a "." names no file.
bool namesWhole(const QLabel* label, const QStringList& names)
{
    const QStringList lines = shownLines(label);
    for (const QString& name : names) {
        int onLines = 0;
        for (const QString& line : lines)
            onLines += line.count(name);
        if (onLines != withoutJoiners(label->text()).count(name))
            return false;
    }
    return true;
}

} // namespace

class tst_EndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void buildsTheWindow();
    void plansAnInstallationFromFormToReport();
    void smallestScreensNeedNoSideScrolling_data();
    void smallestScreensNeedNoSideScrolling();
    void exitQuestionDeclinedKeepsTheWindow();
    void exitQuestionAcceptedCloses();
    void titleBarCloseAsksTheSameQuestion();
    void coverFollowsResizeAndDoesNotNest();
    void exportWithoutGroupsStillAsksTheList();
    void helpKeyOnlySignals();
    void aboutMenuOffersTemplateUpdate();
    void aboutMenuIsStyledWhenOpened();
    void everyTabStopShowsTheFocus_data();
    void everyTabStopShowsTheFocus();
    void focusLeavesTheEmptiedListForAVisibleStop_data();
    void focusLeavesTheEmptiedListForAVisibleStop();
    void wholeNameReachesCardAndReport_data();
    void wholeNameReachesCardAndReport();
    void refusalsAreSaidOnScreen_data();
    void refusalsAreSaidOnScreen();
    void focusedControlIsOnScreen_data();
    void focusedControlIsOnScreen();
    void brokenTableLeavesTheFormWorking_data();
    void brokenTableLeavesTheFormWorking();
    void refusalIsOnScreenWhenItAppears_data();
    void refusalIsOnScreenWhenItAppears();
    void countTipGoesOnceAllowed_data();
    void countTipGoesOnceAllowed();
    void tableFolderFaultIsNamed_data();
    void tableFolderFaultIsNamed();
    void eachTableRatesByItsOwnColumns();
    void spinBoxTipGoesOnceAllowed_data();
    void spinBoxTipGoesOnceAllowed();
    void switchStaysInSightWithTheReason_data();
    void switchStaysInSightWithTheReason();
    void questionsShowTheirTextWithoutScrolling_data();
    void questionsShowTheirTextWithoutScrolling();

private:
    DeviceAddPage* deviceList() const;
    QWidget* editor() const;
    // Rows of each language and of the smallest screens the program starts
    // on, 1024 wide and 768 or 600 high.
    static void addLanguagesAndScreens(
        const std::function<void(const QString& row, const QString& language, int height)>& add);
    // The main window as the program opens it on a screen whose available
    // area is 1024 x `height`, active, in the language of `translator`.
    void openWindow(int height);
    // Whether the whole of `widget` shows: in its window, whose size is the
    // screen's area, and within the screen where it is as high as that.
    bool wholeOnScreen(const QWidget* widget, int height) const;
    void addGroup(const QString& name, const QString& channels, const QString& rate = QString());

    QTemporaryDir m_data;
    QTemporaryDir m_out;
    std::unique_ptr<StovixMainPage> m_window;
};

void tst_EndToEnd::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("stovix.*.debug=false"));
    qRegisterMetaType<Result>();
    QVERIFY(m_data.isValid() && m_out.isValid());
    QVERIFY(copyFolder(QStringLiteral(STOVIX_DATA_DIR), m_data.path()));
    KIV_SVX::SetDataFolder(m_data.path());
    // The program's look, as the start-up applies it.
    qApp->setStyleSheet(kiv::ToolsApplication::programStyleSheet());
    QApplication::setQuitOnLastWindowClosed(false);
}

void tst_EndToEnd::init()
{
    m_window.reset(new StovixMainPage);
    m_window->initConnections();
    m_window->resize(1280, 768);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_EndToEnd::cleanup()
{
    kiv::DesktopServices::setSaveFileNameFunction({});
    // Leaving without the exit question.
    m_window.reset();
}

void tst_EndToEnd::cleanupTestCase()
{
    KIV_SVX::SetDataFolder(QString());
}

DeviceAddPage* tst_EndToEnd::deviceList() const
{
    return qobject_cast<DeviceAddPage*>(const_cast<QObject*>(m_window->getDeviceAddPage()));
}

QWidget* tst_EndToEnd::editor() const
{
    return qobject_cast<QWidget*>(const_cast<QObject*>(m_window->getDeviceEditor()));
}

void tst_EndToEnd::addGroup(const QString& name, const QString& channels, const QString& rate)
{
    retype(child<QLineEdit>(editor(), "m_lineEditChannelName"), name);
    retype(child<QLineEdit>(editor(), "m_lineEditChannelCounts"), channels);
    if (!rate.isEmpty())
        retype(child<QLineEdit>(editor(), "m_lineEditScenceRecommandRate"), rate);
    QTest::mouseClick(child<QAbstractButton>(editor(), "m_btnAddDevice"), Qt::LeftButton);
    // Lets the pages lay themselves out, as between a user's clicks.
    QApplication::processEvents();
}

void tst_EndToEnd::buildsTheWindow()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("StovixMainPage"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Stovix"));
    QVERIFY(m_window->windowFlags() & Qt::FramelessWindowHint);
    auto* title = m_window->findChild<kivui::WindowTitle*>();
    QVERIFY(title);
    QCOMPARE(child<QLabel>(title, "m_labelTitle")->text(), QStringLiteral("Stovix"));
    auto* menu = child<QMenu>(m_window.get(), "aboutMenu");
    QVERIFY(menu->windowFlags() & Qt::Popup);
    QVERIFY(menu->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(menu->focusPolicy(), Qt::NoFocus);

    // Before the first group: the placeholder in place of list and calculator.
    auto* container = child<CapacityCalculation>(m_window.get(), "m_pCapacityCalculation");
    QVERIFY(child(container, "WidgetDeviceListBorder")->isVisible());
    QVERIFY(!child(container, "m_CapacityWidget")->isVisible());
    QVERIFY(editor()->isVisible());
    QVERIFY(!m_window->isCovered());
    QVERIFY(!m_window->findChild<kivui::CoverWidget*>()->isVisible());
    QCOMPARE(m_window->getScenceSelector()->objectName(), QStringLiteral("m_scenceSelector"));

    // At its content width the pages fit without a horizontal scroll bar.
    m_window->resize(m_window->contentWidth(), 768);
    QTRY_COMPARE(m_window->width(), m_window->contentWidth());
    QVERIFY(!child<QScrollArea>(m_window.get(), "scrollArea")->horizontalScrollBar()->isVisible());
}

void tst_EndToEnd::smallestScreensNeedNoSideScrolling_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("language"); // message file; empty: the code's texts
    for (const QSize& screen : { QSize(1024, 768), QSize(1024, 600) }) {
        for (const char* language : { "", "stovix_en.qm", "stovix_zh.qm", "stovix_ru.qm" }) {
            const QString name = QStringLiteral("%1 x %2 %3")
                                     .arg(screen.width())
                                     .arg(screen.height())
                                     .arg(*language ? QLatin1String(language) : QLatin1String("untranslated"));
            QTest::newRow(qPrintable(name)) << screen << QString::fromLatin1(language);
        }
    }
}

void tst_EndToEnd::smallestScreensNeedNoSideScrolling()
{
    QFETCH(QSize, screen);
    QFETCH(QString, language);
    // The program's language and font, as the start-up sets them.
    QTranslator translator;
    QVERIFY(TestSupport::installMessages(translator, language, QStringLiteral(STOVIX_TRANSLATION_DIR)));
    const TestSupport::ProgramFont font;
    m_window.reset(new StovixMainPage);
    m_window->initConnections();
    m_window->resize(screen);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto* area = child<QScrollArea>(m_window.get(), "scrollArea");
    // Inside what the scroll area shows without scrolling sideways.
    const auto shownWhole = [area](const QWidget* widget) {
        const QRect inArea(widget->mapTo(area->viewport(), QPoint()), widget->size());
        return inArea.left() >= 0 && inArea.right() < area->viewport()->width();
    };

    // Before the first group: the placeholder's words, and the Add button below.
    QApplication::processEvents();
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(shownWhole(child(m_window.get(), "m_labeNullTip")));
    QVERIFY(shownWhole(child(editor(), "m_btnAddDevice")));
    const QWidget* add = child(editor(), "m_btnAddDevice");
    QVERIFY(add->mapTo(area->widget(), QPoint(0, add->height())).y() <= area->widget()->height());

    // Names of the form's whole 20 characters, enough groups for the list to scroll.
    for (int i = 0; i < 6; ++i)
        addGroup(QStringLiteral("NORTH GATE CAMERA 0%1").arg(i + 1), QStringLiteral("16"));
    QApplication::processEvents();
    QVERIFY(child<QListWidget>(m_window.get(), "m_listWidgetDiskData")->verticalScrollBar()->isVisible());
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    auto* calculator = child<DataCalculatorPage>(m_window.get(), "m_dataCalculatorPage");
    for (const char* tab : { "calTimeBtn", "calDiskBtn", "calBandWithBtn" }) {
        QTest::mouseClick(child<QPushButton>(calculator, tab), Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY2(!area->horizontalScrollBar()->isVisible(), tab);
        for (const char* name : { "exportBtn", "m_btnClear", "calTimeBtn", "calDiskBtn", "calBandWithBtn",
                 "m_labelByDay", "m_labelByWeek", "m_labelByMonth", "m_radioBtnGB", "m_radioMonth",
                 "m_labelDisplaySize", "bandWidthLabel", "m_listWidgetDiskData" }) {
            const QWidget* widget = child(m_window.get(), name);
            if (widget->isVisible())
                QVERIFY2(shownWhole(widget), qPrintable(QStringLiteral("%1 on %2").arg(name, tab)));
        }
        // Each tab holds its text.
        for (const char* name : { "calTimeBtn", "calDiskBtn", "calBandWithBtn" }) {
            const auto* button = child<QPushButton>(calculator, name);
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= contents.width(),
                qPrintable(QStringLiteral("%1: %2 in %3").arg(button->text()).arg(contents.width()).arg(tab)));
        }
    }
    // The cards' labels hold their texts; a cut name keeps its group number and
    // shows where it was cut.
    const QWidget* list = child(m_window.get(), "m_listWidgetDiskData");
    for (const QLabel* label : list->findChildren<QLabel*>()) {
        if (!label->isVisible())
            continue;
        // A text too wide for its card takes a line for its caption and one for its value.
        for (const QString& line : label->text().split(QLatin1Char('\n')))
            QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width(), qPrintable(line));
    }
    // The cards in sight; the list keeps a few more, hidden, for the rows coming into sight.
    for (const QLabel* name : list->findChildren<QLabel*>(QStringLiteral("m_labelChannelGroupName"))) {
        if (!name->isVisible())
            continue;
        QVERIFY2(
            QRegularExpression(QStringLiteral("\\(\\d\\)$")).match(name->text()).hasMatch(), qPrintable(name->text()));
        QVERIFY2(name->text() == name->toolTip() || name->text().contains(QChar(0x2026)), qPrintable(name->text()));
        QVERIFY(name->toolTip().startsWith(QLatin1String("NORTH GATE CAMERA 0")));
    }
    QCoreApplication::removeTranslator(&translator);
}

void tst_EndToEnd::plansAnInstallationFromFormToReport()
{
    auto* container = child<CapacityCalculation>(m_window.get(), "m_pCapacityCalculation");
    auto* calculator = child<DataCalculatorPage>(m_window.get(), "m_dataCalculatorPage");

    // Two groups through the form, with typed rates: 1 x 2048 + 2 x 1024 = 4096 kbps.
    addGroup(QStringLiteral("Lobby"), QStringLiteral("1"), QStringLiteral("2048"));
    QVERIFY(child(container, "m_CapacityWidget")->isVisible());
    QVERIFY(!child(container, "WidgetDeviceListBorder")->isVisible());
    addGroup(QStringLiteral("Yard"), QStringLiteral("2"), QStringLiteral("1024"));

    const auto groups = deviceList()->getDeviceData();
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.first().groupName, QStringLiteral("Lobby(1)"));
    QCOMPARE(groups.last().groupName, QStringLiteral("Yard(2)"));
    QCOMPARE(child<QListWidget>(m_window.get(), "m_listWidgetDiskData")->count(), 2);

    // Totals on the calculator page: disk size given (4 TB, 24 h a day).
    QCOMPARE(plainText(child<QLabel>(calculator, "m_labelByDay")), QStringLiteral("88"));
    QCOMPARE(plainText(child<QLabel>(calculator, "m_labelByWeek")), QStringLiteral("12"));
    QCOMPARE(plainText(child<QLabel>(calculator, "m_labelByMonth")), QStringLiteral("2"));

    // Period given: one day, then one month.
    QTest::mouseClick(child<QPushButton>(calculator, "calDiskBtn"), Qt::LeftButton);
    QCOMPARE(child<QStackedWidget>(calculator, "m_tabWidgetSections")->currentIndex(), 1);
    QCOMPARE(plainText(child<QLabel>(calculator, "m_labelDisplaySize")), QStringLiteral("46GB"));
    QTest::mouseClick(child<QRadioButton>(calculator, "m_radioMonth"), Qt::LeftButton);
    QCOMPARE(plainText(child<QLabel>(calculator, "m_labelDisplaySize")), QStringLiteral("2TB"));

    // Bandwidth: 3 channels, 4096 kbps.
    QTest::mouseClick(child<QPushButton>(calculator, "calBandWithBtn"), Qt::LeftButton);
    QCOMPARE(plainText(child<QLabel>(calculator, "channelLabel")), QStringLiteral("3 Channel Counts"));
    QCOMPARE(plainText(child<QLabel>(calculator, "bandWidthLabel")), QStringLiteral("4.0 ---- Total Band Width(Mpbs)"));

    // A third group at the table's rate; PAL re-rates it and keeps typed rates.
    // Choosing the frame rate again brings the table's figure back into the form.
    auto* rate = child<QLineEdit>(editor(), "m_lineEditScenceRecommandRate");
    auto* frameRate = child<QComboBox>(editor(), "m_comboxFrameRate");
    QCOMPARE(frameRate->currentText(), QStringLiteral("30"));
    frameRate->setCurrentIndex(0);
    frameRate->setCurrentIndex(1);
    QVERIFY(rate->text() != QLatin1String("1024"));
    retype(child<QLineEdit>(editor(), "m_lineEditChannelName"), QStringLiteral("Gate"));
    retype(child<QLineEdit>(editor(), "m_lineEditChannelCounts"), QStringLiteral("1"));
    QTest::mouseClick(child<QAbstractButton>(editor(), "m_btnAddDevice"), Qt::LeftButton);
    const double ntscRate = deviceList()->getDeviceData().last().bitrate;
    QVERIFY(ntscRate > 0);
    QCOMPARE(deviceList()->getDeviceData().last().frameRate, QStringLiteral("30"));
    QCOMPARE(ntscRate, rate->text().toDouble());
    QTest::mouseClick(child<QAbstractButton>(editor(), "m_btnON"), Qt::LeftButton);
    const auto rerated = deviceList()->getDeviceData();
    for (const auto& group : rerated)
        QCOMPARE(group.frameRate, QStringLiteral("25"));
    QCOMPARE(rerated.first().bitrate, 2048.0);
    QCOMPARE(rerated[2].bitrate, 1024.0);
    QCOMPARE(rerated.last().bitrate, rate->text().toDouble()); // the form's own PAL figure
    QVERIFY(rerated.last().bitrate < ntscRate);
    // Back to NTSC: the table's group gets its NTSC rate again.
    QTest::mouseClick(child<QAbstractButton>(editor(), "m_btnOFF"), Qt::LeftButton);
    QCOMPARE(deviceList()->getDeviceData().last().bitrate, ntscRate);
    QCOMPARE(deviceList()->getDeviceData().last().frameRate, QStringLiteral("30"));

    // Delete the third card: the totals are 4096 kbps again.
    auto* list = child<QListWidget>(m_window.get(), "m_listWidgetDiskData");
    QWidget* card = static_cast<DeviceCardList*>(list)->card(list->item(2));
    QTest::mouseClick(child<QAbstractButton>(card, "m_btnDelete"), Qt::LeftButton);
    QCOMPARE(list->count(), 2);
    QCOMPARE(plainText(child<QLabel>(calculator, "bandWidthLabel")), QStringLiteral("4.0 ---- Total Band Width(Mpbs)"));

    // Export: the report holds what the pages show.
    const QString pdf = m_out.filePath(QStringLiteral("plan.pdf"));
    QString caption;
    kiv::DesktopServices::setSaveFileNameFunction([&](QWidget*, const QString& title, const QString&, const QString&) {
        caption = title;
        return pdf;
    });
    QSignalSpy exported(m_window.get(), &StovixMainPage::signalExportPdf);
    const auto saved = answerNextModal("btnConfirm");
    QTest::mouseClick(child<QPushButton>(container, "exportBtn"), Qt::LeftButton);
    QCOMPARE(exported.count(), 1);
    QCOMPARE(caption, QStringLiteral("Save File"));
    QTRY_VERIFY(saved->seen);
    QVERIFY2(saved->text.contains(QLatin1String("Saved.")), qPrintable(saved->text));
    QVERIFY(QFileInfo(pdf).size() > 0);

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed: the report was written but not read back");
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    QVERIFY(pdftotext.waitForFinished(TestSupport::ProcessTimeout));
    const QString report = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const char* expected : { "Devices", "Lobby(1)", "Yard(2)", "2048", "1024", "Space Given", "4 TB", "24 h",
             "88 Day(s)", "12 Week(s)", "2 Month(s)", "Time Given", "1 Months(s)", "2 TB", "Bandwidth", "4.0 Mpbs" })
        QVERIFY2(report.contains(QLatin1String(expected)), expected);
    QVERIFY(!report.contains(QLatin1String("Gate")));

    // Clear: declined changes nothing; accepted empties the list and the results.
    const auto declined = answerNextModal("btnCancel", m_window.get());
    QTest::mouseClick(child<QPushButton>(container, "m_btnClear"), Qt::LeftButton);
    QTRY_VERIFY(declined->seen);
    QVERIFY(declined->windowCovered);
    QVERIFY2(declined->text.contains(QLatin1String("Clear all the channels?")), qPrintable(declined->text));
    QCOMPARE(list->count(), 2);
    QVERIFY(!m_window->isCovered());

    const auto accepted = answerNextModal("btnConfirm", m_window.get());
    QTest::mouseClick(child<QPushButton>(container, "m_btnClear"), Qt::LeftButton);
    QTRY_VERIFY(accepted->seen);
    QVERIFY(accepted->windowCovered);
    QCOMPARE(list->count(), 0);
    QVERIFY(!m_window->isCovered());
    QCOMPARE(plainText(child<QLabel>(calculator, "channelLabel")), QStringLiteral("0 Channel Counts"));
    Result result;
    calculator->getCalResults(result);
    QCOMPARE(result.bandWidth, QStringLiteral("0.0 Kpbs"));
    // Nothing records: no disk is needed, and the disk lasts no number of days.
    QCOMPARE(result.timeByDay, QString(QChar(0x2013)));
    QCOMPARE(result.requiredDiskSpace, QStringLiteral("0 GB"));
    QTest::mouseClick(child<QPushButton>(calculator, "calTimeBtn"), Qt::LeftButton);
    QCOMPARE(plainText(child<QLabel>(calculator, "m_labelByDay")), QString(QChar(0x2013)));
    // The list page stays, empty, and group numbers start over.
    QVERIFY(child(container, "m_CapacityWidget")->isVisible());
    addGroup(QStringLiteral("Hall"), QStringLiteral("1"), QStringLiteral("512"));
    QCOMPARE(deviceList()->getDeviceData().first().groupName, QStringLiteral("Hall(1)"));
}

void tst_EndToEnd::exitQuestionDeclinedKeepsTheWindow()
{
    const auto answered = answerNextModal("btnCancel", m_window.get());
    QVERIFY(!m_window->close());
    QVERIFY(answered->seen);
    QCOMPARE(answered->title, QStringLiteral("Exit"));
    QVERIFY2(answered->text.contains(QLatin1String("Exit the Stovix software?")), qPrintable(answered->text));
    QVERIFY(answered->windowCovered);
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_window->isCovered());
    QVERIFY(!m_window->findChild<kivui::CoverWidget*>()->isVisible());
}

void tst_EndToEnd::exitQuestionAcceptedCloses()
{
    // The program's event loop ends, with code 0, when its window closes.
    QApplication::setQuitOnLastWindowClosed(true);
    const auto answered = answerNextModal("btnConfirm", m_window.get());
    QTimer::singleShot(0, m_window.get(), &QWidget::close);
    QTimer guard; // ends a loop that would not end by itself
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(20000);
    const int exitCode = QApplication::exec();
    guard.stop();
    QApplication::setQuitOnLastWindowClosed(false);

    QCOMPARE(exitCode, 0);
    QVERIFY(answered->seen);
    QVERIFY(answered->windowCovered);
    QVERIFY(!m_window->isVisible());
    QVERIFY(!m_window->isCovered());
}

void tst_EndToEnd::titleBarCloseAsksTheSameQuestion()
{
    auto* title = m_window->findChild<kivui::WindowTitle*>();
    const auto declined = answerNextModal("btnCancel", m_window.get());
    QTest::mouseClick(title->windowTitleButton(kivui::WindowTitle::CloseButton), Qt::LeftButton);
    QVERIFY(declined->seen);
    QVERIFY2(declined->text.contains(QLatin1String("Exit the Stovix software?")), qPrintable(declined->text));
    QVERIFY(m_window->isVisible());

    const auto accepted = answerNextModal("btnConfirm", m_window.get());
    QTest::mouseClick(title->windowTitleButton(kivui::WindowTitle::CloseButton), Qt::LeftButton);
    QVERIFY(accepted->seen);
    QVERIFY(!m_window->isVisible());
}

void tst_EndToEnd::coverFollowsResizeAndDoesNotNest()
{
    auto* cover = m_window->findChild<kivui::CoverWidget*>();
    QMetaObject::invokeMethod(m_window.get(), "enableCover");
    QMetaObject::invokeMethod(m_window.get(), "enableCover");
    QVERIFY(cover->isVisible());
    QCOMPARE(cover->geometry(), m_window->rect());

    m_window->resize(1300, 800);
    QTRY_COMPARE(m_window->size(), QSize(1300, 800));
    QCOMPARE(cover->geometry(), m_window->rect());

    // One uncover lifts the cover, whatever number of covers came before.
    QMetaObject::invokeMethod(m_window.get(), "disableCover");
    QVERIFY(!cover->isVisible());
    QVERIFY(!m_window->isCovered());
    QMetaObject::invokeMethod(m_window.get(), "setCover", Q_ARG(bool, true));
    QVERIFY(m_window->isCovered());
    QMetaObject::invokeMethod(m_window.get(), "setCover", Q_ARG(bool, false));
    QVERIFY(!m_window->isCovered());
}

void tst_EndToEnd::exportWithoutGroupsStillAsksTheList()
{
    bool asked = false;
    kiv::DesktopServices::setSaveFileNameFunction([&](QWidget*, const QString&, const QString&, const QString&) {
        asked = true;
        return QString();
    });
    QSignalSpy exported(m_window.get(), &StovixMainPage::signalExportPdf);
    auto* container = child<CapacityCalculation>(m_window.get(), "m_pCapacityCalculation");
    emit container->signalExport();
    QCOMPARE(exported.count(), 1);
    // An empty list writes nothing and asks for no file.
    QVERIFY(!asked);
}

void tst_EndToEnd::helpKeyOnlySignals()
{
    QSignalSpy help(m_window.get(), &StovixMainPage::signalGetHelp);
    QTest::keyClick(m_window.get(), Qt::Key_F1);
    QCOMPARE(help.count(), 1);
    QTest::keyClick(m_window.get(), Qt::Key_F2);
    QCOMPARE(help.count(), 1);
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_window->isCovered());
}

void tst_EndToEnd::aboutMenuOffersTemplateUpdate()
{
    auto* title = m_window->findChild<kivui::WindowTitle*>();
    auto* menu = child<QMenu>(m_window.get(), "aboutMenu");
    QTest::mouseClick(title->windowTitleButton(kivui::WindowTitle::SystemMenuButton), Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->activeAction(), nullptr);

    QAction* update = menu->actions().last();
    QCOMPARE(update->objectName(), QStringLiteral("updateTemplateAction"));
    const auto answered = answerNextModal("btnClose", m_window.get());
    update->trigger();
    QVERIFY(answered->seen);
    QVERIFY(answered->windowCovered);
    QVERIFY(!menu->isVisible());
    QVERIFY(!m_window->isCovered());
}

// The about menu waits with its styling until it is first opened; then it
// and its panel are styled, the panel's picture included.
void tst_EndToEnd::aboutMenuIsStyledWhenOpened()
{
    auto* menu = child<QMenu>(m_window.get(), "aboutMenu");
    auto* panel = child(menu, "AboutDialog_ID_FX_CANNOT_BE_MULTI");
    QVERIFY(!menu->testAttribute(Qt::WA_WState_Polished));
    QVERIFY(!panel->testAttribute(Qt::WA_WState_Polished));

    auto* title = m_window->findChild<kivui::WindowTitle*>();
    QTest::mouseClick(title->windowTitleButton(kivui::WindowTitle::SystemMenuButton), Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    QWidgetList parts = menu->findChildren<QWidget*>();
    parts << menu;
    for (const QWidget* part : qAsConst(parts))
        QVERIFY2(part->testAttribute(Qt::WA_WState_Polished), qPrintable(part->objectName()));
    // The program's style sheet sizes the panel's name.
    QCOMPARE(child(panel, "m_labNameValue")->font().pixelSize(), 12);
    QVERIFY(panel->isVisible());
    QVERIFY(menu->geometry().contains(menu->mapToGlobal(panel->geometry().center())));
    menu->close();
}

// Tab walks the whole window, from the channel name round to it again, and
// every widget it stops at looks visibly different while it has the focus;
// a widget that shows nothing (a page stack, a scroll area, a slider drawn
// alike either way) is no stop.
void tst_EndToEnd::everyTabStopShowsTheFocus_data()
{
    QTest::addColumn<QString>("tab"); // the calculator's page shown
    QTest::addColumn<QStringList>("through");
    QTest::newRow("recording time") << "calTimeBtn"
                                    << QStringList { "m_btnAddDevice", "m_btnDelete", "calTimeBtn", "m_lineEditGT",
                                           "m_radioBtnTB", "m_horizontalSliderTime", "m_spinBoxTime" };
    QTest::newRow("disk capacity") << "calDiskBtn"
                                   << QStringList { "calDiskBtn", "m_lineEditSaveTime", "m_radioBtnDay",
                                          "m_hSliderDailyTime", "m_spinBoxDailyTime" };
    QTest::newRow("bandwidth") << "calBandWithBtn" << QStringList { "calBandWithBtn", "PalNtscSwitch" };
}

void tst_EndToEnd::everyTabStopShowsTheFocus()
{
    QFETCH(QString, tab);
    QFETCH(QStringList, through);
    addGroup(QStringLiteral("Lobby"), QStringLiteral("2"));
    addGroup(QStringLiteral("Yard"), QStringLiteral("1"));
    QTest::mouseClick(child<QPushButton>(m_window.get(), tab.toLatin1().constData()), Qt::LeftButton);
    QWidget* first = child<QLineEdit>(editor(), "m_lineEditChannelName");
    first->setFocus(Qt::TabFocusReason);
    QStringList stops;
    QStringList unmarked;
    for (int i = 0; i < 80; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (i > 0 && focus == first)
            break;
        QString name = QString::fromLatin1(focus->metaObject()->className()) + QLatin1Char('#') + focus->objectName();
        for (const QWidget* each = focus->parentWidget(); each; each = each->parentWidget())
            name += QLatin1Char('<') + each->objectName();
        stops << name;
        // The widget with the focus, and as it is with the focus nowhere: a
        // container of other stops looks the same either way.
        const QImage marked = focus->grab().toImage();
        focus->clearFocus();
        const QImage plain = focus->grab().toImage();
        focus->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(focus, Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() != focus, qPrintable(name));
        const double strongest = TestSupport::strongestChange(marked, plain);
        // The contrast that reads as a mark, as a text's least against its
        // ground reads.
        if (strongest < 3)
            unmarked << QStringLiteral("%1 (%2)").arg(name).arg(strongest, 0, 'f', 2);
    }
    QCOMPARE(QApplication::focusWidget(), first);
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QStringLiteral(", "))));
    // The walk went through the widgets of the page shown.
    for (const QString& stop : through)
        QVERIFY2(!stops.filter(stop).isEmpty(), qPrintable(stop));
}

void tst_EndToEnd::focusLeavesTheEmptiedListForAVisibleStop_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("Clear") << "clear";
    QTest::newRow("Space on the last card") << "space";
}

// With the keyboard on a card, the list emptied by Clear or by Space on its
// last card hands the focus to the Tab stop before the list, "Export", where
// it shows, and Tab goes on from there; it never stays on the empty list,
// unseen.
void tst_EndToEnd::focusLeavesTheEmptiedListForAVisibleStop()
{
    QFETCH(QString, route);
    addGroup(QStringLiteral("Lobby"), QStringLiteral("2"));
    if (route == QLatin1String("clear"))
        addGroup(QStringLiteral("Yard"), QStringLiteral("1"));
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto* before = child<QPushButton>(m_window.get(), "exportBtn");
    const QImage plain = before->grab().toImage();
    // The cards come last in the window's Tab order, a few stops before the
    // form's first field.
    child<QLineEdit>(editor(), "m_lineEditChannelName")->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 4 && QApplication::focusWidget()->objectName() != QLatin1String("m_btnDelete"); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("m_btnDelete"));

    auto* list = child<QListWidget>(deviceList(), "m_listWidgetDiskData");
    if (route == QLatin1String("clear")) {
        const auto accepted = answerNextModal("btnConfirm", m_window.get());
        QTest::mouseClick(child<QPushButton>(m_window.get(), "m_btnClear"), Qt::LeftButton);
        QTRY_VERIFY(accepted->seen);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    QCOMPARE(list->count(), 0);
    QCOMPARE(m_window->focusWidget(), before);
    // The window active again once the question is gone, as a window
    // manager makes it.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(QApplication::focusWidget(), before);
    // It shows that it has the focus.
    const QImage marked = before->grab().toImage();
    QCOMPARE(marked.size(), plain.size());
    const double strongest = TestSupport::strongestChange(marked, plain);
    QVERIFY2(strongest >= 3, qPrintable(QString::number(strongest)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != before);
    QVERIFY(QApplication::focusWidget() != list);
    QVERIFY(QApplication::focusWidget()->isVisible());
}

void tst_EndToEnd::wholeNameReachesCardAndReport_data()
{
    QTest::addColumn<QString>("language"); // message file
    QTest::newRow("English") << "stovix_en.qm";
    QTest::newRow("Russian") << "stovix_ru.qm";
}

// A name of characters beyond the first 65536, joined emoji and combining
// marks, pasted longer than the field takes, is kept to 20 characters as the
// user sees them; the card and the report show it whole, never a character
// cut in two.
void tst_EndToEnd::wholeNameReachesCardAndReport()
{
    QFETCH(QString, language);
    QTranslator translator;
    QVERIFY(TestSupport::installMessages(translator, language, QStringLiteral(STOVIX_TRANSLATION_DIR)));
    const TestSupport::ProgramFont font;
    const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    // Gate, a camera, e with an acute, north gate in Chinese, a character of
    // CJK Extension B, a family joined by zero-width joiners: 15 characters.
    const QString name = QString::fromUtf8("Gate \xF0\x9F\x8E\xA5 e\xCC\x81 \xE5\x8C\x97\xE9\x96\x80 \xF0\xA0\x80\x80 "
                                           "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
    const QString camera = QString::fromUtf8("\xF0\x9F\x8E\xA5");
    auto* field = child<QLineEdit>(editor(), "m_lineEditChannelName");
    field->setFocus(Qt::TabFocusReason);
    QApplication::clipboard()->setText(name + QStringLiteral("XYZ") + camera.repeated(6));
    QTest::keySequence(field, QKeySequence::SelectAll);
    QTest::keySequence(field, QKeySequence::Paste);
    const QString kept = name + QStringLiteral("XYZ") + camera.repeated(2);
    QCOMPARE(field->text(), kept);
    QTest::mouseClick(child<QAbstractButton>(editor(), "m_btnAddDevice"), Qt::LeftButton);
    QApplication::processEvents();

    const QString group = kept + QStringLiteral("(1)");
    auto* list = child<QListWidget>(m_window.get(), "m_listWidgetDiskData");
    const QWidget* card = static_cast<DeviceCardList*>(list)->card(list->item(0));
    const auto* shown = child<QLabel>(card, "m_labelChannelGroupName");
    QCOMPARE(shown->toolTip(), group);
    QVERIFY(shown->text().isValidUtf16());
    QVERIFY2(shown->text() == group || shown->text().contains(QChar(0x2026)), qPrintable(shown->text()));

    const QString pdf = m_out.filePath(QStringLiteral("names-%1.pdf").arg(QTest::currentDataTag()));
    kiv::DesktopServices::setSaveFileNameFunction(
        [&pdf](QWidget*, const QString&, const QString&, const QString&) { return pdf; });
    const auto saved = answerNextModal("btnConfirm");
    QTest::mouseClick(child<QPushButton>(m_window.get(), "exportBtn"), Qt::LeftButton);
    QTRY_VERIFY(saved->seen);
    QCOMPARE(deviceList()->getDeviceData().first().groupName, group);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed: the report was written but not read back");
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    QVERIFY(pdftotext.waitForFinished(30000));
    const QString report
        = QString::fromUtf8(pdftotext.readAllStandardOutput()).normalized(QString::NormalizationForm_C);
    // What the installed fonts draw reads back as written (the accent may
    // come back composed); nothing reads as a replacement character.
    for (const QString& part : { QStringLiteral("Gate"), QString::fromUtf8("\xC3\xA9 \xE5\x8C\x97\xE9\x96\x80"),
             QStringLiteral("XYZ"), QStringLiteral("(1)") })
        QVERIFY2(report.contains(part), qPrintable(report));
    QVERIFY2(!report.contains(QChar(QChar::ReplacementCharacter)), qPrintable(report));
}

void tst_EndToEnd::refusalsAreSaidOnScreen_data()
{
    QTest::addColumn<QString>("language"); // message file
    QTest::newRow("English") << "stovix_en.qm";
    QTest::newRow("Russian") << "stovix_ru.qm";
}

// What a keyboard user never hovered is said on screen, in the user's
// language, whole: why "+ Add" takes nothing, and why a report was not saved.
void tst_EndToEnd::refusalsAreSaidOnScreen()
{
    QFETCH(QString, language);
    QTranslator translator;
    QVERIFY(TestSupport::installMessages(translator, language, QStringLiteral(STOVIX_TRANSLATION_DIR)));
    const TestSupport::ProgramFont font;
    const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    m_window.reset(new StovixMainPage);
    m_window->initConnections();
    m_window->resize(1024, 768);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Inside the window and on one line or more, whole.
    const auto wholeInWindow = [](const QLabel* label) {
        return label->isVisible() && partInWindow(label).size() == label->size()
            && label->height() >= label->heightForWidth(label->width());
    };

    auto* add = child<QAbstractButton>(editor(), "m_btnAddDevice");
    auto* said = child<QLabel>(editor(), "m_labelAddRefusal");
    QVERIFY(!said->isVisible());
    retype(child<QLineEdit>(editor(), "m_lineEditChannelCounts"), QStringLiteral("0"));
    QApplication::processEvents();
    QVERIFY(!add->isEnabled());
    QCOMPARE(said->text(), QCoreApplication::translate("DeviceEditor", "A group needs at least one channel."));
    QVERIFY2(wholeInWindow(said), qPrintable(said->text()));
    QVERIFY(said->mapTo(m_window.get(), QPoint(0, said->height())).y() <= add->mapTo(m_window.get(), QPoint()).y());
    retype(child<QLineEdit>(editor(), "m_lineEditChannelCounts"), QStringLiteral("2"));
    QVERIFY(add->isEnabled());
    QVERIFY(!said->isVisible());

    addGroup(QStringLiteral("Lobby"), QStringLiteral("2"));
    const QString pdf = m_out.filePath(QStringLiteral("no/such/folder/plan.pdf"));
    kiv::DesktopServices::setSaveFileNameFunction(
        [&pdf](QWidget*, const QString&, const QString&, const QString&) { return pdf; });
    QString hintText;
    bool hintWhole = false;
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        QWidget* hint = QApplication::activeModalWidget();
        for (const QLabel* label : hint->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().contains(QLatin1Char('\n'))) {
                hintText = label->text();
                // The centre's scroll bars go once the dialog's first layout
                // has settled, a turn of the event loop after it shows.
                hintWhole = QTest::qWaitFor([&] { return wholeInWindow(label); }, 5000);
            }
        }
        child<QAbstractButton>(hint, "btnConfirm")->click();
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot write the report.*")));
    QTest::mouseClick(child<QPushButton>(m_window.get(), "exportBtn"), Qt::LeftButton);
    QCOMPARE(hintText,
        QCoreApplication::translate("DeviceAddPage", "The file could not be saved.")
            + QStringLiteral("\nNo such file or directory"));
    QVERIFY(hintWhole);
}

void tst_EndToEnd::focusedControlIsOnScreen_data()
{
    QTest::addColumn<int>("height"); // of the screen's area the window is placed in; 0: the screen's own
    QTest::newRow("the screen's own area") << 0;
    // A screen lower still, which the program starts on after asking.
    QTest::newRow("480 high") << 480;
}

// On the smallest screens the program starts on (1024 x 600, the whole area
// given to the window, the pages in its scroll area), the control with the
// focus is on the screen: Tab brings each card's control into sight in the
// window too, and a control the list scrolled away gets the focus back only
// once it is on the screen again, not as soon as it is in the list's own
// viewport.
void tst_EndToEnd::focusedControlIsOnScreen()
{
    QFETCH(int, height);
    m_window.reset(new StovixMainPage);
    m_window->initConnections();
    QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    if (height > 0)
        available.setHeight(height);
    const NM_Stovix::MainWindowPlacement placement
        = NM_Stovix::MainWindowPlacement::forAvailableArea(available, m_window->contentWidth());
    m_window->resize(placement.size);
    if (placement.moved)
        m_window->move(placement.position);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Without a window manager nothing activates a new window.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    for (int i = 0; i < 12; ++i)
        addGroup(QStringLiteral("Camera %1").arg(i + 1), QStringLiteral("4"));
    auto* area = child<QScrollArea>(m_window.get(), "scrollArea");
    auto* list = child<QListWidget>(deviceList(), "m_listWidgetDiskData");
    // Each count retyped passed through an empty field, whose refusal the
    // window scrolled into sight: back at the top, as a wheel takes it.
    area->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    // The window shows only part of the list: the rest lies below the screen's edge.
    QVERIFY(shownPart(list->viewport()).height() < list->viewport()->height());
    // All of it, give or take the pixel a card reaches past the list's sides.
    const auto whole = [](const QWidget* widget) {
        const QSize shown = shownPart(widget).size();
        return shown.width() >= widget->width() - 1 && shown.height() >= widget->height() - 1;
    };

    // Tab from the first card's control to the last one's, the window's own
    // scroll bar taken back to the top before each key, as a wheel there does.
    child<QLineEdit>(editor(), "m_lineEditChannelName")->setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (int i = 0; i < 60 && reached.size() < list->count(); ++i) {
        area->verticalScrollBar()->setValue(0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(whole(focus), qPrintable(focus->objectName()));
        if (focus->objectName() == QLatin1String("m_btnDelete"))
            reached << focus->parentWidget()->findChild<QLabel*>(QStringLiteral("m_labelChannelGroupName"))->toolTip();
    }
    QCOMPARE(reached.size(), list->count());
    QCOMPARE(reached.last(), QStringLiteral("Camera 12(12)"));

    // The window's own scroll bar takes its pages back to the top, where the
    // bottom of the list lies below the screen's edge. The list scrolled to
    // its top takes the focus for the last card's control; scrolled down
    // again row by row, it brings the card back into the list below the
    // screen's edge first, and the list keeps the focus, then on the screen,
    // where the control gets it back.
    area->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    QScrollBar* rows = list->verticalScrollBar();
    rows->setValue(0);
    QApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), list);
    const auto* cards = static_cast<DeviceCardList*>(list);
    QListWidgetItem* lastRow = list->item(list->count() - 1);
    bool belowTheEdge = false;
    bool onScreen = false;
    for (int value = 1; value <= rows->maximum() && !onScreen; ++value) {
        rows->setValue(value);
        QApplication::processEvents();
        const QWidget* card = cards->card(lastRow);
        const bool inList = card && list->viewport()->rect().intersects(list->visualItemRect(lastRow));
        onScreen = card && !shownPart(card->findChild<QWidget*>(QStringLiteral("m_btnDelete"))).isEmpty();
        if (inList && !onScreen) {
            belowTheEdge = true;
            QCOMPARE(QApplication::focusWidget(), list);
        }
    }
    QVERIFY(belowTheEdge);
    // The card showing the row now (the list reuses its cards) has it back;
    // on a screen too low for the last row to come on it, the list keeps it.
    if (onScreen)
        QCOMPARE(QApplication::focusWidget(), cards->card(lastRow)->findChild<QWidget*>(QStringLiteral("m_btnDelete")));
    else
        QCOMPARE(QApplication::focusWidget(), list);
    // Tab goes on from there, on the screen.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY2(whole(QApplication::focusWidget()), qPrintable(QApplication::focusWidget()->objectName()));
}

void tst_EndToEnd::addLanguagesAndScreens(
    const std::function<void(const QString& row, const QString& language, int height)>& add)
{
    for (const char* language : { "stovix_en.qm", "stovix_ru.qm" }) {
        for (int height : { 768, 600 })
            add(QStringLiteral("%1 1024x%2").arg(QLatin1String(language).mid(7, 2)).arg(height),
                QString::fromLatin1(language), height);
    }
}

void tst_EndToEnd::openWindow(int height)
{
    m_window.reset(new StovixMainPage);
    m_window->initConnections();
    const NM_Stovix::MainWindowPlacement placement = NM_Stovix::MainWindowPlacement::forAvailableArea(
        QRect(QGuiApplication::primaryScreen()->availableGeometry().topLeft(), QSize(1024, height)),
        m_window->contentWidth());
    m_window->resize(placement.size);
    if (placement.moved)
        m_window->move(placement.position);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Without a window manager nothing activates a new window.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

bool tst_EndToEnd::wholeOnScreen(const QWidget* widget, int height) const
{
    if (!widget->isVisible() || partInWindow(widget).size() != widget->size())
        return false;
    // On a real screen of that height (under Xvfb) the screen decides too.
    if (QGuiApplication::primaryScreen()->availableGeometry().height() == height)
        return shownPart(widget).size() == widget->size();
    return true;
}

void tst_EndToEnd::brokenTableLeavesTheFormWorking_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("file");
    // See FileFaults::putInPlace; "no rows": UTF-16 without a mark; "six rates":
    // the table without its last column, a header of six frame rates.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shown"); // the encoding the form opens on
    QTest::addColumn<QString>("note"); // the note's source text, of the encoding and the file
    struct Broken
    {
        const char* name;
        const char* file;
        const char* kind;
        const char* shown;
        const char* note;
    };
    const Broken cases[] = {
        { "H.264 a folder", "H.264.csv", "folder", "H.265", "%1 is not offered: %2 could not be read." },
        { "H.264 a link to a device", "H.264.csv", "zero", "H.265", "%1 is not offered: %2 could not be read." },
        { "H.264 over 16 MB", "H.264.csv", "huge", "H.265", "%1 is not offered: %2 could not be read." },
        { "H.264 in lower case", "H.264.csv", "wrong case", "H.265", "%1 is not offered: %2 is missing." },
        { "H.264 of no rows", "H.264.csv", "no rows", "H.265", "%1 is not offered: %2 holds no usable row." },
        { "H.264 of six frame rates", "H.264.csv", "six rates", "H.265", "%1 is not offered: %2 holds no usable row." },
        { "H.265 unreadable", "H.265.csv", "unreadable", "H.264", "%1 is not offered: %2 could not be read." },
    };
    addLanguagesAndScreens([&cases](const QString& row, const QString& language, int height) {
        for (const Broken& broken : cases) {
            // Each case in English on the smallest screen; a few in every language and screen.
            if (language != QLatin1String("stovix_en.qm") && qstrcmp(broken.kind, "folder") != 0
                && qstrcmp(broken.kind, "no rows") != 0 && qstrcmp(broken.kind, "unreadable") != 0
                && qstrcmp(broken.kind, "six rates") != 0)
                continue;
            QTest::addRow("%s %s", qPrintable(row), broken.name)
                << language << height << broken.file << broken.kind << broken.shown << broken.note;
        }
    });
}

// One table that cannot be used leaves the form working with the others: it
// opens on an encoding it offers, with that encoding's resolutions and rate,
// adds a group of it, and names the table it left out, once, in the user's
// language, where the user sees it.
void tst_EndToEnd::brokenTableLeavesTheFormWorking()
{
    QFETCH(QString, language);
    QFETCH(int, height);
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, shown);
    QFETCH(QString, note);

    QTemporaryDir data;
    QVERIFY(data.isValid() && copyFolder(QStringLiteral(STOVIX_DATA_DIR), data.path()));
    const QString path = data.filePath(QStringLiteral("IPCBitrate/") + file);
    const QByteArray table = TestSupport::readFile(path);
    if (kind == QLatin1String("no rows")) {
        const QString text = QString::fromUtf8(table);
        QVERIFY(FileFaults::putInPlace(
            path, QStringLiteral("file"), QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)));
    } else if (kind == QLatin1String("six rates")) {
        QByteArray cut;
        for (const QByteArray& line : table.trimmed().split('\n'))
            cut += line.left(line.lastIndexOf(',')) + '\n';
        QVERIFY(FileFaults::putInPlace(path, QStringLiteral("file"), cut));
    } else {
        QVERIFY(FileFaults::putInPlace(path, kind, table));
    }
    QVERIFY(FileFaults::setMode(data.path(), 0755));
    KIV_SVX::SetDataFolder(data.path());
    const auto restore = qScopeGuard([this] { KIV_SVX::SetDataFolder(m_data.path()); });

    QTranslator translator;
    QVERIFY(TestSupport::installMessages(translator, language, QStringLiteral(STOVIX_TRANSLATION_DIR)));
    const auto uninstall = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    const TestSupport::ProgramFont font;
    {
        // A file this user may not read, whoever runs the test.
        std::unique_ptr<FileFaults::OrdinaryUser> user;
        if (kind == QLatin1String("unreadable"))
            user = std::make_unique<FileFaults::OrdinaryUser>();
        openWindow(height);
    }
    QApplication::processEvents();

    const QString encoding = QFileInfo(file).completeBaseName();
    auto* encodings = child<QComboBox>(editor(), "m_comboxEncodingType");
    QCOMPARE(encodings->currentText(), shown);
    QCOMPARE(encodings->findText(encoding), -1);
    auto* resolutions = child<QComboBox>(editor(), "m_comboBoxResolution");
    QVERIFY(resolutions->count() > 0);
    const QString rate = child<QLineEdit>(editor(), "m_lineEditScenceRecommandRate")->text();
    QVERIFY2(rate.toInt() > 0, qPrintable(rate));
    auto* add = child<QAbstractButton>(editor(), "m_btnAddDevice");
    QVERIFY(add->isEnabled());
    QVERIFY(!child(editor(), "m_labelAddRefusal")->isVisible());

    auto* said = child<QLabel>(editor(), "m_labelTableNote");
    QCOMPARE(withoutJoiners(said->text()),
        QCoreApplication::translate("DeviceEditor", note.toUtf8().constData())
            .arg(encoding, QStringLiteral("IPCBitrate/") + file));
    QVERIFY2(wholeOnScreen(said, height), qPrintable(said->text()));
    // Its lines, no more: a taller note would push the form's button further down.
    QCOMPARE(said->height(), said->heightForWidth(said->width()));
    QVERIFY2(namesWhole(said, { encoding, QStringLiteral("IPCBitrate/") + file }),
        qPrintable(shownLines(said).join(QLatin1Char('|'))));
    // Named once on the screen, however many of the program's readers met it.
    int naming = 0;
    for (const QLabel* label : m_window->findChildren<QLabel*>()) {
        if (label->isVisible() && withoutJoiners(label->text()).contains(file))
            ++naming;
    }
    QCOMPARE(naming, 1);

    // A group of the encoding shown, by keys: the name field, then Tab to "+ Add".
    QStringList added;
    connect(qobject_cast<DeviceEditor*>(editor()), &DeviceEditor::signalAddDevice, this,
        [&added](const NM_Stovix::StructDeviceItem& item) { added << item.encoding; });
    child<QLineEdit>(editor(), "m_lineEditChannelName")->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Gate"));
    for (int i = 0; i < 20 && QApplication::focusWidget() != add; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), add);
    QTest::keyClick(add, Qt::Key_Space);
    QCOMPARE(added, QStringList { shown });
}

void tst_EndToEnd::refusalIsOnScreenWhenItAppears_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("height");
    // How the refusal comes: keys into a field ("count typed 0", "count
    // emptied", "count pasted 0", "rate typed 0", "rate emptied"), or with the
    // form, from a file ("no Frame.xml", "no camera table").
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason"); // source text
    struct Path
    {
        const char* path;
        const char* reason;
    };
    const Path paths[] = {
        { "count typed 0", "A group needs at least one channel." },
        { "count emptied", "A group needs at least one channel." },
        { "count pasted 0", "A group needs at least one channel." },
        { "rate typed 0", "A group needs a rate above 0 kbps." },
        { "rate emptied", "A group needs a rate above 0 kbps." },
        { "no Frame.xml", "No frame rate to choose: %1 is missing or empty." },
        { "no camera table", "No encoding to choose: no table in %1 gives a resolution." },
    };
    addLanguagesAndScreens([&paths](const QString& row, const QString& language, int height) {
        for (const Path& path : paths)
            QTest::addRow("%s %s", qPrintable(row), path.path) << language << height << path.path << path.reason;
    });
}

// Whichever way a reason why "+ Add" takes nothing comes, it is on the screen
// as it comes, beside the button, with the field the user typed in: on the
// smallest screens the button lies below the screen's edge, and takes no
// focus while it refuses, so no key would bring it into sight.
void tst_EndToEnd::refusalIsOnScreenWhenItAppears()
{
    QFETCH(QString, language);
    QFETCH(int, height);
    QFETCH(QString, path);
    QFETCH(QString, reason);

    QTemporaryDir data;
    QVERIFY(data.isValid() && copyFolder(QStringLiteral(STOVIX_DATA_DIR), data.path()));
    QString named; // the file the reason names
    if (path == QLatin1String("no Frame.xml")) {
        QVERIFY(QFile::remove(data.filePath(QStringLiteral("Frame.xml"))));
        named = QStringLiteral("Frame.xml");
    } else if (path == QLatin1String("no camera table")) {
        QVERIFY(QDir(data.filePath(QStringLiteral("IPCBitrate"))).removeRecursively());
        named = QStringLiteral("IPCBitrate");
    }
    KIV_SVX::SetDataFolder(data.path());
    const auto restore = qScopeGuard([this] { KIV_SVX::SetDataFolder(m_data.path()); });
    QTranslator translator;
    QVERIFY(TestSupport::installMessages(translator, language, QStringLiteral(STOVIX_TRANSLATION_DIR)));
    const auto uninstall = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    QString expected = QCoreApplication::translate("DeviceEditor", reason.toUtf8().constData());
    if (!named.isEmpty())
        expected = expected.arg(named);
    const TestSupport::ProgramFont font;
    openWindow(height);
    auto* said = child<QLabel>(editor(), "m_labelAddRefusal");
    const bool atStart = !path.startsWith(QLatin1String("count")) && !path.startsWith(QLatin1String("rate"));
    QCOMPARE(said->isVisible(), atStart);

    QLineEdit* field = nullptr;
    if (!atStart) {
        field = child<QLineEdit>(editor(),
            path.startsWith(QLatin1String("count")) ? "m_lineEditChannelCounts" : "m_lineEditScenceRecommandRate");
        // Reached by keys, from the first field.
        child<QLineEdit>(editor(), "m_lineEditChannelName")->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 20 && QApplication::focusWidget() != field; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), field);
        // Over the field's whole text, in one step.
        QTest::keySequence(field, QKeySequence::SelectAll);
        if (path.endsWith(QLatin1String("typed 0"))) {
            QTest::keyClick(field, Qt::Key_0);
        } else if (path.endsWith(QLatin1String("pasted 0"))) {
            QApplication::clipboard()->setText(QStringLiteral("0"));
            QTest::keySequence(field, QKeySequence::Paste);
        } else {
            QTest::keyClick(field, Qt::Key_Delete);
        }
    }
    // Comes once the window has laid itself out.
    QApplication::processEvents();
    QCOMPARE(withoutJoiners(said->text()), expected);
    if (!named.isEmpty())
        QVERIFY2(namesWhole(said, { named }), qPrintable(shownLines(said).join(QLatin1Char('|'))));
    QVERIFY(!child(editor(), "m_btnAddDevice")->isEnabled());
    QTRY_VERIFY2(wholeOnScreen(said, height), qPrintable(said->text()));
    QCOMPARE(said->height(), said->heightForWidth(said->width()));
    QVERIFY(wholeOnScreen(child(editor(), "m_btnAddDevice"), height));
    // The field the user typed in stays in sight.
    if (field)
        QVERIFY(wholeOnScreen(field, height));
}

void tst_EndToEnd::countTipGoesOnceAllowed_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("height");
    addLanguagesAndScreens([](const QString& row, const QString& language, int height) {
        QTest::newRow(qPrintable(row)) << language << height;
    });
}

// The tip under the channel count that says why a digit was refused goes once
// the count is allowed again or the field loses the focus, by a key or a
// click on "+ Add": it would stay over the caption below for its eight seconds.
void tst_EndToEnd::countTipGoesOnceAllowed()
{
    QFETCH(QString, language);
    QFETCH(int, height);
    QTranslator translator;
    QVERIFY(TestSupport::installMessages(translator, language, QStringLiteral(STOVIX_TRANSLATION_DIR)));
    const auto uninstall = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    const TestSupport::ProgramFont font;
    openWindow(height);
    auto* count = child<QLineEdit>(editor(), "m_lineEditChannelCounts");
    const QString allowed = QCoreApplication::translate("CustomizedIntValidator", "Allowed: %1 to %2").arg(0).arg(1024);
    const auto tip = [] { return kivui::ToolTip::IsVisible() ? kivui::ToolTip::Text() : QString(); };
    const auto refuse = [&] {
        count->setFocus(Qt::TabFocusReason);
        TestSupport::enterInFocusedField(QStringLiteral("2000"), false);
        QCOMPARE(count->text(), QStringLiteral("200"));
        QCOMPARE(tip(), allowed);
    };

    refuse();
    TestSupport::enterInFocusedField(QStringLiteral("7"), false);
    QCOMPARE(tip(), QString());

    refuse();
    auto* add = child<QAbstractButton>(editor(), "m_btnAddDevice");
    QVERIFY(add->isEnabled());
    int added = 0;
    connect(qobject_cast<DeviceEditor*>(editor()), &DeviceEditor::signalAddDevice, this, [&added] { ++added; });
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(tip(), QString());
    QCOMPARE(added, 1);

    refuse();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(tip(), QString());
}

void tst_EndToEnd::tableFolderFaultIsNamed_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("kind"); // "unreadable": no rights to it; "file": a file in its place
    QTest::addColumn<QString>("note"); // the note's source text, of each encoding and the folder
    addLanguagesAndScreens([](const QString& row, const QString& language, int height) {
        QTest::addRow("%s unreadable", qPrintable(row)) << language << height << "unreadable"
                                                        << "%1 is not offered: %2 could not be read.";
        QTest::addRow("%s a file", qPrintable(row)) << language << height << "file"
                                                    << "%1 is not offered: %2 is not a folder.";
    });
}

// A camera-table folder this user may not read, or a file in its place, is not
// said to be missing: the note names the folder's fault for each encoding the
// language offers, with names whole on their lines, the reason "+ Add" takes
// nothing shows, and the log names the folder once.
void tst_EndToEnd::tableFolderFaultIsNamed()
{
    QFETCH(QString, language);
    QFETCH(int, height);
    QFETCH(QString, kind);
    QFETCH(QString, note);

    QTemporaryDir data;
    QVERIFY(data.isValid() && copyFolder(QStringLiteral(STOVIX_DATA_DIR), data.path()));
    const QString folder = data.filePath(QStringLiteral("IPCBitrate"));
    if (kind == QLatin1String("unreadable"))
        QVERIFY(FileFaults::setMode(folder, 0));
    else
        QVERIFY(FileFaults::putInPlace(folder, kind, TestSupport::readFile(folder + QStringLiteral("/H.264.csv"))));
    QVERIFY(FileFaults::setMode(data.path(), 0755));
    KIV_SVX::SetDataFolder(data.path());
    const auto restore = qScopeGuard([this] { KIV_SVX::SetDataFolder(m_data.path()); });

    QTranslator translator;
    QVERIFY(TestSupport::installMessages(translator, language, QStringLiteral(STOVIX_TRANSLATION_DIR)));
    const auto uninstall = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    const TestSupport::ProgramFont font;
    QStringList warnings;
    {
        std::unique_ptr<FileFaults::OrdinaryUser> user;
        if (kind == QLatin1String("unreadable"))
            user = std::make_unique<FileFaults::OrdinaryUser>();
        const TestSupport::MessageLog log;
        openWindow(height);
        for (const QString& warning : log.messages(QtWarningMsg)) {
            if (warning.contains(folder + QLatin1Char(' ')))
                warnings << warning;
        }
    }
    QApplication::processEvents();

    // The program's language setting offers one of the two branded codecs.
    const auto line = [&note](const char* encoding) {
        return QCoreApplication::translate("DeviceEditor", note.toUtf8().constData())
            .arg(QLatin1String(encoding), QStringLiteral("IPCBitrate"));
    };
    auto* said = child<QLabel>(editor(), "m_labelTableNote");
    const QStringList lines = withoutJoiners(said->text()).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), line("H.264"));
    QCOMPARE(lines.at(1), line("H.265"));
    QVERIFY2(lines.at(2) == line("Quorra") || lines.at(2) == line("Vellim"), qPrintable(lines.at(2)));
    QVERIFY2(wholeOnScreen(said, height), qPrintable(said->text()));
    QCOMPARE(said->height(), said->heightForWidth(said->width()));
    QVERIFY2(namesWhole(said, { QStringLiteral("H.264"), QStringLiteral("H.265"), QStringLiteral("IPCBitrate") }),
        qPrintable(shownLines(said).join(QLatin1Char('|'))));

    QCOMPARE(child<QComboBox>(editor(), "m_comboxEncodingType")->count(), 0);
    QVERIFY(!child(editor(), "m_btnAddDevice")->isEnabled());
    auto* refusal = child<QLabel>(editor(), "m_labelAddRefusal");
    QCOMPARE(withoutJoiners(refusal->text()),
        QCoreApplication::translate("DeviceEditor", "No encoding to choose: no table in %1 gives a resolution.")
            .arg(QStringLiteral("IPCBitrate")));
    QTRY_VERIFY2(wholeOnScreen(refusal, height), qPrintable(refusal->text()));

    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().startsWith(QLatin1String("stovix.engine: ")), qPrintable(warnings.first()));
}

// A table whose header the rates cannot be read by (six frame rates, in the
// recorder table read last) and a camera table with frame-rate columns of its
// own leave every other table its own columns: the form recommends each
// encoding's rate from its own table.
void tst_EndToEnd::eachTableRatesByItsOwnColumns()
{
    QTemporaryDir data;
    QVERIFY(data.isValid() && copyFolder(QStringLiteral(STOVIX_DATA_DIR), data.path()));
    QVERIFY(TestSupport::writeFile(data.filePath(QStringLiteral("DVRBitrate/H.265.csv")),
        "Resolution,30,25,20,15,10,5\nCIF,300,250,200,150,100,50\n"));
    QVERIFY(TestSupport::writeFile(data.filePath(QStringLiteral("IPCBitrate/H.265.csv")),
        "Resolution,60,50,30,25,15,5,1\nCIF,900,800,700,600,500,400,300\n"));
    // The shipped camera table's rate of its first resolution at 30 fps.
    const QList<QByteArray> shipped
        = TestSupport::readFile(data.filePath(QStringLiteral("IPCBitrate/H.264.csv"))).split('\n');
    QCOMPARE(shipped.at(0).split(',').at(1), QByteArray("30"));
    const QString h264At30 = QString::fromLatin1(shipped.at(1).split(',').at(1));
    KIV_SVX::SetDataFolder(data.path());
    const auto restore = qScopeGuard([this] { KIV_SVX::SetDataFolder(m_data.path()); });
    openWindow(768);

    auto* encodings = child<QComboBox>(editor(), "m_comboxEncodingType");
    auto* frameRates = child<QComboBox>(editor(), "m_comboxFrameRate");
    auto* rate = child<QLineEdit>(editor(), "m_lineEditScenceRecommandRate");
    QCOMPARE(encodings->currentText(), QStringLiteral("H.264"));
    QCOMPARE(frameRates->currentText(), QStringLiteral("30"));
    QCOMPARE(rate->text(), h264At30);

    // H.265 chosen by keys: its rate at 30 fps, then at 25 under PAL.
    encodings->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(encodings->currentText(), QStringLiteral("H.265"));
    QCOMPARE(rate->text(), QStringLiteral("700"));
    auto* pal = child<QAbstractButton>(child(editor(), "PalNtscSwitch"), "m_btnON");
    QTest::mouseClick(pal, Qt::LeftButton);
    QCOMPARE(frameRates->currentText(), QStringLiteral("25"));
    QCOMPARE(rate->text(), QStringLiteral("600"));
}

void tst_EndToEnd::spinBoxTipGoesOnceAllowed_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("how"); // the way the value comes back
    QTest::addColumn<int>("value"); // the value then
    addLanguagesAndScreens([](const QString& row, const QString& language, int height) {
        QTest::addRow("%s Up", qPrintable(row)) << language << height << "Up" << 10;
        QTest::addRow("%s Down", qPrintable(row)) << language << height << "Down" << 8;
        QTest::addRow("%s Page Down", qPrintable(row)) << language << height << "Page Down" << 0;
        QTest::addRow("%s up button", qPrintable(row)) << language << height << "up button" << 10;
        QTest::addRow("%s down button", qPrintable(row)) << language << height << "down button" << 8;
        QTest::addRow("%s wheel", qPrintable(row)) << language << height << "wheel" << 10;
        QTest::addRow("%s typed", qPrintable(row)) << language << height << "typed" << 7;
        QTest::addRow("%s pasted", qPrintable(row)) << language << height << "pasted" << 12;
    });
}

// The tip beside the calculator's hours-a-day field that says why a digit was
// refused goes once the field's value is allowed again, whichever way it
// comes: typed, pasted, by the arrow keys, the spin buttons or the wheel.
void tst_EndToEnd::spinBoxTipGoesOnceAllowed()
{
    QFETCH(QString, language);
    QFETCH(int, height);
    QFETCH(QString, how);
    QFETCH(int, value);
    QTranslator translator;
    QVERIFY(TestSupport::installMessages(translator, language, QStringLiteral(STOVIX_TRANSLATION_DIR)));
    const auto uninstall = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    const TestSupport::ProgramFont font;
    openWindow(height);
    // The calculator shows once the list holds a group.
    addGroup(QStringLiteral("Gate"), QStringLiteral("4"));
    auto* hours = child<QSpinBox>(m_window.get(), "m_spinBoxTime");
    QVERIFY(hours->isVisible());
    const QString allowed = QCoreApplication::translate("CustomizedIntValidator", "Allowed: %1 to %2").arg(0).arg(24);
    const auto tip = [] { return kivui::ToolTip::IsVisible() ? kivui::ToolTip::Text() : QString(); };

    hours->setFocus(Qt::TabFocusReason);
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::SelectAll);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("99"));
    QCOMPARE(hours->text(), QStringLiteral("9"));
    QCOMPARE(tip(), allowed);

    QStyleOptionSpinBox option;
    option.initFrom(hours);
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = hours->buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = hours->hasFrame();
    const auto buttonCentre = [&](QStyle::SubControl button) {
        return hours->style()->subControlRect(QStyle::CC_SpinBox, &option, button, hours).center();
    };
    if (how == QLatin1String("Up")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    } else if (how == QLatin1String("Down")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    } else if (how == QLatin1String("Page Down")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    } else if (how == QLatin1String("up button")) {
        QTest::mouseClick(hours, Qt::LeftButton, Qt::NoModifier, buttonCentre(QStyle::SC_SpinBoxUp));
    } else if (how == QLatin1String("down button")) {
        QTest::mouseClick(hours, Qt::LeftButton, Qt::NoModifier, buttonCentre(QStyle::SC_SpinBoxDown));
    } else if (how == QLatin1String("wheel")) {
        const QPoint at = hours->rect().center();
        QWheelEvent wheel(at, hours->mapToGlobal(at), QPoint(), QPoint(0, QWheelEvent::DefaultDeltasPerStep),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(hours, &wheel);
    } else if (how == QLatin1String("typed")) {
        TestSupport::enterInFocusedField(QStringLiteral("7"), false);
    } else {
        TestSupport::enterInFocusedField(QStringLiteral("12"), true);
    }
    QCOMPARE(hours->value(), value);
    QCOMPARE(tip(), QString());
}

void tst_EndToEnd::switchStaysInSightWithTheReason_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("height");
    addLanguagesAndScreens([](const QString& row, const QString& language, int height) {
        QTest::newRow(qPrintable(row)) << language << height;
    });
}

// A click on the video standard that leaves "+ Add" nothing to take (a
// Frame.xml that lists no PAL frame rate) brings the reason into sight as far
// as the window can without taking the switch the user clicked out of it.
void tst_EndToEnd::switchStaysInSightWithTheReason()
{
    QFETCH(QString, language);
    QFETCH(int, height);
    QTemporaryDir data;
    QVERIFY(data.isValid() && copyFolder(QStringLiteral(STOVIX_DATA_DIR), data.path()));
    const QString frames = data.filePath(QStringLiteral("Frame.xml"));
    QByteArray xml = TestSupport::readFile(frames);
    const int pal = xml.indexOf("<PAL>");
    QVERIFY(pal > 0);
    xml = xml.left(pal) + "<PAL>\n</PAL>\n</FrameRate>\n";
    QVERIFY(TestSupport::writeFile(frames, xml));
    KIV_SVX::SetDataFolder(data.path());
    const auto restore = qScopeGuard([this] { KIV_SVX::SetDataFolder(m_data.path()); });
    QTranslator translator;
    QVERIFY(TestSupport::installMessages(translator, language, QStringLiteral(STOVIX_TRANSLATION_DIR)));
    const auto uninstall = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    const TestSupport::ProgramFont font;
    openWindow(height);

    auto* said = child<QLabel>(editor(), "m_labelAddRefusal");
    QVERIFY(!said->isVisible());
    auto* standard = child<QAbstractButton>(child(editor(), "PalNtscSwitch"), "m_btnON");
    QVERIFY(wholeOnScreen(standard, height));
    QTest::mouseClick(standard, Qt::LeftButton);
    QApplication::processEvents();
    QCOMPARE(withoutJoiners(said->text()),
        QCoreApplication::translate("DeviceEditor", "No frame rate to choose: %1 lists none.")
            .arg(QStringLiteral("Frame.xml")));
    QVERIFY(wholeOnScreen(standard, height));
    // As much of the reason as the window shows beside the switch.
    auto* area = child<QScrollArea>(m_window.get(), "scrollArea");
    const int top = standard->mapTo(area->widget(), QPoint()).y();
    const int bottom = said->mapTo(area->widget(), QPoint(0, said->height())).y();
    if (bottom - top <= area->viewport()->height())
        QVERIFY2(wholeOnScreen(said, height), qPrintable(said->text()));
    else
        QCOMPARE(area->verticalScrollBar()->value(), top);
}

void tst_EndToEnd::questionsShowTheirTextWithoutScrolling_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("question");
    for (const char* language : { "stovix_en.qm", "stovix_ru.qm", "stovix_zh.qm" }) {
        for (const int height : { 768, 600 }) {
            for (const char* question : { "clear", "exit" }) {
                QTest::addRow("%s 1024x%d %s", qPrintable(QLatin1String(language).mid(7, 2)), height, question)
                    << QString::fromLatin1(language) << height << QString::fromLatin1(question);
            }
        }
    }
}

// The two questions, asked through the window as the user meets them, show
// their whole text in every language on the smallest screens, with no scroll
// bar; the question's form gets the room it asks for.
void tst_EndToEnd::questionsShowTheirTextWithoutScrolling()
{
    QFETCH(QString, language);
    QFETCH(int, height);
    QFETCH(QString, question);
    QTranslator translator;
    QVERIFY(TestSupport::installMessages(translator, language, QStringLiteral(STOVIX_TRANSLATION_DIR)));
    const auto uninstall = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    const TestSupport::ProgramFont font;
    openWindow(height);

    const QString expected = question == QLatin1String("clear")
        ? QCoreApplication::translate("DeviceAddPage", "Clear all the channels?")
        : QCoreApplication::translate("StovixMainPage", "Exit the Stovix software?");
    const auto look = [](const QWidget* dialog) {
        QStringList faults;
        for (const QScrollBar* bar : dialog->findChildren<QScrollBar*>()) {
            if (bar->isVisible())
                faults << QStringLiteral("a scroll bar");
        }
        const auto* tip = dialog->findChild<QLabel*>(QStringLiteral("m_labelTip"));
        if (!tip || !tip->isVisible())
            return faults << QStringLiteral("no question");
        if (tip->width() < tip->minimumSizeHint().width() || tip->height() < tip->heightForWidth(tip->width()))
            faults << QStringLiteral("the question cut: %1x%2").arg(tip->width()).arg(tip->height());
        const auto* bottom = dialog->findChild<QWidget*>(QStringLiteral("m_BaseDialogBottom"));
        const QRect place(tip->mapTo(dialog, QPoint(0, 0)), tip->size());
        if (!dialog->rect().contains(place) || place.bottom() >= bottom->mapTo(dialog, QPoint(0, 0)).y())
            faults << QStringLiteral("the question outside its frame");
        const QWidget* form = tip->parentWidget();
        if (form->height() < form->sizeHint().height())
            faults << QStringLiteral("the form given %1 of %2").arg(form->height()).arg(form->sizeHint().height());
        QRect screens;
        for (const QScreen* screen : QGuiApplication::screens())
            screens |= screen->availableGeometry();
        if (!screens.contains(dialog->frameGeometry()))
            faults << QStringLiteral("off the screen");
        return faults;
    };
    std::shared_ptr<Answered> answered;
    if (question == QLatin1String("clear")) {
        addGroup(QStringLiteral("Lobby"), QStringLiteral("1"));
        answered = answerNextModal("btnCancel", m_window.get(), look);
        QTest::mouseClick(child<QPushButton>(m_window.get(), "m_btnClear"), Qt::LeftButton);
    } else {
        answered = answerNextModal("btnCancel", m_window.get(), look);
        QVERIFY(!m_window->close());
    }
    QTRY_VERIFY(answered->seen);
    QVERIFY2(answered->text.contains(expected), qPrintable(answered->text));
    QVERIFY2(answered->faults.isEmpty(), qPrintable(answered->faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_EndToEnd)
#include "tst_endtoend.moc"
