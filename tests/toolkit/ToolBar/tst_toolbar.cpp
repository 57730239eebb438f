/*
 * Qt Test cases for the toolkit's play-window tool bar, its custom tool box of collapsible titled
 * pages, and its volume button with its pop-up slider. Tool-bar cases put a bar in a plain host
 * (ToolBarFixture) or under a video pane (PlayWindow, alone or four to a two-by-two wall). They
 * fill it with fixed-width labels or tool buttons, set a width, and read back where each widget
 * landed by object name, in the strip and in the pop-up's top and bottom rows. The pure helpers
 * for row wrapping, pop-up row width and pop-up position are checked on given rectangles, with no
 * windows. Tool-box and volume cases drive the public calls and watch their signals with
 * QSignalSpy, checking which calls announce a change and which stay silent. Many cases run bare
 * and again with the toolkit's style sheet and client font, since both change every widget's size
 * hint.
 */
#include "Button/ToolPushButton.h"
#include "ComboBox/ComboBox.h"
#include "Core/ScreenGeometry_p.h"
#include "TestSupport/ClientFont.h"
#include "TestSupport/Inks.h"
#include "TestSupport/TestSupport.h"
#include "ToolBar/CToolBoxButton.h"
#include "ToolBar/CustomToolBox.h"
#include "ToolBar/ExtendPopupGeometry_p.h"
#include "ToolBar/PlayWndToolBar.h"
#include "ToolBar/ToolBox.h"
#include "ToolBar/VolumeButton.h"
#include "ToolBar/VolumeWidget.h"
#include "WidgetLayout/WidgetLayoutMgr.h"

#include <QBoxLayout>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOptionToolBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <memory>

// QTest::addColumn and QFETCH can only carry types the meta-type system knows; these two let data
// rows hold lists of widths and lists of screen rectangles.
Q_DECLARE_METATYPE(QList<int>)
Q_DECLARE_METATYPE(QVector<QRect>)

namespace {

// A tool button whose size hint is given.
class HintedToolButton : public QToolButton
{
public:
    HintedToolButton(const QSize& hint, QWidget* parent)
        : QToolButton(parent)
        , m_hint(hint)
    {
    }
    // A fixed hint makes the button's wanted width the same under any style or font. With
    // makeButtons' fixed false the bar must honour the hint by itself; with fixed true the fixed
    // size and the hint agree.
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

// The tool widgets of one of a tool bar's rows, in the order the row lays
// them out.
QStringList rowNames(const QLayout* row)
{
    QStringList names;
    // Items are walked in layout order, so names come out left to right for a strip and row by
    // row, top row first, for a pop-up part; spacers and other non-widget items add nothing.
    for (int i = 0; i < row->count(); ++i) {
        // A pop-up part holds its rows one under the other.
        if (const QLayout* inner = row->itemAt(i)->layout()) {
            names += rowNames(inner);
            continue;
        }
        const QWidget* widget = row->itemAt(i)->widget();
        // The extend button can sit in the strip row; leaving it out means the expected lists name
        // tool widgets only. A widget with no object name would show up as an empty entry.
        if (widget && widget->objectName() != QLatin1String("m_pBtnExtend"))
            names.append(widget->objectName());
    }
    return names;
}

// findChild searches the QObject tree, not the window tree, so this also reaches frames shown
// inside the pop-up window as long as they descend from the bar.
QFrame* barFrame(const kivui::PlayWndToolBar* bar, const char* name)
{
    return bar->findChild<QFrame*>(QLatin1String(name));
}

QToolButton* extendButtonOf(const kivui::PlayWndToolBar* bar)
{
    return bar->findChild<QToolButton*>(QStringLiteral("m_pBtnExtend"));
}

// Where a tool bar put its widgets: "strip: ...", "top: ...", "bottom: ...".
QStringList arrangement(const kivui::PlayWndToolBar* bar)
{
    // The strip frame's layout holds the row of tool widgets as its first item, so the names come
    // from that nested layout. An empty row still yields its label with a trailing space, e.g.
    // "top: ", and verifyNothingOverflows compares against exactly that.
    const QLayout* strip = barFrame(bar, "m_pFrameToolBtns")->layout()->itemAt(0)->layout();
    return { QStringLiteral("strip: ") + rowNames(strip).join(QLatin1Char(' ')),
        QStringLiteral("top: ") + rowNames(barFrame(bar, "m_pFrameExtendTop")->layout()).join(QLatin1Char(' ')),
        QStringLiteral("bottom: ") + rowNames(barFrame(bar, "m_pFrameExtendBottom")->layout()).join(QLatin1Char(' ')) };
}

// A host window holding one tool bar at a known place. The tool bar is not a
// window itself, so its layout puts no minimum size on it.
struct ToolBarFixture
{
    // The extend button has a known fixed size, or the size the toolkit's
    // style sheet or the plain style gives it.
    enum Look { PinnedExtendButton, ToolkitSheet, PlainStyle };

    // Each width becomes a 20-pixel-tall label named L0, L1, ... or R0, R1, ..., handed to the bar
    // in one addWidgets call. The bar's width is left to show() or resize() in each case.
    ToolBarFixture(const QList<int>& leftWidths, const QList<int>& rightWidths, Look look = PinnedExtendButton)
    {
        // A known host position lets pop-up positions be worked out in screen coordinates; 700
        // wide leaves room for every bar width the cases use.
        host.setGeometry(100, 100, 700, 200);
        bar = new kivui::PlayWndToolBar(&host);
        if (look == PinnedExtendButton) {
            // A 16-pixel extend button makes the overflow arithmetic in the data rows exact; the
            // turning-index and layout rows count on it.
            extendButton()->setFixedSize(16, 22);
        } else if (look == ToolkitSheet) {
            // If the resource cannot be opened no sheet is set, and the case runs with the plain
            // style instead.
            QFile sheet(QStringLiteral(":/Lumora/Qss/Lumora/Bar.qss"));
            if (sheet.open(QIODevice::ReadOnly))
                host.setStyleSheet(QString::fromUtf8(sheet.readAll()));
        }
        // The labels are children of the host, so host.findChild still reaches them after the bar
        // moves them into its pop-up.
        QList<QWidget*> left = makeWidgets(QStringLiteral("L"), leftWidths);
        QList<QWidget*> right = makeWidgets(QStringLiteral("R"), rightWidths);
        bar->addWidgets(left, right);
    }

    QList<QWidget*> makeWidgets(const QString& prefix, const QList<int>& widths)
    {
        QList<QWidget*> widgets;
        for (int i = 0; i < widths.size(); ++i) {
            // Text and object name agree, e.g. prefix L and i 2 give L2; the object name is what
            // rowNames reports. The fixed size makes the width exactly the given one whatever the
            // style.
            auto* widget = new QLabel(prefix + QString::number(i), &host);
            widget->setObjectName(prefix + QString::number(i));
            widget->setFixedSize(widths.at(i), 20);
            widgets.append(widget);
        }
        return widgets;
    }

    // Tool buttons `width` wide: fixed, or by their size hint.
    QList<QWidget*> makeButtons(const QString& prefix, int count, int width, bool fixed)
    {
        QList<QWidget*> buttons;
        for (int i = 0; i < count; ++i) {
            // Every button carries its width as a hint; fixed also pins its size, so the two cases
            // differ only in whether a layout may shrink a button below its hint.
            auto* button = new HintedToolButton(QSize(width, 22), &host);
            button->setObjectName(prefix + QString::number(i));
            if (fixed)
                button->setFixedSize(width, 22);
            buttons.append(button);
        }
        return buttons;
    }

    QToolButton* extendButton() const { return extendButtonOf(bar); }
    QFrame* frame(const char* name) const { return barFrame(bar, name); }
    // The pop-up is taken as the top-level window holding the extend frame; cases compare a
    // widget's window() with it to tell that the widget moved into the pop-up.
    QWidget* popup() const { return frame("m_pFrameExtend")->window(); }

    QStringList stripNames() const { return rowNames(frame("m_pFrameToolBtns")->layout()->itemAt(0)->layout()); }
    QStringList topNames() const { return rowNames(frame("m_pFrameExtendTop")->layout()); }
    QStringList bottomNames() const { return rowNames(frame("m_pFrameExtendBottom")->layout()); }

    void show(int width)
    {
        // Only the bar's width decides the arrangement. The height is fixed at 40 so that a later
        // height-only resize can be told apart from a width change.
        bar->setGeometry(0, 0, width, 40);
        host.show();
        // Waiting for exposure lets the show and resize events reach the bar before the case reads
        // the arrangement.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
    }

    QWidget host;
    kivui::PlayWndToolBar* bar;
};

QIcon colourIcon(const QColor& colour)
{
    // A solid 16x16 pixmap; each colour gives its own icon, so cache keys tell which icon a widget
    // shows.
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Where a shown window's frame is: the platform may draw a frame around a
// pop-up that was moved before it had one.
QPoint framePosition(QWidget* window)
{
    // A top-level window's geometry() excludes its frame; subtracting the left and top margins
    // gives the outer corner, so comparisons hold whether or not the platform added a frame.
    const QMargins frame = window->windowHandle()->frameMargins();
    return window->geometry().topLeft() - QPoint(frame.left(), frame.top());
}

// The play window of a video wall: a video area over its tool bar, with
// text tool buttons as a client fills it.
struct PlayWindow : QWidget
{
    // Plain tool buttons, or the toolkit's flat push buttons.
    enum Buttons { ToolButtons, ToolPushButtons };

    // The video label expands and the bar sits under it in a margin-free column, so the bar always
    // spans the window's full width. Buttons of the window's kind are made and handed to the bar
    // in one call.
    explicit PlayWindow(
        const QStringList& left, const QStringList& right, QWidget* parent = nullptr, Buttons kind = ToolButtons)
        : QWidget(parent)
        , kind(kind)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* video = new QLabel(this);
        video->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        video->setStyleSheet(QStringLiteral("background: black;"));
        layout->addWidget(video);
        bar = new kivui::PlayWndToolBar(this);
        layout->addWidget(bar);
        QList<QWidget*> leftButtons = buttons(left);
        QList<QWidget*> rightButtons = buttons(right);
        bar->addWidgets(leftButtons, rightButtons);
    }

    QList<QWidget*> buttons(const QStringList& texts)
    {
        QList<QWidget*> made;
        for (const QString& text : texts) {
            // Object name and text are the same string, so arrangement lists compare directly with
            // the button texts.
            QToolButton* button = kind == ToolPushButtons ? new kivui::ToolPushButton(this) : new QToolButton(this);
            button->setObjectName(text);
            button->setText(text);
            made.append(button);
        }
        return made;
    }

    Buttons kind;
    kivui::PlayWndToolBar* bar;
};

// Six left and three right buttons, the set most window cases lay out: the cases expect all of
// them in the strip at 700 and some in the pop-up at 200.
const QStringList PlayLeft { "Play", "Stop", "Slow", "Fast", "Snap", "Clip" };
const QStringList PlayRight { "Zoom", "Sound", "Full" };

// A window as a client makes it: its style sheet the toolkit's, the program's
// font (or bare), shown at each width of `widths` in turn.
void showAtWidths(QWidget* window, const QList<int>& widths, int height, bool client = true)
{
    // With client false the default style and font stay, which the bare data rows use.
    if (client) {
        window->setStyleSheet(TestSupport::toolkitStyleSheet());
        window->setFont(TestSupport::clientFont());
    }
    // The first width is set before showing, so the window is first laid out at it. Later widths
    // go to the shown window, each followed by processEvents so its resize reaches the bar before
    // the next; for {600, 200} the bar lays out at 600, then again at 200.
    window->resize(widths.first(), height);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    for (int width : widths.mid(1)) {
        window->resize(width, height);
        QCoreApplication::processEvents();
    }
    // Forces any pending layout pass so geometries are current when the caller reads them.
    window->layout()->activate();
}

// Every tool widget of `bar` is in the strip, wholly inside the bar and
// clear of the others and of the extend button, or in a pop-up row; the
// extend button shows exactly when a row holds one.
void verifyNothingOverflows(const kivui::PlayWndToolBar* bar, const QStringList& names)
{
    // Three strings in strip, top, bottom order, e.g. "strip: Play Stop", "top: Zoom", "bottom: ".
    const QStringList rows = arrangement(bar);
    QStringList placed;
    for (const QString& row : rows)
        placed += row.section(QLatin1Char(' '), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Sorting both lists makes the compare check that every name is placed exactly once in some
    // row; a name lost or placed twice fails here.
    std::sort(placed.begin(), placed.end());
    QStringList all = names;
    std::sort(all.begin(), all.end());
    QCOMPARE(placed, all);

    const QToolButton* extend = extendButtonOf(bar);
    // A pop-up row with any name counts as overflow; a label with nothing after it is an empty
    // row.
    const bool overflow = rows.at(1) != QLatin1String("top: ") || rows.at(2) != QLatin1String("bottom: ");
    QCOMPARE(extend->isVisible(), overflow);
    QList<QRect> taken;
    for (const QString& name : rows.at(0).section(QLatin1Char(' '), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        taken << bar->findChild<QWidget*>(name)->geometry();
    // The extend button, when shown, must come after the last strip widget, so its rectangle goes
    // last in the list.
    if (overflow)
        taken << extend->geometry();
    // Geometries are in parent coordinates and are compared with this frame's rect, so the check
    // takes the strip widgets to be laid out in the strip frame's coordinates.
    const QRect inside = barFrame(bar, "m_pFrameToolBtns")->rect();
    // Each rectangle must lie wholly inside and start right of the previous one's right edge, so
    // strip order is left-to-right order and nothing overlaps: a widget at x 100 after one whose
    // right is 100 fails.
    for (int i = 0; i < taken.size(); ++i) {
        QVERIFY2(inside.contains(taken.at(i)), qPrintable(rows.join(QLatin1String("; "))));
        if (i > 0)
            QVERIFY2(taken.at(i).left() > taken.at(i - 1).right(), qPrintable(rows.join(QLatin1String("; "))));
    }
}

// A layout file with one entry: a square grid of n x n windows.
QByteArray squareLayoutFile(int type, int n)
{
    // Element i goes to row i / n and column i % n, so for n = 2 ids 0 and 1 form the first row
    // and ids 2 and 3 the second.
    QString elements;
    QStringList stretches;
    for (int i = 0; i < n * n; ++i)
        elements += QStringLiteral("<Element row=\"%1\" column=\"%2\" type=\"QWidget\" id=\"%3\" columnSpan=\"1\" "
                                   "rowSpan=\"1\"/>")
                        .arg(i / n)
                        .arg(i % n)
                        .arg(i);
    // One stretch of 1 per row and column, joined as "1,1" for n = 2, so every cell gets an equal
    // share.
    for (int i = 0; i < n; ++i)
        stretches << QStringLiteral("1");
    // %1 fills both the name and the window count with n * n, %2 the split type, and the
    // two-argument arg fills %3 in both stretch elements and %4 with the elements in one pass.
    // Every character is ASCII, so toLatin1 keeps the text as written.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<WidgetLayout><ElementConfig><Name>%1</Name>"
                          "<Type>%2</Type><WndSize>%1</WndSize><RowStretch>%3</RowStretch>"
                          "<ColumnStretch>%3</ColumnStretch><ElementItems>%4</ElementItems></ElementConfig>"
                          "</WidgetLayout>\n")
        .arg(n * n)
        .arg(type)
        .arg(stretches.join(QLatin1Char(',')), elements)
        .toLatin1();
}

// A wall of four play windows, arranged two by two by the layout manager.
struct PlayWall
{
    PlayWall()
    {
        // The layout file is written to the temporary directory, which is removed with the wall.
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Wall.xml"));
        QVERIFY(TestSupport::writeFile(path, squareLayoutFile(kivui::struSplitTypeData::Split4, 2)));
        // Four windows to match the file's two-by-two grid; they are children of the container,
        // which owns them.
        for (int i = 0; i < 4; ++i)
            windows << new PlayWindow(PlayLeft, PlayRight, &container);
        // The manager places the windows in the container by the file's grid;
        // wallOfPlayWindowsNarrows expects 200-wide windows in a 400-wide container.
        QVERIFY(manager.Init(path, &container, windows, kivui::struSplitTypeData::Split4));
    }

    // Every entry of windows is a PlayWindow made in the constructor, so the downcast holds.
    kivui::PlayWndToolBar* bar(int i) const { return static_cast<PlayWindow*>(windows.at(i))->bar; }

    QTemporaryDir dir;
    QWidget container;
    QList<QWidget*> windows;
    kivui::WidgetLayoutMgr manager;
};

// Keeps the last tool-box tab a style was asked to draw, with the widget it
// was drawn for.
class TabRecordingStyle : public QProxyStyle
{
public:
    // Fusion as the base gives the same drawing on every platform; recording changes nothing that
    // is painted.
    TabRecordingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    void drawControl(
        ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        // Only tool-box tab drawing is recorded; every element, recorded or not, goes on to the
        // base style.
        if (element == CE_ToolBoxTab) {
            if (auto* tab = qstyleoption_cast<const QStyleOptionToolBox*>(option)) {
                // drawControl is const, so the record lives in mutable members; each draw
                // overwrites the last one.
                lastTab = *tab;
                lastWidget = widget;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    mutable QStyleOptionToolBox lastTab;
    mutable const QWidget* lastWidget = nullptr;
};

} // namespace

// QTest runs the private slots in declaration order; each name_data slot fills the rows of the
// slot with the same name, which then runs once per row.
class TestToolBar : public QObject
{
    Q_OBJECT

private slots:
    // Play-window tool bar
    void turningIndexFindsFirstOverflow_data();
    void turningIndexFindsFirstOverflow();
    void layoutAllDistributesWidgets_data();
    void layoutAllDistributesWidgets();
    void popupWidthIsBounded();
    void onlyWidthChangesRearrange();
    void arrangementIgnoresPreviousWidth_data();
    void arrangementIgnoresPreviousWidth();
    void extendButtonOpensPopupBelowItself();
    void popupNearScreenBottomOpensAboveStrip();
    void popupHidesOnFocusOut();
    void popupLeaveHidesToolBarOnlyOutsideIt_data();
    void popupLeaveHidesToolBarOnlyOutsideIt();
    void hidingToolBarHidesPopup();
    void extraWidgetsGoToTheirEnds();
    void toolBarInLayoutNarrowsWithWindow_data();
    void toolBarInLayoutNarrowsWithWindow();
    void wallOfPlayWindowsNarrows();
    void popupRowsShowWholeToolButtons();
    void wrapToolRows_data();
    void wrapToolRows();
    void extendRowWidthKeepsToTheScreen_data();
    void extendRowWidthKeepsToTheScreen();
    void extendPopupPosition_data();
    void extendPopupPosition();
    void popupShowsEveryWidgetWhole_data();
    void popupShowsEveryWidgetWhole();
    void sizeHintIsTheWidgetsWidth_data();
    void sizeHintIsTheWidgetsWidth();
    void barFilledAfterShowingLaysOut_data();
    void barFilledAfterShowingLaysOut();
    void stripGivesEveryWidgetItsSizeHint_data();
    void stripGivesEveryWidgetItsSizeHint();
    void widgetComesBackFromPopupWhenItShrinks_data();
    void widgetComesBackFromPopupWhenItShrinks();
    void toolPushButtonInksRead_data();
    void toolPushButtonInksRead();
    void deletedToolWidgetIsForgotten();

    // Tool boxes
    void toolBoxAnnouncesInsertedPages();
    void insertPlacesPageAndReturnsIndex_data();
    void insertPlacesPageAndReturnsIndex();
    void insertRefusesNullWidget();
    void pagesExpandIndependently();
    void expandByWidgetWarnsForForeignWidget();
    void titleClickOnlyReports();
    void deletedWidgetDropsItsPageSilently();
    void removeItemKeepsWidgetAsHiddenChild();
    void itemVisibilityFollowsExpansion();
    void itemStateAndTexts();
    void outOfRangeIndexesAreIgnored();
    void titleButtonSizeHint_data();
    void titleButtonSizeHint();
    void titleButtonPaintsAsSelectedTabOfItsToolBox();

    // Volume controls
    void newVolumeWidgetIsClosed();
    void soundStateSignalsOnChangeOnly();
    void volumeValueSignals_data();
    void volumeValueSignals();
    void followingSlotsEmitNothing();
    void iconsAreStyleSheetProperties();
    void volumeButtonIconFallsBackToPopup_data();
    void volumeButtonIconFallsBackToPopup();
    void soundButtonClickIsARequest();
    void pressOpensPopupCentredAbove();
    void popupAtScreenTopIsCorrected();
    void hidingVolumeButtonHidesPopup();
};

// ---------------------------------------------------------------- tool bar

void TestToolBar::turningIndexFindsFirstOverflow_data()
{
    QTest::addColumn<QList<int>>("left");
    QTest::addColumn<QList<int>>("right");
    QTest::addColumn<int>("expected");

    // The tool bar is 218 wide: 200 pixels count, each widget its width + 1.
    QTest::newRow("nothing") << QList<int>() << QList<int>() << -1;
    // 51 + 51 + 51 = 153 is within 200, so nothing turns and the extend button stays hidden.
    QTest::newRow("everything fits") << QList<int> { 50, 50 } << QList<int> { 50 } << -1;
    // The left widgets count 100 + 100 = 200; with R0 the total is 211, past 200, so the left side
    // turns at index 1.
    QTest::newRow("left reaching the width overflows") << QList<int> { 99, 99 } << QList<int> { 10 } << 1;
    // 100 + 100 = 200 exactly: reaching the width on the right side still fits.
    QTest::newRow("right reaching the width fits") << QList<int> { 99 } << QList<int> { 99 } << -1;
    // Right-side turns come back as 100 plus the index: 51 + 51 + 151 = 253 overflows at R1,
    // giving 101, while L0, R0 and the 16-pixel button still fit.
    QTest::newRow("right overflow, button fits") << QList<int> { 50 } << QList<int> { 50, 150 } << 101;
    // 100 + 100 fills the 200 pixels, so R1 overflows, and the extend button then leaves no room
    // for R0 either: the turn moves to R0, reported as 100.
    QTest::newRow("right overflow, button pushes one out") << QList<int> { 99 } << QList<int> { 99, 10 } << 100;
    // 151 + 41 = 192 fits but L2 brings it to 223; the extend button after L1 would need at least
    // 192 + 16 = 208, past 200, so L1 goes too, giving 1.
    QTest::newRow("left overflow, button pushes one out") << QList<int> { 150, 40, 30 } << QList<int>() << 1;
    // L0 alone counts 251, past 200, so the turn is at the very first index.
    QTest::newRow("first left widget too wide") << QList<int> { 250 } << QList<int> { 10 } << 0;
    // With no left widgets, a right widget past 200 by itself turns at once, reported as 100 + 0.
    QTest::newRow("first right widget too wide") << QList<int>() << QList<int> { 250, 10 } << 100;
}

void TestToolBar::turningIndexFindsFirstOverflow()
{
    QFETCH(QList<int>, left);
    QFETCH(QList<int>, right);
    QFETCH(int, expected);

    // The fixture pins the extend button to 16 x 22, which the row arithmetic counts on.
    ToolBarFixture fixture(left, right);
    // 218 wide leaves the 200 counted pixels the data rows use; the bar is not shown, so only the
    // call below lays anything out.
    fixture.bar->resize(218, 40);
    // Hidden first, so the next check shows that getTurningIndex itself shows the button exactly
    // when something turns.
    fixture.extendButton()->hide();
    QCOMPARE(fixture.bar->getTurningIndex(left.size(), right.size()), expected);
    QCOMPARE(fixture.extendButton()->isHidden(), expected < 0);
}

void TestToolBar::layoutAllDistributesWidgets_data()
{
    QTest::addColumn<QList<int>>("left");
    QTest::addColumn<QList<int>>("right");
    QTest::addColumn<QStringList>("strip");
    QTest::addColumn<QStringList>("top");
    QTest::addColumn<QStringList>("bottom");
    QTest::addColumn<int>("popupHeight");

    // 41 + 41 + 41 fits 200 with nothing over, so no pop-up is checked.
    QTest::newRow("all in the strip") << QList<int> { 40, 40 } << QList<int> { 40 } << QStringList { "L0", "L1", "R0" }
                                      << QStringList() << QStringList() << 0;
    // 61 + 61 + 41 + 41 = 204 is past 200, so only R1 moves, into the pop-up's top row; one row
    // makes the pop-up 31 tall.
    QTest::newRow("right overflow: top row only")
        << QList<int> { 60, 60 } << QList<int> { 40, 40 } << QStringList { "L0", "L1", "R0" } << QStringList { "R1" }
        << QStringList() << 31;
    // The left group alone needs 81 + 81 + 81 = 243, so L2 goes to the bottom row and the whole
    // right group to the top: two rows, 57 tall.
    QTest::newRow("left overflow: whole right group on top")
        << QList<int> { 80, 80, 80 } << QList<int> { 20, 30 } << QStringList { "L0", "L1" }
        << QStringList { "R0", "R1" } << QStringList { "L2" } << 57;
}

void TestToolBar::layoutAllDistributesWidgets()
{
    QFETCH(QList<int>, left);
    QFETCH(QList<int>, right);
    QFETCH(QStringList, strip);
    QFETCH(QStringList, top);
    QFETCH(QStringList, bottom);
    QFETCH(int, popupHeight);

    ToolBarFixture fixture(left, right);
    fixture.show(218);

    QCOMPARE(fixture.stripNames(), strip);
    // The extend button is shown exactly when the pop-up holds something, which the rows mark with
    // a non-zero height.
    QCOMPARE(fixture.extendButton()->isVisible(), popupHeight > 0);
    if (popupHeight == 0)
        return;
    QCOMPARE(fixture.topNames(), top);
    QCOMPARE(fixture.bottomNames(), bottom);
    // An empty bottom row is hidden, so it adds nothing to the pop-up's height.
    QCOMPARE(fixture.frame("m_pFrameExtendBottom")->isHidden(), bottom.isEmpty());
    QCOMPARE(fixture.popup()->height(), popupHeight);
    // Laying out fills the pop-up but does not open it; only the extend button does that.
    QVERIFY(!fixture.popup()->isVisible());
    // Widgets that overflow are moved into the pop-up window, not merely hidden in the strip.
    for (const QString& name : top + bottom)
        QVERIFY(fixture.host.findChild<QWidget*>(name)->window() == fixture.popup());
}

void TestToolBar::popupWidthIsBounded()
{
    // Past 300 pixels the widgets go on another row rather than be squeezed.
    ToolBarFixture fixture({ 30 }, { 180, 200 });
    // After L0 (31), R0 and R1 need 181 + 201, and R0 with the 16-pixel extend button still
    // overflows 200, so both go up; side by side they would need 18 + 181 + 201 = 400, past 300,
    // so each takes its own row.
    fixture.show(218);
    QCOMPARE(fixture.topNames(), (QStringList { "R0", "R1" }));
    // Width is 18 plus the wider row's 200 + 1; height is two rows of 20 plus 2 each.
    QCOMPARE(fixture.popup()->size(), QSize(18 + 201, 2 * (20 + 2)));
    // Shown and activated so the two widgets get real geometries to compare.
    fixture.popup()->show();
    fixture.frame("m_pFrameExtend")->layout()->activate();
    const QWidget* first = fixture.host.findChild<QWidget*>("R0");
    const QWidget* second = fixture.host.findChild<QWidget*>("R1");
    QCOMPARE(first->size(), QSize(180, 20));
    QCOMPARE(second->size(), QSize(200, 20));
    // R1's top lies below R0's bottom, R0 being 20 tall: one row under the other, neither
    // squeezed.
    QVERIFY(second->mapTo(fixture.popup(), QPoint()).y() > first->mapTo(fixture.popup(), QPoint()).y() + 19);
    fixture.popup()->hide();

    ToolBarFixture narrow({ 30 }, { 100, 60 });
    // At 170, L0 and R0 (31 + 101 = 132) still fit with the extend button, but not with R1 as well
    // (193), so only R1 goes up.
    narrow.show(170);
    // 18 plus each widget's minimum width plus 1.
    QCOMPARE(narrow.topNames(), (QStringList { "R1" }));
    // One row holding only R1: 79 wide and 31 tall, like the one-row layout case.
    QCOMPARE(narrow.popup()->size(), QSize(18 + 61, 31));
}

void TestToolBar::onlyWidthChangesRearrange()
{
    ToolBarFixture fixture({ 40, 40 }, { 40 });
    fixture.show(218);
    QCOMPARE(fixture.stripNames(), (QStringList { "L0", "L1", "R0" }));

    // L1 grows to 170, which with L0 and R0 no longer fits 200, yet nothing moves until the width
    // changes.
    fixture.host.findChild<QWidget*>("L1")->setFixedWidth(170);
    // A height-only resize from 40 to 60 leaves the arrangement as it was, too wide or not.
    fixture.bar->resize(218, 60);
    QCOMPARE(fixture.stripNames(), (QStringList { "L0", "L1", "R0" }));

    // One pixel wider is a width change, so the bar lays out again: 41 + 171 = 212 overflows, L1
    // goes to the bottom row and the right group to the top.
    fixture.bar->resize(219, 60);
    QCOMPARE(fixture.stripNames(), (QStringList { "L0" }));
    QCOMPARE(fixture.bottomNames(), (QStringList { "L1" }));
    QCOMPARE(fixture.topNames(), (QStringList { "R0" }));
}

void TestToolBar::arrangementIgnoresPreviousWidth_data()
{
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<int>("look");
    QTest::newRow("fixed buttons, toolkit sheet") << true << int(ToolBarFixture::ToolkitSheet);
    QTest::newRow("fixed buttons, plain style") << true << int(ToolBarFixture::PlainStyle);
    QTest::newRow("buttons sized by their hint, toolkit sheet") << false << int(ToolBarFixture::ToolkitSheet);
    QTest::newRow("buttons sized by their hint, plain style") << false << int(ToolBarFixture::PlainStyle);
}

void TestToolBar::arrangementIgnoresPreviousWidth()
{
    QFETCH(bool, fixed);
    QFETCH(int, look);
    // The fixture starts empty so the buttons made below are the only tool widgets.
    ToolBarFixture fixture({}, {}, ToolBarFixture::Look(look));
    QList<QWidget*> left = fixture.makeButtons(QStringLiteral("L"), 6, 40, fixed);
    QList<QWidget*> right = fixture.makeButtons(QStringLiteral("R"), 3, 40, fixed);
    fixture.bar->addWidgets(left, right);
    // At 600 all nine 40-pixel buttons fit in the strip.
    fixture.show(600);
    QCOMPARE(fixture.stripNames(), (QStringList { "L0", "L1", "L2", "L3", "L4", "L5", "R0", "R1", "R2" }));

    // 182 pixels at 200: four buttons of 40 with the row's 2 pixels between
    // them, then the extend button 2 pixels on when it still fits, else only
    // three.
    const QToolButton* extend = fixture.extendButton();
    // The width a layout gives the extend button: its size hint held between its minimum and
    // maximum, so the count below is right for both the sheet and the plain style.
    const int extendWidth = qBound(extend->minimumWidth(), extend->sizeHint().width(), extend->maximumWidth());
    // E.g. an extend button 12 wide gives 160 + 8 + 12 = 180, within 182, so four stay; 16 wide
    // gives 184, so only three.
    const int shown = 4 * 40 + 4 * 2 + extendWidth <= 182 ? 4 : 3;
    const QStringList names { "L0", "L1", "L2", "L3", "L4", "L5" };
    // Reaching 200 from far wider and from one pixel wider must give the same arrangement.
    for (const int from : { 600, 201 }) {
        fixture.bar->resize(from, 40);
        fixture.bar->resize(200, 40);
        QCOMPARE(fixture.stripNames(), names.mid(0, shown));
        QCOMPARE(fixture.bottomNames(), names.mid(shown));
        QCOMPARE(fixture.topNames(), (QStringList { "R0", "R1", "R2" }));
        // Side by side, none squeezed, the extend button last.
        fixture.frame("m_pFrameToolBtns")->layout()->activate();
        // Starting at -1 lets a first button at x 0 pass the check.
        int right = -1;
        for (const QString& name : names.mid(0, shown)) {
            const QWidget* button = fixture.host.findChild<QWidget*>(name);
            QCOMPARE(button->width(), 40);
            QVERIFY(button->x() > right);
            right = button->geometry().right();
        }
        QVERIFY(extend->isVisible());
        QCOMPARE(extend->width(), extendWidth);
        QVERIFY(extend->x() > right);
        // The extend button ends inside the bar.
        QVERIFY(extend->geometry().right() < fixture.bar->width());
    }
}

void TestToolBar::extendButtonOpensPopupBelowItself()
{
    // 61 + 61 + 41 + 41 = 204 overflows at 218, so the extend button is shown.
    ToolBarFixture fixture({ 60, 60 }, { 40, 40 });
    fixture.show(218);
    QToolButton* button = fixture.extendButton();
    QVERIFY(button->isVisible());

    QTest::mouseClick(button, Qt::LeftButton);
    QWidget* popup = fixture.popup();
    QVERIFY(popup->isVisible());
    // Just under the button, ending one pixel left of its right edge.
    const QRect buttonRect(button->mapTo(fixture.bar, QPoint(0, 0)), button->size());
    // The bar-local corner is mapped to screen coordinates because the pop-up is a top-level
    // window placed on the screen.
    const QPoint expected
        = fixture.bar->mapToGlobal(QPoint(buttonRect.right() - popup->width(), buttonRect.bottom() + 1));
    QCOMPARE(popup->pos(), expected);
    // The pop-up is kept above other windows.
    QVERIFY(popup->windowFlags() & Qt::WindowStaysOnTopHint);
}

void TestToolBar::popupNearScreenBottomOpensAboveStrip()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ToolBarFixture fixture({ 60, 60 }, { 40, 40 });
    // The host's 50-pixel height ends at the bottom of the available area, leaving no room for the
    // pop-up below the bar.
    fixture.host.setGeometry(100, screen.bottom() - 50, 400, 50);
    fixture.show(218);

    QTest::mouseClick(fixture.extendButton(), Qt::LeftButton);
    QWidget* popup = fixture.popup();
    // Its bottom row just above the strip.
    QCOMPARE(popup->y(), fixture.bar->mapToGlobal(QPoint(0, 0)).y() - popup->height());
}

void TestToolBar::popupHidesOnFocusOut()
{
    ToolBarFixture fixture({ 60, 60 }, { 40, 40 });
    fixture.show(218);
    QTest::mouseClick(fixture.extendButton(), Qt::LeftButton);
    QWidget* popup = fixture.popup();
    QVERIFY(popup->isVisible());

    // ActiveWindowFocusReason stands for another window taking the focus; sendEvent returns true
    // only if the pop-up accepted the event.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QVERIFY(QCoreApplication::sendEvent(popup, &focusOut));
    QVERIFY(!popup->isVisible());
    // Losing focus closes the pop-up alone; the bar stays shown.
    QVERIFY(fixture.bar->isVisible());
}

void TestToolBar::popupLeaveHidesToolBarOnlyOutsideIt_data()
{
    QTest::addColumn<bool>("cursorOnToolBar");
    QTest::addColumn<bool>("toolBarVisible");
    QTest::newRow("back onto the tool bar") << true << true;
    QTest::newRow("somewhere else") << false << false;
}

void TestToolBar::popupLeaveHidesToolBarOnlyOutsideIt()
{
    QFETCH(bool, cursorOnToolBar);
    QFETCH(bool, toolBarVisible);

    ToolBarFixture fixture({ 60, 60 }, { 40, 40 });
    fixture.show(218);
    QTest::mouseClick(fixture.extendButton(), Qt::LeftButton);
    QWidget* popup = fixture.popup();

    // The bar covers 100 to 317 across and 100 to 139 down on screen, so 790, 590 is outside it.
    QCursor::setPos(cursorOnToolBar ? fixture.bar->mapToGlobal(QPoint(5, 5)) : QPoint(790, 590));
    QEvent leave(QEvent::Leave);
    // Sent directly, so the pop-up finds the cursor where it was just put.
    QCoreApplication::sendEvent(popup, &leave);
    QVERIFY(!popup->isVisible());
    // Leaving back onto the bar keeps the bar shown; leaving anywhere else hides the bar too.
    QCOMPARE(fixture.bar->isVisible(), toolBarVisible);
}

void TestToolBar::hidingToolBarHidesPopup()
{
    ToolBarFixture fixture({ 60, 60 }, { 40, 40 });
    fixture.show(218);
    QTest::mouseClick(fixture.extendButton(), Qt::LeftButton);
    QVERIFY(fixture.popup()->isVisible());
    // The case checks that hiding the bar also closes its open pop-up window.
    fixture.bar->hide();
    QVERIFY(!fixture.popup()->isVisible());
}

void TestToolBar::extraWidgetsGoToTheirEnds()
{
    ToolBarFixture fixture({ 20 }, { 20 });
    // Three more 20-pixel labels, X0, X1 and X2, from the fixture's helper.
    QList<QWidget*> extra = fixture.makeWidgets(QStringLiteral("X"), { 20, 20, 20 });
    fixture.bar->addExtraWidgets(kivui::PlayWndToolBar::LeftSide, extra.at(0));
    fixture.bar->addExtraWidgets(kivui::PlayWndToolBar::RightSide, extra.at(1));
    // Side(7) is neither side; the case expects X2 to stay out of the strip.
    fixture.bar->addExtraWidgets(kivui::PlayWndToolBar::Side(7), extra.at(2));
    // A null widget is accepted and has no effect on the strip.
    fixture.bar->addExtraWidgets(kivui::PlayWndToolBar::LeftSide, nullptr);
    fixture.show(400);
    // Left extras go in front of the left group, right extras after the right group.
    QCOMPARE(fixture.stripNames(), (QStringList { "X0", "L0", "R0", "X1" }));

    QList<QWidget*> right { extra.at(2) };
    // The new right list holds only X2, so R0 is no longer listed.
    fixture.bar->addWidgets(kivui::PlayWndToolBar::RightSide, right);
    // A one-pixel width change makes the bar lay out again with the new list.
    fixture.bar->resize(401, 40);
    // Widgets no longer listed stay where they were; the listed ones are laid
    // out again in list order.
    const QStringList names = fixture.stripNames();
    QVERIFY(names.indexOf("X0") < names.indexOf("L0"));
    QVERIFY(names.indexOf("L0") < names.indexOf("X2"));
    QCOMPARE(names.last(), QStringLiteral("X2"));
}

// --------------------------------------------------------------- tool boxes

void TestToolBar::toolBoxAnnouncesInsertedPages()
{
    kivui::ToolBox box;
    // SingnalItemInserted carries the index the page went to.
    QSignalSpy inserted(&box, &kivui::ToolBox::SingnalItemInserted);
    box.addItem(new QLabel("a"), "A");
    // Inserting at 0, in front of A, also reports 0 and makes B the first title.
    box.insertItem(0, new QLabel("b"), "B");
    QCOMPARE(inserted.size(), 2);
    QCOMPARE(inserted.at(0).at(0).toInt(), 0);
    QCOMPARE(inserted.at(1).at(0).toInt(), 0);
    QCOMPARE(box.itemText(0), QStringLiteral("B"));
}

void TestToolBar::insertPlacesPageAndReturnsIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("front") << 0 << 0 << QStringList { "new", "p0", "p1", "p2" };
    QTest::newRow("middle") << 2 << 2 << QStringList { "p0", "p1", "new", "p2" };
    // -1 appends: with three pages the new one lands at 3.
    QTest::newRow("end (-1)") << -1 << 3 << QStringList { "p0", "p1", "p2", "new" };
    // An index past the end appends as well, reported as 3, not 9.
    QTest::newRow("beyond the end") << 9 << 3 << QStringList { "p0", "p1", "p2", "new" };
}

void TestToolBar::insertPlacesPageAndReturnsIndex()
{
    QFETCH(int, index);
    QFETCH(int, expected);
    QFETCH(QStringList, order);

    kivui::CustomToolBox box;
    // Three pages exist before the spy is made, so only the insert below is counted.
    for (const QString name : { "p0", "p1", "p2" })
        box.AddItem(new QLabel(name), name);
    QSignalSpy inserted(&box, &kivui::ToolBox::SingnalItemInserted);

    auto* page = new QLabel("new");
    // InsertItem returns where the page went, which can differ from the index asked for.
    QCOMPARE(box.InsertItem(index, page, colourIcon(Qt::red), QStringLiteral("new")), expected);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.at(0).at(0).toInt(), expected);
    QCOMPARE(box.IndexOf(page), expected);
    QCOMPARE(box.GetItemText(expected), QStringLiteral("new"));
    QVERIFY(!box.GetItemIcon(expected).isNull());

    // What the box lays out, top to bottom: each title over its page.
    QStringList shown;
    QLayout* layout = box.layout();
    // Each page adds two layout items, its title button and then the page, so four pages give
    // eight items.
    QCOMPARE(layout->count(), 2 * order.size());
    for (int i = 0; i < order.size(); ++i) {
        // Titles sit at even items; each is a CToolBoxButton whose text matches the label at the
        // next odd item.
        auto* title = qobject_cast<kivui::CToolBoxButton*>(layout->itemAt(2 * i)->widget());
        QVERIFY(title);
        QCOMPARE(title->objectName(), QStringLiteral("wym_CustomToolBox_toolboxbutton"));
        QCOMPARE(title->text(), qobject_cast<QLabel*>(layout->itemAt(2 * i + 1)->widget())->text());
        shown.append(title->text());
    }
    QCOMPARE(shown, order);

    // After showing, an inserted page stays collapsed and hidden until it is expanded.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(!page->isVisible());
    QVERIFY(!box.IsExpanded(expected));
}

void TestToolBar::insertRefusesNullWidget()
{
    kivui::CustomToolBox box;
    QSignalSpy inserted(&box, &kivui::ToolBox::SingnalItemInserted);
    // Both calls refuse a null page with -1; nothing is added and no signal goes out.
    QCOMPARE(box.AddItem(nullptr, QStringLiteral("x")), -1);
    QCOMPARE(box.InsertItem(0, nullptr, QIcon(), QStringLiteral("x")), -1);
    QCOMPARE(box.GetItemCount(), 0);
    QVERIFY(inserted.isEmpty());
    QCOMPARE(box.IndexOf(nullptr), -1);
}

void TestToolBar::pagesExpandIndependently()
{
    kivui::CustomToolBox box;
    QList<QLabel*> pages;
    for (const QString name : { "p0", "p1", "p2" }) {
        pages.append(new QLabel(name));
        box.AddItem(pages.last(), name);
    }
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy changed(&box, &kivui::CustomToolBox::SignalExpandOrCollapse);

    // Expanding one page leaves the others as they are, so pages 0 and 2 end up open together.
    box.SetExpandOrCollapseIndex(0, true);
    box.SetExpandOrCollapseWidget(pages.at(2), true);
    // Asking again for a page already expanded emits nothing, so only two signals are counted.
    box.SetExpandOrCollapseIndex(0, true);
    QVERIFY(pages.at(0)->isVisible());
    QVERIFY(!pages.at(1)->isVisible());
    QVERIFY(pages.at(2)->isVisible());
    QVERIFY(box.IsExpanded(0) && !box.IsExpanded(1) && box.IsExpanded(2));
    QCOMPARE(changed.size(), 2);
    // Each signal carries the page index and its new state.
    QCOMPARE(changed.at(0), (QList<QVariant> { 0, true }));
    QCOMPARE(changed.at(1), (QList<QVariant> { 2, true }));

    box.SetExpandOrCollapseIndex(2, false);
    QVERIFY(!pages.at(2)->isVisible());
    QCOMPARE(changed.last(), (QList<QVariant> { 2, false }));
}

void TestToolBar::expandByWidgetWarnsForForeignWidget()
{
    kivui::CustomToolBox box;
    box.AddItem(new QLabel("p0"), QStringLiteral("p0"));
    QSignalSpy changed(&box, &kivui::CustomToolBox::SignalExpandOrCollapse);
    QLabel stranger;
    // The warning must appear once per call; ignoreMessage makes QTest fail if it does not, and
    // keeps it out of the output.
    QTest::ignoreMessage(QtWarningMsg, "CCustomToolBox::SetExpandOrCollapseWidget: widget not contained in tool box");
    box.SetExpandOrCollapseWidget(&stranger, true);
    QTest::ignoreMessage(QtWarningMsg, "CCustomToolBox::SetExpandOrCollapseWidget: widget not contained in tool box");
    // A null widget counts as not contained and gets the same warning.
    box.SetExpandOrCollapseWidget(nullptr, true);
    QVERIFY(changed.isEmpty());
    QVERIFY(!box.IsExpanded(0));
}

void TestToolBar::titleClickOnlyReports()
{
    kivui::CustomToolBox box;
    box.AddItem(new QLabel("p0"), QStringLiteral("p0"));
    box.AddItem(new QLabel("p1"), QStringLiteral("p1"));
    // p1 starts expanded so the two clicks meet one open page and one closed page.
    box.SetExpandOrCollapseIndex(1, true);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QSignalSpy clicked(&box, qOverload<int>(&kivui::CustomToolBox::SignalClickedItem));
    QSignalSpy clickedState(&box, qOverload<int, bool>(&kivui::CustomToolBox::SignalClickedItem));
    QSignalSpy changed(&box, &kivui::CustomToolBox::SignalExpandOrCollapse);
    // Layout item 2 is p1's title, since titles sit at even items.
    auto* title = qobject_cast<kivui::CToolBoxButton*>(box.layout()->itemAt(2)->widget());
    QTest::mouseClick(title, Qt::LeftButton);
    // Then p0's title, at item 0.
    QTest::mouseClick(qobject_cast<QWidget*>(box.layout()->itemAt(0)->widget()), Qt::LeftButton);

    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
    QCOMPARE(clicked.at(1).at(0).toInt(), 0);
    // The two-argument signal adds the page's current state: p1 open, p0 closed.
    QCOMPARE(clickedState.at(0), (QList<QVariant> { 1, true }));
    QCOMPARE(clickedState.at(1), (QList<QVariant> { 0, false }));
    // A click reports only; whether to expand is left to whoever listens.
    QVERIFY(changed.isEmpty());
    QVERIFY(box.IsExpanded(1) && !box.IsExpanded(0));
}

void TestToolBar::deletedWidgetDropsItsPageSilently()
{
    kivui::CustomToolBox box;
    auto* doomed = new QLabel("p0");
    auto* kept = new QLabel("p1");
    box.AddItem(doomed, QStringLiteral("p0"));
    box.AddItem(kept, QStringLiteral("p1"));
    QSignalSpy inserted(&box, &kivui::ToolBox::SingnalItemInserted);
    QSignalSpy changed(&box, &kivui::CustomToolBox::SignalExpandOrCollapse);

    // Deleting a page from outside drops its whole entry, title and both layout items, and p1
    // moves to index 0.
    delete doomed;
    QCOMPARE(box.GetItemCount(), 1);
    QCOMPARE(box.IndexOf(kept), 0);
    QCOMPARE(box.GetItemText(0), QStringLiteral("p1"));
    QCOMPARE(box.findChildren<kivui::CToolBoxButton*>().size(), 1);
    QCOMPARE(box.layout()->count(), 2);
    // Dropping the page announces nothing.
    QVERIFY(inserted.isEmpty() && changed.isEmpty());
}

void TestToolBar::removeItemKeepsWidgetAsHiddenChild()
{
    kivui::CustomToolBox box;
    QPointer<QLabel> page = new QLabel("p0");
    box.AddItem(page, QStringLiteral("p0"));
    box.AddItem(new QLabel("p1"), QStringLiteral("p1"));
    box.SetExpandOrCollapseIndex(0, true);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    // Removing an expanded, shown page takes it out of the box's list but leaves it a hidden child
    // of the box.
    box.RemoveItem(0);
    QVERIFY(page);
    QCOMPARE(page->parentWidget(), &box);
    QVERIFY(page->isHidden());
    QCOMPARE(box.GetItemCount(), 1);
    QCOMPARE(box.GetItemText(0), QStringLiteral("p1"));
    // IndexOf no longer finds the removed page.
    QCOMPARE(box.IndexOf(page), -1);

    // No longer watched: deleting it now leaves the other page alone.
    delete page;
    QCOMPARE(box.GetItemCount(), 1);
}

void TestToolBar::itemVisibilityFollowsExpansion()
{
    kivui::CustomToolBox box;
    auto* page = new QLabel("p0");
    box.AddItem(page, QStringLiteral("p0"));
    // The title of the only page, at layout item 0.
    auto* title = box.layout()->itemAt(0)->widget();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    // Hiding an item hides both its title and its page.
    box.SetItemVisible(0, false);
    QVERIFY(!title->isVisible() && !page->isVisible());
    QVERIFY(!box.IsItemVisible(0));
    // Showing it again brings back the title only; the page follows its collapsed state.
    box.SetItemVisible(0, true);
    QVERIFY(title->isVisible());
    QVERIFY(!page->isVisible());
    QVERIFY(box.IsItemVisible(0));

    // Once expanded, hiding and showing the item brings the page back too.
    box.SetExpandOrCollapseIndex(0, true);
    box.SetItemVisible(0, false);
    box.SetItemVisible(0, true);
    QVERIFY(page->isVisible());

    // Hiding only the title leaves an expanded page shown.
    box.SetItemTitleVisible(0, false);
    QVERIFY(!title->isVisible() && page->isVisible());
}

void TestToolBar::itemStateAndTexts()
{
    kivui::CustomToolBox box;
    auto* page = new QLabel("p0");
    box.AddItem(page, QStringLiteral("p0"));
    // Disabling an item disables its page widget as well.
    box.SetItemEnabled(0, false);
    QVERIFY(!box.IsItemEnabled(0));
    QVERIFY(!page->isEnabled());
    box.SetItemEnabled(0, true);
    QVERIFY(box.IsItemEnabled(0) && page->isEnabled());

    box.SetItemText(0, QStringLiteral("Cameras"));
    box.SetItemToolTip(0, QStringLiteral("All cameras"));
    const QIcon icon = colourIcon(Qt::blue);
    box.SetItemIcon(0, icon);
    QCOMPARE(box.GetItemText(0), QStringLiteral("Cameras"));
    QCOMPARE(box.GetItemToolTip(0), QStringLiteral("All cameras"));
    // Equal cache keys: the box hands back the very icon it was given.
    QCOMPARE(box.GetItemIcon(0).cacheKey(), icon.cacheKey());
    QCOMPARE(box.GetWidget(0), page);
}

void TestToolBar::outOfRangeIndexesAreIgnored()
{
    kivui::CustomToolBox box;
    box.AddItem(new QLabel("p0"), QStringLiteral("p0"));
    QSignalSpy changed(&box, &kivui::CustomToolBox::SignalExpandOrCollapse);
    // -1, one past the end and far past it: every setter must do nothing and every getter return
    // an empty or false value.
    for (int index : { -1, 1, 42 }) {
        box.RemoveItem(index);
        box.SetExpandOrCollapseIndex(index, true);
        box.SetItemEnabled(index, false);
        box.SetItemVisible(index, false);
        box.SetItemTitleVisible(index, false);
        box.SetItemText(index, QStringLiteral("x"));
        box.SetItemIcon(index, colourIcon(Qt::red));
        box.SetItemToolTip(index, QStringLiteral("x"));
        QVERIFY(!box.GetWidget(index));
        QVERIFY(!box.IsExpanded(index));
        QVERIFY(!box.IsItemEnabled(index));
        QVERIFY(!box.IsItemVisible(index));
        QVERIFY(box.GetItemText(index).isEmpty());
        QVERIFY(box.GetItemIcon(index).isNull());
        QVERIFY(box.GetItemToolTip(index).isEmpty());
    }
    // After all of that the one real page is untouched and nothing was announced.
    QVERIFY(changed.isEmpty());
    QCOMPARE(box.GetItemCount(), 1);
    QCOMPARE(box.GetItemText(0), QStringLiteral("p0"));
    QVERIFY(box.IsItemEnabled(0));
}

void TestToolBar::titleButtonSizeHint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withIcon");
    QTest::newRow("text") << QStringLiteral("Cameras") << false;
    QTest::newRow("text and icon") << QStringLiteral("Cameras") << true;
    QTest::newRow("mnemonic") << QStringLiteral("&Alarms") << true;
}

void TestToolBar::titleButtonSizeHint()
{
    QFETCH(QString, text);
    QFETCH(bool, withIcon);

    kivui::CustomToolBox box;
    kivui::CToolBoxButton button(&box);
    button.setText(text);
    if (withIcon)
        button.setIcon(colourIcon(Qt::green));

    // s is the style's small icon size for the box, e.g. 16.
    const int s = box.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &box);
    const QSize textSize = button.fontMetrics().size(Qt::TextShowMnemonic, text);
    // An icon adds s + 10 across and needs s + 8 down; without one the title keeps 8 in each
    // direction.
    const QSize iconPart = withIcon ? QSize(s + 10, s + 8) : QSize(8, 8);
    // With s = 16 and text measuring 50 x 15, the expected hint is 26 + 50 by max(24, 23), i.e. 76
    // x 24; the mnemonic row is measured with TextShowMnemonic.
    QCOMPARE(
        button.sizeHint(), QSize(iconPart.width() + textSize.width(), qMax(iconPart.height(), textSize.height() + 8)));
    // With an icon the minimum is a square of s + 8; without one it is an invalid QSize.
    QCOMPARE(button.minimumSizeHint(), withIcon ? QSize(s + 8, s + 8) : QSize());
    // Titles take no keyboard focus.
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
}

void TestToolBar::titleButtonPaintsAsSelectedTabOfItsToolBox()
{
    kivui::CustomToolBox box;
    box.AddItem(new QLabel("p0"), QStringLiteral("Cameras"));
    auto* title = qobject_cast<kivui::CToolBoxButton*>(box.layout()->itemAt(0)->widget());
    // The style lives on the stack after the box, so it is destroyed before the box and its title.
    TabRecordingStyle style;
    // Only the title uses the recording style.
    title->setStyle(&style);
    box.resize(200, 200);

    // grab() paints the title off screen, which passes through drawControl.
    title->grab();
    // The title draws its tab with the tool box as the widget, not with itself.
    QCOMPARE(style.lastWidget, &box);
    QCOMPARE(style.lastTab.text, QStringLiteral("Cameras"));
    // Collapsed, the tab is not drawn as selected.
    QVERIFY(!(style.lastTab.state & QStyle::State_Selected));

    box.SetExpandOrCollapseIndex(0, true);
    QVERIFY(title->IsExpanded());
    title->grab();
    QVERIFY(style.lastTab.state & QStyle::State_Selected);
    // Resetting the title's style before the recording style goes out of scope keeps the title
    // from pointing at a destroyed style.
    title->setStyle(nullptr);
}

void TestToolBar::toolBarInLayoutNarrowsWithWindow_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<bool>("overflows");
    QTest::newRow("wide") << QList<int> { 600 } << false;
    QTest::newRow("wide, then narrow") << QList<int> { 600, 200 } << true;
    QTest::newRow("narrow from the start") << QList<int> { 200 } << true;
    // Back to 200 after a wider spell must give the same layout as starting at 200.
    QTest::newRow("narrow, wider, narrow again") << QList<int> { 200, 600, 200 } << true;
    QTest::newRow("narrow, then wide") << QList<int> { 200, 600 } << false;
    // At 340 the nine buttons still do not all fit, so even a small narrowing must bring in the
    // pop-up.
    QTest::newRow("wide, then a little narrower") << QList<int> { 600, 340 } << true;
}

void TestToolBar::toolBarInLayoutNarrowsWithWindow()
{
    QFETCH(QList<int>, widths);
    QFETCH(bool, overflows);

    PlayWindow window(PlayLeft, PlayRight);
    // Each width is applied in turn, ending at the last one.
    showAtWidths(&window, widths, 300);
    QCOMPARE(window.width(), widths.last());
    // The bar always spans the whole window width.
    QCOMPARE(window.bar->width(), widths.last());
    QCOMPARE(extendButtonOf(window.bar)->isVisible(), overflows);
    verifyNothingOverflows(window.bar, PlayLeft + PlayRight);

    // The same as a window that was never any other width.
    PlayWindow fresh(PlayLeft, PlayRight);
    showAtWidths(&fresh, { widths.last() }, 300);
    // The final arrangement depends only on the final width, not on the widths before it.
    QCOMPARE(arrangement(window.bar), arrangement(fresh.bar));
}

void TestToolBar::wallOfPlayWindowsNarrows()
{
    PlayWall wall;
    // 1200 wide, split two by two: each play window gets 600, enough for all nine buttons.
    showAtWidths(&wall.container, { 1200 }, 700);
    // All nine buttons sit in the strip of each of the four windows.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(arrangement(wall.bar(i)).first(), QStringLiteral("strip: ") + (PlayLeft + PlayRight).join(' '));

    // The shown wall is narrowed; each window falls to 200.
    wall.container.resize(400, 400);
    QCoreApplication::processEvents();
    QCOMPARE(wall.container.width(), 400);
    // A second wall shown at 400 from the start is the reference.
    PlayWall fresh;
    showAtWidths(&fresh.container, { 400 }, 400);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(wall.windows.at(i)->width(), 200);
        QVERIFY(extendButtonOf(wall.bar(i))->isVisible());
        verifyNothingOverflows(wall.bar(i), PlayLeft + PlayRight);
        QCOMPARE(arrangement(wall.bar(i)), arrangement(fresh.bar(i)));
    }
}

void TestToolBar::popupRowsShowWholeToolButtons()
{
    const QStringList left { "Snapshot", "Record", "Talk" };
    const QStringList right { "Zoom", "Sound" };
    PlayWindow window(left, right);
    // As narrow as the window goes: every button overflows.
    showAtWidths(&window, { 600, 1 }, 300);
    // Nothing stays in the strip: the right group fills the top row and the left group the bottom
    // row.
    QCOMPARE(
        arrangement(window.bar), (QStringList { "strip: ", "top: " + right.join(' '), "bottom: " + left.join(' ') }));
    const QToolButton* extend = extendButtonOf(window.bar);
    QVERIFY(extend->isVisible());

    // The click goes through the window handle at the button's centre, the way a real click
    // arrives.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, extend->mapTo(&window, extend->rect().center()));
    QWidget* popup = barFrame(window.bar, "m_pFrameExtend")->window();
    QVERIFY(popup->isVisible());
    for (const QString& name : left + right) {
        const auto* button = window.findChild<QToolButton*>(name);
        QVERIFY(button->isVisible());
        // In the pop-up each button gets at least its size hint and lies wholly inside the pop-up.
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(name));
        QVERIFY2(popup->rect().contains(QRect(button->mapTo(popup, QPoint(0, 0)), button->size())), qPrintable(name));
    }
}

void TestToolBar::wrapToolRows_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("rowWidth");
    QTest::addColumn<QList<int>>("rows");

    // A row counts 18, then each widget's width plus 1.
    QTest::newRow("nothing") << QList<int>() << 300 << QList<int>();
    QTest::newRow("one row") << QList<int> { 40, 40, 40 } << 300 << QList<int> { 3 };
    // 18 + 141 + 141 = 300 reaches the row width exactly and still fits.
    QTest::newRow("a full row still fits") << QList<int> { 140, 140 } << 300 << QList<int> { 2 };
    // 18 + 141 + 142 = 301 is one over, so the second widget starts a row.
    QTest::newRow("one pixel over starts a row") << QList<int> { 140, 141 } << 300 << QList<int> { 1, 1 };
    // 18 + 101 + 101 = 220; a third would make 321, so the rows hold 2, 2 and the last 1.
    QTest::newRow("several rows") << QList<int> { 100, 100, 100, 100, 100 } << 300 << QList<int> { 2, 2, 1 };
    // 400 is wider than any row, so it sits alone, and the 50 after it starts another row.
    QTest::newRow("a widget wider than a row has its own")
        << QList<int> { 50, 400, 50 } << 300 << QList<int> { 1, 1, 1 };
}

void TestToolBar::wrapToolRows()
{
    QFETCH(QList<int>, widths);
    QFETCH(int, rowWidth);
    QFETCH(QList<int>, rows);
    // WrapRows returns how many widgets go in each row, in order; no widgets give no rows.
    QCOMPARE(kivui::WrapRows(widths, rowWidth, 18, 1), rows);
}

void TestToolBar::extendRowWidthKeepsToTheScreen_data()
{
    QTest::addColumn<int>("widest");
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QVector<QRect>>("areas");
    QTest::addColumn<int>("width");

    // A 1280 x 1024 screen at the origin and a 640 x 480 one to its right.
    const QVector<QRect> two { QRect(0, 0, 1280, 1024), QRect(1280, 0, 640, 480) };
    // The widest widget (200) is under the preferred 300, so 300 stands.
    QTest::newRow("the preferred width") << 200 << QRect(600, 500, 16, 22) << two << 300;
    // 500 is wider than 300, so the row widens to it.
    QTest::newRow("a wide widget widens it") << 500 << QRect(600, 500, 16, 22) << two << 500;
    // 2000 is held to 1280, the width of the screen under the anchor at 600, 500.
    QTest::newRow("never past the screen") << 2000 << QRect(600, 500, 16, 22) << two << 1280;
    // An anchor at x 1300 is on the second screen, so the cap is its 640.
    QTest::newRow("the screen of the anchor") << 2000 << QRect(1300, 100, 16, 22) << two << 640;
    // With no screen areas there is no cap and 500 stands.
    QTest::newRow("no screens") << 500 << QRect(600, 500, 16, 22) << QVector<QRect>() << 500;
}

void TestToolBar::extendRowWidthKeepsToTheScreen()
{
    QFETCH(int, widest);
    QFETCH(QRect, anchor);
    QFETCH(QVector<QRect>, areas);
    QFETCH(int, width);
    QCOMPARE(kivui::ExtendRowWidth(300, widest, anchor, areas), width);
}

void TestToolBar::extendPopupPosition_data()
{
    QTest::addColumn<QVector<QRect>>("areas");
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QRect>("strip");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");

    // One 1280 x 1000 area at the origin.
    const QVector<QRect> one { QRect(0, 0, 1280, 1000) };
    QTest::newRow("below the button, ending at its right edge")
        << one << QRect(600, 500, 16, 22) << QRect(300, 495, 316, 32) << QSize(300, 60) << QPoint(315, 522);
    QTest::newRow("near the left edge: moved right, still below")
        << one << QRect(100, 500, 16, 22) << QRect(0, 495, 116, 32) << QSize(300, 60) << QPoint(0, 522);
    QTest::newRow("near the bottom: above the strip")
        << one << QRect(600, 960, 16, 22) << QRect(300, 955, 316, 32) << QSize(300, 60) << QPoint(315, 895);
    QTest::newRow("bottom left corner: above the strip, moved right")
        << one << QRect(40, 960, 16, 22) << QRect(0, 955, 56, 32) << QSize(300, 60) << QPoint(0, 895);
    const QVector<QRect> sideBySide { QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080) };
    // 1315 - 300 = 1015 would be on the first screen, so x is held to 1280, the left edge of the
    // button's screen.
    QTest::newRow("left edge of the second screen: stays on it")
        << sideBySide << QRect(1300, 500, 16, 22) << QRect(1280, 495, 36, 32) << QSize(300, 60) << QPoint(1280, 522);
    // The second screen sits above the first, from -768 to -1.
    const QVector<QRect> stacked { QRect(0, 0, 1280, 1024), QRect(0, -768, 1024, 768) };
    QTest::newRow("bottom of the upper screen: above the strip, not on the lower screen")
        << stacked << QRect(500, -40, 16, 22) << QRect(200, -45, 316, 32) << QSize(300, 60) << QPoint(215, -105);
    // A panel leaves an area that starts at 30 and is 570 tall.
    const QVector<QRect> panelOnTop { QRect(0, 30, 800, 570) };
    QTest::newRow("a tall pop-up under a strip at the top")
        << panelOnTop << QRect(400, 40, 16, 22) << QRect(100, 35, 316, 32) << QSize(300, 400) << QPoint(115, 62);
    QTest::newRow("no room on either side: kept on the screen")
        << panelOnTop << QRect(400, 280, 16, 22) << QRect(100, 275, 316, 32) << QSize(300, 700) << QPoint(115, 30);
}

void TestToolBar::extendPopupPosition()
{
    QFETCH(QVector<QRect>, areas);
    QFETCH(QRect, button);
    QFETCH(QRect, strip);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);

    // Button, strip, pop-up size and screen areas are all in screen coordinates.
    const QPoint position = kivui::ExtendPopupPosition(button, strip, size, areas);
    QCOMPARE(position, expected);
    const QRect popup(position, size);
    // The area checked is the one NearestScreenIndex picks for the button's centre.
    const QRect& area = areas.at(kivui::NearestScreenIndex(button.center(), areas));
    // A pop-up taller than its screen cannot fit inside it, so only its position is checked.
    if (size.height() > area.height())
        return;
    QVERIFY(area.contains(popup));
    // The pop-up never covers the extend button, and when it opens upward it also clears the
    // strip.
    QVERIFY(!popup.intersects(button));
    if (popup.top() < button.top())
        QVERIFY(!popup.intersects(strip));
}

// Seven text buttons as a client puts them in the bar of a 250-pixel play
// window, shown where the screen leaves little room.
void TestToolBar::popupShowsEveryWidgetWhole_data()
{
    QTest::addColumn<bool>("client");
    QTest::addColumn<QPoint>("place");

    // The places are top-left corners of a 250 x 300 window, worked out from the primary screen's
    // available area so each row leaves little room on a known side.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool client : { false, true }) {
        const QByteArray dress = client ? "client 12pt, " : "bare, ";
        // 125 and 150 are half the window's width and height, so the window's centre is the
        // screen's centre.
        QTest::newRow(dress + "mid-screen") << client << screen.center() - QPoint(125, 150);
        QTest::newRow(dress + "at the left edge") << client << QPoint(screen.left(), screen.top() + 100);
        // The 300-tall window ends at the screen's bottom, leaving the pop-up no room below.
        QTest::newRow(dress + "at the bottom") << client << QPoint(screen.center().x(), screen.bottom() - 300);
        QTest::newRow(dress + "bottom left corner") << client << QPoint(screen.left(), screen.bottom() - 300);
    }
}

void TestToolBar::popupShowsEveryWidgetWhole()
{
    QFETCH(bool, client);
    QFETCH(QPoint, place);

    const QStringList left { "Play", "Stop", "Snapshot", "Record", "Talk" };
    const QStringList right { "Zoom", "Sound" };
    // ToolPushButtons: the toolkit's flat push buttons rather than plain tool buttons.
    PlayWindow window(left, right, nullptr, PlayWindow::ToolPushButtons);
    if (client) {
        window.setStyleSheet(TestSupport::toolkitStyleSheet());
        window.setFont(TestSupport::clientFont());
    }
    // 250 is too narrow for the seven buttons, so the extend button must appear.
    window.setGeometry(QRect(place, QSize(250, 300)));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.width(), 250);
    const QToolButton* extend = extendButtonOf(window.bar);
    QVERIFY(extend->isVisible());

    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, extend->mapTo(&window, extend->rect().center()));
    QWidget* popup = barFrame(window.bar, "m_pFrameExtend")->window();
    QVERIFY(popup->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // Activating the extend frame's layout gives the pop-up's buttons their final geometries
    // before they are measured.
    barFrame(window.bar, "m_pFrameExtend")->layout()->activate();

    const QRect popupArea = popup->geometry();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // On failure the message gives the pop-up's x, y, width and height.
    QVERIFY2(screen.contains(popupArea),
        qPrintable(QStringLiteral("%1,%2 %3x%4")
                       .arg(popupArea.x())
                       .arg(popupArea.y())
                       .arg(popupArea.width())
                       .arg(popupArea.height())));
    const QRect extendArea(extend->mapToGlobal(QPoint(0, 0)), extend->size());
    QVERIFY(!popupArea.intersects(extendArea));
    // A pop-up above the button must also clear the bar.
    if (popupArea.top() < extendArea.top())
        QVERIFY(!popupArea.intersects(QRect(window.bar->mapToGlobal(QPoint(0, 0)), window.bar->size())));

    int inPopup = 0;
    for (const QString& name : left + right) {
        const auto* button = window.findChild<QToolButton*>(name);
        QVERIFY2(button->isVisible(), qPrintable(name));
        QVERIFY2(button->width() >= button->sizeHint().width(),
            qPrintable(QStringLiteral("%1: %2 of %3").arg(name).arg(button->width()).arg(button->sizeHint().width())));
        QVERIFY2(button->height() >= button->sizeHint().height(), qPrintable(name));
        // Buttons still in the strip only need their size hint; those in the pop-up must also lie
        // within it.
        if (button->window() != popup)
            continue;
        ++inPopup;
        QVERIFY2(popup->rect().contains(QRect(button->mapTo(popup, QPoint(0, 0)), button->size())), qPrintable(name));
    }
    // At 250 at least one button must be in the pop-up, or nothing there would be checked.
    QVERIFY(inPopup > 0);
    // Side by side or one row under another, never over each other.
    const QList<kivui::ToolPushButton*> buttons = popup->findChildren<kivui::ToolPushButton*>();
    // Each pair is checked once, j after i; any overlap names both buttons.
    for (int i = 0; i < buttons.size(); ++i) {
        for (int j = i + 1; j < buttons.size(); ++j) {
            const QRect a(buttons.at(i)->mapTo(popup, QPoint()), buttons.at(i)->size());
            const QRect b(buttons.at(j)->mapTo(popup, QPoint()), buttons.at(j)->size());
            QVERIFY2(!a.intersects(b), qPrintable(buttons.at(i)->text() + " / " + buttons.at(j)->text()));
        }
    }
}

void TestToolBar::sizeHintIsTheWidgetsWidth_data()
{
    QTest::addColumn<bool>("client");
    QTest::newRow("bare") << false;
    QTest::newRow("client 12pt") << true;
}

// A client window that sizes itself from hints holds the bar beside another
// widget in one row: the bar asks about the width of its widgets, and gets
// room for all of them in the strip.
void TestToolBar::sizeHintIsTheWidgetsWidth()
{
    QFETCH(bool, client);
    QWidget window;
    if (client) {
        window.setStyleSheet(TestSupport::toolkitStyleSheet());
        window.setFont(TestSupport::clientFont());
    }
    // One row, the name label beside the bar, so the bar's size hint decides how wide the window
    // asks to be.
    auto* row = new QHBoxLayout(&window);
    auto* name = new QLabel(QStringLiteral("Camera 01"), &window);
    row->addWidget(name);
    auto* bar = new kivui::PlayWndToolBar(&window);
    row->addWidget(bar);
    QList<QWidget*> left;
    QList<QWidget*> right;
    // Each text goes to the left group if PlayLeft has it, else to the right group.
    for (const QString& text : PlayLeft + PlayRight) {
        auto* button = new kivui::ToolPushButton(&window);
        button->setObjectName(text);
        button->setText(text);
        (PlayLeft.contains(text) ? left : right) << button;
    }
    bar->addWidgets(left, right);
    // As its layout asks (adjustSize would stop at two thirds of the small
    // test screen).
    window.resize(window.sizeHint());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The sum of the buttons' width hints, e.g. nine buttons of 50 give 450.
    int widgets = 0;
    for (const QWidget* button : left + right)
        widgets += button->sizeHint().width();
    // The bar asks for at least all its widgets together.
    QVERIFY2(bar->sizeHint().width() >= widgets, qPrintable(QString::number(bar->sizeHint().width())));
    // Beyond the widgets, the strip's margins and the spacing between them.
    const int spacing = 2 * (left.size() + right.size());
    // And for at most that plus 2 per widget and three 18-pixel margins: for nine widgets of 450
    // together, no more than 450 + 18 + 54 = 522.
    QVERIFY2(bar->sizeHint().width() <= widgets + spacing + 3 * 18,
        qPrintable(QStringLiteral("%1 for widgets of %2").arg(bar->sizeHint().width()).arg(widgets)));
    // The window fits the screen, the label is not squeezed, and nothing overflows.
    QVERIFY(window.width() <= QGuiApplication::primaryScreen()->availableGeometry().width());
    QVERIFY(name->width() >= name->sizeHint().width());
    QVERIFY(!extendButtonOf(bar)->isVisible());
    verifyNothingOverflows(bar, PlayLeft + PlayRight);
}

void TestToolBar::barFilledAfterShowingLaysOut_data()
{
    QTest::addColumn<bool>("client");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("width");

    for (const bool client : { false, true }) {
        const QByteArray dress = client ? "client 12pt, " : "bare, ";
        // Three ways of filling: both sides in one call, each side by its own call, and each
        // widget by addExtraWidgets.
        for (const char* how : { "both sides", "side by side", "one by one" }) {
            // The cases expect all nine buttons to fit at 700 and to overflow at 200.
            QTest::newRow(dress + how + ", wide") << client << QString::fromLatin1(how) << 700;
            QTest::newRow(dress + how + ", narrow") << client << QString::fromLatin1(how) << 200;
        }
    }
}

// Clients fill their bars once their window is up: the bar lays out what it
// is given at once, as a bar filled before showing would be.
void TestToolBar::barFilledAfterShowingLaysOut()
{
    QFETCH(bool, client);
    QFETCH(QString, how);
    QFETCH(int, width);

    // The window starts with an empty bar and is shown before it is filled.
    PlayWindow window({}, {});
    showAtWidths(&window, { width }, 300, client);
    QList<QWidget*> left = window.buttons(PlayLeft);
    QList<QWidget*> right = window.buttons(PlayRight);
    if (how == QLatin1String("both sides")) {
        window.bar->addWidgets(left, right);
    } else if (how == QLatin1String("side by side")) {
        window.bar->addWidgets(kivui::PlayWndToolBar::LeftSide, left);
        window.bar->addWidgets(kivui::PlayWndToolBar::RightSide, right);
    } else {
        // Left extras go to the front, so adding from last to first ends with Play at the front
        // and the buttons in list order.
        for (auto it = left.crbegin(); it != left.crend(); ++it)
            window.bar->addExtraWidgets(kivui::PlayWndToolBar::LeftSide, *it);
        // Right extras go to the end, so they are added in list order.
        for (QWidget* button : right)
            window.bar->addExtraWidgets(kivui::PlayWndToolBar::RightSide, button);
    }
    // Lets the bar handle any layout requests its new widgets posted before the checks run.
    QCoreApplication::processEvents();
    window.layout()->activate();
    barFrame(window.bar, "m_pFrameToolBtns")->layout()->activate();

    QCOMPARE(window.width(), width);
    // At 700 everything fits; at 200 the extend button is shown.
    QCOMPARE(extendButtonOf(window.bar)->isVisible(), width < 600);
    verifyNothingOverflows(window.bar, PlayLeft + PlayRight);
    for (const QString& name :
        arrangement(window.bar).first().section(QLatin1Char(' '), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QWidget* button = window.findChild<QWidget*>(name);
        QVERIFY2(button->isVisible(), qPrintable(name));
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(name));
    }

    // A window filled before showing, at the same width, is the reference.
    PlayWindow before(PlayLeft, PlayRight);
    showAtWidths(&before, { width }, 300, client);
    QCOMPARE(arrangement(window.bar), arrangement(before.bar));
}

void TestToolBar::stripGivesEveryWidgetItsSizeHint_data()
{
    QTest::addColumn<bool>("client");
    QTest::addColumn<bool>("filledAfterShowing");
    for (const bool client : { false, true }) {
        const QByteArray dress = client ? "client 12pt, " : "bare, ";
        QTest::newRow(dress + "combo box filled before showing") << client << false;
        QTest::newRow(dress + "combo box filled after showing") << client << true;
    }
}

// A play window with a stream combo box among its tool buttons, narrowed a
// pixel at a time: every widget the strip keeps gets at least its size hint
// (the combo box too, filled before or after showing), and the strip's
// spacer takes only what is left over.
void TestToolBar::stripGivesEveryWidgetItsSizeHint()
{
    QFETCH(bool, client);
    QFETCH(bool, filledAfterShowing);
    // Four left buttons and the three right ones; the combo box is added after them as a right
    // extra.
    PlayWindow window(PlayLeft.mid(0, 4), PlayRight);
    auto* stream = new kivui::ComboBox(&window);
    stream->setObjectName(QStringLiteral("Stream"));
    const QStringList streams { QStringLiteral("Main stream"), QStringLiteral("Sub stream") };
    // Filling before or after showing decides whether the box's final size hint is known when the
    // bar first lays out.
    if (!filledAfterShowing)
        stream->addItems(streams);
    window.bar->addExtraWidgets(kivui::PlayWndToolBar::RightSide, stream);
    // 700 is wide enough for the strip to hold the combo box.
    showAtWidths(&window, { 700 }, 300, client);
    if (filledAfterShowing) {
        stream->addItems(streams);
        // Lets the box's new size hint reach the bar.
        QCoreApplication::processEvents();
    }
    const QStringList names = PlayLeft.mid(0, 4) + PlayRight + QStringList { QStringLiteral("Stream") };
    const QString wide = arrangement(window.bar).first();
    QVERIFY2(wide.contains(QLatin1String("Stream")), qPrintable(wide));
    QString squeezed;
    // From just wider than all the widgets need, where the strip begins to overflow.
    // A pixel at a time; filled after showing, which changes only when the
    // strip learns the widths, in coarser steps.
    const int step = filledAfterShowing ? 7 : 1;
    // Starts 10 pixels wider than the bar asks for and narrows down to 120, stopping at the first
    // squeezed widget.
    for (int width = window.bar->sizeHint().width() + 10; width >= 120 && squeezed.isEmpty(); width -= step) {
        window.resize(width, 300);
        QCoreApplication::processEvents();
        window.layout()->activate();
        barFrame(window.bar, "m_pFrameToolBtns")->layout()->activate();
        const QString strip = arrangement(window.bar).first();
        for (const QString& name : strip.section(QLatin1Char(' '), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QWidget* widget = window.findChild<QWidget*>(name);
            // A strip widget narrower than its size hint is recorded with the window width, its
            // name, both widths and the whole strip.
            if (widget->width() < widget->sizeHint().width())
                squeezed = QStringLiteral("at %1: %2 %3 of %4 (%5)")
                               .arg(width)
                               .arg(name)
                               .arg(widget->width())
                               .arg(widget->sizeHint().width())
                               .arg(strip);
        }
    }
    // No strip widget was squeezed at any width tried.
    QVERIFY2(squeezed.isEmpty(), qPrintable(squeezed));
    verifyNothingOverflows(window.bar, names);
    // The text the box shows fits it.
    QVERIFY(stream->sizeHint().width() > stream->fontMetrics().horizontalAdvance(streams.first()));
}

void TestToolBar::widgetComesBackFromPopupWhenItShrinks_data()
{
    QTest::addColumn<bool>("client");
    QTest::addColumn<bool>("popupOpen");
    for (const bool client : { false, true }) {
        const QByteArray dress = client ? "client 12pt, " : "bare, ";
        QTest::newRow(dress + "pop-up closed") << client << false;
        QTest::newRow(dress + "pop-up open") << client << true;
    }
}

// A stream combo box that a long entry sent into the pop-up comes back to
// the strip when its entries shrink again, whether the pop-up was ever
// opened or stands open, and the strip gives it its size hint.
void TestToolBar::widgetComesBackFromPopupWhenItShrinks()
{
    QFETCH(bool, client);
    QFETCH(bool, popupOpen);
    // Three left buttons and, as a right extra, a combo box holding one short entry.
    PlayWindow window(PlayLeft.mid(0, 3), {});
    auto* stream = new kivui::ComboBox(&window);
    stream->setObjectName(QStringLiteral("Stream"));
    stream->addItem(QStringLiteral("a"));
    window.bar->addExtraWidgets(kivui::PlayWndToolBar::RightSide, stream);
    if (client) {
        window.setStyleSheet(TestSupport::toolkitStyleSheet());
        window.setFont(TestSupport::clientFont());
    }
    // Polishing first applies sheet and font, so the bar's size hint below already counts them.
    window.ensurePolished();
    // 20 pixels more than the bar asks for: everything fits, with little room to spare.
    showAtWidths(&window, { window.bar->sizeHint().width() + 20 }, 300, client);
    const auto strip = [&window] { return arrangement(window.bar).first(); };
    QVERIFY2(strip().contains(QLatin1String("Stream")), qPrintable(strip()));

    // A long entry widens the box's size hint past the spare room.
    stream->addItem(QStringLiteral("Third stream of the north gate camera, archive copy"));
    // The box's new size reaches the bar through events, so the check waits until the box shows up
    // in the top row.
    QTRY_VERIFY2(arrangement(window.bar).at(1).contains(QLatin1String("Stream")), qPrintable(strip()));
    QToolButton* extend = extendButtonOf(window.bar);
    QVERIFY(extend->isVisible());
    // A click at the extend button's centre opens the pop-up, and the box becomes visible in it.
    if (popupOpen) {
        QTest::mouseClick(
            window.windowHandle(), Qt::LeftButton, Qt::NoModifier, extend->mapTo(&window, extend->rect().center()));
        QTRY_VERIFY(stream->isVisible());
    }

    // Back to one short entry: the box's hint shrinks again.
    stream->clear();
    stream->addItem(QStringLiteral("a"));
    // Waits until the box is back in the strip.
    QTRY_VERIFY2(strip().contains(QLatin1String("Stream")), qPrintable(arrangement(window.bar).join(" | ")));
    window.layout()->activate();
    barFrame(window.bar, "m_pFrameToolBtns")->layout()->activate();
    // With the strip holding everything, the extend button is hidden.
    QVERIFY(!extend->isVisible());
    QTRY_VERIFY(stream->isVisible());
    QVERIFY(stream->width() >= stream->sizeHint().width());
    verifyNothingOverflows(window.bar, PlayLeft.mid(0, 3) + QStringList { QStringLiteral("Stream") });
    // When LUMORA_SHOTS names a directory, a picture of the window is saved there to look at by
    // eye.
    if (qEnvironmentVariableIsSet("LUMORA_SHOTS"))
        window.grab().save(
            qEnvironmentVariable("LUMORA_SHOTS") + QStringLiteral("/strip-back-%1-%2.png").arg(client).arg(popupOpen));
}

void TestToolBar::toolPushButtonInksRead_data()
{
    QTest::addColumn<bool>("client");
    QTest::addColumn<bool>("inPopup");
    for (const bool client : { false, true }) {
        const QByteArray dress = client ? "client 12pt, " : "bare, ";
        QTest::newRow(dress + "strip") << client << false;
        QTest::newRow(dress + "pop-up") << client << true;
    }
}

// The flat push buttons clients put in the bar read on the strip and on the
// pop-up, and a disabled one is plainly not like an enabled one.
void TestToolBar::toolPushButtonInksRead()
{
    QFETCH(bool, client);
    QFETCH(bool, inPopup);

    // Play stays enabled; Record is disabled below.
    PlayWindow window({ "Play", "Record" }, {}, nullptr, PlayWindow::ToolPushButtons);
    if (client) {
        window.setStyleSheet(TestSupport::toolkitStyleSheet());
        window.setFont(TestSupport::clientFont());
    }
    // 40 wide leaves no room for either button in the strip, so both go to the pop-up; 400 keeps
    // both in the strip.
    window.resize(inPopup ? 40 : 400, 200);
    // Away from the buttons, as a user reads them.
    QCursor::setPos(QGuiApplication::primaryScreen()->availableGeometry().bottomRight());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* enabled = window.findChild<QToolButton*>(QStringLiteral("Play"));
    auto* disabled = window.findChild<QToolButton*>(QStringLiteral("Record"));
    // Record is disabled only once the window is up.
    disabled->setEnabled(false);
    QWidget* shown = &window;
    // In the pop-up case the extend button is clicked and the pop-up window is what gets grabbed.
    if (inPopup) {
        const QToolButton* extend = extendButtonOf(window.bar);
        QVERIFY(extend->isVisible());
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, extend->mapTo(&window, extend->rect().center()));
        shown = barFrame(window.bar, "m_pFrameExtend")->window();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
    }
    // Both buttons must be in the window being grabbed.
    QCOMPARE(enabled->window(), shown);
    QCOMPARE(disabled->window(), shown);
    QCoreApplication::processEvents();

    // RGB32 gives the colour helpers one known pixel format.
    const QImage image = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Each button's area in the grabbed window's coordinates, inset 2 pixels on every side so the
    // button's edges stay out of the colour sampling.
    const auto area = [shown](const QWidget* button) {
        return QRect(button->mapTo(shown, QPoint(0, 0)), button->size()).adjusted(2, 2, -2, -2);
    };
    // Ground and ink are read from the enabled button, the faint ink from the disabled one.
    const QColor ground = TestSupport::groundColour(image, area(enabled));
    const QColor ink = TestSupport::inkColour(image, area(enabled));
    const QColor faint = TestSupport::inkColour(image, area(disabled));
    const QString inks = QStringLiteral("ground %1, ink %2, disabled %3").arg(ground.name(), ink.name(), faint.name());
    // The enabled text reads: at least 4.5 to 1 against its ground.
    QVERIFY2(TestSupport::contrastRatio(ink, ground) >= 4.5, qPrintable(inks));
    // Enabled and disabled inks differ clearly: at least 2 to 1.
    QVERIFY2(TestSupport::contrastRatio(ink, faint) >= 2, qPrintable(inks));
    // The disabled ink stands out less than the enabled one, yet by more than 1.5 to 1, so it
    // stays visible.
    QVERIFY2(TestSupport::contrastRatio(faint, ground) < TestSupport::contrastRatio(ink, ground), qPrintable(inks));
    QVERIFY2(TestSupport::contrastRatio(faint, ground) > 1.5, qPrintable(inks));
}

// A client may delete a tool widget it gave the bar: the bar lays out and
// measures the others as if it had never been given.
void TestToolBar::deletedToolWidgetIsForgotten()
{
    PlayWindow window(PlayLeft, PlayRight);
    showAtWidths(&window, { 700 }, 300);
    // The bar's size hint with all nine buttons, taken before the deletion.
    const int before = window.bar->sizeHint().width();
    QWidget* snap = window.findChild<QWidget*>(QStringLiteral("Snap"));
    const int snapWidth = snap->width();
    // Snap is deleted from outside the bar.
    delete snap;
    QStringList names = PlayLeft + PlayRight;
    names.removeOne(QStringLiteral("Snap"));

    // Narrow, then wide again: the eight that remain lay out without Snap at both widths.
    for (const int width : { 200, 700 }) {
        window.resize(width, 300);
        QCoreApplication::processEvents();
        window.layout()->activate();
        verifyNothingOverflows(window.bar, names);
    }
    // The size hint drops by at least Snap's width.
    QVERIFY(window.bar->sizeHint().width() <= before - snapWidth);
}

// ---------------------------------------------------------- volume controls

void TestToolBar::newVolumeWidgetIsClosed()
{
    kivui::VolumeWidget volume;
    auto* slider = volume.findChild<QSlider*>(QStringLiteral("m_pVolumeSlider"));
    QVERIFY(slider);
    QVERIFY(!volume.IsSoundOpened());
    QVERIFY(!slider->isEnabled());
    // The slider runs from 0 to 0xffff, i.e. 65535.
    QCOMPARE(slider->maximum(), 0xffff);
    QCOMPARE(slider->orientation(), Qt::Vertical);
    QVERIFY(volume.GetVolumeIcon().isNull());
    // 27 x 128, the size the pop-up placement cases count on.
    QCOMPARE(volume.size(), QSize(27, 128));
    // The volume widget is its own pop-up window.
    QCOMPARE(volume.windowType(), Qt::Popup);
}

void TestToolBar::soundStateSignalsOnChangeOnly()
{
    kivui::VolumeWidget volume;
    const QIcon open = colourIcon(Qt::green);
    const QIcon closed = colourIcon(Qt::red);
    // Icons for open and closed sound; a new widget is closed, so the closed one shows at once.
    volume.SetOpenSoundIcon(open);
    volume.SetCloseSoundIcon(closed);
    QCOMPARE(volume.GetVolumeIcon().cacheKey(), closed.cacheKey());
    auto* slider = volume.findChild<QSlider*>(QStringLiteral("m_pVolumeSlider"));
    QSignalSpy opened(&volume, &kivui::VolumeWidget::SignalSoundOpened);

    // Opening twice signals once: only changes are announced.
    volume.OpenSound();
    volume.OpenSound();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).at(0).toBool(), true);
    QVERIFY(volume.IsSoundOpened());
    QVERIFY(slider->isEnabled());
    QCOMPARE(volume.GetVolumeIcon().cacheKey(), open.cacheKey());

    // Closing twice signals once more, carrying false.
    volume.CloseSound();
    volume.CloseSound();
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.at(1).at(0).toBool(), false);
    QVERIFY(!slider->isEnabled());
    QCOMPARE(volume.GetVolumeIcon().cacheKey(), closed.cacheKey());
}

void TestToolBar::volumeValueSignals_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("signalled");
    // From 0 to 30000 is a change and is signalled.
    QTest::newRow("change") << 0 << 30000 << true;
    // Setting 500 again signals nothing.
    QTest::newRow("same value") << 500 << 500 << false;
    // 70000 is past 0xffff, so the value is clamped to 65535 and the change signalled.
    QTest::newRow("beyond the range is clamped") << 0 << 70000 << true;
}

void TestToolBar::volumeValueSignals()
{
    QFETCH(int, start);
    QFETCH(int, value);
    QFETCH(bool, signalled);

    kivui::VolumeButton button;
    // The start is set before the spies exist, so only the second call is counted.
    button.SetVolumeValue(start);
    // The button owns a VolumeWidget child; both it and the button must signal.
    QSignalSpy fromWidget(button.findChild<kivui::VolumeWidget*>(), &kivui::VolumeWidget::SignalVolumeValueChanged);
    QSignalSpy fromButton(&button, &kivui::VolumeButton::SignalVolumeValueChanged);
    button.SetVolumeValue(value);
    // The expected value: the one asked for, capped at 65535.
    const int shown = qMin(value, 0xffff);
    QCOMPARE(button.GetVolumeValue(), shown);
    QCOMPARE(fromWidget.size(), signalled ? 1 : 0);
    QCOMPARE(fromButton.size(), signalled ? 1 : 0);
    if (signalled)
        QCOMPARE(fromButton.at(0).at(0).toInt(), shown);
}

void TestToolBar::followingSlotsEmitNothing()
{
    kivui::VolumeWidget volume;
    QSignalSpy changed(&volume, &kivui::VolumeWidget::SignalVolumeValueChanged);
    // Both slots are invoked by name, as a connection would call them; the range becomes 0 to 100.
    QVERIFY(QMetaObject::invokeMethod(&volume, "OnVolumeRangeChanged", Q_ARG(int, 0), Q_ARG(int, 100)));
    QVERIFY(QMetaObject::invokeMethod(&volume, "OnVolumeValueChanged", Q_ARG(int, 40)));
    QCOMPARE(volume.GetVolumeValue(), 40);
    // 400 is clamped to the new maximum, 100.
    QVERIFY(QMetaObject::invokeMethod(&volume, "OnVolumeValueChanged", Q_ARG(int, 400)));
    QCOMPARE(volume.GetVolumeValue(), 100);
    // These slots follow changes made elsewhere, so neither emits SignalVolumeValueChanged.
    QVERIFY(changed.isEmpty());
}

void TestToolBar::iconsAreStyleSheetProperties()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A green 16x16 picture saved in the temporary directory, for the sheet to load.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString path = dir.filePath(QStringLiteral("open.png"));
    QVERIFY(picture.save(path));

    kivui::VolumeWidget volume;
    // In a style sheet the namespace separator :: is written --; qproperty-m_iconOpen sets the
    // widget's m_iconOpen property from the url.
    volume.setStyleSheet(QStringLiteral("kivui--VolumeWidget { qproperty-m_iconOpen: url(%1); }").arg(path));
    // Polishing applies the sheet, and with it the property, without showing the widget.
    volume.ensurePolished();
    QVERIFY(!volume.GetOpenSoundIcon().isNull());
    volume.OpenSound();
    // Once opened, the icon shown is that green picture.
    QCOMPARE(volume.GetVolumeIcon().pixmap(16, 16).toImage().pixelColor(4, 4), QColor(Qt::green));
}

void TestToolBar::volumeButtonIconFallsBackToPopup_data()
{
    QTest::addColumn<bool>("ownIcons");
    QTest::addColumn<bool>("open");
    QTest::newRow("own, closed") << true << false;
    QTest::newRow("own, open") << true << true;
    QTest::newRow("popup's, closed") << false << false;
    QTest::newRow("popup's, open") << false << true;
}

void TestToolBar::volumeButtonIconFallsBackToPopup()
{
    QFETCH(bool, ownIcons);
    QFETCH(bool, open);

    // Four distinct colours, so each icon is told apart by its cache key.
    const QIcon popupOpen = colourIcon(Qt::green);
    const QIcon popupClosed = colourIcon(Qt::red);
    const QIcon ownOpen = colourIcon(Qt::cyan);
    const QIcon ownClosed = colourIcon(Qt::magenta);
    kivui::VolumeButton button;
    auto* volume = button.findChild<kivui::VolumeWidget*>();
    volume->SetOpenSoundIcon(popupOpen);
    volume->SetCloseSoundIcon(popupClosed);
    if (ownIcons) {
        button.SetOpenSoundIcon(ownOpen);
        button.SetCloseSoundIcon(ownClosed);
    }
    if (open)
        button.OpenSound();
    else
        button.CloseSound();
    // Writing the close icon back with its own getter must not change which icon the button shows,
    // whether it has its own icons or not.
    button.SetCloseSoundIcon(button.GetCloseSoundIcon());

    // With its own icons the button shows them for its state; without them it shows the pop-up's.
    const QIcon expected = ownIcons ? (open ? ownOpen : ownClosed) : (open ? popupOpen : popupClosed);
    QCOMPARE(button.icon().cacheKey(), expected.cacheKey());
}

void TestToolBar::soundButtonClickIsARequest()
{
    kivui::VolumeButton button;
    auto* volume = button.findChild<kivui::VolumeWidget*>();
    // The sound button inside the pop-up widget.
    auto* soundButton = volume->findChild<QToolButton*>(QStringLiteral("m_pVolumnBtn"));
    QVERIFY(soundButton);
    QSignalSpy opened(&button, &kivui::VolumeButton::SignalSoundOpened);
    QSignalSpy clicked(volume, &kivui::VolumeWidget::SignalSoundBtnClicked);

    // A click asks for the state to flip: SignalSoundOpened carries true, yet the button stays
    // closed.
    soundButton->click();
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).at(0).toBool(), true);
    QVERIFY(!button.IsSoundOpened());

    // The client carries the request out; the change is announced as well.
    button.OpenSound();
    // OpenSound itself announces the change, carrying true.
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.at(1).at(0).toBool(), true);
    // Clicked while open, the request carries false, and the sound stays open.
    soundButton->click();
    QCOMPARE(opened.at(2).at(0).toBool(), false);
    QVERIFY(button.IsSoundOpened());
}

void TestToolBar::pressOpensPopupCentredAbove()
{
    QWidget host;
    // The host at 200, 300; the button at 50, 40 inside it, 41 x 24.
    host.setGeometry(200, 300, 200, 100);
    auto* button = new kivui::VolumeButton(&host);
    button->setGeometry(50, 40, 41, 24);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto* volume = button->findChild<kivui::VolumeWidget*>();

    // A press alone, not a full click, opens the pop-up.
    QTest::mousePress(button, Qt::LeftButton);
    QVERIFY(volume->isVisible());
    const QPoint buttonTopLeft = button->mapToGlobal(QPoint(0, 0));
    // Centred over the button: (41 - 27) / 2 = 7 pixels in, and 128, the pop-up's full height,
    // above the button's top.
    QCOMPARE(framePosition(volume), buttonTopLeft + QPoint((41 - 27) / 2, -128));
    volume->hide();
}

void TestToolBar::popupAtScreenTopIsCorrected()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Frameless, so the host's top edge is the screen's top edge.
    QWidget host(nullptr, Qt::FramelessWindowHint);
    host.setGeometry(screen.left() + 100, screen.top(), 100, 40);
    auto* button = new kivui::VolumeButton(&host);
    // The button sits at the very top, so the pop-up cannot go 128 above it.
    button->setGeometry(10, 0, 30, 24);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto* volume = button->findChild<kivui::VolumeWidget*>();

    // Opened by the call rather than a press; across, it stays centred: (30 - 27) / 2 = 1 pixel
    // in.
    button->PopupVolumeWidget();
    QVERIFY(volume->isVisible());
    // Not above the screen's top: moved down onto the screen, x unchanged.
    QCOMPARE(framePosition(volume), QPoint(button->mapToGlobal(QPoint(0, 0)).x() + 1, screen.top()));
    volume->hide();
}

void TestToolBar::hidingVolumeButtonHidesPopup()
{
    QWidget host;
    // A button at its default place in a shown host.
    auto* button = new kivui::VolumeButton(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    button->PopupVolumeWidget();
    auto* volume = button->findChild<kivui::VolumeWidget*>();
    QVERIFY(volume->isVisible());
    // Hiding the button also closes its open pop-up.
    button->hide();
    QVERIFY(!volume->isVisible());
}

// QTEST_MAIN supplies main() with an application object; the moc include is needed because
// TestToolBar is declared with Q_OBJECT in this source file.
QTEST_MAIN(TestToolBar)
#include "tst_toolbar.moc"
