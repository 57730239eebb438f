/*
 * Tests the schedule widgets with Qt Test, from pixel-to-time conversion up to the full templates
 * dialog. The lowest tests call ScheduleDayScene, ScheduleTimeItem and the free conversion
 * functions directly. SceneMouse sends synthetic scene mouse events, so drawing, moving and
 * resizing run without any view. Frame tests load weeks built by weekOf and read them back as the
 * text that describe produces. Dialog tests find child widgets by object name or button text, and
 * answer modal questions through answerModal. Each test builds its own widgets; init only waits
 * until a notice left by an earlier test has gone.
 */
#include "CheckRadio/RadioEditComb.h"
#include "Core/ScreenGeometry_p.h"
#include "Core/ToolkitGlobals.h"
#include "Notice/InformationDlg.h"
#include "Schedule/GraphicsView.h"
#include "Schedule/ScheduleData.h"
#include "Schedule/ScheduleDayScene.h"
#include "Schedule/ScheduleDaySelect.h"
#include "Schedule/ScheduleFrame.h"
#include "Schedule/ScheduleGeometry_p.h"
#include "Schedule/ScheduleTimeFrame.h"
#include "Schedule/ScheduleTimeItem.h"
#include "Schedule/ScheduleWidget.h"
#include "TestSupport/ClientFont.h"
#include "TestSupport/TestSupport.h"
#include "Title/BaseTitle.h"
#include "ToolTip/ToolTip.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using TestSupport::answerModal;

using kivui::ScheduleData;
using kivui::ScheduleDayScene;
using kivui::ScheduleTimeItem;

// Lets a QVariant carry the record type, so a signal argument can be read back with value<>() in
// dialogTypeSignalWorksByName.
Q_DECLARE_METATYPE(ScheduleData::ScheduleItemType)

namespace {

const double DayWidth = 576;
// Row height of every day scene; only MidY depends on it.
const double DayHeight = 14;
// Half of DayHeight, the y of every synthetic event, so presses land inside a segment's row rather
// than above or below it.
const qreal MidY = 7;

// Short form for a QTime with zero seconds, used throughout the data rows.
QTime hm(int hour, int minute)
{
    return QTime(hour, minute);
}

// Drives a scene with the mouse events a view would send it, button held
// from press to release.
class SceneMouse
{
public:
    // The scene is not owned; it must outlive the helper.
    explicit SceneMouse(QGraphicsScene* scene)
        : m_scene(scene)
    {
    }

    // A press sets both the event's button and the held buttons to left, and it is the only event
    // that records a new button-down point.
    void press(qreal x) { send(QEvent::GraphicsSceneMousePress, x, Qt::LeftButton, Qt::LeftButton, true); }
    // A move reports no changed button but keeps left held, as a real drag does.
    void move(qreal x) { send(QEvent::GraphicsSceneMouseMove, x, Qt::NoButton, Qt::LeftButton, false); }
    // A release reports the left button with no button still held.
    void release(qreal x) { send(QEvent::GraphicsSceneMouseRelease, x, Qt::LeftButton, Qt::NoButton, false); }
    // Sends a single move between press and release; tests that need several steps call move
    // themselves.
    void drag(qreal from, qreal to)
    {
        press(from);
        move(to);
        release(to);
    }

private:
    // Builds one QGraphicsSceneMouseEvent with scene and screen positions filled in, because scene
    // mouse handlers read these fields rather than a view.
    void send(QEvent::Type type, qreal x, Qt::MouseButton button, Qt::MouseButtons buttons, bool down)
    {
        // Only x varies; y stays on the middle of the row.
        const QPointF scenePos(x, MidY);
        // Only a press updates m_down, so the later events of the drag carry the press point as
        // their button-down position.
        if (down)
            m_down = scenePos;
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(scenePos);
        // The screen position is the scene position plus a fixed (1000, 500), so a test can
        // predict the screen point a signal reports, as moveStaysBetweenNeighbours does.
        event.setScreenPos(QPoint(1000, 500) + scenePos.toPoint());
        // The position of the previous event; before the first event m_last is a default QPointF,
        // (0, 0).
        event.setLastScenePos(m_last);
        event.setButtonDownScenePos(Qt::LeftButton, m_down);
        event.setButtonDownScreenPos(Qt::LeftButton, QPoint(1000, 500) + m_down.toPoint());
        event.setButton(button);
        event.setButtons(buttons);
        // sendEvent delivers synchronously, so the scene has handled the event before the test's
        // next line runs.
        QApplication::sendEvent(m_scene, &event);
        // Stored only after sending, so the next event reports this one as its last position.
        m_last = scenePos;
    }

    // Target scene for every event.
    QGraphicsScene* m_scene;
    // Scene point of the latest press.
    QPointF m_down;
    // Scene point of the latest event of any kind.
    QPointF m_last;
};

// Collects every scene item in ascending stacking order, each cast to a segment; an item that is
// not a ScheduleTimeItem gives a null entry.
QList<ScheduleTimeItem*> segmentsOf(const QGraphicsScene& scene)
{
    QList<ScheduleTimeItem*> segments;
    const QList<QGraphicsItem*> items = scene.items(Qt::AscendingOrder);
    for (QGraphicsItem* item : items)
        segments << qobject_cast<ScheduleTimeItem*>(item->toGraphicsObject());
    return segments;
}

// The segment whose left pixel is `x`.
ScheduleTimeItem* segmentAt(const QGraphicsScene& scene, int x)
{
    // Scans every segment rather than asking the scene for an item at a point, so a segment is
    // found by its left edge even where another one overlaps the point.
    const QList<ScheduleTimeItem*> segments = segmentsOf(scene);
    for (ScheduleTimeItem* segment : segments) {
        // Segments sit at whole pixels, so rounding x matches the left pixel given to addPixels or
        // produced by TimeToPos.
        if (qRound(segment->x()) == x)
            return segment;
    }
    // Null when no segment starts there, which tests use to check that nothing was drawn.
    return nullptr;
}

// "x+width" of every segment, left to right.
QStringList spans(const QGraphicsScene& scene)
{
    // A copy, because the list is sorted in place below.
    QList<ScheduleTimeItem*> segments = segmentsOf(scene);
    // Sorting by x makes the result independent of creation or stacking order.
    std::sort(segments.begin(), segments.end(), kivui::SortTimeItemByX);
    QStringList result;
    for (ScheduleTimeItem* segment : segments)
        result << QStringLiteral("%1+%2").arg(segment->x()).arg(segment->GetBorderRect().width());
    return result;
}

// Reads the times stored on a segment, seconds included, so a stop kept as 23:59:59 shows apart
// from 23:59:00.
QString timesOf(ScheduleTimeItem* segment)
{
    QTime start;
    QTime stop;
    // GetGeometry fills both times through its reference arguments.
    segment->GetGeometry(start, stop);
    return start.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char('-') + stop.toString(QStringLiteral("hh:mm:ss"));
}

// Adds a segment at pixels [x, x + width) with the times its pixels give.
ScheduleTimeItem* addPixels(ScheduleDayScene& scene, int x, int width)
{
    // Example: x 100 and width 50 give the times 04:10:00 and 06:15:00, which place the segment
    // back on exactly 100+50; the type is always Continuous.
    scene.AddTimeItem(kivui::SchedulePixelToTime(x, DayWidth), kivui::SchedulePixelToTime(x + width, DayWidth),
        ScheduleData::Continuous);
    // Finds the new segment by its left pixel; the result is null if AddTimeItem added nothing.
    return segmentAt(scene, x);
}

} // namespace

// QTest runs the private slots in declaration order, and each xxx_data slot feeds rows to the slot
// of the same name.
class tst_Schedule : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void pixelToTime_data();
    void pixelToTime();
    void timeToPixel_data();
    void timeToPixel();
    void overlapRule_data();
    void overlapRule();

    void addTimeItemPlacesStoredRecord_data();
    void addTimeItemPlacesStoredRecord();
    void typedTimesAreChecked_data();
    void typedTimesAreChecked();
    void typedTimesNeedTouchedSegment();
    void drawingStaysBetweenNeighbours_data();
    void drawingStaysBetweenNeighbours();
    void drawnTimesYieldToNeighbours();
    void drawingRespectsMaximum_data();
    void drawingRespectsMaximum();
    void pressWithoutMoveDrawsNothing();
    void moveStaysBetweenNeighbours_data();
    void moveStaysBetweenNeighbours();
    void eachDragFindsItsNeighbours();
    void resizeStaysBetweenNeighbours_data();
    void resizeStaysBetweenNeighbours();
    void hoverZonesPickEdge_data();
    void hoverZonesPickEdge();
    void pressOnLockedSegmentStillReports();
    void deleteActsOnSelectedDayOnly();
    void deletedSegmentIsNoLongerTouched();
    void readOnlyViewSelectsButNeverDrags();

    void timeBarShowsMinutesOnly();
    void timeBarConfirmKeys_data();
    void timeBarConfirmKeys();
    void copyPopupEmitsTickedDays_data();
    void copyPopupEmitsTickedDays();
    void copyPopupMayCloseFromItsSignal();
    void copyPopupAllFollowsDays();
    void copyPopupKeepsTicksForSameDay();
    void copyPopupClosesOnOutsidePress();

    void frameRowsFollowLocale_data();
    void frameRowsFollowLocale();
    void frameLoadsAndReadsBackWeek();
    void frameLoadRespectsLimit_data();
    void frameLoadRespectsLimit();
    void frameModifiedFlag();
    void frameCopiesDay_data();
    void frameCopiesDay();
    void frameDayButtonSelectsDay_data();
    void frameDayButtonSelectsDay();
    void framePressShowsTimeBarUnderSegment();
    void frameTimeBarEditsTouchedSegment();

    void dialogSlotsPerOption_data();
    void dialogSlotsPerOption();
    void dialogEditablePerOption_data();
    void dialogEditablePerOption();
    void dialogSizes_data();
    void dialogSizes();
    void dialogIgnoresEscapeAndEnter_data();
    void dialogIgnoresEscapeAndEnter();
    void dialogKeepsEditsWhenSwitching_data();
    void dialogKeepsEditsWhenSwitching();
    void dialogTypeButtonChoosesDrawnType();
    void windowMayCloseFromItsClick_data();
    void windowMayCloseFromItsClick();
    void dialogTypeSignalWorksByName();
    void dialogCopiesDayThroughPopup();
    void copyPopupStaysOnScreen_data();
    void copyPopupStaysOnScreen();
    void dialogRenameChecks_data();
    void dialogRenameChecks();
    void dialogCloseAsksOnlyWhenChanged_data();
    void dialogCloseAsksOnlyWhenChanged();
    void dialogSaveAsTargets_data();
    void dialogSaveAsTargets();
    void dialogCustomOkOffersSaving_data();
    void dialogCustomOkOffersSaving();
    void customModeButtonsShowTheirTexts_data();
    void customModeButtonsShowTheirTexts();
    void dialogRecordParameters();
    void dialogCancelEditRestoresBaseline();
    void dialogTimeBarStaysInsideWeekFrame_data();
    void dialogTimeBarStaysInsideWeekFrame();
};

void tst_Schedule::init()
{
    // Let a notice of an earlier test time out, which also forgets its pages.
    kivui::InformationDlg::SetHideInterval(1);
    // QTRY_VERIFY keeps processing events, up to its default timeout, until the notice has hidden.
    QTRY_VERIFY(TestSupport::noticeText().isEmpty());
    // A long interval again, so a notice raised during a test is still showing when the test reads
    // it.
    kivui::InformationDlg::SetHideInterval(10000);
}

void tst_Schedule::pixelToTime_data()
{
    QTest::addColumn<int>("pixel");
    QTest::addColumn<QString>("time");
    QTest::newRow("start of day") << 0 << "00:00:00";
    // 1 pixel is 150 s, 00:02:30, and the result is cut to the whole minute.
    QTest::newRow("one pixel is 150 s, floored") << 1 << "00:02:00";
    // 100 × 150 s = 15000 s = 04:10:00; the next row's 124 pixels give 18600 s = 05:10:00.
    QTest::newRow("100") << 100 << "04:10:00";
    QTest::newRow("124") << 124 << "05:10:00";
    // 575 × 150 = 86250 s = 23:57:30, cut to 23:57:00.
    QTest::newRow("last pixel") << 575 << "23:57:00";
    // The day's right border reads as 23:59:59 and not as the next midnight.
    QTest::newRow("end of day") << 576 << "23:59:59";
}

// Checks that the free function and ScheduleTimeItem::PosToTime agree for the same pixel.
void tst_Schedule::pixelToTime()
{
    QFETCH(int, pixel);
    QFETCH(QString, time);
    // Formats with seconds so that the 23:59:59 end case stays visible.
    QCOMPARE(kivui::SchedulePixelToTime(pixel, DayWidth).toString(QStringLiteral("hh:mm:ss")), time);
    ScheduleDayScene scene(0, 0, DayWidth, DayHeight);
    // An item built on a scene of the same width, only to reach PosToTime.
    ScheduleTimeItem item(&scene);
    QCOMPARE(item.PosToTime(pixel).toString(QStringLiteral("hh:mm:ss")), time);
}

void tst_Schedule::timeToPixel_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("pixel");
    QTest::newRow("midnight") << hm(0, 0) << 0;
    // 600 minutes at 2.5 minutes per pixel gives 240.
    QTest::newRow("10:00") << hm(10, 0) << 240;
    // 601 / 2.5 = 240.4 rounds down to 240, while 602 / 2.5 = 240.8 rounds up to 241 in the next
    // row.
    QTest::newRow("10:01 rounds down") << hm(10, 1) << 240;
    QTest::newRow("10:02 rounds up") << hm(10, 2) << 241;
    // 12:01:59 counts as 721 minutes, 288.4, so pixel 288.
    QTest::newRow("seconds ignored") << QTime(12, 1, 59) << 288;
    // 1439 / 2.5 = 575.6 rounds to the day's right border, 576.
    QTest::newRow("23:59 is the day's end") << hm(23, 59) << 576;
}

void tst_Schedule::timeToPixel()
{
    QFETCH(QTime, time);
    QFETCH(int, pixel);
    ScheduleDayScene scene(0, 0, DayWidth, DayHeight);
    QCOMPARE(scene.TimeToPos(time), pixel);
}

void tst_Schedule::overlapRule_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("overlap");
    // Spans are written hh:mm-hh:mm and split apart by overlapRule.
    QTest::newRow("same start") << "08:00-09:00"
                                << "08:00-08:30" << true;
    QTest::newRow("starts inside") << "08:30-09:30"
                                   << "08:00-09:00" << true;
    QTest::newRow("other starts inside") << "07:00-09:00"
                                         << "08:00-10:00" << true;
    // Spans that only share an end point do not overlap; only a real intersection counts, as the
    // following row shows from the other side.
    QTest::newRow("touching after") << "10:00-12:00"
                                    << "08:00-10:00" << false;
    QTest::newRow("touching before") << "06:00-08:00"
                                     << "08:00-10:00" << false;
    QTest::newRow("apart") << "12:00-13:00"
                           << "08:00-10:00" << false;
}

void tst_Schedule::overlapRule()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, overlap);
    // Takes part i of "hh:mm-hh:mm" (0 for the start, 1 for the stop) as a QTime.
    const auto part = [](const QString& span, int i) { return QTime::fromString(span.section('-', i, i), "hh:mm"); };
    ScheduleDayScene scene(0, 0, DayWidth, DayHeight);
    QCOMPARE(scene.IsOverlap(part(first, 0), part(first, 1), part(second, 0), part(second, 1)), overlap);
}

void tst_Schedule::addTimeItemPlacesStoredRecord_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("stop");
    QTest::addColumn<QStringList>("spans");
    QTest::addColumn<QString>("times");
    // Equal times map to the same pixel and add nothing.
    QTest::newRow("equal times add nothing") << hm(9, 0) << hm(9, 0) << QStringList() << QString();
    // 10:00 and 10:01 both land on pixel 240, which is a width of zero.
    QTest::newRow("shorter than a pixel adds nothing") << hm(10, 0) << hm(10, 1) << QStringList() << QString();
    // 22:00 is pixel 528 and 23:59 the border 576, width 48; the stored stop becomes 23:59:59.
    QTest::newRow("23:59 reads as the day's end")
        << hm(22, 0) << hm(23, 59) << QStringList { "528+48" } << "22:00:00-23:59:59";
    // 23:58 is 575.2, pixel 575, width 47, and keeps its own minute.
    QTest::newRow("23:58 stays") << hm(22, 0) << hm(23, 58) << QStringList { "528+47" } << "22:00:00-23:58:00";
    // 04:11 sits at 100.4 and 05:09 at 123.6, giving 100+24, while the record keeps 04:11 and
    // 05:09 rather than the pixel times 04:10 and 05:10.
    QTest::newRow("times kept to the minute")
        << hm(4, 11) << hm(5, 9) << QStringList { "100+24" } << "04:11:00-05:09:00";
}

void tst_Schedule::addTimeItemPlacesStoredRecord()
{
    QFETCH(QTime, start);
    QFETCH(QTime, stop);
    QFETCH(QStringList, spans);
    QFETCH(QString, times);
    ScheduleDayScene scene(0, 0, DayWidth, DayHeight);
    // Watches the save-button signal to prove that loading a record is not counted as an edit.
    QSignalSpy modified(&scene, &ScheduleDayScene::SetSaveBtnEnable);
    scene.AddTimeItem(start, stop, ScheduleData::Command);
    QCOMPARE(::spans(scene), spans);
    if (!spans.isEmpty()) {
        ScheduleTimeItem* segment = segmentsOf(scene).first();
        QCOMPARE(timesOf(segment), times);
        QCOMPARE(segment->GetItemType(), ScheduleData::Command);
    }
    // AddTimeItem raises neither the signal nor the modified flag.
    QVERIFY(modified.isEmpty());
    QVERIFY(!scene.HasModify());
}

void tst_Schedule::typedTimesAreChecked_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("stop");
    QTest::addColumn<QString>("notice");
    // 10:01 and 10:02 fall on pixels 240 and 241, one pixel apart, the shortest width accepted.
    QTest::newRow("shortest accepted") << hm(10, 1) << hm(10, 2) << QString();
    // 10:00 is exactly where the 08:00-10:00 neighbour ends, which counts as touching, not
    // overlap.
    QTest::newRow("touching the neighbour") << hm(10, 0) << hm(12, 0) << QString();
    // A stop of 23:59 is accepted and read back as 23:59:59.
    QTest::newRow("ending at midnight") << hm(20, 0) << hm(23, 59) << QString();
    QTest::newRow("equal times") << hm(12, 0) << hm(12, 0) << "the start time should be earlier than the end time.";
    QTest::newRow("start after stop") << hm(13, 0) << hm(12, 0)
                                      << "the start time should be earlier than the end time.";
    // Both times round to pixel 240, so the segment would have no width.
    QTest::newRow("same pixel") << hm(10, 0) << hm(10, 1)
                                << "The time interval is too short, please enlarge the time interval.";
    // 09:59 lies one minute inside the 08:00-10:00 segment.
    QTest::newRow("into the neighbour") << hm(9, 59) << hm(12, 0)
                                        << "There is overlap with the other period of time in the same day.";
    QTest::newRow("same start as the neighbour")
        << hm(8, 0) << hm(8, 30) << "There is overlap with the other period of time in the same day.";
    QTest::newRow("around the neighbour")
        << hm(7, 0) << hm(11, 0) << "There is overlap with the other period of time in the same day.";
}

void tst_Schedule::typedTimesAreChecked()
{
    QFETCH(QTime, start);
    QFETCH(QTime, stop);
    QFETCH(QString, notice);
    ScheduleDayScene scene(0, 0, DayWidth, DayHeight);
    // Two segments: 192+48 for 08:00-10:00 and 336+24 for 14:00-15:00; the second is the one
    // edited and the first is the neighbour checked.
    scene.AddTimeItem(hm(8, 0), hm(10, 0), ScheduleData::Continuous);
    scene.AddTimeItem(hm(14, 0), hm(15, 0), ScheduleData::Event);
    // 14:00 × 24 pixels per hour = 336.
    ScheduleTimeItem* touched = segmentAt(scene, 336);
    SceneMouse mouse(&scene);
    mouse.press(350); // touching the segment makes it the one typed times edit
    mouse.release(350);
    QSignalSpy changes(&scene, &ScheduleDayScene::SignalTimeItemChange);
    QSignalSpy modified(&scene, &ScheduleDayScene::SetSaveBtnEnable);

    // Applies the typed times to the segment the last press touched, so the 14:00 segment moves
    // while the 08:00 one only bounds it.
    scene.ModifyTimeItemLastSelect(start, stop, nullptr);

    if (notice.isEmpty()) {
        // On success the segment's pixels follow TimeToPos of the typed times; for example
        // 10:01-10:02 gives x 240 and width 1.
        QCOMPARE(touched->x(), qreal(scene.TimeToPos(start)));
        QCOMPARE(touched->GetBorderRect().width(), qreal(scene.TimeToPos(stop) - scene.TimeToPos(start)));
        QTime readStart;
        QTime readStop;
        touched->GetGeometry(readStart, readStop);
        QCOMPARE(readStart, start);
        // Only a stop of 23:59 is stored with seconds, as 23:59:59; other times come back as
        // typed.
        QCOMPARE(readStop, stop == hm(23, 59) ? QTime(23, 59, 59) : stop);
        // One change signal carries the new start as its first argument, and one save-button
        // signal marks the edit.
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().at(0).toTime(), start);
        QCOMPARE(modified.size(), 1);
        QVERIFY(scene.HasModify());
        QVERIFY(TestSupport::noticeText().isEmpty());
    } else {
        QCOMPARE(TestSupport::noticeText(), notice);
        QCOMPARE(timesOf(touched), QStringLiteral("14:00:00-15:00:00"));
        QCOMPARE(spans(scene), (QStringList { "192+48", "336+24" }));
        QVERIFY(changes.isEmpty());
        QVERIFY(!scene.HasModify());
    }
}

void tst_Schedule::typedTimesNeedTouchedSegment()
{
    ScheduleDayScene scene(0, 0, DayWidth, DayHeight);
    scene.AddTimeItem(hm(8, 0), hm(10, 0), ScheduleData::Continuous);
    QSignalSpy changes(&scene, &ScheduleDayScene::SignalTimeItemChange);
    // No press has touched a segment, so even equal times raise no notice and both calls change
    // nothing.
    scene.ModifyTimeItemLastSelect(hm(12, 0), hm(12, 0), nullptr);
    scene.ModifyTimeItemLastSelect(hm(11, 0), hm(12, 0), nullptr);
    QVERIFY(TestSupport::noticeText().isEmpty());
    QVERIFY(changes.isEmpty());
    QCOMPARE(spans(scene), QStringList { "192+48" });
}

void tst_Schedule::drawingStaysBetweenNeighbours_data()
{
    QTest::addColumn<QList<int>>("existing"); // x, width pairs
    QTest::addColumn<QList<qreal>>("path"); // press, moves...
    QTest::addColumn<QStringList>("spans");
    // Press at 100, move to 160: a new segment from 100 to 160.
    QTest::newRow("right") << QList<int>() << QList<qreal> { 100, 160 } << QStringList { "100+60" };
    // Moving left of the press makes the press point the right edge: 40 to 100.
    QTest::newRow("leftwards") << QList<int>() << QList<qreal> { 100, 40 } << QStringList { "40+60" };
    // The last move decides; coming back onto the press point still leaves the minimum width of 1.
    QTest::newRow("back onto the press point")
        << QList<int>() << QList<qreal> { 100, 150, 100 } << QStringList { "100+1" };
    // A move past 576 is clamped to the day's end, 500 to 576.
    QTest::newRow("past the day's end") << QList<int>() << QList<qreal> { 500, 700 } << QStringList { "500+76" };
    // A move below 0 is clamped to the day's start, 0 to 30.
    QTest::newRow("past the day's start") << QList<int>() << QList<qreal> { 30, -50 } << QStringList { "0+30" };
    // Drawing stops at the right neighbour's left edge, 200, so 100+100.
    QTest::newRow("across the right neighbour")
        << QList<int> { 200, 50 } << QList<qreal> { 100, 300 } << QStringList { "100+100", "200+50" };
    // Drawing stops at the left neighbour's right edge, 20 + 30 = 50.
    QTest::newRow("across the left neighbour")
        << QList<int> { 20, 30 } << QList<qreal> { 100, 0 } << QStringList { "20+30", "50+50" };
    // Only the final move counts: after passing 10, the move to 400 is bounded by the neighbour at
    // 200.
    QTest::newRow("between two neighbours") << QList<int> { 20, 30, 200, 50 } << QList<qreal> { 100, 10, 400 }
                                            << QStringList { "20+30", "100+100", "200+50" };
}

void tst_Schedule::drawingStaysBetweenNeighbours()
{
    QFETCH(QList<int>, existing);
    QFETCH(QList<qreal>, path);
    QFETCH(QStringList, spans);
    ScheduleDayScene scene(0, 0, DayWidth, DayHeight);
    // existing holds x, width pairs, so the loop steps by two.
    for (int i = 0; i < existing.size(); i += 2)
        addPixels(scene, existing.at(i), existing.at(i + 1));
    QSignalSpy modified(&scene, &ScheduleDayScene::SetSaveBtnEnable);
    SceneMouse mouse(&scene);
    mouse.press(path.first());
    // Every point after the press is a move; the release repeats the last point.
    for (int i = 1; i < path.size(); ++i)
        mouse.move(path.at(i));
    mouse.release(path.last());
    QCOMPARE(::spans(scene), spans);
    // A finished drawing emits the save-button signal once, with true.
    QCOMPARE(modified.size(), 1);
    QVERIFY(modified.first().first().toBool());
    // A newly drawn segment is left unselected.
    QVERIFY(scene.selectedItems().isEmpty());
}

void tst_Schedule::drawnTimesYieldToNeighbours()
{
    ScheduleDayScene scene(0, 0, DayWidth, DayHeight);
    // 08:19 and 04:11 lie inside pixels 200 and 100: a segment drawn up to
    // those pixels ends and starts at those times.
    scene.AddTimeItem(hm(8, 19), hm(9, 0), ScheduleData::Continuous);
    scene.AddTimeItem(hm(3, 0), hm(4, 11), ScheduleData::Continuous);
    SceneMouse mouse(&scene);
    // Drawing from 150 toward 250 stops at the neighbour at pixel 200; the start is pixel 150,
    // 22500 s = 06:15, and the stop takes the neighbour's 08:19 instead of pixel 200's own 08:20.
    mouse.drag(150, 250);
    ScheduleTimeItem* drawn = segmentAt(scene, 150);
    QVERIFY(drawn);
    QCOMPARE(timesOf(drawn), QStringLiteral("06:15:00-08:19:00"));
    // Leftwards from 120, drawing stops at pixel 100, the end of 03:00-04:11; the start takes
    // 04:11, not 04:10, and the stop is pixel 120, 05:00.
    mouse.drag(120, 60);
    // The segment now begins at pixel 100, so it is looked up there and not at 60.
    drawn = segmentAt(scene, 100);
    QVERIFY(drawn);
    QCOMPARE(timesOf(drawn), QStringLiteral("04:11:00-05:00:00"));
}

void tst_Schedule::drawingRespectsMaximum_data()
{
    QTest::addColumn<int>("segments");
    QTest::addColumn<QList<int>>("maxima");
    QTest::addColumn<bool>("draws");
    // With no call to SetMaxItemNum a day holds 8 segments: 7 leave room for a drawing, 8 do not.
    QTest::newRow("below the default") << 7 << QList<int>() << true;
    QTest::newRow("at the default") << 8 << QList<int>() << false;
    // A maximum of 0 blocks drawing even on an empty day.
    QTest::newRow("maximum 0 on an empty day") << 0 << QList<int> { 0 } << false;
    QTest::newRow("above a lowered maximum") << 3 << QList<int> { 2 } << false;
    // SetMaxItemNum(9) leaves the earlier maximum of 2 in force.
    QTest::newRow("9 is ignored") << 2 << QList<int> { 2, 9 } << false;
    // SetMaxItemNum(-1) leaves the earlier maximum of 3, so a third segment may still be drawn.
    QTest::newRow("-1 is ignored") << 2 << QList<int> { 3, -1 } << true;
}

void tst_Schedule::drawingRespectsMaximum()
{
    QFETCH(int, segments);
    QFETCH(QList<int>, maxima);
    QFETCH(bool, draws);
    ScheduleDayScene scene(0, 0, DayWidth, DayHeight);
    // Segments of width 10 every 20 pixels; even eight of them end at 150, clear of the drag at
    // 300 to 400.
    for (int i = 0; i < segments; ++i)
        addPixels(scene, i * 20, 10);
    for (int maximum : maxima)
        scene.SetMaxItemNum(maximum);
    SceneMouse mouse(&scene);
    mouse.drag(300, 400);
    // A drawing must be absent exactly when the count has reached the maximum.
    QCOMPARE(segmentAt(scene, 300) != nullptr, draws);
    QCOMPARE(scene.items().size(), segments + (draws ? 1 : 0));
}

void tst_Schedule::pressWithoutMoveDrawsNothing()
{
    ScheduleDayScene scene(0, 0, DayWidth, DayHeight);
    QSignalSpy modified(&scene, &ScheduleDayScene::SetSaveBtnEnable);
    SceneMouse mouse(&scene);
    // Press and release at the same point draw nothing and emit nothing, unlike a move back onto
    // the press point, which leaves width 1.
    mouse.press(100);
    mouse.release(100);
    QVERIFY(scene.items().isEmpty());
    QVERIFY(modified.isEmpty());
}

void tst_Schedule::moveStaysBetweenNeighbours_data()
{
    QTest::addColumn<qreal>("to"); // the body is pressed at 125
    QTest::addColumn<QStringList>("spans");
    QTest::addColumn<QString>("times");
    // Pressed at 125 and moved to 145, the body shifts by 20 to 120+50; pixels 120 and 170 give
    // 05:00 and 07:05.
    QTest::newRow("free move") << qreal(145) << QStringList { "20+40", "120+50", "300+50" } << "05:00:00-07:05:00";
    // A shift of 275 is cut at the neighbour at 300, leaving 250+50: 10:25 to 12:30.
    QTest::newRow("against the right neighbour")
        << qreal(400) << QStringList { "20+40", "250+50", "300+50" } << "10:25:00-12:30:00";
    // Moving left stops at 60, the end of 20+40, so 02:30 to 04:35.
    QTest::newRow("against the left neighbour")
        << qreal(-100) << QStringList { "20+40", "60+50", "300+50" } << "02:30:00-04:35:00";
}

void tst_Schedule::moveStaysBetweenNeighbours()
{
    QFETCH(qreal, to);
    QFETCH(QStringList, spans);
    QFETCH(QString, times);
    ScheduleDayScene scene(0, 0, DayWidth, DayHeight);
    // Edit is switched on explicitly here.
    scene.SetEnableEdit(true);
    addPixels(scene, 20, 40);
    ScheduleTimeItem* moved = addPixels(scene, 100, 50);
    addPixels(scene, 300, 50);
    QSignalSpy changes(&scene, &ScheduleDayScene::SignalTimeItemChange);
    QSignalSpy modified(&scene, &ScheduleDayScene::SetSaveBtnEnable);
    SceneMouse mouse(&scene);
    mouse.press(125);
    mouse.move(to);
    mouse.release(to);
    QCOMPARE(::spans(scene), spans);
    QCOMPARE(timesOf(moved), times);
    QCOMPARE(changes.size(), 2); // the press, then the step
    // The last change carries the moved start time as its first argument.
    QCOMPARE(changes.last().at(0).toTime().toString(QStringLiteral("hh:mm:ss")), times.left(8));
    // Its third argument is the pointer's screen point, which SceneMouse builds as (1000, 500)
    // plus the scene point.
    QCOMPARE(changes.last().at(2).toPoint(), QPoint(1000, 500) + QPointF(to, MidY).toPoint());
    QCOMPARE(modified.size(), 1);
    // A moved segment ends up selected.
    QVERIFY(moved->isSelected());
}

void tst_Schedule::eachDragFindsItsNeighbours()
{
    ScheduleDayScene scene(0, 0, DayWidth, DayHeight);
    ScheduleTimeItem* moved = addPixels(scene, 100, 50);
    SceneMouse mouse(&scene);
    // The first drag moves the segment from 100 to 120.
    mouse.drag(125, 145);
    QCOMPARE(spans(scene), QStringList { "120+50" });
    // A segment drawn after the first drag bounds the next one.
    moved->setSelected(false);
    // A press at 300 hits no segment, so this drag draws a new one, 300+50.
    mouse.drag(300, 350);
    QCOMPARE(spans(scene), (QStringList { "120+50", "300+50" }));
    segmentAt(scene, 300)->setSelected(false);
    // Pressing at 145, inside 120 to 170, moves that segment; the new segment at 300 now stops it
    // at 250.
    mouse.drag(145, 400);
    QCOMPARE(spans(scene), (QStringList { "250+50", "300+50" }));
    // Once that segment is gone, the day's end bounds it.
    scene.SetSelected(true);
    // DeleteSelectItem acts only once the day itself is marked selected, as
    // deleteActsOnSelectedDayOnly shows; of the segments, only the one at 300 is selected.
    segmentAt(scene, 300)->setSelected(true);
    moved->setSelected(false);
    QMetaObject::invokeMethod(&scene, "DeleteSelectItem");
    // Pressing at 275, inside 250 to 300, with nothing left to the right, the move stops at 576 −
    // 50 = 526.
    mouse.drag(275, 700);
    QCOMPARE(spans(scene), QStringList { "526+50" });
}

void tst_Schedule::resizeStaysBetweenNeighbours_data()
{
    QTest::addColumn<qreal>("press");
    QTest::addColumn<QList<qreal>>("moves");
    QTest::addColumn<QString>("span");
    // 149.5 lies on the right edge of 100+50; moving it to 180 widens the segment to 80.
    QTest::newRow("right edge out") << qreal(149.5) << QList<qreal> { 180 } << "100+80";
    // The right edge stops at the neighbour's left edge, 200.
    QTest::newRow("right edge into the neighbour") << qreal(149.5) << QList<qreal> { 400 } << "100+100";
    // Dragging the right edge past the left edge keeps the left pixel and a width of 1.
    QTest::newRow("right edge past the left edge") << qreal(149.5) << QList<qreal> { 20 } << "100+1";
    // A press on x 100 takes the left edge; moving it to 130 keeps the right edge at 150.
    QTest::newRow("left edge in") << qreal(100) << QList<qreal> { 130 } << "130+20";
    // The left edge stops at 60, the end of the 20+40 neighbour.
    QTest::newRow("left edge into the neighbour") << qreal(100) << QList<qreal> { -50 } << "60+90";
    // Dragging the left edge past the right leaves one pixel, 149, ending at the old right edge
    // 150.
    QTest::newRow("left edge past the right edge") << qreal(100) << QList<qreal> { 300 } << "149+1";
    // Several moves in a row: the width depends on the whole series, not on the first step alone.
    QTest::newRow("step by step") << qreal(149.5) << QList<qreal> { 160, 170, 165 } << "100+66";
    // A move of less than one pixel changes nothing and emits nothing.
    QTest::newRow("less than a pixel") << qreal(149.5) << QList<qreal> { 149.9 } << "100+50";
}

void tst_Schedule::resizeStaysBetweenNeighbours()
{
    QFETCH(qreal, press);
    QFETCH(QList<qreal>, moves);
    QFETCH(QString, span);
    ScheduleDayScene scene(0, 0, DayWidth, DayHeight);
    addPixels(scene, 20, 40);
    ScheduleTimeItem* resized = addPixels(scene, 100, 50);
    addPixels(scene, 200, 50);
    SceneMouse mouse(&scene);
    mouse.press(press);
    // The spies start after the press, so any change signal from the press itself is not counted.
    QSignalSpy changes(&scene, &ScheduleDayScene::SignalTimeItemChange);
    QSignalSpy modified(&scene, &ScheduleDayScene::SetSaveBtnEnable);
    for (qreal x : moves)
        mouse.move(x);
    mouse.release(moves.last());
    QCOMPARE(QStringLiteral("%1+%2").arg(resized->x()).arg(resized->GetBorderRect().width()), span);
    // Any span other than the starting 100+50 counts as a change.
    const bool changed = span != QStringLiteral("100+50");
    QCOMPARE(modified.size(), changed ? 1 : 0);
    QCOMPARE(changes.isEmpty(), !changed);
    if (changed) {
        const QStringList parts = span.split('+');
        const int left = parts.at(0).toInt();
        // The change signal carries the times of the new left and right pixels.
        QCOMPARE(changes.last().at(0).toTime(), kivui::SchedulePixelToTime(left, DayWidth));
        QCOMPARE(changes.last().at(1).toTime(), kivui::SchedulePixelToTime(left + parts.at(1).toInt(), DayWidth));
    }
}

void tst_Schedule::hoverZonesPickEdge_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<qreal>("pointX");
    QTest::addColumn<qreal>("dragTo"); // scene x; the segment's resulting span follows
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("span");
    // Local x 25 of 50 is the body: pressed at 125 and moved to 130, the segment shifts by 5.
    QTest::newRow("body") << 100 << 50 << qreal(25) << qreal(130) << int(Qt::OpenHandCursor) << "105+50";
    // Local x 0 is the left edge; dragging to 90 widens leftwards to 90+60.
    QTest::newRow("left edge") << 100 << 50 << qreal(0) << qreal(90) << int(Qt::SizeHorCursor) << "90+60";
    // Local x 49 is the right edge: from 149 to 160 adds 11, giving 100+61.
    QTest::newRow("right edge") << 100 << 50 << qreal(49) << qreal(160) << int(Qt::SizeHorCursor) << "100+61";
    // A one-pixel segment at 575 can only grow to the left.
    QTest::newRow("1 px at the day's end grows left")
        << 575 << 1 << qreal(0.5) << qreal(560) << int(Qt::SizeHorCursor) << "560+16";
    // At the day's end it cannot grow right, so it stays 575+1.
    QTest::newRow("1 px at the day's end never grows right")
        << 575 << 1 << qreal(0.5) << qreal(600) << int(Qt::SizeHorCursor) << "575+1";
    // At the day's start it grows to the right only, to 0+20.
    QTest::newRow("1 px at the day's start grows right")
        << 0 << 1 << qreal(0.5) << qreal(20) << int(Qt::SizeHorCursor) << "0+20";
    // Elsewhere the first step's direction picks the edge: left to 290 gives 290+11, right to 310
    // gives 300+10.
    QTest::newRow("1 px elsewhere: first step left")
        << 300 << 1 << qreal(0.5) << qreal(290) << int(Qt::SizeHorCursor) << "290+11";
    QTest::newRow("1 px elsewhere: first step right")
        << 300 << 1 << qreal(0.5) << qreal(310) << int(Qt::SizeHorCursor) << "300+10";
}

void tst_Schedule::hoverZonesPickEdge()
{
    QFETCH(int, x);
    QFETCH(int, width);
    QFETCH(qreal, pointX);
    QFETCH(qreal, dragTo);
    QFETCH(int, cursor);
    QFETCH(QString, span);
    ScheduleDayScene scene(0, 0, DayWidth, DayHeight);
    ScheduleTimeItem* segment = addPixels(scene, x, width);
    // GetMouseType takes a point in item coordinates and gives the cursor shape for that zone.
    QCOMPARE(int(segment->GetMouseType(QPointF(pointX, MidY))), cursor);
    SceneMouse mouse(&scene);
    // The press turns the local pointX into a scene x.
    mouse.press(x + pointX);
    // A one-pixel segment away from the day's ends decides its edge on the
    // first step and resizes from the second.
    mouse.move(dragTo);
    // The second move to the same point does the resize for a one-pixel segment; for wider ones it
    // repeats a position already reached.
    mouse.move(dragTo);
    mouse.release(dragTo);
    QCOMPARE(QStringLiteral("%1+%2").arg(segment->x()).arg(segment->GetBorderRect().width()), span);
}

void tst_Schedule::pressOnLockedSegmentStillReports()
{
    ScheduleDayScene scene(0, 0, DayWidth, DayHeight);
    scene.AddTimeItem(hm(8, 0), hm(10, 0), ScheduleData::Continuous);
    // Edit is switched off after adding, so the segment is locked.
    scene.SetEnableEdit(false);
    ScheduleTimeItem* segment = segmentAt(scene, 192);
    // A locked segment shows the arrow cursor even on its edge zone.
    QCOMPARE(int(segment->GetMouseType(QPointF(1, MidY))), int(Qt::ArrowCursor));
    QSignalSpy changes(&scene, &ScheduleDayScene::SignalTimeItemChange);
    QSignalSpy selection(&scene, &ScheduleDayScene::SignalScenceSelect);
    SceneMouse mouse(&scene);
    mouse.press(200);
    mouse.move(260);
    mouse.release(260);
    // The press still reports the segment's times once, though the move changes nothing.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().at(0).toTime(), hm(8, 0));
    QCOMPARE(changes.first().at(1).toTime(), hm(10, 0));
    QCOMPARE(spans(scene), QStringList { "192+48" });
    // The press also selects the day, with true as the signal's argument.
    QVERIFY(!selection.isEmpty());
    QCOMPARE(selection.last().first().toBool(), true);
    QVERIFY(!scene.HasModify());
}

void tst_Schedule::deleteActsOnSelectedDayOnly()
{
    ScheduleDayScene scene(0, 0, DayWidth, DayHeight);
    scene.AddTimeItem(hm(8, 0), hm(10, 0), ScheduleData::Continuous);
    scene.AddTimeItem(hm(12, 0), hm(13, 0), ScheduleData::Continuous);
    segmentAt(scene, 192)->setSelected(true);
    QSignalSpy deleted(&scene, &ScheduleDayScene::SignalTimeItemDeleteSelect);
    QSignalSpy modified(&scene, &ScheduleDayScene::SetSaveBtnEnable);

    // With the day not marked selected, the call deletes nothing and announces nothing, though a
    // segment is selected.
    QMetaObject::invokeMethod(&scene, "DeleteSelectItem");
    QVERIFY(deleted.isEmpty());
    QCOMPARE(spans(scene), (QStringList { "192+48", "288+24" }));

    // Once the day is selected, the selected 08:00-10:00 segment goes, followed by one delete
    // signal and one save-button signal.
    scene.SetSelected(true);
    QMetaObject::invokeMethod(&scene, "DeleteSelectItem");
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(spans(scene), QStringList { "288+24" });
    QCOMPARE(modified.size(), 1);

    // Nothing selected: still announced, still modified.
    scene.SetModify(false);
    modified.clear();
    // No segment is selected now, yet the delete signal fires and the day is marked modified
    // again.
    QMetaObject::invokeMethod(&scene, "DeleteSelectItem");
    QCOMPARE(deleted.size(), 2);
    QCOMPARE(spans(scene), QStringList { "288+24" });
    QCOMPARE(modified.size(), 1);
    QVERIFY(scene.HasModify());
}

void tst_Schedule::deletedSegmentIsNoLongerTouched()
{
    ScheduleDayScene scene(0, 0, DayWidth, DayHeight);
    scene.AddTimeItem(hm(8, 0), hm(10, 0), ScheduleData::Continuous);
    SceneMouse mouse(&scene);
    // The press touches the segment, making it the target of typed times.
    mouse.press(200);
    mouse.release(200);
    scene.SetSelected(true);
    QMetaObject::invokeMethod(&scene, "DeleteSelectItem");
    QVERIFY(scene.items().isEmpty());
    // After its deletion, equal times raise no notice: no touched segment is left to check.
    scene.ModifyTimeItemLastSelect(hm(12, 0), hm(12, 0), nullptr);
    QVERIFY(TestSupport::noticeText().isEmpty());
    scene.AddTimeItem(hm(1, 0), hm(2, 0), ScheduleData::Continuous);
    // clear() removes the scene's items directly, not through DeleteSelectItem.
    scene.clear();
    // Typed times after clear() bring no segment back.
    scene.ModifyTimeItemLastSelect(hm(3, 0), hm(4, 0), nullptr);
    QVERIFY(scene.items().isEmpty());
}

void tst_Schedule::readOnlyViewSelectsButNeverDrags()
{
    ScheduleDayScene scene(0, 0, DayWidth, DayHeight);
    scene.AddTimeItem(hm(8, 0), hm(10, 0), ScheduleData::Continuous);
    kivui::GraphicsView view(&scene);
    view.setFixedSize(int(DayWidth), int(DayHeight));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A newly built GraphicsView starts read-only.
    QVERIFY(view.m_bReadOnly);
    QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QSignalSpy selection(&scene, &ScheduleDayScene::SignalScenceSelect);
    QWidget* viewport = view.viewport();
    // A scene point inside the 192 to 240 segment, mapped to viewport coordinates.
    const QPoint onSegment = view.mapFromScene(QPointF(210, MidY));
    // Drives the viewport with press, move and release; the move is built by hand so that it
    // carries the held left button.
    const auto dragOnView = [&](const QPoint& from, const QPoint& to) {
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(
            QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    };
    // In read-only mode a press selects the day but the drag neither moves the segment nor draws a
    // new one.
    dragOnView(onSegment, onSegment + QPoint(60, 0));
    QCOMPARE(selection.size(), 1);
    QCOMPARE(selection.first().first().toBool(), true);
    QCOMPARE(spans(scene), QStringList { "192+48" });
    dragOnView(view.mapFromScene(QPointF(400, MidY)), view.mapFromScene(QPointF(450, MidY)));
    QCOMPARE(spans(scene), QStringList { "192+48" });

    // Writing the public field ends read-only mode; the same drags now move the segment by 60 and
    // draw 400+50.
    view.m_bReadOnly = false;
    dragOnView(onSegment, onSegment + QPoint(60, 0));
    QCOMPARE(spans(scene), QStringList { "252+48" });
    dragOnView(view.mapFromScene(QPointF(400, MidY)), view.mapFromScene(QPointF(450, MidY)));
    QCOMPARE(spans(scene), (QStringList { "252+48", "400+50" }));

    const QPixmap background(8, 8);
    // Setting the m_pmBackground property turns the pixmap into the view's background texture.
    view.setProperty("m_pmBackground", background);
    QCOMPARE(view.backgroundBrush().texture().size(), QSize(8, 8));
}

namespace {

// Finds one of the pop-up's check boxes by object name; null if the name is unknown.
QCheckBox* dayBox(kivui::ScheduleDaySelect& popup, const char* name)
{
    return popup.findChild<QCheckBox*>(QLatin1String(name));
}

// Clicks the box's indicator (the middle of a wide box is no part of it).
void clickBox(QCheckBox* box)
{
    // Six pixels in from the left, at half height.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// Box names in day order, so index day − 1 finds the box for the day ids 1 (Monday) to 8 (Holiday)
// that SetCurCheckedDay and SignalCheckedDay use.
const char* const DayBoxes[] = { "pMonChkBox", "pTueChkBox", "pWedChkBox", "pThuChkBox", "pFriChkBox", "pSatChkBox",
    "pSunChkBox", "pHolidayChkBox" };

} // namespace

void tst_Schedule::timeBarShowsMinutesOnly()
{
    kivui::ScheduleTimeFrame bar(nullptr);
    bar.show();
    // The documents' 164 x 20, grown where our fonts need more, and fixed.
    QVERIFY(bar.width() >= 164 && bar.height() >= 20);
    QCOMPARE(bar.minimumSize(), bar.size());
    QCOMPARE(bar.maximumSize(), bar.size());
    QSignalSpy confirmed(&bar, &kivui::ScheduleTimeFrame::SignalEditingFinished);
    // Seconds in the given times are dropped: 10:15:42 shows as 10:15 and 23:59:59 as 23:59.
    bar.SetTimes(QTime(10, 15, 42), QTime(23, 59, 59));
    auto* start = bar.findChild<QTimeEdit*>(QStringLiteral("m_pEditStartTime"));
    auto* stop = bar.findChild<QTimeEdit*>(QStringLiteral("m_pEditStopTime"));
    QCOMPARE(start->text(), QStringLiteral("10:15"));
    QCOMPARE(stop->text(), QStringLiteral("23:59"));
    // OK emits the times as shown, to the minute, and leaves the bar visible.
    QTest::mouseClick(bar.findChild<QPushButton*>(QStringLiteral("m_pBtnOk")), Qt::LeftButton);
    QCOMPARE(confirmed.size(), 1);
    QCOMPARE(confirmed.first().at(0).toTime(), QTime(10, 15));
    QCOMPARE(confirmed.first().at(1).toTime(), QTime(23, 59));
    QVERIFY(bar.isVisible());
}

void tst_Schedule::timeBarConfirmKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("inField");
    QTest::addColumn<bool>("confirms");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << true;
    // Keypad Enter arrives with the keypad modifier.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << true;
    QTest::newRow("Select") << int(Qt::Key_Select) << int(Qt::NoModifier) << false << true;
    // Return pressed inside a time field still confirms the bar.
    QTest::newRow("Return in a time field") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << true;
    // Escape neither confirms nor hides the bar.
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false << false;
    QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false << false;
}

void tst_Schedule::timeBarConfirmKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, inField);
    QFETCH(bool, confirms);
    // A parent window is shown so the bar becomes visible with it.
    QWidget window;
    kivui::ScheduleTimeFrame bar(&window);
    bar.SetTimes(hm(8, 5), hm(9, 30));
    window.show();
    QSignalSpy confirmed(&bar, &kivui::ScheduleTimeFrame::SignalEditingFinished);
    // Sends the key either to the stop field or to the bar itself.
    QWidget* target = inField ? static_cast<QWidget*>(bar.findChild<QTimeEdit*>(QStringLiteral("m_pEditStopTime")))
                              : static_cast<QWidget*>(&bar);
    // Sent as such: QTest has no text for Qt::Key_Select.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(target, &press);
    QCOMPARE(confirmed.size(), confirms ? 1 : 0);
    if (confirms) {
        QCOMPARE(confirmed.first().at(0).toTime(), hm(8, 5));
        QCOMPARE(confirmed.first().at(1).toTime(), hm(9, 30));
    }
    QVERIFY(bar.isVisible());
}

// A client deletes the copy pop-up from its first day signal: the other
// days and the hiding do not run on it.
void tst_Schedule::copyPopupMayCloseFromItsSignal()
{
    // Held through a QPointer, which turns null when the slot deletes the pop-up.
    QPointer<kivui::ScheduleDaySelect> popup = new kivui::ScheduleDaySelect(nullptr, false);
    popup->SetCurCheckedDay(1);
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // Ticks every day, so several signals would follow if emitting went on.
    clickBox(dayBox(*popup, "pAllChkBox"));
    int days = 0;
    // Counts emissions and deletes the pop-up at the first.
    connect(popup, &kivui::ScheduleDaySelect::SignalCheckedDay, [&popup, &days] {
        ++days;
        delete popup;
    });
    QPushButton* ok = popup->findChild<QPushButton*>(QStringLiteral("pOkBtn"));
    // Clicked through the window rather than on the button widget, because the button is destroyed
    // with the pop-up during the click.
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier, ok->mapTo(popup, ok->rect().center()));
    QVERIFY(!popup);
    // Only one day signal arrives: emitting stops once the pop-up is gone.
    QCOMPARE(days, 1);
}

void tst_Schedule::copyPopupEmitsTickedDays_data()
{
    QTest::addColumn<bool>("holiday");
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("emitted");
    // Day ids run from 1 to 8; the current day 3 is left out of the emitted ids, and the order is
    // the pop-up's own, not ascending.
    QTest::newRow("Wednesday") << false << 3 << QList<int> { 1, 5, 2, 6, 7, 4 };
    // With the holiday row, id 8 comes last.
    QTest::newRow("Wednesday with holiday") << true << 3 << QList<int> { 1, 5, 2, 6, 7, 4, 8 };
    // With Holiday current, the seven weekdays are emitted and 8 is not.
    QTest::newRow("Holiday") << true << 8 << QList<int> { 1, 5, 2, 6, 3, 7, 4 };
    // Current day 0 locks no box, so all seven days are emitted.
    QTest::newRow("no current day") << false << 0 << QList<int> { 1, 5, 2, 6, 3, 7, 4 };
}

void tst_Schedule::copyPopupEmitsTickedDays()
{
    QFETCH(bool, holiday);
    QFETCH(int, from);
    QFETCH(QList<int>, emitted);
    kivui::ScheduleDaySelect popup(nullptr, holiday);
    popup.SetCurCheckedDay(from);
    popup.show();
    // The current day's box is ticked and locked.
    if (from > 0) {
        QCheckBox* source = dayBox(popup, DayBoxes[from - 1]);
        QVERIFY(source->isChecked());
        QVERIFY(!source->isEnabled());
    }
    // The Holiday box shows only when the pop-up was built with holiday.
    QCOMPARE(dayBox(popup, "pHolidayChkBox")->isVisible(), holiday);
    QSignalSpy days(&popup, &kivui::ScheduleDaySelect::SignalCheckedDay);
    clickBox(dayBox(popup, "pAllChkBox"));
    for (int i = 0; i < (holiday ? 8 : 7); ++i)
        QVERIFY(dayBox(popup, DayBoxes[i])->isChecked());
    QVERIFY(!holiday || dayBox(popup, "pHolidayChkBox")->isChecked());
    // OK emits one signal per ticked day other than the current one, then hides the pop-up.
    QTest::mouseClick(popup.findChild<QPushButton*>(QStringLiteral("pOkBtn")), Qt::LeftButton);
    QList<int> got;
    for (const QList<QVariant>& day : qAsConst(days))
        got << day.first().toInt();
    QCOMPARE(got, emitted);
    QVERIFY(!popup.isVisible());
}

void tst_Schedule::copyPopupAllFollowsDays()
{
    kivui::ScheduleDaySelect popup(nullptr, false);
    popup.SetCurCheckedDay(3);
    popup.show();
    QCheckBox* all = dayBox(popup, "pAllChkBox");
    clickBox(all);
    QVERIFY(all->isChecked());
    // Unticking one day unticks "All" and leaves the others ticked.
    clickBox(dayBox(popup, "pFriChkBox"));
    QVERIFY(!all->isChecked());
    for (const char* name : { "pMonChkBox", "pTueChkBox", "pWedChkBox", "pThuChkBox", "pSatChkBox", "pSunChkBox" })
        QVERIFY2(dayBox(popup, name)->isChecked(), name);
    // Ticking it again ticks "All"; the hidden Holiday box does not count.
    clickBox(dayBox(popup, "pFriChkBox"));
    QVERIFY(all->isChecked());
    QVERIFY(!dayBox(popup, "pHolidayChkBox")->isChecked());
    // Unticking "All" unticks every day but the locked one.
    clickBox(all);
    // The current day's box stays ticked when All is unticked.
    QVERIFY(dayBox(popup, "pWedChkBox")->isChecked());
    QVERIFY(!dayBox(popup, "pMonChkBox")->isChecked());
    QVERIFY(!dayBox(popup, "pSunChkBox")->isChecked());
}

void tst_Schedule::copyPopupKeepsTicksForSameDay()
{
    kivui::ScheduleDaySelect popup(nullptr, true);
    popup.SetCurCheckedDay(2);
    popup.show();
    // Ticking Saturday and then cancelling keeps the tick for the same current day.
    clickBox(dayBox(popup, "pSatChkBox"));
    QTest::mouseClick(popup.findChild<QPushButton*>(QStringLiteral("pCancelBtn")), Qt::LeftButton);
    QVERIFY(!popup.isVisible());
    // The same current day again, so the earlier ticks survive.
    popup.SetCurCheckedDay(2);
    popup.show();
    QVERIFY(dayBox(popup, "pSatChkBox")->isChecked());
    QSignalSpy days(&popup, &kivui::ScheduleDaySelect::SignalCheckedDay);
    QTest::mouseClick(popup.findChild<QPushButton*>(QStringLiteral("pOkBtn")), Qt::LeftButton);
    QCOMPARE(days.size(), 1);
    // Only Saturday, id 6, is emitted; the locked current day Tuesday is not.
    QCOMPARE(days.first().first().toInt(), 6);

    // A different current day clears earlier ticks, unlocks Tuesday and locks Friday.
    popup.SetCurCheckedDay(5);
    QVERIFY(!dayBox(popup, "pSatChkBox")->isChecked());
    QVERIFY(!dayBox(popup, "pTueChkBox")->isChecked());
    QVERIFY(dayBox(popup, "pTueChkBox")->isEnabled());
    QVERIFY(!dayBox(popup, "pFriChkBox")->isEnabled());
}

void tst_Schedule::copyPopupClosesOnOutsidePress()
{
    kivui::ScheduleDaySelect popup(nullptr, false);
    popup.move(100, 100);
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    // A press inside leaves the pop-up open.
    QTest::mousePress(&popup, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(popup.isVisible());
    // A press left of the pop-up closes it.
    QTest::mousePress(&popup, Qt::LeftButton, Qt::NoModifier, QPoint(-20, 10));
    QVERIFY(!popup.isVisible());
    // WA_NoMouseReplay keeps Qt from replaying the closing press to the widget under the pointer.
    QVERIFY(popup.testAttribute(Qt::WA_NoMouseReplay));
}

using DayTexts = QMap<int, QStringList>;

namespace {

// Builds a template from "hh:mm-hh:mm/type" strings keyed by day row; a missing or non-positive
// type becomes 1, the type that Continuous segments read back with.
kivui::ScheduleTemplateData weekOf(const QMap<int, QStringList>& days)
{
    kivui::ScheduleTemplateData week;
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        std::vector<ScheduleData> list;
        for (const QString& span : it.value()) {
            const QString times = span.section('/', 0, 0);
            const QTime start = QTime::fromString(times.section('-', 0, 0), QStringLiteral("hh:mm"));
            const QTime stop = QTime::fromString(times.section('-', 1, 1), QStringLiteral("hh:mm"));
            // A span without '/' has an empty second section, so toInt gives 0 and the type falls
            // back to 1.
            const int type = span.section('/', 1, 1).toInt();
            list.emplace_back(start, stop, ScheduleData::ScheduleItemType(type > 0 ? type : 1));
        }
        week.insert(it.key(), list);
    }
    return week;
}

// "hh:mm-hh:mm:ss/type" per segment, by day.
QMap<int, QStringList> describe(const kivui::ScheduleTemplateData& week)
{
    // Turns each record into "hh:mm-hh:mm:ss/type"; the stop keeps seconds so that 23:59:59 shows
    // apart from 23:59.
    QMap<int, QStringList> days;
    for (auto it = week.cbegin(); it != week.cend(); ++it) {
        QStringList list;
        // Records stay in the order the template holds them.
        for (const ScheduleData& data : it.value())
            list << QStringLiteral("%1-%2/%3")
                        .arg(data.timeStart.toString(QStringLiteral("hh:mm")),
                            data.timeStop.toString(QStringLiteral("hh:mm:ss")))
                        .arg(int(data.itemType));
        days.insert(it.key(), list);
    }
    return days;
}

QList<ScheduleDayScene*> scenesOf(QWidget* frame)
{
    // The tests index this list by day row.
    return frame->findChildren<ScheduleDayScene*>();
}

QList<QPushButton*> dayButtonsOf(QWidget* frame)
{
    // Both "DayBtn" and "SelectedDayBtn" end with DayBtn, so the selected day's button is
    // included.
    QList<QPushButton*> buttons;
    const QList<QPushButton*> all = frame->findChildren<QPushButton*>();
    for (QPushButton* button : all) {
        if (button->objectName().endsWith(QLatin1String("DayBtn")))
            buttons << button;
    }
    return buttons;
}

kivui::ScheduleTimeFrame* timeBarOf(QWidget* frame)
{
    return frame->findChild<kivui::ScheduleTimeFrame*>();
}

} // namespace

void tst_Schedule::frameRowsFollowLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("holiday");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("C") << QLocale::c() << false << QStringList { "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun" };
    QTest::newRow("C with holiday") << QLocale::c() << true
                                    << QStringList { "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "Holiday" };
    QTest::newRow("German") << QLocale(QLocale::German) << false
                            << QStringList { "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa.", "So." };
}

void tst_Schedule::frameRowsFollowLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, holiday);
    QFETCH(QStringList, texts);
    // The locale is set only around construction; the German labels stay after C is restored, so
    // the texts are fixed when the frame is built.
    kivui::InitGuiLocale(locale);
    kivui::ScheduleFrame frame;
    kivui::InitGuiLocale(QLocale::c());
    // LoadHoliday adds an eighth row.
    if (holiday)
        frame.LoadHoliday();
    QStringList shown;
    for (QPushButton* button : dayButtonsOf(&frame))
        shown << button->text();
    QCOMPARE(shown, texts);
    QCOMPARE(scenesOf(&frame).size(), texts.size());
    const kivui::ScheduleTemplateData week = frame.GetCurTemplateData();
    QCOMPARE(week.keys().size(), texts.size());
    // Rows are keyed from 0 to n − 1, empty days included.
    QCOMPARE(week.lastKey(), texts.size() - 1);
    for (const std::vector<ScheduleData>& day : week)
        QVERIFY(day.empty());
}

void tst_Schedule::frameLoadsAndReadsBackWeek()
{
    kivui::ScheduleFrame frame;
    frame.LoadHoliday();
    // Day 9 names no row and is dropped; day 7 is the holiday row.
    const QMap<int, QStringList> days { { 0, { "08:00-12:00/1", "13:00-18:00/2" } }, { 2, { "00:00-23:59/3" } },
        { 7, { "22:00-23:00/16" } }, { 9, { "01:00-02:00/1" } } };
    frame.LoadScheduleTemplate(weekOf(days));
    // Loading leaves the frame unmodified.
    QVERIFY(!frame.CheckForSave());
    // Every row is read back, empty ones included, with stop seconds; 23:59 becomes 23:59:59.
    const QMap<int, QStringList> expected { { 0, { "08:00-12:00:00/1", "13:00-18:00:00/2" } }, { 1, {} },
        { 2, { "00:00-23:59:59/3" } }, { 3, {} }, { 4, {} }, { 5, {} }, { 6, {} }, { 7, { "22:00-23:00:00/16" } } };
    QCOMPARE(describe(frame.GetCurTemplateData()), expected);
    // What is read back loads into the same week again.
    kivui::ScheduleFrame other;
    other.LoadHoliday();
    other.LoadScheduleTemplate(frame.GetCurTemplateData());
    QCOMPARE(describe(other.GetCurTemplateData()), expected);
}

void tst_Schedule::frameLoadRespectsLimit_data()
{
    QTest::addColumn<QList<int>>("limits"); // handed to SetMaxItemNum in turn
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("firstIsEmpty");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<bool>("takesMore");
    // Ten records: eight are drawn at the default limit and nothing more can be drawn.
    QTest::newRow("default limit") << QList<int>() << 10 << false << 8 << false;
    // An empty 09:00-09:00 record uses one of the eight places though nothing is drawn for it, so
    // seven appear, the first at 02:00, and one more may be drawn.
    QTest::newRow("empty record counts") << QList<int>() << 10 << true << 7 << true;
    QTest::newRow("limit 3") << QList<int> { 3 } << 10 << false << 3 << false;
    // Two records under a limit of 3 leave room for a drawing.
    QTest::newRow("limit 3, two records") << QList<int> { 3 } << 2 << false << 2 << true;
    QTest::newRow("limit 0") << QList<int> { 0 } << 4 << false << 0 << false;
    // 9 is ignored, leaving the default 8.
    QTest::newRow("9 is ignored") << QList<int> { 9 } << 10 << false << 8 << false;
    // -1 is ignored after 5, leaving 5.
    QTest::newRow("-1 is ignored") << QList<int> { 5, -1 } << 10 << false << 5 << false;
}

void tst_Schedule::frameLoadRespectsLimit()
{
    QFETCH(QList<int>, limits);
    QFETCH(int, records);
    QFETCH(bool, firstIsEmpty);
    QFETCH(int, drawn);
    QFETCH(bool, takesMore);
    kivui::ScheduleFrame frame;
    for (int limit : limits)
        frame.SetMaxItemNum(limit);
    QStringList monday;
    for (int i = 0; i < records; ++i) {
        // Record i runs from hour i + 1, zero-padded: 01:00-01:30, 02:00-02:30 and so on.
        monday << (i == 0 && firstIsEmpty ? QStringLiteral("09:00-09:00")
                                          : QStringLiteral("%1:00-%1:30").arg(i + 1, 2, 10, QLatin1Char('0')));
    }
    frame.LoadScheduleTemplate(weekOf({ { 0, monday } }));
    const kivui::ScheduleTemplateData week = frame.GetCurTemplateData();
    QCOMPARE(int(week.value(0).size()), drawn);
    if (drawn > 0)
        QCOMPARE(week.value(0).front().timeStart, firstIsEmpty ? hm(2, 0) : hm(1, 0));
    // Drawing keeps to the same limit.
    SceneMouse mouse(scenesOf(&frame).first());
    // 500 to 550 lies after every record, all of which end by 10:30, pixel 252.
    mouse.drag(500, 550);
    QCOMPARE(int(frame.GetCurTemplateData().value(0).size()), drawn + (takesMore ? 1 : 0));
}

void tst_Schedule::frameModifiedFlag()
{
    kivui::ScheduleFrame frame;
    QVERIFY(!frame.CheckForSave());
    // Clear marks the frame as needing saving even with nothing to remove.
    frame.Clear();
    QVERIFY(frame.CheckForSave());
    frame.LoadScheduleTemplate(weekOf({ { 4, { "08:00-09:00" } } }));
    // Loading resets the flag.
    QVERIFY(!frame.CheckForSave());
    SceneMouse mouse(scenesOf(&frame).at(4));
    mouse.drag(400, 450);
    QVERIFY(frame.CheckForSave());
    frame.Clear();
    for (const std::vector<ScheduleData>& day : frame.GetCurTemplateData())
        QVERIFY(day.empty());
}

void tst_Schedule::frameCopiesDay_data()
{
    QTest::addColumn<int>("current"); // row made current by a day button, -1 none
    QTest::addColumn<int>("copyId");
    QTest::addColumn<DayTexts>("expected");
    QTest::addColumn<bool>("targetModified");
    const QStringList tuesday { "08:00-09:00:00/1", "10:00-11:00:00/3" };
    const QStringList wednesday { "12:00-13:00:00/2" };
    // Copy id 3 targets row 2, Wednesday: ids count days from 1, rows from 0.
    QTest::newRow("onto Wednesday") << 1 << 3 << DayTexts { { 1, tuesday }, { 2, tuesday } } << true;
    // Id 2 is Tuesday itself, so nothing changes.
    QTest::newRow("onto itself") << 1 << 2 << DayTexts { { 1, tuesday }, { 2, wednesday } } << false;
    // Id 9 names no row.
    QTest::newRow("no such day") << 1 << 9 << DayTexts { { 1, tuesday }, { 2, wednesday } } << false;
    // Without a current day nothing is copied.
    QTest::newRow("no current day") << -1 << 3 << DayTexts { { 1, tuesday }, { 2, wednesday } } << false;
    // Copying the empty Monday empties Wednesday and marks it modified.
    QTest::newRow("empty Monday onto Wednesday") << 0 << 3 << DayTexts { { 1, tuesday }, { 2, {} } } << true;
}

void tst_Schedule::frameCopiesDay()
{
    QFETCH(int, current);
    QFETCH(int, copyId);
    QFETCH(DayTexts, expected);
    QFETCH(bool, targetModified);
    kivui::ScheduleFrame frame;
    frame.LoadScheduleTemplate(weekOf({ { 1, { "08:00-09:00/1", "10:00-11:00/3" } }, { 2, { "12:00-13:00/2" } } }));
    if (current >= 0)
        QTest::mouseClick(dayButtonsOf(&frame).at(current), Qt::LeftButton);
    frame.OnCheckdDay(copyId);
    const QMap<int, QStringList> week = describe(frame.GetCurTemplateData());
    QCOMPARE(week.value(1), expected.value(1));
    QCOMPARE(week.value(2), expected.value(2));
    // Only the target row is marked; the source stays unmodified.
    QCOMPARE(scenesOf(&frame).at(2)->HasModify(), targetModified);
    QVERIFY(!scenesOf(&frame).at(1)->HasModify());
}

void tst_Schedule::frameDayButtonSelectsDay_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("announced");
    // A day with segments makes the selection signal carry true; an empty day carries false.
    QTest::newRow("day with segments") << 4 << true;
    QTest::newRow("empty day") << 5 << false;
}

void tst_Schedule::frameDayButtonSelectsDay()
{
    QFETCH(int, row);
    QFETCH(bool, announced);
    kivui::ScheduleFrame frame;
    frame.LoadScheduleTemplate(weekOf({ { 3, { "01:00-02:00" } }, { 4, { "08:00-09:00", "10:00-11:00" } } }));
    const QList<QPushButton*> buttons = dayButtonsOf(&frame);
    // Selects Thursday first so the test sees the selection leave it.
    QTest::mouseClick(buttons.at(3), Qt::LeftButton);
    QSignalSpy selected(&frame, &kivui::ScheduleFrame::SignalScenceSelected);
    QTest::mouseClick(buttons.at(row), Qt::LeftButton);
    QVERIFY(!selected.isEmpty());
    QCOMPARE(selected.last().first().toBool(), announced);
    // The selected day's button takes the object name SelectedDayBtn and an underlined font, while
    // the previous one returns to DayBtn.
    QCOMPARE(buttons.at(row)->objectName(), QStringLiteral("SelectedDayBtn"));
    QVERIFY(buttons.at(row)->font().underline());
    QCOMPARE(buttons.at(3)->objectName(), QStringLiteral("DayBtn"));
    QVERIFY(!buttons.at(3)->font().underline());
    const QList<ScheduleDayScene*> scenes = scenesOf(&frame);
    QVERIFY(scenes.at(row)->IsSelected());
    QVERIFY(!scenes.at(3)->IsSelected());
    // Selecting a day selects all of its segments.
    QCOMPARE(scenes.at(row)->selectedItems().size(), scenes.at(row)->items().size());
}

void tst_Schedule::framePressShowsTimeBarUnderSegment()
{
    kivui::ScheduleFrame frame;
    frame.SetEnableEdit(true);
    frame.LoadScheduleTemplate(weekOf({ { 3, { "01:00-02:00" } }, { 4, { "08:00-12:00" } } }));
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const QList<QPushButton*> buttons = dayButtonsOf(&frame);
    QTest::mouseClick(buttons.at(3), Qt::LeftButton);

    ScheduleDayScene* friday = scenesOf(&frame).at(4);
    auto* view = qobject_cast<QGraphicsView*>(friday->views().first());
    // Pixel 240 is 10:00, inside the 08:00-12:00 segment at 192 to 288.
    const QPoint press = view->mapFromScene(QPointF(240, MidY));
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, press);

    // Pressing a segment in another row makes that row the selected day.
    QCOMPARE(buttons.at(4)->objectName(), QStringLiteral("SelectedDayBtn"));
    QVERIFY(buttons.at(4)->font().underline());
    QCOMPARE(buttons.at(3)->objectName(), QStringLiteral("DayBtn"));
    QVERIFY(friday->IsSelected());
    kivui::ScheduleTimeFrame* bar = timeBarOf(&frame);
    QVERIFY(bar->isVisible());
    QVERIFY(bar->isEnabled());
    QWidget* outer = view->parentWidget();
    QCOMPARE(outer->objectName(), QStringLiteral("pScheduleOuter"));
    // The bar sits 42 pixels below the top of the row's outer widget and 68 pixels left of the
    // pointer.
    QCOMPARE(bar->y(), outer->y() + 42);
    QCOMPARE(bar->x(), view->viewport()->mapTo(&frame, press).x() - 68);
    QCOMPARE(bar->findChild<QTimeEdit*>(QStringLiteral("m_pEditStartTime"))->text(), QStringLiteral("08:00"));
    QCOMPARE(bar->findChild<QTimeEdit*>(QStringLiteral("m_pEditStopTime"))->text(), QStringLiteral("12:00"));

    // A click on a day button hides it again.
    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    QVERIFY(!bar->isVisible());
}

void tst_Schedule::frameTimeBarEditsTouchedSegment()
{
    kivui::ScheduleFrame frame;
    frame.SetEnableEdit(true);
    frame.LoadScheduleTemplate(weekOf({ { 2, { "08:00-10:00", "14:00-15:00" } } }));
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    ScheduleDayScene* wednesday = scenesOf(&frame).at(2);
    auto* view = qobject_cast<QGraphicsView*>(wednesday->views().first());
    // 350 lies in 14:00-15:00, pixels 336 to 360, so that segment is touched.
    const QPoint press = view->mapFromScene(QPointF(350, MidY));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, press);
    kivui::ScheduleTimeFrame* bar = timeBarOf(&frame);
    QVERIFY(bar->isVisible());
    auto* okButton = bar->findChild<QPushButton*>(QStringLiteral("m_pBtnOk"));

    // 09:00-12:00 would overlap 08:00-10:00: a notice and no change.
    bar->SetTimes(hm(9, 0), hm(12, 0));
    QTest::mouseClick(okButton, Qt::LeftButton);
    QCOMPARE(
        TestSupport::noticeText(), QStringLiteral("There is overlap with the other period of time in the same day."));
    QVERIFY(!frame.CheckForSave());

    // 10:00 touches the neighbour's end and is accepted, replacing 14:00-15:00.
    bar->SetTimes(hm(10, 0), hm(12, 30));
    QTest::mouseClick(okButton, Qt::LeftButton);
    // The touched segment now holds the confirmed times, after the untouched 08:00 one.
    QCOMPARE(describe(frame.GetCurTemplateData()).value(2), (QStringList { "08:00-10:00:00/1", "10:00-12:30:00/1" }));
    QVERIFY(frame.CheckForSave());
}

namespace {

using kivui::ScheduleTemplateData;
using kivui::ScheduleWidget;

// Answers the next question with the named button and keeps its text.
void answerQuestion(const QString& button, QString* asked)
{
    // The handler runs when the modal question opens, so it must be queued before the click that
    // opens it.
    answerModal([button, asked](QDialog* dialog) {
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            // The question is taken to be the label whose text contains a space, so single-word
            // labels are skipped.
            if (label->text().contains(QLatin1Char(' ')))
                *asked = label->text();
        }
        // Answering closes the question and lets the waiting call return.
        QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    });
}

QList<kivui::RadioEditComb*> slotsOf(ScheduleWidget& dialog)
{
    // Template slots in findChildren order, indexed by the tests as template ids.
    return dialog.findChildren<kivui::RadioEditComb*>();
}

QLineEdit* slotEdit(kivui::RadioEditComb* slot)
{
    return slot->findChild<QLineEdit*>(QStringLiteral("m_pLineEdit"));
}

// Picks a slot as a user does: its radio button, or focus into its name field.
void chooseSlot(kivui::RadioEditComb* slot)
{
    // Slots differ: some show a radio button, others only an editable name.
    auto* radio = slot->findChild<QRadioButton*>();
    if (radio && radio->isVisibleTo(slot)) {
        QTest::mouseClick(radio, Qt::LeftButton);
        return;
    }
    // Slots without a visible radio are picked by focusing their name field, as a click into it
    // would.
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(slotEdit(slot), &focus);
}

void typeName(kivui::RadioEditComb* slot, const QString& text)
{
    // Selects all, erases and types, so each key goes through the field's normal editing.
    QLineEdit* edit = slotEdit(slot);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void clickConfirm(ScheduleWidget& dialog)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnConfirm")), Qt::LeftButton);
}

QPushButton* buttonWithText(ScheduleWidget& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

QPushButton* namedButton(ScheduleWidget& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}

kivui::ScheduleFrame* frameOf(ScheduleWidget& dialog)
{
    return dialog.findChild<kivui::ScheduleFrame*>(QStringLiteral("m_pScheduleFrame"));
}

// A week whose Monday holds one segment starting at `hour`.
ScheduleTemplateData mondayAt(int hour, int days = 7)
{
    // Days 0 to days − 1 each start with an empty list.
    ScheduleTemplateData week;
    for (int day = 0; day < days; ++day)
        week.insert(day, {});
    // One Continuous segment on Monday from hour:00 to hour:30.
    week[0].emplace_back(QTime(hour, 0), QTime(hour, 30), ScheduleData::Continuous);
    return week;
}

ScheduleTemplateData emptyWeek(int days = 7)
{
    ScheduleTemplateData week;
    for (int day = 0; day < days; ++day)
        week.insert(day, {});
    return week;
}

// Twelve weeks, one per template slot; slot i, when listed, holds a Monday segment at hour i, so
// no two filled templates are equal.
QList<ScheduleTemplateData> templatesFilled(const QList<int>& positions)
{
    QList<ScheduleTemplateData> list;
    for (int i = 0; i < 12; ++i)
        list << (positions.contains(i) ? mondayAt(i) : emptyWeek());
    return list;
}

void drawOnDay(ScheduleWidget& dialog, int day, qreal from, qreal to)
{
    SceneMouse mouse(scenesOf(frameOf(dialog)).at(day));
    mouse.drag(from, to);
}

QList<bool> flagsOf(ScheduleWidget& dialog)
{
    // Only the templates are kept; the flags are read and dropped.
    QList<ScheduleTemplateData> templates;
    QList<bool> modified;
    dialog.GetModifiedTempData(&templates, &modified);
    return modified;
}

QList<ScheduleTemplateData> templatesOf(ScheduleWidget& dialog)
{
    QList<ScheduleTemplateData> templates;
    QList<bool> modified;
    dialog.GetModifiedTempData(&templates, &modified);
    return templates;
}

// size flags, true only at the given indexes, to compare with the dialog's modified flags.
QList<bool> onlyTrueAt(const QList<int>& positions, int size = 12)
{
    QList<bool> flags;
    for (int i = 0; i < size; ++i)
        flags << positions.contains(i);
    return flags;
}

} // namespace

void tst_Schedule::dialogSlotsPerOption_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("radios");
    QTest::addColumn<QStringList>("typeButtons");
    // Ids 0 to 10 in order; id 11 is the custom template, which has no shown slot.
    const QStringList record { "Day Template", "Business Day", "Event Template", "Template01", "Template02",
        "Template03", "Template04", "Template05", "Template06", "Template07", "Template08" };
    // Record option: three slots show a radio button, the rest an editable name, with three type
    // buttons.
    QTest::newRow("record") << 0 << record << 3 << QStringList { "Continuous", "Event Recording", "Command" };
    QTest::newRow("capture") << 1 << record << 3 << QStringList { "Schedule Capture", "Event Capture" };
    // Event only: no Event Template, names run to Template09, and no type buttons.
    QTest::newRow("event only") << 2
                                << QStringList { "Day Template", "Business Day", "Template01", "Template02",
                                       "Template03", "Template04", "Template05", "Template06", "Template07",
                                       "Template08", "Template09" }
                                << 2 << QStringList();
}

void tst_Schedule::dialogSlotsPerOption()
{
    QFETCH(int, option);
    QFETCH(QStringList, names);
    QFETCH(int, radios);
    QFETCH(QStringList, typeButtons);
    ScheduleWidget dialog(static_cast<ScheduleWidget::Options>(option));
    dialog.show();
    QStringList shown;
    int radioCount = 0;
    for (kivui::RadioEditComb* slot : slotsOf(dialog)) {
        // Hidden slots are skipped.
        if (!slot->isVisible())
            continue;
        shown << slot->GetText();
        // A visible slot shows either its radio button or its editable name field.
        if (slot->findChild<QRadioButton*>()->isVisible())
            ++radioCount;
        else
            QVERIFY(slotEdit(slot)->isVisible());
    }
    QCOMPARE(shown, names);
    QCOMPARE(radioCount, radios);
    QStringList types;
    for (const char* text : { "Continuous", "Event Recording", "Command", "Schedule Capture", "Event Capture" }) {
        QPushButton* button = buttonWithText(dialog, QLatin1String(text));
        if (button && button->isVisible())
            types << button->text();
    }
    QCOMPARE(types, typeButtons);
    // Ids beyond the slots name the custom template.
    QCOMPARE(dialog.GetTempTextByIndex(42), QStringLiteral("Custom"));
    QCOMPARE(dialog.GetTempTextByIndex(1000), QStringLiteral("Custom"));
    // Index 3 is Template01 in the record and capture options and Template02 in event-only,
    // matching names.at(3) in each row.
    QCOMPARE(dialog.GetTempTextByIndex(3), names.at(3));
    QCOMPARE(dialog.GetTempText(), QStringLiteral("Day Template"));
    QCOMPARE(dialog.findChild<kivui::BaseTitle*>()->title(), QStringLiteral("Templates Management"));
}

void tst_Schedule::dialogEditablePerOption_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("editable");
    // In the record option ids 0 to 2 are read-only and 3 onward editable, custom included.
    QTest::newRow("record, Day Template") << 0 << 0 << false;
    QTest::newRow("record, Event Template") << 0 << 2 << false;
    QTest::newRow("record, Template01") << 0 << 3 << true;
    QTest::newRow("record, Template08") << 0 << 10 << true;
    QTest::newRow("record, custom") << 0 << 1000 << true;
    QTest::newRow("capture, Event Template") << 1 << 2 << false;
    QTest::newRow("capture, Template01") << 1 << 3 << true;
    // In event-only, ids 0 and 1 are read-only and Template01 is id 2.
    QTest::newRow("event only, Business Day") << 2 << 1 << false;
    QTest::newRow("event only, Template01") << 2 << 2 << true;
    QTest::newRow("event only, Template02") << 2 << 3 << true;
    // An option outside the three known ones leaves every template read-only.
    QTest::newRow("unknown option") << 7 << 3 << false;
}

void tst_Schedule::dialogEditablePerOption()
{
    QFETCH(int, option);
    QFETCH(int, id);
    QFETCH(bool, editable);
    ScheduleWidget dialog(static_cast<ScheduleWidget::Options>(option));
    // Templates 0 to 4 hold a Monday segment; the rest are empty.
    dialog.AddScheduleTemplate(templatesFilled({ 0, 1, 2, 3, 4 }));
    dialog.SetCurrentTemplate(id);
    dialog.show();
    for (ScheduleDayScene* scene : scenesOf(frameOf(dialog))) {
        auto* view = qobject_cast<kivui::GraphicsView*>(scene->views().first());
        // Every day view is read-only exactly when the template is not editable.
        QCOMPARE(view->m_bReadOnly, !editable);
    }
    QCOMPARE(namedButton(dialog, "m_pBtnEmpty")->isEnabled(), editable);
    // The capture option labels its first type button Schedule Capture.
    QPushButton* continuous = buttonWithText(dialog, option == 1 ? "Schedule Capture" : "Continuous");
    QCOMPARE(continuous->isEnabled(), editable);
    // Remove and Copy wait for a selection, on editable templates only.
    QVERIFY(!namedButton(dialog, "m_pBtnRemove")->isEnabled());
    // Selecting Monday enables Remove and Copy only if Monday has a segment and the template is
    // editable.
    QTest::mouseClick(dayButtonsOf(frameOf(dialog)).at(0), Qt::LeftButton);
    // Only ids 0 to 4 were filled; the custom id 1000 has no segments.
    const bool hasSegments = id <= 4;
    QCOMPARE(namedButton(dialog, "m_pBtnRemove")->isEnabled(), editable && hasSegments);
    QCOMPARE(namedButton(dialog, "m_pBtnCopy")->isEnabled(), editable && hasSegments);
    // A read-only template takes no drawing through its views.
    auto* view = qobject_cast<QGraphicsView*>(scenesOf(frameOf(dialog)).at(3)->views().first());
    // 400 to 440 on Thursday's view is empty space, so an editable template would get a new
    // segment.
    const QPoint from = view->mapFromScene(QPointF(400, MidY));
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, from + QPoint(40, 0), view->viewport()->mapToGlobal(from + QPoint(40, 0)),
        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 0));
    QCOMPARE(frameOf(dialog)->CheckForSave(), editable);
}

void tst_Schedule::dialogSizes_data()
{
    QTest::addColumn<bool>("holiday");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("days");
    QTest::newRow("week") << false << QSize(925, 555) << 7;
    QTest::newRow("with holiday") << true << QSize(925, 570) << 8;
}

void tst_Schedule::dialogSizes()
{
    QFETCH(bool, holiday);
    QFETCH(QSize, size);
    QFETCH(int, days);
    ScheduleWidget dialog(ScheduleWidget::RecordSchedule, holiday);
    dialog.show();
    // The documents' size, taller where the week's rows need it in our fonts,
    // as far as the free area of the screen holds it (the rest scrolls).
    const QRect area = kivui::ScreenAvailableArea(&dialog);
    QCOMPARE(dialog.width(), qMin(size.width(), area.width()));
    QVERIFY(dialog.height() >= qMin(size.height(), area.height()));
    QVERIFY(dialog.height() <= area.height());
    // The size is fixed.
    QCOMPARE(dialog.minimumSize(), dialog.size());
    QCOMPARE(dialog.maximumSize(), dialog.size());
    // With seven rows the week frame is 400 high.
    if (!holiday)
        QCOMPARE(frameOf(dialog)->height(), 400);
    QCOMPARE(dayButtonsOf(frameOf(dialog)).size(), days);
    for (const ScheduleTemplateData& week : templatesOf(dialog))
        QCOMPARE(week.size(), days);
    QCOMPARE(dialog.GetRecordParameters().size(), days);
}

void tst_Schedule::dialogIgnoresEscapeAndEnter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void tst_Schedule::dialogIgnoresEscapeAndEnter()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ScheduleWidget dialog;
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    // Right after opening, then on every stop of the focus chain.
    QList<QWidget*> visited;
    // Follows Tab until focus comes back to a widget already visited, pressing the key at each
    // stop.
    for (QWidget* focus = QApplication::focusWidget(); focus && !visited.contains(focus);
         focus = QApplication::focusWidget()) {
        visited << focus;
        QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The dialog stays open and emits no finished signal.
        QVERIFY2(dialog.isVisible() && finished.isEmpty(), qPrintable(focus->objectName()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QVERIFY(!visited.isEmpty());
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    // No push button may be default or auto-default, since such a button would take Enter.
    for (const QPushButton* button : buttons)
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
}

void tst_Schedule::dialogKeepsEditsWhenSwitching_data()
{
    QTest::addColumn<bool>("bySlot"); // else through SetRecordParameters
    QTest::newRow("picking a slot") << true;
    QTest::newRow("client switch") << false;
}

void tst_Schedule::dialogKeepsEditsWhenSwitching()
{
    QFETCH(bool, bySlot);
    ScheduleWidget dialog;
    // Template01 (id 3) starts empty; Template02 (id 4) holds 04:00-04:30.
    dialog.AddScheduleTemplate(templatesFilled({ 1, 4 }));
    dialog.SetCurrentTemplate(3);
    dialog.show();
    QCOMPARE(dialog.GetTempText(), QStringLiteral("Template01"));
    // Draws 100 to 150 on Wednesday of Template01: 04:10 to 06:15.
    drawOnDay(dialog, 2, 100, 150);
    QSignalSpy saved(&dialog, &ScheduleWidget::SignalSaveTemplateModified);
    QSignalSpy renamed(&dialog, &ScheduleWidget::SignalSaveTempNameModified);
    // Either a click on slot 4 or a client call switches to Template02.
    if (bySlot)
        chooseSlot(slotsOf(dialog).at(4));
    else
        dialog.SetRecordParameters(4, mondayAt(20));
    QCOMPARE(dialog.GetTempText(), QStringLiteral("Template02"));
    // The chosen slot is named SelectRadioEditComb, the previous one RadioEditComb again.
    QCOMPARE(slotsOf(dialog).at(4)->objectName(), QStringLiteral("SelectRadioEditComb"));
    QCOMPARE(slotsOf(dialog).at(3)->objectName(), QStringLiteral("RadioEditComb"));
    // Template02's own week is shown, not the client's.
    QCOMPARE(describe(dialog.GetRecordParameters()).value(0), QStringList { "04:00-04:30:00/1" });
    // The shown template is unmodified, though Template01 still has unsaved edits.
    QVERIFY(!frameOf(dialog)->CheckForSave());

    // Confirm saves the edits made before switching: one save signal, no rename signal, only flag
    // 3.
    clickConfirm(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(saved.size(), 1);
    QVERIFY(renamed.isEmpty());
    QCOMPARE(flagsOf(dialog), onlyTrueAt({ 3 }));
    const ScheduleTemplateData template01 = templatesOf(dialog).at(3);
    QCOMPARE(describe(template01).value(2), QStringList { "04:10-06:15:00/1" });
    // The stored template keeps seven days.
    QCOMPARE(template01.size(), 7);
}

void tst_Schedule::dialogTypeButtonChoosesDrawnType()
{
    ScheduleWidget dialog;
    // Id 5, Template03, is editable and empty.
    dialog.SetCurrentTemplate(5);
    dialog.show();
    QPushButton* command = buttonWithText(dialog, QStringLiteral("Command"));
    QPushButton* continuous = buttonWithText(dialog, QStringLiteral("Continuous"));
    // The active type button is marked by the object name CurSelectedBtn.
    QCOMPARE(continuous->objectName(), QStringLiteral("CurSelectedBtn"));
    QVERIFY(command->objectName().isEmpty());
    QTest::mouseClick(command, Qt::LeftButton);
    QCOMPARE(command->objectName(), QStringLiteral("CurSelectedBtn"));
    QVERIFY(continuous->objectName().isEmpty());
    // 10 to 60 is drawn as Command, type 3: 00:25 to 02:30.
    drawOnDay(dialog, 0, 10, 60);
    QTest::mouseClick(buttonWithText(dialog, QStringLiteral("Event Recording")), Qt::LeftButton);
    // 100 to 160 as Event Recording, type 2: 04:10 to 06:40.
    drawOnDay(dialog, 0, 100, 160);
    QCOMPARE(describe(dialog.GetRecordParameters()).value(0), (QStringList { "00:25-02:30:00/3", "04:10-06:40:00/2" }));
}

void tst_Schedule::windowMayCloseFromItsClick_data()
{
    QTest::addColumn<QString>("signal");
    QTest::newRow("remove clicked") << QStringLiteral("remove");
    QTest::newRow("type chosen") << QStringLiteral("type");
    QTest::newRow("edited template confirmed") << QStringLiteral("confirm");
}

// A client deletes the dialog from a signal of a button the user clicks:
// nothing runs on the deleted dialog after it.
void tst_Schedule::windowMayCloseFromItsClick()
{
    QFETCH(QString, signal);
    // Held through a QPointer, which turns null when a slot deletes the dialog.
    QPointer<ScheduleWidget> dialog = new ScheduleWidget;
    dialog->AddScheduleTemplate(templatesFilled({ 1, 4 }));
    dialog->SetCurrentTemplate(3);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The drawing makes Template01 modified, so Confirm emits the save signal.
    drawOnDay(*dialog, 2, 100, 150);
    const auto close = [&dialog] { delete dialog; };
    QPushButton* button = nullptr;
    if (signal == QLatin1String("remove")) {
        connect(dialog, &ScheduleWidget::SignalDeleteSelectItem, close);
        // Selecting Wednesday, which now holds the drawing, enables Remove.
        QTest::mouseClick(dayButtonsOf(frameOf(*dialog)).at(2), Qt::LeftButton);
        button = namedButton(*dialog, "m_pBtnRemove");
    } else if (signal == QLatin1String("type")) {
        connect(dialog, &ScheduleWidget::SignalTypeChange, close);
        button = buttonWithText(*dialog, QStringLiteral("Command"));
    } else {
        connect(dialog, &ScheduleWidget::SignalSaveTemplateModified, close);
        button = dialog->findChild<QPushButton*>(QStringLiteral("btnConfirm"));
    }
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    // Clicked through the window, as in copyPopupMayCloseFromItsSignal, because the button is
    // destroyed with the dialog.
    QTest::mouseClick(
        dialog->windowHandle(), Qt::LeftButton, Qt::NoModifier, button->mapTo(dialog, button->rect().center()));
    QVERIFY(!dialog);
}

void tst_Schedule::dialogTypeSignalWorksByName()
{
    // Nothing here registers the record type: the toolkit does.
    ScheduleWidget dialog;
    dialog.SetCurrentTemplate(5);
    dialog.show();
    // A string signature matched by name, so the argument type must be known to the meta-object
    // system.
    QSignalSpy types(&dialog, SIGNAL(SignalTypeChange(ScheduleData::ScheduleItemType)));
    QVERIFY(types.isValid());
    QTest::mouseClick(buttonWithText(dialog, QStringLiteral("Command")), Qt::LeftButton);
    QCOMPARE(types.count(), 1);
    QCOMPARE(types.at(0).at(0).value<ScheduleData::ScheduleItemType>(), ScheduleData::Command);
}

void tst_Schedule::dialogCopiesDayThroughPopup()
{
    ScheduleWidget dialog;
    ScheduleTemplateData week = emptyWeek();
    // Monday 08:00-09:00 as Command.
    week[0].emplace_back(QTime(8, 0), QTime(9, 0), ScheduleData::Command);
    // Friday 01:00-02:00 as Event; the copy below replaces it.
    week[4].emplace_back(QTime(1, 0), QTime(2, 0), ScheduleData::Event);
    QList<ScheduleTemplateData> templates = templatesFilled({});
    // Placed in template 6, Template04, an editable one.
    templates[6] = week;
    dialog.AddScheduleTemplate(templates);
    dialog.SetCurrentTemplate(6);
    dialog.show();
    // Selecting Monday enables Copy.
    QTest::mouseClick(dayButtonsOf(frameOf(dialog)).at(0), Qt::LeftButton);
    QPushButton* copy = namedButton(dialog, "m_pBtnCopy");
    QVERIFY(copy->isEnabled());
    QTest::mouseClick(copy, Qt::LeftButton);
    auto* popup = dialog.findChild<kivui::ScheduleDaySelect*>();
    QVERIFY(popup && popup->isVisible());
    // On the Copy button's last row (the offscreen platform may add its
    // 2-pixel window margin; on every screen: copyPopupStaysOnScreen).
    const int lastRow = copy->mapToGlobal(QPoint(0, copy->height() - 1)).y();
    QVERIFY2(qAbs(popup->y() - lastRow) <= 2, qPrintable(QString::number(popup->y())));
    // The source day, Monday, is locked in the pop-up.
    QVERIFY(!popup->findChild<QCheckBox*>(QStringLiteral("pMonChkBox"))->isEnabled());
    clickBox(popup->findChild<QCheckBox*>(QStringLiteral("pFriChkBox")));
    clickBox(popup->findChild<QCheckBox*>(QStringLiteral("pSunChkBox")));
    // The copy replaces Friday's Event segment and fills Sunday; Tuesday stays empty.
    QTest::mouseClick(popup->findChild<QPushButton*>(QStringLiteral("pOkBtn")), Qt::LeftButton);
    const QMap<int, QStringList> shown = describe(dialog.GetRecordParameters());
    QCOMPARE(shown.value(4), QStringList { "08:00-09:00:00/3" });
    QCOMPARE(shown.value(6), QStringList { "08:00-09:00:00/3" });
    QCOMPARE(shown.value(1), QStringList());

    // Remove deletes Monday's selected segment.
    QTest::mouseClick(namedButton(dialog, "m_pBtnRemove"), Qt::LeftButton);
    QCOMPARE(describe(dialog.GetRecordParameters()).value(0), QStringList());
    // Confirm stores the edited week into template 6 only.
    clickConfirm(dialog);
    QCOMPARE(describe(templatesOf(dialog).at(6)).value(6), QStringList { "08:00-09:00:00/3" });
    QCOMPARE(flagsOf(dialog), onlyTrueAt({ 6 }));
}

void tst_Schedule::copyPopupStaysOnScreen_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<bool>("atBottom");
    QTest::addColumn<bool>("atRight");
    for (const bool sheets : { false, true }) {
        const char* look = sheets ? "sheets" : "bare";
        QTest::addRow("%s, top left", look) << sheets << false << false;
        QTest::addRow("%s, top right", look) << sheets << false << true;
        QTest::addRow("%s, bottom right", look) << sheets << true << true;
    }
}

// The copy pop-up opens below the Copy button, or above it where the screen
// ends, whole on the screen.
void tst_Schedule::copyPopupStaysOnScreen()
{
    // Skipped unless on X11, where a window manager places the pop-up.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a window system's placement of pop-ups: tst_schedule_x11 runs it");
    QFETCH(bool, sheets);
    QFETCH(bool, atBottom);
    QFETCH(bool, atRight);
    // Styles applied for the test's lifetime; sheets picks one of two looks.
    const TestSupport::ClientLook look(sheets);
    ScheduleWidget dialog;
    ScheduleTemplateData week = emptyWeek();
    week[0].emplace_back(QTime(8, 0), QTime(9, 0), ScheduleData::Command);
    QList<ScheduleTemplateData> templates = templatesFilled({});
    templates[6] = week;
    dialog.AddScheduleTemplate(templates);
    dialog.SetCurrentTemplate(6);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    dialog.adjustSize();
    // Puts the dialog's outer frame flush with the chosen corner of the available area.
    dialog.move(atRight ? area.right() + 1 - dialog.frameGeometry().width() : area.left(),
        atBottom ? area.bottom() + 1 - dialog.frameGeometry().height() : area.top());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dayButtonsOf(frameOf(dialog)).at(0), Qt::LeftButton);
    QPushButton* copy = namedButton(dialog, "m_pBtnCopy");
    const QRect button(copy->mapToGlobal(QPoint(0, 0)), copy->size());
    // The button must be on screen for the placement checks to mean anything.
    QVERIFY(area.contains(button));
    QTest::mouseClick(copy, Qt::LeftButton);
    auto* popup = dialog.findChild<kivui::ScheduleDaySelect*>();
    QVERIFY(popup && popup->isVisible());
    const QRect placed = popup->geometry();
    const QString where = QStringLiteral("pop-up %1,%2 %3x%4, button %5,%6 %7x%8")
                              .arg(placed.x())
                              .arg(placed.y())
                              .arg(placed.width())
                              .arg(placed.height())
                              .arg(button.x())
                              .arg(button.y())
                              .arg(button.width())
                              .arg(button.height());
    QVERIFY2(area.contains(placed), qPrintable(where));
    // The pop-up lies wholly below the button's bottom row or wholly above its top.
    QVERIFY2(placed.top() >= button.bottom() || placed.bottom() < button.top(), qPrintable(where));
    // From the button's left edge, or as far left as the screen's edge asks.
    QVERIFY2(placed.left() == button.left() || placed.right() == area.right(), qPrintable(where));
    // An environment variable names a directory where a screenshot of each case is saved.
    if (qEnvironmentVariableIsSet("LUMORA_SHOTS")) {
        QTest::qWait(200);
        QGuiApplication::primaryScreen()->grabWindow(0).save(qEnvironmentVariable("LUMORA_SHOTS")
            + QStringLiteral("/copypopup-%1-%2-%3.png")
                  .arg(sheets ? "sheets" : "bare", atBottom ? "bottom" : "top", atRight ? "right" : "left"));
    }
    // Its boxes and OK are reached there.
    clickBox(popup->findChild<QCheckBox*>(QStringLiteral("pFriChkBox")));
    QTest::mouseClick(popup->findChild<QPushButton*>(QStringLiteral("pOkBtn")), Qt::LeftButton);
    QCOMPARE(describe(dialog.GetRecordParameters()).value(4), QStringList { "08:00-09:00:00/3" });
}

void tst_Schedule::dialogRenameChecks_data()
{
    QTest::addColumn<QStringList>("edits"); // "slot=name"
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("tipSlot");
    // Slot 5 renamed to the read-only Day Template clashes.
    QTest::newRow("a read-only name") << QStringList { "5=Day Template" } << "Template name already exist." << 5;
    QTest::newRow("another template's name") << QStringList { "5=Template05" } << "Template name already exist." << 5;
    QTest::newRow("blanks") << QStringList { "5=   " } << "Template name cannot be empty." << 5;
    // Two edits in one confirm: slot 6 clashes with the name just given to slot 4.
    QTest::newRow("a name taken earlier in the pass")
        << QStringList { "4=Yard", "6=Yard" } << "Template name already exist." << 6;
    // Characters such as & are accepted in a name.
    QTest::newRow("a new name") << QStringList { "5=Garage & Yard" } << QString() << -1;
    QTest::newRow("two new names") << QStringList { "3=North", "10=South" } << QString() << -1;
}

void tst_Schedule::dialogRenameChecks()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, tip);
    QFETCH(int, tipSlot);
    // Clears any tooltip left by an earlier test, so Text() reads only this one.
    kivui::ToolTip::HideTipImmediately();
    ScheduleWidget dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QSignalSpy renamed(&dialog, &ScheduleWidget::SignalSaveTempNameModified);
    QMap<int, QString> names;
    // names maps slot to new text; QMap keeps the ids ascending.
    for (const QString& edit : edits) {
        // section('=', 1) takes everything after the first '=', spaces included.
        names.insert(edit.section('=', 0, 0).toInt(), edit.section('=', 1));
        typeName(slotsOf(dialog).at(edit.section('=', 0, 0).toInt()), edit.section('=', 1));
    }
    clickConfirm(dialog);
    QList<QString> stored;
    QList<bool> flags;
    dialog.GetModifiedTempName(&stored, &flags);
    // On a clash the dialog stays open and rejected, shows the tip and puts focus in the offending
    // slot's field; nothing is renamed, so slot 5 keeps Template03.
    if (!tip.isEmpty()) {
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(kivui::ToolTip::Text(), tip);
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->parentWidget() : nullptr,
            static_cast<QWidget*>(slotsOf(dialog).at(tipSlot)));
        QVERIFY(renamed.isEmpty());
        QCOMPARE(stored.at(5), QStringLiteral("Template03"));
        return;
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(renamed.size(), 1);
    QList<int> changed = names.keys();
    // Flags are true only for renamed slots.
    QCOMPARE(flags, onlyTrueAt(changed));
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        QCOMPARE(stored.at(it.key()), it.value());
    QCOMPARE(stored.at(0), QStringLiteral("Day Template"));
    QCOMPARE(dialog.GetTempTextByIndex(names.firstKey()), names.first());
}

void tst_Schedule::dialogCloseAsksOnlyWhenChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("how"); // "close", "cancel"
    QTest::addColumn<QString>("answer"); // button of the question, empty when none is expected
    QTest::addColumn<bool>("closes");
    QTest::newRow("unchanged close") << ""
                                     << "close"
                                     << "" << true;
    QTest::newRow("drawn, close, keep") << "draw"
                                        << "close"
                                        << "btnCancel" << false;
    QTest::newRow("drawn, close, leave") << "draw"
                                         << "close"
                                         << "btnConfirm" << true;
    QTest::newRow("renamed, close, leave") << "rename"
                                           << "close"
                                           << "btnConfirm" << true;
    // Drawing on Template01 and then switching to Template02 still counts as a change.
    QTest::newRow("switched after drawing, close, keep") << "switch"
                                                         << "close"
                                                         << "btnCancel" << false;
    // Cancel closes without asking, even after drawing.
    QTest::newRow("drawn, cancel") << "draw"
                                   << "cancel"
                                   << "" << true;
}

void tst_Schedule::dialogCloseAsksOnlyWhenChanged()
{
    QFETCH(QString, change);
    QFETCH(QString, how);
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    ScheduleWidget dialog;
    // Template01, an editable slot.
    dialog.SetCurrentTemplate(3);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Draws on Tuesday from 100 to 200.
    if (change == QLatin1String("draw") || change == QLatin1String("switch"))
        drawOnDay(dialog, 1, 100, 200);
    if (change == QLatin1String("switch"))
        dialog.SetCurrentTemplate(4);
    // Renames slot 7, Template05.
    if (change == QLatin1String("rename"))
        typeName(slotsOf(dialog).at(7), QStringLiteral("Garage"));
    QSignalSpy finished(&dialog, &QDialog::finished);
    QString asked;
    // The answer is queued before the click that opens the modal question.
    if (!answer.isEmpty())
        answerQuestion(answer, &asked);
    if (how == QLatin1String("close"))
        QTest::mouseClick(dialog.findChild<QToolButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
    else
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    if (!answer.isEmpty())
        QCOMPARE(asked, QStringLiteral("Template was modified, do you want to exit without saving it?"));
    QCOMPARE(dialog.isVisible(), !closes);
    QCOMPARE(finished.size(), closes ? 1 : 0);
    if (closes)
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
}

void tst_Schedule::dialogSaveAsTargets_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QList<int>>("filled");
    QTest::addColumn<QString>("name3"); // Template01's name, when not the default
    QTest::addColumn<int>("equalTo"); // the custom week copies this template; -1 a new week
    QTest::addColumn<QString>("answer"); // to the overwrite question; empty when none is expected
    QTest::addColumn<int>("target"); // -1 nothing stored
    QTest::addColumn<QString>("notice");
    const QString saved = QStringLiteral("The customized template has been saved as %1.");
    // Slots 0 to 6 are filled, so the first empty editable slot is 7, Template05.
    QTest::newRow("first empty is Template05")
        << 0 << QList<int> { 0, 1, 2, 3, 4, 5, 6 } << "" << -1 << "" << 7 << saved.arg("Template05");
    // Empty ids 0 to 2 are read-only, so 3, Template01, is taken.
    QTest::newRow("empty read-only ones are passed over")
        << 0 << QList<int>() << "" << -1 << "" << 3 << saved.arg("Template01");
    // In event-only, Template01 is id 2.
    QTest::newRow("event only") << 2 << QList<int>() << "" << -1 << "" << 2 << saved.arg("Template01");
    // With every editable slot filled, the question offers Template01, and confirming overwrites
    // it.
    QTest::newRow("none empty, overwrite")
        << 0 << QList<int> { 3, 4, 5, 6, 7, 8, 9, 10 } << "" << -1 << "btnConfirm" << 3 << saved.arg("Template01");
    // A custom name appears HTML-escaped in the question and as given in the notice.
    QTest::newRow("none empty, marked-up name") << 0 << QList<int> { 3, 4, 5, 6, 7, 8, 9, 10 } << "A<b>B</b>" << -1
                                                << "btnConfirm" << 3 << saved.arg("A<b>B</b>");
    // Declining stores nothing and shows no notice.
    QTest::newRow("none empty, keep") << 0 << QList<int> { 3, 4, 5, 6, 7, 8, 9, 10 } << "" << -1 << "btnCancel" << -1
                                      << "";
    // A week equal to a stored template, read-only or not, is refused with a notice.
    QTest::newRow("same as Business Day")
        << 0 << QList<int> { 1 } << "" << 1 << "" << -1 << "The same template is existed.";
    QTest::newRow("same as a user template")
        << 0 << QList<int> { 5 } << "" << 5 << "" << -1 << "The same template is existed.";
    // Only the custom slot 11 holds the same week, so it is still saved, to Template01.
    QTest::newRow("same as the custom slot only")
        << 0 << QList<int> { 11 } << "" << 11 << "" << 3 << saved.arg("Template01");
}

void tst_Schedule::dialogSaveAsTargets()
{
    QFETCH(int, option);
    QFETCH(QList<int>, filled);
    QFETCH(QString, name3);
    QFETCH(int, equalTo);
    QFETCH(QString, answer);
    QFETCH(int, target);
    QFETCH(QString, notice);
    ScheduleWidget dialog(static_cast<ScheduleWidget::Options>(option));
    const QList<ScheduleTemplateData> given = templatesFilled(filled);
    dialog.AddScheduleTemplate(given);
    // Only the fourth entry, id 3, carries a name.
    if (!name3.isEmpty())
        dialog.SetTemplateName({ QString(), QString(), QString(), name3 });
    // Either a copy of a given template or a new week with Monday at 22:00.
    const ScheduleTemplateData week = equalTo >= 0 ? given.at(equalTo) : mondayAt(22);
    // Id 1000 opens the custom mode.
    dialog.SetRecordParameters(1000, week);
    dialog.show();
    // Custom mode changes the title, narrows the dialog to 750 and hides all slots.
    QCOMPARE(dialog.findChild<kivui::BaseTitle*>()->title(), QStringLiteral("Customized Schedule"));
    QCOMPARE(dialog.width(), 750);
    for (kivui::RadioEditComb* slot : slotsOf(dialog))
        QVERIFY(!slot->isVisible());
    QSignalSpy saved(&dialog, &ScheduleWidget::SignalSaveTemplateModified);
    QString asked;
    if (!answer.isEmpty())
        answerQuestion(answer, &asked);
    QTest::mouseClick(buttonWithText(dialog, QStringLiteral("Save to Schedule Template")), Qt::LeftButton);
    if (!answer.isEmpty()) {
        const QString shownName = name3.isEmpty() ? QStringLiteral("Template01") : name3.toHtmlEscaped();
        QVERIFY2(asked.contains(shownName), qPrintable(asked));
    }
    QCOMPARE(TestSupport::noticeText(), notice);
    QList<ScheduleTemplateData> expected = given;
    // In every row the custom slot, the last one, holds the week.
    expected.last() = week;
    if (target >= 0)
        expected[target] = week;
    QCOMPARE(templatesOf(dialog), expected);
    // Only the target's flag is set, or none when nothing was stored.
    QCOMPARE(flagsOf(dialog), onlyTrueAt(target >= 0 ? QList<int> { target } : QList<int>()));
    QCOMPARE(saved.size(), target >= 0 ? 1 : 0);
}

void tst_Schedule::dialogCustomOkOffersSaving_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QList<int>>("modified");
    QTest::addColumn<int>("savedSignals");
    QTest::newRow("save as template too") << "btnConfirm" << QList<int> { 3, 11 } << 1;
    QTest::newRow("custom only") << "btnCancel" << QList<int> { 11 } << 0;
}

void tst_Schedule::dialogCustomOkOffersSaving()
{
    QFETCH(QString, answer);
    QFETCH(QList<int>, modified);
    QFETCH(int, savedSignals);
    ScheduleWidget dialog;
    // Custom mode with Monday 06:00-06:30.
    dialog.SetRecordParameters(1000, mondayAt(6));
    dialog.show();
    // 300 to 350 on Thursday: 12:30 to 14:35.
    drawOnDay(dialog, 3, 300, 350);
    QSignalSpy saved(&dialog, &ScheduleWidget::SignalSaveTemplateModified);
    QString asked;
    // The answer is queued before Confirm opens the question.
    answerQuestion(answer, &asked);
    clickConfirm(dialog);
    QCOMPARE(asked, QStringLiteral("Customized template was modified, do you want to save as schedule template?"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Custom slot 11 is modified; saving it as a template also marks 3.
    QCOMPARE(flagsOf(dialog), onlyTrueAt(modified));
    QCOMPARE(saved.size(), savedSignals);
    const QMap<int, QStringList> custom = describe(templatesOf(dialog).last());
    QCOMPARE(custom.value(0), QStringList { "06:00-06:30:00/1" });
    QCOMPARE(custom.value(3), QStringList { "12:30-14:35:00/1" });
    QCOMPARE(describe(dialog.GetRecordParameters()), custom);
}

void tst_Schedule::customModeButtonsShowTheirTexts_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::newRow("bare") << false;
    QTest::newRow("sheets") << true;
}

// A client shows the dialog, then hands it its custom schedule, at the
// program's font: every button of the row keeps its size hint inside the
// dialog, and "Save to Schedule Template" shows its whole text.
void tst_Schedule::customModeButtonsShowTheirTexts()
{
    QFETCH(bool, sheets);
    const TestSupport::ClientLook look(sheets);
    ScheduleWidget dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The switch to custom mode comes after show; processEvents lets the resulting layout settle
    // before sizes are read.
    dialog.SetRecordParameters(1000, mondayAt(6));
    QCoreApplication::processEvents();
    // An environment variable names a directory where the dialog's image is saved.
    if (qEnvironmentVariableIsSet("SCHEDULE_SHOTS"))
        dialog.grab().save(qEnvironmentVariable("SCHEDULE_SHOTS") + QStringLiteral("/custom %1.png").arg(sheets));
    // 750 wide, or as wide as the row of buttons needs in this font.
    QVERIFY(dialog.width() >= 750);
    QVERIFY(dialog.width() <= dialog.screen()->availableGeometry().width());
    QPushButton* save = buttonWithText(dialog, QStringLiteral("Save to Schedule Template"));
    QVERIFY(save->isVisible());
    QVERIFY(save->width() >= 180);
    const int textWidth = save->fontMetrics().horizontalAdvance(save->text());
    QVERIFY2(save->contentsRect().width() >= textWidth,
        qPrintable(QStringLiteral("%1 for %2").arg(save->contentsRect().width()).arg(textWidth)));
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (!button->isVisible() || button->parentWidget() != save->parentWidget())
            continue;
        // Each sibling of the Save button gets at least its size hint and lies wholly inside the
        // dialog.
        QVERIFY2(button->width() >= button->sizeHint().width(),
            qPrintable(QStringLiteral("%1 \"%2\": %3 for %4")
                           .arg(button->objectName(), button->text())
                           .arg(button->width())
                           .arg(button->sizeHint().width())));
        const QRect inDialog(button->mapTo(&dialog, QPoint(0, 0)), button->size());
        QVERIFY2(dialog.rect().contains(inDialog), qPrintable(button->objectName()));
    }
}

void tst_Schedule::dialogRecordParameters()
{
    ScheduleWidget dialog;
    dialog.AddScheduleTemplate(templatesFilled({ 5 }));
    // Id 5 shows that template's stored week, 05:00, not the week passed in.
    dialog.SetRecordParameters(5, mondayAt(20));
    QCOMPARE(describe(dialog.GetRecordParameters()).value(0), QStringList { "05:00-05:30:00/1" });
    QCOMPARE(dialog.GetTempText(), QStringLiteral("Template03"));

    ScheduleTemplateData tenDays = mondayAt(7, 10);
    tenDays[9].emplace_back(QTime(1, 0), QTime(2, 0), ScheduleData::Event);
    // Custom id 1000 takes the passed week, cut to days 0 to 6, so day 9 is dropped.
    dialog.SetRecordParameters(1000, tenDays);
    const ScheduleTemplateData custom = templatesOf(dialog).last();
    QCOMPARE(custom.keys(), (QList<int> { 0, 1, 2, 3, 4, 5, 6 }));
    QCOMPARE(describe(custom).value(0), QStringList { "07:00-07:30:00/1" });
    QCOMPARE(describe(dialog.GetRecordParameters()), describe(custom));
    // Ids that name no template change nothing.
    dialog.SetRecordParameters(11, mondayAt(1));
    dialog.SetRecordParameters(-3, mondayAt(1));
    QCOMPARE(describe(dialog.GetRecordParameters()), describe(custom));
}

void tst_Schedule::dialogCancelEditRestoresBaseline()
{
    ScheduleWidget dialog;
    const QList<ScheduleTemplateData> given = templatesFilled({ 3, 4 });
    dialog.AddScheduleTemplate(given);
    dialog.SetCurrentTemplate(3);
    dialog.show();
    // Draws on Template01, then switches to Template02 and renames slot 6.
    drawOnDay(dialog, 5, 300, 400);
    dialog.SetCurrentTemplate(4);
    typeName(slotsOf(dialog).at(6), QStringLiteral("Garage"));
    QVERIFY(templatesOf(dialog) != given);

    // Cancel restores the given templates and names, while template 3's modified flag stays set.
    dialog.CancleTemplateEdit();
    QCOMPARE(templatesOf(dialog), given);
    QCOMPARE(flagsOf(dialog), onlyTrueAt({ 3 }));
    QCOMPARE(slotsOf(dialog).at(6)->GetText(), QStringLiteral("Template04"));
}

void tst_Schedule::dialogTimeBarStaysInsideWeekFrame_data()
{
    QTest::addColumn<bool>("holiday");
    QTest::addColumn<int>("day");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("stop");
    QTest::newRow("Monday, first hour") << false << 0 << hm(0, 0) << hm(1, 0);
    QTest::newRow("Monday, midday") << false << 0 << hm(11, 0) << hm(13, 0);
    QTest::newRow("Monday, late") << false << 0 << hm(22, 0) << hm(23, 30);
    QTest::newRow("Wednesday, last hour") << false << 2 << hm(23, 0) << hm(23, 59);
    QTest::newRow("Sunday, midday") << false << 6 << hm(11, 0) << hm(13, 0);
    QTest::newRow("Sunday, late") << false << 6 << hm(22, 0) << hm(23, 30);
    QTest::newRow("holiday, late") << true << 7 << hm(22, 0) << hm(23, 30);
}

void tst_Schedule::dialogTimeBarStaysInsideWeekFrame()
{
    QFETCH(bool, holiday);
    QFETCH(int, day);
    QFETCH(QTime, start);
    QFETCH(QTime, stop);

    const QFont font = QApplication::font();
    // The client font is set for this test and restored by the scope guard on every exit, failed
    // checks included.
    QApplication::setFont(TestSupport::clientFont());
    const auto restoreFont = qScopeGuard([font] { QApplication::setFont(font); });
    ScheduleWidget dialog(ScheduleWidget::RecordSchedule, holiday);
    dialog.setStyleSheet(TestSupport::toolkitStyleSheet());
    const int days = holiday ? 8 : 7;
    QList<ScheduleTemplateData> templates;
    // All twelve weeks get the row count that matches holiday.
    for (int i = 0; i < 12; ++i)
        templates << emptyWeek(days);
    templates[3][day].emplace_back(start, stop, ScheduleData::Continuous);
    dialog.AddScheduleTemplate(templates);
    dialog.SetCurrentTemplate(3);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    kivui::ScheduleFrame* frame = frameOf(dialog);
    auto* view = qobject_cast<QGraphicsView*>(scenesOf(frame).at(day)->views().first());
    // Pointer at the segment's middle pixel; for example 11:00-13:00 gives (264 + 312) / 2 = 288.
    const qreal middle
        = (kivui::ScheduleTimeToPixel(start, DayWidth) + kivui::ScheduleTimeToPixel(stop, DayWidth)) / 2.0;
    const QPoint press = view->mapFromScene(QPointF(middle, MidY));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, press);
    kivui::ScheduleTimeFrame* bar = timeBarOf(frame);
    QVERIFY(bar->isVisible());

    // The bar must lie within the frame's contents rectangle.
    const QRect room = frame->contentsRect();
    const QRect shown = bar->geometry();
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QVERIFY2(room.contains(shown), qPrintable(QStringLiteral("bar %1 in %2").arg(text(shown), text(room))));
    // Under the row and 68 pixels left of the pointer, along each way where
    // that leaves it inside.
    const QRect documented(
        QPoint(view->viewport()->mapTo(frame, press).x() - 68, view->parentWidget()->y() + 42), bar->size());
    // Each coordinate is compared only where the default place fits inside; elsewhere the bar is
    // moved inside instead.
    if (documented.left() >= room.left() && documented.right() <= room.right())
        QCOMPARE(shown.x(), documented.x());
    if (documented.top() >= room.top() && documented.bottom() <= room.bottom())
        QCOMPARE(shown.y(), documented.y());
    // Never over the day bar it edits.
    QVERIFY(!shown.intersects(QRect(view->mapTo(frame, QPoint(0, 0)), view->size())));
}

// Creates the application object and runs every private slot of tst_Schedule.
QTEST_MAIN(tst_Schedule)
#include "tst_schedule.moc"
