/*
 * Tests the about panel and the build-date parser behind its version line. GetBuildDate turns a
 * compiler-style date string into a yyyymmdd number, and the panel's version line ends with that
 * number for the library's own build. Each test builds a kivui::DialogAbout and reaches into its
 * content widget by object name through the helpers below. It then checks texts, fixed sizes, the
 * visibility rules that tie the two separator lines to the bottom buttons, and the signals relayed
 * from the buttons. The last test adds the panel to a QMenu as an action and checks that the panel
 * outlives the menu.
 */
#include "About/BuildDate.h"
#include "About/DialogAbout.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Finds the child by object name anywhere below the content widget and casts it to T; Q_ASSERT
// stops a debug build when no child of that name and type exists, so a renamed part is reported at
// the lookup itself.
template <typename T> T* part(const kivui::DialogAbout& about, const char* name)
{
    T* child = about.getContentWidget()->findChild<T*>(QLatin1String(name));
    Q_ASSERT(child);
    return child;
}

// Label text of a named part, so label lines can be compared as plain strings.
QString text(const kivui::DialogAbout& about, const char* name)
{
    return part<QLabel>(about, name)->text();
}

// Whether a part is meant to show: not hidden itself, whatever its panel does.
bool shown(const kivui::DialogAbout& about, const char* name)
{
    return !part<QWidget>(about, name)->isHidden();
}

} // namespace

class tst_About : public QObject
{
    Q_OBJECT

private slots:
    void buildDateReadsCompilerDate_data();
    void buildDateReadsCompilerDate();
    void libraryBuildDateIsADate();
    void freshPanelLooksAsDesigned();
    void textSettersReplaceLines();
    void calculatorButtonSequence_data();
    void calculatorButtonSequence();
    void singleButtonSettersKeepLinesConsistent_data();
    void singleButtonSettersKeepLinesConsistent();
    void bottomButtonsHideTogether();
    void cornerButtonVisibility();
    void buttonsRelayClicks();
    void panelLivesInMenu();
};

// Each row gives a compiler-style date and the expected number, year times 10000 plus month times
// 100 plus day, or 0 when the string is rejected. Valid rows cover a space-padded day, a
// zero-padded day and both one-digit and two-digit months. Rejected rows cover an unknown or
// lower-case month name, a day that is not a number or is zero, a year that is not a number, a
// string one character short of the 11-character form, and an empty string.
void tst_About::buildDateReadsCompilerDate_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<uint>("number");
    QTest::newRow("single-digit day") << "Nov  1 2018" << 20181101u;
    QTest::newRow("two-digit day") << "Dec 14 2018" << 20181214u;
    QTest::newRow("january") << "Jan 31 2000" << 20000131u;
    QTest::newRow("september") << "Sep  9 2024" << 20240909u;
    QTest::newRow("leading zero day") << "May 07 2021" << 20210507u;
    QTest::newRow("unknown month") << "Foo  1 2018" << 0u;
    QTest::newRow("month in lower case") << "nov  1 2018" << 0u;
    QTest::newRow("day not a number") << "Nov xx 2018" << 0u;
    QTest::newRow("day zero") << "Nov  0 2018" << 0u;
    QTest::newRow("year not a number") << "Nov  1 20x8" << 0u;
    QTest::newRow("too short") << "Nov 1 2018" << 0u;
    QTest::newRow("empty") << "" << 0u;
}

void tst_About::buildDateReadsCompilerDate()
{
    QFETCH(QString, date);
    QFETCH(uint, number);
    // A rejected string must return 0 and also log a warning that contains this phrase;
    // ignoreMessage fails the test if that warning is not printed.
    if (number == 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a compiler date"));
    QCOMPARE(kivui::GetBuildDate(date), number);
}

void tst_About::libraryBuildDateIsADate()
{
    // Called without an argument, the function reads the library's own build date.
    const uint number = kivui::GetBuildDate();
    // Parsing the number back as yyyyMMdd shows that it has eight digits forming a real calendar
    // date.
    QVERIFY(QDate::fromString(QString::number(number), QStringLiteral("yyyyMMdd")).isValid());
    // The yyyymmdd layout orders numbers the same way as dates, so a plain comparison with a
    // parsed reference checks that the build is not older than that reference.
    QVERIFY(number >= kivui::GetBuildDate(QStringLiteral("Jan  1 2024")));
}

void tst_About::freshPanelLooksAsDesigned()
{
    kivui::DialogAbout about;
    QWidget* panel = about.getContentWidget();
    QVERIFY(panel);
    // The content widget is the action's default widget, so a menu would host this same object.
    QCOMPARE(about.defaultWidget(), panel);
    QVERIFY(panel->inherits("kivui::Widget"));
    QCOMPARE(panel->objectName(), QStringLiteral("AboutDialog_ID_FX_CANNOT_BE_MULTI"));
    QCOMPARE(panel->windowTitle(), QStringLiteral("About"));
    // Equal minimum and maximum sizes pin the panel at 288 by 134.
    QCOMPARE(panel->minimumSize(), QSize(288, 134));
    QCOMPARE(panel->maximumSize(), QSize(288, 134));

    // The name label keeps its placeholder text until SetNameValue is called.
    QCOMPARE(text(about, "m_labNameValue"), QStringLiteral("TextLabel"));
    const QString version = text(about, "m_labVersionValue");
    QVERIFY2(version.startsWith(QLatin1String(" v2.0.0.3 Build")), qPrintable(version));
    QCOMPARE(version.mid(15), QString::number(kivui::GetBuildDate()));
    QCOMPARE(version.size(), 15 + 8);

    QCOMPARE(part<QPushButton>(about, "m_conerBtn")->text(), QStringLiteral("PushButton"));
    QCOMPARE(part<QPushButton>(about, "aboutbtn1")->maximumHeight(), 17);
    QCOMPARE(part<QLabel>(about, "SoftIcon")->size(), QSize(40, 40));
    QCOMPARE(part<QLabel>(about, "m_labNameValue")->font().pointSize(), 9);
    QCOMPARE(part<QFrame>(about, "aboutLine1")->frameShape(), QFrame::HLine);
    QCOMPARE(part<QFrame>(about, "aboutLine2")->frameShape(), QFrame::VLine);
}

void tst_About::textSettersReplaceLines()
{
    kivui::DialogAbout about;
    // The name and version setters put "Name: " and "Version: " before the value, while the button
    // setters use the text exactly as given.
    about.SetNameValue(QStringLiteral("Quarvel"));
    about.SetVersionValue(QStringLiteral("v1.0.0.3build20181101"));
    about.SetBtn1Text(QStringLiteral("Licence"));
    about.SetBtn2Text(QStringLiteral("Open Source License"));
    about.setConerText(QStringLiteral("User Help"));

    QCOMPARE(text(about, "m_labNameValue"), QStringLiteral("Name: Quarvel"));
    QCOMPARE(text(about, "m_labVersionValue"), QStringLiteral("Version: v1.0.0.3build20181101"));
    QCOMPARE(part<QPushButton>(about, "aboutbtn1")->text(), QStringLiteral("Licence"));
    QCOMPARE(part<QPushButton>(about, "aboutbtn2")->text(), QStringLiteral("Open Source License"));
    QCOMPARE(part<QPushButton>(about, "m_conerBtn")->text(), QStringLiteral("User Help"));

    // An empty name still leaves the prefix, so the label never goes blank.
    about.SetNameValue(QString());
    QCOMPARE(text(about, "m_labNameValue"), QStringLiteral("Name: "));
}

// The same setter sequence runs once on a panel that was never shown and once on a shown one, so
// both states are covered.
void tst_About::calculatorButtonSequence_data()
{
    QTest::addColumn<bool>("shownFirst");
    QTest::newRow("before the menu opens") << false;
    QTest::newRow("while the panel is shown") << true;
}

void tst_About::calculatorButtonSequence()
{
    QFETCH(bool, shownFirst);
    kivui::DialogAbout about;
    if (shownFirst) {
        about.getContentWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(about.getContentWidget()));
    }

    // aboutLine1, the horizontal line, follows whether any bottom button shows, and aboutLine2,
    // the vertical one, whether both do; with only the second button on, only the first line
    // stays.
    about.setBottomBtnsVisible(true);
    about.setBtn1Visible(false);
    about.setBtn2Visible(true);

    QVERIFY(shown(about, "aboutLine1"));
    QVERIFY(shown(about, "aboutbtn2"));
    QVERIFY(!shown(about, "aboutbtn1"));
    QVERIFY(!shown(about, "aboutLine2"));

    // isVisible also needs every ancestor to be shown, so after showing the panel these checks
    // confirm that the explicit states are what appears on screen.
    about.getContentWidget()->show();
    QVERIFY(part<QWidget>(about, "aboutLine1")->isVisible());
    QVERIFY(part<QWidget>(about, "aboutbtn2")->isVisible());
    QVERIFY(!part<QWidget>(about, "aboutbtn1")->isVisible());
    QVERIFY(!part<QWidget>(about, "aboutLine2")->isVisible());
    about.getContentWidget()->hide();
}

void tst_About::singleButtonSettersKeepLinesConsistent_data()
{
    QTest::addColumn<bool>("btn1");
    QTest::addColumn<bool>("btn2");
    QTest::newRow("both") << true << true;
    QTest::newRow("first only") << true << false;
    QTest::newRow("second only") << false << true;
    QTest::newRow("none") << false << false;
}

void tst_About::singleButtonSettersKeepLinesConsistent()
{
    QFETCH(bool, btn1);
    QFETCH(bool, btn2);
    // Every button combination is checked on a hidden panel and on a shown one. The setters run in
    // the opposite order to calculatorButtonSequence, and the line rule must still hold:
    // aboutLine1 when either button shows, aboutLine2 only when both do.
    for (bool shownFirst : { false, true }) {
        kivui::DialogAbout about;
        if (shownFirst)
            about.getContentWidget()->show();
        about.setBtn2Visible(btn2);
        about.setBtn1Visible(btn1);

        QCOMPARE(shown(about, "aboutbtn1"), btn1);
        QCOMPARE(shown(about, "aboutbtn2"), btn2);
        QCOMPARE(shown(about, "aboutLine1"), btn1 || btn2);
        QCOMPARE(shown(about, "aboutLine2"), btn1 && btn2);
        about.getContentWidget()->hide();
    }
}

void tst_About::bottomButtonsHideTogether()
{
    kivui::DialogAbout about;
    about.getContentWidget()->show();
    // Hiding the bottom row removes both lines and both buttons but leaves the name, version and
    // corner button on screen. Showing it again brings all four back without any single-button
    // setter being called.
    about.setBottomBtnsVisible(false);
    for (const char* name : { "aboutLine1", "aboutLine2", "aboutbtn1", "aboutbtn2" })
        QVERIFY2(!shown(about, name), name);
    for (const char* name : { "m_labNameValue", "m_labVersionValue", "m_conerBtn" })
        QVERIFY2(part<QWidget>(about, name)->isVisible(), name);

    about.setBottomBtnsVisible(true);
    for (const char* name : { "aboutLine1", "aboutLine2", "aboutbtn1", "aboutbtn2" })
        QVERIFY2(part<QWidget>(about, name)->isVisible(), name);
}

void tst_About::cornerButtonVisibility()
{
    kivui::DialogAbout about;
    about.setConerBtnVisible(false);
    QVERIFY(!shown(about, "m_conerBtn"));
    about.setConerBtnVisible(true);
    QVERIFY(shown(about, "m_conerBtn"));
}

void tst_About::buttonsRelayClicks()
{
    kivui::DialogAbout about;
    about.getContentWidget()->show();
    QVERIFY(QTest::qWaitForWindowExposed(about.getContentWidget()));
    // The spies sit on the DialogAbout action rather than the panel; each click must raise exactly
    // its own signal and no other.
    QSignalSpy btn1(&about, &kivui::DialogAbout::siganlBtn1Clicked);
    QSignalSpy btn2(&about, &kivui::DialogAbout::siganlBtn2Clicked);
    QSignalSpy corner(&about, &kivui::DialogAbout::signalConerBtnClicked);

    QTest::mouseClick(part<QPushButton>(about, "aboutbtn2"), Qt::LeftButton);
    QCOMPARE(btn2.count(), 1);
    QCOMPARE(btn1.count() + corner.count(), 0);

    QTest::mouseClick(part<QPushButton>(about, "m_conerBtn"), Qt::LeftButton);
    QCOMPARE(corner.count(), 1);
    QTest::mouseClick(part<QPushButton>(about, "aboutbtn1"), Qt::LeftButton);
    QCOMPARE(btn1.count(), 1);
    QCOMPARE(btn2.count(), 1);
}

void tst_About::panelLivesInMenu()
{
    QWidget window;
    auto* menu = new QMenu(&window);
    auto* about = new kivui::DialogAbout(&window);
    about->SetNameValue(QStringLiteral("Quarvel"));
    // The panel is added to the menu as a widget action, so the menu becomes its parent while the
    // menu lives; both objects are also children of the window, which frees anything the test does
    // not delete itself.
    menu->addAction(about);
    menu->popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QWidget* panel = about->getContentWidget();
    QCOMPARE(panel->parentWidget(), menu);
    QVERIFY(panel->isVisible());
    QSignalSpy corner(about, &kivui::DialogAbout::signalConerBtnClicked);
    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("m_conerBtn")), Qt::LeftButton);
    QCOMPARE(corner.count(), 1);

    // The menu goes first: the panel returns to the action, which still works.
    delete menu;
    // After the menu is deleted the action still returns the same panel, now hidden, and setters
    // still reach its labels.
    QCOMPARE(about->getContentWidget(), panel);
    QVERIFY(!panel->isVisible());
    about->SetNameValue(QStringLiteral("Again"));
    QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("m_labNameValue"))->text(), QStringLiteral("Name: Again"));
    delete about;
}

QTEST_MAIN(tst_About)
#include "tst_about.moc"
