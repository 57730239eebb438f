/*
 * Tests for kivui::InformationDlg, the single notice window placed at the bottom right and fed
 * through the static ShowInformationAtScreenRightBottom. The helpers find the live notice among
 * the top-level widgets and reach its inner widgets by object name. Each test drives the notice
 * through the static API and real clicks, then reads back the page counter, shown text, page
 * buttons and visibility. The tests cover placement arithmetic, paging with per-page flags, the
 * hide timer and its pause under the mouse, parenting, folder links, text contrast and check box
 * events. cleanup deletes the notice and resets the static interval, caught URLs and cursor, so
 * every test starts with no notice.
 */
#include "CheckRadio/CheckBox.h"
#include "Core/GUIToolkEvent.h"
#include "Notice/InformationDlg.h"
#include "TestSupport/ClientFont.h"
#include "TestSupport/Inks.h"
#include "TestSupport/TestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

using TestSupport::UrlCatcher;

namespace {

// Returns the first InformationDlg among the top-level widgets, or null. Tests rely on at most one
// notice existing at a time.
kivui::InformationDlg* sharedNotice()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (auto* notice = qobject_cast<kivui::InformationDlg*>(window))
            return notice;
    }
    return nullptr;
}

// findChild searches recursively by object name, so these helpers depend on the notice's inner
// object names.
template <typename T> T* part(kivui::InformationDlg* notice, const char* name)
{
    return notice->findChild<T*>(QLatin1String(name));
}

// The label reads "current/total", for example "2/4".
QString counter(kivui::InformationDlg* notice)
{
    return part<QLabel>(notice, "m_pLabelPage")->text();
}

QString shownText(kivui::InformationDlg* notice)
{
    return part<QTextBrowser>(notice, "m_pLabelPath")->toPlainText();
}

// Enabled state of Home, Previous, Next and Last, as "1100".
QString pageButtons(kivui::InformationDlg* notice)
{
    QString state;
    for (const char* name : { "pHomePageBtn", "pPreviousBtn", "pNextBtn", "pLastPageBtn" })
        state += part<QPushButton>(notice, name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return state;
}

// isHidden reads the explicit hidden flag, which is meaningful even while the notice itself is not
// shown.
bool checkBoxShown(kivui::InformationDlg* notice)
{
    return !part<QWidget>(notice, "m_pChkPSWTipHide")->isHidden();
}

bool pageBarShown(kivui::InformationDlg* notice)
{
    return !part<QWidget>(notice, "widget")->isHidden();
}

// By default a message has no owning widget, is plain text, shows no check box and stays on the
// current page. link renders the text as a folder path, and jump moves to the new page.
void show(const QString& text, QWidget* widget = nullptr, bool link = false, bool check = false, bool jump = false)
{
    kivui::InformationDlg::ShowInformationAtScreenRightBottom(text, widget, link, check, jump);
}

void click(kivui::InformationDlg* notice, const char* button)
{
    QTest::mouseClick(part<QPushButton>(notice, button), Qt::LeftButton);
}

// Collects the toolkit events posted to the application object.
class ToolkitEventLog : public QObject
{
public:
    QList<int> types;

protected:
    // Records only toolkit events sent to the application object. Returning false lets every event
    // carry on to its target.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == kivui::GUIToolkEvent::EventType)
            types << static_cast<kivui::GUIToolkEvent*>(event)->userEventType();
        return false;
    }
};

} // namespace

class tst_Notice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void hideBeforeFirstNoticeDoesNothing();
    void placementIsBottomRightOfArea_data();
    void placementIsBottomRightOfArea();
    void freshNoticeLooksAsDesigned();
    void firstMessageShowsOnePage();
    void longMessageShowsWhole_data();
    void longMessageShowsWhole();
    void overlongMessageScrollsWithAVisibleHandle();
    void sameMessageAddsNothingAndKeepsTimer();
    void sameMessageWithOtherLinkFlagAddsPage();
    void secondMessageAddsPageWithoutJump();
    void jumpShowsNewLastPage();
    void pageButtonsLeafThrough();
    void repeatedMessageKeepsOwnPageFlags();
    void staysWhileMouseRestsThenForgets();
    void hideInformationHidesAndKeepsPages();
    void followsWindowAndOutlivesNone();
    void plainMessageIsShownAsText();
    void linkShowsWholePathAndOpensFolder();
    void linkToMissingFolderOpensNothing();
    void everyPageReadsOnItsGround_data();
    void everyPageReadsOnItsGround();
    void checkBoxPostsToolkitEvents();

private:
    // Receives every file URL that QDesktopServices would open, so no real folder is launched.
    UrlCatcher m_urls;
};

// A 10-second interval keeps notices from hiding themselves during a normal test. File URLs go to
// m_urls's "open" slot.
void tst_Notice::initTestCase()
{
    kivui::InformationDlg::SetHideInterval(10000);
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
}

void tst_Notice::cleanup()
{
    delete sharedNotice();
    QVERIFY(!sharedNotice());
    kivui::InformationDlg::SetHideInterval(10000);
    m_urls.urls.clear();
    // Parks the cursor at the corner so it does not rest over the next notice, which would pause
    // hiding.
    QCursor::setPos(0, 0);
}

// With no notice yet, HideInformation must not create one, and the shown flag stays false.
void tst_Notice::hideBeforeFirstNoticeDoesNothing()
{
    kivui::InformationDlg::HideInformation();
    QVERIFY(!sharedNotice());
    QVERIFY(!kivui::InformationDlg::m_bInfoDlgShow);
}

// The expected top-left is the area's bottomRight() minus the size. For 800 x 600 that is (799,
// 599) - (200, 150) = (599, 449). For the area left of the primary screen, right is -1, so x is
// -201, and bottom is 100 + 768 - 1 = 867, so y is 717.
void tst_Notice::placementIsBottomRightOfArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("800x600") << QRect(0, 0, 800, 600) << QSize(200, 150) << QPoint(599, 449);
    QTest::newRow("task bar below") << QRect(0, 0, 1920, 1040) << QSize(200, 150) << QPoint(1719, 889);
    QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << QSize(200, 150) << QPoint(2999, 873);
    QTest::newRow("left of primary") << QRect(-1024, 100, 1024, 768) << QSize(200, 150) << QPoint(-201, 717);
}

void tst_Notice::placementIsBottomRightOfArea()
{
    QFETCH(QRect, area);
    QFETCH(QSize, size);
    QFETCH(QPoint, topLeft);
    QCOMPARE(kivui::InformationDlg::ScreenRightBottomPosition(area, size), topLeft);
}

// A new notice is fixed at 200 x 150, with the picture, page bar and check box hidden, all page
// buttons off and the counter at "1/1". The two setters reveal the picture label and the page bar.
void tst_Notice::freshNoticeLooksAsDesigned()
{
    kivui::InformationDlg notice;
    QCOMPARE(notice.size(), QSize(200, 150));
    QCOMPARE(notice.minimumSize(), notice.maximumSize());
    QCOMPARE(notice.windowFlags(), Qt::ToolTip | Qt::FramelessWindowHint);
    QCOMPARE(notice.objectName(), QStringLiteral("UiSnapshotInfoWnd"));
    QVERIFY(part<QLabel>(&notice, "m_pLabelPic")->isHidden());
    QVERIFY(part<QWidget>(&notice, "widget")->isHidden());
    QVERIFY(part<QWidget>(&notice, "m_pChkPSWTipHide")->isHidden());
    QVERIFY(part<QWidget>(&notice, "m_pChkPSWTipHide")->inherits("kivui::CheckBox"));
    QVERIFY(part<QWidget>(&notice, "m_pLabelPath")->inherits("kivui::TextBrowser"));
    QCOMPARE(pageButtons(&notice), QStringLiteral("0000"));
    QCOMPARE(counter(&notice), QStringLiteral("1/1"));

    notice.SetPixLabelVisible(true);
    QVERIFY(!part<QLabel>(&notice, "m_pLabelPic")->isHidden());
    notice.SetPageChangeVisible(true);
    QVERIFY(pageBarShown(&notice));
}

void tst_Notice::longMessageShowsWhole_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<bool>("link");
    QTest::newRow("bare") << false << false;
    QTest::newRow("sheets") << true << false;
    QTest::newRow("sheets, link") << true << true;
}

// A message of 104 characters at the program's font: the notice grows to
// show it to its last word, the file name, and stays on the screen.
void tst_Notice::longMessageShowsWhole()
{
    QFETCH(bool, sheets);
    QFETCH(bool, link);
    const TestSupport::ClientLook look(sheets);
    const QString message
        = QStringLiteral("The snapshot could not be saved in the folder /home/operator/Pictures/Stovix "
                         "snapshots/north-gate-05.png");
    QCOMPARE(message.size(), 104);
    show(message, nullptr, link);
    kivui::InformationDlg* notice = sharedNotice();
    QVERIFY(notice && notice->isVisible());
    // Lets queued layout and resize work run before anything is measured.
    QCoreApplication::processEvents();
    auto* browser = part<QTextBrowser>(notice, "m_pLabelPath");
    if (qEnvironmentVariableIsSet("NOTICE_SHOTS"))
        notice->grab().save(
            qEnvironmentVariable("NOTICE_SHOTS") + QStringLiteral("/long %1.png").arg(QTest::currentDataTag()));
    // No scroll range, and a document no taller than the viewport, together mean the whole message
    // is visible.
    QCOMPARE(browser->verticalScrollBar()->maximum(), 0);
    QVERIFY2(browser->document()->size().height() <= browser->viewport()->height(),
        qPrintable(
            QStringLiteral("%1 in %2").arg(browser->document()->size().height()).arg(browser->viewport()->height())));
    const QRect area = notice->screen()->availableGeometry();
    QVERIFY(area.contains(notice->frameGeometry()));
    // The grown notice stays anchored, with its bottom-right one pixel inside the area's corner,
    // just as the placement arithmetic gives.
    QCOMPARE(notice->frameGeometry().bottomRight(), area.bottomRight() - QPoint(1, 1));
    QVERIFY(notice->width() >= 200 && notice->height() >= 150);
}

// A message longer than half the screen scrolls, and the handle shows that
// it goes on: it stands out from the groove and the text's ground.
void tst_Notice::overlongMessageScrollsWithAVisibleHandle()
{
    qApp->setStyleSheet(TestSupport::toolkitStyleSheet());
    // The guard clears the style sheet even when a failed check returns early.
    const auto restore = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    QString message;
    for (int i = 1; i <= 60; ++i)
        message += QStringLiteral("Camera %1 of the north gate is offline. ").arg(i);
    show(message);
    kivui::InformationDlg* notice = sharedNotice();
    QVERIFY(notice && notice->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(notice->height() <= notice->screen()->availableGeometry().height() / 2);
    auto* browser = part<QTextBrowser>(notice, "m_pLabelPath");
    QScrollBar* bar = browser->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->maximum() > 0);
    const QImage image = notice->grab().toImage();
    if (qEnvironmentVariableIsSet("NOTICE_SHOTS"))
        image.save(qEnvironmentVariable("NOTICE_SHOTS") + QStringLiteral("/overlong.png"));
    // The handle sits at the top; the groove below it.
    const QPoint top = bar->mapTo(notice, QPoint(bar->width() / 2, 12));
    const QPoint bottom = bar->mapTo(notice, QPoint(bar->width() / 2, bar->height() - 4));
    const QColor handle = image.pixelColor(top);
    const QColor groove = image.pixelColor(bottom);
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double a = luminance(handle);
    const double b = luminance(groove);
    const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    QVERIFY2(ratio >= 3, qPrintable(handle.name() + " on " + groove.name()));
}

// The first message is shown alone, with no page bar or check box, and sets the static shown flag.
// It is placed for the primary screen at the 200 x 150 size.
void tst_Notice::firstMessageShowsOnePage()
{
    show(QStringLiteral("Saved."));
    kivui::InformationDlg* notice = sharedNotice();
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QCOMPARE(shownText(notice), QStringLiteral("Saved."));
    QVERIFY(!pageBarShown(notice));
    QVERIFY(!checkBoxShown(notice));
    QVERIFY(kivui::InformationDlg::m_bInfoDlgShow);

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(notice->pos(), kivui::InformationDlg::ScreenRightBottomPosition(area, QSize(200, 150)));

    // The hide timer starts once the event loop turns.
    auto* timer = notice->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(timer);
    QTRY_VERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
}

// Repeating the current text adds no page and leaves the timer running. After a 200 ms wait, the
// remaining time must not have gone back up. A different text adds a page and restarts the full
// interval.
void tst_Notice::sameMessageAddsNothingAndKeepsTimer()
{
    show(QStringLiteral("Saved."));
    kivui::InformationDlg* notice = sharedNotice();
    auto* timer = notice->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    QTRY_VERIFY(timer->isActive());
    QTest::qWait(200);
    const int before = timer->remainingTime();

    show(QStringLiteral("Saved."));
    QCoreApplication::processEvents();
    QVERIFY(!pageBarShown(notice));
    QVERIFY(timer->remainingTime() <= before);

    // A new message starts the whole interval again, counted from after the
    // clock below started, however long the steps took.
    QElapsedTimer sinceNew;
    sinceNew.start();
    show(QStringLiteral("Saved again."));
    QCoreApplication::processEvents();
    const int remaining = timer->remainingTime();
    // The lower bound is the interval minus the time elapsed since just before the show, less 1 ms
    // for rounding.
    QVERIFY2(remaining >= kivui::InformationDlg::HideInterval() - sinceNew.elapsed() - 1,
        qPrintable(QStringLiteral("%1 ms left after %2 ms").arg(remaining).arg(sinceNew.elapsed())));
    // The new text is page 2 with no jump, so the notice stays on page 1.
    QCOMPARE(counter(notice), QStringLiteral("1/2"));
}

// The same text with a different link flag counts as a new page.
void tst_Notice::sameMessageWithOtherLinkFlagAddsPage()
{
    show(QStringLiteral("/tmp/a.txt"));
    show(QStringLiteral("/tmp/a.txt"), nullptr, true);
    kivui::InformationDlg* notice = sharedNotice();
    QVERIFY(pageBarShown(notice));
    QCOMPARE(counter(notice), QStringLiteral("1/2"));
}

// With no jump the notice stays on page 1, so Home and Previous are off and Next and Last are on.
void tst_Notice::secondMessageAddsPageWithoutJump()
{
    show(QStringLiteral("First"));
    show(QStringLiteral("Second"));
    kivui::InformationDlg* notice = sharedNotice();
    QVERIFY(pageBarShown(notice));
    QCOMPARE(counter(notice), QStringLiteral("1/2"));
    QCOMPARE(pageButtons(notice), QStringLiteral("0011"));
    QCOMPARE(shownText(notice), QStringLiteral("First"));
}

// A jump moves to the new last page. A third message with no jump then adds page 3 while the
// notice stays on page 2, so all four buttons are on.
void tst_Notice::jumpShowsNewLastPage()
{
    show(QStringLiteral("First"));
    show(QStringLiteral("Second"), nullptr, false, false, true);
    kivui::InformationDlg* notice = sharedNotice();
    QCOMPARE(counter(notice), QStringLiteral("2/2"));
    QCOMPARE(pageButtons(notice), QStringLiteral("1100"));
    QCOMPARE(shownText(notice), QStringLiteral("Second"));

    // A third message while on page 2 keeps Home and Previous on.
    show(QStringLiteral("Third"));
    QCOMPARE(counter(notice), QStringLiteral("2/3"));
    QCOMPARE(pageButtons(notice), QStringLiteral("1111"));
}

// Four pages, walked from page 1 by the table below. Each click changes the page once, giving four
// SignalPageChanged emissions.
void tst_Notice::pageButtonsLeafThrough()
{
    for (const char* text : { "One", "Two", "Three", "Four" })
        show(QLatin1String(text));
    kivui::InformationDlg* notice = sharedNotice();
    QSignalSpy pageChanged(notice, &kivui::InformationDlg::SignalPageChanged);

    struct Step
    {
        const char* button;
        const char* text;
        const char* counter;
        const char* buttons;
    };
    const Step steps[] = {
        { "pNextBtn", "Two", "2/4", "1111" },
        { "pLastPageBtn", "Four", "4/4", "1100" },
        { "pPreviousBtn", "Three", "3/4", "1111" },
        { "pHomePageBtn", "One", "1/4", "0011" },
    };
    for (const Step& step : steps) {
        click(notice, step.button);
        QCOMPARE(shownText(notice), QLatin1String(step.text));
        QCOMPARE(counter(notice), QLatin1String(step.counter));
        QCOMPARE(pageButtons(notice), QLatin1String(step.buttons));
    }
    QCOMPARE(pageChanged.count(), 4);
}

// Here the repeated text carries a different check flag, and the test expects a third page. The
// check box follows the flag of the page shown: on for page 1 and off for pages 2 and 3.
void tst_Notice::repeatedMessageKeepsOwnPageFlags()
{
    show(QStringLiteral("Same text"), nullptr, false, true);
    show(QStringLiteral("Other"));
    show(QStringLiteral("Same text"), nullptr, false, false);
    kivui::InformationDlg* notice = sharedNotice();
    QCOMPARE(counter(notice), QStringLiteral("1/3"));
    QVERIFY(checkBoxShown(notice));

    click(notice, "pLastPageBtn");
    QCOMPARE(shownText(notice), QStringLiteral("Same text"));
    QVERIFY(!checkBoxShown(notice));
    click(notice, "pPreviousBtn");
    QVERIFY(!checkBoxShown(notice));
    click(notice, "pHomePageBtn");
    QVERIFY(checkBoxShown(notice));
}

// With a 50 ms interval and the cursor over the notice, it is still shown after 250 ms with both
// pages. Once the cursor leaves, it hides, clears the flag and its pages, and turns all buttons
// off. The next message reuses the same object with a single page.
void tst_Notice::staysWhileMouseRestsThenForgets()
{
    kivui::InformationDlg::SetHideInterval(50);
    show(QStringLiteral("First"));
    show(QStringLiteral("Second"));
    kivui::InformationDlg* notice = sharedNotice();
    QCursor::setPos(notice->mapToGlobal(notice->rect().center()));

    QTest::qWait(250);
    QVERIFY(notice->isVisible());
    QVERIFY(kivui::InformationDlg::m_bInfoDlgShow);
    QCOMPARE(counter(notice), QStringLiteral("1/2"));

    QCursor::setPos(0, 0);
    QTRY_VERIFY(!notice->isVisible());
    QVERIFY(!kivui::InformationDlg::m_bInfoDlgShow);
    QCOMPARE(pageButtons(notice), QStringLiteral("0000"));

    // The next message starts afresh.
    show(QStringLiteral("Second"));
    QVERIFY(notice->isVisible());
    QCOMPARE(sharedNotice(), notice);
    QVERIFY(!pageBarShown(notice));
    QCOMPARE(shownText(notice), QStringLiteral("Second"));
    show(QStringLiteral("Third"));
    QCOMPARE(counter(notice), QStringLiteral("1/2"));
}

// Unlike a timed hide, HideInformation keeps the pages, so the next message becomes page 3 of 3.
void tst_Notice::hideInformationHidesAndKeepsPages()
{
    show(QStringLiteral("First"));
    show(QStringLiteral("Second"));
    kivui::InformationDlg* notice = sharedNotice();
    kivui::InformationDlg::HideInformation();
    QVERIFY(!notice->isVisible());

    show(QStringLiteral("Third"));
    QVERIFY(notice->isVisible());
    QCOMPARE(counter(notice), QStringLiteral("1/3"));
}

// Given a widget, the notice takes that widget's window as its parent but stays a window of its
// own. Deleting the window destroys the notice, which the QPointer shows. The next message then
// builds a parentless notice with a single page.
void tst_Notice::followsWindowAndOutlivesNone()
{
    auto* window = new QWidget;
    auto* field = new QWidget(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    show(QStringLiteral("The start time should be earlier than the end time."), field);
    QPointer<kivui::InformationDlg> notice = sharedNotice();
    QVERIFY(notice);
    QCOMPARE(notice->parentWidget(), window);
    QVERIFY(notice->isWindow());

    delete window;
    QVERIFY(!notice);
    show(QStringLiteral("Saved."));
    QVERIFY(sharedNotice());
    QVERIFY(!sharedNotice()->parentWidget());
    QCOMPARE(counter(sharedNotice()), QStringLiteral("1/1"));
}

// Markup in a plain message is shown literally, so no anchor reaches the document's HTML.
void tst_Notice::plainMessageIsShownAsText()
{
    const QString markup = QStringLiteral("<b>bold</b> & <a href=\"x\">y</a>");
    show(markup);
    kivui::InformationDlg* notice = sharedNotice();
    QCOMPARE(shownText(notice), markup);
    QVERIFY(!part<QTextBrowser>(notice, "m_pLabelPath")->toHtml().contains(QLatin1String("href=\"x\"")));
}

// A link message shows the whole path, including the angle brackets. The anchor points to the
// containing folder as a file URL, drawn in white, and a click sends that URL to the handler.
void tst_Notice::linkShowsWholePathAndOpensFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString message = dir.path() + QStringLiteral("/snap <1>.jpg");
    show(message, nullptr, true);
    kivui::InformationDlg* notice = sharedNotice();
    auto* browser = part<QTextBrowser>(notice, "m_pLabelPath");
    QCOMPARE(browser->toPlainText(), message);

    // The link's target is the folder, as a file URL.
    QTextCursor cursor(browser->document());
    // A cursor's char format is that of the character before it, so position 1 reads the first
    // character's format.
    cursor.setPosition(1);
    const QString href = cursor.charFormat().anchorHref();
    QCOMPARE(QUrl(href), QUrl::fromLocalFile(dir.path()));
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(255, 255, 255));

    // A click on the text opens the folder.
    const QPoint at = browser->cursorRect(cursor).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(m_urls.urls.size(), 1);
    QCOMPARE(m_urls.urls.first(), QUrl::fromLocalFile(dir.path()));
}

void tst_Notice::everyPageReadsOnItsGround_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<bool>("link");
    // Four rows: every combination of bare or style-sheeted look with plain or link message.
    for (const bool sheets : { false, true }) {
        for (const bool link : { false, true }) {
            QTest::addRow("%s, %s", sheets ? "sheets" : "bare", link ? "folder link" : "plain message")
                << sheets << link;
        }
    }
}

// A notice's page, a plain message or a folder link, reads on its ground
// bare and under the toolkit's sheets (4.5:1, the least for a text),
// measured from the pixels shown.
void tst_Notice::everyPageReadsOnItsGround()
{
    QFETCH(bool, sheets);
    QFETCH(bool, link);
    const TestSupport::ClientLook look(sheets);
    QTemporaryDir dir;
    QWidget client;
    client.show();
    QVERIFY(QTest::qWaitForWindowExposed(&client));
    show(link ? dir.path() + QStringLiteral("/Camera 01.jpg") : QStringLiteral("Saved."), &client, link);
    kivui::InformationDlg* notice = sharedNotice();
    QVERIFY(notice && QTest::qWaitForWindowExposed(notice));
    auto* browser = part<QTextBrowser>(notice, "m_pLabelPath");
    QCoreApplication::processEvents();
    // RGB32 drops alpha, so the colours are read as they are displayed.
    const QImage image = browser->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect text
        = browser->document()->documentLayout()->frameBoundingRect(browser->document()->rootFrame()).toAlignedRect()
        & image.rect();
    const double contrast
        = TestSupport::contrastRatio(TestSupport::inkColour(image, text), TestSupport::groundColour(image, text));
    QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
}

// The anchorClicked signal is emitted directly, without a click. A missing folder and a non-file
// URL each log one warning and open nothing. Each emit expects its own warning, so ignoreMessage
// is repeated before each one.
void tst_Notice::linkToMissingFolderOpensNothing()
{
    QTemporaryDir dir;
    const QString message = dir.path() + QStringLiteral("/gone/file.jpg");
    show(message, nullptr, true);
    auto* browser = part<QTextBrowser>(sharedNotice(), "m_pLabelPath");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not an existing folder"));
    emit browser->anchorClicked(QUrl::fromLocalFile(dir.path() + QStringLiteral("/gone")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not an existing folder"));
    emit browser->anchorClicked(QUrl(QStringLiteral("https://example.com/")));
    QVERIFY(m_urls.urls.isEmpty());
}

// Clicks on the check box post toolkit events to the application: checked first, then unchecked.
// processEvents delivers each posted event before the log is read.
void tst_Notice::checkBoxPostsToolkitEvents()
{
    show(QStringLiteral("Password is weak."), nullptr, false, true);
    kivui::InformationDlg* notice = sharedNotice();
    QVERIFY(checkBoxShown(notice));
    auto* box = part<kivui::CheckBox>(notice, "m_pChkPSWTipHide");
    QCOMPARE(box->text(), QStringLiteral("ChkPSWTipHide"));

    ToolkitEventLog log;
    qApp->installEventFilter(&log);
    QTest::mouseClick(box, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(log.types, QList<int>({ kivui::GUIToolkEvent::NoticeCheckChecked }));
    QTest::mouseClick(box, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(log.types,
        QList<int>({ kivui::GUIToolkEvent::NoticeCheckChecked, kivui::GUIToolkEvent::NoticeCheckUnchecked }));
    qApp->removeEventFilter(&log);
    // 1000 is the value of QEvent::User.
    QCOMPARE(int(kivui::GUIToolkEvent::EventType), 1000);
}

// QTEST_MAIN builds the QApplication, and the .moc include is needed for the Q_OBJECT class
// declared in this .cpp.
QTEST_MAIN(tst_Notice)
#include "tst_notice.moc"
