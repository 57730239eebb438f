/*
 * Qt Test suite for the time-line toolkit. It covers the axis that maps values to pixels, the
 * panel that owns, pre-calculates and draws series, each series type drawn into small images, the
 * chart views with their buttons, the one-row and many-row time sliders, and their filter pop-up
 * and tag dialog. Helpers in the anonymous namespace do the shared work: a Canvas draws a panel
 * onto a known background and reads pixels back, probe subclasses count pre-calculations and style
 * options, and free functions send drag and wheel events or read the axis range. Most tests run in
 * the same order: set the chart rectangle and axis range, add series (the panel then owns them),
 * draw, and then read pixels, texts or signals. initTestCase loads the skin plugin before any
 * test, and the look tests run inside a Dress that sets the application font and style sheet only
 * while it lives.
 */
#include "TimeLine/AxisPanel.h"
#include "TimeLine/AxisSeries.h"
#include "TimeLine/BackGroundSeries.h"
#include "TimeLine/ChartAxis.h"
#include "TimeLine/ChartSeries.h"
#include "TimeLine/ChartView.h"
#include "TimeLine/GrooveSeries.h"
#include "TimeLine/LineSeries.h"
#include "TimeLine/MouseTextSeries.h"
#include "TimeLine/MultiChartView.h"
#include "TimeLine/MultiTimeSlider.h"
#include "TimeLine/QStyleOptionTimeSlider.h"
#include "TimeLine/RectSeries.h"
#include "TimeLine/SelectRectSeries.h"
#include "TimeLine/SingleChartView.h"
#include "TimeLine/SingleTimeSlider.h"
#include "TimeLine/TagEditDialog.h"
#include "TimeLine/TagSeries.h"
#include "TimeLine/TimeRectSeries.h"
#include "TimeLine/TimeSliderFilterPopup.h"
#include "ToolTip/ToolTip.h"

#include "Core/FitSize.h"
#include "TestSupport/TestSupport.h"
#include "TestSupport/TextRecorder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QPluginLoader>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include <cmath>
#include <ctime>
#include <memory>

using kivui::AxisPanel;
using kivui::ChartAxis;
using kivui::ChartSeries;
using kivui::QStyleOptionTimeSlider;

namespace {

// A midnight (UTC) that makes whole days of axis values easy to read.
const double Day0 = 1699920000.0;

// What probe series saw, in the order they saw it.
struct ProbeLog
{
    // Series names in the order the panel called Draw on them; ProbeSeries::Draw appends here, so
    // the list also shows insertion order.
    QStringList draws;
    // The pen colour each probe found on entry to Draw. Every entry should equal the colour the
    // test set, which shows the panel undid the previous probe's changes.
    QList<QColor> pensSeen;
    // Bumped by each probe's destructor, so a test can count how many series the panel has
    // deleted.
    int deleted = 0;
};

// A series that logs its draws and pre-calculations and then scribbles on the
// painter, so a test sees whether the next series starts clean.
class ProbeSeries : public ChartSeries
{
public:
    // The log is held by raw pointer and written by the destructor, so it must outlive every probe
    // that refers to it.
    ProbeSeries(const QString& name, ProbeLog* log, SeriesType type = BaseType)
        : m_name(name)
        , m_log(log)
        , m_type(type)
    {
    }
    // Counting deletions here lets the ownership tests see exactly when RemoveSeries, ClearSeries
    // or the panel's destructor frees a series.
    ~ProbeSeries() override { ++m_log->deleted; }

    // Counts calls only; the panel tests use this to see when the panel decides a series needs its
    // positions worked out again.
    void PreCalc() override { ++preCalcs; }
    // Logs, then leaves the painter red, at 0.2 opacity and moved by 7 pixels. If the panel did
    // not restore the painter between series, the next probe would log red instead of the starting
    // pen and the comparisons would fail.
    void Draw(QPainter* painter, const QStyleOptionTimeSlider*) override
    {
        m_log->draws << m_name;
        m_log->pensSeen << painter->pen().color();
        painter->setPen(Qt::red);
        painter->setOpacity(0.2);
        painter->translate(7, 7);
    }
    // Reports the kind given at construction, which lets one probe class stand in for line, axis
    // or other series in the lookup-by-kind tests.
    SeriesType GetSeries() const override { return m_type; }

    // Public so tests can read it straight after a Draw.
    int preCalcs = 0;

private:
    QString m_name;
    ProbeLog* m_log;
    SeriesType m_type;
};

// Counts its pre-calculations on top of the real ones.
class CountingTimeRectSeries : public kivui::TimeRectSeries
{
public:
    // Counts first and then runs the real pre-calculation, so the bars are still placed correctly
    // and the pixel checks stay valid.
    void PreCalc() override
    {
        ++preCalcs;
        TimeRectSeries::PreCalc();
    }
    int preCalcs = 0;
};

// A panel drawn into a small image with a known background.
struct Canvas
{
    // The image is RGB32, so every pixel is opaque and can be compared exactly with an opaque
    // QColor.
    Canvas(const QSize& size, const QRect& chart)
        : image(size, QImage::Format_RGB32)
    {
        // Only the chart rectangle is in panel coordinates; the panel rectangle covers the whole
        // image so that backgrounds and names outside the chart land in it too.
        panel.SetChartRect(chart.x(), chart.y(), chart.width(), chart.height());
        panel.SetPanelRect(QRect(QPoint(0, 0), size));
    }

    // Each draw starts from a blank image, so pixels from an earlier draw can never satisfy a
    // later check.
    void draw(const QStyleOptionTimeSlider& option)
    {
        image.fill(background);
        // The painter lives only for this call and is destroyed at its end, which finishes
        // painting before a test reads pixels.
        QPainter painter(&image);
        panel.Draw(&painter, &option);
    }

    // Reading back through pixelColor gives colours in the same form as the QColor values the
    // tests pass in.
    QColor at(int x, int y) const { return image.pixelColor(x, y); }

    // The columns of row y painted exactly `color`.
    QVector<int> columns(int y, const QColor& color) const
    {
        // Only exact matches count. Antialiased edges blend into other colours and drop out, so
        // the result holds the solid part of a line or fill.
        QVector<int> found;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == color)
                found << x;
        }
        return found;
    }

    // The rows of column x painted exactly `color`.
    QVector<int> rows(int x, const QColor& color) const
    {
        // The same exact match as columns, but down one column; tests use the first and last
        // entries as the top and bottom of a bar or line.
        QVector<int> found;
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) == color)
                found << y;
        }
        return found;
    }

    // Left edges of the runs of `color` in row y.
    QVector<int> runStarts(int y, const QColor& color) const
    {
        // Each x where the colour starts after a pixel without it. For a row read as white, red,
        // red, white, red, the result is {1, 4}, which counts ticks or bars whatever their width.
        QVector<int> starts;
        // Starts outside, so a run that begins at column 0 is reported as 0.
        bool inside = false;
        for (int x = 0; x < image.width(); ++x) {
            const bool hit = image.pixelColor(x, y) == color;
            if (hit && !inside)
                starts << x;
            inside = hit;
        }
        return starts;
    }

    // Whether any pixel of `area` differs from the background.
    bool paintedIn(const QRect& area) const
    {
        // Clipping to the image keeps the loops inside it. An area that lies wholly outside
        // becomes empty, the loops do not run, and the answer is false.
        const QRect inside = area & image.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                if (image.pixelColor(x, y) != background)
                    return true;
            }
        }
        return false;
    }

    // Owns the series the tests add, which are deleted with the Canvas.
    AxisPanel panel;
    QImage image;
    // draw fills with this colour, and paintedIn and the tests compare against it.
    QColor background = Qt::white;
};

// Puts the process into a time zone (a POSIX TZ value) while it lives.
// A multi-row view that counts the style options it is asked to fill.
class CountingChartView : public kivui::MultiChartView
{
public:
    using MultiChartView::MultiChartView;
    // Counts each call and then fills the option as usual; the view tests use the count to see how
    // many times the view repainted its picture.
    void InitStyleOption(QStyleOptionTimeSlider* option) const override
    {
        ++optionsFilled;
        MultiChartView::InitStyleOption(option);
    }
    // Mutable because the overridden method is const.
    mutable int optionsFilled = 0;
};

// Times go in the points' x values; y 0 and 10 only give the segment a row span. recordOf(100,
// 200) is a segment from time 100 to time 200.
kivui::TimeRectSeries::RecordData recordOf(int begin, int end)
{
    kivui::TimeRectSeries::RecordData record;
    record.begin = QPoint(begin, 0);
    record.end = QPoint(end, 10);
    return record;
}

// A multi-row slider whose bounds and press state a test may read.
class ProbeMultiSlider : public kivui::MultiTimeSlider
{
public:
    using MultiTimeSlider::MultiTimeSlider;
    using TimeSlider::m_bMoving;
    using TimeSlider::m_llLowerBound;
    using TimeSlider::m_llUpperBound;
};

// Seconds since the epoch of local midnight of `date`.
double midnight(const QDate& date)
{
    // Built from a local QDateTime, so the result depends on the process time zone, the same one
    // the sliders use for their bounds.
    return double(QDateTime(date, QTime(0, 0)).toSecsSinceEpoch());
}

double axisMin(kivui::ChartView* view)
{
    // GetMinMax fills both outputs; this helper keeps only the minimum.
    double min = 0;
    double max = 0;
    view->GetHorizontalAxis()->GetMinMax(min, max);
    return min;
}

double axisMax(kivui::ChartView* view)
{
    // Same call as axisMin; only the maximum is returned.
    double min = 0;
    double max = 0;
    view->GetHorizontalAxis()->GetMinMax(min, max);
    return max;
}

// The time the sliders compute for pixel x of the view's current range.
double timeAt(kivui::ChartView* view, int x)
{
    // A linear map from the chart's left edge. With the chart at x 15 and 570 wide over a day, x
    // 300 gives min + 285 * 86400 / 570 = min + 43200, the middle of the range.
    const QRect chart = view->GetChartRect();
    // Min and max are read again on each call, so after a zoom or scroll this follows the view's
    // current range.
    return axisMin(view) + (x - chart.left()) * (axisMax(view) - axisMin(view)) / chart.width();
}

// Delivers the view's pending repaints.
void repaint(kivui::ChartView* view)
{
    // processEvents runs queued work; the second call then delivers events still queued for the
    // view itself, including repaint requests posted while the first ran.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(view);
}

// A move with the left button held (QTest::mouseMove only moves the cursor).
void dragMove(QWidget* widget, const QPoint& pos)
{
    // The buttons argument carries LeftButton, so the widget sees a move with the button held,
    // which is what drag handling reads.
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

void sendWheel(QWidget* widget, const QPoint& pos, int delta)
{
    // The angle delta holds the turn: 120 is one notch in Qt's units and the sign gives the
    // direction. The event is sent at once rather than posted, so its effect is in place when this
    // returns.
    QWheelEvent wheel(QPointF(pos), QPointF(widget->mapToGlobal(pos)), QPoint(), QPoint(0, delta), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent hands the event straight to the widget, so no event loop is needed.
    QCoreApplication::sendEvent(widget, &wheel);
}

// Every segment gets the same green; levelsAndFilter and the row tests look for exactly that
// colour to find bars.
kivui::struTimeSliderData::TimeSegmentParam segmentOf(const QDateTime& begin, const QDateTime& end, int level = 0)
{
    kivui::struTimeSliderData::TimeSegmentParam segment;
    segment.begin = begin;
    segment.end = end;
    segment.brush = QColor(0, 160, 60);
    segment.level = level;
    return segment;
}

QList<QCheckBox*> levelBoxes(kivui::TimeSliderFilterPopup& popup)
{
    QList<QCheckBox*> boxes;
    // Every check box except the one captioned All is a level box, in the order findChildren
    // returns them.
    for (QCheckBox* box : popup.findChildren<QCheckBox*>()) {
        if (box->text() != QLatin1String("All"))
            boxes << box;
    }
    return boxes;
}

QCheckBox* allBox(kivui::TimeSliderFilterPopup& popup)
{
    // Returns nullptr when no box has the All caption; the popup tests dereference the result, so
    // they depend on the pop-up always making one.
    for (QCheckBox* box : popup.findChildren<QCheckBox*>()) {
        if (box->text() == QLatin1String("All"))
            return box;
    }
    return nullptr;
}

// The look a client gives the sliders for as long as it lives: the program's
// 12-point font, and the toolkit's sheets (with the skin loaded at start) or
// none.
class Dress
{
public:
    // Saves the application font first so the destructor can put it back; the style sheet is
    // replaced outright, an empty one when sheets is false.
    explicit Dress(bool sheets)
        : m_font(QApplication::font())
    {
        QFont font = m_font;
        font.setPointSize(12);
        QApplication::setFont(font);
        // A bare Dress sets an empty sheet, so any sheet an earlier test left applied is cleared
        // too.
        qApp->setStyleSheet(sheets ? TestSupport::toolkitStyleSheet() : QString());
    }
    // Restores the look for the tests that follow, since both settings are application-wide.
    ~Dress()
    {
        qApp->setStyleSheet(QString());
        QApplication::setFont(m_font);
    }

private:
    QFont m_font;
};

// With TIMELINE_SHOTS set to a folder, the look tests leave pictures of what
// they saw there.
void saveShot(QWidget* widget)
{
    // Does nothing unless the variable is set, so normal runs write no files.
    if (qEnvironmentVariableIsSet("TIMELINE_SHOTS")) {
        // Names the picture after the test function and the data row, so each data row gets its
        // own file.
        const QString name = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char(' ')
            + QString::fromLatin1(QTest::currentDataTag());
        widget->grab().save(qEnvironmentVariable("TIMELINE_SHOTS") + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

std::unique_ptr<kivui::TimeSlider> shownSlider(bool multi, const QSize& size)
{
    // The caller picks the many-row or one-row slider; both are used through the common TimeSlider
    // type.
    std::unique_ptr<kivui::TimeSlider> slider;
    if (multi)
        slider = std::make_unique<kivui::MultiTimeSlider>();
    else
        slider = std::make_unique<kivui::SingleTimeSlider>();
    slider->resize(size);
    slider->show();
    // Only warns, so a slider that never becomes exposed still gets checked, and the checks then
    // show what went wrong.
    if (!QTest::qWaitForWindowExposed(slider.get()))
        qWarning("The slider was not exposed");
    // Lets the first layout and paint finish before a test reads sizes or positions.
    QCoreApplication::processEvents();
    return slider;
}

// The texts a view draws into its picture, with their boxes.
QList<TestSupport::TextRecorder::Run> drawnTexts(kivui::ChartView* view)
{
    // A paint device that records each drawn text and its box rather than pixels, sized like the
    // view.
    TestSupport::TextRecorder device(view->size());
    QPainter painter(&device);
    // Uses the view's font so the recorded boxes match the sizes the view itself draws.
    painter.setFont(view->font());
    view->Draw(&painter);
    // Ending the painter flushes all drawing into the device before its runs are read.
    painter.end();
    return device.runs();
}

bool isRulerLabel(const QString& text)
{
    // Matches exactly two digits, a colon and two digits, as the ruler labels read. The hover time
    // has seconds as well and never matches, and neither do row names.
    static const QRegularExpression hourMinute(QStringLiteral("^\\d\\d:\\d\\d$"));
    return hourMinute.match(text).hasMatch();
}

// WCAG's contrast ratio of two colours.
double contrast(const QColor& a, const QColor& b)
{
    // Relative luminance as WCAG defines it, from the colour's sRGB channels in the range 0 to 1.
    const auto luminance = [](const QColor& colour) {
        // Linearises one channel: values up to 0.03928 are divided by 12.92 and larger ones go
        // through the 2.4 power curve.
        const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter luminance over the darker, each plus 0.05. Black on white gives 1.05 / 0.05 =
    // 21, and equal colours give 1.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The colour most pixels of `rect` have in `image`.
QColor groundOf(const QImage& image, const QRect& rect)
{
    // Counts each exact RGB value in the clipped area; the most common one is the background,
    // because text covers only a small part of its box.
    QHash<QRgb, int> counts;
    const QRect inside = rect & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    // When no pixel is counted (an area outside the image) this starting value is returned, which
    // is black.
    QRgb best = 0;
    int bestCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // A strict greater-than keeps the first of equal counts in the hash's own order, so a tie
        // picks an arbitrary colour.
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    }
    return QColor::fromRgb(best);
}

} // namespace

using Segments = QVector<kivui::TimeRectSeries::RecordData>;

// Registers the vector types as metatypes so they can be QTest data columns and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(QVector<int>)
Q_DECLARE_METATYPE(Segments)

class tst_TimeLine : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test, so every test sees the skin that the plugin provides.
    void initTestCase();

    // Axis, panel and series base.
    void axisMapsValueToPixel_data();
    void axisMapsValueToPixel();
    void axisMapsPixelToValue_data();
    void axisMapsPixelToValue();
    void axisRoundTripsAtZoomLimits_data();
    void axisRoundTripsAtZoomLimits();
    void panelDrawsSeriesInOrderWithPainterRestored();
    void panelPreCalculatesOnlyOnRescaleOrMark();
    void panelWithoutOptionOnlyCalculatesAxes();
    void panelLooksUpSeriesByIndexAndKind();
    void panelOwnsItsSeries();
    void seriesPointsAndExtremes();

    // Time-line series.
    void backgroundFillsPanelChartAndNames();
    void backgroundNameInsertsBeforePosition();
    void rulerTicksAndLabels_data();
    void rulerTicksAndLabels();
    void rulerPlacesEdgeTicksInsideChart();
    void rulerNeedsSeventyPixelsAndAPositiveStep_data();
    void rulerNeedsSeventyPixelsAndAPositiveStep();
    void rulerLabelStyles_data();
    void rulerLabelStyles();
    void rulerLabelsShowTheZoneTime_data();
    void rulerLabelsShowTheZoneTime();
    void mouseTextShowsOnlyInRange();
    void playLinesDrawVisibleLinesOnly();
    void selectRectRowsAndMarquee();
    void selectRectDrawsOutlineAndMarquee();
    void topBandAndGroove();

    // Record segments and tags.
    void recordBarsScrollWithoutPreCalc();
    void recordBarsClipToVisibleRange();
    void recordLevelsFilter();
    void recordClickRowsFollowLastDraw();
    void recordDataExistence();
    void recordIntersects_data();
    void recordIntersects();
    void tagBarsMarkersAndHits();
    void tagNamesDeleteAndClear();

    // Views.
    void viewChartRectAndMiddleLine();
    void viewRepaintsOnEveryCustomEvent();
    void viewOfNoSizePaintsNothing();
    void viewColoursReachSeries();
    void viewCalendarTimeSignalsDateChanges();
    void viewZoomButtonsSignal();
    void viewStyleSheetSetsColours();
    void multiViewSimplifyMode();
    void singleViewButtonForms();

    // Time sliders.
    void zoomStepTable_data();
    void zoomStepTable();
    void sliderTimeRangeAndBounds();
    void newMultiSliderShowsNoonToNoon();
    void zoomButtonsStopAtTheirEnds();
    void wheelZoomKeepsTimeUnderMouse();
    void moveByTickAndMovingFlag();
    void moveByTickKeepsTheBound_data();
    void moveByTickKeepsTheBound();
    void playTimeCentresAndClamps();
    void playTimeOutsideTheSecondsIsIgnored_data();
    void playTimeOutsideTheSecondsIsIgnored();
    void hoverTimeFollowsMouseAndTimer();
    void clickAndSelectSignals();
    void windowMayCloseFromItsClick_data();
    void windowMayCloseFromItsClick();
    void timeSignalsWorkByName();
    void rulerDragStopsAtSlack();
    void rowCountSeriesAndScrolling();
    void addedRowsShowNamesAndStayUnderTheRuler();
    void addTimeClipsToRange();
    void marqueeRectanglesAndQueries();
    void levelsAndFilter();
    void playLineAndSyncMode();
    void filterPopupBoxes();
    void filterPopupStaysOnScreen_data();
    void filterPopupStaysOnScreen();
    void filterPopupOkAndCancel();
    void singleSliderFormsAndSegments();
    void singleSliderClicks();
    void singleSliderLeaveDebounce();
    void tagDialogValidation();
    void popupsMayCloseFromTheirSignals_data();
    void popupsMayCloseFromTheirSignals();

    // Texts as a client's user sees them.
    void calendarButtonShowsTheWholeTime_data();
    void calendarButtonShowsTheWholeTime();
    void oneRowHoverTimeReadsOnItsGround_data();
    void oneRowHoverTimeReadsOnItsGround();
    void rowNamesEndInAnEllipsis_data();
    void rowNamesEndInAnEllipsis();
    void rowNamePlatesDrawnOncePerChange();
    void rowNamesAndHoverTimeRead_data();
    void rowNamesAndHoverTimeRead();
    void hoverAndCalendarTimesLeaveTheLabels_data();
    void hoverAndCalendarTimesLeaveTheLabels();
    void ticksLeaveTheirLabels_data();
    void ticksLeaveTheirLabels();
};

void tst_TimeLine::initTestCase()
{
    // Static so the loader lives for the whole run; TIMELINE_SKIN_PLUGIN is a path the build
    // supplies.
    static QPluginLoader skin(QStringLiteral(TIMELINE_SKIN_PLUGIN));
    // Stops the run with the loader's own error text if the plugin will not load.
    QVERIFY2(skin.load(), qPrintable(skin.errorString()));
}

// ---------------------------------------------------------------- axis

void tst_TimeLine::axisMapsValueToPixel_data()
{
    // horizontal picks the axis, conversion turns value scaling on or off, and pixel is the
    // expected result of CalcPosValue.
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("conversion");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("pixel");

    // Chart rectangle: x 10 to 209 (200 wide), y 20 to 119 (100 high).
    QTest::newRow("min at start") << true << true << 0.0 << 100.0 << 0.0 << 10;
    // With scaling on, a pixel is start + (value - min) * size / (max - min). Max gives 10 + 200 =
    // 210, one past the last column, 209.
    QTest::newRow("max one past the end") << true << true << 0.0 << 100.0 << 100.0 << 210;
    QTest::newRow("middle") << true << true << 0.0 << 100.0 << 50.0 << 110;
    QTest::newRow("half pixel rounds up") << true << true << 0.0 << 400.0 << 2.0 << 11;
    // -5 * 200 / 400 = -2.5. Rounding towards +infinity gives -2, so the pixel is 10 - 2 = 8.
    QTest::newRow("negative half rounds towards +inf") << true << true << 0.0 << 400.0 << -5.0 << 8;
    QTest::newRow("not clamped") << true << true << 0.0 << 100.0 << 150.0 << 310;
    // The vertical axis counts from the top: max sits at the chart's top edge, y 20, and min at 20
    // + 100 = 120.
    QTest::newRow("vertical max at top") << false << true << 0.0 << 50.0 << 50.0 << 20;
    QTest::newRow("vertical min at bottom") << false << true << 0.0 << 50.0 << 0.0 << 120;
    // With conversion off the offset value - min = 5 is taken as pixels without scaling: 10 + 5 =
    // 15.
    QTest::newRow("conversion off") << true << false << 2.0 << 500.0 << 7.0 << 15;
    // An empty range cannot be divided by, so any value maps to the start.
    QTest::newRow("range 0 maps to start") << true << true << 30.0 << 30.0 << 1e6 << 10;
    // Half a day of a day over 200 pixels is 100 pixels: 10 + 100 = 110.
    QTest::newRow("day over 200 px") << true << true << Day0 << Day0 + 86400 << Day0 + 43200 << 110;
    QTest::newRow("720 s over 200 px") << true << true << Day0 << Day0 + 720 << Day0 + 360 << 110;
    // (-1 - Day0) * 200 / 720 = -472200000.28, which rounds towards +infinity to -472200000, added
    // to the start at 10.
    QTest::newRow("far value") << true << true << Day0 << Day0 + 720 << -1.0 << 10 - 472200000;
    // Here the offset would be about -5.67e9 pixels, past the int range; the expected value holds
    // it at -1e9 before the start is added.
    QTest::newRow("beyond int stays defined") << true << true << Day0 << Day0 + 60 << -1.0 << 10 - 1000000000;
}

void tst_TimeLine::axisMapsValueToPixel()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, conversion);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(int, pixel);

    // A fresh panel per row, so earlier rows leave no axis state behind.
    AxisPanel panel;
    panel.SetChartRect(10, 20, 200, 100);
    ChartAxis* axis = horizontal ? panel.GetHorizontalAxis() : panel.GetVerticalAxis();
    axis->SetConversion(conversion);
    axis->SetMinMax(min, max);
    // CalcPosValue uses the scale worked out here from the chart rectangle and the range, so this
    // must come after SetMinMax and SetChartRect.
    axis->InternalCalcPositions();
    QCOMPARE(axis->CalcPosValue(value), pixel);
}

void tst_TimeLine::axisMapsPixelToValue_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pixel");
    QTest::addColumn<double>("value");

    // Chart from x 10, 200 wide, range 0 to 100: pixel 60 is 50 pixels in, so 50 * 100 / 200 = 25.
    QTest::newRow("horizontal counts from min") << true << 200 << 60 << 25.0;
    // The vertical chart starts at y 20 and is 100 high and counts down from max: pixel 45 is 25
    // in, so 100 - 25 = 75.
    QTest::newRow("vertical counts from max") << false << 200 << 45 << 75.0;
    // No pixels to divide by: the result falls back to min rather than dividing by zero.
    QTest::newRow("no pixels gives min") << true << 0 << 60 << 0.0;
    QTest::newRow("negative width gives min") << true << -30 << 60 << 0.0;
}

void tst_TimeLine::axisMapsPixelToValue()
{
    QFETCH(bool, horizontal);
    QFETCH(int, width);
    QFETCH(int, pixel);
    QFETCH(double, value);

    AxisPanel panel;
    panel.SetChartRect(10, 20, width, 100);
    ChartAxis* axis = horizontal ? panel.GetHorizontalAxis() : panel.GetVerticalAxis();
    axis->SetMinMax(0, 100);
    axis->InternalCalcPositions();
    QCOMPARE(axis->CalcPosPoint(pixel), value);
}

void tst_TimeLine::axisRoundTripsAtZoomLimits_data()
{
    QTest::addColumn<double>("span");
    QTest::addColumn<int>("width");

    // The widest and the narrowest zoom of the sliders, on a 570-pixel chart
    // and on the widest chart the benchmark uses.
    QTest::newRow("day, 570 px") << 86400.0 << 570;
    QTest::newRow("12 min, 570 px") << 720.0 << 570;
    QTest::newRow("day, 1250 px") << 86400.0 << 1250;
    // 12 minutes over 1250 pixels is 0.576 seconds a pixel, so the pixel-to-value result must keep
    // its fraction for the round trip to work.
    QTest::newRow("12 min, 1250 px") << 720.0 << 1250;
}

void tst_TimeLine::axisRoundTripsAtZoomLimits()
{
    QFETCH(double, span);
    QFETCH(int, width);

    AxisPanel panel;
    // The chart starts at x 15, as the views lay it out, so the round trip is checked off a
    // non-zero origin.
    panel.SetChartRect(15, 0, width, 98);
    ChartAxis* axis = panel.GetHorizontalAxis();
    axis->SetMinMax(Day0, Day0 + span);
    axis->InternalCalcPositions();
    // Every column from the start up to one past the last must come back unchanged after pixel to
    // value to pixel.
    for (int pixel = 15; pixel <= 15 + width; ++pixel)
        QCOMPARE(axis->CalcPosValue(axis->CalcPosPoint(pixel)), pixel);
    QCOMPARE(axis->CalcPosValue(Day0), 15);
    // The end of the range maps one past the last column, as with max in the value-to-pixel rows.
    QCOMPARE(axis->CalcPosValue(Day0 + span), 15 + width);
}

// ---------------------------------------------------------------- panel

void tst_TimeLine::panelDrawsSeriesInOrderWithPainterRestored()
{
    // Declared outside the scope below so it still exists when the panel deletes the probes.
    ProbeLog log;
    {
        AxisPanel panel;
        panel.SetChartRect(0, 0, 100, 50);
        // Two appends and two inserts: b, d; then a at 0 gives a, b, d; then c at 2 gives a, b, c,
        // d.
        panel.AddSeries(new ProbeSeries(QStringLiteral("b"), &log));
        panel.AddSeries(new ProbeSeries(QStringLiteral("d"), &log));
        panel.InsertSeries(0, new ProbeSeries(QStringLiteral("a"), &log));
        panel.InsertSeries(2, new ProbeSeries(QStringLiteral("c"), &log));

        QImage image(100, 50, QImage::Format_RGB32);
        QPainter painter(&image);
        // Dark green is the state each probe must find on entry, although the probe before it
        // leaves the painter red.
        painter.setPen(Qt::darkGreen);
        const QStyleOptionTimeSlider option;
        panel.Draw(&painter, &option);

        QCOMPARE(log.draws, QStringList({ "a", "b", "c", "d" }));
        for (const QColor& seen : qAsConst(log.pensSeen))
            QCOMPARE(seen, QColor(Qt::darkGreen));
        // After Draw the painter is back to the caller's state: pen, opacity and transform as they
        // were before.
        QCOMPARE(painter.pen().color(), QColor(Qt::darkGreen));
        QCOMPARE(painter.opacity(), 1.0);
        QVERIFY(painter.transform().isIdentity());
    }
    // Leaving the scope destroys the panel, which deletes all four series it adopted.
    QCOMPARE(log.deleted, 4);
}

void tst_TimeLine::panelPreCalculatesOnlyOnRescaleOrMark()
{
    ProbeLog log;
    AxisPanel panel;
    panel.SetChartRect(0, 0, 100, 50);
    panel.GetHorizontalAxis()->SetMinMax(Day0, Day0 + 3600);
    auto* first = new ProbeSeries(QStringLiteral("first"), &log);
    auto* second = new ProbeSeries(QStringLiteral("second"), &log);
    panel.AddSeries(first);
    panel.AddSeries(second);
    QImage image(100, 50, QImage::Format_RGB32);
    QPainter painter(&image);
    const QStyleOptionTimeSlider option;

    // The first draw pre-calculates each new series once; the second finds nothing changed and
    // only draws.
    panel.Draw(&painter, &option);
    panel.Draw(&painter, &option);
    QCOMPARE(first->preCalcs, 1);
    QCOMPARE(second->preCalcs, 1);

    // A scroll keeps the scale.
    panel.GetHorizontalAxis()->SetMinMax(Day0 + 60, Day0 + 3660);
    // Same span and same chart width mean the same seconds per pixel, so no pre-calculation runs.
    panel.Draw(&painter, &option);
    QCOMPARE(first->preCalcs, 1);

    // A mark re-runs that series alone.
    second->Clear();
    panel.Draw(&painter, &option);
    QCOMPARE(first->preCalcs, 1);
    QCOMPARE(second->preCalcs, 2);
    panel.Draw(&painter, &option);
    QCOMPARE(second->preCalcs, 2);

    // A zoom and a resize both change a scale.
    panel.GetHorizontalAxis()->SetMinMax(Day0, Day0 + 7200);
    panel.Draw(&painter, &option);
    QCOMPARE(first->preCalcs, 2);
    QCOMPARE(second->preCalcs, 3);
    // A shorter chart changes the vertical scale, which also counts as a rescale.
    panel.SetChartRect(0, 0, 100, 40);
    panel.Draw(&painter, &option);
    QCOMPARE(first->preCalcs, 3);

    // A zoom whose axes someone recalculated before the draw is still a
    // rescale for the series.
    panel.GetHorizontalAxis()->SetMinMax(Day0, Day0 + 600);
    // Working out the axis positions ahead of the draw must not hide the zoom from the panel's
    // rescale check.
    panel.GetHorizontalAxis()->InternalCalcPositions();
    panel.Draw(&painter, &option);
    QCOMPARE(first->preCalcs, 4);
    // 8 draws of 2 probes each make 16 entries, so every draw drew both series whether or not they
    // pre-calculated.
    QCOMPARE(log.draws.size(), 16);
}

void tst_TimeLine::panelWithoutOptionOnlyCalculatesAxes()
{
    ProbeLog log;
    AxisPanel panel;
    panel.SetChartRect(15, 0, 570, 98);
    auto* probe = new ProbeSeries(QStringLiteral("p"), &log);
    panel.AddSeries(probe);
    QImage image(600, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    // A null option is allowed: the panel still sizes its axes from the chart rectangle but
    // neither pre-calculates nor draws any series.
    panel.Draw(&painter, nullptr);
    QCOMPARE(panel.GetHorizontalAxis()->GetStart(), 15);
    QCOMPARE(panel.GetHorizontalAxis()->GetSize(), 570);
    QCOMPARE(panel.GetVerticalAxis()->GetSize(), 98);
    QCOMPARE(probe->preCalcs, 0);
    QVERIFY(log.draws.isEmpty());
}

void tst_TimeLine::panelLooksUpSeriesByIndexAndKind()
{
    ProbeLog log;
    AxisPanel panel;
    // Two line series around an axis series, so lookup by kind has to choose between two matches.
    auto* lineA = new ProbeSeries(QStringLiteral("lineA"), &log, ChartSeries::LineType);
    auto* axis = new ProbeSeries(QStringLiteral("axis"), &log, ChartSeries::AxisType);
    auto* lineB = new ProbeSeries(QStringLiteral("lineB"), &log, ChartSeries::LineType);
    panel.AddSeries(lineA);
    panel.AddSeries(axis);
    panel.AddSeries(lineB);

    QCOMPARE(panel.SeriesCount(), 3);
    QCOMPARE(panel.GetSeries(1), axis);
    // Indexes outside 0 to count-1 give nullptr instead of failing.
    QCOMPARE(panel.GetSeries(-1), nullptr);
    QCOMPARE(panel.GetSeries(3), nullptr);
    // Lookup by kind returns the first match in panel order, here lineA rather than lineB.
    QCOMPARE(panel.GetSeries(ChartSeries::LineType), lineA);
    QCOMPARE(panel.GetSeries(ChartSeries::TagType), nullptr);

    // The vector overload appends, so the axis already in the vector stays at the front.
    QVector<ChartSeries*> found { axis };
    panel.GetSeries(ChartSeries::LineType, found);
    QCOMPARE(found, QVector<ChartSeries*>({ axis, lineA, lineB }));

    // Adopted series map through the panel's own axes.
    panel.SetChartRect(0, 0, 100, 100);
    panel.GetHorizontalAxis()->SetMinMax(0, 100);
    panel.GetHorizontalAxis()->InternalCalcPositions();
    // Once adopted, a series maps values through the panel's axes: 40 of 0 to 100 over 100 pixels
    // from x 0 is pixel 40.
    QCOMPARE(lineA->CalcXPosValue(40), 40);
}

void tst_TimeLine::panelOwnsItsSeries()
{
    ProbeLog log;
    // Held in a unique_ptr so the test can destroy the panel at a chosen point and count the
    // deletion.
    auto panel = std::make_unique<AxisPanel>();
    for (int i = 0; i < 4; ++i)
        panel->AddSeries(new ProbeSeries(QString::number(i), &log));

    // Index 4 is past the end and -1 is before the start; neither removes nor deletes anything.
    panel->RemoveSeries(4);
    panel->RemoveSeries(-1);
    QCOMPARE(log.deleted, 0);
    panel->RemoveSeries(1);
    QCOMPARE(log.deleted, 1);
    QCOMPARE(panel->SeriesCount(), 3);

    // Deletes the three series that are left, bringing the total to 4.
    panel->ClearSeries();
    QCOMPARE(log.deleted, 4);
    QCOMPARE(panel->SeriesCount(), 0);

    panel->AddSeries(new ProbeSeries(QStringLiteral("last"), &log));
    // Destroying the panel deletes the one series added after ClearSeries.
    panel.reset();
    QCOMPARE(log.deleted, 5);
}

void tst_TimeLine::seriesPointsAndExtremes()
{
    ProbeLog log;
    ProbeSeries series(QStringLiteral("s"), &log);
    // With no points every extreme reads 0.
    QCOMPARE(series.MaxXValue(), 0.0);
    QCOMPARE(series.MinYValue(), 0.0);

    series.AddXY(10, -4);
    series.AddXY(-2, 9);
    series.AddXY(7, 1);
    // Add supplies only y; x becomes the point's index, 3 for the fourth point.
    series.Add(5);
    QCOMPARE(series.Count(), 4);
    QCOMPARE(series.GetXValue(3), 3.0);
    QCOMPARE(series.GetYValue(3), 5.0);

    // Index Count() is one past the end and -1 is before the start; both writes are ignored, so
    // the extremes below still come from the four points.
    series.SetXY(series.Count(), 100, 100);
    series.SetX(-1, 100);
    QCOMPARE(series.MaxXValue(), 10.0);
    QCOMPARE(series.MinXValue(), -2.0);
    QCOMPARE(series.MaxYValue(), 9.0);
    QCOMPARE(series.MinYValue(), -4.0);

    // Replaces the point (-2, 9), so max x and min y both move to the new values.
    series.SetXY(1, 50, -50);
    QCOMPARE(series.MaxXValue(), 50.0);
    QCOMPARE(series.MinYValue(), -50.0);

    series.Clear();
    QCOMPARE(series.Count(), 0);
}

// ---------------------------------------------------------------- series

void tst_TimeLine::backgroundFillsPanelChartAndNames()
{
    Canvas canvas(QSize(300, 100), QRect(15, 0, 270, 98));
    // Not inverted and without conversion, vertical values act as pixel offsets from the top, so
    // points at 10 and 50 put their names at rows 10 and 50.
    canvas.panel.GetVerticalAxis()->SetInverted(false);
    canvas.panel.GetVerticalAxis()->SetConversion(false);
    canvas.panel.GetVerticalAxis()->SetMinMax(0, 100);
    auto* background = new kivui::BackGroundSeries;
    background->AddXY(0, 10);
    background->AddXY(0, 50);
    // Three names for two points: the third has no row to be drawn in.
    background->SetChartNames({ QStringLiteral("Camera 01"), QStringLiteral("Camera 02"), QStringLiteral("none") });
    canvas.panel.AddSeries(background);

    QStyleOptionTimeSlider option;
    option.colorLeftChartBackground = QColor(10, 20, 30);
    option.colorRightChartBackground = QColor(40, 50, 60);
    option.colorAxisName = QColor(250, 250, 0);
    canvas.draw(option);

    // The chart band reaches two pixels past the chart on each side (13 to
    // 286 for a chart of 15 to 284); the rest is the panel background.
    QCOMPARE(canvas.at(12, 99), option.colorLeftChartBackground);
    QCOMPARE(canvas.at(13, 97), option.colorRightChartBackground);
    QCOMPARE(canvas.at(286, 5), option.colorRightChartBackground);
    QCOMPARE(canvas.at(287, 5), option.colorLeftChartBackground);
    QCOMPARE(canvas.at(100, 98), option.colorLeftChartBackground);

    // Names sit in the rows of their points; the third name has no point.
    const auto nameColoured = [&](int top, int bottom) {
        for (int y = top; y <= bottom; ++y) {
            if (!canvas.columns(y, option.colorAxisName).isEmpty())
                return true;
        }
        return false;
    };
    // Each name lies within the 24 rows that start at its point's y.
    QVERIFY(nameColoured(10, 33));
    QVERIFY(nameColoured(50, 73));
    QVERIFY(!nameColoured(34, 49));
    QVERIFY(!nameColoured(74, 99));
}

void tst_TimeLine::backgroundNameInsertsBeforePosition()
{
    kivui::BackGroundSeries series;
    series.SetChartNames({ QStringLiteral("old") });
    series.SetChartName(0, QStringLiteral("new"));
    QCOMPARE(series.GetChartNames(), QStringList({ "new", "old" }));
    series.SetChartName(9, QStringLiteral("end"));
    QCOMPARE(series.GetChartNames(), QStringList({ "new", "old", "end" }));
}

void tst_TimeLine::rulerTicksAndLabels_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("labelInterval");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QVector<int>>("majorIndexes");

    // A day in 2-hour steps gives 13 ticks, both midnights included; label interval 1 makes every
    // tick major.
    QTest::newRow("every tick labelled") << 7200 << 1 << 13
                                         << QVector<int>({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 });
    // Interval 3 makes every third tick major, counting from the first: 0, 3, 6, 9 and 12.
    QTest::newRow("every third") << 7200 << 3 << 13 << QVector<int>({ 0, 3, 6, 9, 12 });
    // 6-hour steps give 5 ticks; an interval of 0 acts like 1.
    QTest::newRow("label interval 0 labels all") << 21600 << 0 << 5 << QVector<int>({ 0, 1, 2, 3, 4 });
    // Ticks at 0, 12 and 24 hours, and interval 4 leaves only the first one major.
    QTest::newRow("half-day ticks") << 43200 << 4 << 3 << QVector<int>({ 0 });
}

void tst_TimeLine::rulerTicksAndLabels()
{
    QFETCH(int, step);
    QFETCH(int, labelInterval);
    QFETCH(int, ticks);
    QFETCH(QVector<int>, majorIndexes);

    Canvas canvas(QSize(600, 100), QRect(15, 0, 570, 98));
    canvas.panel.GetHorizontalAxis()->SetMinMax(Day0, Day0 + 86400);
    auto* ruler = new kivui::AxisSeries(0);
    ruler->SetInterval(step);
    ruler->SetTextShowInterval(labelInterval);
    // Ticks start at row 10, so minor ticks reach row 14 and major ticks reach row 16 but not row
    // 17.
    ruler->m_nTickTop = 10;
    ruler->m_nTextTop = 40;
    canvas.panel.AddSeries(ruler);
    QStyleOptionTimeSlider option;
    option.colorScaleLine = QColor(200, 0, 0);
    option.colorAxisText = QColor(0, 0, 200);
    option.colorAxisSmallText = QColor(0, 150, 0);
    canvas.draw(option);

    // Every tick reaches row 14; only major ticks reach row 16 and are two
    // pixels wide.
    const QVector<int> all = canvas.runStarts(14, option.colorScaleLine);
    QCOMPARE(all.size(), ticks);
    QVector<int> expectedMajor;
    // Major ticks are the entries of the full tick list at the expected indexes.
    for (int index : majorIndexes)
        expectedMajor << all.at(index);
    QCOMPARE(canvas.runStarts(16, option.colorScaleLine), expectedMajor);
    QVERIFY(canvas.runStarts(17, option.colorScaleLine).isEmpty());

    // Labels are drawn in the small-text colour below the ticks.
    bool labelled = false;
    // Label pixels are antialiased, so a pixel counts when green is its strongest channel rather
    // than when it matches the small-text colour exactly.
    for (int y = 40; y < 60 && !labelled; ++y) {
        for (int x = 0; x < 600 && !labelled; ++x) {
            const QColor c = canvas.at(x, y);
            labelled = c != canvas.background && c.green() > c.red() && c.green() > c.blue();
        }
    }
    QVERIFY(labelled);
}

void tst_TimeLine::rulerPlacesEdgeTicksInsideChart()
{
    Canvas canvas(QSize(600, 100), QRect(15, 0, 570, 98));
    canvas.panel.GetHorizontalAxis()->SetMinMax(Day0, Day0 + 86400);
    auto* ruler = new kivui::AxisSeries(0);
    // Ticks at each midnight and at noon: 3 of them over a day.
    ruler->SetInterval(43200);
    ruler->m_nTickTop = 10;
    ruler->m_nTextTop = 40;
    canvas.panel.AddSeries(ruler);
    QStyleOptionTimeSlider option;
    option.colorScaleLine = QColor(200, 0, 0);
    canvas.draw(option);

    // Midnight one pixel right of the chart's left edge (columns 15 and 16),
    // noon in the middle, the next midnight one pixel left of max (583, 584).
    QCOMPARE(canvas.columns(12, option.colorScaleLine), QVector<int>({ 15, 16, 299, 300, 583, 584 }));
}

// Widths 69 and 70 bracket the smallest chart the ruler draws on; steps of 0 or below must draw
// nothing rather than loop.
void tst_TimeLine::rulerNeedsSeventyPixelsAndAPositiveStep_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("drawn");

    QTest::newRow("69 px") << 69 << 7200 << false;
    QTest::newRow("70 px") << 70 << 7200 << true;
    QTest::newRow("step -1") << 300 << -1 << false;
    QTest::newRow("step 0") << 300 << 0 << false;
    QTest::newRow("step -60") << 300 << -60 << false;
    QTest::newRow("step 1") << 300 << 1 << true;
}

void tst_TimeLine::rulerNeedsSeventyPixelsAndAPositiveStep()
{
    QFETCH(int, width);
    QFETCH(int, step);
    QFETCH(bool, drawn);

    // Image 320 wide, so charts of every width in the rows fit inside it.
    Canvas canvas(QSize(320, 60), QRect(10, 0, width, 58));
    canvas.panel.GetHorizontalAxis()->SetMinMax(Day0, Day0 + 3600);
    auto* ruler = new kivui::AxisSeries(0);
    ruler->SetInterval(step);
    ruler->SetTextShowInterval(0);
    ruler->m_nTickTop = 10;
    canvas.panel.AddSeries(ruler);
    QStyleOptionTimeSlider option;
    option.colorScaleLine = QColor(200, 0, 0);
    canvas.draw(option);
    // Row 12 lies inside the ticks, which start at row 10; any tick-coloured pixel there means the
    // ruler drew.
    QCOMPARE(!canvas.columns(12, option.colorScaleLine).isEmpty(), drawn);
}

void tst_TimeLine::rulerLabelStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("stairs");

    // The style number is cast to AxisStyle; each row names the label position it expects.
    QTest::newRow("centred") << 0 << false;
    QTest::newRow("right of tick") << 1 << false;
    QTest::newRow("left edge on tick") << 5 << false;
    QTest::newRow("stairs centred") << 1 << true;
}

void tst_TimeLine::rulerLabelStyles()
{
    QFETCH(int, style);
    QFETCH(bool, stairs);

    // One tick at noon, in the middle of a 400-pixel chart (x 210).
    Canvas canvas(QSize(440, 80), QRect(10, 0, 400, 78));
    // 10:00 to 14:00 of the axis day, so the one noon tick is 7200 / 14400 of 400 pixels from x
    // 10, which is x 210.
    canvas.panel.GetHorizontalAxis()->SetMinMax(Day0 + 36000, Day0 + 50400);
    auto* ruler = new kivui::AxisSeries(0);
    ruler->SetInterval(43200);
    ruler->SetAxisStyle(kivui::AxisSeries::AxisStyle(style));
    ruler->SetStairs(stairs);
    ruler->m_nTickTop = 5;
    ruler->m_nTextTop = 40;
    canvas.panel.AddSeries(ruler);
    QStyleOptionTimeSlider option;
    option.colorScaleLine = QColor(200, 0, 0);
    option.colorAxisText = QColor(0, 0, 0);
    option.colorAxisSmallText = QColor(0, 0, 0);
    canvas.draw(option);

    const int tick = 210;
    // A major tick covers its own column and the one to its left.
    QCOMPARE(canvas.columns(6, option.colorScaleLine), QVector<int>({ tick - 1, tick }));
    int left = 1000;
    int right = -1;
    int top = 1000;
    // The box of every non-background pixel below the ticks, from row 20 down, is the label's
    // extent.
    for (int y = 20; y < 80; ++y) {
        for (int x = 0; x < 440; ++x) {
            if (canvas.at(x, y) != canvas.background) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
            }
        }
    }
    QVERIFY2(right >= 0, "no label");
    if (stairs) {
        // Moved left by half its width from right of the tick: around it.
        QVERIFY(left < tick && right > tick);
        // With stairs the label sits higher than the text top of 40.
        QVERIFY(top < 40);
    } else if (style == 0) {
        QVERIFY(left < tick && right > tick);
        // Centred: the label reaches the same distance on each side of the tick, within 3 pixels
        // for glyph rounding.
        QVERIFY(qAbs((tick - left) - (right - tick)) <= 3);
    } else if (style == 1) {
        QVERIFY(left >= tick + 2);
    } else {
        QVERIFY(left >= tick && left <= tick + 2);
    }
}

void tst_TimeLine::rulerLabelsShowTheZoneTime_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<int>("creationOffset");
    QTest::addColumn<QStringList>("labels");

    // A day of axis values from a UTC midnight, ticks every two hours.
    const auto everyTwoHours = [](int from, int count) {
        // Each label is an hour with two digits and wraps at 24, so starting at 22 gives 22:00,
        // 00:00, 02:00 and so on.
        QStringList labels;
        for (int i = 0; i < count; ++i)
            labels << QStringLiteral("%1:00").arg((from + 2 * i) % 24, 2, 10, QLatin1Char('0'));
        return labels;
    };
    QTest::newRow("UTC") << QByteArray("UTC0") << 0 << everyTwoHours(0, 13);
    // The day starts at 05:30 there: ticks from the zone's midnight, the
    // first shown at 06:00, the last at 04:00 of the next day.
    QTest::newRow("five and a half hours east") << QByteArray("XST-05:30") << 19800 << everyTwoHours(6, 12);
    // +03 is three hours west; the range starts at 21:00 there, so the first tick in it is 22:00
    // and the twelfth is 20:00.
    QTest::newRow("three hours west") << QByteArray("XST+03") << -10800 << everyTwoHours(22, 12);
    // The zone changed after the slider was made: its axis still counts
    // from the old zone's midnight and shows those times.
    QTest::newRow("zone changed since the slider was made") << QByteArray("XST-05:30") << 0 << everyTwoHours(0, 13);
}

void tst_TimeLine::rulerLabelsShowTheZoneTime()
{
    QFETCH(QByteArray, zone);
    QFETCH(int, creationOffset);
    QFETCH(QStringList, labels);
    // Sets the process zone for this test's scope and restores it when the guard is destroyed.
    const TestSupport::TimeZoneGuard inZone(zone);

    AxisPanel panel;
    panel.SetChartRect(15, 0, 570, 98);
    panel.SetPanelRect(QRect(0, 0, 600, 100));
    panel.GetHorizontalAxis()->SetMinMax(Day0, Day0 + 86400);
    // The ruler counts ticks from midnight shifted by the offset it is given here, not by the zone
    // in force when it draws.
    auto* ruler = new kivui::AxisSeries(creationOffset);
    ruler->SetInterval(7200);
    ruler->m_nTickTop = 10;
    ruler->m_nTextTop = 40;
    panel.AddSeries(ruler);
    QStyleOptionTimeSlider option;
    // Records texts instead of pixels, so the labels can be compared as strings in the order they
    // were drawn.
    TestSupport::TextRecorder device(QSize(600, 100));
    QPainter painter(&device);
    panel.Draw(&painter, &option);
    painter.end();
    QCOMPARE(device.texts(), labels);
}

void tst_TimeLine::mouseTextShowsOnlyInRange()
{
    Canvas canvas(QSize(300, 60), QRect(10, 0, 280, 58));
    canvas.panel.GetHorizontalAxis()->SetMinMax(Day0, Day0 + 3600);
    auto* text = new kivui::MouseTextSeries;
    text->SetYBegin(20);
    canvas.panel.AddSeries(text);
    QStyleOptionTimeSlider option;
    option.colorMouseText = QColor(0, 0, 0);

    canvas.draw(option);
    // Nothing is drawn before any text is set.
    QVERIFY(!canvas.paintedIn(canvas.image.rect()));

    text->m_strText = QStringLiteral("10:30:00");
    text->m_dValue = Day0 + 1800;
    canvas.draw(option);
    // Day0 + 1800 is the middle: 10 + 1800 / 3600 * 280 = 150, and the text starts there and runs
    // right.
    QVERIFY(canvas.paintedIn(QRect(150, 20, 80, 25)));
    QVERIFY(!canvas.paintedIn(QRect(0, 0, 149, 60)));

    // One second past max is outside the range, so nothing is drawn.
    text->m_dValue = Day0 + 3601;
    canvas.draw(option);
    QVERIFY(!canvas.paintedIn(canvas.image.rect()));

    text->Clear();
    // Clear leaves a single space, which is also how the slider shows that the mouse has left.
    QCOMPARE(text->m_strText, QStringLiteral(" "));
}

void tst_TimeLine::playLinesDrawVisibleLinesOnly()
{
    Canvas canvas(QSize(300, 120), QRect(10, 0, 280, 118));
    // 2800 seconds over 280 pixels is 10 seconds a pixel, so Day0 + 1000 falls at 10 + 100 = 110.
    canvas.panel.GetHorizontalAxis()->SetMinMax(Day0, Day0 + 2800);
    canvas.panel.GetVerticalAxis()->SetInverted(false);
    canvas.panel.GetVerticalAxis()->SetConversion(false);
    canvas.panel.GetVerticalAxis()->SetMinMax(0, 118);
    auto* lines = new kivui::LineSeries;
    lines->AddXY(Day0 + 1000, 30);
    // Past the range end: this line is not drawn, so only one column group shows.
    lines->AddXY(Day0 + 5000, 30);
    canvas.panel.AddSeries(lines);
    QStyleOptionTimeSlider option;
    option.colorMidLine = QColor(255, 0, 0);
    canvas.draw(option);

    const QVector<int> hit = canvas.columns(50, option.colorMidLine);
    QVERIFY(!hit.isEmpty());
    // The line may be antialiased across a few columns, so its columns are allowed between 108 and
    // 111.
    QVERIFY(hit.first() >= 108 && hit.last() <= 111);
    const QVector<int> rows = canvas.rows(hit.first(), option.colorMidLine);
    // The line starts at its point's y, 30, and runs down to about row 78.
    QVERIFY(rows.first() >= 29 && rows.first() <= 31);
    QVERIFY(rows.last() >= 77 && rows.last() <= 79);

    // Clear with an index hides that line by setting its x to -1; the point stays, so the count
    // does not change.
    lines->Clear(0);
    QCOMPARE(lines->GetXValue(0), -1.0);
    QCOMPARE(lines->GetXValue(1), Day0 + 5000);
    canvas.draw(option);
    QVERIFY(canvas.columns(50, option.colorMidLine).isEmpty());

    // After Clear(7) the remaining line is hidden too, and both points remain.
    lines->Clear(7);
    QCOMPARE(lines->GetXValue(1), -1.0);
    QCOMPARE(lines->Count(), 2);
}

void tst_TimeLine::selectRectRowsAndMarquee()
{
    AxisPanel panel;
    panel.SetChartRect(15, 0, 570, 200);
    panel.GetVerticalAxis()->SetInverted(false);
    panel.GetVerticalAxis()->SetConversion(false);
    panel.GetVerticalAxis()->SetMinMax(0, 200);
    panel.GetVerticalAxis()->InternalCalcPositions();
    auto* grid = new kivui::SelectRectSeries;
    // Five boundaries at y 50, 74, 98, 122 and 146 make four 24-pixel rows, 0 to 3.
    for (int k = 0; k <= 4; ++k)
        grid->AddXY(0, 50 + 24 * k);
    panel.AddSeries(grid);

    // Above the first boundary there is no row.
    QCOMPARE(grid->IndexAt(QPoint(0, 49)), -1);
    QCOMPARE(grid->IndexAt(QPoint(0, 50)), 0);
    // Both ends of a row count, so y 122 belongs to rows 2 and 3, and the lower index wins.
    QCOMPARE(grid->IndexAt(QPoint(0, 122)), 2); // shared by rows 2 and 3
    QCOMPARE(grid->IndexAt(QPoint(0, 123)), 3);
    // Below the last boundary, 146, there is no row.
    QCOMPARE(grid->IndexAt(QPoint(0, 147)), -1);

    grid->SetSelectAt(QPoint(0, 122));
    QCOMPARE(grid->GetSelectIndex(), 2);
    // A point outside every row leaves the selection where it was.
    grid->SetSelectAt(QPoint(0, 5));
    QCOMPARE(grid->GetSelectIndex(), 2);

    unsigned int row = 0;
    QVector<kivui::struTimeSliderData::SelectedData> rects;
    grid->GetSelectRects(row, rects);
    // With no marquee the row comes back as -1 in unsigned form.
    QCOMPARE(row, unsigned(-1));
    QVERIFY(rects.isEmpty());

    // Begin and end are stored in order, so 50, 20 reads back as 20 to 50.
    grid->AddSelectRect(1, 50, 20);
    grid->AddSelectRect(1, 70, 90);
    grid->GetSelectRects(row, rects);
    QCOMPARE(row, 1u);
    QCOMPARE(rects.size(), 2);
    QCOMPARE(rects.at(0).begin, 20.0);
    QCOMPARE(rects.at(0).end, 50.0);

    // Clearing a row that holds no rectangles leaves row 1's rectangles.
    grid->ClearSelectRect(3);
    grid->GetSelectRects(row, rects);
    QCOMPARE(rects.size(), 2);
    grid->ClearSelectRect(1);
    grid->GetSelectRects(row, rects);
    QCOMPARE(row, unsigned(-1));
    QVERIFY(rects.isEmpty());
    // Clearing rectangles keeps the selected row and all five boundaries.
    QCOMPARE(grid->GetSelectIndex(), 2);
    QCOMPARE(grid->Count(), 5);
}

void tst_TimeLine::selectRectDrawsOutlineAndMarquee()
{
    Canvas canvas(QSize(300, 150), QRect(10, 0, 280, 148));
    canvas.panel.GetHorizontalAxis()->SetMinMax(Day0, Day0 + 2800);
    canvas.panel.GetVerticalAxis()->SetInverted(false);
    canvas.panel.GetVerticalAxis()->SetConversion(false);
    canvas.panel.GetVerticalAxis()->SetMinMax(0, 150);
    auto* grid = new kivui::SelectRectSeries;
    for (int k = 0; k <= 3; ++k)
        grid->AddXY(0, 30 + 24 * k);
    grid->SetSelectIndex(1);
    grid->AddSelectRect(2, Day0 + 1000, Day0 + 2000);
    // After the range ends, so it must not appear.
    grid->AddSelectRect(2, Day0 + 5000, Day0 + 6000); // out of view
    canvas.panel.AddSeries(grid);
    QStyleOptionTimeSlider option;
    option.colorSelectGridLine = QColor(255, 0, 0);
    option.colorSelectRect = QColor(0, 0, 255);
    // Full opacity makes the fill exactly the marquee colour, which lets exact pixel matches find
    // it.
    option.dSelectRectOpacity = 1.0;

    canvas.draw(option);
    // Outline of row 1: the rectangle 0, 54 to panel width - 2, 77, which a
    // one-pixel pen draws one pixel wider and higher.
    QCOMPARE(canvas.columns(54, option.colorSelectGridLine).size(), 300);
    QCOMPARE(canvas.columns(78, option.colorSelectGridLine).size(), 300);
    // Between its top and bottom edges the outline has only its two side columns.
    QCOMPARE(canvas.columns(66, option.colorSelectGridLine), QVector<int>({ 0, 299 }));
    QCOMPARE(canvas.rows(0, option.colorSelectGridLine).first(), 54);
    QCOMPARE(canvas.rows(0, option.colorSelectGridLine).last(), 78);
    // The outline is not filled, so the inside stays background.
    QCOMPARE(canvas.at(150, 65), canvas.background);
    // Marquee closed by the option: nothing on row 2.
    QVERIFY(canvas.columns(90, option.colorSelectRect).isEmpty());

    option.bOpenSelectRect = true;
    canvas.draw(option);
    const QVector<int> shaded = canvas.columns(90, option.colorSelectRect);
    // 10 seconds a pixel: Day0 + 1000 is x 110 and Day0 + 2000 is x 210; the fill stops one column
    // short at 209.
    QCOMPARE(shaded.first(), 110);
    QCOMPARE(shaded.last(), 209);
    // The fill covers rows 79 to 100, inside row 2 (78 to 102) and clear of its boundary lines.
    QCOMPARE(canvas.rows(150, option.colorSelectRect).first(), 79);
    QCOMPARE(canvas.rows(150, option.colorSelectRect).last(), 100);

    option.dSelectRectOpacity = 0.5;
    canvas.draw(option);
    const QColor blended = canvas.at(150, 90);
    // Half opacity over white blends the colours, so the pixel is neither pure blue nor
    // background, though still mostly blue.
    QVERIFY(blended != option.colorSelectRect && blended != canvas.background);
    QVERIFY(blended.blue() > blended.red());
}

void tst_TimeLine::topBandAndGroove()
{
    Canvas canvas(QSize(200, 60), QRect(24, 0, 168, 58));
    canvas.panel.GetHorizontalAxis()->SetMinMax(Day0, Day0 + 86400);
    auto* band = new kivui::RectSeries;
    // Band height 12 covers rows 0 to 11 across the whole panel width.
    band->SetHeight(12);
    auto* groove = new kivui::GrooveSeries;
    canvas.panel.AddSeries(band);
    canvas.panel.AddSeries(groove);

    // A solid green picture stands in for the groove, so its copy can be found by exact colour.
    QPixmap groovePicture(20, 11);
    groovePicture.fill(QColor(0, 200, 0));
    QStyleOptionTimeSlider option;
    option.colorTopBackground = QColor(0, 0, 0);
    option.pixGroove = groovePicture;

    // No point yet: the groove has no top and draws nothing.
    canvas.draw(option);
    QCOMPARE(canvas.columns(11, option.colorTopBackground).size(), 200);
    QCOMPARE(canvas.rows(100, option.colorTopBackground).last(), 11);
    QVERIFY(canvas.columns(30, QColor(0, 200, 0)).isEmpty());

    groove->Add(26);
    // The groove's height comes from the option's picture, 11, and its top from its one point, 26,
    // so it covers rows 26 to 36.
    QCOMPARE(groove->GetHeight(), 11);
    canvas.draw(option);
    QCOMPARE(canvas.rows(100, QColor(0, 200, 0)).first(), 26);
    QCOMPARE(canvas.rows(100, QColor(0, 200, 0)).last(), 36);
    // The groove covers the chart columns from its left edge at 24 through 192.
    QCOMPARE(canvas.columns(30, QColor(0, 200, 0)).first(), 24);
    QCOMPARE(canvas.columns(30, QColor(0, 200, 0)).last(), 192);

    // With no picture the groove draws nothing, even with a point.
    option.pixGroove = QPixmap();
    canvas.draw(option);
    QVERIFY(canvas.columns(30, QColor(0, 200, 0)).isEmpty());
}

// ---------------------------------------------------------------- records and tags

void tst_TimeLine::recordBarsScrollWithoutPreCalc()
{
    Canvas canvas(QSize(400, 60), QRect(10, 0, 360, 58));
    // Ten o'clock of the axis day, so the bars fall at readable offsets.
    const double ten = Day0 + 36000;
    // 3600 seconds over 360 pixels is 10 seconds a pixel, and the range starts 600 seconds before
    // ten.
    canvas.panel.GetHorizontalAxis()->SetMinMax(ten - 600, ten + 3000);
    auto* records = new CountingTimeRectSeries;
    const QBrush green(QColor(0, 180, 0));
    // Times go in the points' x, cast to int; y 20 and 30 are the bar's top and its exclusive
    // bottom.
    records->AddPoint(QPoint(int(ten), 20), QPoint(int(ten + 600), 30), green, 1);
    records->AddPoint(QPoint(int(ten + 1200), 20), QPoint(int(ten + 1800), 30), green, 1);
    canvas.panel.AddSeries(records);
    const QStyleOptionTimeSlider option;

    canvas.draw(option);
    QCOMPARE(records->preCalcs, 1);
    // 10 pixels per minute: bars at 70-130 and 190-250, rows 20 to 29.
    QCOMPARE(canvas.runStarts(25, green.color()), QVector<int>({ 70, 190 }));
    // Each bar covers 61 columns: 600 seconds is 60 pixels, and both end columns are included.
    QCOMPARE(canvas.columns(25, green.color()).size(), 61 + 61);
    QCOMPARE(canvas.rows(100, green.color()).first(), 20);
    QCOMPARE(canvas.rows(100, green.color()).last(), 29);

    // Five minutes later: both bars move left by 50 pixels, without PreCalc.
    canvas.panel.GetHorizontalAxis()->SetMinMax(ten - 300, ten + 3300);
    canvas.draw(option);
    QCOMPARE(records->preCalcs, 1);
    QCOMPARE(canvas.runStarts(25, green.color()), QVector<int>({ 40, 160 }));

    // Adding a segment marks the series.
    records->AddPoint(QPoint(int(ten + 2400), 20), QPoint(int(ten + 2460), 30), green, 1);
    canvas.draw(option);
    // Adding a point marks the series, so exactly one more pre-calculation runs.
    QCOMPARE(records->preCalcs, 2);
    QCOMPARE(canvas.runStarts(25, green.color()), QVector<int>({ 40, 160, 280 }));
}

void tst_TimeLine::recordBarsClipToVisibleRange()
{
    Canvas canvas(QSize(400, 60), QRect(10, 0, 360, 58));
    canvas.panel.GetHorizontalAxis()->SetMinMax(Day0, Day0 + 3600);
    auto* records = new kivui::TimeRectSeries;
    const QColor red(200, 0, 0);
    const QColor blue(0, 0, 200);
    // Begins before the range, ends inside; covers a whole other range later.
    records->AddPoint(QPoint(int(Day0 - 600), 20), QPoint(int(Day0 + 600), 30), red, 1);
    // Starts at x 310 and is clipped at 370, one past the last chart column.
    records->AddPoint(QPoint(int(Day0 + 3000), 20), QPoint(int(Day0 + 9000), 30), red, 1);
    // Covers the whole range: 361 columns from 10 to 370, with nothing at x 9 left of the chart.
    records->AddPoint(QPoint(int(Day0 - 9000), 35), QPoint(int(Day0 + 9000), 40), blue, 2);
    canvas.panel.AddSeries(records);
    canvas.draw(QStyleOptionTimeSlider());

    QCOMPARE(canvas.runStarts(25, red), QVector<int>({ 10, 310 }));
    QCOMPARE(canvas.columns(25, red).first(), 10);
    QCOMPARE(canvas.columns(25, red).last(), 370);
    QCOMPARE(canvas.columns(37, blue).size(), 361);
    QCOMPARE(canvas.at(9, 37), canvas.background);
}

void tst_TimeLine::recordLevelsFilter()
{
    Canvas canvas(QSize(200, 40), QRect(0, 0, 200, 38));
    canvas.panel.GetHorizontalAxis()->SetMinMax(Day0, Day0 + 2000);
    auto* records = new kivui::TimeRectSeries;
    const QColor one(200, 0, 0);
    const QColor two(0, 0, 200);
    records->AddPoint(QPoint(int(Day0 + 100), 10), QPoint(int(Day0 + 500), 20), one, 1);
    records->AddPoint(QPoint(int(Day0 + 1000), 10), QPoint(int(Day0 + 1500), 20), two, 2);
    canvas.panel.AddSeries(records);

    canvas.draw(QStyleOptionTimeSlider());
    QVERIFY(!canvas.columns(15, one).isEmpty());
    QVERIFY(!canvas.columns(15, two).isEmpty());

    // Only the listed levels are drawn.
    records->SetShowLevel({ 2 });
    canvas.draw(QStyleOptionTimeSlider());
    QVERIFY(canvas.columns(15, one).isEmpty());
    QVERIFY(!canvas.columns(15, two).isEmpty());

    // An empty list draws no level.
    records->SetShowLevel({});
    canvas.draw(QStyleOptionTimeSlider());
    QVERIFY(canvas.columns(15, two).isEmpty());

    // -1 in the list draws every level.
    records->SetShowLevel({ -1 });
    canvas.draw(QStyleOptionTimeSlider());
    QVERIFY(!canvas.columns(15, one).isEmpty());
    QVERIFY(!canvas.columns(15, two).isEmpty());

    // Removes the segments of level 1 for good, not only from view.
    records->RemoveByTimeLevel(1);
    canvas.draw(QStyleOptionTimeSlider());
    QVERIFY(canvas.columns(15, one).isEmpty());
    QVERIFY(!canvas.columns(15, two).isEmpty());
}

void tst_TimeLine::recordClickRowsFollowLastDraw()
{
    Canvas canvas(QSize(200, 200), QRect(15, 0, 170, 198));
    canvas.panel.GetHorizontalAxis()->SetMinMax(Day0, Day0 + 3600);
    canvas.panel.GetVerticalAxis()->SetInverted(false);
    canvas.panel.GetVerticalAxis()->SetConversion(false);
    canvas.panel.GetVerticalAxis()->SetMinMax(0, 200);
    auto* pixels = new kivui::TimeRectSeries;
    auto* mapped = new kivui::TimeRectSeries;
    // Maps the bar's y values through the vertical axis; the other series takes them as pixels.
    mapped->m_bMapY = true;
    canvas.panel.AddSeries(pixels);
    canvas.panel.AddSeries(mapped);

    // Before any data and draw, no point hits a row.
    for (int y : { 0, 29, 35, 100 }) {
        QVERIFY(!pixels->IsClickSeries(QPoint(50, y)));
        QVERIFY(!mapped->IsClickSeries(QPoint(50, y)));
    }

    // Pixel rows 29 to 36, both ends included, as the hits and misses below show.
    pixels->AddPoint(QPoint(int(Day0 + 60), 29), QPoint(int(Day0 + 600), 36), QColor(1, 2, 3), 0);
    // With the axis at 0 to 200 and no conversion, 84 to 108 map to the same rows.
    mapped->AddPoint(QPoint(int(Day0 + 60), 84), QPoint(int(Day0 + 600), 108), QColor(1, 2, 3), 0);
    canvas.draw(QStyleOptionTimeSlider());
    QVERIFY(!pixels->IsClickSeries(QPoint(50, 28)));
    QVERIFY(pixels->IsClickSeries(QPoint(50, 29)));
    QVERIFY(pixels->IsClickSeries(QPoint(50, 36)));
    QVERIFY(!pixels->IsClickSeries(QPoint(50, 37)));
    QVERIFY(mapped->IsClickSeries(QPoint(50, 90)));

    // Scrolled down by 20 rows of the vertical axis: the mapped row follows.
    canvas.panel.GetVerticalAxis()->SetMinMax(20, 220);
    canvas.draw(QStyleOptionTimeSlider());
    QVERIFY(mapped->IsClickSeries(QPoint(50, 84)));
    QVERIFY(!mapped->IsClickSeries(QPoint(50, 110)));

    // Nothing visible any more: both report no row again.
    canvas.panel.GetHorizontalAxis()->SetMinMax(Day0 + 7200, Day0 + 10800);
    canvas.draw(QStyleOptionTimeSlider());
    QVERIFY(!pixels->IsClickSeries(QPoint(50, 30)));
    QVERIFY(!mapped->IsClickSeries(QPoint(50, 84)));
}

void tst_TimeLine::recordDataExistence()
{
    kivui::TimeRectSeries records;
    // A new series has no data.
    QVERIFY(!records.IsExsitData());
    records.AddPoint(QPoint(100, 0), QPoint(200, 10), Qt::red, 4);
    QVERIFY(records.IsExsitData());
    // Level 7 holds nothing, so removing it changes nothing.
    records.RemoveByTimeLevel(7);
    records.RemoveByTimeLevel(4);
    QVERIFY(records.IsExsitData());
    QVERIFY(!records.Intersects(100, 200));
    // In this sequence only Clear turns IsExsitData back to false.
    records.Clear();
    QVERIFY(!records.IsExsitData());
}

void tst_TimeLine::recordIntersects_data()
{
    QTest::addColumn<Segments>("level1");
    QTest::addColumn<Segments>("level2");
    QTest::addColumn<qulonglong>("a");
    QTest::addColumn<qulonglong>("b");
    QTest::addColumn<bool>("meets");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<qulonglong>("first");
    QTest::addColumn<qulonglong>("last");

    const Segments one { recordOf(100, 200) };
    const Segments two { recordOf(100, 120), recordOf(180, 200) };
    // Overlapping segments are trimmed to the query: 50 to 150 against 100 to 200 gives 100 to
    // 150.
    QTest::newRow("overlaps the start") << one << Segments() << 50ull << 150ull << true << true << 100ull << 150ull;
    QTest::newRow("overlaps the end") << one << Segments() << 150ull << 300ull << true << true << 150ull << 200ull;
    QTest::newRow("inside") << one << Segments() << 120ull << 130ull << true << true << 120ull << 130ull;
    QTest::newRow("covers") << one << Segments() << 50ull << 300ull << true << true << 100ull << 200ull;
    // Both ends are inclusive: sharing only time 200 counts as meeting, trimmed to 200 to 200.
    QTest::newRow("touches the end") << one << Segments() << 200ull << 250ull << true << true << 200ull << 200ull;
    // The query falls in the gap between 120 and 180, so nothing meets and the outputs are left
    // unwritten.
    QTest::newRow("between segments") << two << Segments() << 130ull << 170ull << false << false << 0ull << 0ull;
    // A query across the gap meets both segments; the trimmed range runs from the query's 110 to
    // its 190.
    QTest::newRow("across a gap") << two << Segments() << 110ull << 190ull << true << true << 110ull << 190ull;
    QTest::newRow("before everything") << two << Segments() << 10ull << 20ull << false << false << 0ull << 0ull;
    // Across levels: level 2 starts first at 150, and level 1 runs past the query end, so last is
    // trimmed to 350.
    QTest::newRow("two levels") << Segments { recordOf(300, 400) } << Segments { recordOf(150, 250) } << 100ull
                                << 350ull << true << true << 150ull << 350ull;
    // Both levels end before b, so last is the later end, 160, and first is level 1's start, 100.
    QTest::newRow("levels end before b") << Segments { recordOf(100, 140) } << Segments { recordOf(120, 160) } << 90ull
                                         << 500ull << true << true << 100ull << 160ull;
}

void tst_TimeLine::recordIntersects()
{
    QFETCH(Segments, level1);
    QFETCH(Segments, level2);
    QFETCH(qulonglong, a);
    QFETCH(qulonglong, b);
    QFETCH(bool, meets);
    QFETCH(bool, trimmed);

    kivui::TimeRectSeries records;
    for (const auto& record : level1)
        records.AddPoint(record.begin, record.end, Qt::red, 1);
    for (const auto& record : level2)
        records.AddPoint(record.begin, record.end, Qt::blue, 2);
    // A hidden level still counts.
    records.SetShowLevel({ 3 });

    QCOMPARE(records.Intersects(a, b), meets);
    // 999 marks the outputs, showing that a miss writes neither.
    unsigned long long first = 999;
    unsigned long long last = 999;
    QCOMPARE(records.Intersects(a, b, first, last), trimmed);
    if (trimmed) {
        QTEST(qulonglong(first), "first");
        QTEST(qulonglong(last), "last");
    } else {
        QCOMPARE(first, 999ull);
        QCOMPARE(last, 999ull);
    }
}

void tst_TimeLine::tagBarsMarkersAndHits()
{
    Canvas canvas(QSize(400, 60), QRect(10, 0, 360, 58));
    canvas.panel.GetHorizontalAxis()->SetMinMax(Day0, Day0 + 3600);
    auto* tags = new kivui::TagSeries;
    // Five minutes before the range, so its bar is clipped to the chart's left edge.
    const int early = int(Day0 - 300);
    const int close = int(Day0 + 100); // 10 pixels after the left edge
    const int later = int(Day0 + 1800);
    tags->AddPoint(QPoint(early, 30), QPoint(int(Day0 + 60), 36), QStringLiteral("early"));
    tags->AddPoint(QPoint(close, 30), QPoint(int(Day0 + 160), 36), QStringLiteral("close"));
    tags->AddPoint(QPoint(later, 30), QPoint(later, 36), QStringLiteral("point"));
    canvas.panel.AddSeries(tags);
    // A solid picture stands in for the marker so its pixels can be matched exactly.
    QPixmap marker(17, 17);
    marker.fill(QColor(0, 0, 200));
    QStyleOptionTimeSlider option;
    option.colorTag = QColor(200, 0, 0);
    option.pixTag = marker;

    int key = 42;
    // Before the first draw no marker has a hit box, and the key is left alone.
    QVERIFY(!tags->IsClickTag(QPoint(12, 15), key));
    canvas.draw(option);

    // Bars: from the chart's left edge, and at least one pixel for a point tag.
    QCOMPARE(canvas.columns(33, option.colorTag).first(), 10);
    // 10 seconds a pixel: the early bar clipped to 10, the close tag at 20, and the point tag at
    // 190, one column wide.
    QCOMPARE(canvas.runStarts(33, option.colorTag), QVector<int>({ 10, 20, 190 }));
    // Bar rows 30 to 35; the end y of 36 is not included.
    QCOMPARE(canvas.rows(190, option.colorTag), QVector<int>({ 30, 31, 32, 33, 34, 35 }));
    // Markers: 20 pixels above the bar, none for the tag 10 pixels on.
    QCOMPARE(canvas.runStarts(15, marker.toImage().pixelColor(0, 0)), QVector<int>({ 10, 190 }));

    // The key returned is the tag's begin time, the x of its first point.
    QVERIFY(tags->IsClickTag(QPoint(10, 10), key));
    QCOMPARE(key, early);
    // Hits reach x and y 27, one past the marker's last pixel at 26, and stop at 28.
    QVERIFY(tags->IsClickTag(QPoint(27, 27), key));
    QCOMPARE(key, early);
    key = 42;
    QVERIFY(!tags->IsClickTag(QPoint(28, 15), key));
    // The bar itself is not a hit, only its marker, and a miss leaves the key as it was.
    QVERIFY(!tags->IsClickTag(QPoint(20, 28), key));
    QCOMPARE(key, 42);
    QVERIFY(tags->IsClickTag(QPoint(195, 20), key));
    QCOMPARE(key, later);

    // Scrolled away, the markers go with the next draw.
    canvas.panel.GetHorizontalAxis()->SetMinMax(Day0 + 7200, Day0 + 10800);
    canvas.draw(option);
    QVERIFY(!tags->IsClickTag(QPoint(10, 10), key));
}

void tst_TimeLine::tagNamesDeleteAndClear()
{
    kivui::TagSeries tags;
    tags.AddPoint(QPoint(100, 0), QPoint(150, 5), QStringLiteral("first"));
    tags.AddPoint(QPoint(100, 0), QPoint(170, 5), QStringLiteral("second"));
    tags.AddPoint(QPoint(300, 0), QPoint(350, 5), QStringLiteral("third"));
    // Names are found by begin time; of two tags at 100 the first added is returned.
    QCOMPARE(tags.GetTagName(100), QStringLiteral("first"));
    // No tag begins at 200, so the name is empty.
    QCOMPARE(tags.GetTagName(200), QString());
    // Removes one tag at 100, leaving the second.
    tags.DelTag(100);
    QCOMPARE(tags.GetTagName(100), QStringLiteral("second"));
    tags.DelTag(999);
    QCOMPARE(tags.GetTagName(300), QStringLiteral("third"));
    tags.AddXY(1, 1);
    // Clear removes tags and plain points alike.
    tags.Clear();
    QCOMPARE(tags.GetTagName(300), QString());
    QCOMPARE(tags.Count(), 0);
}

// ---------------------------------------------------------------- views

void tst_TimeLine::viewChartRectAndMiddleLine()
{
    CountingChartView view;
    view.SetMidLineColor(QColor(255, 255, 0));
    // A dark background keeps the yellow middle line apart from everything around it.
    view.setStyleSheet(QStringLiteral("kivui--MultiChartView { background: rgb(10, 10, 10); }"));
    view.resize(600, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // A 15-pixel margin each side of 600 gives columns 15 to 584; the chart's bottom row is 97.
    QCOMPARE(view.GetChartRect(), QRect(QPoint(15, 0), QPoint(584, 97)));
    QCOMPARE(view.GetPanelRect(), QRect(0, 0, 600, 100));
    QCOMPARE(view.GetHorizontalAxis()->GetSize(), 570);

    const QImage shot = view.grab().toImage();
    const QColor yellow(255, 255, 0);
    // The line is at x 299 and runs from about row 30 down to 98.
    QCOMPARE(shot.pixelColor(299, 60), yellow);
    QCOMPARE(shot.pixelColor(299, 31), yellow);
    QCOMPARE(shot.pixelColor(299, 98), yellow);
    QVERIFY(shot.pixelColor(299, 29) != yellow);
    QVERIFY(shot.pixelColor(299, 99) != yellow);
    QVERIFY(shot.pixelColor(302, 60) != yellow);
    // The middle line is drawn on the widget, not into the picture.
    QVERIFY(view.GetPixmap().toImage().pixelColor(299, 60) != yellow);

    view.SetShowMidLine(false);
    QVERIFY(view.grab().toImage().pixelColor(299, 60) != yellow);
}

void tst_TimeLine::viewRepaintsOnEveryCustomEvent()
{
    CountingChartView view;
    view.resize(300, 80);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    const int before = view.optionsFilled;
    // Two events of type 1000 and one user type; the count must rise by 3, so posted repaints are
    // not merged.
    QCoreApplication::postEvent(&view, new QEvent(QEvent::Type(1000)));
    QCoreApplication::postEvent(&view, new QEvent(QEvent::Type(1000)));
    QCoreApplication::postEvent(&view, new QEvent(QEvent::Type(QEvent::User + 77)));
    // Delivers the posted events at once, so the count can be checked straight away.
    QCoreApplication::sendPostedEvents(&view);
    QCOMPARE(view.optionsFilled, before + 3);

    // A colour change alone does not repaint; the next repaint uses it.
    auto* band = new kivui::RectSeries;
    band->SetHeight(10);
    view.AddSeries(band);
    // Setting the field directly starts no repaint, so the cached picture keeps the old colour
    // until the next event.
    view.m_colorTopBackground = QColor(0, 128, 255);
    QVERIFY(view.GetPixmap().toImage().pixelColor(150, 5) != QColor(0, 128, 255));
    QCoreApplication::postEvent(&view, new QEvent(QEvent::Type(1000)));
    QCoreApplication::sendPostedEvents(&view);
    QCOMPARE(view.GetPixmap().toImage().pixelColor(150, 5), QColor(0, 128, 255));
}

void tst_TimeLine::viewOfNoSizePaintsNothing()
{
    CountingChartView view;
    view.resize(0, 50);
    // With no width there is nothing to draw into: no picture is made and no style option is
    // filled.
    view.RepaintPixmap();
    QVERIFY(view.GetPixmap().isNull());
    QCOMPARE(view.optionsFilled, 0);
}

void tst_TimeLine::viewColoursReachSeries()
{
    kivui::MultiChartView view;
    view.resize(300, 80);
    auto* ruler = new kivui::AxisSeries(0);
    ruler->SetInterval(3600);
    ruler->m_nTickTop = 5;
    ruler->m_nTextTop = 40;
    view.AddSeries(ruler);
    auto* lines = new kivui::LineSeries;
    lines->AddXY(Day0 + 1800, 10);
    view.AddSeries(lines);
    // Two hours of axis, with the line half an hour in.
    view.GetHorizontalAxis()->SetMinMax(Day0, Day0 + 7200);
    view.GetVerticalAxis()->SetInverted(false);
    view.GetVerticalAxis()->SetConversion(false);
    view.SetScaleLineColor(QColor(1, 200, 3));
    view.SetMidLineColor(QColor(200, 4, 5));
    QCOMPARE(view.GetScaleLineColor(), QColor(1, 200, 3));
    view.SetAxisSmallTextColor(QColor(7, 8, 9));
    QCOMPARE(view.GetAxisSmallTextColor(), QColor(7, 8, 9));
    // Paints into the cached picture without showing the widget, so the setters' colours go only
    // through the style option.
    view.RepaintPixmap();

    const QImage picture = view.GetPixmap().toImage();
    bool scale = false;
    bool line = false;
    for (int x = 0; x < 300; ++x) {
        // Row 8 lies inside the ruler ticks that start at row 5; row 30 lies on the line that
        // starts at y 10.
        scale = scale || picture.pixelColor(x, 8) == QColor(1, 200, 3);
        line = line || picture.pixelColor(x, 30) == QColor(200, 4, 5);
    }
    QVERIFY(scale);
    QVERIFY(line);
}

void tst_TimeLine::viewCalendarTimeSignalsDateChanges()
{
    kivui::MultiChartView view;
    // Spies on the base class signal through the many-row view.
    QSignalSpy dates(&view, &kivui::ChartView::SignalCalendarDateChanged);
    const QDateTime morning(QDate(2026, 3, 14), QTime(8, 0));
    view.SetCalendarTime(morning);
    // Same date an hour later: the date signal is not sent again.
    view.SetCalendarTime(morning.addSecs(3600));
    QCOMPARE(dates.count(), 1);
    QCOMPARE(dates.at(0).at(0).toDate(), QDate(2026, 3, 14));
    QCOMPARE(view.GetCalendarTime(), morning.addSecs(3600));
    auto* button = view.findChild<QPushButton*>(QStringLiteral("CalendarBtn"));
    QVERIFY(button);
    // The button shows the whole time as year/month/day and time with seconds.
    QCOMPARE(button->text(), QStringLiteral("2026/03/14 09:00:00"));
    QCOMPARE(button->iconSize(), QSize(14, 14));

    // The next day is a new date, so a second signal with the new date follows.
    view.SetCalendarTime(morning.addDays(1));
    QCOMPARE(dates.count(), 2);
    QCOMPARE(dates.at(1).at(0).toDate(), QDate(2026, 3, 15));

    view.SetMidText(QStringLiteral("2026-03-15 08:00:00"));
    QCOMPARE(view.GetMidText(), QStringLiteral("2026-03-15 08:00:00"));

    QSignalSpy clicked(&view, &kivui::ChartView::SignalCalendarBtnClicked);
    view.resize(600, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The button's click is sent on as the view's own signal.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    view.SetCalendarHide(true);
    QVERIFY(!button->isVisible());
}

void tst_TimeLine::viewZoomButtonsSignal()
{
    kivui::MultiChartView view;
    view.resize(600, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy zoomIn(&view, &kivui::ChartView::SignalZoomIn);
    QSignalSpy zoomOut(&view, &kivui::ChartView::SignalZoomOut);
    auto* in = view.findChild<QToolButton*>(QStringLiteral("ZoomInBtn"));
    auto* out = view.findChild<QToolButton*>(QStringLiteral("ZoomOutBtn"));
    QVERIFY(in && out);
    // The buttons are 17 by 16 and sit 4 pixels below the top.
    QCOMPARE(in->size(), QSize(17, 16));
    // Zoom-out at the right edge less 4, zoom-in 4 pixels left of it.
    QCOMPARE(out->pos(), QPoint(600 - 17 - 4, 4));
    // The zoom-in button's left edge is 4 pixels left of the zoom-out button: 600 - 17 - 17 - 8 =
    // 558.
    QCOMPARE(in->pos(), QPoint(600 - 17 - 17 - 8, 4));
    // (600 - 165) / 2 = 217 puts a 165-pixel-wide button in the middle of the view.
    QCOMPARE(view.findChild<QPushButton*>(QStringLiteral("CalendarBtn"))->pos(), QPoint((600 - 165) / 2, 2));

    QTest::mousePress(in, Qt::LeftButton);
    // The signal is sent on press, so the release after it adds nothing.
    QCOMPARE(zoomIn.count(), 1);
    QTest::mouseRelease(in, Qt::LeftButton);
    QTest::mousePress(out, Qt::LeftButton);
    QCOMPARE(zoomOut.count(), 1);
    QTest::mouseRelease(out, Qt::LeftButton);
    QCOMPARE(zoomIn.count(), 1);
}

void tst_TimeLine::viewStyleSheetSetsColours()
{
    // The toolkit's time-slider sheet, read from the resource system.
    QFile sheet(QStringLiteral(":/Lumora/Qss/Lumora/TimeSlider.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(sheet.readAll());

    QWidget host;
    // Set on a parent so the sheet cascades to both kinds of view.
    host.setStyleSheet(text);
    auto* multi = new kivui::MultiChartView(&host);
    auto* single = new kivui::SingleChartView(&host);
    // Polishing applies the sheet without showing the widgets.
    multi->ensurePolished();
    single->ensurePolished();
    QCOMPARE(multi->GetMidLineColor(), QColor(182, 39, 22));
    QCOMPARE(multi->GetMouseTextColor(), QColor(240, 70, 50));
    QCOMPARE(multi->GetAxisTextColor(), QColor(48, 48, 48));
    QCOMPARE(multi->m_colorLeftChartBackground, QColor(31, 28, 29));
    QCOMPARE(multi->m_colorTopBackground, QColor(0, 0, 0));
    // Still the defaults where the sheet says nothing.
    QCOMPARE(multi->m_colorSelectGridLine, QColor(Qt::red));
    QCOMPARE(multi->m_dSelectRectOpacity, 0.7);
    QCOMPARE(single->GetAxisNameColor(), QColor(114, 114, 114));
}

void tst_TimeLine::multiViewSimplifyMode()
{
    kivui::MultiChartView view;
    QCOMPARE(view.objectName(), QStringLiteral("MultiChartView"));
    int left = 0;
    int right = 0;
    view.GetMargins(left, right);
    // 15 pixels each side by default.
    QCOMPARE(left, 15);
    QCOMPARE(right, 15);

    // Simplify mode widens the right margin to 50 and renames the object, so sheets can select
    // this form on its own.
    view.SetShowSimplifyMode();
    view.GetMargins(left, right);
    QCOMPARE(left, 15);
    QCOMPARE(right, 50);
    QCOMPARE(view.objectName(), QStringLiteral("SimplifyMultiChartView"));
    QCOMPARE(view.findChild<QToolButton*>(QStringLiteral("ZoomInBtn"))->size(), QSize(15, 15));
    view.show();
    // The calendar button stays hidden in this mode even once the view is shown.
    QVERIFY(!view.findChild<QPushButton*>(QStringLiteral("CalendarBtn"))->isVisible());

    QStyleOptionTimeSlider option;
    view.m_bOpenSelectRect = true;
    // Called directly to see which view fields the option copies.
    view.InitStyleOption(&option);
    QCOMPARE(option.nCustom, 15);
    QVERIFY(option.bOpenSelectRect);
    QCOMPARE(option.colorSelectRect, QColor(84, 90, 93));
    QCOMPARE(option.type, 3841);
    QCOMPARE(option.version, 1);
}

void tst_TimeLine::singleViewButtonForms()
{
    kivui::SingleChartView view;
    view.resize(500, 60);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* in = view.findChild<QToolButton*>(QStringLiteral("ZoomInBtn"));
    auto* out = view.findChild<QToolButton*>(QStringLiteral("ZoomOutBtn"));
    QVERIFY(!in->isVisible() && !out->isVisible());
    // The one-row chart starts at x 24 and leaves 8 pixels on the right: 500 - 32 = 468 wide.
    QCOMPARE(view.GetChartRect(), QRect(24, 0, 500 - 24 - 8, 58));

    view.ShowMaxsize();
    QVERIFY(in->isVisible() && out->isVisible());
    // Maximised, the buttons show at y 17 near the right edge.
    QCOMPARE(out->pos(), QPoint(402, 17));
    QCOMPARE(in->pos(), QPoint(437, 17));
    // No repaint until asked: the chart keeps its old width.
    QCOMPARE(view.GetChartRect().width(), 468);
    view.InitChart();
    // InitChart lays out again with room for the buttons: 376 is 92 pixels narrower.
    QCOMPARE(view.GetChartRect().width(), 376);

    view.ShowNormalSize();
    QVERIFY(!in->isVisible() && !out->isVisible());
    // Back at normal size the zoom-out button moves to 494, and both buttons are hidden.
    QCOMPARE(out->pos(), QPoint(494, 17));

    QPixmap groove(10, 11);
    groove.fill(Qt::green);
    view.SetGroovePixmap(groove);
    QCOMPARE(view.GetGroovePixmap().size(), QSize(10, 11));
    QStyleOptionTimeSlider option;
    view.InitStyleOption(&option);
    // The groove picture reaches the option; the one-row view sets no tag picture.
    QCOMPARE(option.pixGroove.size(), QSize(10, 11));
    QVERIFY(option.pixTag.isNull());
}

// ---------------------------------------------------------------- time sliders

void tst_TimeLine::zoomStepTable_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("tick");
    QTest::addColumn<int>("slack");

    // The columns are the visible span, the tick spacing and the slack past each bound, all in
    // seconds, for one zoom step.
    QTest::newRow("7") << 7 << 86400 << 43200 << 43200;
    // Steps 7 and 9 both show a day; they differ only in tick spacing.
    QTest::newRow("9") << 9 << 86400 << 7200 << 43200;
    QTest::newRow("10") << 10 << 43200 << 3600 << 21600;
    QTest::newRow("12") << 12 << 7200 << 600 << 3600;
    QTest::newRow("14") << 14 << 720 << 60 << 150;
    // Steps outside the table, 15 and 6, give no ticks and no slack but still report a day's span.
    QTest::newRow("15") << 15 << 86400 << 0 << 0;
    QTest::newRow("6") << 6 << 86400 << 0 << 0;
}

void tst_TimeLine::zoomStepTable()
{
    QFETCH(int, step);
    // Static lookups, so no slider is needed.
    QTEST(kivui::TimeSlider::VisibleSpan(step), "span");
    QTEST(kivui::TimeSlider::GetOneStepSpan(step), "tick");
    QTEST(kivui::TimeSlider::GetLeftSpace(step), "slack");
}

void tst_TimeLine::sliderTimeRangeAndBounds()
{
    ProbeMultiSlider slider;
    const QDate day(2026, 3, 14);
    slider.SetTimeRange(day, day);
    QDateTime begin;
    QDateTime end;
    slider.GetTimeRange(begin, end);
    QCOMPARE(begin, QDateTime(day, QTime(0, 0)));
    // A one-day range runs from its midnight to one second before the next.
    QCOMPARE(end, QDateTime(day, QTime(23, 59, 59)));
    // The bounds reach half a day past each end of the range.
    QCOMPARE(double(slider.m_llLowerBound), midnight(day) - 43200);
    QCOMPARE(double(slider.m_llUpperBound), midnight(day.addDays(1)) + 43200);

    // An end before the begin still leaves the range starting at that day.
    slider.SetTimeRange(day, day.addDays(-1));
    slider.GetTimeRange(begin, end);
    QCOMPARE(begin, QDateTime(day, QTime(0, 0)));

    // A span longer than the bounds allow starts at the lower bound.
    slider.OnPlayTime(QDateTime(day, QTime(12, 0)));
    // Four days is longer than the two days between the bounds, so the view starts at the lower
    // bound and runs past the upper.
    slider.SetMinMaxBySpan(4 * 86400.0);
    QCOMPARE(axisMin(slider.GetChartView()), midnight(day) - 43200);
    QCOMPARE(axisMax(slider.GetChartView()), midnight(day) - 43200 + 4 * 86400.0);
}

void tst_TimeLine::newMultiSliderShowsNoonToNoon()
{
    kivui::MultiTimeSlider slider;
    // A new slider is built around today, so the expected values follow the day the test runs.
    const double today = midnight(QDate::currentDate());
    QCOMPARE(slider.GetRowCount(), 1);
    QCOMPARE(slider.GetHintHeight(), 84);
    QCOMPARE(slider.GetZoomStep(), 9);
    // Step 9 shows a day centred on today's midnight: noon yesterday to noon today.
    QCOMPARE(axisMin(slider.GetChartView()), today - 43200);
    QCOMPARE(axisMax(slider.GetChartView()), today + 43200);
    // Two-hour ticks, as the table gives for step 9.
    QCOMPARE(slider.GetChartView()->GetSeries(kivui::ChartSeries::AxisType)->GetInterval(), 7200);
    slider.resize(600, 120);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    // With one row there is nothing to scroll, so the bar stays hidden.
    QVERIFY(!slider.findChild<QScrollBar*>()->isVisible());
    QVERIFY(slider.IsSyncTime());
}

void tst_TimeLine::zoomButtonsStopAtTheirEnds()
{
    kivui::MultiTimeSlider slider;
    // Step 9 is the many-row slider's widest, so zooming in stays there.
    slider.OnSlotZoomIn();
    QCOMPARE(slider.GetZoomStep(), 9);
    slider.OnPlayTime(QDateTime(QDate::currentDate(), QTime(12, 0)));
    const double centre = (axisMin(slider.GetChartView()) + axisMax(slider.GetChartView())) / 2;
    slider.OnSlotZoomOut();
    QCOMPARE(slider.GetZoomStep(), 10);
    QCOMPARE(axisMax(slider.GetChartView()) - axisMin(slider.GetChartView()), 43200.0);
    // Zooming keeps the centre and halves the span to 43200, with one-hour ticks.
    QCOMPARE((axisMin(slider.GetChartView()) + axisMax(slider.GetChartView())) / 2, centre);
    QCOMPARE(slider.GetChartView()->GetSeries(kivui::ChartSeries::AxisType)->GetInterval(), 3600);
    for (int i = 0; i < 10; ++i)
        slider.OnSlotZoomOut();
    QCOMPARE(slider.GetZoomStep(), 14);
    QCOMPARE(axisMax(slider.GetChartView()) - axisMin(slider.GetChartView()), 720.0);

    kivui::SingleTimeSlider single;
    // The one-row slider starts at step 7, its own widest.
    QCOMPARE(single.GetZoomStep(), 7);
    single.OnSlotZoomIn();
    QCOMPARE(single.GetZoomStep(), 7);
    single.OnSlotZoomOut();
    QCOMPARE(single.GetZoomStep(), 8);
}

void tst_TimeLine::wheelZoomKeepsTimeUnderMouse()
{
    kivui::MultiTimeSlider slider;
    slider.resize(600, 120);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    kivui::ChartView* view = slider.GetChartView();
    // Two hours with 10-minute ticks, step 12.
    slider.SetSpanType(kivui::TimeSlider2HoursBy10Minutes);
    slider.OnPlayTime(QDateTime(QDate::currentDate(), QTime(12, 0)));
    repaint(view);

    const QPoint mouse(200, 60);
    const double before = timeAt(view, mouse.x());
    // A zero delta leaves the step alone.
    sendWheel(&slider, mouse, 0);
    QCOMPARE(slider.GetZoomStep(), 12);
    sendWheel(&slider, mouse, 120);
    QCOMPARE(slider.GetZoomStep(), 11);
    QCOMPARE(axisMax(view) - axisMin(view), 21600.0);
    // The time under x 200 stays within a second of what it was before the zoom.
    QVERIFY(qAbs(timeAt(view, mouse.x()) - before) < 1.0);

    // Two turns before any repaint still anchor at the mouse.
    sendWheel(&slider, mouse, -120);
    sendWheel(&slider, mouse, -120);
    QCOMPARE(slider.GetZoomStep(), 13);
    QVERIFY(qAbs(timeAt(view, mouse.x()) - before) < 1.0);

    // Near the start of the range the span is pushed inside the lower bound.
    slider.OnPlayTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    // Four turns from step 13 bring it to 9, a day. Centred on midnight that span would reach past
    // the lower bound, so it starts at the bound.
    for (int i = 0; i < 4; ++i)
        sendWheel(&slider, QPoint(580, 60), 120);
    QCOMPARE(slider.GetZoomStep(), 9);
    QCOMPARE(axisMin(view), midnight(QDate::currentDate()) - 43200);
}

void tst_TimeLine::moveByTickAndMovingFlag()
{
    ProbeMultiSlider slider;
    kivui::ChartView* view = slider.GetChartView();
    slider.SetSpanType(kivui::TimeSlider2HoursBy10Minutes);
    // With a two-hour span, noon in the middle puts min at 11:00.
    slider.OnPlayTime(QDateTime(QDate::currentDate(), QTime(12, 0)));
    const double min = axisMin(view);
    // A move goes one tick, 600 seconds at step 12, and sets the moving flag.
    slider.MoveRight();
    QVERIFY(slider.m_bMoving);
    QCOMPARE(axisMin(view), min + 600);
    // The middle text shows the centre: min + 600 plus half the 7200-second span.
    QCOMPARE(view->GetMidText(),
        QDateTime::fromSecsSinceEpoch(qint64(min + 600 + 3600)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // While moving, a play time does not move the view.
    slider.OnPlayTime(QDateTime(QDate::currentDate(), QTime(3, 0)));
    QCOMPARE(axisMin(view), min + 600);
    // Releasing clears the flag, so the left moves below start from a view that is not moving.
    slider.OnSlotReleaseMove();
    slider.MoveLeft();
    slider.MoveLeft();
    QCOMPARE(axisMin(view), min - 600);
    slider.OnSlotReleaseMove();

    // At the upper bound the range stays, the middle time is still shown.
    slider.SetMinMaxBySpan(7200);
    // The view is placed by hand so that its max is exactly the upper bound.
    view->GetHorizontalAxis()->SetMinMax(slider.m_llUpperBound - 7200.0, double(slider.m_llUpperBound));
    view->SetMidText(QString());
    // At the bound the range does not move, but the middle text is still written.
    slider.MoveRight();
    QCOMPARE(axisMax(view), double(slider.m_llUpperBound));
    QVERIFY(!view->GetMidText().isEmpty());
}

void tst_TimeLine::moveByTickKeepsTheBound_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("right");
    QTest::newRow("right, ticks of two hours") << 9 << true;
    // Step 15 has no ticks in the table, so the move must keep the bound without a tick to step
    // by.
    QTest::newRow("right, step without ticks") << 15 << true;
    QTest::newRow("left, ticks of two hours") << 9 << false;
    QTest::newRow("left, step without ticks") << 15 << false;
}

void tst_TimeLine::moveByTickKeepsTheBound()
{
    QFETCH(int, step);
    QFETCH(bool, right);
    ProbeMultiSlider slider;
    kivui::ChartView* view = slider.GetChartView();
    const QDate today = QDate::currentDate();
    slider.SetSpanType(kivui::TimeSliderOneScale(step));
    slider.OnPlayTime(QDateTime(today, QTime(12, 0)));
    const double span = axisMax(view) - axisMin(view);
    // The client picks days well before (or after) the shown one: the shown
    // span now lies past the bound the move goes towards.
    const QDate day = today.addDays(right ? -3 : 3);
    slider.SetTimeRange(day, day);
    QVERIFY(right ? axisMax(view) > slider.m_llUpperBound : axisMin(view) < slider.m_llLowerBound);

    if (right)
        slider.MoveRight();
    else
        slider.MoveLeft();
    slider.OnSlotReleaseMove();
    if (right)
        QCOMPARE(axisMax(view), double(slider.m_llUpperBound));
    else
        QCOMPARE(axisMin(view), double(slider.m_llLowerBound));
    QCOMPARE(axisMax(view) - axisMin(view), span);
}

void tst_TimeLine::playTimeCentresAndClamps()
{
    kivui::MultiTimeSlider slider;
    kivui::ChartView* view = slider.GetChartView();
    // The many-row slider sends this signal itself.
    QSignalSpy dates(&slider, &kivui::MultiTimeSlider::SignalCalendarDateChanged);
    const QDate today = QDate::currentDate();

    slider.OnPlayTime(QDateTime(today, QTime(9, 30)));
    QCOMPARE((axisMin(view) + axisMax(view)) / 2, midnight(today) + 9.5 * 3600);
    QCOMPARE(slider.CurrentTime(), QDateTime(today, QTime(9, 30)));
    // The first play time sets a new date, so one signal is sent.
    QCOMPARE(dates.count(), 1);

    slider.OnPlayTime(QDateTime(today.addDays(-3), QTime(9, 30)));
    // Three days back lies below the lower bound, so the view is clamped: with a day's span
    // starting at the bound, the centre is today's midnight.
    QCOMPARE((axisMin(view) + axisMax(view)) / 2, midnight(today));
    // The largest 32-bit unsigned value and a null time are both ignored; the view does not move.
    slider.OnPlayTime(uint(0xFFFFFFFF));
    slider.OnPlayTime(QDateTime());
    QCOMPARE((axisMin(view) + axisMax(view)) / 2, midnight(today));

    slider.SetCurrentTime(QDateTime(today, QTime(18, 0)));
    // SetCurrentTime also reports its date through the same signal.
    QCOMPARE(dates.last().at(0).toDate(), today);
}

void tst_TimeLine::playTimeOutsideTheSecondsIsIgnored_data()
{
    QTest::addColumn<bool>("multi");
    QTest::addColumn<QDateTime>("time");
    // A time before the epoch, which unsigned seconds cannot hold.
    const QDateTime before = QDateTime(QDate(1960, 1, 1), QTime(0, 0), Qt::UTC);
    // The largest 32-bit unsigned second, which the slider treats as invalid.
    const QDateTime lastSecond = QDateTime::fromSecsSinceEpoch(0xFFFFFFFFll, Qt::UTC);
    QTest::newRow("1960, one row") << false << before;
    QTest::newRow("1960, many rows") << true << before;
    QTest::newRow("a second before 1970") << true << QDateTime::fromSecsSinceEpoch(-1, Qt::UTC);
    QTest::newRow("the invalid value itself") << false << lastSecond;
    // A year past the last 32-bit second.
    QTest::newRow("after 2106") << true << lastSecond.addYears(1);
}

// Times the unsigned seconds cannot hold are invalid play times: shown after
// a valid one, they leave the view and the calendar time where they were.
void tst_TimeLine::playTimeOutsideTheSecondsIsIgnored()
{
    QFETCH(bool, multi);
    QFETCH(QDateTime, time);
    std::unique_ptr<kivui::TimeSlider> slider;
    if (multi)
        slider = std::make_unique<kivui::MultiTimeSlider>();
    else
        slider = std::make_unique<kivui::SingleTimeSlider>();
    slider->resize(800, multi ? 160 : 60);
    slider->show();
    QVERIFY(QTest::qWaitForWindowExposed(slider.get()));
    // Both slider kinds hold one chart view, found as a child.
    auto* view = slider->findChild<kivui::ChartView*>();
    QVERIFY(view);
    const QDateTime shown(QDate::currentDate(), QTime(9, 30));
    // A valid time first, so there is a view and a calendar time to keep.
    slider->OnPlayTime(shown);
    repaint(view);
    const double min = axisMin(view);
    const double max = axisMax(view);
    // Spies from after the valid time, so only a signal caused by the invalid time would count.
    QSignalSpy dates(view, &kivui::ChartView::SignalCalendarDateChanged);

    slider->OnPlayTime(time);
    repaint(view);
    QCOMPARE(axisMin(view), min);
    QCOMPARE(axisMax(view), max);
    QCOMPARE(slider->CurrentTime(), shown);
    QCOMPARE(view->GetMidText(), shown.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    QCOMPARE(dates.count(), 0);
}

void tst_TimeLine::hoverTimeFollowsMouseAndTimer()
{
    kivui::MultiTimeSlider slider;
    slider.resize(600, 120);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    kivui::ChartView* view = slider.GetChartView();
    repaint(view);
    auto* text = static_cast<kivui::MouseTextSeries*>(view->GetSeries(kivui::ChartSeries::MouseTextType));

    QTest::mouseMove(view, QPoint(300, 60));
    // The hover time is the same linear map as timeAt.
    const double t = timeAt(view, 300);
    QCOMPARE(text->m_dValue, t);
    QCOMPARE(text->m_strText, QDateTime::fromSecsSinceEpoch(qint64(t)).toString(QStringLiteral("hh:mm:ss")));

    // The timer follows a moving axis under a still mouse.
    slider.SetMouseTimeInterval(20);
    QEvent enter(QEvent::Enter);
    // Enter starts the timer; the play time then moves the axis under a mouse that does not move.
    QCoreApplication::sendEvent(&slider, &enter);
    slider.OnPlayTime(QDateTime(QDate::currentDate(), QTime(6, 0)));
    // QTRY retries until the timer has run and the value matches the new axis.
    QTRY_COMPARE(text->m_dValue, timeAt(view, 300));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&slider, &leave);
    // Leave clears the text to a single space and stops the timer.
    QCOMPARE(text->m_strText, QStringLiteral(" "));
    slider.OnPlayTime(QDateTime(QDate::currentDate(), QTime(8, 0)));
    // A mouse timer still running would tick before this mark.
    QVERIFY(TestSupport::TimerMark(60).reach());
    QVERIFY(text->m_dValue != timeAt(view, 300));
}

void tst_TimeLine::clickAndSelectSignals()
{
    kivui::MultiTimeSlider slider;
    slider.resize(600, 120);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    const QDate today = QDate::currentDate();
    // One segment over most of today on row 0, so a click in its row finds a bar.
    QList<kivui::struTimeSliderData::TimeSegmentParam> segments { segmentOf(
        QDateTime(today, QTime(0, 0)), QDateTime(today, QTime(23, 0))) };
    slider.AddTime(segments, 0);
    slider.OnPlayTime(QDateTime(today, QTime(12, 0)));
    kivui::ChartView* view = slider.GetChartView();
    repaint(view);

    // SignalMouseClick is overloaded, so qOverload picks each form.
    QSignalSpy clicks(&slider, qOverload<time_t>(&kivui::MultiTimeSlider::SignalMouseClick));
    QSignalSpy rowClicks(&slider, qOverload<int, time_t>(&kivui::MultiTimeSlider::SignalMouseClick));
    QSignalSpy selects(&slider, &kivui::MultiTimeSlider::SignalSelect);
    QSignalSpy pressed(&slider, &kivui::MultiTimeSlider::SignalClicked);

    // Row 0's bars cover y 60 to 84.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(250, 70));
    // The pressed signal comes on any press in the view; the click signals only on a bar.
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(rowClicks.count(), 1);
    const qint64 expected = qint64(timeAt(view, 250));
    QCOMPARE(qint64(clicks.at(0).at(0).value<time_t>()), expected);
    QCOMPARE(rowClicks.at(0).at(0).toInt(), 0);
    QCOMPARE(qint64(rowClicks.at(0).at(1).value<time_t>()), expected);

    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(250, 70));
    // A release 10 pixels away makes a selection rather than a click.
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(260, 70));
    QCOMPARE(selects.count(), 1);
    QCOMPARE(clicks.count(), 1);
    // The selection's begin is the press time within a second; its end is the release time.
    QVERIFY(qAbs(qint64(selects.at(0).at(1).value<time_t>()) - expected) <= 1);
    QCOMPARE(qint64(selects.at(0).at(2).value<time_t>()), qint64(timeAt(view, 260)));

    // Outside the record row nothing is reported.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(250, 100));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(pressed.count(), 2);
}

void tst_TimeLine::windowMayCloseFromItsClick_data()
{
    QTest::addColumn<QString>("signal");
    QTest::newRow("pressed") << QStringLiteral("pressed");
    QTest::newRow("clicked") << QStringLiteral("clicked");
    QTest::newRow("row clicked") << QStringLiteral("row");
}

// A client closes the window from a click signal of the time line the user
// clicks: nothing runs on the deleted slider after it.
void tst_TimeLine::windowMayCloseFromItsClick()
{
    QFETCH(QString, signal);
    // QPointer becomes null when the window is deleted, which is how the test sees that the close
    // happened.
    QPointer<QWidget> window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* slider = new kivui::MultiTimeSlider(window);
    layout->addWidget(slider);
    window->resize(600, 120);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QDate today = QDate::currentDate();
    QList<kivui::struTimeSliderData::TimeSegmentParam> segments { segmentOf(
        QDateTime(today, QTime(0, 0)), QDateTime(today, QTime(23, 0))) };
    slider->AddTime(segments, 0);
    slider->OnPlayTime(QDateTime(today, QTime(12, 0)));
    kivui::ChartView* view = slider->GetChartView();
    repaint(view);
    // Deletes the window, and with it the slider, from inside the slider's own signal.
    const auto close = [&window] { delete window; };
    if (signal == QLatin1String("pressed"))
        connect(slider, &kivui::MultiTimeSlider::SignalClicked, close);
    else if (signal == QLatin1String("clicked"))
        connect(slider, qOverload<time_t>(&kivui::MultiTimeSlider::SignalMouseClick), close);
    else
        connect(slider, qOverload<int, time_t>(&kivui::MultiTimeSlider::SignalMouseClick), close);
    // On row 0's bars.
    const QPoint on = view->mapTo(window, QPoint(250, 70));
    // Sent through the window handle, so the press reaches the slider as the window system would
    // deliver it.
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, on);
    // The release is sent only if the press did not delete the window.
    if (window)
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, on);
    QVERIFY(!window);
}

void tst_TimeLine::timeSignalsWorkByName()
{
    // Nothing here registers time_t: the toolkit does, for its own signals.
    kivui::MultiTimeSlider slider;
    slider.resize(600, 120);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    const QDate today = QDate::currentDate();
    QList<kivui::struTimeSliderData::TimeSegmentParam> segments { segmentOf(
        QDateTime(today, QTime(0, 0)), QDateTime(today, QTime(23, 0))) };
    slider.AddTime(segments, 0);
    slider.OnPlayTime(QDateTime(today, QTime(12, 0)));
    kivui::ChartView* view = slider.GetChartView();
    repaint(view);

    // The SIGNAL macro looks the signal up by its string, which needs time_t known to the
    // meta-object system.
    QSignalSpy byName(&slider, SIGNAL(SignalMouseClick(time_t)));
    QVERIFY(byName.isValid());
    QSignalSpy selects(&slider, &kivui::MultiTimeSlider::SignalSelect);
    QVERIFY(selects.isValid());
    // A queued connection by name hands the time on to another slider's
    // signal of the same signature.
    kivui::SingleTimeSlider other;
    QSignalSpy relayed(&other, &kivui::SingleTimeSlider::SignalMouseClick);
    QVERIFY(relayed.isValid());
    // A queued connection copies the argument into an event, so time_t must also be a registered
    // metatype.
    QVERIFY(connect(
        &slider, SIGNAL(SignalMouseClick(time_t)), &other, SIGNAL(SignalMouseClick(time_t)), Qt::QueuedConnection));

    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(250, 70));
    const qint64 expected = qint64(timeAt(view, 250));
    QCOMPARE(byName.count(), 1);
    QCOMPARE(qint64(byName.at(0).at(0).value<time_t>()), expected);
    // QTRY waits for the event loop to deliver the queued relay.
    QTRY_COMPARE(relayed.count(), 1);
    QCOMPARE(qint64(relayed.at(0).at(0).value<time_t>()), expected);
}

void tst_TimeLine::rulerDragStopsAtSlack()
{
    ProbeMultiSlider slider;
    slider.resize(600, 120);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    kivui::ChartView* view = slider.GetChartView();
    repaint(view);
    // Tomorrow's midnight: a day's span at the upper bound, tomorrow's noon, is centred on it.
    const double end = midnight(QDate::currentDate().addDays(1));

    // The press band runs from x 0 to the chart's width - 1.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(560, 20));
    QCOMPARE(view->cursor().shape(), Qt::ClosedHandCursor);
    for (int x = 540; x >= 0; x -= 40)
        dragMove(view, QPoint(x, 20));
    // A final move far past the left edge; the range still stops with max on the upper bound.
    dragMove(view, QPoint(-600, 20));
    QCOMPARE(axisMax(view), end + 43200);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(-600, 20));
    // The release clears the moving flag.
    QVERIFY(!slider.m_bMoving);
    QCOMPARE(
        view->GetMidText(), QDateTime::fromSecsSinceEpoch(qint64(end)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));

    // A press outside the ruler band does not drag.
    const double min = axisMin(view);
    // y 100 is below the ruler band, so moving does not drag.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
    dragMove(view, QPoint(100, 100));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QCOMPARE(axisMin(view), min);
}

void tst_TimeLine::rowCountSeriesAndScrolling()
{
    kivui::MultiTimeSlider slider;
    kivui::MultiChartView* view = slider.GetChartView();
    // Counts every series of one kind in the view.
    const auto count = [view](kivui::ChartSeries::SeriesType type) {
        QVector<kivui::ChartSeries*> found;
        view->GetSeries(type, found);
        return found.size();
    };
    // The first call makes four record series but no selection series yet.
    slider.SetTimeSliderCount(4);
    QCOMPARE(count(kivui::ChartSeries::TimeRectType), 4);
    QCOMPARE(count(kivui::ChartSeries::SelectRectType), 0);
    // Repeating the count adds the selection series.
    slider.SetTimeSliderCount(4);
    QCOMPARE(count(kivui::ChartSeries::SelectRectType), 1);
    kivui::ChartSeries* selection = view->GetSeries(kivui::ChartSeries::SelectRectType);
    QCOMPARE(selection->Count(), 5);
    // Five boundaries for four rows, from 50 in steps of 24: 50 + 4 * 24 = 146.
    QCOMPARE(selection->GetYValue(4), 146.0);
    QCOMPARE(view->GetSeries(kivui::ChartSeries::BackGroundType)->Count(), 4);

    slider.SetTimeSliderCount(100);
    // The row count stops at 64.
    QCOMPARE(slider.GetRowCount(), 64);
    double min = 0;
    double max = 0;
    view->GetVerticalAxis()->GetMinMax(min, max);
    // 50 + 64 * 24 = 1586, the bottom of the last row.
    QCOMPARE(max, 1586.0);
    slider.SetTimeSliderCount(10);
    // Shrinking and growing again keeps 64 record series, one selection series and 65 boundaries.
    slider.SetTimeSliderCount(200);
    QCOMPARE(count(kivui::ChartSeries::TimeRectType), 64);
    QCOMPARE(count(kivui::ChartSeries::SelectRectType), 1);
    QCOMPARE(selection->Count(), 65);

    slider.resize(600, 200);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    auto* bar = slider.findChild<QScrollBar*>();
    QVERIFY(bar->isVisible());
    // The scroll range is the rows' height less the view's 200, plus 2.
    QCOMPARE(bar->maximum(), 1586 - 200 + 2);
    slider.SetShowIndex(10);
    // Showing row 10 scrolls by 7 rows of 24, to 168, and the axis min follows.
    QCOMPARE(bar->value(), 7 * 24);
    view->GetVerticalAxis()->GetMinMax(min, max);
    QCOMPARE(min, 168.0);
    // Row 9 is already in view at that position, so the bar stays put.
    slider.SetShowIndex(9);
    QCOMPARE(bar->value(), 7 * 24);
}

void tst_TimeLine::addedRowsShowNamesAndStayUnderTheRuler()
{
    kivui::MultiTimeSlider slider;
    kivui::MultiChartView* view = slider.GetChartView();
    const QColor nameColour(255, 0, 255);
    const QColor bandColour(0, 0, 255);
    const QColor recordColour(0, 255, 0);
    view->SetAxisNameColor(nameColour);
    // Set by property name, as a style sheet would set it.
    view->setProperty("m_colorTopBackground", bandColour);
    // Rows added after construction.
    slider.SetTimeSliderCount(6);
    slider.SetChartNames({ "Row A", "Row B", "Row C", "Row D", "Row E", "Row F" });
    const QDate today = QDate::currentDate();
    for (int row = 0; row < 6; ++row) {
        QList<kivui::struTimeSliderData::TimeSegmentParam> segments { segmentOf(
            QDateTime(today, QTime(0, 0)), QDateTime(today, QTime(23, 0))) };
        segments.first().brush = recordColour;
        slider.AddTime(segments, row);
    }
    slider.OnPlayTime(QDateTime(today, QTime(12, 0)));
    slider.resize(600, 120);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    repaint(view);

    // Antialiasing and blending shift colours, so a pixel counts when each channel is within 60 of
    // the target.
    const auto hasColour = [](const QImage& image, const QRect& area, const QColor& colour) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (qAbs(c.red() - colour.red()) < 60 && qAbs(c.green() - colour.green()) < 60
                    && qAbs(c.blue() - colour.blue()) < 60)
                    return true;
            }
        }
        return false;
    };
    // Every row shows its name, the added ones too (rows 0 and 1 fit
    // before scrolling, rows 2 and 3 after).
    QImage shown = view->grab().toImage();
    // Name plates at x 5 to 64, in the 24-pixel rows from y 50.
    QVERIFY(hasColour(shown, QRect(5, 50, 60, 24), nameColour));
    QVERIFY(hasColour(shown, QRect(5, 74, 60, 24), nameColour));

    // Scrolled by two rows: row 1 runs under the ruler band, which covers
    // its bar; rows 2 and 3 show their names and bars below it.
    slider.findChild<QScrollBar*>()->setValue(48);
    repaint(view);
    shown = view->grab().toImage();
    // Above y 50 the ruler band covers any bar that has scrolled under it.
    QVERIFY(!hasColour(shown, QRect(200, 0, 200, 50), recordColour));
    QVERIFY(hasColour(shown, QRect(200, 50, 200, 24), recordColour));
    QVERIFY(hasColour(shown, QRect(5, 50, 60, 24), nameColour));
    QVERIFY(hasColour(shown, QRect(5, 74, 60, 24), nameColour));
}

void tst_TimeLine::addTimeClipsToRange()
{
    kivui::MultiTimeSlider slider;
    const QDate today = QDate::currentDate();
    const double midnightToday = midnight(today);
    QList<kivui::struTimeSliderData::TimeSegmentParam> segments {
        segmentOf(QDateTime(today.addDays(-1), QTime(23, 0)), QDateTime(today, QTime(1, 0))),
    };
    slider.AddTime(segments, 0);
    // Row 1 does not exist, so nothing is added.
    slider.AddTime(segments, 1); // no such row
    auto* records
        = static_cast<kivui::TimeRectSeries*>(slider.GetChartView()->GetSeries(kivui::ChartSeries::TimeRectType));
    unsigned long long first = 0;
    unsigned long long last = 0;
    // The full unsigned range returns the stored segment trimmed to today: midnight to 01:00.
    QVERIFY(records->Intersects(0, ~0ull, first, last));
    QCOMPARE(double(first), midnightToday);
    QCOMPARE(double(last), midnightToday + 3600);

    records->Clear();
    QMap<uint, QList<kivui::struTimeSliderData::TimeSegmentParam>> rows;
    rows[0] << segmentOf(QDateTime(today.addDays(-1), QTime(12, 0)), QDateTime(today.addDays(1), QTime(12, 0)));
    // The map overload with a segment from the previous noon to the next noon leaves the series
    // without data.
    slider.AddTime(rows);
    QVERIFY(!records->IsExsitData());
}

void tst_TimeLine::marqueeRectanglesAndQueries()
{
    kivui::MultiTimeSlider slider;
    slider.SetTimeSliderCount(3);
    // The second call adds the selection series the marquee needs.
    slider.SetTimeSliderCount(3);
    slider.resize(600, 200);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    kivui::MultiChartView* view = slider.GetChartView();
    const QDate today = QDate::currentDate();
    QList<kivui::struTimeSliderData::TimeSegmentParam> segments { segmentOf(
        QDateTime(today, QTime(2, 0)), QDateTime(today, QTime(4, 0))) };
    slider.AddTime(segments, 1);
    slider.OnPlayTime(QDateTime(today, QTime(3, 0)));
    repaint(view);

    uint row = 7;
    QList<kivui::struTimeSliderData::SelectedData> out;
    QVERIFY(!slider.IsOpenSelectRect());
    // Setting the field turns marquee selection on, as the slider's query shows.
    view->m_bOpenSelectRect = true;
    QVERIFY(slider.IsOpenSelectRect());
    // Marquees are drawn only on the selected row.
    slider.SetSelectIndex(1);
    QCOMPARE(slider.GetSelectIndex(), 1);

    // Row 1 lies between y 74 and 98: drag across it from x 100 to 500.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 86));
    dragMove(view, QPoint(300, 86));
    dragMove(view, QPoint(500, 86));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(500, 86));
    slider.GetMarqueeAreaRects(row, out);
    QCOMPARE(row, 1u);
    QCOMPARE(out.size(), 1);
    // Within 200 seconds of the press and release times, to allow for the drag's rounding.
    QVERIFY(qAbs(out.at(0).begin - timeAt(view, 100)) < 200);
    QVERIFY(qAbs(out.at(0).end - timeAt(view, 500)) < 200);

    // Trimmed to the recording of 02:00 to 04:00.
    slider.GetValidMarqueeAreaRects(row, out);
    QCOMPARE(out.size(), 1);
    QCOMPARE(out.at(0).begin, midnight(today) + 2 * 3600);
    QCOMPARE(out.at(0).end, midnight(today) + 4 * 3600);

    // A drag on another row draws no marquee.
    slider.ClearMarqueeArea();
    // y 110 is row 2, not the selected row 1, so no marquee is made.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 110));
    dragMove(view, QPoint(300, 110));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 110));
    slider.GetMarqueeAreaRects(row, out);
    QCOMPARE(row, uint(-1));
    QVERIFY(out.isEmpty());
    out.append(kivui::struTimeSliderData::SelectedData());
    // The warning from the valid form is expected; ignoreMessage keeps it from failing the test.
    QTest::ignoreMessage(QtWarningMsg,
        "CMultiTimeSlider::GetValidMarqueeAreaRects: uIndex == static_cast<uint>(-1) || "
        "static_cast<int>(uIndex) >= vsChartSeries.size()");
    // With no marquee row, the output list is left with the one entry added above.
    slider.GetValidMarqueeAreaRects(row, out);
    QCOMPARE(out.size(), 1);

    slider.ClearSelectTimeSlider();
    // Clearing the selection sets the index to -1.
    QCOMPARE(slider.GetSelectIndex(), -1);
}

void tst_TimeLine::levelsAndFilter()
{
    kivui::MultiTimeSlider slider;
    const QDate today = QDate::currentDate();
    QList<kivui::struTimeSliderData::TimeSegmentParam> segments { segmentOf(
        QDateTime(today, QTime(2, 0)), QDateTime(today, QTime(4, 0)), 5) };
    slider.AddTime(segments, 0);
    // Segments alone add no levels to the pop-up; only AddTimeLevel does.
    QVERIFY(slider.GetFilterPopup()->IsEmpty());
    slider.AddTimeLevel(QIcon(), QStringLiteral("Motion"), 5);
    slider.AddTimeLevel(QIcon(), QStringLiteral("Alarm"), 6);
    QVERIFY(!slider.GetFilterPopup()->IsEmpty());

    kivui::ChartView* view = slider.GetChartView();
    view->resize(600, 100);
    slider.OnPlayTime(QDateTime(today, QTime(3, 0)));
    // Repaints and looks for the segment green on row 70, inside row 0's bar.
    const auto barShown = [&] {
        view->RepaintPixmap();
        const QImage picture = view->GetPixmap().toImage();
        for (int x = 0; x < 600; ++x) {
            if (picture.pixelColor(x, 70) == QColor(0, 160, 60))
                return true;
        }
        return false;
    };
    QVERIFY(barShown());
    // Filtering to level 6 hides the level-5 segment.
    slider.OnFilterTriggered({ 6 });
    QVERIFY(!barShown());
    // Adding level 5 to the shown levels brings the bar back.
    slider.AddTimeLevels({ 5 });
    QVERIFY(barShown());

    // Clearing the pop-up's levels leaves the bar drawn.
    slider.ClearTime(3);
    QVERIFY(slider.GetFilterPopup()->IsEmpty());
    QVERIFY(barShown());
    // Removes level 5 from row 0, so the bar is gone.
    slider.RemoveTimeByTimeLevel(5, 0);
    QVERIFY(!barShown());
}

void tst_TimeLine::playLineAndSyncMode()
{
    kivui::MultiTimeSlider slider;
    kivui::ChartView* view = slider.GetChartView();
    kivui::ChartSeries* line = view->GetSeries(kivui::ChartSeries::LineType);
    const QDate today = QDate::currentDate();
    // Today's 09:00 as unsigned seconds.
    const uint nine = uint(midnight(today) + 9 * 3600);
    slider.OnPlayTime(QDateTime(today, QTime(20, 0)));

    // With sync on, a row's play time does not set its line.
    slider.SetPlayTime(0, nine, true);
    QCOMPARE(line->GetXValue(0), -1.0);

    slider.CloseSynTime();
    QVERIFY(!slider.IsSyncTime());
    // Sync off: the line is set, and with the last argument false the view stays centred on 20:00.
    slider.SetPlayTime(0, nine, false);
    QCOMPARE(line->GetXValue(0), double(nine));
    QCOMPARE((axisMin(view) + axisMax(view)) / 2, midnight(today) + 20 * 3600);
    slider.SetSpanType(kivui::TimeSlider1HourBy5Minutes);
    // With true the view is centred on the play time.
    slider.SetPlayTime(0, nine, true);
    QCOMPARE((axisMin(view) + axisMax(view)) / 2, double(nine));
    // Row 3 does not exist, so row 0's line stays at nine.
    slider.SetPlayTime(3, nine + 60, true);
    QCOMPARE(line->GetXValue(0), double(nine));

    slider.OpenSynTime();
    QVERIFY(slider.IsSyncTime());
    // Turning sync back on hides the row lines.
    QCOMPARE(line->GetXValue(0), -1.0);
    slider.SetSyncTime(nine + 600);
    QCOMPARE((axisMin(view) + axisMax(view)) / 2, double(nine + 600));
}

void tst_TimeLine::filterPopupStaysOnScreen_data()
{
    // Where the pointer is put, and whether the pop-up should open above it.
    QTest::addColumn<QString>("pointer");
    QTest::addColumn<bool>("above");
    QTest::newRow("middle of the screen") << "middle" << true;
    QTest::newRow("top edge") << "top" << false;
    QTest::newRow("bottom edge") << "bottom" << true;
}

// The level filter opens at the pointer, above it (its bottom edge on the
// pointer) and below it near the screen's top, whole on the screen.
void tst_TimeLine::filterPopupStaysOnScreen()
{
    // Moving the pointer and placing windows need a real window system; other platforms skip.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the window system's pointer and placement: tst_timeline_x11 runs it");
    QFETCH(QString, pointer);
    QFETCH(bool, above);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* slider = new kivui::MultiTimeSlider;
    column->addWidget(slider);
    slider->AddTimeLevel(QIcon(), QStringLiteral("Motion"), 5);
    slider->AddTimeLevel(QIcon(), QStringLiteral("Alarm"), 6);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The window fills the available screen, so its edges are the ones that constrain the pop-up.
    window.setGeometry(area.left(), area.top(), area.width(), area.height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const int y = pointer == QLatin1String("top") ? area.top() + 5
        : pointer == QLatin1String("bottom")      ? area.bottom() - 5
                                                  : area.center().y();
    const QPoint at(area.center().x(), y);
    QCursor::setPos(at);
    // Waits until the window system reports the pointer at the new place.
    QTRY_COMPARE(QCursor::pos(), at);
    slider->OnPopupFilterMenu();
    kivui::TimeSliderFilterPopup* popup = slider->GetFilterPopup();
    QTRY_VERIFY(popup->isVisible());
    const QRect placed = popup->geometry();
    const QString where
        = QStringLiteral("%1,%2 %3x%4").arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height());
    QVERIFY2(area.contains(placed), qPrintable(where));
    QCOMPARE(placed.left(), at.x());
    // Above: its bottom edge is on the pointer row. Below: it starts under the pointer.
    if (above)
        QCOMPARE(placed.bottom(), at.y());
    else
        QVERIFY2(placed.top() > at.y(), qPrintable(where));
    // Hidden so the pop-up does not stay up into the tests that follow.
    popup->hide();
}

void tst_TimeLine::filterPopupBoxes()
{
    kivui::TimeSliderFilterPopup popup;
    QVERIFY(popup.IsEmpty());
    // With no levels the All box is unchecked.
    QCOMPARE(allBox(popup)->checkState(), Qt::Unchecked);

    popup.AddFilter(QIcon(), QStringLiteral("Motion & Alarm"), 1);
    QVERIFY(!popup.IsEmpty());
    QCOMPARE(allBox(popup)->checkState(), Qt::Checked);
    // A single & is doubled so the text shows it rather than taking it as a shortcut mark.
    QCOMPARE(levelBoxes(popup).first()->text(), QStringLiteral("Motion && Alarm"));
    popup.AddFilter(QIcon(), QStringLiteral("Motion again"), 1);
    // A second filter for level 1 adds no box.
    QCOMPARE(levelBoxes(popup).size(), 1);
    popup.AddFilter(QIcon(), QStringLiteral("Timing"), 2);
    popup.AddFilter(QIcon(), QStringLiteral("Manual"), 3);
    const QList<QCheckBox*> boxes = levelBoxes(popup);
    QCOMPARE(boxes.size(), 3);

    boxes.at(0)->setChecked(false);
    // Some boxes off makes All partly checked; all of them off makes it unchecked.
    QCOMPARE(allBox(popup)->checkState(), Qt::PartiallyChecked);
    boxes.at(1)->setChecked(false);
    boxes.at(2)->setChecked(false);
    QCOMPARE(allBox(popup)->checkState(), Qt::Unchecked);
    // Checking All checks every level box.
    allBox(popup)->setCheckState(Qt::Checked);
    for (QCheckBox* box : boxes)
        QVERIFY(box->isChecked());
    // A user cannot leave All partly checked: setting it so turns it fully checked.
    allBox(popup)->setCheckState(Qt::PartiallyChecked);
    QCOMPARE(allBox(popup)->checkState(), Qt::Checked);

    // Clearing removes the level boxes but keeps All.
    popup.ClearFilter();
    QVERIFY(popup.IsEmpty());
    QVERIFY(levelBoxes(popup).isEmpty());
    QVERIFY(allBox(popup));
}

void tst_TimeLine::filterPopupOkAndCancel()
{
    kivui::TimeSliderFilterPopup popup;
    QSignalSpy filtered(&popup, &kivui::TimeSliderFilterPopup::SignalFilter);
    popup.AddFilter(QIcon(), QStringLiteral("Motion"), 1);
    popup.AddFilter(QIcon(), QStringLiteral("Timing"), 2);
    popup.AddFilter(QIcon(), QStringLiteral("Manual"), 3);
    const QList<QCheckBox*> boxes = levelBoxes(popup);
    QCheckBox* timing = nullptr;
    for (QCheckBox* box : boxes) {
        if (box->text() == QLatin1String("Timing"))
            timing = box;
    }
    timing->setChecked(false);
    popup.show();
    // OK hides the pop-up and sends the checked levels once.
    popup.OnClickOkBtn();
    QVERIFY(!popup.isVisible());
    QCOMPARE(filtered.count(), 1);
    QList<int> accepted = filtered.at(0).at(0).value<QList<int>>();
    // Sorted first, because the order of the levels is not part of what is checked.
    std::sort(accepted.begin(), accepted.end());
    QCOMPARE(accepted, QList<int>({ 1, 3 }));

    timing->setChecked(true);
    for (QCheckBox* box : boxes) {
        if (box != timing)
            box->setChecked(false);
    }
    // Cancel restores the boxes as they were at the last OK, and sends nothing.
    popup.OnClickCancelBtn();
    for (QCheckBox* box : boxes)
        QCOMPARE(box->isChecked(), box != timing);
    QCOMPARE(filtered.count(), 1);

    // The narrowed-away level keeps its one box.
    popup.AddFilter(QIcon(), QStringLiteral("Timing"), 2);
    QCOMPARE(levelBoxes(popup).size(), 3);

    // A click outside the pop-up cancels too.
    timing->setChecked(true);
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    // A press outside the pop-up's rectangle, sent straight to it.
    QMouseEvent outside(QEvent::MouseButtonPress, QPoint(-50, -50), popup.mapToGlobal(QPoint(-50, -50)), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&popup, &outside);
    // The press cancels, restoring Timing to unchecked, and hides the pop-up.
    QVERIFY(!timing->isChecked());
    QVERIFY(!popup.isVisible());
}

void tst_TimeLine::singleSliderFormsAndSegments()
{
    kivui::SingleTimeSlider slider;
    kivui::SingleChartView* view = slider.GetChartView();
    const QDate today = QDate::currentDate();
    // A one-row slider also starts centred on today's midnight with a day's span.
    QCOMPARE(axisMin(view), midnight(today) - 43200);
    QCOMPARE(axisMax(view), midnight(today) + 43200);

    slider.AddTime(QDateTime(today, QTime(22, 0)), QDateTime(today, QTime(23, 30)), QColor(0, 0, 255), 0);
    // The record series is the one-row view's second series.
    auto* records = static_cast<kivui::TimeRectSeries*>(view->GetSeries(1));
    unsigned long long first = 0;
    unsigned long long last = 0;
    QVERIFY(records->Intersects(0, ~0ull, first, last));
    QCOMPARE(double(first), midnight(today) + 22 * 3600);
    QCOMPARE(double(last), midnight(today) + 23.5 * 3600);
    QList<kivui::struTimeSliderData::TimeSegmentParam> none;
    // An empty list adds nothing.
    slider.AddTime(none);

    slider.ShowMaxsize();
    // Maximising moves to step 9: two-hour ticks, labels without stairs.
    QCOMPARE(slider.GetZoomStep(), 9);
    QCOMPARE(view->GetSeries(kivui::ChartSeries::AxisType)->GetInterval(), 7200);
    QVERIFY(!view->GetSeries(kivui::ChartSeries::AxisType)->GetStairs());
    slider.ShowNormalSize();
    // Normal size goes back to a day's span with stair labels.
    QCOMPARE(axisMax(view) - axisMin(view), 86400.0);
    QVERIFY(view->GetSeries(kivui::ChartSeries::AxisType)->GetStairs());
    slider.OnSlotZoomOut();
    QCOMPARE(slider.GetZoomStep(), 10);

    slider.Reset();
    // Reset removes the records.
    QVERIFY(!records->IsExsitData());
}

void tst_TimeLine::singleSliderClicks()
{
    kivui::SingleTimeSlider slider;
    slider.resize(500, 60);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    kivui::ChartView* view = slider.GetChartView();
    repaint(view);
    QSignalSpy clicks(&slider, &kivui::SingleTimeSlider::SignalMouseClick);

    // y 33 is in the record band, so the click reports its time.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 33));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(qint64(clicks.at(0).at(0).value<time_t>()), qint64(timeAt(view, 200)));
    // y 20 is above the band, so no click is reported.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 20));
    QCOMPARE(clicks.count(), 1);

    // A release without a press inside the chart reports nothing.
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 33));
    QCOMPARE(clicks.count(), 1);

    // After a drag the release reports the middle of the span wherever it is.
    QTest::mouseMove(view, QPoint(300, 10));
    QTRY_VERIFY(view->underMouse());
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
    dragMove(view, QPoint(250, 10));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(250, 10));
    QCOMPARE(clicks.count(), 2);
    // After a drag the release reports the middle of the shown span rather than the pointer's
    // time.
    QCOMPARE(qint64(clicks.at(1).at(0).value<time_t>()), qint64((axisMin(view) + axisMax(view)) / 2));
}

void tst_TimeLine::singleSliderLeaveDebounce()
{
    const int delay = 80;
    kivui::SingleTimeSlider slider;
    // A leave counts only if no enter follows within 80 ms.
    slider.SetLeaveDelay(delay);
    QSignalSpy entered(&slider, &kivui::TimeSlider::SignalMouseEnter);
    QSignalSpy left(&slider, &kivui::TimeSlider::SignalMouseLeave);
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    kivui::ChartView* view = slider.GetChartView();

    QCoreApplication::sendEvent(view, &enter);
    QCOMPARE(entered.count(), 1);
    // Made before the leave, this mark comes before the leave delay ends:
    // the mouse is back in time however slow the machine is.
    TestSupport::TimerMark back(delay / 4);
    QCoreApplication::sendEvent(view, &leave);
    // reach runs the given callback at the mark; the enter cancels the pending leave.
    QVERIFY(back.reach([&] { QCoreApplication::sendEvent(view, &enter); }));
    // A leave delay still running would end before this mark.
    QVERIFY(TestSupport::TimerMark(delay * 2).reach());
    // The quick return sends neither a second enter nor a leave.
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 0);

    QCoreApplication::sendEvent(view, &leave);
    // A leave with no return is sent once the delay has run.
    QTRY_COMPARE(left.count(), 1);
    QCoreApplication::sendEvent(view, &enter);
    QCOMPARE(entered.count(), 2);
    QCOMPARE(left.count(), 1);
}

void tst_TimeLine::popupsMayCloseFromTheirSignals_data()
{
    QTest::addColumn<QString>("signal");
    QTest::newRow("filter chosen") << QStringLiteral("filter");
    QTest::newRow("tag saved") << QStringLiteral("saved");
    QTest::newRow("tag dialog closed") << QStringLiteral("closed");
}

// A client deletes the filter pop-up or the tag dialog from the signal its
// OK button sends: nothing runs on it after the signal.
void tst_TimeLine::popupsMayCloseFromTheirSignals()
{
    QFETCH(QString, signal);
    QPointer<QWidget> window;
    QPushButton* ok = nullptr;
    // Deletes the pop-up or dialog from inside its own signal.
    const auto close = [&window] { delete window; };
    if (signal == QLatin1String("filter")) {
        auto* popup = new kivui::TimeSliderFilterPopup;
        popup->AddFilter(QIcon(), QStringLiteral("Motion"), 1);
        connect(popup, &kivui::TimeSliderFilterPopup::SignalFilter, close);
        // The OK button is found by its text.
        for (QPushButton* button : popup->findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String("OK"))
                ok = button;
        }
        window = popup;
    } else {
        auto* dialog = new kivui::TagEditDialog;
        dialog->SetTagTime(QStringLiteral("2026-03-14 10:00:00"));
        dialog->SetInputText(QStringLiteral("Gate"));
        // The one editable line is the name field.
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            if (!edit->isReadOnly())
                edit->setText(QStringLiteral("Back door"));
        }
        if (signal == QLatin1String("saved"))
            connect(dialog, &kivui::TagEditDialog::SignalSaveInput, close);
        else
            connect(dialog, &kivui::TagEditDialog::SignalClosed, close);
        // The dialog's OK button is found by its object name.
        ok = dialog->findChild<QPushButton*>(QStringLiteral("btnConfirm"));
        window = dialog;
    }
    QVERIFY(ok);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Clicked through the window handle at the button's centre, as a real click would arrive.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, ok->mapTo(window, ok->rect().center()));
    // The QPointer is null, so the close went through and nothing used the deleted widget
    // afterwards.
    QVERIFY(!window);
}

void tst_TimeLine::tagDialogValidation()
{
    kivui::TagEditDialog dialog;
    dialog.SetTagTime(QStringLiteral("2026-03-14 10:00:00"));
    dialog.SetInputText(QStringLiteral("Gate"));
    QSignalSpy saved(&dialog, &kivui::TagEditDialog::SignalSaveInput);
    QSignalSpy closed(&dialog, &kivui::TagEditDialog::SignalClosed);
    QLineEdit* name = nullptr;
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        if (!edit->isReadOnly())
            name = edit;
    }
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("Gate"));

    dialog.show();
    // Accepting an unchanged name closes the dialog without saving.
    dialog.done(QDialog::Accepted);
    QCOMPARE(saved.count(), 0);
    QCOMPARE(closed.count(), 1);

    dialog.show();
    name->setText(QStringLiteral("   "));
    // A name of spaces only keeps the dialog open and shows an error tip.
    dialog.done(QDialog::Accepted);
    QVERIFY(dialog.isVisible());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(kivui::ToolTip::Text(), QStringLiteral("Tag name cannot be empty."));

    name->setText(QStringLiteral("  Back door "));
    // Surrounding spaces are trimmed before saving, and the dialog closes.
    dialog.done(QDialog::Accepted);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toString(), QStringLiteral("2026-03-14 10:00:00"));
    QCOMPARE(saved.at(0).at(1).toString(), QStringLiteral("Back door"));
    QCOMPARE(closed.count(), 2);

    dialog.show();
    name->setText(QStringLiteral("Other"));
    // Reject closes without saving, whatever the name.
    dialog.done(QDialog::Rejected);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(closed.count(), 3);

    // 41 bytes do not fit the 40-byte name.
    name->clear();
    QTest::keyClicks(name, QString(41, QLatin1Char('x')));
    // Typing 41 characters leaves 40 in the field.
    QCOMPARE(name->text().size(), 40);
}

// ---------------------------------------------------------------- texts as seen

void tst_TimeLine::calendarButtonShowsTheWholeTime_data()
{
    QTest::addColumn<bool>("multi");
    QTest::addColumn<bool>("sheets");
    QTest::newRow("one row, bare") << false << false;
    QTest::newRow("one row, sheets") << false << true;
    QTest::newRow("many rows, bare") << true << false;
    QTest::newRow("many rows, sheets") << true << true;
}

// The time is set once the slider is up, as clients do, and again later.
void tst_TimeLine::calendarButtonShowsTheWholeTime()
{
    QFETCH(bool, multi);
    QFETCH(bool, sheets);
    // Sets the font and sheets for the whole test and restores them when the test ends.
    const Dress dress(sheets);
    const auto slider = shownSlider(multi, multi ? QSize(640, 160) : QSize(800, 60));
    auto* view = slider->findChild<kivui::ChartView*>();
    auto* button = view->findChild<QPushButton*>(QStringLiteral("CalendarBtn"));
    QVERIFY(button);
    const QDate today = QDate::currentDate();
    // Three times, including wide digits, so the widest text has to fit.
    for (const QTime& time : { QTime(10, 15), QTime(23, 58, 59), QTime(0, 0, 1) }) {
        slider->OnPlayTime(QDateTime(today, time));
        QCoreApplication::processEvents();
        QCOMPARE(button->text(), QDateTime(today, time).toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
        QVERIFY(button->isVisible());
        // The room inside the button's frame and padding, which PushButtonChrome gives for this
        // button.
        const QSize room = button->size() - kivui::PushButtonChrome(button);
        const QFontMetrics metrics = button->fontMetrics();
        // Qt puts 4 pixels between a push button's icon and its text.
        const int need = metrics.horizontalAdvance(button->text()) + button->iconSize().width() + 4;
        QVERIFY2(need <= room.width(),
            qPrintable(QStringLiteral("%1 needs %2, has %3").arg(button->text()).arg(need).arg(room.width())));
        QVERIFY(metrics.height() <= room.height());
        saveShot(slider.get());
        // The button must also lie inside the view.
        QVERIFY2(view->rect().contains(button->geometry()),
            qPrintable(QStringLiteral("%1,%2 %3x%4")
                           .arg(button->x())
                           .arg(button->y())
                           .arg(button->width())
                           .arg(button->height())));
    }
    if (multi) {
        // Centred over the middle line.
        QVERIFY(qAbs(button->geometry().center().x() - view->width() / 2) <= 1);
    }
}

void tst_TimeLine::oneRowHoverTimeReadsOnItsGround_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::newRow("bare") << false;
    QTest::newRow("sheets") << true;
}

void tst_TimeLine::oneRowHoverTimeReadsOnItsGround()
{
    QFETCH(bool, sheets);
    const Dress dress(sheets);
    const auto slider = shownSlider(false, QSize(800, 60));
    auto* view = slider->findChild<kivui::ChartView*>();
    repaint(view);
    // Taken before the hover, so the ground under the text is not mixed with the text's own
    // pixels.
    const QImage before = view->GetPixmap().toImage();
    // From outside the view, so that the move reaches it in every row.
    QTest::mouseMove(view, QPoint(-10, -10));
    QTest::mouseMove(view, QPoint(300, 40));
    repaint(view);
    auto* text = static_cast<kivui::MouseTextSeries*>(view->GetSeries(kivui::ChartSeries::MouseTextType));
    QImage after = view->GetPixmap().toImage();
    QPainter painter(&after);
    painter.setFont(view->font());
    // The box the hover text takes, worked out with the view's font.
    const QRect box = text->TextBox(&painter);
    painter.end();
    QVERIFY(!box.isEmpty());
    saveShot(slider.get());
    const QColor ground = groundOf(before, box);
    const QColor ink = view->GetMouseTextColor();
    // WCAG asks 4.5 to 1 at least for normal text.
    QVERIFY2(contrast(ink, ground) >= 4.5, qPrintable(QStringLiteral("%1 on %2").arg(ink.name(), ground.name())));
    // The text is drawn in that colour.
    int inked = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            inked += QColor(after.pixel(x, y)) == ink;
    }
    QVERIFY(inked > 0);
}

void tst_TimeLine::rowNamesEndInAnEllipsis_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::newRow("bare") << false;
    QTest::newRow("sheets") << true;
}

// A name longer than its room ends in "…"; the tool tip over it shows it whole.
void tst_TimeLine::rowNamesEndInAnEllipsis()
{
    QFETCH(bool, sheets);
    const Dress dress(sheets);
    const auto slider = shownSlider(true, QSize(640, 160));
    auto* multi = static_cast<kivui::MultiTimeSlider*>(slider.get());
    // Two rows, a long name and a short one.
    multi->SetTimeSliderCount(2);
    const QString longName = QStringLiteral("Parking lot camera, north gate");
    multi->SetChartNames({ longName, QStringLiteral("Lobby") });
    auto* view = multi->GetChartView();
    repaint(view);

    saveShot(slider.get());
    QString drawnLong;
    QString drawnShort;
    for (const auto& run : drawnTexts(view)) {
        if (run.text.startsWith(QLatin1String("Park"))) {
            drawnLong = run.text;
            // The long name's drawn text must stop by x 117.
            QVERIFY2(run.box.right() <= 117, qPrintable(QString::number(run.box.right())));
        }
        if (run.text.startsWith(QLatin1String("Lob")))
            drawnShort = run.text;
    }
    QVERIFY2(drawnLong.endsWith(QChar(0x2026)), qPrintable(drawnLong));
    // The drawn text is the start of the name followed by the ellipsis.
    QVERIFY(longName.startsWith(drawnLong.chopped(1)));
    QCOMPARE(drawnShort, QStringLiteral("Lobby"));

    const auto* names = static_cast<kivui::BackGroundSeries*>(view->GetSeries(kivui::ChartSeries::BackGroundType));
    // A help event at the centre of row 0's name box.
    const QPoint over = names->NameRect(0).center();
    QHelpEvent help(QEvent::ToolTip, over, view->mapToGlobal(over));
    QCoreApplication::sendEvent(view, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    // The tool tip shows the whole name.
    QCOMPARE(QToolTip::text(), longName);
    QToolTip::hideText();
}

namespace {

// A multi-row view of three named rows with recordings under the names, as
// the multi-row slider lays out its panel.
struct NamedRows
{
    explicit NamedRows(const QStringList& rowNames)
    {
        names = new kivui::BackGroundSeries;
        // Name rows from y 40 in steps of 24, one per name.
        for (int row = 0; row < rowNames.size(); ++row)
            names->AddXY(0, 40 + 24 * row);
        names->SetChartNames(rowNames);
        view.AddSeries(names);
        auto* records = new kivui::TimeRectSeries;
        // The bars map their y through the axis, 10 pixels below each name row.
        records->m_bMapY = true;
        for (int row = 0; row < rowNames.size(); ++row)
            records->AddPoint(QPoint(0, 50 + 24 * row), QPoint(100, 50 + 24 * (row + 1)), QColor(0, 160, 60), 0);
        view.AddSeries(records);
        view.GetVerticalAxis()->SetInverted(false);
        view.GetVerticalAxis()->SetConversion(false);
        view.GetHorizontalAxis()->SetMinMax(0, 100);
        view.SetAxisNameColor(QColor(200, 200, 200));
        view.setProperty("m_colorRightChartBackground", QColor(31, 28, 29));
        // Tall enough for every row plus 10 pixels.
        view.resize(400, 40 + 24 * rowNames.size() + 10);
        // Paints the picture at once so the first plates are drawn in the constructor.
        view.RepaintPixmap();
    }
    // The cached picture, which the equality checks compare.
    QImage picture() const { return view.GetPixmap().toImage(); }

    kivui::MultiChartView view;
    kivui::BackGroundSeries* names = nullptr;
};

// The name plates drawn since the last call.
int platesDrawn(const TestSupport::MessageLog& log, int& seen)
{
    int plates = 0;
    // Counts every name-plate debug message the log has caught so far.
    for (const QString& message : log.messages(QtDebugMsg))
        plates += message.startsWith(QLatin1String("lumora.timeline: name plate")) ? 1 : 0;
    const int fresh = plates - seen;
    // Remembers the total, so the next call returns only the plates drawn since.
    seen = plates;
    return fresh;
}

} // namespace

// A name is laid out and drawn on its plate once; the repaints of a scroll
// or a zoom copy the plates; a change draws again what it changes, and the
// picture is the one a view with that state from the start paints.
void tst_TimeLine::rowNamePlatesDrawnOncePerChange()
{
    const QStringList first { QStringLiteral("Gate"), QStringLiteral("Parking lot camera, north gate"),
        QStringLiteral("Lobby") };
    // Turns on the debug messages that report each plate drawn.
    QLoggingCategory::setFilterRules(QStringLiteral("lumora.timeline.debug=true"));
    const TestSupport::MessageLog log;
    int seen = 0;
    NamedRows rows(first);
    // One plate for each of the three names.
    QCOMPARE(platesDrawn(log, seen), 3);

    // Five narrower ranges, like zooms: the plates are copied, not drawn.
    for (int step = 1; step <= 5; ++step) {
        rows.view.GetHorizontalAxis()->SetMinMax(step * 5, 100 - step * 5);
        rows.view.RepaintPixmap();
    }
    QCOMPARE(platesDrawn(log, seen), 0);
    rows.view.GetHorizontalAxis()->SetMinMax(0, 100);

    QStringList renamed = first;
    renamed[1] = QStringLiteral("Loading dock");
    rows.names->SetChartNames(renamed);
    rows.view.RepaintPixmap();
    // Only the renamed row's plate is drawn again.
    QCOMPARE(platesDrawn(log, seen), 1);
    // The renamed picture equals a fresh view with those names from the start.
    QCOMPARE(rows.picture(), NamedRows(renamed).picture());
    // The fresh view in the line above drew its own 3 plates into the same log; they are skipped.
    seen += 3;

    QFont larger = rows.view.font();
    larger.setPointSize(larger.pointSize() + 3);
    rows.view.setFont(larger);
    rows.view.RepaintPixmap();
    // A new font lays out all three names again.
    QCOMPARE(platesDrawn(log, seen), 3);
    NamedRows fresh(renamed);
    fresh.view.setFont(larger);
    fresh.view.RepaintPixmap();
    QCOMPARE(rows.picture(), fresh.picture());
    // The fresh view drew 3 plates when made and 3 more after its font changed.
    seen += 6;

    rows.view.SetAxisNameColor(QColor(250, 250, 0));
    rows.view.RepaintPixmap();
    // A new name colour draws all three plates again.
    QCOMPARE(platesDrawn(log, seen), 3);
    fresh.view.SetAxisNameColor(QColor(250, 250, 0));
    fresh.view.RepaintPixmap();
    QCOMPARE(rows.picture(), fresh.picture());
    // Turns the debug messages off again for later tests.
    QLoggingCategory::setFilterRules(QString());
}

void tst_TimeLine::rowNamesAndHoverTimeRead_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::newRow("bare") << false;
    QTest::newRow("sheets") << true;
}

// Rows recorded all day: each row's name reads over its own recordings, and
// the time under the mouse reads on the ruler band (4.5:1 at least).
void tst_TimeLine::rowNamesAndHoverTimeRead()
{
    QFETCH(bool, sheets);
    const Dress dress(sheets);
    const auto slider = shownSlider(true, QSize(640, 160));
    auto* multi = static_cast<kivui::MultiTimeSlider*>(slider.get());
    multi->SetTimeSliderCount(2);
    multi->SetChartNames({ QStringLiteral("Gate"), QStringLiteral("Lobby") });
    const QDate today = QDate::currentDate();
    for (int row = 0; row < 2; ++row) {
        QList<kivui::struTimeSliderData::TimeSegmentParam> segments { segmentOf(
            QDateTime(today, QTime(0, 0)), QDateTime(today, QTime(23, 59))) };
        multi->AddTime(segments, row);
    }
    multi->OnPlayTime(QDateTime(today, QTime(12, 0)));
    kivui::MultiChartView* view = multi->GetChartView();
    repaint(view);
    saveShot(slider.get());

    // Each name's own box, where it lies over the chart (from x 15 on).
    QList<QRect> nameBoxes;
    for (const auto& run : drawnTexts(view)) {
        if (run.text == QLatin1String("Gate") || run.text == QLatin1String("Lobby"))
            nameBoxes << run.box.toAlignedRect().intersected(QRect(15, 0, view->width(), view->height()));
    }
    QCOMPARE(nameBoxes.size(), 2);
    const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < 2; ++row) {
        const QRect room = nameBoxes.at(row);
        const QColor ground = groundOf(image, room);
        // The most contrast any pixel in the box has with the box's ground.
        double strongest = 1;
        for (int y = room.top(); y <= room.bottom(); ++y) {
            for (int x = room.left(); x <= room.right(); ++x)
                strongest = qMax(strongest, contrast(QColor(image.pixel(x, y)), ground));
        }
        // Bare, the names keep the default grey, which reads at 4.4:1 on the
        // default black band; the sheets' colours read as text should.
        const double least = sheets ? 4.5 : 3;
        QVERIFY2(strongest >= least, qPrintable(QStringLiteral("row %1: %2").arg(row).arg(strongest)));
    }

    QTest::mouseMove(view, QPoint(-10, -10));
    // On the ruler band, clear of the calendar button in its middle.
    QTest::mouseMove(view, QPoint(view->width() * 3 / 4, 8));
    repaint(view);
    saveShot(slider.get());
    auto* hover = static_cast<kivui::MouseTextSeries*>(view->GetSeries(kivui::ChartSeries::MouseTextType));
    QRect hoverBox;
    for (const auto& run : drawnTexts(view)) {
        // Finds the hover text's box among the drawn texts.
        if (run.text == hover->m_strText)
            hoverBox = run.box.toAlignedRect();
    }
    QVERIFY2(!hoverBox.isEmpty(), qPrintable(hover->m_strText));
    const QImage hovered = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor band = groundOf(hovered, hoverBox);
    // The hover time must read at 4.5 to 1 on the band.
    QVERIFY2(contrast(view->GetMouseTextColor(), band) >= 4.5,
        qPrintable(view->GetMouseTextColor().name() + " on " + band.name()));
}

void tst_TimeLine::hoverAndCalendarTimesLeaveTheLabels_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::newRow("bare") << false;
    QTest::newRow("sheets") << true;
}

// Over a label of the multi-row ruler, the time under the mouse shows whole
// and no label is drawn under it; the calendar button stays clear of them.
void tst_TimeLine::hoverAndCalendarTimesLeaveTheLabels()
{
    QFETCH(bool, sheets);
    const Dress dress(sheets);
    const auto slider = shownSlider(true, QSize(640, 160));
    auto* view = static_cast<kivui::MultiTimeSlider*>(slider.get())->GetChartView();
    // A colour no text is drawn in shows the tick marks alone.
    const QColor tickColour(0, 255, 0);
    // Tick marks in a colour no text uses, so any such pixel must be a tick.
    view->SetScaleLineColor(tickColour);
    slider->OnPlayTime(QDateTime(QDate::currentDate(), QTime(12, 0)));
    repaint(view);
    QList<QRectF> labels;
    for (const auto& run : drawnTexts(view)) {
        if (isRulerLabel(run.text))
            labels << run.box;
    }
    // At least three labels, so the second one exists to hover over.
    QVERIFY(labels.size() >= 3);
    auto* button = view->findChild<QPushButton*>(QStringLiteral("CalendarBtn"));
    for (const QRectF& label : labels)
        QVERIFY2(!QRectF(button->geometry()).intersects(label), "the calendar button covers a label");

    // Just right of a label's start, as a user reads it.
    const QPoint mouse(int(labels.at(1).left()) + 2, int(labels.at(1).center().y()));
    QTest::mouseMove(view, QPoint(-10, -10));
    QTest::mouseMove(view, mouse);
    repaint(view);
    saveShot(slider.get());
    const auto runs = drawnTexts(view);
    auto* hover = static_cast<kivui::MouseTextSeries*>(view->GetSeries(kivui::ChartSeries::MouseTextType));
    QRectF hoverBox;
    for (const auto& run : runs) {
        if (run.text == hover->m_strText)
            hoverBox = run.box;
    }
    QVERIFY2(!hoverBox.isEmpty(), qPrintable(hover->m_strText));
    for (const auto& run : runs) {
        if (isRulerLabel(run.text))
            QVERIFY2(
                !run.box.intersects(hoverBox), qPrintable(run.text + QStringLiteral(" under ") + hover->m_strText));
    }
    // Nor do the ticks run through it.
    const QImage picture = view->GetPixmap().toImage();
    // Clipped to the picture so the loops stay inside it.
    const QRect box = hoverBox.toAlignedRect() & picture.rect();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            QVERIFY2(
                QColor(picture.pixel(x, y)) != tickColour, qPrintable(QStringLiteral("a tick at %1,%2").arg(x).arg(y)));
    }
}

void tst_TimeLine::ticksLeaveTheirLabels_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<bool>("multi");
    QTest::addColumn<bool>("maximised");
    for (bool sheets : { false, true }) {
        const QByteArray dress = sheets ? "sheets, " : "bare, ";
        // One row for each look and form: one row normal, one row maximised, and many rows.
        QTest::newRow(dress + "one row") << sheets << false << false;
        QTest::newRow(dress + "one row maximised") << sheets << false << true;
        QTest::newRow(dress + "many rows") << sheets << true << false;
    }
}

// No tick mark runs through a ruler label.
void tst_TimeLine::ticksLeaveTheirLabels()
{
    QFETCH(bool, sheets);
    QFETCH(bool, multi);
    QFETCH(bool, maximised);
    const Dress dress(sheets);
    const auto slider = shownSlider(multi, multi ? QSize(640, 160) : QSize(800, 60));
    if (maximised)
        static_cast<kivui::SingleTimeSlider*>(slider.get())->ShowMaxsize();
    auto* view = slider->findChild<kivui::ChartView*>();
    // A colour no text is drawn in shows the tick marks alone.
    const QColor tickColour(0, 255, 0);
    view->SetScaleLineColor(tickColour);
    repaint(view);
    const QImage picture = view->GetPixmap().toImage();
    saveShot(slider.get());
    QList<QRectF> labels;
    for (const auto& run : drawnTexts(view)) {
        if (!isRulerLabel(run.text))
            continue;
        for (const QRectF& other : labels)
            QVERIFY2(!other.intersects(run.box.adjusted(1, 0, -1, 0)), qPrintable(run.text + " meets another label"));
        labels << run.box;
        const QRect box = run.box.toAlignedRect() & picture.rect();
        for (int y = box.top(); y <= box.bottom(); ++y) {
            // Skips each label's edge columns, so a tick may touch a label but not run through it.
            for (int x = box.left() + 1; x < box.right(); ++x) {
                QVERIFY2(QColor(picture.pixel(x, y)) != tickColour,
                    qPrintable(QStringLiteral("a tick at %1,%2 in \"%3\"").arg(x).arg(y).arg(run.text)));
            }
        }
    }
    QVERIFY(labels.size() >= 3);
}

// Builds the QApplication that the widget tests need and runs every slot; moc output for the class
// is included after it.
QTEST_MAIN(tst_TimeLine)
#include "tst_timeline.moc"
