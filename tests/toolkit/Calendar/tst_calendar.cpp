/*
 * Qt Test suite for the kivui calendar toolkit. It covers the model that maps grid cells to dates,
 * the month widget with its navigation, mouse, wheel, key and mark handling, the hour and minute
 * grids, and the date, date-time, time and range fields with their pop-ups. Helpers in the
 * anonymous namespace find the widget's inner view and model by object name and drive them with
 * synthetic mouse, wheel and key events. init resets the GUI locale and drains notices before each
 * test, and main pins the process locale before the application exists, so day names and the first
 * weekday stay predictable. Each data-driven test pairs a _data function that fills a table with a
 * test that fetches one row per run.
 */
#include "Calendar/BeginEndCalendarTimePopup.h"
#include "Calendar/BeginEndCalendarWidget.h"
#include "Calendar/CalendarModel.h"
#include "Calendar/CalendarTimePopup.h"
#include "Calendar/CalendarTimeWidget.h"
#include "Calendar/CalendarView.h"
#include "Calendar/CalendarWidget.h"
#include "Calendar/ComplexCalendarTimePopup.h"
#include "Calendar/DateEdit.h"
#include "Calendar/DateTimeEdit.h"
#include "Calendar/HourTimeEditPopup.h"
#include "Calendar/MinuteTimeEditPopup.h"
#include "Calendar/RangeDateEdit.h"
#include "Calendar/RangeDateTimeEdit.h"
#include "Calendar/TimeEdit.h"
#include "Calendar/YearMonthDayEdit.h"
#include "Core/PopupPlacement_p.h"
#include "Core/ToolkitGlobals.h"
#include "Notice/InformationDlg.h"

#include "TestSupport/ClientFont.h"
#include "TestSupport/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

using kivui::CalendarModel;
using kivui::CalendarView;
using kivui::CalendarWidget;
using kivui::struCalendarData;

namespace {

// Puts the text cursor of `edit` at `position` by clicking there, as a user
// would; returns the point clicked (line-edit coordinates).
QPoint clickTextAt(QDateTimeEdit* edit, int position)
{
    // The line edit inside the QDateTimeEdit takes the mouse, so the click must target it and not
    // the outer widget.
    QLineEdit* line = edit->findChild<QLineEdit*>();
    // Setting the position first makes the cursor rectangle queried next describe that position.
    // The click then lands on it and leaves the cursor in the same place, while the widget still
    // sees a real press and release.
    line->setCursorPosition(position);
    // ImCursorRectangle gives the cursor's rectangle in line-edit coordinates; its centre falls
    // between the two characters around the position.
    const QPoint point = line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, point);
    return point;
}

// The view is found by its object name, so renaming the member in CalendarWidget makes every
// helper below return null.
CalendarView* viewOf(CalendarWidget* calendar)
{
    return calendar->findChild<CalendarView*>(QStringLiteral("m_pView"));
}

CalendarModel* modelOf(CalendarWidget* calendar)
{
    // qobject_cast yields null if the view's model is not a CalendarModel, and callers then
    // dereference it without a check.
    return qobject_cast<CalendarModel*>(viewOf(calendar)->model());
}

// Maps a date to the model index of its cell. CellForDate leaves row and column at -1 for a date
// outside the six week rows shown, and index(-1, -1) is then an invalid index.
QModelIndex indexOf(CalendarWidget* calendar, const QDate& date)
{
    int row = -1;
    int column = -1;
    modelOf(calendar)->CellForDate(date, &row, &column);
    return modelOf(calendar)->index(row, column);
}

// Centre of the date's cell, in the view's viewport.
QPoint pointOf(CalendarWidget* calendar, const QDate& date)
{
    // visualRect gives viewport coordinates, which is why pressAt, releaseAt and dragTo send their
    // events to the viewport and not to the view.
    return viewOf(calendar)->visualRect(indexOf(calendar, date)).center();
}

// Sends only the press. Tests pair it with releaseAt on another date to check which cell a click
// counts for.
void pressAt(CalendarWidget* calendar, const QDate& date)
{
    QTest::mousePress(viewOf(calendar)->viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(calendar, date));
}

void releaseAt(CalendarWidget* calendar, const QDate& date)
{
    QTest::mouseRelease(viewOf(calendar)->viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(calendar, date));
}

// QTest's mouseMove carries no buttons; a drag needs the left one held.
void dragTo(CalendarWidget* calendar, const QDate& date)
{
    // The event goes straight to the viewport through sendEvent, so it reaches the view's mouse
    // handler without a window or cursor move.
    QWidget* viewport = viewOf(calendar)->viewport();
    const QPoint point = pointOf(calendar, date);
    // The fourth argument is the button that caused the event (none, for a move) and the fifth the
    // buttons held. The held LeftButton is what marks this as a drag.
    QMouseEvent move(
        QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

// Sends one wheel event with a vertical angle delta. Positive values roll away from the user; 120
// is one notch of a standard wheel, so 240 is two notches and 40 is a third of one.
void turnWheel(CalendarWidget* calendar, int delta)
{
    QWidget* viewport = viewOf(calendar)->viewport();
    // Any point inside the viewport serves; the widget's wheel handling is checked only for the
    // month it ends on.
    const QPointF point(10, 30);
    // pixelDelta is left empty, so the handler can only use angleDelta. The false at the end says
    // the delta is not inverted.
    QWheelEvent wheel(point, viewport->mapToGlobal(point.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

// Returns the dates of the cells the view's selection model holds, sorted, so a comparison does
// not depend on the order in which the selection model lists its indexes.
QList<QDate> selectedDates(CalendarWidget* calendar)
{
    QList<QDate> dates;
    const QModelIndexList indexes = viewOf(calendar)->selectionModel()->selectedIndexes();
    for (const QModelIndex& index : indexes)
        dates << modelOf(calendar)->DateForCell(index.row(), index.column());
    std::sort(dates.begin(), dates.end());
    return dates;
}

QString dateText(const QDate& date)
{
    // ISO form, for example 2024-05-09, keeps the log entries below independent of the locale set
    // by init.
    return date.toString(Qt::ISODate);
}

// Writes every signal of the widget into one list, so tests see their order.
class SignalLog
{
public:
    // Each lambda captures this, so the log must live no longer than the calendar it listens to.
    // Every test declares it after the calendar it watches.
    explicit SignalLog(CalendarWidget* calendar)
    {
        // Selection changes are logged without arguments; only their position relative to the
        // other entries is checked.
        QObject::connect(calendar, &CalendarWidget::SignalSelectionChanged, [this] { entries << "selection"; });
        QObject::connect(calendar, &CalendarWidget::SignalClicked,
            [this](const QDate& date) { entries << "clicked " + dateText(date); });
        QObject::connect(calendar, &CalendarWidget::SignalDateChanged, [this](const QDate& begin, const QDate& end) {
            entries << "date " + dateText(begin) + " " + dateText(end);
        });
        // QString::arg prints the month without a leading zero, so July 2024 logs as "month
        // 2024-7".
        QObject::connect(calendar, &CalendarWidget::SignalYearMonthChanged,
            [this](int year, int month) { entries << QStringLiteral("month %1-%2").arg(year).arg(month); });
    }

    QStringList entries;
};

// Row and column of a date's cell, -1 each when the model places the date nowhere.
struct Cell
{
    int row;
    int column;
};

// Wraps CellForDate so a test can read both coordinates at once. Both start at -1, so a date that
// is not placed stays at -1 even if CellForDate leaves the outputs untouched.
Cell cellOf(const CalendarModel& model, const QDate& date)
{
    Cell cell { -1, -1 };
    model.CellForDate(date, &cell.row, &cell.column);
    return cell;
}

// Grabbing the viewport renders it now, so pixel checks see the marks painted at the time of the
// call.
QImage viewImage(CalendarWidget* calendar)
{
    return viewOf(calendar)->viewport()->grab().toImage();
}

// Centre of a date field's drop-down arrow, as the style draws it.
QPoint arrowCentre(QDateTimeEdit* edit)
{
    // The option is set up as an editable combo box, which is how a QDateTimeEdit with a calendar
    // pop-up is drawn. The arrow's rectangle then comes from the same style call that places the
    // arrow on screen.
    QStyleOptionComboBox option;
    option.initFrom(edit);
    option.editable = true;
    // With SC_All the style treats every sub-control as present, so the arrow rectangle is
    // computed even for styles that skip absent parts.
    option.subControls = QStyle::SC_All;
    return edit->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, edit).center();
}

// Presses where the field's mouse handler sees it (the line edit covers the text).
void pressOnField(QDateTimeEdit* edit, const QPoint& pos)
{
    // The button that caused the event and the buttons held are both LeftButton, as in a real
    // press.
    QMouseEvent press(
        QEvent::MouseButtonPress, pos, edit->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Sent to the field itself. A QTest press on the same point would hit the line edit child when
    // the point is over the text.
    QApplication::sendEvent(edit, &press);
}

// Finds a descendant of type T by object name. It returns null when the name or the type does not
// match, and the tests then fail on dereference.
template <typename T> T* childOf(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

// A full press and release on the date's cell, as opposed to pressAt and releaseAt, which can
// target two different dates.
void clickDay(CalendarWidget* calendar, const QDate& date)
{
    QTest::mouseClick(viewOf(calendar)->viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(calendar, date));
}

} // namespace

// Test object run by QTest::qExec. Each private slot is a test function, and every slot ending in
// _data fills the table for the slot of the same name without that suffix.
class tst_Calendar : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs init before each test function, and before each data row of a data-driven one.
    void init();

    void rangeFieldsShowTheirWholeRange_data();
    void rangeFieldsShowTheirWholeRange();

    void modelPassesModelTester();
    void modelMapsCellsToDates_data();
    void modelMapsCellsToDates();
    void modelMapsEveryCellBack_data();
    void modelMapsEveryCellBack();
    void modelPlacesNoDateOutsideGrid();
    void modelHidesOtherMonthsDays();
    void modelClampsDateAndEmits();
    void modelStoresSelectedRangeAsGiven();
    void modelSwapsReversedRange();
    void modelHeaderRowFollowsFormat();
    void modelWeekNumberColumnShiftsDays();
    void modelNamesDaysFromLocale_data();
    void modelNamesDaysFromLocale();
    void modelFormatsCells();

    void widgetStartsOnToday();
    void widgetSelectedDateMovesMonth();
    void widgetSelectedRangeKeepsRange_data();
    void widgetSelectedRangeKeepsRange();
    void widgetRangeLimitsNavigation();
    void widgetYearButtonStopsAtBound();
    void widgetWheelTurnsMonths_data();
    void widgetWheelTurnsMonths();
    void widgetKeysMoveDate_data();
    void widgetKeysMoveDate();
    void widgetClickSelectsDay();
    void widgetClickOnNeighbourMonthSwitchesMonth();
    void widgetDragReportsRange();
    void widgetMultiSelectionKeepsDraggedRange();
    void widgetIgnoresPressOutsideRange();
    void widgetDoubleClickAsksNothing();
    void widgetWithoutSelectionIgnoresInput();
    void widgetKeepsOneMarkPerDate();
    void widgetPaintsMarkTriangle();
    void widgetDateFormatsClearWithNullDate();

    void gridMarksCellWithText_data();
    void gridMarksCellWithText();
    void gridPressHidesThenReports();
    void gridPressBesideCellsDoesNothing();
    void gridFitsTwoDigitsInLargeFont();
    void gridWritesIntoCursorSection_data();
    void gridWritesIntoCursorSection();

    void datePopupReportsClickedDay();
    void windowMayCloseFromItsClick_data();
    void windowMayCloseFromItsClick();
    void datePopupGivesBackOpeningDateOnEscape();
    void datePopupInstallsGivenCalendar();
    void calendarTimeWidgetConfirmsChangedValue();
    void calendarTimeWidgetFloatsGridsOverTime();
    void dateTimeEditConstructorsKeepValue_data();
    void dateTimeEditConstructorsKeepValue();
    void dateTimeEditOpensPopupOnArrow();
    void yearMonthDayEditFollowsPopup_data();
    void yearMonthDayEditFollowsPopup();
    void popupOpensInsideInjectedArea_data();
    void popupOpensInsideInjectedArea();
    void datePopupsStayOnScreen_data();
    void datePopupsStayOnScreen();
    void beginEndConfirmChecksOrder_data();
    void beginEndConfirmChecksOrder();
    void beginEndMonthButtonsMoveBothCalendars();
    void beginEndPassesDayClicksOn();
    void rangeDateEditShowsRange();
    void rangeDateTimeEditKeepsSevenDays_data();
    void rangeDateTimeEditKeepsSevenDays();
    void rangePopupClosesOnSecondClick();

    void timeEditShowsTwentyFourHourFormat();
    void timeEditWritesNumberIntoCursorSection_data();
    void timeEditWritesNumberIntoCursorSection();
    void timeEditEmitsClickOnEveryRelease();
};

void tst_Calendar::init()
{
    // Each test starts from the C GUI locale, so a test that switches locale, such as
    // modelNamesDaysFromLocale, does not leak into the next.
    kivui::InitGuiLocale(QLocale::c());
    // Let a notice of an earlier test time out, which also forgets its pages.
    kivui::InformationDlg::SetHideInterval(1);
    // QTRY_VERIFY polls the event loop until the notice disappears, failing only after its
    // timeout, so a notice raised by an earlier test cannot satisfy a noticeText check here.
    QTRY_VERIFY(TestSupport::noticeText().isEmpty());
    // A long hide interval keeps a notice raised during the test visible until the test reads it.
    kivui::InformationDlg::SetHideInterval(10000);
}

void tst_Calendar::modelPassesModelTester()
{
    CalendarModel model;
    // The tester is attached before any change, so it checks every signal and index the model
    // emits through the calls below, failing the test through QtTest on any breach.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Showing week numbers adds one column to the seven weekdays.
    model.SetWeekNumbersShown(true);
    QCOMPARE(model.columnCount(), 8);
    // Setting true twice must be harmless: the tester would flag a second insertion that did not
    // match columnCount.
    model.SetWeekNumbersShown(true);
    model.SetWeekNumbersShown(false);
    QCOMPARE(model.columnCount(), 7);
    model.SetHorHeaderFormat(struCalendarData::NoHorizontalHeader);
    // Without a header the grid is the six week rows alone; the header row makes it seven.
    QCOMPARE(model.rowCount(), 6);
    model.SetHorHeaderFormat(struCalendarData::ShortDayNames);
    QCOMPARE(model.rowCount(), 7);
    model.ShowMonth(2024, 2);
    model.SetRange(QDate(2024, 2, 10), QDate(2024, 2, 20));
    model.SetFirstColumnDay(Qt::Wednesday);
    // The grid's shape is fixed by the model, so generic row and column insertion and removal are
    // refused.
    QVERIFY(!model.insertRows(0, 1));
    QVERIFY(!model.removeColumns(0, 1));
    QCOMPARE(model.rowCount(), 7);
}

void tst_Calendar::modelMapsCellsToDates_data()
{
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<QDate>("month");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QDate>("expected");

    // 1 September 2024 is a Sunday, 1 May 2024 a Wednesday.
    QTest::newRow("sunday-first, 1st on sunday: previous week above")
        << int(Qt::Sunday) << QDate(2024, 9, 1) << 1 << 0 << QDate(2024, 8, 25);
    QTest::newRow("sunday-first, 1st on sunday: second week row")
        << int(Qt::Sunday) << QDate(2024, 9, 1) << 2 << 0 << QDate(2024, 9, 1);
    // 1 May 2024 is a Wednesday, which is the fourth column (index 3) when Sunday comes first.
    QTest::newRow("sunday-first, 1st on wednesday")
        << int(Qt::Sunday) << QDate(2024, 5, 1) << 1 << 3 << QDate(2024, 5, 1);
    // With Monday first, Sunday is column 6, so 1 September 2024 ends the first week row and 26
    // August starts it.
    QTest::newRow("monday-first, 1st on sunday: last column")
        << int(Qt::Monday) << QDate(2024, 9, 1) << 1 << 6 << QDate(2024, 9, 1);
    QTest::newRow("monday-first, first cell") << int(Qt::Monday) << QDate(2024, 9, 1) << 1 << 0 << QDate(2024, 8, 26);
    // Six week rows hold 42 days. From 26 August, the 42nd day is 26 August plus 41, which is 6
    // October, in row 6, column 6.
    QTest::newRow("last cell runs into next month")
        << int(Qt::Monday) << QDate(2024, 9, 1) << 6 << 6 << QDate(2024, 10, 6);
    // 1 February 2024 is a Thursday, so row 1 starts on 29 January and the 1st is in column 3. 29
    // February is 28 days later, four rows down, in row 5, column 3.
    QTest::newRow("february of a leap year") << int(Qt::Monday) << QDate(2024, 2, 1) << 5 << 3 << QDate(2024, 2, 29);
    // Row 0 is the header, and rows 7 and beyond or column 7 lie outside the grid; all of them
    // give a null date.
    QTest::newRow("header row has no date") << int(Qt::Sunday) << QDate(2024, 5, 1) << 0 << 3 << QDate();
    QTest::newRow("below the grid") << int(Qt::Sunday) << QDate(2024, 5, 1) << 7 << 3 << QDate();
    QTest::newRow("right of the grid") << int(Qt::Sunday) << QDate(2024, 5, 1) << 1 << 7 << QDate();
}

void tst_Calendar::modelMapsCellsToDates()
{
    QFETCH(int, firstDay);
    QFETCH(QDate, month);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QDate, expected);

    CalendarModel model;
    model.SetFirstColumnDay(static_cast<Qt::DayOfWeek>(firstDay));
    model.ShowMonth(month.year(), month.month());

    QCOMPARE(model.DateForCell(row, column), expected);
    // The reverse mapping is checked only for real dates, since a null date has no cell.
    if (expected.isValid()) {
        const Cell cell = cellOf(model, expected);
        QCOMPARE(cell.row, row);
        QCOMPARE(cell.column, column);
    }
}

void tst_Calendar::modelMapsEveryCellBack_data()
{
    QTest::addColumn<bool>("weekNumbers");
    QTest::addColumn<bool>("header");

    QTest::newRow("header, no week numbers") << false << true;
    QTest::newRow("header and week numbers") << true << true;
    QTest::newRow("no header, week numbers") << true << false;
}

void tst_Calendar::modelMapsEveryCellBack()
{
    QFETCH(bool, weekNumbers);
    QFETCH(bool, header);

    CalendarModel model;
    // Each row of the data is one layout of the grid: header present or absent, with or without
    // the week-number column.
    model.SetWeekNumbersShown(weekNumbers);
    if (!header)
        model.SetHorHeaderFormat(struCalendarData::NoHorizontalHeader);
    // Qt::Monday is 1 and Qt::Sunday is 7, so the loop covers every possible first weekday.
    for (int firstDay = Qt::Monday; firstDay <= Qt::Sunday; ++firstDay) {
        model.SetFirstColumnDay(static_cast<Qt::DayOfWeek>(firstDay));
        for (int month = 1; month <= 12; ++month) {
            model.ShowMonth(2023, month);
            QDate previous;
            // m_iFirstRow and m_iFirstColumn skip the header row and the week-number column when
            // shown, so only day cells are walked.
            for (int row = model.m_iFirstRow; row < model.rowCount(); ++row) {
                for (int column = model.m_iFirstColumn; column < model.columnCount(); ++column) {
                    const QDate date = model.DateForCell(row, column);
                    const Cell cell = cellOf(model, date);
                    // Every day cell must map to a date that maps back to the same cell; the date
                    // is printed on failure.
                    QVERIFY2(cell.row == row && cell.column == column, qPrintable(dateText(date)));
                    // Each column's weekday must match the weekday of every date in it.
                    QCOMPARE(model.DayOfWeekForColumn(column), static_cast<Qt::DayOfWeek>(date.dayOfWeek()));
                    // Reading order left to right and top to bottom must give consecutive days,
                    // with no gap or repeat at row ends.
                    if (previous.isValid())
                        QCOMPARE(previous.daysTo(date), 1);
                    previous = date;
                }
            }
            // The first of the month sits in the first or second week row.
            QVERIFY(cellOf(model, QDate(2023, month, 1)).row <= model.m_iFirstRow + 1);
        }
    }
}

void tst_Calendar::modelPlacesNoDateOutsideGrid()
{
    CalendarModel model;
    model.SetFirstColumnDay(Qt::Monday);
    model.ShowMonth(2024, 9);
    // With Monday first the September 2024 grid runs from 26 August to 6 October, so 25 August and
    // 7 October fall just outside it.
    QCOMPARE(cellOf(model, QDate(2024, 8, 25)).row, -1);
    QCOMPARE(cellOf(model, QDate(2024, 10, 7)).column, -1);
    // A date years away and a null date are not placed either.
    QCOMPARE(cellOf(model, QDate(2030, 9, 1)).row, -1);
    QCOMPARE(cellOf(model, QDate()).row, -1);
    // The row pointer may be null: the column is still written, here 6 for a Sunday with Monday
    // first.
    int column = 0;
    model.CellForDate(QDate(2024, 9, 1), nullptr, &column);
    QCOMPARE(column, 6);
}

void tst_Calendar::modelHidesOtherMonthsDays()
{
    CalendarModel model;
    model.SetFirstColumnDay(Qt::Monday);
    model.ShowMonth(2024, 9);
    // Hiding other months' days blanks their cells: no date, no text and the disabled text colour.
    model.SetOtherDayShown(false);

    // Row 1, column 0 holds 26 August, a day of the previous month.
    QCOMPARE(model.DateForCell(1, 0), QDate());
    QCOMPARE(model.data(model.index(1, 0)).toString(), QString());
    QCOMPARE(model.data(model.index(1, 0), Qt::ForegroundRole).value<QColor>(),
        QPalette().color(QPalette::Disabled, QPalette::Text));
    // 1 September is still shown, as the text of its day number.
    QCOMPARE(model.data(model.index(1, 6)).toString(), QStringLiteral("1"));
    // Placing a date does not depend on whether it is shown.
    QCOMPARE(cellOf(model, QDate(2024, 8, 26)).column, 0);
}

void tst_Calendar::modelClampsDateAndEmits()
{
    CalendarModel model;
    // Dates outside the range are clamped to its nearest end before being stored and emitted.
    model.SetRange(QDate(2024, 1, 1), QDate(2024, 12, 31));
    QSignalSpy changed(&model, &CalendarModel::SignalDateChanged);

    model.SetDate(QDate(2025, 3, 1));
    QCOMPARE(model.m_dtDate, QDate(2024, 12, 31));
    QCOMPARE(changed.count(), 1);
    // SignalDateChanged carries a begin and an end; a single date is sent as both.
    QCOMPARE(changed.at(0).at(0).toDate(), QDate(2024, 12, 31));
    QCOMPARE(changed.at(0).at(1).toDate(), QDate(2024, 12, 31));

    // The clamped value is compared, not the one given.
    model.SetDate(QDate(2025, 3, 1));
    QCOMPARE(changed.count(), 2);
    model.SetDate(QDate(2024, 12, 31));
    QCOMPARE(changed.count(), 2);

    // Clamping to the lower bound also resets the selection range to that one day.
    model.SetDate(QDate(2023, 5, 5));
    QCOMPARE(model.m_dtDate, QDate(2024, 1, 1));
    QCOMPARE(model.m_dtSelectBegin, QDate(2024, 1, 1));
    QCOMPARE(model.m_dtSelectEnd, QDate(2024, 1, 1));
}

void tst_Calendar::modelStoresSelectedRangeAsGiven()
{
    CalendarModel model;
    QSignalSpy changed(&model, &CalendarModel::SignalDateChanged);
    // Setting the range the model already holds emits nothing.
    model.SetSelectDate(model.m_dtSelectBegin, model.m_dtSelectEnd);
    QCOMPARE(changed.count(), 0);

    const QDate date = model.m_dtDate;
    // A reversed range is stored and emitted in the order given, not swapped, and the current date
    // does not move.
    model.SetSelectDate(QDate(2024, 5, 9), QDate(2024, 5, 2));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toDate(), QDate(2024, 5, 9));
    QCOMPARE(changed.at(0).at(1).toDate(), QDate(2024, 5, 2));
    QCOMPARE(model.m_dtDate, date);
}

void tst_Calendar::modelSwapsReversedRange()
{
    CalendarModel model;
    model.SetDate(QDate(2024, 6, 15));
    // Unlike the selection, the allowed range is put in order: the bounds are swapped, and the
    // current date of 15 June is clamped to the new maximum of 31 March.
    model.SetRange(QDate(2024, 3, 31), QDate(2024, 3, 1));
    QCOMPARE(model.m_dtMinimumDate, QDate(2024, 3, 1));
    QCOMPARE(model.m_dtMaximumDate, QDate(2024, 3, 31));
    QCOMPARE(model.m_dtDate, QDate(2024, 3, 31));

    // Raising the minimum above the maximum pulls the maximum up to it, and the current date
    // follows: 10 April is now the only allowed date.
    model.SetMinimumDate(QDate(2024, 4, 10));
    QCOMPARE(model.m_dtMaximumDate, QDate(2024, 4, 10));
    QCOMPARE(model.m_dtDate, QDate(2024, 4, 10));
    // A null maximum is ignored and the previous bound is kept.
    model.SetMaximumDate(QDate());
    QCOMPARE(model.m_dtMaximumDate, QDate(2024, 4, 10));
}

void tst_Calendar::modelHeaderRowFollowsFormat()
{
    CalendarModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy refreshed(&model, &QAbstractItemModel::dataChanged);

    // Switching between two header formats that both show a header only refreshes the cells
    // through dataChanged, without inserting or removing rows.
    model.SetHorHeaderFormat(struCalendarData::ShortDayNames);
    QCOMPARE(inserted.count() + removed.count(), 0);
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(model.rowCount(), 7);
    // In row 0 the header text depends on the format, and with ShortDayNames column 2 shows no
    // text.
    QCOMPARE(model.data(model.index(0, 2)).toString(), QString());

    // Dropping the header removes row 0, so the first week row becomes row 0 and holds a real
    // date.
    model.SetHorHeaderFormat(struCalendarData::NoHorizontalHeader);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(model.rowCount(), 6);
    QVERIFY(model.DateForCell(0, 0).isValid());

    // Bringing a header back inserts row 0 again, and that row has no dates.
    model.SetHorHeaderFormat(struCalendarData::SingleLetterDayNames);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(model.rowCount(), 7);
    QVERIFY(!model.DateForCell(0, 0).isValid());

    // Repeating the current format still refreshes the cells once, which brings the count to 3.
    model.SetHorHeaderFormat(struCalendarData::SingleLetterDayNames);
    QCOMPARE(refreshed.count(), 3);
}

void tst_Calendar::modelWeekNumberColumnShiftsDays()
{
    CalendarModel model;
    model.SetFirstColumnDay(Qt::Monday);
    model.ShowMonth(2024, 9);
    QSignalSpy inserted(&model, &QAbstractItemModel::columnsInserted);
    // The second call with the same value must not insert a second column.
    model.SetWeekNumbersShown(true);
    model.SetWeekNumbersShown(true);
    QCOMPARE(inserted.count(), 1);

    // Column 0 becomes the week-number column. Its cell in row 1 has no date and, as the model
    // gives it, no text.
    QCOMPARE(model.DateForCell(1, 0), QDate());
    QCOMPARE(model.data(model.index(1, 0)).toString(), QString());
    // Every day moves one column right: 1 September, a Sunday, is now column 7 and 26 August is
    // column 1.
    QCOMPARE(model.DateForCell(1, 7), QDate(2024, 9, 1));
    QCOMPARE(model.DateForCell(1, 1), QDate(2024, 8, 26));
    // The header of the first day column shows Monday's initial.
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("M"));
}

void tst_Calendar::modelNamesDaysFromLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<QStringList>("header");

    // The header shows the first letter of each day name in the locale, ordered from the first day
    // set, so repeated letters such as T for Tuesday and Thursday are expected.
    QTest::newRow("C, monday first") << QLocale::c() << int(Qt::Monday)
                                     << QStringList { "M", "T", "W", "T", "F", "S", "S" };
    QTest::newRow("en_US, sunday first") << QLocale(QLocale::English, QLocale::UnitedStates) << int(Qt::Sunday)
                                         << QStringList { "S", "M", "T", "W", "T", "F", "S" };
    QTest::newRow("ru_RU, monday first") << QLocale(QLocale::Russian, QLocale::Russia) << int(Qt::Monday)
                                         << QStringList { "П", "В", "С", "Ч", "П", "С", "В" };
}

void tst_Calendar::modelNamesDaysFromLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(int, firstDay);
    QFETCH(QStringList, header);

    // The locale must be set before the widget is built, since the widget reads day names from the
    // GUI locale; init resets it for the next test.
    kivui::InitGuiLocale(locale);
    CalendarWidget calendar;
    calendar.SetFirstDayOfWeek(static_cast<Qt::DayOfWeek>(firstDay));
    CalendarModel* model = modelOf(&calendar);
    QStringList shown;
    for (int column = 0; column < 7; ++column)
        shown << model->data(model->index(0, column)).toString();
    QCOMPARE(shown, header);
    // The header cells all share one alignment; the value is compared as a plain integer.
    QCOMPARE(model->data(model->index(0, 0), Qt::TextAlignmentRole).toInt(), 132);
}

void tst_Calendar::modelFormatsCells()
{
    CalendarWidget calendar;
    // Monday first puts September 2024's grid at 26 August to 6 October, which gives the cell
    // coordinates used below.
    calendar.SetFirstDayOfWeek(Qt::Monday);
    calendar.SetSelectedDate(QDate(2024, 9, 10));
    // The range is set after the selected date, and 10 September is already inside it, so the date
    // stays.
    calendar.SetDateRange(QDate(2024, 9, 5), QDate(2024, 9, 25));
    CalendarModel* model = modelOf(&calendar);
    const QPalette palette = viewOf(&calendar)->palette();
    const auto colour = [model](int row, int column, int role) {
        return model->data(model->index(row, column), role).value<QColor>();
    };

    // Sunday 1 September: red, but out of range.
    QCOMPARE(colour(1, 6, Qt::ForegroundRole), QColor(Qt::red));
    QCOMPARE(colour(1, 6, Qt::BackgroundRole), palette.color(QPalette::Inactive, QPalette::Window));
    QCOMPARE(model->flags(model->index(1, 6)), Qt::NoItemFlags);
    // Tuesday 10 September: plain and enabled.
    QCOMPARE(colour(3, 1, Qt::ForegroundRole), palette.color(QPalette::Inactive, QPalette::Text));
    QCOMPARE(colour(3, 1, Qt::BackgroundRole), palette.color(QPalette::Inactive, QPalette::Base));
    QVERIFY(model->flags(model->index(3, 1)) & Qt::ItemIsEnabled);
    // Header cells keep their flags; August's days are greyed.
    QVERIFY(model->flags(model->index(0, 1)) & Qt::ItemIsEnabled);
    QCOMPARE(colour(1, 0, Qt::ForegroundRole), palette.color(QPalette::Disabled, QPalette::Text));

    QTextCharFormat tip;
    tip.setToolTip(QStringLiteral("Holiday"));
    // A tooltip set through a date's text format comes back through ToolTipRole for that date's
    // cell.
    calendar.SetDateTextFormat(QDate(2024, 9, 10), tip);
    QCOMPARE(model->data(model->index(3, 1), Qt::ToolTipRole).toString(), QStringLiteral("Holiday"));

    // Without a view the default palette and font serve.
    CalendarModel bare;
    // A model with no view falls back to the default QFont and palette; header cells use the
    // alternate base colour.
    QCOMPARE(bare.FormatForCell(2, 2).font(), QFont());
    QCOMPARE(
        bare.FormatForCell(0, 2).background().color(), QPalette().color(QPalette::Active, QPalette::AlternateBase));
}

void tst_Calendar::widgetStartsOnToday()
{
    // The GUI locale differs from the C system locale so the test can tell which of the two
    // supplies which value.
    kivui::InitGuiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    CalendarWidget calendar;
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    const QDate today = QDate::currentDate();

    // Without an explicit size the widget takes its own default size.
    QCOMPARE(calendar.size(), QSize(191, 200));
    QCOMPARE(calendar.GetSelectedDate(), today);
    QCOMPARE(calendar.GetCurrentDate(), today);
    // At start the selection, the current date and the month shown all follow today's date.
    QCOMPARE(selectedDates(&calendar), QList<QDate> { today });
    QCOMPARE(calendar.GetYearShown(), today.year());
    QCOMPARE(calendar.GetMonthShown(), today.month());
    // The system locale (C in this test) puts Monday first; the names come
    // from the GUI locale.
    QCOMPARE(calendar.GetFirstDayOfWeek(), Qt::Monday);
    QCOMPARE(calendar.findChild<QLabel*>(QStringLiteral("m_pMonthLabel"))->text(),
        QLocale(QLocale::English, QLocale::UnitedStates).standaloneMonthName(today.month()));
    QCOMPARE(calendar.findChild<QLabel*>(QStringLiteral("m_pYearLabel"))->text(), QString::number(today.year()));
    CalendarModel* model = modelOf(&calendar);
    QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("M"));
    // Days of the shown month in the weekend columns are red.
    QDate firstSunday(today.year(), today.month(), 1);
    while (firstSunday.dayOfWeek() != Qt::Sunday)
        firstSunday = firstSunday.addDays(1);
    const QModelIndex sunday = indexOf(&calendar, firstSunday);
    // With Monday first, Sunday is the last of seven day columns.
    QCOMPARE(sunday.column(), 6);
    QCOMPARE(model->data(sunday, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
}

void tst_Calendar::widgetSelectedDateMovesMonth()
{
    CalendarWidget calendar;
    calendar.SetSelectedDate(QDate(2024, 5, 15));
    // The log is attached only after the first date is set, so only the move from May to July is
    // recorded.
    SignalLog log(&calendar);

    calendar.SetSelectedDate(QDate(2024, 7, 3));
    // A move into another month reports the date first, then the new month, then the selection
    // change.
    QCOMPARE(log.entries,
        QStringList() << "date 2024-07-03 2024-07-03"
                      << "month 2024-7"
                      << "selection");
    QCOMPARE(calendar.findChild<QLabel*>(QStringLiteral("m_pMonthLabel"))->text(), QStringLiteral("July"));
    QCOMPARE(calendar.findChild<QLabel*>(QStringLiteral("m_pYearLabel"))->text(), QStringLiteral("2024"));
    QCOMPARE(selectedDates(&calendar), QList<QDate> { QDate(2024, 7, 3) });

    log.entries.clear();
    // Setting the date already selected, or a null date, changes nothing and emits nothing.
    calendar.SetSelectedDate(QDate(2024, 7, 3));
    calendar.SetSelectedDate(QDate());
    QCOMPARE(log.entries, QStringList());
}

void tst_Calendar::widgetSelectedRangeKeepsRange_data()
{
    QTest::addColumn<QDate>("begin");
    QTest::addColumn<QStringList>("expectedSignals");

    // When the begin equals the current date only the range is reported. Otherwise the current
    // date moves to the begin first, reported as a one-day range, and the full range follows.
    QTest::newRow("begin is the current date") << QDate(2024, 5, 15) << QStringList { "date 2024-05-15 2024-05-20" };
    QTest::newRow("another begin") << QDate(2024, 5, 12)
                                   << QStringList { "date 2024-05-12 2024-05-12", "date 2024-05-12 2024-05-20" };
}

void tst_Calendar::widgetSelectedRangeKeepsRange()
{
    QFETCH(QDate, begin);
    QFETCH(QStringList, expectedSignals);

    CalendarWidget calendar;
    calendar.SetSelectedDate(QDate(2024, 5, 15));
    SignalLog log(&calendar);
    calendar.SetSelectedDate(begin, QDate(2024, 5, 20));

    QCOMPARE(log.entries, expectedSignals);
    QDate from;
    QDate to;
    calendar.GetSelectedDate(from, to);
    QCOMPARE(from, begin);
    QCOMPARE(to, QDate(2024, 5, 20));
    // The single-date getter returns the begin of the range.
    QCOMPARE(calendar.GetSelectedDate(), begin);

    calendar.SetSelectionMode(CalendarWidget::MultiSelection);
    // Only in MultiSelection does the view select every day of the range: from 15 to 20 May that
    // is daysTo + 1 = 6 cells.
    QCOMPARE(selectedDates(&calendar).size(), begin.daysTo(QDate(2024, 5, 20)) + 1);
}

void tst_Calendar::widgetRangeLimitsNavigation()
{
    CalendarWidget calendar;
    calendar.SetSelectedDate(QDate(2024, 3, 15));
    // March 2024 holds the range's lower bound, so both backward buttons start disabled.
    calendar.SetDateRange(QDate(2024, 3, 10), QDate(2024, 5, 20));
    auto* prevMonth = calendar.findChild<QToolButton*>(QStringLiteral("m_pPrevMonth"));
    auto* prevYear = calendar.findChild<QToolButton*>(QStringLiteral("m_pPrevYear"));
    auto* nextMonth = calendar.findChild<QToolButton*>(QStringLiteral("m_pNextMonth"));
    auto* nextYear = calendar.findChild<QToolButton*>(QStringLiteral("m_pNextYear"));

    QVERIFY(!prevMonth->isEnabled());
    QVERIFY(!prevYear->isEnabled());
    QVERIFY(nextYear->isEnabled());

    // The next-month button keeps the day of the month, 15 March to 15 April, and moves the
    // current date but not the selection.
    nextMonth->click();
    QCOMPARE(calendar.GetMonthShown(), 4);
    QCOMPARE(calendar.GetCurrentDate(), QDate(2024, 4, 15));
    QVERIFY(prevMonth->isEnabled());
    QCOMPARE(calendar.GetSelectedDate(), QDate(2024, 3, 15));

    // A year forward from 15 April 2024 is past the 20 May maximum, so the current date is clamped
    // to 20 May 2024, and the shown month follows to May. No forward step is then possible.
    nextYear->click();
    QCOMPARE(calendar.GetYearShown(), 2024);
    QCOMPARE(calendar.GetMonthShown(), 5);
    QCOMPARE(calendar.GetCurrentDate(), QDate(2024, 5, 20));
    QVERIFY(!nextMonth->isEnabled());
    QVERIFY(!nextYear->isEnabled());
}

void tst_Calendar::widgetYearButtonStopsAtBound()
{
    CalendarWidget calendar;
    calendar.SetSelectedDate(QDate(2024, 3, 31));
    calendar.SetMinimumDate(QDate(2023, 6, 1));
    // A year back from 31 March 2024 is 31 March 2023, before the 1 June 2023 minimum, so the
    // clamped date is the minimum and June 2023 is shown.
    calendar.findChild<QToolButton*>(QStringLiteral("m_pPrevYear"))->click();
    QCOMPARE(calendar.GetYearShown(), 2023);
    QCOMPARE(calendar.GetMonthShown(), 6);
    QCOMPARE(calendar.GetCurrentDate(), QDate(2023, 6, 1));

    // Shown without consulting the range; navigation starts from the 1st
    // when no day is current.
    calendar.ShowYearMonth(2020, 1);
    QCOMPARE(calendar.GetCurrentDate(), QDate());
    calendar.findChild<QToolButton*>(QStringLiteral("m_pNextMonth"))->click();
    // From the 1st of January 2020, a month forward is 1 February 2020, still below the minimum,
    // so the result is clamped to 1 June 2023.
    QCOMPARE(calendar.GetCurrentDate(), QDate(2023, 6, 1));
}

void tst_Calendar::widgetWheelTurnsMonths_data()
{
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<int>("month");

    // Each 120 of accumulated delta turns one month; positive turns back. 240 from May gives
    // March.
    QTest::newRow("two notches away: two months back") << QList<int> { 240 } << 3;
    QTest::newRow("one notch towards: one month on") << QList<int> { -120 } << 6;
    // 60 stays below one notch and turns nothing. Three 40s add up to 120 and turn one month back
    // to April.
    QTest::newRow("half a notch: nothing") << QList<int> { 60 } << 5;
    QTest::newRow("touchpad steps add up") << QList<int> { 40, 40, 40 } << 4;
    // 60, then -60, then 60 leaves 60 accumulated, short of a notch.
    QTest::newRow("back and forth cancel") << QList<int> { 60, -60, 60 } << 5;
}

void tst_Calendar::widgetWheelTurnsMonths()
{
    QFETCH(QList<int>, deltas);
    QFETCH(int, month);

    CalendarWidget calendar;
    // The 31st is used so a month of 30 days, such as April, shows how the current date follows
    // while the selection stays.
    calendar.SetSelectedDate(QDate(2024, 5, 31));
    for (int delta : deltas)
        turnWheel(&calendar, delta);
    QCOMPARE(calendar.GetMonthShown(), month);
    QCOMPARE(calendar.GetSelectedDate(), QDate(2024, 5, 31));
    // Turning the wheel moves the current date to the shown month and leaves the selected date
    // alone.
    QCOMPARE(calendar.GetCurrentDate().month(), month);
}

void tst_Calendar::widgetKeysMoveDate_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QDate>("expected");

    // From Wednesday 15 May 2024, Left and Right move one day, reversed in a right-to-left layout.
    QTest::newRow("left") << int(Qt::Key_Left) << false << QDate(2024, 5, 14);
    QTest::newRow("right") << int(Qt::Key_Right) << false << QDate(2024, 5, 16);
    QTest::newRow("left, right to left") << int(Qt::Key_Left) << true << QDate(2024, 5, 16);
    QTest::newRow("right, right to left") << int(Qt::Key_Right) << true << QDate(2024, 5, 14);
    // Up and Down move one week: 15 May to 8 or 22 May.
    QTest::newRow("up") << int(Qt::Key_Up) << false << QDate(2024, 5, 8);
    QTest::newRow("down") << int(Qt::Key_Down) << false << QDate(2024, 5, 22);
    // Home and End go to the first and last day of the shown month, PageUp and PageDown a month
    // back or on, keeping the day.
    QTest::newRow("home") << int(Qt::Key_Home) << false << QDate(2024, 5, 1);
    QTest::newRow("end") << int(Qt::Key_End) << false << QDate(2024, 5, 31);
    QTest::newRow("page up") << int(Qt::Key_PageUp) << false << QDate(2024, 4, 15);
    QTest::newRow("page down") << int(Qt::Key_PageDown) << false << QDate(2024, 6, 15);
    // A key the view does not handle leaves the date where it was.
    QTest::newRow("a letter") << int(Qt::Key_A) << false << QDate(2024, 5, 15);
}

void tst_Calendar::widgetKeysMoveDate()
{
    QFETCH(int, key);
    QFETCH(bool, rightToLeft);
    QFETCH(QDate, expected);

    CalendarWidget calendar;
    if (rightToLeft)
        calendar.setLayoutDirection(Qt::RightToLeft);
    calendar.SetSelectedDate(QDate(2024, 5, 15));
    // The spy only records; the test reads the outcome from the getters and from the view's
    // selection.
    QSignalSpy selection(&calendar, &CalendarWidget::SignalSelectionChanged);

    // The keys go to the view, which turns them into date changes; the widget then updates
    // selection, current date and month together.
    QTest::keyClick(viewOf(&calendar), static_cast<Qt::Key>(key));
    QCOMPARE(calendar.GetSelectedDate(), expected);
    QCOMPARE(calendar.GetCurrentDate(), expected);
    QCOMPARE(calendar.GetMonthShown(), expected.month());
    QCOMPARE(selectedDates(&calendar), QList<QDate> { expected });
}

void tst_Calendar::widgetClickSelectsDay()
{
    CalendarWidget calendar;
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    // The date is set after the window is shown, so the first paint does not affect the assertions
    // that follow.
    calendar.SetSelectedDate(QDate(2024, 5, 15));
    CalendarView* view = viewOf(&calendar);
    QSignalSpy change(view, &CalendarView::SignalChangeDate);
    QSignalSpy clicked(view, &CalendarView::SignalClicked);
    SignalLog log(&calendar);

    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(&calendar, QDate(2024, 5, 9)));

    QCOMPARE(change.count(), 1);
    QCOMPARE(change.at(0).at(0).toDate(), QDate(2024, 5, 9));
    // The second argument of SignalChangeDate is false for a plain click.
    QCOMPARE(change.at(0).at(1).toBool(), false);
    // A click on a day reports, in order: the new date as a one-day range, the selection change,
    // then the clicked day.
    QCOMPARE(log.entries,
        QStringList() << "date 2024-05-09 2024-05-09"
                      << "selection"
                      << "clicked 2024-05-09");
    QCOMPARE(selectedDates(&calendar), QList<QDate> { QDate(2024, 5, 9) });
    QCOMPARE(clicked.count(), 1);

    // A right click asks for nothing.
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, pointOf(&calendar, QDate(2024, 5, 10)));
    QCOMPARE(clicked.count(), 1);
}

void tst_Calendar::widgetClickOnNeighbourMonthSwitchesMonth()
{
    CalendarWidget calendar;
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    calendar.SetSelectedDate(QDate(2024, 5, 15));
    QSignalSpy clicked(&calendar, &CalendarWidget::SignalClicked);

    // Pressed on a grey April day, released on May: the pressed day counts.
    pressAt(&calendar, QDate(2024, 4, 30));
    releaseAt(&calendar, QDate(2024, 5, 2));

    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toDate(), QDate(2024, 4, 30));
    QCOMPARE(calendar.GetSelectedDate(), QDate(2024, 4, 30));
    // Picking a day of the previous month shows that month and makes the day current.
    QCOMPARE(calendar.GetMonthShown(), 4);
    QCOMPARE(calendar.GetCurrentDate(), QDate(2024, 4, 30));
}

void tst_Calendar::widgetDragReportsRange()
{
    CalendarWidget calendar;
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    calendar.SetSelectedDate(QDate(2024, 5, 15));
    CalendarView* view = viewOf(&calendar);
    QSignalSpy range(view, &CalendarView::SignalSelectDate);
    SignalLog log(&calendar);

    // The drag starts on 20 May and moves back through 12 and 5 May, so the begin of the reported
    // range is the earlier date.
    pressAt(&calendar, QDate(2024, 5, 20));
    dragTo(&calendar, QDate(2024, 5, 12));
    dragTo(&calendar, QDate(2024, 5, 5));
    // Days of another month do not take part in a drag.
    dragTo(&calendar, QDate(2024, 4, 30));
    // Only the release reports the range: one SignalSelectDate from 5 to 20 May, followed by a
    // click on the range's begin.
    releaseAt(&calendar, QDate(2024, 5, 5));

    QCOMPARE(range.count(), 1);
    QCOMPARE(range.at(0).at(0).toDate(), QDate(2024, 5, 5));
    QCOMPARE(range.at(0).at(1).toDate(), QDate(2024, 5, 20));
    QCOMPARE(log.entries,
        QStringList() << "date 2024-05-05 2024-05-20"
                      << "clicked 2024-05-05");
    // The current date stays, and single selection shows it alone.
    QCOMPARE(calendar.GetSelectedDate(), QDate(2024, 5, 15));
    QCOMPARE(selectedDates(&calendar), QList<QDate> { QDate(2024, 5, 15) });
}

void tst_Calendar::widgetMultiSelectionKeepsDraggedRange()
{
    CalendarWidget calendar;
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    calendar.SetSelectedDate(QDate(2024, 5, 15));
    // In MultiSelection the view selects the dragged days themselves, not only the current one.
    calendar.SetSelectionMode(CalendarWidget::MultiSelection);

    // 3 May 2024 is a Friday and 14 May a Tuesday, so the drag spans three week rows.
    pressAt(&calendar, QDate(2024, 5, 3));
    dragTo(&calendar, QDate(2024, 5, 14));
    // Reading order: from the 3rd to the end of its week row, whole rows
    // between, the start of the pointer's row.
    QList<QDate> dragged;
    for (QDate day(2024, 5, 3); day <= QDate(2024, 5, 14); day = day.addDays(1))
        dragged << day;
    QCOMPARE(selectedDates(&calendar), dragged);

    // Dragging back towards the start shrinks the selection: from 3 May to 6 May, four days.
    dragTo(&calendar, QDate(2024, 5, 6));
    releaseAt(&calendar, QDate(2024, 5, 6));
    QCOMPARE(selectedDates(&calendar),
        (QList<QDate> { QDate(2024, 5, 3), QDate(2024, 5, 4), QDate(2024, 5, 5), QDate(2024, 5, 6) }));
    QDate begin;
    QDate end;
    // After release, the range getter returns the dragged range in date order.
    calendar.GetSelectedDate(begin, end);
    QCOMPARE(begin, QDate(2024, 5, 3));
    QCOMPARE(end, QDate(2024, 5, 6));
}

void tst_Calendar::widgetIgnoresPressOutsideRange()
{
    CalendarWidget calendar;
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    calendar.SetSelectedDate(QDate(2024, 5, 15));
    calendar.SetDateRange(QDate(2024, 5, 10), QDate(2024, 5, 20));
    SignalLog log(&calendar);

    // 5 May is before the 10 May minimum. Neither a click on it nor a press on it released inside
    // the range produces a signal.
    pressAt(&calendar, QDate(2024, 5, 5));
    releaseAt(&calendar, QDate(2024, 5, 5));
    pressAt(&calendar, QDate(2024, 5, 5));
    releaseAt(&calendar, QDate(2024, 5, 12));
    QCOMPARE(log.entries, QStringList());
    QCOMPARE(calendar.GetSelectedDate(), QDate(2024, 5, 15));
}

void tst_Calendar::widgetDoubleClickAsksNothing()
{
    CalendarWidget calendar;
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    calendar.SetSelectedDate(QDate(2024, 5, 15));
    QSignalSpy clicked(&calendar, &CalendarWidget::SignalClicked);
    QWidget* viewport = viewOf(&calendar)->viewport();
    const QPoint point = pointOf(&calendar, QDate(2024, 5, 9));

    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(clicked.count(), 1);
}

void tst_Calendar::widgetWithoutSelectionIgnoresInput()
{
    CalendarWidget calendar;
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    calendar.SetSelectedDate(QDate(2024, 5, 15));
    // With NoSelection both mouse clicks and arrow keys are ignored.
    calendar.SetSelectionMode(CalendarWidget::NoSelection);
    QCOMPARE(calendar.GetSelectionMode(), CalendarWidget::NoSelection);
    SignalLog log(&calendar);

    QTest::mouseClick(
        viewOf(&calendar)->viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(&calendar, QDate(2024, 5, 9)));
    QTest::keyClick(viewOf(&calendar), Qt::Key_Right);
    QCOMPARE(log.entries, QStringList());
    QCOMPARE(calendar.GetSelectedDate(), QDate(2024, 5, 15));
}

void tst_Calendar::widgetKeepsOneMarkPerDate()
{
    CalendarWidget calendar;
    // A date keeps one mark: the second colour replaces the first.
    calendar.SetDayMarkColor(QDate(2024, 5, 9), Qt::red);
    calendar.SetDayMarkColor(QDate(2024, 5, 9), Qt::blue);
    calendar.SetDayMarkColor(QDate(2024, 5, 10), Qt::blue);
    calendar.SetDayMarkColor(QDate(2024, 5, 11), Qt::green);
    QCOMPARE(calendar.GetColorByTickType(QDate(2024, 5, 9)), QColor(Qt::blue));

    // Removal by colour clears every date marked blue, here 9 and 10 May, and leaves other
    // colours.
    calendar.RemoveAllDayMarkByColor(Qt::blue);
    QVERIFY(!calendar.GetColorByTickType(QDate(2024, 5, 9)).isValid());
    QVERIFY(!calendar.GetColorByTickType(QDate(2024, 5, 10)).isValid());
    QCOMPARE(calendar.GetColorByTickType(QDate(2024, 5, 11)), QColor(Qt::green));

    calendar.RemoveDayMark(QDate(2024, 5, 11));
    QVERIFY(!calendar.GetColorByTickType(QDate(2024, 5, 11)).isValid());
    calendar.SetDayMarkColor(QDate(2024, 5, 12), Qt::green);
    // ClearAllDayMark drops every mark, whatever its colour; an unmarked date gives an invalid
    // QColor.
    calendar.ClearAllDayMark();
    QVERIFY(!calendar.GetColorByTickType(QDate(2024, 5, 12)).isValid());
}

void tst_Calendar::widgetPaintsMarkTriangle()
{
    CalendarWidget calendar;
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    calendar.SetSelectedDate(QDate(2024, 5, 15));
    // An unusual colour ensures that pixels matching it can only come from the mark.
    const QColor mark(10, 200, 30);
    calendar.SetDayMarkColor(QDate(2024, 5, 9), mark);
    const QRect cell = viewOf(&calendar)->visualRect(indexOf(&calendar, QDate(2024, 5, 9)));
    QCOMPARE(cell.width(), 27);
    // The mark's side is a third of the shorter cell dimension.
    const int side = qMin(cell.width(), cell.height()) / 3;
    QCOMPARE(side, 8);

    QImage image = viewImage(&calendar);
    const int right = cell.right();
    const int bottom = cell.bottom();
    // The checks expect a right triangle in the cell's bottom-right corner, with legs of side
    // pixels along the bottom and right edges. The corner, both leg ends and the point (3, 3) in
    // from the corner are inside, since 3 + 3 = 6 is within 8.
    QCOMPARE(image.pixelColor(right, bottom), mark);
    QCOMPARE(image.pixelColor(right - side, bottom), mark);
    QCOMPARE(image.pixelColor(right, bottom - side), mark);
    QCOMPARE(image.pixelColor(right - 3, bottom - 3), mark);
    // Two pixels past each leg end and the point (6, 6) in from the corner, where 6 + 6 = 12
    // exceeds 8, are outside the triangle.
    QVERIFY(image.pixelColor(right - side - 2, bottom) != mark);
    QVERIFY(image.pixelColor(right, bottom - side - 2) != mark);
    QVERIFY(image.pixelColor(right - 6, bottom - 6) != mark);

    // Removing the mark must repaint the cell; the fresh grab shows the corner without the colour.
    calendar.RemoveDayMark(QDate(2024, 5, 9));
    image = viewImage(&calendar);
    QVERIFY(image.pixelColor(right, bottom) != mark);
}

void tst_Calendar::widgetDateFormatsClearWithNullDate()
{
    CalendarWidget calendar;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    calendar.SetDateTextFormat(QDate(2024, 5, 9), bold);
    calendar.SetDateTextFormat(QDate(2024, 5, 10), bold);
    QCOMPARE(calendar.GetDateTextFormat().size(), 2);
    QCOMPARE(calendar.GetDateTextFormat(QDate(2024, 5, 9)).fontWeight(), int(QFont::Bold));

    // A null date clears every date format at once; the format passed with it is not stored.
    calendar.SetDateTextFormat(QDate(), QTextCharFormat());
    QVERIFY(calendar.GetDateTextFormat().isEmpty());
    // A date without a format returns an empty QTextCharFormat, so the weight property is absent.
    QVERIFY(!calendar.GetDateTextFormat(QDate(2024, 5, 9)).hasProperty(QTextFormat::FontWeight));
}

void tst_Calendar::gridMarksCellWithText_data()
{
    QTest::addColumn<bool>("hours");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    // The hour grid has four rows of six cells, so hour h is in row h / 6, column h % 6: 23 is row
    // 3, column 5.
    QTest::newRow("hour 23") << true << "23" << 3 << 5;
    QTest::newRow("hour 0") << true << "0" << 0 << 0;
    // Text is matched as written: "05" matches no hour cell even though 5 exists.
    QTest::newRow("hour 05 matches nothing") << true << "05" << -1 << -1;
    // The minute grid has two rows of six cells in steps of five minutes: 55 is the eleventh step
    // after 0, row 1, column 5, and 30 is the sixth step, row 1, column 0.
    QTest::newRow("minute 55") << false << "55" << 1 << 5;
    QTest::newRow("minute 30") << false << "30" << 1 << 0;
    // 7 is not a multiple of five, and "05" has a leading zero, so neither matches any cell.
    QTest::newRow("minute 7 matches nothing") << false << "7" << -1 << -1;
    QTest::newRow("minute 05 matches nothing") << false << "05" << -1 << -1;
}

void tst_Calendar::gridMarksCellWithText()
{
    QFETCH(bool, hours);
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(int, column);

    QWidget owner;
    // Both grids are built every time, so each row also checks that building one does not disturb
    // the other.
    auto* hourGrid = new kivui::HourTimeEditPopup(&owner);
    auto* minuteGrid = new kivui::MinuteTimeEditPopup(&owner);
    QFrame* grid = hours ? static_cast<QFrame*>(hourGrid) : minuteGrid;
    auto* table = grid->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    QCOMPARE(table->rowCount(), hours ? 4 : 2);
    // A cell is made current first, so a text that matches nothing must clear this selection, not
    // just leave it unchanged.
    table->setCurrentCell(1, 1);

    if (hours)
        hourGrid->SetCurrentText(text);
    else
        minuteGrid->SetCurrentText(text);

    const QList<QTableWidgetItem*> selected = table->selectedItems();
    if (row < 0) {
        QVERIFY(selected.isEmpty());
    } else {
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first()->row(), row);
        QCOMPARE(selected.first()->column(), column);
        // A match makes the cell current as well as selected.
        QCOMPARE(table->currentRow(), row);
    }
}

void tst_Calendar::gridPressHidesThenReports()
{
    QWidget owner;
    owner.resize(200, 120);
    auto* grid = new kivui::MinuteTimeEditPopup(&owner);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // The grid sizes itself from its cells on construction.
    QCOMPARE(grid->size(), QSize(130, 49));
    auto* table = grid->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    QList<bool> visibleWhenReported;
    QList<int> numbers;
    // The lambda records whether the grid is still visible at the moment it reports, which shows
    // the order of hiding and emitting.
    connect(grid, &kivui::MinuteTimeEditPopup::SignalTimeChanged, this, [&](int number) {
        numbers << number;
        visibleWhenReported << grid->isVisible();
    });

    const QRect zero = table->visualItemRect(table->item(0, 0));
    QCOMPARE(zero.size(), QSize(20, 19));
    // The grid is not explicitly shown, but a press on cell 0 still reports its number.
    QTest::mousePress(table->viewport(), Qt::LeftButton, Qt::NoModifier, zero.center());
    QCOMPARE(numbers, QList<int> { 0 });
    // The grid is already hidden when it reports, so a receiver that shows it again, or deletes
    // the owner, runs after the hide.
    QCOMPARE(visibleWhenReported, QList<bool> { false });

    // The grid hid itself on the press, so it is shown again before the second press.
    grid->show();
    QTest::mousePress(
        table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(table->item(1, 5)).center());
    QCOMPARE(numbers, (QList<int> { 0, 55 }));
}

void tst_Calendar::gridPressBesideCellsDoesNothing()
{
    QWidget owner;
    owner.resize(200, 120);
    auto* grid = new kivui::HourTimeEditPopup(&owner);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QSignalSpy picked(grid, &kivui::HourTimeEditPopup::SignalTimeChanged);
    auto* table = grid->findChild<QTableWidget*>(QStringLiteral("tableWidget"));

    // Six columns of 20 pixels leave the right edge of the table empty.
    const QPoint beside(table->viewport()->width() - 2, 5);
    // The point must miss every item, or the press would pick a number.
    QVERIFY(!table->itemAt(beside));
    QTest::mousePress(table->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
    QCOMPARE(picked.count(), 0);
    // A press between cells neither reports nor hides the grid.
    QVERIFY(grid->isVisible());
}

void tst_Calendar::gridFitsTwoDigitsInLargeFont()
{
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPixelSize(24);
    // The large font is in effect only while the grid is built, so it must size its cells when
    // constructed; it is restored at once.
    QApplication::setFont(large);
    kivui::MinuteTimeEditPopup grid;
    QApplication::setFont(before);

    auto* table = grid.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    const QFontMetrics metrics(table->font());
    // Column 5 holds 55, the widest two digits of the grid, and must leave at least 4 pixels
    // around the text.
    QVERIFY(metrics.horizontalAdvance(QStringLiteral("55")) <= table->columnWidth(5) - 4);
    QVERIFY(metrics.height() <= table->rowHeight(1));
}

void tst_Calendar::gridWritesIntoCursorSection_data()
{
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("hours");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QTime>("expected");

    // In "14:23:05" hours take characters 0 and 1, minutes 3 and 4, seconds 6 and 7. Cursor 4 is
    // inside the minutes, cursor 7 inside the seconds and cursor 1 inside the hours.
    QTest::newRow("minute 30") << 4 << false << 1 << 0 << QTime(14, 30, 5);
    // The minute grid serves seconds too: row 1, column 5 (55) written into the seconds gives
    // 14:23:55.
    QTest::newRow("second 55") << 7 << false << 1 << 5 << QTime(14, 23, 55);
    // The hour grid's row 1, column 2 is 6 + 2 = 8.
    QTest::newRow("hour 8") << 1 << true << 1 << 2 << QTime(8, 23, 5);
}

void tst_Calendar::gridWritesIntoCursorSection()
{
    QFETCH(int, cursor);
    QFETCH(bool, hours);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QTime, expected);

    QWidget owner;
    owner.resize(200, 160);
    auto* edit = new kivui::TimeEdit(QTime(14, 23, 5), &owner);
    edit->setGeometry(10, 120, 120, 24);
    auto* hourGrid = new kivui::HourTimeEditPopup(&owner);
    auto* minuteGrid = new kivui::MinuteTimeEditPopup(&owner);
    // The grids report plain numbers; onChangeTime writes each into whichever section the edit's
    // cursor is in.
    connect(hourGrid, &kivui::HourTimeEditPopup::SignalTimeChanged, edit, &kivui::TimeEdit::onChangeTime);
    connect(minuteGrid, &kivui::MinuteTimeEditPopup::SignalTimeChanged, edit, &kivui::TimeEdit::onChangeTime);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // The cursor must be placed before the press on the grid, since it chooses the section
    // written.
    clickTextAt(edit, cursor);

    QFrame* grid = hours ? static_cast<QFrame*>(hourGrid) : minuteGrid;
    auto* table = grid->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    QTest::mousePress(
        table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(table->item(row, column)).center());
    QCOMPARE(edit->time(), expected);
    // The grid hides on the press, before the edit changes.
    QVERIFY(!grid->isVisible());
}

void tst_Calendar::windowMayCloseFromItsClick_data()
{
    QTest::addColumn<QString>("signal");
    // Each row names the signal whose handler deletes the window. Names beginning m_pNext are
    // object names of navigation buttons, resolved with findChild below.
    QTest::newRow("selection changed") << QStringLiteral("selection");
    QTest::newRow("day clicked") << QStringLiteral("clicked");
    QTest::newRow("pop-up day picked") << QStringLiteral("activated");
    QTest::newRow("time field clicked") << QStringLiteral("time");
    QTest::newRow("next month clicked") << QStringLiteral("m_pNextMonth");
    QTest::newRow("next year clicked") << QStringLiteral("m_pNextYear");
}

// A client closes the window from the signal of a day or a time field the
// user clicks: nothing runs on the deleted calendar or field after it.
void tst_Calendar::windowMayCloseFromItsClick()
{
    QFETCH(QString, signal);
    // QPointer turns null when its widget is deleted, so !window proves the handler ran and
    // deleted it.
    QPointer<QWidget> window;
    // Deleting inside the handler means any code after the emit in the toolkit runs on a deleted
    // object. The test passing, and not crashing, shows that none does.
    const auto close = [&window] { delete window; };
    if (signal == QLatin1String("time")) {
        window = new QWidget;
        auto* layout = new QHBoxLayout(window);
        auto* edit = new kivui::TimeEdit(window);
        layout->addWidget(edit);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        connect(edit, &kivui::TimeEdit::signalClicked, close);
        const QLineEdit* text = edit->findChild<QLineEdit*>();
        // The click goes to the window handle, as from the window system, so it travels the full
        // path through the window to the line edit.
        QTest::mouseClick(
            window->windowHandle(), Qt::LeftButton, Qt::NoModifier, text->mapTo(window, text->rect().center()));
        QVERIFY(!window);
        return;
    }
    CalendarWidget* calendar = nullptr;
    // Only the pop-up row builds a CalendarTimePopup, whose own calendar serves as the widget; the
    // other rows embed a bare calendar in a plain window.
    auto* popup = signal == QLatin1String("activated") ? new kivui::CalendarTimePopup : nullptr;
    if (popup) {
        window = popup;
        calendar = popup->GetCalendarWidget();
    } else {
        window = new QWidget;
        auto* layout = new QHBoxLayout(window);
        calendar = new CalendarWidget(window);
        layout->addWidget(calendar);
    }
    calendar->SetSelectedDate(QDate(2024, 5, 15));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Navigation rows close the window on the month change the button causes.
    if (signal.startsWith(QLatin1String("m_pNext"))) {
        connect(calendar, &CalendarWidget::SignalYearMonthChanged, close);
        const QWidget* button = calendar->findChild<QWidget*>(signal);
        QVERIFY(button);
        QTest::mouseClick(
            window->windowHandle(), Qt::LeftButton, Qt::NoModifier, button->mapTo(window, button->rect().center()));
        QVERIFY(!window);
        return;
    }
    // The pop-up row closes on the pop-up's activated signal; the others close on the calendar's
    // selection or click signal.
    if (popup)
        connect(popup, &kivui::CalendarTimePopup::activated, close);
    else if (signal == QLatin1String("selection"))
        connect(calendar, &CalendarWidget::SignalSelectionChanged, close);
    else
        connect(calendar, &CalendarWidget::SignalClicked, close);
    // The day's point is mapped from the viewport to the window, since the click is sent to the
    // window handle.
    const QPoint on = viewOf(calendar)->viewport()->mapTo(window, pointOf(calendar, QDate(2024, 5, 9)));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, on);
    QVERIFY(!window);
}

void tst_Calendar::datePopupReportsClickedDay()
{
    kivui::CalendarTimePopup popup;
    popup.SetDate(QDate(2024, 5, 15));
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QStringList log;
    connect(&popup, &kivui::CalendarTimePopup::newDateSelected, this,
        [&](const QDate& date) { log << "new " + dateText(date); });
    connect(&popup, &kivui::CalendarTimePopup::activated, this,
        [&](const QDate& date) { log << "activated " + dateText(date); });
    connect(&popup, &kivui::CalendarTimePopup::hidingCalendar, this,
        [&](const QDate& date) { log << "hiding " + dateText(date); });
    connect(&popup, &kivui::CalendarTimePopup::resetButton, this, [&] { log << "reset"; });

    clickDay(popup.GetCalendarWidget(), QDate(2024, 5, 9));
    // A click reports the new date, then activation with the same date, then a reset, and the
    // pop-up hides.
    QCOMPARE(log, (QStringList { "new 2024-05-09", "activated 2024-05-09", "reset" }));
    QVERIFY(!popup.isVisible());
}

void tst_Calendar::datePopupGivesBackOpeningDateOnEscape()
{
    kivui::CalendarTimePopup popup;
    popup.SetDate(QDate(2024, 5, 15));
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QSignalSpy hiding(&popup, &kivui::CalendarTimePopup::hidingCalendar);
    QSignalSpy reset(&popup, &kivui::CalendarTimePopup::resetButton);
    QSignalSpy selected(&popup, &kivui::CalendarTimePopup::newDateSelected);

    // Arrow keys move the date inside the open pop-up and report it at once as a new selection.
    QTest::keyClick(viewOf(popup.GetCalendarWidget()), Qt::Key_Right);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toDate(), QDate(2024, 5, 16));
    QTest::keyClick(viewOf(popup.GetCalendarWidget()), Qt::Key_Escape);
    QVERIFY(!popup.isVisible());
    QCOMPARE(reset.count(), 1);
    QCOMPARE(hiding.count(), 1);
    // Escape hides the pop-up, resets, and hands back the date it opened with, 15 May, not the 16
    // May moved to.
    QCOMPARE(hiding.at(0).at(0).toDate(), QDate(2024, 5, 15));

    // After a change, closing by a press outside says nothing of the old date.
    popup.SetDate(QDate(2024, 6, 1));
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    // The point lies outside the pop-up's rectangle, so the press counts as a press outside it.
    QTest::mousePress(&popup, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
    QVERIFY(!popup.isVisible());
    QCOMPARE(hiding.count(), 1);
    QCOMPARE(reset.count(), 2);
}

void tst_Calendar::datePopupInstallsGivenCalendar()
{
    auto* calendar = new CalendarWidget;
    // The pop-up takes the given calendar as its own and becomes its parent, so the pop-up owns
    // and deletes it.
    kivui::CalendarTimePopup popup(nullptr, calendar);
    QCOMPARE(popup.GetCalendarWidget(), calendar);
    QCOMPARE(calendar->parentWidget(), &popup);
    // The pop-up takes the calendar's default size.
    QCOMPARE(popup.size(), QSize(191, 200));
    QSignalSpy activated(&popup, &kivui::CalendarTimePopup::activated);
    // Range and date pass through to the installed calendar; 20 May lies in the range, so the
    // click activates.
    popup.SetDateRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
    popup.SetDate(QDate(2024, 5, 15));
    QCOMPARE(popup.SelectedDate(), QDate(2024, 5, 15));
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    clickDay(calendar, QDate(2024, 5, 20));
    QCOMPARE(activated.count(), 1);
}

void tst_Calendar::calendarTimeWidgetConfirmsChangedValue()
{
    kivui::CalendarTimeWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCOMPARE(widget.width(), 191);
    // The value set here is what Confirm compares against.
    widget.SetDateTime(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    QStringList log;
    connect(&widget, &kivui::CalendarTimeWidget::SignalDateChanged, this,
        [&](const QDateTime& value) { log << value.toString(Qt::ISODate); });
    connect(&widget, &kivui::CalendarTimeWidget::SignalClickedConfirmBtn, this, [&] { log << "confirm"; });
    auto* confirm = childOf<QPushButton>(&widget, "m_pConfirmBtn");
    QCOMPARE(confirm->text(), QStringLiteral("Confirm"));

    // Confirm with an unchanged value emits only the confirm signal.
    confirm->click();
    QCOMPARE(log, QStringList { "confirm" });
    // Clicking 2 May keeps the time already set, 10:00, and emits nothing until Confirm.
    clickDay(childOf<CalendarWidget>(&widget, "m_pCalendarWidget"), QDate(2024, 5, 2));
    confirm->click();
    // Confirm after a change emits the new value first, then the confirm signal.
    QCOMPARE(log, (QStringList { "confirm", "2024-05-02T10:00:00", "confirm" }));
    // The value given stays what Confirm compares with.
    confirm->click();
    // The list held 3 entries and the click adds the value and the confirm signal again, 5 in all,
    // because the value still differs from the one set.
    QCOMPARE(log.size(), 5);
    QDateTime chosen;
    widget.GetDateTime(chosen);
    QCOMPARE(chosen, QDateTime(QDate(2024, 5, 2), QTime(10, 0)));
}

void tst_Calendar::calendarTimeWidgetFloatsGridsOverTime()
{
    kivui::CalendarTimeWidget widget;
    widget.SetDateTime(QDateTime(QDate(2024, 5, 1), QTime(14, 23, 5)));
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    auto* edit = childOf<kivui::TimeEdit>(&widget, "m_pTimeEdit");

    // Cursor 4 of "14:23:05" is in the minutes section, and clicking there opens the minute grid.
    clickTextAt(edit, 4);
    auto* minutes = widget.findChild<kivui::MinuteTimeEditPopup*>();
    QVERIFY(minutes && minutes->isVisible());
    auto* table = minutes->findChild<QTableWidget*>();
    // 23 is not a multiple of five, so no minute cell matches the current value and none is
    // selected.
    QVERIFY(table->selectedItems().isEmpty());
    // Just above the field, its right edge a pixel left of the field's.
    const QRect field(edit->mapTo(&widget, QPoint(0, 0)), edit->size());
    // The grid sits just above the field, its bottom one pixel above the field's top, with its
    // right edge one pixel left of the field's.
    QCOMPARE(minutes->geometry().bottom(), field.top() - 1);
    QCOMPARE(minutes->geometry().right(), field.right() - 1);
    // Row 1, column 0 is 30, written into the minutes: 14:23:05 becomes 14:30:05.
    QTest::mousePress(
        table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(table->item(1, 0)).center());
    QCOMPARE(edit->time(), QTime(14, 30, 5));
    QVERIFY(!minutes->isVisible());

    // Cursor 1 is in the hours, so the hour grid opens with the current hour's cell selected.
    clickTextAt(edit, 1);
    auto* hours = widget.findChild<kivui::HourTimeEditPopup*>();
    QVERIFY(hours && hours->isVisible());
    QCOMPARE(hours->findChild<QTableWidget*>()->selectedItems().first()->text(), QStringLiteral("14"));

    // A month change hides the grid.
    childOf<CalendarWidget>(&widget, "m_pCalendarWidget")->ShowNextMonth();
    QVERIFY(!hours->isVisible());
}

void tst_Calendar::dateTimeEditConstructorsKeepValue_data()
{
    QTest::addColumn<int>("constructor");
    QTest::addColumn<QDateTime>("expected");

    // Constructors without a date fall back to today, and those without a time to midnight.
    const QDate today = QDate::currentDate();
    // The integers 0 to 6 select a constructor in the switch of the test below.
    QTest::newRow("parent only: today") << 0 << QDateTime(today, QTime(0, 0));
    QTest::newRow("date-time") << 1 << QDateTime(QDate(2023, 2, 3), QTime(4, 5, 6));
    QTest::newRow("date") << 2 << QDateTime(QDate(2023, 2, 3), QTime(0, 0));
    QTest::newRow("time: today") << 3 << QDateTime(today, QTime(4, 5, 6));
    QTest::newRow("variant date") << 4 << QDateTime(QDate(2023, 2, 3), QTime(0, 0));
    QTest::newRow("variant time") << 5 << QDateTime(today, QTime(4, 5, 6));
    QTest::newRow("variant date-time") << 6 << QDateTime(QDate(2023, 2, 3), QTime(4, 5, 6));
}

void tst_Calendar::dateTimeEditConstructorsKeepValue()
{
    QFETCH(int, constructor);
    QFETCH(QDateTime, expected);

    const QDate date(2023, 2, 3);
    const QTime time(4, 5, 6);
    // unique_ptr deletes the parentless field when the test returns.
    std::unique_ptr<kivui::DateTimeEdit> edit;
    switch (constructor) {
    case 0:
        edit.reset(new kivui::DateTimeEdit(nullptr));
        break;
    case 1:
        edit.reset(new kivui::DateTimeEdit(QDateTime(date, time)));
        break;
    case 2:
        edit.reset(new kivui::DateTimeEdit(date));
        break;
    case 3:
        edit.reset(new kivui::DateTimeEdit(time));
        break;
    case 4:
        edit.reset(new kivui::DateTimeEdit(QVariant(date), QVariant::Date));
        break;
    case 5:
        edit.reset(new kivui::DateTimeEdit(QVariant(time), QVariant::Time));
        break;
    default:
        edit.reset(new kivui::DateTimeEdit(QVariant(QDateTime(date, time)), QVariant::DateTime));
        break;
    }
    // Every constructor sets the same display format and enables the calendar pop-up.
    QCOMPARE(edit->displayFormat(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QCOMPARE(edit->dateTime(), expected);
    QCOMPARE(edit->findChild<QLineEdit*>()->text(), expected.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    QVERIFY(edit->calendarPopup());
    // The field is a QDateTimeEdit, which lets helpers such as arrowCentre and pressOnField take
    // it.
    QVERIFY(qobject_cast<QDateTimeEdit*>(static_cast<QObject*>(edit.get())));
}

void tst_Calendar::dateTimeEditOpensPopupOnArrow()
{
    QWidget window;
    window.resize(300, 100);
    auto* edit = new kivui::DateTimeEdit(QDateTime(QDate(2024, 5, 15), QTime(8, 30)), &window);
    edit->setGeometry(10, 10, 220, 30);
    edit->setDateRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy changed(edit, &QDateTimeEdit::dateTimeChanged);

    // The frame outside the arrow opens nothing and is passed on.
    QMouseEvent frame(QEvent::MouseButtonPress, QPoint(1, 1), edit->mapToGlobal(QPoint(1, 1)), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &frame);
    QVERIFY(!frame.isAccepted());
    // The pop-up exists as a hidden child before it is first opened.
    auto* popup = edit->findChild<kivui::ComplexCalendarTimePopup*>();
    QVERIFY(popup && !popup->isVisible());

    // Opening copies the field's range, date and time into the pop-up's calendar and time edit.
    pressOnField(edit, arrowCentre(edit));
    QVERIFY(popup->isVisible());
    auto* calendar = childOf<CalendarWidget>(popup, "m_pCalendarWidget");
    QCOMPARE(calendar->GetMinimumDate(), QDate(2024, 5, 1));
    QCOMPARE(calendar->GetMaximumDate(), QDate(2024, 5, 31));
    QCOMPARE(calendar->GetSelectedDate(), QDate(2024, 5, 15));
    QCOMPARE(childOf<kivui::TimeEdit>(popup, "m_pTimeEdit")->time(), QTime(8, 30));

    // Confirm without a change closes the pop-up without changing the field, so no dateTimeChanged
    // fires.
    childOf<QPushButton>(popup, "m_pConfirmBtn")->click();
    QVERIFY(!popup->isVisible());
    QCOMPARE(changed.count(), 0);

    pressOnField(edit, arrowCentre(edit));
    clickDay(calendar, QDate(2024, 5, 20));
    // After a day click, Confirm writes the new date into the field and keeps the field's time of
    // 8:30.
    childOf<QPushButton>(popup, "m_pConfirmBtn")->click();
    QCOMPARE(edit->dateTime(), QDateTime(QDate(2024, 5, 20), QTime(8, 30)));
    QCOMPARE(changed.count(), 1);
}

void tst_Calendar::yearMonthDayEditFollowsPopup_data()
{
    QTest::addColumn<QDate>("date");
    // Rows with a null minimum leave the field's range unset.
    QTest::addColumn<QDate>("minimum"); // null: the field's own range
    QTest::addColumn<QDate>("maximum");

    // A calendar opens on today; a range without today must not pull the field to its bound.
    const int before = QDate::currentDate().year() - 2;
    const int after = QDate::currentDate().year() + 2;
    QTest::newRow("whole range") << QDate(2024, 5, 15) << QDate() << QDate();
    QTest::newRow("range before today") << QDate(before, 5, 15) << QDate(before, 5, 1) << QDate(before, 5, 31);
    QTest::newRow("range after today") << QDate(after, 5, 15) << QDate(after, 5, 1) << QDate(after, 5, 31);
}

void tst_Calendar::yearMonthDayEditFollowsPopup()
{
    QFETCH(QDate, date);
    QFETCH(QDate, minimum);
    QFETCH(QDate, maximum);

    QWidget window;
    window.resize(300, 100);
    auto* edit = new kivui::YearMonthDayEdit(date, &window);
    edit->setGeometry(10, 10, 200, 30);
    if (minimum.isValid())
        edit->setDateRange(minimum, maximum);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(edit->calendarPopup());
    QSignalSpy changed(edit, &QDateEdit::dateChanged);

    // Opening shows the field's date and leaves the field alone; closing
    // without a choice keeps it.
    pressOnField(edit, arrowCentre(edit));
    auto* popup = edit->findChild<kivui::CalendarTimePopup*>();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popup->SelectedDate(), date);
    QCOMPARE(edit->date(), date);
    QCOMPARE(changed.count(), 0);
    // Opening gives keyboard focus to a widget inside the pop-up, which then receives the keys.
    QVERIFY(popup->isAncestorOf(QApplication::focusWidget()));
    // Escape closes without a choice, and the field keeps its date and emits nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
    QCOMPARE(edit->date(), date);
    QCOMPARE(changed.count(), 0);

    pressOnField(edit, arrowCentre(edit));
    QVERIFY(popup->isVisible());
    // Down moves the pop-up's date a week, and the field follows at once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(edit->date(), date.addDays(7));
    // Clicking a day writes it into the field and closes the pop-up, which makes two changes in
    // all.
    clickDay(popup->GetCalendarWidget(), QDate(date.year(), 5, 3));
    QCOMPARE(edit->date(), QDate(date.year(), 5, 3));
    QVERIFY(!popup->isVisible());
    QCOMPARE(changed.count(), 2);

    // DateEdit, unlike YearMonthDayEdit, has no calendar pop-up.
    kivui::DateEdit plain;
    QVERIFY(!plain.calendarPopup());
}

void tst_Calendar::popupOpensInsideInjectedArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("above");

    // The field spans y 400 to 429 in a window at the origin. A 900-pixel area leaves room below
    // it for the pop-up, and a 600-pixel area does not.
    QTest::newRow("room below") << QRect(0, 0, 1000, 900) << false;
    QTest::newRow("no room below: above") << QRect(0, 0, 1000, 600) << true;
}

void tst_Calendar::popupOpensInsideInjectedArea()
{
    QFETCH(QRect, area);
    QFETCH(bool, above);

    // The injected source replaces the real screens for pop-up placement, so the outcome does not
    // depend on the test machine's screen.
    kivui::SetPopupScreenAreasSource([area] { return QVector<QRect> { area }; });
    QWidget window;
    window.resize(600, 500);
    window.move(0, 0);
    auto* edit = new kivui::DateTimeEdit(&window);
    edit->setGeometry(300, 400, 220, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    pressOnField(edit, arrowCentre(edit));
    auto* popup = edit->findChild<kivui::ComplexCalendarTimePopup*>();
    // The default source is restored at once, after the pop-up is placed and before any assertion,
    // which might return early.
    kivui::SetPopupScreenAreasSource(kivui::ScreenAreasSource());

    const QRect field(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    // The offscreen platform puts every window's contents inside a frame of a
    // few pixels, pop-ups included: the pop-up lands that far from the point
    // it was moved to.
    const int frame = window.geometry().top() - window.frameGeometry().top();
    // Removing the frame offset gives the point the pop-up was moved to.
    const QRect placed = popup->geometry().translated(-frame, -frame);
    if (above)
        QCOMPARE(placed.bottom(), field.top() - 1);
    else
        QCOMPARE(placed.top(), field.bottom());
    QCOMPARE(placed.left(), field.left());
    // The pop-up starts at the field's left edge and ends inside the area.
    QVERIFY(placed.right() <= area.right());
}

void tst_Calendar::datePopupsStayOnScreen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("sheets");
    // Each of the four field kinds is opened at three window positions with the style sheets, and
    // once in the middle without them.
    for (const char* kind : { "date", "date and time", "range", "range with times" }) {
        for (const char* place : { "top right", "bottom left", "middle" })
            QTest::addRow("%s, %s, sheets", kind, place) << QString(kind) << QString(place) << true;
        QTest::addRow("%s, middle, bare", kind) << QString(kind) << QStringLiteral("middle") << false;
    }
}

// Each date field's pop-up opens whole on the screen: beside the field where
// one side has room, over it where neither has (the range pickers on a
// 1024 x 600 screen).
void tst_Calendar::datePopupsStayOnScreen()
{
    // Placement of pop-ups is checked only under X11 (the xcb platform); other platforms skip the
    // test.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a window system's placement of pop-ups: tst_calendar_x11 runs it");
    QFETCH(QString, kind);
    QFETCH(QString, place);
    QFETCH(bool, sheets);
    // ClientLook applies or removes the style sheets for the test's lifetime.
    const TestSupport::ClientLook look(sheets);
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    row->addWidget(new QLabel(QStringLiteral("Recorded:")));
    QWidget* field = nullptr;
    if (kind == QLatin1String("date"))
        field = new kivui::YearMonthDayEdit(QDate(2024, 2, 29));
    else if (kind == QLatin1String("date and time"))
        field = new kivui::DateTimeEdit;
    else if (kind == QLatin1String("range"))
        field = new kivui::RangeDateEdit;
    else
        field = new kivui::RangeDateTimeEdit;
    row->addWidget(field);
    window.adjustSize();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // right and bottom are the window positions that put it flush against the available area's
    // right and bottom edges.
    const int right = area.right() + 1 - window.width();
    const int bottom = area.bottom() + 1 - window.height();
    // Top right and bottom left put the window against two screen edges; middle centres it.
    window.move(place == QLatin1String("top right") ? QPoint(right, area.top())
            : place == QLatin1String("bottom left") ? QPoint(area.left(), bottom)
                                                    : QPoint((area.left() + right) / 2, (area.top() + bottom) / 2));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Date and date-time fields open through their drop-down arrow, range fields through a button
    // of their own.
    if (auto* edit = qobject_cast<QDateTimeEdit*>(field)) {
        pressOnField(edit, arrowCentre(edit));
    } else {
        // The calendar button at the field's right end.
        QAbstractButton* button = nullptr;
        // Of the visible buttons, the one furthest right is taken as the one that opens the
        // calendar.
        for (QAbstractButton* candidate : field->findChildren<QAbstractButton*>()) {
            if (candidate->isVisible() && (!button || candidate->x() > button->x()))
                button = candidate;
        }
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QWidget* popup = nullptr;
    // The pop-up is the visible top-level child of the field; the last such child found is used.
    for (QWidget* child : field->findChildren<QWidget*>()) {
        if (child->isWindow() && child->isVisible())
            popup = child;
    }
    QVERIFY(popup);
    const QRect placed = popup->geometry();
    const QRect at(field->mapToGlobal(QPoint(0, 0)), field->size());
    const QString where = QStringLiteral("pop-up %1,%2 %3x%4, field %5,%6 %7x%8")
                              .arg(placed.x())
                              .arg(placed.y())
                              .arg(placed.width())
                              .arg(placed.height())
                              .arg(at.x())
                              .arg(at.y())
                              .arg(at.width())
                              .arg(at.height());
    // The pop-up must lie whole inside the available area; the message reports both rectangles on
    // failure.
    QVERIFY2(area.contains(placed), qPrintable(where));
    // roomBelow and roomAbove ask whether the pop-up fits on either side of the field. When one
    // side fits, the pop-up must not overlap the field; when neither does, overlap is allowed.
    const bool roomBelow = at.bottom() + placed.height() <= area.bottom();
    const bool roomAbove = at.top() - placed.height() >= area.top();
    if (roomBelow || roomAbove)
        QVERIFY2(placed.top() >= at.bottom() || placed.bottom() < at.top(), qPrintable(where));
    // When this environment variable names a folder, a shot of the screen is saved there after a
    // short wait for painting, named after the row.
    if (qEnvironmentVariableIsSet("LUMORA_SHOTS")) {
        QTest::qWait(200);
        QGuiApplication::primaryScreen()->grabWindow(0).save(qEnvironmentVariable("LUMORA_SHOTS")
            + QStringLiteral("/datepopup-%1-%2-%3.png")
                  .arg(QString(kind).replace(' ', '-'), QString(place).replace(' ', '-'), sheets ? "sheets" : "bare"));
    }
    // Hiding the pop-up before the test returns leaves no window open for the next row.
    popup->hide();
}

void tst_Calendar::beginEndConfirmChecksOrder_data()
{
    QTest::addColumn<bool>("withTime");
    QTest::addColumn<QDate>("begin");
    QTest::addColumn<QTime>("beginTime");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QTime>("endTime");
    QTest::addColumn<QString>("expected");

    const QDate may10(2024, 5, 10);
    const QDate may12(2024, 5, 12);
    // The widget starts from 10 to 12 May. Confirm with unchanged dates emits no change, and the
    // empty expected text marks that.
    QTest::newRow("dates: unchanged") << false << may10 << QTime() << may12 << QTime() << "";
    // Without times, a range must span at least two days: a single day is refused like a reversed
    // one, with a notice.
    QTest::newRow("dates: one day refused") << false << may12 << QTime() << may12 << QTime() << "notice";
    QTest::newRow("dates: reversed refused") << false << may12 << QTime() << may10 << QTime() << "notice";
    QTest::newRow("dates: changed") << false << may10 << QTime() << QDate(2024, 5, 20) << QTime()
                                    << "dates 2024-05-10 2024-05-20";
    // With times, one day is enough if the begin time comes before the end time; equal times are
    // refused.
    QTest::newRow("times: same day, in order")
        << true << may12 << QTime(8, 0) << may12 << QTime(9, 0) << "times 2024-05-12T08:00:00 2024-05-12T09:00:00";
    QTest::newRow("times: same second refused") << true << may12 << QTime(8, 0) << may12 << QTime(8, 0) << "notice";
    // Times matching the ones set emit nothing on Confirm.
    QTest::newRow("times: unchanged") << true << may10 << QTime(1, 2, 3) << may12 << QTime(4, 5, 6) << "";
}

void tst_Calendar::beginEndConfirmChecksOrder()
{
    QFETCH(bool, withTime);
    QFETCH(QDate, begin);
    QFETCH(QTime, beginTime);
    QFETCH(QDate, end);
    QFETCH(QTime, endTime);
    QFETCH(QString, expected);

    kivui::BeginEndCalendarWidget picker(nullptr, withTime);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QCOMPARE(picker.width(), 412);
    // The values set here are what Confirm compares against; the children are then changed one by
    // one, as a user would.
    picker.SetDateTime(QDateTime(QDate(2024, 5, 10), QTime(1, 2, 3)), QDateTime(QDate(2024, 5, 12), QTime(4, 5, 6)));
    childOf<CalendarWidget>(&picker, "m_pBeginCalendarWidget")->SetSelectedDate(begin);
    childOf<CalendarWidget>(&picker, "m_pEndCalendarWidget")->SetSelectedDate(end);
    if (withTime) {
        childOf<kivui::TimeEdit>(&picker, "m_pBeginTimeEdit")->setTime(beginTime);
        childOf<kivui::TimeEdit>(&picker, "m_pEndTimeEdit")->setTime(endTime);
    }
    QStringList log;
    connect(&picker, &kivui::BeginEndCalendarWidget::SignalDateChanged, this,
        [&](const QDate& b, const QDate& e) { log << "dates " + dateText(b) + " " + dateText(e); });
    connect(&picker, &kivui::BeginEndCalendarWidget::SignalDateTimeChanged, this,
        [&](const QDateTime& b, const QDateTime& e) {
            log << "times " + b.toString(Qt::ISODate) + " " + e.toString(Qt::ISODate);
        });
    QSignalSpy confirmed(&picker, &kivui::BeginEndCalendarWidget::SignalClickedConfirmBtn);

    childOf<QPushButton>(&picker, "m_pConfirmBtn")->click();

    // Confirm always reports the click, whether the range is accepted, refused or unchanged.
    QCOMPARE(confirmed.count(), 1);
    if (expected == QLatin1String("notice")) {
        QCOMPARE(log, QStringList());
        // A refused range emits no change and raises the notice text.
        QCOMPARE(TestSupport::noticeText(), QStringLiteral("The start time should be earlier than the end time."));
    } else {
        QCOMPARE(log, expected.isEmpty() ? QStringList() : QStringList { expected });
        QCOMPARE(TestSupport::noticeText(), QString());
    }
    // The begin time frame is shown only when the widget was built with times.
    QCOMPARE(childOf<QWidget>(&picker, "m_pBeginTimeBgFrame")->isVisible(), withTime);
}

void tst_Calendar::beginEndMonthButtonsMoveBothCalendars()
{
    kivui::BeginEndCalendarWidget picker;
    // The labels show year and month as yyyy.MM for each calendar.
    picker.SetDate(QDate(2024, 1, 31), QDate(2024, 3, 5));
    QCOMPARE(childOf<QLabel>(&picker, "m_pMonthLabelBegin")->text(), QStringLiteral("2024.01"));
    QCOMPARE(childOf<QLabel>(&picker, "m_pMonthLabelEnd")->text(), QStringLiteral("2024.03"));
    QVERIFY(childOf<QLabel>(&picker, "m_pLabelToday")->text().startsWith(QStringLiteral("Today: ")));

    // From 31 January, a month forward is 29 February 2024, the last day of that leap month. The
    // end, 5 March, is moved to the same date.
    childOf<QToolButton>(&picker, "m_pNextMonthBegin")->click();
    QCOMPARE(picker.GetSelectedBeginDate(), QDate(2024, 2, 29));
    QCOMPARE(picker.GetSelectedEndDate(), QDate(2024, 2, 29));
    QCOMPARE(childOf<QLabel>(&picker, "m_pMonthLabelBegin")->text(), QStringLiteral("2024.02"));
    QCOMPARE(childOf<QLabel>(&picker, "m_pMonthLabelEnd")->text(), QStringLiteral("2024.02"));

    // A month back on the end calendar moves the end to 29 January and leaves the begin at 29
    // February.
    childOf<QToolButton>(&picker, "m_pPrevMonthEnd")->click();
    QCOMPARE(picker.GetSelectedBeginDate(), QDate(2024, 2, 29));
    QCOMPARE(picker.GetSelectedEndDate(), QDate(2024, 1, 29));
    QCOMPARE(picker.GetEndMonthShown(), 1);

    // At the range limit the label shows the month the calendar shows.
    picker.SetDateRange(QDate(2024, 1, 1), QDate(2024, 2, 15));
    childOf<QToolButton>(&picker, "m_pNextMonthEnd")->click();
    childOf<QToolButton>(&picker, "m_pNextMonthEnd")->click();
    QCOMPARE(picker.GetSelectedEndDate(), QDate(2024, 2, 15));
    QCOMPARE(childOf<QLabel>(&picker, "m_pMonthLabelEnd")->text(), QStringLiteral("2024.02"));
}

void tst_Calendar::beginEndPassesDayClicksOn()
{
    kivui::BeginEndCalendarWidget picker;
    picker.SetDate(QDate(2024, 5, 10), QDate(2024, 5, 20));
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QSignalSpy dates(&picker, &kivui::BeginEndCalendarWidget::SignalDateChanged);
    QSignalSpy times(&picker, &kivui::BeginEndCalendarWidget::SignalDateTimeChanged);
    // A day clicked in the end calendar is reported as both begin and end; without times no
    // date-time signal follows.
    clickDay(childOf<CalendarWidget>(&picker, "m_pEndCalendarWidget"), QDate(2024, 5, 22));
    QCOMPARE(dates.count(), 1);
    QCOMPARE(dates.at(0).at(0).toDate(), QDate(2024, 5, 22));
    QCOMPARE(dates.at(0).at(1).toDate(), QDate(2024, 5, 22));
    QCOMPARE(times.count(), 0);
    QVERIFY(!childOf<QWidget>(&picker, "m_pEndTimeBgFrame")->isVisible());

    // SetWithTime shows the time rows after construction.
    picker.SetWithTime();
    QVERIFY(childOf<QWidget>(&picker, "m_pEndTimeBgFrame")->isVisible());
    auto* edit = childOf<kivui::TimeEdit>(&picker, "m_pBeginTimeEdit");
    clickTextAt(edit, 1);
    auto* hours = picker.findChild<kivui::HourTimeEditPopup*>();
    QVERIFY(hours && hours->isVisible());
    // A press on the picker outside the grid hides the open hour grid.
    QTest::mousePress(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QVERIFY(!hours->isVisible());
}

void tst_Calendar::rangeDateEditShowsRange()
{
    kivui::RangeDateEdit field;
    // A new range field is read-only and shows no text, yet its range is today to today.
    QVERIFY(field.text().isEmpty());
    QVERIFY(field.isReadOnly());
    QDate begin;
    QDate end;
    field.GetDateRange(begin, end);
    QCOMPARE(begin, QDate::currentDate());
    QCOMPARE(end, QDate::currentDate());
    QSignalSpy changed(&field, &kivui::RangeDateEdit::SignalDateChanged);

    // Setting the range it already holds writes the text but emits no change.
    field.SetDateRange(begin, end);
    QCOMPARE(
        field.text(), begin.toString(QStringLiteral("yyyy.MM.dd")) + "-" + end.toString(QStringLiteral("yyyy.MM.dd")));
    QCOMPARE(changed.count(), 0);
    field.SetDateRange(QDate(2024, 5, 1), QDate(2024, 5, 9));
    QCOMPARE(field.text(), QStringLiteral("2024.05.01-2024.05.09"));
    QCOMPARE(changed.count(), 1);

    // A day clicked in the open picker is taken at once.
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    // The slot is called by name through the meta-object, as the field's button would call it.
    QMetaObject::invokeMethod(&field, "OnShowCalendar");
    auto* popup = field.findChild<kivui::BeginEndCalendarTimePopup*>();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popup->GetSelectedBeginDate(), QDate(2024, 5, 1));
    // A day clicked in the open picker's begin calendar sets both ends to that day and writes the
    // field at once.
    clickDay(childOf<CalendarWidget>(popup, "m_pBeginCalendarWidget"), QDate(2024, 5, 3));
    QCOMPARE(field.text(), QStringLiteral("2024.05.03-2024.05.03"));
    QCOMPARE(changed.count(), 2);
}

void tst_Calendar::rangeDateTimeEditKeepsSevenDays_data()
{
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<bool>("accepted");

    // Begin is 1 January 10:00; any end up to 7 January 23:59:59 is accepted, so the seventh day
    // counts whole, whatever the begin time.
    QTest::newRow("last second of the seventh day") << QDateTime(QDate(2024, 1, 7), QTime(23, 59, 59)) << true;
    // 8 January at midnight is one second past that and is refused.
    QTest::newRow("the eighth day") << QDateTime(QDate(2024, 1, 8), QTime(0, 0)) << false;
    QTest::newRow("same day") << QDateTime(QDate(2024, 1, 1), QTime(11, 0)) << true;
}

void tst_Calendar::rangeDateTimeEditKeepsSevenDays()
{
    QFETCH(QDateTime, end);
    QFETCH(bool, accepted);

    kivui::RangeDateTimeEdit field;
    const QDateTime begin(QDate(2024, 1, 1), QTime(10, 0));
    QSignalSpy changed(&field, &kivui::RangeDateTimeEdit::signalDataTimeChanged);
    field.setDateTimeRange(begin, end);

    QDateTime storedBegin;
    QDateTime storedEnd;
    field.getDateTimeRange(storedBegin, storedEnd);
    if (accepted) {
        QCOMPARE(changed.count(), 1);
        QCOMPARE(storedEnd, end);
        QCOMPARE(
            field.text(), QStringLiteral("2024.01.01 10:00:00-") + end.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")));
        QCOMPARE(TestSupport::noticeText(), QString());
    } else {
        QCOMPARE(changed.count(), 0);
        QVERIFY(field.text().isEmpty());
        // A refused range is not stored: the begin stays at the field's earlier value, different
        // from the one given.
        QVERIFY(storedBegin != begin);
        QCOMPARE(TestSupport::noticeText(), QStringLiteral("The time range out of 7 days."));
    }
}

void tst_Calendar::rangePopupClosesOnSecondClick()
{
    kivui::RangeDateTimeEdit field;
    field.setDateTimeRange(QDateTime(QDate(2024, 1, 1), QTime(10, 0)), QDateTime(QDate(2024, 1, 3), QTime(9, 0)));
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QSignalSpy shown(&field, &kivui::RangeDateTimeEdit::signalCalendarShow);
    // onShowCalendar toggles: the first call opens the pop-up filled with the field's range and
    // times, and the second closes it.
    QMetaObject::invokeMethod(&field, "onShowCalendar");
    auto* popup = field.findChild<kivui::BeginEndCalendarTimePopup*>();
    QVERIFY(popup->isVisible());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(field.getSelectedBeginDate(), QDate(2024, 1, 1));
    QCOMPARE(field.getSelectedEndDate(), QDate(2024, 1, 3));
    QCOMPARE(childOf<kivui::TimeEdit>(popup, "m_pEndTimeEdit")->time(), QTime(9, 0));
    QMetaObject::invokeMethod(&field, "onShowCalendar");
    QVERIFY(!popup->isVisible());

    // Confirm closes the pop-up and a confirmed range reaches the field.
    QMetaObject::invokeMethod(&field, "onShowCalendar");
    childOf<kivui::TimeEdit>(popup, "m_pEndTimeEdit")->setTime(QTime(12, 0));
    // Confirm closes the pop-up and writes the confirmed range, with the new end time, into the
    // field's text.
    childOf<QPushButton>(popup, "m_pConfirmBtn")->click();
    QVERIFY(!popup->isVisible());
    QCOMPARE(field.text(), QStringLiteral("2024.01.01 10:00:00-2024.01.03 12:00:00"));
}

void tst_Calendar::timeEditShowsTwentyFourHourFormat()
{
    // A time edit without a time starts at midnight, with a 24-hour display format.
    kivui::TimeEdit empty;
    QCOMPARE(empty.displayFormat(), QStringLiteral("hh:mm:ss"));
    QCOMPARE(empty.time(), QTime(0, 0, 0));

    kivui::TimeEdit evening(QTime(21, 5, 9));
    QCOMPARE(evening.findChild<QLineEdit*>()->text(), QStringLiteral("21:05:09"));
}

void tst_Calendar::timeEditWritesNumberIntoCursorSection_data()
{
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("number");
    QTest::addColumn<QTime>("expected");

    // Cursors 1, 4 and 7 of "10:20:30" fall in the hours, minutes and seconds.
    QTest::newRow("minutes") << 4 << 45 << QTime(10, 45, 30);
    QTest::newRow("hours") << 1 << 7 << QTime(7, 20, 30);
    QTest::newRow("seconds") << 7 << 5 << QTime(10, 20, 5);
    // A number outside the section's range, such as minute 60, hour 24 or a negative value, leaves
    // the time unchanged.
    QTest::newRow("minute 60 refused") << 4 << 60 << QTime(10, 20, 30);
    QTest::newRow("hour 24 refused") << 1 << 24 << QTime(10, 20, 30);
    QTest::newRow("negative refused") << 7 << -1 << QTime(10, 20, 30);
}

void tst_Calendar::timeEditWritesNumberIntoCursorSection()
{
    QFETCH(int, cursor);
    QFETCH(int, number);
    QFETCH(QTime, expected);

    kivui::TimeEdit edit(QTime(10, 20, 30));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // The click places the cursor, which chooses the section onChangeTime writes.
    clickTextAt(&edit, cursor);
    QSignalSpy changed(&edit, &QTimeEdit::timeChanged);

    edit.onChangeTime(number);

    QCOMPARE(edit.time(), expected);
    QCOMPARE(edit.findChild<QLineEdit*>()->text(), expected.toString(QStringLiteral("hh:mm:ss")));
    // timeChanged fires only when the time actually changes.
    QCOMPARE(changed.count(), expected == QTime(10, 20, 30) ? 0 : 1);
}

void tst_Calendar::timeEditEmitsClickOnEveryRelease()
{
    kivui::TimeEdit edit(QTime(10, 20, 30));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QLineEdit* line = edit.findChild<QLineEdit*>();
    QSignalSpy clicked(&edit, &kivui::TimeEdit::signalClicked);
    // One click, that is one press and one release, emits one signal.
    const QPoint minutes = clickTextAt(&edit, 4);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(edit.currentSection(), QDateTimeEdit::MinuteSection);

    // The press and the move emit nothing; the click signal comes only on release.
    QTest::mousePress(line, Qt::LeftButton, Qt::NoModifier, minutes);
    QTest::mouseMove(line, minutes + QPoint(1, 0));
    QCOMPARE(clicked.count(), 1);
    QTest::mouseRelease(line, Qt::LeftButton, Qt::NoModifier, minutes);
    // The release ends the held press, and the right click is counted as well: 1 + 2 = 3.
    QTest::mouseClick(line, Qt::RightButton, Qt::NoModifier, minutes);
    QCOMPARE(clicked.count(), 3);

    // A real double click: press, release, double-click press, release.
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, minutes);
    QTest::mouseDClick(line, Qt::LeftButton, Qt::NoModifier, minutes);
    QTest::mouseRelease(line, Qt::LeftButton, Qt::NoModifier, minutes);
    QCOMPARE(clicked.count(), 5);
}

void tst_Calendar::rangeFieldsShowTheirWholeRange_data()
{
    QTest::addColumn<bool>("withTimes");
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<bool>("programFont");
    // Both kinds of range field are checked bare, with the style sheets, and with the sheets and
    // the client font.
    for (bool withTimes : { true, false }) {
        const QByteArray kind = withTimes ? "date-time, " : "date, ";
        QTest::newRow(kind + "bare") << withTimes << false << false;
        QTest::newRow(kind + "sheets") << withTimes << true << false;
        QTest::newRow(kind + "sheets, 12 pt") << withTimes << true << true;
    }
}

// Laid out at its own size in a client's row, a range field shows its whole
// range: scrolled to the end, the text still starts at its first character.
void tst_Calendar::rangeFieldsShowTheirWholeRange()
{
    QFETCH(bool, withTimes);
    QFETCH(bool, sheets);
    QFETCH(bool, programFont);
    const QFont font = QApplication::font();
    if (programFont)
        QApplication::setFont(TestSupport::clientFont());
    qApp->setStyleSheet(sheets ? TestSupport::toolkitStyleSheet() : QString());
    // The guard restores the style sheet and font even when a failed check returns from the test
    // early.
    const auto restore = qScopeGuard([font] {
        qApp->setStyleSheet(QString());
        QApplication::setFont(font);
    });
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    QLineEdit* field = nullptr;
    if (withTimes)
        field = new kivui::RangeDateTimeEdit;
    else
        field = new kivui::RangeDateEdit;
    // A fixed size policy keeps the layout from stretching the field, so it is laid out at its own
    // size hint.
    field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(field);
    row->addStretch();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (withTimes) {
        // Long ranges that cross a year boundary give the longest text each field writes.
        static_cast<kivui::RangeDateTimeEdit*>(field)->setDateTimeRange(
            QDateTime(QDate(2028, 12, 28), QTime(20, 48, 58)), QDateTime(QDate(2029, 1, 2), QTime(23, 58, 59)));
    } else {
        static_cast<kivui::RangeDateEdit*>(field)->SetDateRange(QDate(2028, 12, 28), QDate(2029, 8, 30));
    }
    // Processing events lets the layout and style react to the new text before the width is
    // measured.
    QCoreApplication::processEvents();
    QVERIFY2(field->text().size() > 20, qPrintable(field->text()));
    // The width must follow the size hint after the text is set.
    QCOMPARE(field->width(), field->sizeHint().width());
    // Moving the cursor to the end would scroll any text that does not fit.
    field->setCursorPosition(field->text().size());
    // The field scrolls its text when it paints.
    field->grab();
    // The point sits 3 pixels inside the text area's left edge. If the whole text fits, the
    // character there is still the first, at position 0.
    const QPoint start(field->contentsRect().left() + field->textMargins().left() + 3, field->height() / 2);
    QCOMPARE(field->cursorPositionAt(start), 0);
}

int main(int argc, char** argv)
{
    // Day and month names and the first weekday depend on the locale: pin it
    // before the application reads it.
    qputenv("LC_ALL", "C.UTF-8");
    QApplication app(argc, argv);
    tst_Calendar test;
    // The macro records this source's folder so QFINDTESTDATA can locate test data.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_calendar.moc"
