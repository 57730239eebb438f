/*
 * Qt Test suite that checks two paging widgets: PageInfo, which shows pages in groups of ten with
 * Previous and Next buttons, and PagerCtrl, which shows a windowed row with "..." segments, step
 * buttons and a go-to box. The helpers in the anonymous namespace find the one SelfDrawnButton row
 * inside a widget, read its segment texts, and click a segment by rebuilding its rectangle from
 * the row's static width and rect functions. Each test sets a page count before it shows a page.
 * It then spies on SignalShowPage to check which pages are reported and how often, and compares
 * the row texts, the highlight and which step buttons are shown. The last two tests put the widget
 * in an exposed window, bare or dressed with the toolkit sheet and client font, and change the
 * page count after it is on screen.
 */
#include "Button/PushButton.h"
#include "Button/SelfDrawnButton.h"
#include "LineEdit/LineEdit.h"
#include "Pager/PageInfo.h"
#include "Pager/PagerCtrl.h"
#include "TestSupport/ClientFont.h"
#include "TestSupport/TestSupport.h"
#include "Validator/IntValidator.h"

#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Returns the first SelfDrawnButton found anywhere under the widget, or null. The tests rely on
// each pager holding exactly one such row.
kivui::SelfDrawnButton* pageRow(QWidget* pager)
{
    return pager->findChild<kivui::SelfDrawnButton*>();
}

// The texts of the segments the row shows, joined by spaces.
QString shownTexts(QWidget* pager)
{
    // The row is used without a null check, so call this only where the row exists. An empty row
    // gives an empty string, which matches the "" cases in the data tables.
    kivui::SelfDrawnButton* row = pageRow(pager);
    QStringList texts;
    for (int i = 0; i < row->GetButtonCount(); ++i)
        texts << row->GetButtonText(i);
    return texts.join(QLatin1Char(' '));
}

// PageInfo's step buttons are found by their visible text. PagerCtrl's are found by object name
// instead. Returns the first PushButton whose text matches, or nullptr.
kivui::PushButton* buttonByText(QWidget* pager, const QString& text)
{
    const auto buttons = pager->findChildren<kivui::PushButton*>();
    for (kivui::PushButton* button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

bool shown(QWidget* widget)
{
    // Uses isHidden rather than isVisible, so a widget in a window that was never shown still
    // reports its own shown state. A null widget counts as not shown, so a missing button compares
    // as false.
    return widget && !widget->isHidden();
}

// Clicks the segment that shows `text`.
void clickSegment(QWidget* pager, const QString& text)
{
    kivui::SelfDrawnButton* row = pageRow(pager);
    QList<int> widths;
    int target = -1;
    for (int i = 0; i < row->GetButtonCount(); ++i) {
        // Widths are measured in the row's own font so the computed rectangle matches the row's
        // layout. SegmentRect receives every width, not only the target's.
        widths << kivui::SelfDrawnButton::SegmentWidth(row->font(), row->GetButtonText(i));
        // Only the first match is kept, so when two segments share a text (both "..." segments)
        // the leftmost one is clicked.
        if (target < 0 && row->GetButtonText(i) == text)
            target = i;
    }
    // A failure here returns from this helper only. The test is already marked failed, but the
    // caller keeps running.
    QVERIFY2(target >= 0, qPrintable(text));
    const QRect rect = kivui::SelfDrawnButton::SegmentRect(widths, target, row->height());
    // The click lands at the centre of the rectangle, in the row's own coordinates.
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, rect.center());
}

} // namespace

class tst_Pager : public QObject
{
    Q_OBJECT

private slots:
    void groupTexts_data();
    void groupTexts();
    void pageInfoShowsGroup_data();
    void pageInfoShowsGroup();
    void pageInfoStepsByGroup_data();
    void pageInfoStepsByGroup();
    void pageInfoReportsMovedHighlightTwice();
    void pageInfoClickReportsPage();

    void pagerLayouts_data();
    void pagerLayouts();
    void pagerIgnoresPagesOutOfRange();
    void pagerEllipsisJumps_data();
    void pagerEllipsisJumps();
    void pagerClickReports_data();
    void pagerClickReports();
    void pagerStepButtonsAndGotoBox();
    void pagerGotoBoxLimits_data();
    void pagerGotoBoxLimits();
    void pagerWithoutPages();

    // Given after showing
    void pagerShowsNewPageCountAtOnce_data();
    void pagerShowsNewPageCountAtOnce();
    void shownPageInfoFollowsNewPageCount_data();
    void shownPageInfoFollowsNewPageCount();
};

// Groups run 1–10, 11–20, 21–25 for 25 pages, so page 20 still lies in the second group. Page 40
// is clamped to 25 and gives the short last group. A page of 0 or a count of 0 gives no texts.
void tst_Pager::groupTexts_data()
{
    QTest::addColumn<uint>("page");
    QTest::addColumn<uint>("count");
    QTest::addColumn<QString>("texts");

    QTest::newRow("first group") << 3u << 25u << "1 2 3 4 5 6 7 8 9 10";
    QTest::newRow("group end") << 20u << 25u << "11 12 13 14 15 16 17 18 19 20";
    QTest::newRow("short last group") << 22u << 25u << "21 22 23 24 25";
    QTest::newRow("clamped") << 40u << 25u << "21 22 23 24 25";
    QTest::newRow("no page") << 0u << 25u << "";
    QTest::newRow("no pages") << 3u << 0u << "";
}

void tst_Pager::groupTexts()
{
    QFETCH(uint, page);
    QFETCH(uint, count);
    QFETCH(QString, texts);

    // GroupTexts is called statically, with no widget involved.
    QCOMPARE(kivui::PageInfo::GroupTexts(page, count).join(QLatin1Char(' ')), texts);
}

void tst_Pager::pageInfoShowsGroup_data()
{
    QTest::addColumn<uint>("count");
    QTest::addColumn<uint>("page");
    QTest::addColumn<bool>("rowShown");
    QTest::addColumn<QString>("texts");
    QTest::addColumn<QString>("highlighted");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    // No real page is numbered 0, so a 0 here means the spy must stay empty.
    QTest::addColumn<uint>("reported"); // 0: nothing

    QTest::newRow("middle group") << 25u << 13u << true << "11 12 13 14 15 16 17 18 19 20"
                                  << "13" << true << true << 13u;
    QTest::newRow("last group") << 25u << 25u << true << "21 22 23 24 25"
                                << "25" << true << false << 25u;
    QTest::newRow("beyond the last") << 25u << 40u << true << "21 22 23 24 25"
                                     << "25" << true << false << 25u;
    QTest::newRow("first group") << 25u << 4u << true << "1 2 3 4 5 6 7 8 9 10"
                                 << "4" << false << true << 4u;
    QTest::newRow("one group") << 7u << 7u << true << "1 2 3 4 5 6 7"
                               << "7" << false << false << 7u;
    // Page 0, or a count of 0, hides the row and both step buttons.
    QTest::newRow("page 0") << 25u << 0u << false << QString() << QString() << false << false << 0u;
    QTest::newRow("no pages") << 0u << 3u << false << QString() << QString() << false << false << 0u;
}

void tst_Pager::pageInfoShowsGroup()
{
    QFETCH(uint, count);
    QFETCH(uint, page);
    QFETCH(bool, rowShown);
    QFETCH(QString, texts);
    QFETCH(QString, highlighted);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    QFETCH(uint, reported);

    kivui::PageInfo info;
    // A fresh PageInfo keeps its row hidden until it has a count.
    QVERIFY(!shown(pageRow(&info)));
    info.SetPageInfo(count);
    // The spy is attached after SetPageInfo, so only reports from ShowSelectedPage are counted.
    QSignalSpy spy(&info, &kivui::PageInfo::SignalShowPage);
    info.ShowSelectedPage(page);

    QCOMPARE(shown(pageRow(&info)), rowShown);
    QCOMPARE(shown(buttonByText(&info, QStringLiteral("Previous"))), previous);
    QCOMPARE(shown(buttonByText(&info, QStringLiteral("Next"))), next);
    if (rowShown) {
        QCOMPARE(shownTexts(&info), texts);
        QCOMPARE(pageRow(&info)->GetCurSelText(), highlighted);
    }
    if (reported == 0) {
        QCOMPARE(spy.count(), 0);
    } else {
        // A page that moves the highlight can be reported twice, so only a lower bound is checked
        // and only the last report is compared.
        QVERIFY(spy.count() >= 1);
        QCOMPARE(spy.last().at(0).toUInt(), reported);
        QCOMPARE(info.GetCurrentPage(), reported);
    }
}

void tst_Pager::pageInfoStepsByGroup_data()
{
    QTest::addColumn<QString>("steps"); // N for Next, P for Previous, from page 13 of 25
    QTest::addColumn<uint>("page");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");

    // From page 13 (group 11–20), Next lands on 21, the first page of the next group, and Previous
    // lands on 1. Next then Previous goes 13 → 21 → 11.
    QTest::newRow("next") << "N" << 21u << true << false;
    QTest::newRow("previous") << "P" << 1u << false << true;
    QTest::newRow("next then previous") << "NP" << 11u << true << true;
}

void tst_Pager::pageInfoStepsByGroup()
{
    QFETCH(QString, steps);
    QFETCH(uint, page);
    QFETCH(bool, previous);
    QFETCH(bool, next);

    kivui::PageInfo info;
    info.SetPageInfo(25);
    info.ShowSelectedPage(13);
    // The window is exposed before the buttons are clicked with the mouse.
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    for (const QChar step : steps) {
        // The step letters map onto the buttons' visible texts.
        kivui::PushButton* button
            = buttonByText(&info, step == QLatin1Char('N') ? QStringLiteral("Next") : QStringLiteral("Previous"));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(info.GetCurrentPage(), page);
    QCOMPARE(pageRow(&info)->GetCurSelText(), QString::number(page));
    QCOMPARE(shown(buttonByText(&info, QStringLiteral("Previous"))), previous);
    QCOMPARE(shown(buttonByText(&info, QStringLiteral("Next"))), next);
}

void tst_Pager::pageInfoReportsMovedHighlightTwice()
{
    kivui::PageInfo info;
    info.SetPageInfo(25);
    QSignalSpy spy(&info, &kivui::PageInfo::SignalShowPage);

    info.ShowSelectedPage(1);
    // Every reported page is compared in order, so both the count and the order of reports matter.
    QCOMPARE(TestSupport::firstUIntArguments(spy), QList<uint> { 1 });
    spy.clear();
    // The highlight moves to another segment and another page: reported by
    // the page-click handling, then by the call itself.
    info.ShowSelectedPage(3);
    QCOMPARE(TestSupport::firstUIntArguments(spy), QList<uint>({ 3, 3 }));
    spy.clear();
    // Asking again for the page already shown still reports it, but only once.
    info.ShowSelectedPage(3);
    QCOMPARE(TestSupport::firstUIntArguments(spy), QList<uint> { 3 });
    spy.clear();
    // Same segment in the next group.
    info.ShowSelectedPage(13);
    QCOMPARE(TestSupport::firstUIntArguments(spy), QList<uint> { 13 });
}

void tst_Pager::pageInfoClickReportsPage()
{
    kivui::PageInfo info;
    info.SetPageInfo(25);
    info.ShowSelectedPage(13);
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    QSignalSpy spy(&info, &kivui::PageInfo::SignalShowPage);

    // Clicking segment 17 reports it once. Clicking the already highlighted segment again reports
    // nothing, so the count stays at 1.
    clickSegment(&info, QStringLiteral("17"));
    QCOMPARE(TestSupport::firstUIntArguments(spy), QList<uint> { 17 });
    clickSegment(&info, QStringLiteral("17"));
    QCOMPARE(spy.count(), 1);
}

// With 20 pages, pages 1–5 use the leading layout and pages 16–20 the trailing one. Pages 10 and
// 15 show the first page, "...", the page ±2, "..." and the last page. Each 20-page layout has
// nine segments, the same as 9 pages shown in full. Previous is hidden only on page 1 and Next
// only on the last page.
void tst_Pager::pagerLayouts_data()
{
    QTest::addColumn<uint>("count");
    QTest::addColumn<uint>("page");
    QTest::addColumn<QString>("texts");
    QTest::addColumn<QString>("highlighted");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");

    QTest::newRow("20, first") << 20u << 1u << "1 2 3 4 5 6 7 ... 20"
                               << "1" << false << true;
    QTest::newRow("20, fifth") << 20u << 5u << "1 2 3 4 5 6 7 ... 20"
                               << "5" << true << true;
    QTest::newRow("20, tenth") << 20u << 10u << "1 ... 8 9 10 11 12 ... 20"
                               << "10" << true << true;
    QTest::newRow("20, fifteenth") << 20u << 15u << "1 ... 13 14 15 16 17 ... 20"
                                   << "15" << true << true;
    QTest::newRow("20, sixteenth") << 20u << 16u << "1 ... 14 15 16 17 18 19 20"
                                   << "16" << true << true;
    QTest::newRow("20, seventeenth") << 20u << 17u << "1 ... 14 15 16 17 18 19 20"
                                     << "17" << true << true;
    QTest::newRow("20, last") << 20u << 20u << "1 ... 14 15 16 17 18 19 20"
                              << "20" << true << false;
    QTest::newRow("6 pages") << 6u << 4u << "1 2 3 4 5 6"
                             << "4" << true << true;
    QTest::newRow("9 pages, last") << 9u << 9u << "1 2 3 4 5 6 7 8 9"
                                   << "9" << true << false;
    QTest::newRow("one page") << 1u << 1u << "1"
                              << "1" << false << false;
}

void tst_Pager::pagerLayouts()
{
    QFETCH(uint, count);
    QFETCH(uint, page);
    QFETCH(QString, texts);
    QFETCH(QString, highlighted);
    QFETCH(bool, previous);
    QFETCH(bool, next);

    kivui::PagerCtrl pager;
    pager.SetPageCount(count);
    QSignalSpy spy(&pager, &kivui::PagerCtrl::SignalShowPage);
    pager.ShowSelectedPage(page);

    QCOMPARE(shownTexts(&pager), texts);
    QCOMPARE(pageRow(&pager)->GetCurSelText(), highlighted);
    // PagerCtrl's step buttons are looked up by object name, not by text.
    QCOMPARE(shown(pager.findChild<QWidget*>(QStringLiteral("m_pBtnPrevious"))), previous);
    QCOMPARE(shown(pager.findChild<QWidget*>(QStringLiteral("m_pBtnNext"))), next);
    // Only the last report is compared, since a move that re-lays the row may report twice.
    QCOMPARE(spy.last().at(0).toUInt(), page);
    QCOMPARE(pager.GetCurrentPage(), page);
}

// Page 7 of 6 and page 0 are both outside 1–count. They leave page 2 highlighted and report
// nothing.
void tst_Pager::pagerIgnoresPagesOutOfRange()
{
    kivui::PagerCtrl pager;
    pager.SetPageCount(6);
    pager.ShowSelectedPage(2);
    QSignalSpy spy(&pager, &kivui::PagerCtrl::SignalShowPage);
    pager.ShowSelectedPage(7);
    pager.ShowSelectedPage(0);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(pager.GetCurrentPage(), 2u);
    QCOMPARE(pageRow(&pager)->GetCurSelText(), QStringLiteral("2"));
}

// In "1 ... 8 9 10 11 12 ... 20", index 7 is the right "..." and index 1 the left one. From page
// 10 they jump to 13 and to 7.
void tst_Pager::pagerEllipsisJumps_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<uint>("page");
    QTest::addColumn<QString>("texts");

    QTest::newRow("right ellipsis") << 7 << 13u << "1 ... 11 12 13 14 15 ... 20";
    QTest::newRow("left ellipsis") << 1 << 7u << "1 ... 5 6 7 8 9 ... 20";
}

void tst_Pager::pagerEllipsisJumps()
{
    QFETCH(int, segment);
    QFETCH(uint, page);
    QFETCH(QString, texts);

    kivui::PagerCtrl pager;
    pager.SetPageCount(20);
    pager.ShowSelectedPage(10);
    pager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pager));
    QSignalSpy spy(&pager, &kivui::PagerCtrl::SignalShowPage);

    // Segments are clicked by index rather than through clickSegment, because both ellipses read
    // "..." and that helper would always pick the left one.
    kivui::SelfDrawnButton* row = pageRow(&pager);
    QList<int> widths;
    for (int i = 0; i < row->GetButtonCount(); ++i)
        widths << kivui::SelfDrawnButton::SegmentWidth(row->font(), row->GetButtonText(i));
    // Confirms that the index lands on an ellipsis before clicking.
    QCOMPARE(row->GetButtonText(segment), QStringLiteral("..."));
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier,
        kivui::SelfDrawnButton::SegmentRect(widths, segment, row->height()).center());

    QCOMPARE(TestSupport::firstUIntArguments(spy), QList<uint> { page });
    QCOMPARE(shownTexts(&pager), texts);
    QCOMPARE(row->GetCurSelText(), QString::number(page));
}

void tst_Pager::pagerClickReports_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QList<uint>>("reported");
    QTest::addColumn<QString>("texts");

    // From page 1 of 20, clicking 7 re-lays the row around 7 and reports 7 twice. Clicking 3 keeps
    // the layout and reports it once.
    QTest::newRow("re-laid") << "7" << QList<uint>({ 7, 7 }) << "1 ... 5 6 7 8 9 ... 20";
    QTest::newRow("same layout") << "3" << QList<uint> { 3 } << "1 2 3 4 5 6 7 ... 20";
    // The last page keeps its segment in the new layout.
    QTest::newRow("the last") << "20" << QList<uint> { 20 } << "1 ... 14 15 16 17 18 19 20";
}

void tst_Pager::pagerClickReports()
{
    QFETCH(QString, clicked);
    QFETCH(QList<uint>, reported);
    QFETCH(QString, texts);

    kivui::PagerCtrl pager;
    pager.SetPageCount(20);
    pager.ShowSelectedPage(1);
    pager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pager));
    QSignalSpy spy(&pager, &kivui::PagerCtrl::SignalShowPage);

    clickSegment(&pager, clicked);
    QCOMPARE(TestSupport::firstUIntArguments(spy), reported);
    QCOMPARE(shownTexts(&pager), texts);
    QCOMPARE(pageRow(&pager)->GetCurSelText(), clicked);
}

// The path is 8 → Previous → 7 → type 6 and Return → 6 → Next → 7, then 19 → Next → 20, where Next
// disappears.
void tst_Pager::pagerStepButtonsAndGotoBox()
{
    kivui::PagerCtrl pager;
    pager.SetPageCount(20);
    pager.ShowSelectedPage(8);
    pager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pager));
    QSignalSpy spy(&pager, &kivui::PagerCtrl::SignalShowPage);
    auto* previous = pager.findChild<QPushButton*>(QStringLiteral("m_pBtnPrevious"));
    auto* next = pager.findChild<QPushButton*>(QStringLiteral("m_pBtnNext"));
    // The go-to box is found by its object name.
    auto* box = pager.findChild<kivui::LineEdit*>(QStringLiteral("m_pEditPage"));

    QTest::mouseClick(previous, Qt::LeftButton);
    QCOMPARE(pager.GetCurrentPage(), 7u);
    QCOMPARE(spy.last().at(0).toUInt(), 7u);
    QTest::keyClicks(box, QStringLiteral("6"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(pager.GetCurrentPage(), 6u);
    QCOMPARE(spy.last().at(0).toUInt(), 6u);
    QCOMPARE(pageRow(&pager)->GetCurSelText(), QStringLiteral("6"));
    // After the jump the box keeps the typed number.
    QCOMPARE(box->text(), QStringLiteral("6"));

    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(pager.GetCurrentPage(), 7u);
    pager.ShowSelectedPage(19);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(pager.GetCurrentPage(), 20u);
    // On the last page Next is hidden.
    QVERIFY(next->isHidden());
}

// The box refuses keystrokes that would leave an out-of-range number. Typing "21" keeps only "2",
// and "0" or a blank is dropped. Going to 2 from 5 changes the layout, so it is reported twice. An
// empty box, or the page already shown, reports nothing and stays on 5.
void tst_Pager::pagerGotoBoxLimits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<uint>("page");
    QTest::addColumn<int>("reports");

    // From page 5 of 20; a page whose layout moves the highlight is reported
    // twice (from the page-click handling, then from the box).
    QTest::newRow("in range") << QStringLiteral("12") << QStringLiteral("12") << 12u << 1;
    QTest::newRow("above the count") << QStringLiteral("21") << QStringLiteral("2") << 2u << 2;
    QTest::newRow("zero") << QStringLiteral("0") << QString() << 5u << 0;
    QTest::newRow("the current page") << QStringLiteral("5") << QStringLiteral("5") << 5u << 0;
    QTest::newRow("blank") << QStringLiteral(" ") << QString() << 5u << 0;
}

void tst_Pager::pagerGotoBoxLimits()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(uint, page);
    QFETCH(int, reports);

    kivui::PagerCtrl pager;
    pager.SetPageCount(20);
    pager.ShowSelectedPage(5);
    pager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pager));
    auto* box = pager.findChild<kivui::LineEdit*>(QStringLiteral("m_pEditPage"));
    QSignalSpy spy(&pager, &kivui::PagerCtrl::SignalShowPage);

    QTest::keyClicks(box, typed);
    // Checks what the box accepted before Go is pressed.
    QCOMPARE(box->text(), kept);
    // The Go button is clicked here, where pagerStepButtonsAndGotoBox uses Return.
    QTest::mouseClick(pager.findChild<QPushButton*>(QStringLiteral("m_pBtnGotoPage")), Qt::LeftButton);
    QCOMPARE(pager.GetCurrentPage(), page);
    QCOMPARE(spy.count(), reports);
}

// Before any count, the step buttons are hidden while the label and Go button already carry their
// texts.
void tst_Pager::pagerWithoutPages()
{
    kivui::PagerCtrl pager;
    QVERIFY(pager.findChild<QWidget*>(QStringLiteral("m_pBtnPrevious"))->isHidden());
    QVERIFY(pager.findChild<QWidget*>(QStringLiteral("m_pBtnNext"))->isHidden());
    QCOMPARE(pager.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Page"));
    QCOMPARE(pager.findChild<QPushButton*>(QStringLiteral("m_pBtnGotoPage"))->text(), QStringLiteral("Go"));

    // Counts 12, 3 and 0 are applied in turn after page 12 is shown, ending with an empty row.
    pager.SetPageCount(12);
    pager.ShowSelectedPage(12);
    pager.SetPageCount(3);
    pager.SetPageCount(0);
    QVERIFY(pager.findChild<QWidget*>(QStringLiteral("m_pBtnPrevious"))->isHidden());
    QVERIFY(pager.findChild<QWidget*>(QStringLiteral("m_pBtnNext"))->isHidden());
    QCOMPARE(pageRow(&pager)->GetButtonCount(), 0);
    QSignalSpy spy(&pager, &kivui::PagerCtrl::SignalShowPage);
    // With no pages, even page 1 is out of range and is not reported.
    pager.ShowSelectedPage(1);
    QCOMPARE(spy.count(), 0);
    // One validator serves every page count.
    QCOMPARE(pager.findChildren<kivui::IntValidator*>().size(), 1);
}

// A client's window holding `pager`, shown, as the toolkit's sheets dress it
// at the program's font or bare.
struct PagerWindow : QWidget
{
    // The layout reparents the passed widget to this window, so the window deletes it when it goes
    // out of scope. A QVERIFY failure here returns from the constructor only.
    PagerWindow(QWidget* pager, bool client)
    {
        if (client) {
            setStyleSheet(TestSupport::toolkitStyleSheet());
            setFont(TestSupport::clientFont());
        }
        // The label sits above the pager so that the pager is laid out inside a real window.
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Recordings"), this));
        layout->addWidget(pager);
        // The window is shown here, so every later change to the page count happens while the
        // widget is on screen.
        show();
        QVERIFY(QTest::qWaitForWindowExposed(this));
    }
};

void tst_Pager::pagerShowsNewPageCountAtOnce_data()
{
    QTest::addColumn<bool>("client");
    QTest::addColumn<QList<uint>>("steps");
    QTest::addColumn<QString>("texts");
    QTest::addColumn<QString>("highlighted");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");

    // 0 in `steps` stands between a page count and the page shown after it.
    for (const bool client : { false, true }) {
        // The prefix keeps the row names unique across the two passes.
        const QByteArray dress = client ? "client 12pt, " : "bare, ";
        QTest::newRow(dress + "only a count") << client << QList<uint> { 12 } << "1 2 3 4 5 6 7 ... 12"
                                              << "1" << false << true;
        QTest::newRow(dress + "a count of five") << client << QList<uint> { 5 } << "1 2 3 4 5"
                                                 << "1" << false << true;
        // Page 10 of 20 followed by a count of 8 pulls the page to 8 and shows all eight pages,
        // with Next hidden. With 30 or 40 pages, pages 3 and 14 are kept and the row is laid out
        // around them. A count on its own highlights page 1.
        QTest::newRow(dress + "page 10 of 20, then 8 pages")
            << client << QList<uint> { 20, 0, 10, 8 } << "1 2 3 4 5 6 7 8"
            << "8" << true << false;
        QTest::newRow(dress + "page 3 of 20, then 30 pages")
            << client << QList<uint> { 20, 0, 3, 30 } << "1 2 3 4 5 6 7 ... 30"
            << "3" << true << true;
        QTest::newRow(dress + "page 14 of 20, then 40 pages")
            << client << QList<uint> { 20, 0, 14, 40 } << "1 ... 12 13 14 15 16 ... 40"
            << "14" << true << true;
    }
}

// A pager shown in a client's window and then given its page count shows the
// row for that count at once, before any page is shown, and reports no page.
void tst_Pager::pagerShowsNewPageCountAtOnce()
{
    QFETCH(bool, client);
    QFETCH(QList<uint>, steps);
    QFETCH(QString, texts);
    QFETCH(QString, highlighted);
    QFETCH(bool, previous);
    QFETCH(bool, next);

    auto* pager = new kivui::PagerCtrl;
    PagerWindow window(pager, client);
    // The loop stops before the last entry, which is applied once the spy exists. A 0 consumes the
    // next entry as a page and advances i past it: {20, 0, 10, 8} runs count 20, then page 10, and
    // leaves 8.
    for (int i = 0; i + 1 < steps.size(); ++i) {
        if (steps.at(i) == 0)
            pager->ShowSelectedPage(steps.at(++i));
        else
            pager->SetPageCount(steps.at(i));
    }
    QSignalSpy reported(pager, &kivui::PagerCtrl::SignalShowPage);
    pager->SetPageCount(steps.last());
    // Lets queued events run before the texts and geometry are checked.
    QCoreApplication::processEvents();

    QCOMPARE(shownTexts(pager), texts);
    QCOMPARE(pageRow(pager)->GetCurSelText(), highlighted);
    QCOMPARE(pager->GetCurrentPage(), highlighted.toUInt());
    // isVisible is meaningful here because the window is shown.
    QCOMPARE(pager->findChild<QWidget*>(QStringLiteral("m_pBtnPrevious"))->isVisible(), previous);
    QCOMPARE(pager->findChild<QWidget*>(QStringLiteral("m_pBtnNext"))->isVisible(), next);
    QVERIFY(reported.isEmpty());
    // The row is wide enough for what it now shows.
    kivui::SelfDrawnButton* row = pageRow(pager);
    // The width must cover the row's size hint, so no segment is cut off.
    QVERIFY(row->width() >= row->sizeHint().width());

    // The next page a user asks for is reported as ever.
    QSignalSpy asked(pager, &kivui::PagerCtrl::SignalShowPage);
    QTest::mouseClick(pager->findChild<QWidget*>(QStringLiteral("m_pBtnNext")), Qt::LeftButton);
    // The next page is only expected when Next is visible; the reported page must be the
    // highlighted page plus one.
    if (next)
        QCOMPARE(TestSupport::firstUIntArguments(asked).last(), highlighted.toUInt() + 1);
}

// All cases start from page 13 of 25. A count of 12 pulls the page to 12 and the group to 11–12. A
// count of 40 keeps 13 in 11–20. A count of 15 keeps 13 but shortens the group to 11–15 and hides
// Next. A count of 0 hides the row and the current page becomes 0.
void tst_Pager::shownPageInfoFollowsNewPageCount_data()
{
    QTest::addColumn<bool>("client");
    QTest::addColumn<uint>("count");
    QTest::addColumn<QString>("texts");
    QTest::addColumn<uint>("current");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");

    for (const bool client : { false, true }) {
        const QByteArray dress = client ? "client 12pt, " : "bare, ";
        QTest::newRow(dress + "fewer pages than the one shown") << client << 12U << "11 12" << 12U << true << false;
        QTest::newRow(dress + "more pages") << client << 40U << "11 12 13 14 15 16 17 18 19 20" << 13U << true << true;
        QTest::newRow(dress + "a count within the shown group")
            << client << 15U << "11 12 13 14 15" << 13U << true << false;
        QTest::newRow(dress + "no pages") << client << 0U << QString() << 0U << false << false;
    }
}

// A page row on show follows a new page count at once, quietly.
void tst_Pager::shownPageInfoFollowsNewPageCount()
{
    QFETCH(bool, client);
    QFETCH(uint, count);
    QFETCH(QString, texts);
    QFETCH(uint, current);
    QFETCH(bool, previous);
    QFETCH(bool, next);

    auto* info = new kivui::PageInfo;
    PagerWindow window(info, client);
    info->SetPageInfo(25);
    info->ShowSelectedPage(13);
    // The spy starts after the setup, so only the new count's effects are checked.
    QSignalSpy reported(info, &kivui::PageInfo::SignalShowPage);
    info->SetPageInfo(count);
    QCoreApplication::processEvents();

    // The row is visible exactly when the count is positive.
    QCOMPARE(pageRow(info)->isVisible(), count > 0);
    if (count > 0) {
        QCOMPARE(shownTexts(info), texts);
        QCOMPARE(pageRow(info)->GetCurSelText(), QString::number(current));
    }
    QCOMPARE(info->GetCurrentPage(), current);
    QCOMPARE(shown(buttonByText(info, QStringLiteral("Previous"))), previous);
    QCOMPARE(shown(buttonByText(info, QStringLiteral("Next"))), next);
    QVERIFY(reported.isEmpty());
}

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because
// tst_Pager is declared with Q_OBJECT in this .cpp file.
QTEST_MAIN(tst_Pager)
#include "tst_pager.moc"
