/*
 * Qt Test cases for the toolkit's scroll bars, sliders, rank slider and slider-with-line-edit
 * widgets, checked through clicks, drags, synthetic events, signals and grabbed images.
 * initTestCase puts every widget under the Fusion style, and cleanup hides any toolkit tooltip
 * after each test so one case's tip cannot leak into the next. Helpers in the anonymous namespace
 * locate a slider's groove or handle through the style, scan grabbed images for green or exactly
 * coloured pixels, and fetch page buttons by object name. Data-driven cases pair a _data function
 * that adds columns and rows with a body that reads them through QFETCH.
 */
#include "ScrollBar/HorScrollBar.h"
#include "ScrollBar/RankSlider.h"
#include "ScrollBar/ScrollBar.h"
#include "ScrollBar/Slider.h"
#include "ScrollBar/SliderLineEdit.h"
#include "ScrollBar/VerScrollBar.h"
#include "TestSupport/ClientFont.h"
#include "TestSupport/TestSupport.h"
#include "ToolTip/ToolTip.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Counts the presses that reach it, so a test sees a press its child ignored.
class PressCounter : public QWidget
{
public:
    // Number of presses delivered to this widget; a child slider that ignores a press lets it
    // propagate here, so 1 after one press means the child refused it.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        // Accepting stops the press here, so it climbs no further up the parent chain.
        event->accept();
    }
};

// Rebuilds a QStyleOptionSlider from the slider's current state and asks the slider's style for
// one sub-control's rectangle, in the slider's own coordinates. Tests use it to aim clicks at the
// groove or handle, so every field that moves those parts (range, position, orientation, ticks,
// steps) has to mirror the slider.
QRect sliderPart(kivui::Slider* slider, QStyle::SubControl control)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = slider->orientation();
    option.maximum = slider->maximum();
    option.minimum = slider->minimum();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    // Vertical sliders are drawn upside down unless the appearance is inverted, so the two flags
    // are combined with !=. A plain vertical slider gives false != true, i.e. upside down, with
    // the minimum at the bottom; a plain horizontal one gives false.
    option.upsideDown = slider->invertedAppearance() != (slider->orientation() == Qt::Vertical);
    // Direction is pinned to left-to-right whatever the widget's layout direction.
    option.direction = Qt::LeftToRight;
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    // The state flag is set alongside orientation so that styles that test State_Horizontal see
    // the same slider.
    if (slider->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, control, slider);
}

// Records the rank signals of a slider in the order they come.
struct RankLog
{
    // Connects to both overloads of SignalRankChanged, so one rank change adds two entries in
    // emission order, e.g. "2" then "Good" on reaching rank 2 of fourTicks.
    explicit RankLog(kivui::RankSlider* slider)
    {
        QObject::connect(slider, QOverload<int>::of(&kivui::RankSlider::SignalRankChanged),
            [this](int rank) { entries << QString::number(rank); });
        QObject::connect(slider, QOverload<QString>::of(&kivui::RankSlider::SignalRankChanged),
            [this](const QString& tick) { entries << tick; });
    }
    // Shared by both lambdas; the log must outlive neither the slider's connections nor the test,
    // which holds as both live on the same stack frame.
    QStringList entries;
};

// Four names make four ranks; on a 0..100 range they sit at values 0, 33, 66 and 100, as
// rankValues checks.
const QStringList fourTicks { QStringLiteral("Low"), QStringLiteral("Fair"), QStringLiteral("Good"),
    QStringLiteral("Best") };

// The stretches of `image` along its width (or height) that hold pixels of
// the hue of pure green, as [first, last] pairs; stretches fewer than `gap`
// blank pixels apart count as one.
QList<QPair<int, int>> greenStretches(const QImage& image, Qt::Orientation along, int gap)
{
    // length runs along the groove, across runs perpendicular; each index along is judged by one
    // full line of pixels across.
    const int length = along == Qt::Horizontal ? image.width() : image.height();
    const int across = along == Qt::Horizontal ? image.height() : image.width();
    QList<QPair<int, int>> stretches;
    for (int i = 0; i < length; ++i) {
        bool green = false;
        // The inner scan stops at the first green pixel of the line.
        for (int j = 0; j < across && !green; ++j) {
            const QColor pixel = along == Qt::Horizontal ? image.pixelColor(i, j) : image.pixelColor(j, i);
            // A pixel counts as green when its green channel beats the larger of red and blue by
            // more than 60: pure rgb(0, 255, 0) gives 255, while antialiased edges blended into a
            // grey background fall below the mark and are ignored.
            green = pixel.green() - qMax(pixel.red(), pixel.blue()) > 60;
        }
        if (!green)
            continue;
        // Merging rule: with gap 4, green at 11 then 15 gives 15 - 11 = 4 <= 4, so [10, 11] grows
        // to [10, 15] across three blank pixels; green next at 20 gives 5 > 4 and starts a new
        // pair.
        if (!stretches.isEmpty() && i - stretches.last().second <= gap)
            stretches.last().second = i;
        else
            stretches.append({ i, i });
    }
    return stretches;
}

// Counts pixels exactly equal to color; blended antialiased pixels do not match, so only fully
// painted ones count.
int countPixels(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == color)
                ++count;
        }
    }
    return count;
}

// Finds a page button by object name; returns null when the bar has no child of that name, which
// the callers that check treat as failure.
QToolButton* pageButton(QWidget* bar, const char* name)
{
    return bar->findChild<QToolButton*>(QLatin1String(name));
}

} // namespace

// Each private slot is run by QTest as one test; a slot named X_data supplies the rows for slot X.
class tst_ScrollBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void scrollBarOrientations();
    void pageButtonsSitAtFarEnd_data();
    void pageButtonsSitAtFarEnd();
    void pageButtonsStartHidden();
    void pageButtonDeletedByCallerIsLeftAlone();
    void pageButtonsStepByPage_data();
    void pageButtonsStepByPage();

    void sliderJumpsToGrooveClick_data();
    void sliderJumpsToGrooveClick();
    void sliderHandleClickReportsNothing();
    void sliderDragReportsOnRelease();
    void sliderIgnoresPresses_data();
    void sliderIgnoresPresses();
    void sliderPickFollowsOrientation();
    void sliderToolTipShowsValue_data();
    void sliderToolTipShowsValue();

    void rankValues_data();
    void rankValues();
    void rankSnapsToNearest_data();
    void rankSnapsToNearest();
    void rankSnapReportsNumberThenName();
    void rankDragReportsOnRelease();
    void rankTickStringsNeedTwo();
    void rankSetRankValueRange_data();
    void rankSetRankValueRange();
    void rankWritesStringsOnlyBesideTicks_data();
    void rankWritesStringsOnlyBesideTicks();
    void rankToolTipShowsNearestName();
    void rankStringsNeverOverlap_data();
    void rankStringsNeverOverlap();

    void sliderLineEditFollowsSlider();
    void sliderLineEditTypingMovesSliderSilently();
    void sliderLineEditEmptyTextMeetsMinimum_data();
    void sliderLineEditEmptyTextMeetsMinimum();
    void sliderLineEditRangeSetters();
    void sliderLineEditReadOnly();

private:
    // Created once in initTestCase and handed to QApplication::setStyle, which takes ownership of
    // the style object.
    QStyle* m_fusion = nullptr;
};

void tst_ScrollBar::initTestCase()
{
    // One style for every slider, so what counts as groove, handle and page
    // button does not depend on the machine.
    m_fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    // Without Fusion the whole run stops here, since every later rectangle and pixel check assumes
    // that style.
    QVERIFY(m_fusion);
    QApplication::setStyle(m_fusion);
}

void tst_ScrollBar::cleanup()
{
    // Runs after each test, so a tooltip shown by one case is gone before the next starts.
    kivui::ToolTip::HideTipImmediately();
}

void tst_ScrollBar::scrollBarOrientations()
{
    // A default ScrollBar and Slider are vertical; HorScrollBar and VerScrollBar fix their
    // orientation, and HorScrollBar is a kivui::ScrollBar by its meta-object.
    QCOMPARE(kivui::ScrollBar().orientation(), Qt::Vertical);
    QCOMPARE(kivui::ScrollBar(Qt::Horizontal).orientation(), Qt::Horizontal);
    QCOMPARE(kivui::HorScrollBar().orientation(), Qt::Horizontal);
    QCOMPARE(kivui::VerScrollBar().orientation(), Qt::Vertical);
    QVERIFY(kivui::HorScrollBar().inherits("kivui::ScrollBar"));
    QCOMPARE(kivui::Slider().orientation(), Qt::Vertical);
    QCOMPARE(kivui::Slider(Qt::Horizontal).orientation(), Qt::Horizontal);
}

void tst_ScrollBar::pageButtonsSitAtFarEnd_data()
{
    QTest::addColumn<bool>("horizontal");
    // showBeforeResize decides whether the buttons are visible at the first resize or only appear
    // after the bar is shown, so both placement paths are checked.
    QTest::addColumn<bool>("showBeforeResize");
    QTest::newRow("horizontal") << true << true;
    QTest::newRow("vertical") << false << true;
    QTest::newRow("horizontal, buttons shown later") << true << false;
    QTest::newRow("vertical, buttons shown later") << false << false;
}

void tst_ScrollBar::pageButtonsSitAtFarEnd()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, showBeforeResize);

    // Both bar types are held through their common QScrollBar base, and QScopedPointer deletes the
    // bar at the end of the case.
    QScopedPointer<QScrollBar> bar(horizontal ? static_cast<QScrollBar*>(new kivui::HorScrollBar)
                                              : static_cast<QScrollBar*>(new kivui::VerScrollBar));
    // Horizontal bars name their buttons Left and Right, vertical ones Pre and Next.
    QToolButton* back = pageButton(bar.data(), horizontal ? "m_pLeftToolButton" : "m_pPreToolButton");
    QToolButton* forward = pageButton(bar.data(), horizontal ? "m_pRightToolButton" : "m_pNextToolButton");
    QVERIFY(back && forward);

    auto showButtons = [&] {
        // Fixed 20 by 20 buttons make the expected positions computable.
        back->setFixedSize(20, 20);
        forward->setFixedSize(20, 20);
        back->show();
        forward->show();
    };
    if (showBeforeResize)
        showButtons();
    bar->resize(horizontal ? QSize(200, 20) : QSize(20, 200));
    bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(bar.data()));
    if (!showBeforeResize)
        showButtons();

    // Worked numbers: on a 200-pixel bar the forward button ends flush with the far end at 200 -
    // 20 = 180, and the back button sits just before it at 180 - 20 = 160, on the bar's long axis.
    QCOMPARE(back->pos(), horizontal ? QPoint(160, 0) : QPoint(0, 160));
    QCOMPARE(forward->pos(), horizontal ? QPoint(180, 0) : QPoint(0, 180));

    // After growing to 300 the buttons must follow the far end: 300 - 20 = 280 and 280 - 20 = 260.
    bar->resize(horizontal ? QSize(300, 20) : QSize(20, 300));
    QCOMPARE(back->pos(), horizontal ? QPoint(260, 0) : QPoint(0, 260));
    QCOMPARE(forward->pos(), horizontal ? QPoint(280, 0) : QPoint(0, 280));
}

void tst_ScrollBar::pageButtonsStartHidden()
{
    kivui::HorScrollBar hor;
    kivui::VerScrollBar ver;
    hor.show();
    ver.show();
    // Even with the bar shown, all four page buttons stay hidden until a caller shows them.
    for (const char* name : { "m_pLeftToolButton", "m_pRightToolButton" })
        QVERIFY(!pageButton(&hor, name)->isVisible());
    for (const char* name : { "m_pPreToolButton", "m_pNextToolButton" })
        QVERIFY(!pageButton(&ver, name)->isVisible());
    QVERIFY(pageButton(&hor, "m_pLeftToolButton")->inherits("kivui::ToolButton"));
}

void tst_ScrollBar::pageButtonDeletedByCallerIsLeftAlone()
{
    // A child bar: its resize events come at once, not through the window system.
    QWidget host;
    host.resize(100, 400);
    // The bar is a child of host, which owns and deletes it.
    auto* bar = new kivui::VerScrollBar(&host);
    bar->setGeometry(0, 0, 20, 200);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QWidget* next = pageButton(bar, "m_pNextToolButton");
    // The surviving button's position is recorded before the deletion so it can be compared after
    // the resize.
    const QPoint nextPos = next->pos();

    // Callers reach the buttons by name; one may delete a button it does not want.
    delete pageButton(bar, "m_pPreToolButton");
    // The resize must complete with one button gone; the test expects the remaining button to be
    // left where it was.
    bar->resize(20, 300);
    QCOMPARE(bar->height(), 300);
    QCOMPARE(next->pos(), nextPos);
}

void tst_ScrollBar::pageButtonsStepByPage_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("forwardButton");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    // Page step 10 from 50 gives 40 or 60; from 5 and 95 the step is clamped to the 0..100 range,
    // giving 0 and 100.
    QTest::newRow("back") << true << false << 50 << 40;
    QTest::newRow("forward") << true << true << 50 << 60;
    QTest::newRow("back stops at minimum") << true << false << 5 << 0;
    QTest::newRow("forward stops at maximum") << true << true << 95 << 100;
    QTest::newRow("vertical back") << false << false << 50 << 40;
    QTest::newRow("vertical forward") << false << true << 50 << 60;
}

void tst_ScrollBar::pageButtonsStepByPage()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, forwardButton);
    QFETCH(int, start);
    QFETCH(int, expected);

    QScopedPointer<QScrollBar> bar(horizontal ? static_cast<QScrollBar*>(new kivui::HorScrollBar)
                                              : static_cast<QScrollBar*>(new kivui::VerScrollBar));
    bar->setRange(0, 100);
    bar->setPageStep(10);
    bar->setValue(start);
    // Only the button under test is shown; its partner stays hidden.
    bar->resize(horizontal ? QSize(200, 20) : QSize(20, 200));
    const char* name = horizontal ? (forwardButton ? "m_pRightToolButton" : "m_pLeftToolButton")
                                  : (forwardButton ? "m_pNextToolButton" : "m_pPreToolButton");
    QToolButton* button = pageButton(bar.data(), name);
    button->setFixedSize(20, 20);
    button->show();
    bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(bar.data()));

    // The click lands at the button's centre and moves the bar by one page.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(bar->value(), expected);
}

void tst_ScrollBar::sliderJumpsToGrooveClick_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

void tst_ScrollBar::sliderJumpsToGrooveClick()
{
    QFETCH(bool, horizontal);
    kivui::Slider slider(horizontal ? Qt::Horizontal : Qt::Vertical);
    slider.setRange(0, 100);
    slider.resize(horizontal ? QSize(300, 24) : QSize(24, 300));
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QSignalSpy released(&slider, &kivui::Slider::SignalValueChangedReleased);

    // With the value at the minimum, the handle sits at one end, so the groove's centre is off the
    // handle; the next check guards that assumption.
    const QRect groove = sliderPart(&slider, QStyle::SC_SliderGroove);
    const QPoint middle = groove.center();
    QVERIFY(!sliderPart(&slider, QStyle::SC_SliderHandle).contains(middle));

    // The press alone moves the value; the 2-unit tolerance allows for pixel rounding on a 0..100
    // range.
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, middle);
    // Vertical sliders count from the bottom.
    QVERIFY2(qAbs(slider.value() - 50) <= 2, qPrintable(QString::number(slider.value())));
    // SignalValueChangedReleased is held back until the button is released.
    QCOMPARE(released.count(), 0);
    // The handle is centred on the click.
    QVERIFY(qAbs(slider.GetPick(sliderPart(&slider, QStyle::SC_SliderHandle).center()) - slider.GetPick(middle)) <= 2);

    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, middle);
    // Release emits exactly one SignalValueChangedReleased carrying the value the press produced.
    QCOMPARE(released.count(), 1);
    QCOMPARE(released.at(0).at(0).toInt(), slider.value());
}

void tst_ScrollBar::sliderHandleClickReportsNothing()
{
    kivui::Slider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setValue(30);
    slider.resize(300, 24);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QSignalSpy released(&slider, &kivui::Slider::SignalValueChangedReleased);

    const QPoint handle = sliderPart(&slider, QStyle::SC_SliderHandle).center();
    // A click on the handle itself leaves the value at 30 and emits nothing on release.
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, handle);
    QCOMPARE(slider.value(), 30);
    QCOMPARE(released.count(), 0);
}

void tst_ScrollBar::sliderDragReportsOnRelease()
{
    kivui::Slider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(300, 24);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QSignalSpy released(&slider, &kivui::Slider::SignalValueChangedReleased);
    QSignalSpy changed(&slider, &QSlider::valueChanged);

    const QPoint handle = sliderPart(&slider, QStyle::SC_SliderHandle).center();
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, handle);
    // A move event with the left button held is built and sent straight to the slider, so the drag
    // runs without a real pointer.
    QMouseEvent move(QEvent::MouseMove, handle + QPoint(100, 0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &move);
    // During the drag the value changes and valueChanged fires, but the release signal waits.
    QVERIFY(changed.count() > 0);
    QCOMPARE(released.count(), 0);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, handle + QPoint(100, 0));
    QCOMPARE(released.count(), 1);
    QCOMPARE(released.at(0).at(0).toInt(), slider.value());
    // A 100-pixel drag on a groove under 300 pixels wide, over a 0..100 range, moves the value by
    // about a third, well past 20.
    QVERIFY(slider.value() > 20);
}

void tst_ScrollBar::sliderIgnoresPresses_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("button");
    // A range of 7..7 leaves nothing to move to; the second row uses the right button on a normal
    // range.
    QTest::newRow("empty range") << 7 << 7 << int(Qt::LeftButton);
    QTest::newRow("right button") << 0 << 100 << int(Qt::RightButton);
}

void tst_ScrollBar::sliderIgnoresPresses()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, button);

    // The slider is a child of a PressCounter so any press it ignores shows up in presses.
    PressCounter parent;
    parent.resize(320, 40);
    auto* slider = new kivui::Slider(Qt::Horizontal, &parent);
    slider->setRange(minimum, maximum);
    slider->setGeometry(10, 8, 300, 24);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const int before = slider->value();

    // (200, 12) lies in the groove, away from the handle, which sits at the minimum.
    QTest::mousePress(slider, Qt::MouseButton(button), Qt::NoModifier, QPoint(200, 12));
    // One press reached the parent, so the slider ignored it, and the value is unchanged.
    QCOMPARE(parent.presses, 1);
    QCOMPARE(slider->value(), before);
    // The release completes the press so no button state lingers.
    QTest::mouseRelease(slider, Qt::MouseButton(button), Qt::NoModifier, QPoint(200, 12));
}

void tst_ScrollBar::sliderPickFollowsOrientation()
{
    // GetPick returns the coordinate along the slider's orientation: x for horizontal, y for
    // vertical.
    QCOMPARE(kivui::Slider(Qt::Horizontal).GetPick(QPoint(3, 9)), 3);
    QCOMPARE(kivui::Slider(Qt::Vertical).GetPick(QPoint(3, 9)), 9);

    kivui::Slider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(300, 24);
    // The slider is resized but never shown; its geometry and the style rectangles are enough for
    // the mapping.
    const QRect groove = sliderPart(&slider, QStyle::SC_SliderGroove);
    // PixelPosToRangeValue maps the groove's two ends to 0 and 100, clamps positions before the
    // groove to the minimum, and with inverted appearance maps the left end to the maximum.
    QCOMPARE(slider.PixelPosToRangeValue(groove.left()), 0);
    QCOMPARE(slider.PixelPosToRangeValue(groove.right()), 100);
    QCOMPARE(slider.PixelPosToRangeValue(groove.left() - 50), 0);
    slider.setInvertedAppearance(true);
    QCOMPARE(slider.PixelPosToRangeValue(groove.left()), 100);
}

void tst_ScrollBar::sliderToolTipShowsValue_data()
{
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("cursorInside");
    QTest::addColumn<bool>("shown");
    // The tooltip appears only when SetToolTipVisible is on and the cursor is over the slider.
    QTest::newRow("on, cursor over the slider") << true << true << true;
    QTest::newRow("on, cursor elsewhere") << true << false << false;
    QTest::newRow("off") << false << true << false;
}

void tst_ScrollBar::sliderToolTipShowsValue()
{
    QFETCH(bool, flag);
    QFETCH(bool, cursorInside);
    QFETCH(bool, shown);

    QWidget window;
    window.resize(400, 100);
    auto* slider = new kivui::Slider(Qt::Horizontal, &window);
    slider->setGeometry(20, 20, 300, 24);
    slider->setRange(0, 100);
    slider->setValue(37);
    slider->SetToolTipVisible(flag);
    // Off the slider while it shows: the value set above is shown once the
    // event loop turns, where a cursor left by the case before would rest on
    // it, and its window's activation leaves that tip up.
    QCursor::setPos(QPoint(0, 0));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // (150, 60) is below the 24-pixel-high slider, so the second row puts the cursor outside it.
    QCursor::setPos(slider->mapToGlobal(cursorInside ? QPoint(150, 12) : QPoint(150, 60)));
    // A synthetic Enter is sent directly; the test expects the slider to decide on the tooltip
    // from where the cursor actually is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(slider, &enter);
    // When shown, the tip's text is the current value in decimal.
    QCOMPARE(kivui::ToolTip::IsVisible(), shown);
    if (shown)
        QCOMPARE(kivui::ToolTip::Text(), QStringLiteral("37"));

    // A later change shows the new value once the event loop turns.
    slider->setValue(64);
    // One turn of the event loop is enough for the queued update to reach the tip.
    QCoreApplication::processEvents();
    QCOMPARE(kivui::ToolTip::IsVisible(), shown);
    if (shown)
        QCOMPARE(kivui::ToolTip::Text(), QStringLiteral("64"));
}

void tst_ScrollBar::sliderLineEditFollowsSlider()
{
    kivui::SliderLineEdit edit;
    // SliderLineEdit holds a child Slider named horizontalSlider and a line edit named lineEdit;
    // the tests reach both by name.
    auto* slider = edit.findChild<kivui::Slider*>(QStringLiteral("horizontalSlider"));
    auto* line = edit.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    QVERIFY(slider && line);
    QCOMPARE(edit.objectName(), QStringLiteral("UiSliderLineEditClass"));
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(line->maximumWidth(), 35);
    QVERIFY(line->inherits("kivui::LineEdit"));
    QVERIFY(line->validator() && line->validator()->inherits("kivui::IntValidator"));
    QCOMPARE(line->text(), QStringLiteral("0"));
    QCOMPARE(edit.Minimum(), 0);
    // The default range is 0..99, and the line starts at "0".
    QCOMPARE(edit.Maximum(), 99);

    // SetValue writes through to the line, and moving the child slider directly also updates the
    // line and GetValue.
    edit.SetValue(17);
    QCOMPARE(line->text(), QStringLiteral("17"));
    slider->setValue(80);
    QCOMPARE(line->text(), QStringLiteral("80"));
    QCOMPARE(edit.GetValue(), 80);
}

void tst_ScrollBar::sliderLineEditTypingMovesSliderSilently()
{
    kivui::SliderLineEdit edit;
    auto* slider = edit.findChild<QSlider*>(QStringLiteral("horizontalSlider"));
    auto* line = edit.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // The spy watches the slider so typing can be shown to move it without valueChanged.
    QSignalSpy sliderChanged(slider, &QSlider::valueChanged);

    // Selecting all makes the typed digits replace the starting "0".
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("42"));
    QCOMPARE(slider->value(), 42);
    QCOMPARE(line->text(), QStringLiteral("42"));
    // Typing set the slider to 42 while no valueChanged was emitted.
    QCOMPARE(sliderChanged.count(), 0);

    // Beyond the range the validator refuses the key.
    QTest::keyClicks(line, QStringLiteral("7"));
    QCOMPARE(line->text(), QStringLiteral("42"));
    QCOMPARE(slider->value(), 42);
}

void tst_ScrollBar::sliderLineEditEmptyTextMeetsMinimum_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("sliderValue");
    QTest::addColumn<QString>("lineText");
    // With minimum 0 an empty field is kept and the value reads 0; with minimum 5 the field is
    // refilled with "5".
    QTest::newRow("minimum 0") << 0 << 0 << "";
    QTest::newRow("minimum 5") << 5 << 5 << "5";
}

void tst_ScrollBar::sliderLineEditEmptyTextMeetsMinimum()
{
    QFETCH(int, minimum);
    QFETCH(int, sliderValue);
    QFETCH(QString, lineText);

    kivui::SliderLineEdit edit;
    edit.SetMinimum(minimum);
    // Starting at 30 means the value has to fall to the minimum when the text is cleared.
    edit.SetValue(30);
    auto* line = edit.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    line->setFocus();
    line->selectAll();
    // Backspace over the full selection empties the text.
    QTest::keyClick(line, Qt::Key_Backspace);
    QCOMPARE(edit.GetValue(), sliderValue);
    QCOMPARE(line->text(), lineText);
}

void tst_ScrollBar::sliderLineEditRangeSetters()
{
    kivui::SliderLineEdit edit;
    auto* line = edit.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    const auto* validator = qobject_cast<const QIntValidator*>(line->validator());
    QVERIFY(validator);

    // SetRange moves both the reported range and the validator's bounds.
    edit.SetRange(10, 20);
    QCOMPARE(edit.Minimum(), 10);
    QCOMPARE(edit.Maximum(), 20);
    QCOMPARE(validator->bottom(), 10);
    QCOMPARE(validator->top(), 20);
    // The slider brought its value into the range; the line followed.
    QCOMPARE(edit.GetValue(), 10);
    QCOMPARE(line->text(), QStringLiteral("10"));

    // Maximum is raised before minimum is lowered; each setter updates its own validator bound, so
    // both end up as set.
    edit.SetMaximum(500);
    edit.SetMinimum(-5);
    QCOMPARE(validator->top(), 500);
    QCOMPARE(validator->bottom(), -5);
    QCOMPARE(edit.Maximum(), 500);
    QCOMPARE(edit.Minimum(), -5);
}

void tst_ScrollBar::sliderLineEditReadOnly()
{
    kivui::SliderLineEdit edit;
    auto* line = edit.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    edit.SetEditEnable(false);
    QVERIFY(line->isReadOnly());
    // Read-only blocks typing but not SetValue, which still writes the line.
    edit.SetValue(12);
    QCOMPARE(line->text(), QStringLiteral("12"));
    edit.SetEditEnable(true);
    QVERIFY(!line->isReadOnly());
}

void tst_ScrollBar::rankValues_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("values");

    // Worked numbers: 0..100 with four ranks steps by 100 / 3, giving 33 and 66 after truncation;
    // 10..20 with three ranks puts the middle at 15.
    QTest::newRow("0 to 100, four") << 0 << 100 << 4 << QList<int> { 0, 33, 66, 100 };
    QTest::newRow("offset range") << 10 << 20 << 3 << QList<int> { 10, 15, 20 };
    // Over the full int range the span, 2^32 - 1, does not fit in an int; the middle rank is
    // INT_MIN + 2147483647 = -1, so the expectation needs the span computed in a wider type.
    QTest::newRow("widest range") << std::numeric_limits<int>::min() << std::numeric_limits<int>::max() << 3
                                  << QList<int> { std::numeric_limits<int>::min(), -1,
                                         std::numeric_limits<int>::max() };
}

void tst_ScrollBar::rankValues()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, count);
    QFETCH(QList<int>, values);

    // RankValue is static and takes ranks from 0 to count - 1.
    for (int rank = 0; rank < count; ++rank)
        QCOMPARE(kivui::RankSlider::RankValue(minimum, maximum, count, rank), values.at(rank));
}

void tst_ScrollBar::rankSnapsToNearest_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("snapped");

    // Ranks are 0, 33, 66, 100. 50 is 16 from 66 and 17 from 33, so 66; 49 is 16 from 33, so 33;
    // 83 is 17 from both 66 and 100, and the tie goes to 100; 16 is 16 from 0, so 0.
    QTest::newRow("50 to 66") << 0 << 100 << 50 << 66;
    QTest::newRow("49 to 33") << 0 << 100 << 49 << 33;
    QTest::newRow("tie goes up") << 0 << 100 << 83 << 100;
    QTest::newRow("16 to 0") << 0 << 100 << 16 << 0;
    QTest::newRow("the top") << 0 << 100 << 100 << 100;
    // Four ranks over the full int range step by 1431655765, giving INT_MIN, -715827883, 715827882
    // and INT_MAX. 0 is 715827882 from the upper middle rank and 715827883 from the lower, so it
    // goes up; -1 is the mirror case and goes down.
    QTest::newRow("wide range, 0 goes up")
        << std::numeric_limits<int>::min() << std::numeric_limits<int>::max() << 0 << 715827882;
    QTest::newRow("wide range, -1 goes down")
        << std::numeric_limits<int>::min() << std::numeric_limits<int>::max() << -1 << -715827883;
    // -1500000000 is 647483648 from INT_MIN and 784172117 from -715827883, so it snaps to INT_MIN.
    QTest::newRow("wide range, low") << std::numeric_limits<int>::min() << std::numeric_limits<int>::max()
                                     << -1500000000 << std::numeric_limits<int>::min();
}

void tst_ScrollBar::rankSnapsToNearest()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(int, snapped);

    kivui::RankSlider slider(Qt::Horizontal);
    slider.setRange(minimum, maximum);
    slider.SetTickStrings(fourTicks);
    QCOMPARE(slider.GetNearRankValue(value), snapped);
    // From the top rank, so that every value below is a change.
    slider.setValue(maximum);
    // Setting an in-between value snaps the slider to the nearest rank value.
    slider.setValue(value);
    QCOMPARE(slider.value(), snapped);
    // GetRankByValue gives the index of the snapped value, so the current name must be the tick
    // string at that index.
    QCOMPARE(slider.GetCurTickString(), fourTicks.at(slider.GetRankByValue(snapped)));
}

void tst_ScrollBar::rankSnapReportsNumberThenName()
{
    kivui::RankSlider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    RankLog log(&slider);
    QSignalSpy values(&slider, &QSlider::valueChanged);

    slider.SetTickStrings(fourTicks);
    // Rank 0 is current from the start, so nothing is reported.
    QCOMPARE(log.entries, QStringList());
    slider.setValue(50);
    // 50 snaps to 66, rank 2, and the int signal is logged before the string one.
    QCOMPARE(log.entries, QStringList({ "2", "Good" }));
    // The snap itself sends no valueChanged.
    QCOMPARE(values.count(), 1);
    QCOMPARE(slider.value(), 66);

    // 60 snaps back to 66, the same rank, so nothing new is logged.
    slider.setValue(60);
    QCOMPARE(slider.value(), 66);
    QCOMPARE(log.entries.size(), 2);
    // One single step from 66 lands at 67, which snaps back to 66.
    slider.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(slider.value(), 66);
    // Jumping to the maximum reaches rank 3 and logs "3" then "Best".
    slider.triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(log.entries, QStringList({ "2", "Good", "3", "Best" }));
}

void tst_ScrollBar::rankDragReportsOnRelease()
{
    kivui::RankSlider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.SetTickStrings(fourTicks);
    slider.resize(300, 40);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    // The log is attached after SetTickStrings, so only signals caused by the drag are recorded.
    RankLog log(&slider);

    const QPoint handle = sliderPart(&slider, QStyle::SC_SliderHandle).center();
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, handle);
    const int grooveWidth = sliderPart(&slider, QStyle::SC_SliderGroove).width();
    // The drag covers 70% of the groove from the handle at 0, well past the 33 rank.
    const QPoint end = handle + QPoint(grooveWidth * 7 / 10, 0);
    QMouseEvent move(QEvent::MouseMove, end, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &move);
    QVERIFY(slider.value() > 33);
    // While dragging, the value follows the pointer unsnapped and no rank signal fires.
    QCOMPARE(log.entries, QStringList());
    const int dragged = slider.value();

    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, end);
    // Release snaps the dragged value to its nearest rank and reports the new rank.
    QCOMPARE(slider.value(), slider.GetNearRankValue(dragged));
    QVERIFY(!log.entries.isEmpty());
    QCOMPARE(log.entries.last(), slider.GetCurTickString());
}

void tst_ScrollBar::rankTickStringsNeedTwo()
{
    kivui::RankSlider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    // Without tick strings there is no current name, GetNearRankValue returns -1, and the test
    // expects setValue(40) to leave the value at 0.
    QCOMPARE(slider.GetCurTickString(), QString());
    QCOMPARE(slider.GetNearRankValue(40), -1);
    slider.setValue(40);
    QCOMPARE(slider.value(), 0);

    slider.SetTickStrings({ QStringLiteral("only") });
    // A single string is not enough: no ticks are drawn and no name is current.
    QCOMPARE(slider.tickPosition(), QSlider::NoTicks);
    QCOMPARE(slider.GetCurTickString(), QString());

    slider.SetTickStrings({ QStringLiteral("off"), QStringLiteral("on") });
    // Two strings give two ranks at 0 and 100, with ticks below; 51 is past the midpoint 50, so it
    // snaps to 100, named "on".
    QCOMPARE(slider.tickPosition(), QSlider::TicksBelow);
    QCOMPARE(slider.GetCurTickString(), QStringLiteral("off"));
    slider.setValue(51);
    QCOMPARE(slider.value(), 100);
    QCOMPARE(slider.GetCurTickString(), QStringLiteral("on"));
}

void tst_ScrollBar::rankSetRankValueRange_data()
{
    QTest::addColumn<int>("rank");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("reported");

    // OnSetRankValue moves to a rank's value and reports it; 4 (the count) and -1 are out of range
    // and leave the value at 0 unreported, and rank 0, already current, reports nothing.
    QTest::newRow("a rank") << 2 << 66 << QStringList({ "2", "Good" });
    QTest::newRow("the last") << 3 << 100 << QStringList({ "3", "Best" });
    QTest::newRow("the count") << 4 << 0 << QStringList();
    QTest::newRow("negative") << -1 << 0 << QStringList();
    QTest::newRow("the current") << 0 << 0 << QStringList();
}

void tst_ScrollBar::rankSetRankValueRange()
{
    QFETCH(int, rank);
    QFETCH(int, value);
    QFETCH(QStringList, reported);

    kivui::RankSlider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.SetTickStrings(fourTicks);
    RankLog log(&slider);
    slider.OnSetRankValue(rank);
    QCOMPARE(slider.value(), value);
    QCOMPARE(log.entries, reported);
}

void tst_ScrollBar::rankWritesStringsOnlyBesideTicks_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("strings");
    QTest::addColumn<bool>("written");

    // Orientation and text position travel as ints and are cast to their enums; only the rows
    // named beside ticks, with four strings, expect text drawn.
    QTest::newRow("horizontal, beside ticks") << int(Qt::Horizontal) << 2 << 4 << true;
    QTest::newRow("vertical, beside ticks") << int(Qt::Vertical) << 2 << 4 << true;
    QTest::newRow("hidden") << int(Qt::Horizontal) << 0 << 4 << false;
    QTest::newRow("another position") << int(Qt::Horizontal) << 1 << 4 << false;
    QTest::newRow("two strings") << int(Qt::Horizontal) << 2 << 2 << false;
}

void tst_ScrollBar::rankWritesStringsOnlyBesideTicks()
{
    QFETCH(int, orientation);
    QFETCH(int, position);
    QFETCH(int, strings);
    QFETCH(bool, written);

    kivui::RankSlider slider { Qt::Orientation(orientation) };
    // The style sheet sets the m_colorText property to pure red through qproperty; ensurePolished
    // applies it before the property is read back.
    slider.setStyleSheet(QStringLiteral("kivui--RankSlider { qproperty-m_colorText: rgb(255, 0, 0); }"));
    slider.ensurePolished();
    QCOMPARE(slider.property("m_colorText").value<QColor>(), QColor(255, 0, 0));
    slider.setRange(0, 100);
    slider.SetTickStrings(fourTicks.mid(0, strings));
    slider.SetTextPosition(kivui::RankSlider::TextPosition(position));
    slider.resize(orientation == Qt::Horizontal ? QSize(300, 50) : QSize(80, 300));

    // grab() renders the widget without showing it; any fully red pixel means tick strings were
    // drawn.
    const int red = countPixels(slider.grab().toImage(), QColor(255, 0, 0));
    QCOMPARE(red > 0, written);
}

void tst_ScrollBar::rankToolTipShowsNearestName()
{
    QWidget window;
    window.resize(400, 100);
    auto* slider = new kivui::RankSlider(Qt::Horizontal, &window);
    slider->setGeometry(20, 20, 300, 30);
    slider->setRange(0, 100);
    slider->SetTickStrings(fourTicks);
    slider->SetToolTipVisible(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The value is 0, so the tip names rank 0, "Low".
    QCursor::setPos(slider->mapToGlobal(QPoint(150, 12)));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(slider, &enter);
    QVERIFY(kivui::ToolTip::IsVisible());
    QCOMPARE(kivui::ToolTip::Text(), QStringLiteral("Low"));
    slider->setValue(70);
    // 70 snaps to 66, rank 2; QTRY_COMPARE turns the event loop until the tip reads "Good" or
    // times out.
    QTRY_COMPARE(kivui::ToolTip::Text(), QStringLiteral("Good"));
}

void tst_ScrollBar::rankStringsNeverOverlap_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<int>("length"); // asked of the window; 0: the slider is held at 150
    const QStringList five { "Lowest", "Lower", "Normal", "Higher", "Highest" };
    QTest::newRow("five on 300") << int(Qt::Horizontal) << five << 300;
    QTest::newRow("five on 700") << int(Qt::Horizontal) << five << 700;
    QTest::newRow("four with a long last")
        << int(Qt::Horizontal) << QStringList { "Off", "Low", "Mid", "Maximum" } << 200;
    QTest::newRow("three long") << int(Qt::Horizontal) << QStringList { "Smallest", "Intermediate", "Largest" } << 250;
    QTest::newRow("five upright on 100") << int(Qt::Vertical) << five << 100;
    QTest::newRow("five held at 150") << int(Qt::Horizontal) << five << 0;
}

void tst_ScrollBar::rankStringsNeverOverlap()
{
    QFETCH(int, orientation);
    QFETCH(QStringList, ticks);
    QFETCH(int, length);

    QWidget window;
    // Strings are drawn in pure green so greenStretches can tell them from everything else.
    window.setStyleSheet(
        TestSupport::toolkitStyleSheet() + "kivui--RankSlider { qproperty-m_colorText: rgb(0, 255, 0); }");
    // The client font fixes the text metrics the layout and the measurements below depend on.
    window.setFont(TestSupport::clientFont());
    auto* layout = new QVBoxLayout(&window);
    auto* slider = new kivui::RankSlider(Qt::Orientation(orientation), &window);
    layout->addWidget(slider);
    slider->setRange(0, 100);
    slider->SetTickStrings(ticks);
    slider->SetTextPosition(kivui::RankSlider::TextBesideTicks);
    if (length == 0)
        slider->setFixedWidth(150);
    const bool horizontal = orientation == Qt::Horizontal;
    // Horizontal windows are at least 200 wide and 100 high; vertical ones are 200 wide and length
    // high.
    window.resize(horizontal ? qMax(length, 200) : 200, horizontal ? 100 : length);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The slider is moved to rank 2 before its image is grabbed.
    slider->OnSetRankValue(2);

    // Each stretch of ink where the strings go is one string: no longer
    // along the groove than the longest.
    QSize largest;
    // largest bounds every tick string in the slider's font; its extent along the groove is the
    // longest one string can be.
    for (const QString& tick : ticks)
        largest = largest.expandedTo(slider->fontMetrics().size(0, tick));
    const int longest = horizontal ? largest.width() : largest.height();
    const QImage shown = slider->grab().toImage();
    // The strip is a band as deep as the tallest (or widest) string along the bottom edge for
    // horizontal sliders and the right edge for vertical ones.
    const QImage strip = horizontal ? shown.copy(0, shown.height() - largest.height(), shown.width(), largest.height())
                                    : shown.copy(shown.width() - largest.width(), 0, largest.width(), shown.height());
    // A gap of 4 lets the small spaces between letters of one word merge into a single stretch.
    const QList<QPair<int, int>> strings = greenStretches(strip, Qt::Orientation(orientation), 4);
    for (const auto& string : strings)
        QVERIFY2(string.second - string.first < longest,
            qPrintable(QStringLiteral("%1..%2").arg(string.first).arg(string.second)));
    if (length == 0) {
        // Squeezed below its minimum, it leaves out strings, but keeps both ends.
        QVERIFY(strings.size() >= 2 && strings.size() < ticks.size());
        // The first string starts within 20 pixels of the left edge and the last ends within 20 of
        // the right.
        QVERIFY(strings.first().first < 20 && strings.last().second > slider->width() - 20);
    } else {
        // With room enough, every string appears as its own stretch, and the slider was laid out
        // at least at its minimum size hint along the groove.
        QCOMPARE(strings.size(), ticks.size());
        const QSize minimum = slider->minimumSizeHint();
        QVERIFY(horizontal ? slider->width() >= minimum.width() : slider->height() >= minimum.height());
    }
}

// QTEST_MAIN creates the application object and runs every private slot of tst_ScrollBar.
QTEST_MAIN(tst_ScrollBar)
#include "tst_scrollbar.moc"
