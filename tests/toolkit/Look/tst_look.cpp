#include "LookSamples.h"
#include "PaintRecord.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGraphicsView>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPluginLoader>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextTable>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "Button/IconButton.h"
#include "Button/PushButton.h"
#include "Button/RankButton.h"
#include "Calendar/CalendarTimeWidget.h"
#include "Calendar/CalendarView.h"
#include "Calendar/CalendarWidget.h"
#include "Calendar/HourTimeEditPopup.h"
#include "Calendar/MinuteTimeEditPopup.h"
#include "ItemView/ListView.h"
#include "ItemView/ListWidget.h"
#include "Label/Label.h"
#include "LineEdit/FilterLineEdit.h"
#include "LineEdit/SearchLineEdit.h"
#include "PictureList/PicFrameList.h"
#include "PictureList/PicLabel.h"
#include "PictureList/SnapShotDialog.h"
#include "PictureList/SnapshotInfoWnd.h"
#include "Print/PrintCaptureDialog.h"
#include "Schedule/ScheduleDayScene.h"
#include "Schedule/ScheduleDaySelect.h"
#include "Schedule/ScheduleFrame.h"
#include "Schedule/ScheduleTimeItem.h"
#include "Schedule/ScheduleWidget.h"
#include "ScrollBar/RankSlider.h"
#include "StrangeControls/WidgetComboBox.h"
#include "TabWidget/TabBar.h"
#include "TestSupport/Inks.h"
#include "TestSupport/StovixLanguage.h"
#include "TestSupport/TestSupport.h"
#include "TimeLine/SingleChartView.h"
#include "TimeLine/SingleTimeSlider.h"
#include "TimeLine/TagEditDialog.h"
#include "Title/BaseTitle.h"
#include "ToolBar/ToolBox.h"
#include "WidgetLayout/ConfigurableLayoutWidget.h"
#include "WidgetLayout/CustomLayoutEdit.h"
#include "WidgetLayout/SelectCutNum.h"
#include "WidgetLayout/WidgetLayoutMgr.h"
#include "Widgets/CalendarEdit.h"
#include "Widgets/WidgetChoosen.h"

#include <algorithm>
#include <cmath>
#include <memory>

#ifndef LOOK_SKIN_PLUGIN
#error "LOOK_SKIN_PLUGIN must name the built CommonSkin plug-in"
#endif
#ifndef LOOK_TOOLKIT_SOURCES
#error "LOOK_TOOLKIT_SOURCES must name toolkit/src"
#endif

namespace {

// How a client shows the toolkit: with its style sheets over the application,
// or bare. The shipped skin is loaded in both, as a client's plug-in folder
// keeps it.
enum class Dress { Bare, Client };

QPluginLoader& skin()
{
    static QPluginLoader loader(QStringLiteral(LOOK_SKIN_PLUGIN));
    return loader;
}

// Dresses the application; with `programFont`, at the program's font (12 pt)
// instead of the platform's.
void dress(Dress how, bool programFont = false)
{
    static std::unique_ptr<TestSupport::ProgramFont> font;
    if (programFont && !font)
        font = std::make_unique<TestSupport::ProgramFont>();
    else if (!programFont)
        font.reset();
    qApp->setStyleSheet(how == Dress::Client ? TestSupport::toolkitStyleSheet() : QString());
}

// The dresses every sample is looked at in: bare and under the sheets at the
// platform's font, and under the sheets at the program's font, as Stovix
// shows the toolkit.
struct Dressing
{
    Dress dress;
    bool programFont;
    const char* name;
};
const Dressing kDressings[]
    = { { Dress::Bare, false, "bare " }, { Dress::Client, false, "client " }, { Dress::Client, true, "client 12pt " } };

// Classes that have no sample of their own, with the reason.
const QHash<QString, QString>& withoutSample()
{
    static const QHash<QString, QString> reasons = {
        { "kivui::ChartView", "abstract: the time sliders' views are its samples" },
        { "kivui::TimeSlider", "base of the one-row and multi-row sliders, built through them" },
        { "kivui::WebChartWidget", "base of the statistics charts, built through them" },
        { "kivui::ChartWebView", "the statistics charts' page view, built inside them" },
        { "kivui::TipLabel", "the tool tip's label, made by ToolTip::ShowText only" },
        { "kivui::FilterViewContainer", "the filter combo box's pop-up, built inside it" },
    };
    return reasons;
}

// Text drawn by the widget itself, not through a label, button or tab: the
// segments of the segmented buttons are checked on their own below.
bool paintsOwnSegments(const QWidget* widget)
{
    return widget->inherits("kivui::SelfDrawnButton") || widget->inherits("kivui::RankButton");
}

// Pictures the toolkit's sheets alone draw into buttons, as border, background
// or plain images with a picture per state: the title bars' glyphs, the
// search boxes' magnifiers and the pager's step arrows. Bare, those buttons
// are as the documents leave them.
bool sheetDrawsPicture(const QAbstractButton* button)
{
    const QWidget* parent = button->parentWidget();
    const QString name = button->objectName();
    return parent->inherits("kivui::BaseTitle")
        || (parent->parentWidget() && parent->parentWidget()->inherits("kivui::WindowTitle"))
        || name == QLatin1String("m_btnSerach_kivuiNM") || name == QLatin1String("m_pSearchBtn")
        || (parent->inherits("kivui::PagerCtrl")
            && (name == QLatin1String("m_pBtnPrevious") || name == QLatin1String("m_pBtnNext")));
}

// The widget that paints the picture of a button without icon or text; null
// when nothing does. An icon button paints its own picture; the picture
// tile's button lies over the tile's picture.
QWidget* pictureOf(QAbstractButton* button, Dress how)
{
    if (qobject_cast<kivui::IconButton*>(button))
        return button;
    if (!button->parentWidget())
        return nullptr;
    if (button->objectName() == QLatin1String("m_btnClick"))
        return button->parentWidget();
    if (how == Dress::Client && sheetDrawsPicture(button))
        return button;
    return nullptr;
}

// The widgets of `window` (itself included) that a user sees.
QList<QWidget*> shownWidgets(QWidget* window)
{
    QList<QWidget*> shown { window };
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isWindow() && child->isVisibleTo(window))
            shown << child;
    }
    return shown;
}

bool measured(const QWidget* widget)
{
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget)
        || qobject_cast<const QTabBar*>(widget);
}

// The contrast ratio of two colours (WCAG): 1 for equal colours, 21 for black
// on white; 3 is the least for a text or a mark to read.
double contrast(const QColor& first, const QColor& second)
{
    return TestSupport::contrastRatio(first, second);
}

// The colour most pixels of `area` have: the ground a text or mark stands on.
QColor groundOf(const QImage& image, const QRect& area)
{
    return TestSupport::groundColour(image, area);
}

// How far the pixel of `area` that stands out most stands out from its ground.
double inkContrast(const QImage& image, const QRect& area)
{
    const QColor ground = groundOf(image, area);
    double strongest = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = std::max(strongest, contrast(QColor(image.pixel(x, y)), ground));
    }
    return strongest;
}

QImage grabbed(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The texts `widget` paints, in paint order.
QStringList paintedTexts(QWidget* widget)
{
    QStringList texts;
    for (const Look::TextRun& run : Look::paintRecord(widget).texts)
        texts << run.text;
    return texts;
}

void showAndWait(QWidget* widget)
{
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    QCoreApplication::processEvents();
}

// Whether `window` is, or holds, a widget of the class.
bool holds(const QWidget* window, const QString& className)
{
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    return window->inherits(qPrintable(className))
        || std::any_of(
            children.cbegin(), children.cend(), [&](QWidget* child) { return child->inherits(qPrintable(className)); });
}

bool inLayoutOf(const QLayout* layout, const QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && inLayoutOf(item->layout(), widget)))
            return true;
    }
    return false;
}

} // namespace

class tst_Look : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyWidgetClassHasASample();
    void textsFit_data();
    void textsFit();
    void buttonsShowWhatTheyDo_data();
    void buttonsShowWhatTheyDo();
    void laidOutChildrenStayInside_data();
    void laidOutChildrenStayInside();
    void layoutChooserShowsEachLayout();
    void rankControlsWriteTheirTextsWhole_data();
    void rankControlsWriteTheirTextsWhole();
    void oneRowSliderTextsFit_data();
    void oneRowSliderTextsFit();
    void snapshotPathsKeepTheFileName();
    void printPageFitsItsColumns();
    void snapshotLinkReads_data();
    void snapshotLinkReads();
    void printPageShowsBeforeAnyColour_data();
    void printPageShowsBeforeAnyColour();
    void pictureFramesPackTheirRows_data();
    void pictureFramesPackTheirRows();
    void timeGridsShowEveryCell_data();
    void timeGridsShowEveryCell();
    void calendarDaysThatCannotBeTakenLookDisabled();
    void calendarTitleReadsOnItsBar();
    void copyPopupShowsItsSourceDay();
    void mergedLayoutCellStandsOut();
    void tagDialogFitsItsFields();
    void calendarEditDropsDownItsOwnCalendar_data();
    void calendarEditDropsDownItsOwnCalendar();
    void currentDayIsUnderlinedAndColoured_data();
    void currentDayIsUnderlinedAndColoured();
    void widgetComboBoxIsThirtyPixelsHigh();
    void disabledStatesStandOut_data();
    void disabledStatesStandOut();
    void playToolBarTextButtonsRead_data();
    void playToolBarTextButtonsRead();

    // Cut texts and like states of a disabled schedule and chooser.
    void chooserArrowsReadOnTheirGround_data();
    void chooserArrowsReadOnTheirGround();
    void disabledScheduleFades_data();
    void disabledScheduleFades();
    void tagDialogFieldsKeepTheirBorders_data();
    void tagDialogFieldsKeepTheirBorders();

private:
    // What a row looks at: the sample's window and, for a pop-up's sample,
    // the pop-up opened on it; null after a failure.
    struct Shown
    {
        std::unique_ptr<QWidget> window;
        QWidget* looked = nullptr;
    };
    void addSampleRows();
    Shown build();
};

void tst_Look::initTestCase()
{
    QVERIFY2(skin().load(), qPrintable(skin().errorString()));
    // As a client's start-up does; the title bars show it.
    qApp->setWindowIcon(QIcon(QStringLiteral(":/kivui/complex/Images/System/Complex/calculate.png")));
}

// Every exported class that derives from a Qt widget is built here, so a new
// widget cannot join the toolkit unlooked at.
void tst_Look::everyWidgetClassHasASample()
{
    static const QSet<QString> qtWidgets = { "QWidget", "QFrame", "QLabel", "QAbstractButton", "QPushButton",
        "QToolButton", "QCheckBox", "QRadioButton", "QDialog", "QLineEdit", "QComboBox", "QSpinBox", "QDateEdit",
        "QDateTimeEdit", "QTimeEdit", "QSlider", "QScrollBar", "QProgressBar", "QTextEdit", "QTextBrowser",
        "QAbstractItemView", "QTableView", "QTreeView", "QListView", "QListWidget", "QHeaderView", "QGraphicsView",
        "QMainWindow", "QMenu", "QMenuBar", "QDockWidget", "QScrollArea", "QStackedWidget", "QTabBar", "QTabWidget",
        "QToolBox", "QSplashScreen", "QWebView", "QCalendarWidget" };
    static const QRegularExpression declaration(
        QStringLiteral("^class\\s+(?:LUMORA_EXPORT\\s+)?(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(?:kivui::)?(\\w+)"),
        QRegularExpression::MultilineOption);

    QHash<QString, QString> baseOf;
    QDirIterator headers(
        QStringLiteral(LOOK_TOOLKIT_SOURCES), { QStringLiteral("*.h") }, QDir::Files, QDirIterator::Subdirectories);
    while (headers.hasNext()) {
        QFile header(headers.next());
        QVERIFY(header.open(QIODevice::ReadOnly));
        auto matches = declaration.globalMatch(QString::fromUtf8(header.readAll()));
        while (matches.hasNext()) {
            const auto match = matches.next();
            baseOf.insert(match.captured(1), match.captured(2));
        }
    }
    QVERIFY(baseOf.size() > 100);

    QSet<QString> sampled;
    for (const Look::Sample& sample : Look::samples())
        sampled << sample.className;
    QStringList missing;
    for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it) {
        QString base = it.value();
        while (baseOf.contains(base))
            base = baseOf.value(base);
        const QString name = QStringLiteral("kivui::") + it.key();
        if (qtWidgets.contains(base) && !sampled.contains(name) && !withoutSample().contains(name))
            missing << name;
    }
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
}

void tst_Look::addSampleRows()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("client");
    QTest::addColumn<bool>("programFont");
    const QList<Look::Sample>& all = Look::samples();
    for (const Dressing& dressing : kDressings) {
        for (int i = 0; i < all.size(); ++i) {
            QTest::newRow(qPrintable(dressing.name + all.at(i).name()))
                << i << (dressing.dress == Dress::Client) << dressing.programFont;
        }
    }
}

// Builds the row's sample and shows it, and opens its pop-up; fails the row
// when the sample or its pop-up is not shown with a real size, since such a
// row would check nothing.
tst_Look::Shown tst_Look::build()
{
    QFETCH(int, index);
    QFETCH(bool, client);
    QFETCH(bool, programFont);
    dress(client ? Dress::Client : Dress::Bare, programFont);
    const Look::Sample& sample = Look::samples().at(index);
    Shown shown;
    shown.window.reset(sample.make());
    QWidget* window = shown.window.get();
    const QByteArray name = sample.name().toUtf8();
    // Classes without a meta-object of their own answer with their base's name.
    if (!holds(window, sample.className))
        qWarning("%s builds a %s", name.constData(), window->metaObject()->className());
    window->show();
    if (window->size().isEmpty() || !QTest::qWaitForWindowExposed(window)) {
        QTest::qFail((name + " is not shown with a size").constData(), __FILE__, __LINE__);
        return {};
    }
    QCoreApplication::processEvents();
    if (sample.shown) {
        sample.shown(window);
        QCoreApplication::processEvents();
    }
    shown.looked = window;
    if (sample.open) {
        shown.looked = sample.open(window);
        if (!shown.looked || shown.looked->size().isEmpty() || !QTest::qWaitForWindowExposed(shown.looked)) {
            QTest::qFail((name + " opens no pop-up with a size").constData(), __FILE__, __LINE__);
            return {};
        }
        QCoreApplication::processEvents();
    }
    return shown;
}

void tst_Look::textsFit_data()
{
    addSampleRows();
}

// A label's, button's or tab's text fits the room its widget gives it.
void tst_Look::textsFit()
{
    const Shown shown = build();
    if (!shown.looked)
        return;
    QStringList cuts;
    for (QWidget* widget : shownWidgets(shown.looked)) {
        if (!measured(widget))
            continue;
        for (const QString& cut : Look::cutTexts(widget))
            cuts << QStringLiteral("%1 \"%2\": %3").arg(widget->metaObject()->className(), widget->objectName(), cut);
    }
    QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
}

void tst_Look::buttonsShowWhatTheyDo_data()
{
    addSampleRows();
}

// A push or tool button a user sees shows a picture or a text.
void tst_Look::buttonsShowWhatTheyDo()
{
    QFETCH(bool, client);
    const Dress how = client ? Dress::Client : Dress::Bare;
    const Shown shown = build();
    if (!shown.looked)
        return;
    QStringList blank;
    for (QWidget* widget : shownWidgets(shown.looked)) {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)))
            continue;
        const auto* tool = qobject_cast<QToolButton*>(button);
        if (tool && tool->arrowType() != Qt::NoArrow)
            continue;
        // The segmented buttons write their segments' texts themselves.
        if (paintsOwnSegments(button)) {
            if (Look::paintRecord(button).texts.isEmpty())
                blank << QString::fromLatin1(button->metaObject()->className());
            continue;
        }
        if (!button->icon().isNull() || !button->text().trimmed().isEmpty())
            continue;
        if (how == Dress::Bare && button->parentWidget() && sheetDrawsPicture(button))
            continue;
        // Bare, the volume pop-up's sound button is as the documents leave it,
        // without an icon until its owner or the sheet gives one; its owner,
        // the volume button, shows the style's.
        if (how == Dress::Bare && button->objectName() == QLatin1String("m_pVolumnBtn"))
            continue;
        QWidget* painter = pictureOf(button, how);
        if (!painter || Look::paintRecord(painter).pictures == 0)
            blank << QStringLiteral("%1 \"%2\"").arg(button->metaObject()->className(), button->objectName());
    }
    QVERIFY2(blank.isEmpty(), qPrintable(blank.join(QLatin1Char('\n'))));
}

void tst_Look::laidOutChildrenStayInside_data()
{
    addSampleRows();
}

// A layout that cannot fit its widgets pushes them past its owner's edge,
// where they are cut.
void tst_Look::laidOutChildrenStayInside()
{
    const Shown shown = build();
    if (!shown.looked)
        return;
    QStringList outside;
    for (QWidget* widget : shownWidgets(shown.looked)) {
        QWidget* parent = widget->parentWidget();
        if (widget->isWindow() || parent->size().isEmpty() || !parent->layout()
            || !inLayoutOf(parent->layout(), widget))
            continue;
        if (!parent->rect().contains(widget->geometry()))
            outside << QStringLiteral("%1 \"%2\" at (%3, %4) %5x%6 in %7 \"%8\" %9x%10")
                           .arg(widget->metaObject()->className(), widget->objectName())
                           .arg(widget->x())
                           .arg(widget->y())
                           .arg(widget->width())
                           .arg(widget->height())
                           .arg(parent->metaObject()->className(), parent->objectName())
                           .arg(parent->width())
                           .arg(parent->height());
    }
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char('\n'))));
}

// Each standard and wide-screen layout shows its own picture from the skin,
// the wide-screen ones wider than the standard ones; 6 windows in a square
// are not 6 windows on a wide screen.
void tst_Look::layoutChooserShowsEachLayout()
{
    dress(Dress::Client);
    kivui::WidgetLayoutMgr manager;
    kivui::SelectCutNum chooser(&manager);
    showAndWait(&chooser);

    const QString folder = QStringLiteral(":/Tavrin/CutWnd/Images/Public/Component/CutWnd/");
    const auto pictureOf = [&chooser](int type) {
        QToolButton* button = chooser.Button(kivui::struSplitTypeData::SplitType(type));
        return button ? button->icon().pixmap(button->iconSize()).toImage() : QImage();
    };
    QCOMPARE(pictureOf(3), QImage(folder + QStringLiteral("Cut_3_6.png")).convertToFormat(pictureOf(3).format()));
    QCOMPARE(pictureOf(101), QImage(folder + QStringLiteral("Cut_3_4_6.png")).convertToFormat(pictureOf(101).format()));

    const QList<int> standard = { 1, 2, 3, 4, 5, 7, 8, 15, 16, 18, 17 };
    const QList<int> wide = { 100, 101, 102, 103, 104, 105, 106, 107, 108 };
    // What a picture covers: its drawn pixels' bounds.
    const auto drawn = [](const QImage& picture) {
        QRect bounds;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (qAlpha(picture.pixel(x, y)) > 0)
                    bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    };
    QSet<QByteArray> seen;
    int narrowestWide = INT_MAX;
    int widestStandard = 0;
    for (int type : standard + wide) {
        const QImage picture = pictureOf(type);
        QVERIFY2(!picture.isNull(), qPrintable(QString::number(type)));
        const QByteArray pixels(reinterpret_cast<const char*>(picture.constBits()), int(picture.sizeInBytes()));
        QVERIFY2(!seen.contains(pixels), qPrintable(QString::number(type)));
        seen << pixels;
        const QRect bounds = drawn(picture);
        if (wide.contains(type)) {
            QVERIFY2(bounds.width() > bounds.height(), qPrintable(QString::number(type)));
            narrowestWide = std::min(narrowestWide, bounds.width());
        } else {
            widestStandard = std::max(widestStandard, bounds.width());
        }
    }
    QVERIFY(narrowestWide > widestStandard);
}

void tst_Look::rankControlsWriteTheirTextsWhole_data()
{
    QTest::addColumn<bool>("client");
    QTest::addColumn<bool>("slider");
    for (bool client : { false, true }) {
        const QByteArray dress = client ? "client " : "bare ";
        QTest::newRow(dress + "rank slider") << client << true;
        QTest::newRow(dress + "rank button") << client << false;
    }
}

// The rank slider's tick strings and the rank button's segments, at their
// default sizes, show every text whole.
void tst_Look::rankControlsWriteTheirTextsWhole()
{
    QFETCH(bool, client);
    QFETCH(bool, slider);
    dress(client ? Dress::Client : Dress::Bare);
    const QStringList ranks = { QStringLiteral("Low"), QStringLiteral("Middle"), QStringLiteral("High") };
    std::unique_ptr<QWidget> widget;
    if (slider) {
        auto* rankSlider = new kivui::RankSlider(Qt::Horizontal);
        rankSlider->SetTickStrings(ranks);
        rankSlider->SetTextPosition(kivui::RankSlider::TextBesideTicks);
        widget.reset(rankSlider);
    } else {
        widget.reset(new kivui::RankButton);
    }
    showAndWait(widget.get());
    QCOMPARE(paintedTexts(widget.get()), ranks);
    const QStringList cuts = Look::cutTexts(widget.get());
    QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
}

void tst_Look::oneRowSliderTextsFit_data()
{
    QTest::addColumn<bool>("client");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("maximised");
    for (bool client : { false, true }) {
        const QByteArray dress = client ? "client " : "bare ";
        QTest::newRow(dress + "narrow") << client << 320 << false;
        QTest::newRow(dress + "normal") << client << 600 << false;
        QTest::newRow(dress + "maximised") << client << 800 << true;
    }
}

// The ruler's labels, the edge ones too, and the middle time show whole.
void tst_Look::oneRowSliderTextsFit()
{
    QFETCH(bool, client);
    QFETCH(int, width);
    QFETCH(bool, maximised);
    dress(client ? Dress::Client : Dress::Bare);
    // A new slider spans from noon to noon: ticks on both edges. Maximised,
    // the middle time is shown too.
    kivui::SingleTimeSlider slider;
    slider.resize(width, 60);
    if (maximised)
        slider.ShowMaxsize();
    showAndWait(&slider);
    if (maximised)
        slider.OnPlayTime(QDateTime(QDate::currentDate(), QTime(10, 15)));
    QCoreApplication::processEvents();

    // The view shows a picture of its series, drawn by Draw.
    auto* view = slider.findChild<kivui::SingleChartView*>();
    QVERIFY(view);
    const Look::PaintRecord ruler = Look::recordPainting(view, [view](QPainter* painter) { view->Draw(painter); });
    QVERIFY(!ruler.texts.isEmpty());
    QStringList cuts = Look::cutTexts(ruler);
    for (QPushButton* button : view->findChildren<QPushButton*>()) {
        if (button->isVisible())
            cuts += Look::cutTexts(button);
    }
    QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
}

// A snapshot path set after the preview is up, as clients do, keeps its file
// name whole in the preview's path box, and shows whole where it fits; a long
// one keeps its file name in the notice, which elides it in the middle. The
// temporary folder's path may be of any length.
void tst_Look::snapshotPathsKeepTheFileName()
{
    dress(Dress::Client);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = QStringLiteral("Camera 01_20240514_101500.png");
    const QString folder = dir.filePath(QStringLiteral("Snapshots/2024-05-14/Entrance and parking lot cameras"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QLatin1Char('/') + fileName;
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(path));

    kivui::SnapShotDialog preview;
    showAndWait(&preview);
    auto* box = preview.findChild<QComboBox*>(QStringLiteral("m_pPathComboBox"));
    QVERIFY(box && box->lineEdit());
    for (const QString& shown : { dir.filePath(fileName), path }) {
        QVERIFY(shown == path || QFile::copy(path, shown));
        preview.SetSnapFile(shown);
        QCoreApplication::processEvents();
        const Look::PaintRecord record = Look::paintRecord(box->lineEdit());
        QCOMPARE(record.texts.size(), 1);
        const Look::TextRun run = record.texts.first();
        QCOMPARE(run.text, shown);
        const qreal nameWidth = QFontMetricsF(box->lineEdit()->font()).horizontalAdvance(fileName);
        const QRectF name(run.box.right() - nameWidth, run.box.top(), nameWidth, run.box.height());
        QVERIFY2(run.room.adjusted(-1, -1, 1, 1).contains(name), qPrintable(shown));
        if (run.box.width() <= run.room.width()) {
            const QStringList cuts = Look::cutTexts(record);
            QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
        }
    }

    kivui::SnapshotInfoWnd notice;
    notice.SetFilePath(path);
    showAndWait(&notice);
    auto* browser = notice.findChild<QTextBrowser*>(QStringLiteral("m_pLabelPath"));
    QVERIFY(browser);
    const QString shown = browser->toPlainText();
    QVERIFY2(shown.endsWith(fileName), qPrintable(shown));
    const QSizeF page = browser->document()->size();
    QVERIFY(page.width() <= browser->viewport()->width());
    QVERIFY2(page.height() <= browser->viewport()->height(),
        qPrintable(QStringLiteral("%1 of %2").arg(page.height()).arg(browser->viewport()->height())));
}

// The printed page's labels wrap between words only, and the page's table,
// picture included, lies beside the dialog's scroll bar, not under it.
void tst_Look::printPageFitsItsColumns()
{
    dress(Dress::Client);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("capture.png"));
    QImage picture(500, 360, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(path));
    kivui::PrintCaptureDialog dialog;
    dialog.setName(QStringLiteral("Camera 01"));
    dialog.setTime(QStringLiteral("2024-05-14 10:15:00"));
    dialog.setPixmapPath(path);
    dialog.setTitleBackgroundColor(QColor(217, 217, 217));
    showAndWait(&dialog);

    auto* edit = dialog.findChild<QTextEdit*>(QStringLiteral("m_pTextEdit"));
    QVERIFY(edit);
    QTextDocument* document = edit->document();
    auto* table = qobject_cast<QTextTable*>(document->rootFrame()->childFrames().value(0));
    QVERIFY(table);
    // The picture's cell: the table shrinks it below the picture when the page
    // is too narrow, and the picture then runs past the cell.
    const QTextTableCell pictureCell = table->cellAt(table->rows() - 1, 1);
    const QRectF cell = document->documentLayout()->blockBoundingRect(pictureCell.firstCursorPosition().block());
    const QRectF page = document->documentLayout()->frameBoundingRect(table);
    // Qt lets a table that fills the page reach a pixel past it.
    QVERIFY2(cell.width() >= 500 && page.right() <= edit->viewport()->width() + 2,
        qPrintable(QStringLiteral("a cell %1 wide, a table ending at %2 of %3")
                       .arg(cell.width())
                       .arg(page.right())
                       .arg(edit->viewport()->width())));
    for (int row = 1; row < table->rows(); ++row) {
        const QTextBlock block = table->cellAt(row, 0).firstCursorPosition().block();
        const QString text = block.text();
        const QTextLayout* layout = block.layout();
        for (int i = 0; i + 1 < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int end = line.textStart() + line.textLength();
            QVERIFY2(text.at(end - 1).isSpace() || text.at(end).isSpace(), qPrintable(text));
        }
    }
}

namespace {

void addDressingRows()
{
    QTest::addColumn<int>("dressing");
    for (int i = 0; i < int(std::size(kDressings)); ++i)
        QTest::newRow(kDressings[i].name) << i;
}

const Dressing& rowDressing()
{
    QFETCH(int, dressing);
    return kDressings[dressing];
}

// A snapshot as a client takes it: 640 x 480, named by camera and time.
QString snapshotFile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("Camera 01_20240514_101500.png"));
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(QColor(90, 120, 150));
    return picture.save(path) ? path : QString();
}

// The strongest ink of the first line of `edit`'s text block that starts at
// `cursor`, on a grab of its viewport.
double blockInk(QTextEdit* edit, const QTextCursor& cursor)
{
    const QImage image = grabbed(edit->viewport());
    const QRect line = edit->cursorRect(cursor);
    const QRect block = edit->document()
                            ->documentLayout()
                            ->blockBoundingRect(cursor.block())
                            .translated(-edit->horizontalScrollBar()->value(), -edit->verticalScrollBar()->value())
                            .toAlignedRect();
    return inkContrast(image, QRect(block.left(), line.top(), block.width(), line.height()) & image.rect());
}

} // namespace

void tst_Look::snapshotLinkReads_data()
{
    addDressingRows();
}

// The snapshot notice's folder link, which the notice is there for, reads on
// its ground in the dress the notice comes up in and after the client's
// dress changes under it.
void tst_Look::snapshotLinkReads()
{
    const Dressing& dressing = rowDressing();
    dress(dressing.dress, dressing.programFont);
    QTemporaryDir dir;
    const QString path = snapshotFile(dir);
    QVERIFY(!path.isEmpty());
    QWidget client;
    showAndWait(&client);
    kivui::SnapshotInfoWnd::ShowInformationAtScreenRightBottom(path, &client);
    const QPointer<kivui::SnapshotInfoWnd> notice = kivui::SnapshotInfoWnd::SharedNotice();
    QVERIFY(notice && QTest::qWaitForWindowExposed(notice));
    const auto guard = qScopeGuard([&notice] { delete notice.data(); });
    auto* browser = notice->findChild<QTextBrowser*>(QStringLiteral("m_pLabelPath"));
    QVERIFY(browser);
    const auto linkInk = [browser] {
        QCoreApplication::processEvents();
        const QImage image = grabbed(browser->viewport());
        const QRectF text = browser->document()->documentLayout()->frameBoundingRect(browser->document()->rootFrame());
        return inkContrast(image, text.toAlignedRect() & image.rect());
    };
    QVERIFY2(browser->toPlainText().endsWith(QFileInfo(path).fileName()), qPrintable(browser->toPlainText()));
    QVERIFY2(linkInk() >= 4.5, qPrintable(QString::number(linkInk())));
    dress(dressing.dress == Dress::Client ? Dress::Bare : Dress::Client, dressing.programFont);
    QVERIFY2(linkInk() >= 4.5, qPrintable(QString::number(linkInk())));
}

void tst_Look::printPageShowsBeforeAnyColour_data()
{
    addDressingRows();
}

// A print capture dialog whose colours the client never sets shows its page
// as soon as it is up, and each value the client sets after: the texts read
// on their cells.
void tst_Look::printPageShowsBeforeAnyColour()
{
    const Dressing& dressing = rowDressing();
    dress(dressing.dress, dressing.programFont);
    QTemporaryDir dir;
    const QString path = snapshotFile(dir);
    kivui::PrintCaptureDialog dialog;
    showAndWait(&dialog);
    dialog.setName(QStringLiteral("Camera 01"));
    dialog.setTime(QStringLiteral("2024-05-14 10:15:00"));
    dialog.setPixmapPath(path);
    QCoreApplication::processEvents();

    auto* edit = dialog.findChild<QTextEdit*>(QStringLiteral("m_pTextEdit"));
    QVERIFY(edit);
    auto* table = qobject_cast<QTextTable*>(edit->document()->rootFrame()->childFrames().value(0));
    QVERIFY(table);
    const QStringList painted = paintedTexts(edit->viewport());
    for (const char* text : { "Camera 01 Capture", "2024-05-14 10:15:00", "Capture", "Time" })
        QVERIFY2(
            painted.join(QLatin1Char(' ')).contains(QLatin1String(text)), qPrintable(painted.join(QLatin1Char('|'))));
    const QList<QPair<int, int>> cells = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 2, 0 }, { 2, 1 } };
    for (const auto& cell : cells) {
        const double ink = blockInk(edit, table->cellAt(cell.first, cell.second).firstCursorPosition());
        QVERIFY2(ink >= 4.5, qPrintable(QStringLiteral("cell %1,%2: %3").arg(cell.first).arg(cell.second).arg(ink)));
    }
}

void tst_Look::pictureFramesPackTheirRows_data()
{
    QTest::addColumn<int>("dressing");
    QTest::addColumn<bool>("filledBeforeShowing");
    for (int i = 0; i < int(std::size(kDressings)); ++i) {
        for (bool before : { true, false }) {
            QTest::newRow(qPrintable(kDressings[i].name + QString(before ? "filled before showing" : "filled after")))
                << i << before;
        }
    }
}

// A client's window of snapshot frames, 800 pixels wide: each 240 x 180
// frame shows its title and three rows beside its picture, packed under the
// title, every text readable; the frames fill the width the list is shown at.
void tst_Look::pictureFramesPackTheirRows()
{
    const Dressing& dressing = rowDressing();
    QFETCH(bool, filledBeforeShowing);
    dress(dressing.dress, dressing.programFont);
    QTemporaryDir dir;
    const QString path = snapshotFile(dir);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* list = new kivui::PicFrameList(240, 180);
    layout->addWidget(list);
    window.resize(800, 600);
    const auto fill = [&] {
        const QList<unsigned int> lshs = list->AddPics(QList<QString> { path, path, path, path, path });
        for (unsigned int lsh : lshs) {
            list->SetPicTitle(lsh, QStringLiteral("Camera 0%1 at the north entrance").arg(lsh));
            list->AddRowTexts(lsh, { QStringLiteral("Time"), QStringLiteral("Gate"), QStringLiteral("Plate") },
                { QStringLiteral("10:15:00"), QStringLiteral("North"), QStringLiteral("ABC-123") });
        }
        list->ShowPage(1);
    };
    if (filledBeforeShowing)
        fill();
    showAndWait(&window);
    if (!filledBeforeShowing)
        fill();
    QCoreApplication::processEvents();

    QList<kivui::PicBaseLabel*> frames;
    list->GetPicLabels(&frames);
    QCOMPARE(frames.size(), 5);
    // As many frames in the first row as the shown width holds.
    int inFirstRow = 0;
    for (kivui::PicBaseLabel* frame : frames) {
        QVERIFY(list->rect().contains(frame->geometry()));
        if (frame->y() == frames.first()->y())
            ++inFirstRow;
    }
    const QRect lastInRow = frames.at(inFirstRow - 1)->geometry();
    const int spacing = list->layout()->spacing();
    QVERIFY2(list->contentsRect().right() - lastInRow.right() < lastInRow.width() + spacing,
        qPrintable(QStringLiteral("%1 frames in a row of %2").arg(inFirstRow).arg(list->width())));

    for (kivui::PicBaseLabel* frame : frames) {
        auto* picture = frame->findChild<kivui::PicLabel*>(QStringLiteral("m_pPicLabel"));
        auto* title = frame->findChild<QLabel*>(QStringLiteral("m_pTitleLabel"));
        QVERIFY(picture && title);
        QList<QLabel*> rows;
        for (QLabel* label : frame->findChildren<QLabel*>()) {
            if (label != title && label->isVisible())
                rows << label;
        }
        std::sort(rows.begin(), rows.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
        QCOMPARE(rows.size(), 3);
        QVERIFY(rows.last()->toolTip().startsWith(QLatin1String("Plate")));
        const QImage image = grabbed(frame);
        auto* grid = qobject_cast<QGridLayout*>(frame->layout()->itemAt(0)->layout());
        QVERIFY(grid);
        QCOMPARE(title->y(), picture->y());
        QLabel* above = title;
        for (QLabel* text : QList<QLabel*> { title } + rows) {
            const QByteArray name = text->text().toUtf8();
            QVERIFY2(text->x() > picture->geometry().right(), name);
            QVERIFY2(frame->rect().contains(text->geometry()), name);
            QVERIFY2(Look::cutTexts(text).isEmpty(), name);
            QVERIFY2(inkContrast(image, text->geometry()) >= 4.5, name);
            if (text == title)
                continue;
            // Packed: no row taller than its text or its fixed height asks,
            // none further from the one above than the grid's spacing.
            QVERIFY2(text->height() <= std::max(text->sizeHint().height(), text->minimumHeight()), name);
            QVERIFY2(text->y() - above->geometry().bottom() - 1 <= std::max(0, grid->verticalSpacing()), name);
            above = text;
        }
    }
}

void tst_Look::timeGridsShowEveryCell_data()
{
    QTest::addColumn<bool>("client");
    QTest::addColumn<bool>("hours");
    for (bool client : { false, true }) {
        const QByteArray dress = client ? "client " : "bare ";
        QTest::newRow(dress + "hours") << client << true;
        QTest::newRow(dress + "minutes") << client << false;
    }
}

// The last row and column of the hour and minute grids show whole.
void tst_Look::timeGridsShowEveryCell()
{
    QFETCH(bool, client);
    QFETCH(bool, hours);
    dress(client ? Dress::Client : Dress::Bare);
    std::unique_ptr<QWidget> grid(
        hours ? static_cast<QWidget*>(new kivui::HourTimeEditPopup(nullptr)) : new kivui::MinuteTimeEditPopup(nullptr));
    showAndWait(grid.get());
    auto* table = grid->findChild<QTableWidget*>();
    QVERIFY(table);
    QVERIFY(grid->rect().contains(table->geometry()));
    const QModelIndex last = table->model()->index(table->rowCount() - 1, table->columnCount() - 1);
    QVERIFY(table->viewport()->rect().contains(table->visualRect(last)));
}

// Under the sheets, a day of the neighbouring month and a day outside the
// range read as clearly fainter than a day the user can take.
void tst_Look::calendarDaysThatCannotBeTakenLookDisabled()
{
    dress(Dress::Client);
    kivui::CalendarWidget calendar;
    calendar.SetFirstDayOfWeek(Qt::Monday);
    calendar.SetSelectedDate(QDate(2024, 9, 10));
    calendar.SetDateRange(QDate(2024, 9, 5), QDate(2024, 9, 25));
    showAndWait(&calendar);
    auto* view = calendar.findChild<kivui::CalendarView*>();
    QVERIFY(view);
    const QImage image = grabbed(view->viewport());
    const auto ink = [&](int row, int column) {
        return inkContrast(image, view->visualRect(view->model()->index(row, column)).adjusted(2, 2, -2, -2));
    };
    // September 2024 begins on a Sunday: row 1 holds 26 August, row 2 the
    // 2nd (before the range), row 3 the 11th.
    const double selectable = ink(3, 2);
    QVERIFY2(
        ink(1, 0) < 0.6 * selectable, qPrintable(QString::number(ink(1, 0)) + " vs " + QString::number(selectable)));
    QVERIFY2(
        ink(2, 0) < 0.6 * selectable, qPrintable(QString::number(ink(2, 0)) + " vs " + QString::number(selectable)));
}

// The calendar with a time keeps the calendar's month and year readable on
// its dark title.
void tst_Look::calendarTitleReadsOnItsBar()
{
    dress(Dress::Client);
    kivui::CalendarTimeWidget widget;
    widget.SetDateTime(QDateTime(QDate(2024, 5, 14), QTime(10, 0)));
    showAndWait(&widget);
    auto* bar = widget.findChild<QFrame*>(QStringLiteral("m_pNavBarFrame"));
    QVERIFY(bar);
    const QImage image = grabbed(bar);
    for (const char* name : { "m_pMonthLabel", "m_pYearLabel" }) {
        auto* label = bar->findChild<QLabel*>(QLatin1String(name));
        QVERIFY(label);
        QVERIFY2(inkContrast(image, label->geometry()) >= 3, name);
    }
}

// On the copy pop-up's grey ground the ticked day copied from reads, its
// text and its tick.
void tst_Look::copyPopupShowsItsSourceDay()
{
    dress(Dress::Client);
    kivui::ScheduleDaySelect popup(nullptr, true);
    popup.SetCurCheckedDay(3);
    showAndWait(&popup);
    auto* wednesday = popup.findChild<QCheckBox*>(QStringLiteral("pWedChkBox"));
    QVERIFY(wednesday);
    QVERIFY(!wednesday->isEnabled() && wednesday->isChecked());
    const QImage image = grabbed(wednesday);
    QVERIFY2(inkContrast(image, image.rect()) >= 3, qPrintable(QString::number(inkContrast(image, image.rect()))));
    QStyleOptionButton option;
    option.initFrom(wednesday);
    option.state |= QStyle::State_On;
    const QRect tick = wednesday->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, wednesday);
    const QColor ground = groundOf(image, image.rect());
    double strongest = 1;
    for (int y = tick.top(); y <= tick.bottom(); ++y) {
        for (int x = tick.left(); x <= tick.right(); ++x)
            strongest = std::max(strongest, contrast(QColor(image.pixel(x, y)), ground));
    }
    QVERIFY2(strongest >= 2.5, qPrintable(QString::number(strongest)));
}

// A merged cell of the custom layout editor reads as one window, not as the
// faint dashes of its cells.
void tst_Look::mergedLayoutCellStandsOut()
{
    dress(Dress::Client);
    kivui::ConfigurableLayoutWidget editor;
    editor.resize(676, 450);
    showAndWait(&editor);
    editor.SetRowColParam(3, 3);
    const int cellWidth = (editor.width() - 2) / 3;
    const int cellHeight = (editor.height() - 2) / 3;
    const auto centre = [&](int row, int column) {
        return QPoint(column * cellWidth + cellWidth / 2, row * cellHeight + cellHeight / 2);
    };
    QTest::mousePress(&editor, Qt::LeftButton, {}, centre(0, 0));
    // A drag: the move carries the held button.
    QMouseEvent drag(QEvent::MouseMove, centre(0, 1), editor.mapToGlobal(centre(0, 1)), Qt::NoButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(&editor, &drag);
    QTest::mouseRelease(&editor, Qt::LeftButton, {}, centre(0, 1));
    editor.ExecOpeartion(kivui::ConfigurableLayoutWidget::Merge);
    const QImage image = grabbed(&editor);
    const QColor merged(image.pixel(centre(0, 0)));
    const QColor single(image.pixel(centre(1, 1)));
    QVERIFY2(contrast(merged, single) >= 1.4, qPrintable(merged.name() + " vs " + single.name()));
}

// The tag dialog shows its fields whole and, a small dialog of a fixed size,
// no menu and no maximise button.
void tst_Look::tagDialogFitsItsFields()
{
    dress(Dress::Client);
    kivui::TagEditDialog dialog;
    dialog.SetTagTime(QStringLiteral("2024-05-14 10:15:00"));
    showAndWait(&dialog);
    auto* title = dialog.findChild<kivui::BaseTitle*>();
    QVERIFY(title);
    QVERIFY(!title->findChild<QToolButton*>(QStringLiteral("btnOption"))->isVisible());
    QVERIFY(!title->findChild<QToolButton*>(QStringLiteral("btnMax"))->isVisible());
    QVERIFY(title->findChild<QToolButton*>(QStringLiteral("btnClose"))->isVisible());
    const QList<QLineEdit*> fields = dialog.findChildren<QLineEdit*>();
    QCOMPARE(fields.size(), 2);
    for (QLineEdit* field : fields) {
        QVERIFY(dialog.rect().contains(QRect(field->mapTo(&dialog, QPoint(0, 0)), field->size())));
        // Scrolled to its end, the time still shows from its first character.
        field->setCursorPosition(field->text().size());
        QCOMPARE(field->cursorPositionAt(QPoint(field->contentsRect().left() + 3, field->height() / 2)), 0);
    }
}

void tst_Look::calendarEditDropsDownItsOwnCalendar_data()
{
    QTest::addColumn<bool>("client");
    QTest::newRow("bare") << false;
    QTest::newRow("client") << true;
}

// The field's button drops down a calendar whose month, year and arrow
// buttons keep their own look: the month and year written out, the arrows as
// arrows, never the field's calendar picture.
void tst_Look::calendarEditDropsDownItsOwnCalendar()
{
    QFETCH(bool, client);
    dress(client ? Dress::Client : Dress::Bare);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new kivui::CalendarEdit;
    layout->addWidget(edit);
    layout->addStretch();
    window.resize(320, 240);
    showAndWait(&window);
    auto* button = edit->findChild<QToolButton*>(QStringLiteral("m_btnShowCalendar"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCalendarWidget* calendar = edit->calendarWidget();
    QVERIFY(QTest::qWaitForWindowExposed(calendar));
    calendar->setSelectedDate(QDate(2026, 12, 15));
    QCoreApplication::processEvents();

    const QImage fieldPicture = QImage(QStringLiteral(":/Tavrin/ComboBox/Images/Public/Control/ComboBox/DateBox.png"))
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto showsFieldPicture = [&](const QToolButton* tool) {
        return !tool->icon().isNull()
            && tool->icon().pixmap(fieldPicture.size()).toImage().convertToFormat(fieldPicture.format())
            == fieldPicture;
    };
    if (client)
        QVERIFY(showsFieldPicture(button));
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    auto* year = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    QVERIFY(month && year);
    QCOMPARE(paintedTexts(month).join(QString()), month->text());
    QCOMPARE(month->text(), calendar->locale().standaloneMonthName(12));
    QCOMPARE(paintedTexts(year).join(QString()), QStringLiteral("2026"));
    for (const char* name : { "qt_calendar_prevmonth", "qt_calendar_nextmonth" }) {
        auto* arrow = calendar->findChild<QToolButton*>(QLatin1String(name));
        QVERIFY2(arrow && !arrow->icon().isNull(), name);
        QVERIFY2(Look::paintRecord(arrow).pictures > 0, name);
    }
    for (QToolButton* tool : calendar->findChildren<QToolButton*>())
        QVERIFY2(!showsFieldPicture(tool), qPrintable(tool->objectName()));
}

void tst_Look::currentDayIsUnderlinedAndColoured_data()
{
    QTest::addColumn<bool>("client");
    QTest::newRow("bare") << false;
    QTest::newRow("client") << true;
}

// A click on a day makes it the current day: underlined, and under the
// sheets in the current day's colour; the day before stops being so.
void tst_Look::currentDayIsUnderlinedAndColoured()
{
    QFETCH(bool, client);
    dress(client ? Dress::Client : Dress::Bare);
    kivui::ScheduleFrame frame(nullptr);
    showAndWait(&frame);
    const QList<QPushButton*> days = frame.findChildren<QPushButton*>(QStringLiteral("DayBtn"));
    QCOMPARE(days.size(), 7);
    const auto underlined = [](QPushButton* day) {
        const Look::PaintRecord record = Look::paintRecord(day);
        return !record.texts.isEmpty() && record.texts.first().underlined;
    };
    // The ink of a day's name: the pixel that stands out most from the ground.
    const auto ink = [](QPushButton* day) {
        const QImage image = grabbed(day);
        const QColor ground = groundOf(image, image.rect());
        QColor strongest = ground;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour(image.pixel(x, y));
                if (contrast(colour, ground) > contrast(strongest, ground))
                    strongest = colour;
            }
        }
        return strongest;
    };
    QPushButton* thursday = days.at(3);
    QPushButton* friday = days.at(4);
    const QColor normal = ink(friday);
    QTest::mouseClick(thursday, Qt::LeftButton);
    QTest::mouseClick(friday, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(friday->objectName(), QStringLiteral("SelectedDayBtn"));
    QVERIFY(underlined(friday));
    QVERIFY(!underlined(thursday));
    QCOMPARE(ink(thursday), normal);
    if (client)
        QVERIFY2(contrast(ink(friday), normal) >= 3, qPrintable(ink(friday).name() + " vs " + normal.name()));
}

// Under the sheets the widget combo box is 30 pixels high while the layout
// dialog's preset box keeps the 24 pixels of its form.
void tst_Look::widgetComboBoxIsThirtyPixelsHigh()
{
    dress(Dress::Client);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* combo = new kivui::WidgetComboBox;
    layout->addWidget(combo);
    layout->addStretch();
    auto* presets = new QListWidget;
    presets->addItems({ QStringLiteral("Lobby"), QStringLiteral("Parking") });
    combo->setComboWidget(presets, 60);
    window.resize(320, 200);
    showAndWait(&window);
    QCOMPARE(combo->height(), 30);

    kivui::CustomLayoutEdit dialog;
    showAndWait(&dialog);
    auto* preset = dialog.findChild<QComboBox*>(QStringLiteral("m_pCboRowColType"));
    QVERIFY(preset);
    QCOMPARE(preset->height(), 24);
}

namespace {

// Two states of one kind of element side by side: where each is drawn.
struct StatePair
{
    std::unique_ptr<QWidget> window;
    QWidget* onWidget = nullptr;
    QRect on;
    QWidget* offWidget = nullptr;
    QRect off;
};

StatePair viewRows(QAbstractItemView* view)
{
    StatePair pair;
    pair.window.reset(view);
    showAndWait(view);
    pair.onWidget = pair.offWidget = view->viewport();
    pair.on = view->visualRect(view->model()->index(0, 0));
    pair.off = view->visualRect(view->model()->index(1, 0));
    return pair;
}

// An empty edit with `placeholder` beside one the user typed it into; the
// focus stays on a button, so that no cursor is drawn.
template <typename Edit>
StatePair typedAndPlaceholder(const std::function<QLineEdit*(Edit*)>& field,
    const std::function<void(Edit*, const QString&)>& setPlaceholder, const QString& placeholder)
{
    StatePair pair;
    pair.window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(pair.window.get());
    auto* button = new QPushButton(QStringLiteral("Apply"));
    layout->addWidget(button);
    auto* typed = new Edit;
    auto* empty = new Edit;
    layout->addWidget(typed);
    layout->addWidget(empty);
    setPlaceholder(typed, placeholder);
    setPlaceholder(empty, placeholder);
    field(typed)->setText(placeholder);
    showAndWait(pair.window.get());
    button->setFocus();
    QCoreApplication::processEvents();
    // The text's own room, clear of buttons at the edit's ends.
    const auto textArea = [&](QLineEdit* edit) {
        const int width = QFontMetrics(edit->font()).horizontalAdvance(placeholder);
        return QRect(edit->contentsRect().left(), 0, width + 8, edit->height()) & edit->rect();
    };
    pair.onWidget = field(typed);
    pair.on = textArea(field(typed));
    pair.offWidget = field(empty);
    pair.off = textArea(field(empty));
    return pair;
}

StatePair statePair(const QString& kind)
{
    if (kind == QLatin1String("list view rows")) {
        auto* view = new kivui::ListView;
        auto* model = new QStandardItemModel(view);
        model->appendRow(new QStandardItem(QStringLiteral("Lobby")));
        model->appendRow(new QStandardItem(QStringLiteral("Parking")));
        model->item(1)->setEnabled(false);
        view->setModel(model);
        return viewRows(view);
    }
    if (kind == QLatin1String("list widget rows")) {
        auto* list = new kivui::ListWidget;
        list->addItems({ QStringLiteral("Lobby"), QStringLiteral("Parking") });
        list->item(1)->setFlags(list->item(1)->flags() & ~Qt::ItemIsEnabled);
        return viewRows(list);
    }
    if (kind == QLatin1String("tabs")) {
        auto* bar = new kivui::TabBar;
        for (const char* text : { "Recording Time", "Bandwidth", "Disk Capacity" })
            bar->addTab(QLatin1String(text));
        bar->setTabEnabled(2, false);
        StatePair pair;
        pair.window.reset(bar);
        showAndWait(bar);
        pair.onWidget = pair.offWidget = bar;
        pair.on = bar->tabRect(1);
        pair.off = bar->tabRect(2);
        return pair;
    }
    if (kind == QLatin1String("tool box pages")) {
        auto* box = new kivui::ToolBox;
        for (const char* text : { "Cameras", "Recorders", "Alarms" })
            box->addItem(new QWidget, QLatin1String(text));
        box->setItemEnabled(2, false);
        StatePair pair;
        pair.window.reset(box);
        showAndWait(box);
        QList<QAbstractButton*> tabs;
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>(QStringLiteral("qt_toolbox_toolboxbutton")))
            tabs << button;
        std::sort(tabs.begin(), tabs.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        if (tabs.size() != 3)
            return {};
        // Left of the tab's arrow.
        pair.onWidget = tabs.at(1);
        pair.on = tabs.at(1)->rect().adjusted(0, 0, -24, 0);
        pair.offWidget = tabs.at(2);
        pair.off = tabs.at(2)->rect().adjusted(0, 0, -24, 0);
        return pair;
    }
    if (kind == QLatin1String("filter placeholder"))
        return typedAndPlaceholder<kivui::FilterLineEdit>([](kivui::FilterLineEdit* edit) { return edit; },
            [](kivui::FilterLineEdit* edit, const QString& text) { edit->setPlaceholderText(text); },
            QStringLiteral("Filter"));
    if (kind == QLatin1String("search placeholder"))
        return typedAndPlaceholder<kivui::SearchLineEdit>(
            [](kivui::SearchLineEdit* edit) { return edit->findChild<QLineEdit*>(); },
            [](kivui::SearchLineEdit* edit, const QString& text) { edit->SetPlaceholderText(text); },
            QStringLiteral("Search devices"));
    if (kind == QLatin1String("chooser arrows")) {
        auto* chooser = new kivui::WidgetChoosen;
        for (int channel = 1; channel <= 7; ++channel)
            chooser->AddWidget(new kivui::Label(QStringLiteral("Channel %1").arg(channel)));
        StatePair pair;
        pair.window.reset(chooser);
        showAndWait(chooser);
        const QList<kivui::PushButton*> arrows
            = chooser->findChildren<kivui::PushButton*>(QString(), Qt::FindDirectChildrenOnly);
        if (arrows.size() != 2)
            return {};
        // At the first position only the next arrow leads anywhere.
        for (kivui::PushButton* arrow : arrows) {
            if (arrow->isEnabled())
                pair.onWidget = arrow;
            else
                pair.offWidget = arrow;
        }
        if (!pair.onWidget || !pair.offWidget)
            return {};
        // The arrows, clear of a button frame the style may draw, measured on
        // the chooser: the buttons leave their ground to it, and a grab of a
        // button alone has none.
        pair.on = QRect(pair.onWidget->pos(), pair.onWidget->size()).adjusted(3, 6, -3, -6);
        pair.off = QRect(pair.offWidget->pos(), pair.offWidget->size()).adjusted(3, 6, -3, -6);
        pair.onWidget = chooser;
        pair.offWidget = chooser;
        return pair;
    }
    return {};
}

} // namespace

void tst_Look::disabledStatesStandOut_data()
{
    QTest::addColumn<bool>("client");
    QTest::addColumn<QString>("kind");
    for (bool client : { false, true }) {
        const QByteArray dress = client ? "client " : "bare ";
        for (const char* kind : { "list view rows", "list widget rows", "tabs", "tool box pages", "filter placeholder",
                 "search placeholder", "chooser arrows" })
            QTest::newRow(dress + kind) << client << QString::fromLatin1(kind);
    }
}

// What cannot be used, and a placeholder that is not yet text, read as
// clearly fainter than what can be used and what was typed.
void tst_Look::disabledStatesStandOut()
{
    QFETCH(bool, client);
    QFETCH(QString, kind);
    dress(client ? Dress::Client : Dress::Bare);
    const StatePair pair = statePair(kind);
    QVERIFY(pair.window && pair.onWidget && pair.offWidget);
    QVERIFY(!pair.on.isEmpty() && !pair.off.isEmpty());
    const double on = inkContrast(grabbed(pair.onWidget), pair.on);
    const double off = inkContrast(grabbed(pair.offWidget), pair.off);
    QVERIFY2(off < 0.6 * on, qPrintable(QString::number(off) + " vs " + QString::number(on)));
}

void tst_Look::playToolBarTextButtonsRead_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("client");
    QTest::addColumn<bool>("programFont");
    const QList<Look::Sample>& all = Look::samples();
    for (const Dressing& dressing : kDressings) {
        for (int i = 0; i < all.size(); ++i) {
            if (all.at(i).name().startsWith(QLatin1String("kivui::PlayWndToolBar narrowed with text buttons")))
                QTest::newRow(qPrintable(dressing.name + all.at(i).name()))
                    << i << (dressing.dress == Dress::Client) << dressing.programFont;
        }
    }
}

// The flat text buttons of a narrowed play window's tool bar, on the strip and
// on the extend pop-up with the skin's pictures: every enabled one reads
// (4.5:1 on its ground), and the disabled one is plainly fainter than the
// enabled ones beside it.
void tst_Look::playToolBarTextButtonsRead()
{
    const Shown shown = build();
    if (!shown.looked)
        return;
    const QImage image = grabbed(shown.looked);
    QColor enabledInk;
    QList<QColor> disabledInks;
    int buttons = 0;
    for (QWidget* widget : shownWidgets(shown.looked)) {
        if (!widget->inherits("kivui::ToolPushButton"))
            continue;
        ++buttons;
        const QRect area = QRect(widget->mapTo(shown.looked, QPoint(0, 0)), widget->size()).adjusted(2, 2, -2, -2);
        const QColor ground = TestSupport::groundColour(image, area);
        const QColor ink = TestSupport::inkColour(image, area);
        const QString what = QStringLiteral("%1: ink %2 on %3")
                                 .arg(static_cast<QAbstractButton*>(widget)->text(), ink.name(), ground.name());
        if (!widget->isEnabled()) {
            disabledInks << ink;
            continue;
        }
        QVERIFY2(TestSupport::contrastRatio(ink, ground) >= 4.5, qPrintable(what));
        enabledInk = ink;
    }
    QVERIFY(buttons > 0);
    for (const QColor& faint : qAsConst(disabledInks)) {
        if (enabledInk.isValid())
            QVERIFY2(TestSupport::contrastRatio(faint, enabledInk) >= 2,
                qPrintable(faint.name() + QLatin1String(" beside ") + enabledInk.name()));
    }
}

// ---- a disabled schedule, the chooser's arrows and the tag dialog's fields ----

namespace {

// The pixel of `area` that stands out most from its ground.
QColor strongestInk(const QImage& image, const QRect& area)
{
    const QColor ground = groundOf(image, area);
    QColor ink = ground;
    double strongest = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const double c = contrast(QColor(image.pixel(x, y)), ground);
            if (c > strongest) {
                strongest = c;
                ink = QColor(image.pixel(x, y));
            }
        }
    }
    return ink;
}

void addDressRows()
{
    QTest::addColumn<int>("dressing");
    for (int i = 0; i < int(std::size(kDressings)); ++i)
        QTest::newRow(kDressings[i].name) << i;
}

} // namespace

void tst_Look::chooserArrowsReadOnTheirGround_data()
{
    addDressRows();
}

// In a client's window the live arrow reads on its ground, and the arrow
// that leads nowhere is told apart from it.
void tst_Look::chooserArrowsReadOnTheirGround()
{
    QFETCH(int, dressing);
    dress(kDressings[dressing].dress, kDressings[dressing].programFont);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* chooser = new kivui::WidgetChoosen;
    layout->addWidget(chooser);
    showAndWait(&window);
    for (int channel = 1; channel <= 7; ++channel)
        chooser->AddWidget(new kivui::Label(QStringLiteral("Channel %1").arg(channel)));
    QCoreApplication::processEvents();
    kivui::PushButton* previous = chooser->previousButton();
    kivui::PushButton* next = chooser->nextButton();
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());
    const QImage image = grabbed(&window);
    const auto area = [&window](QWidget* arrow) {
        return QRect(arrow->mapTo(&window, QPoint(0, 0)), arrow->size()).adjusted(3, 6, -3, -6);
    };
    const QColor ground = groundOf(image, area(next));
    const QColor on = strongestInk(image, area(next));
    const QColor off = strongestInk(image, area(previous));
    const QString inks = QStringLiteral("on %1, off %2, ground %3").arg(on.name(), off.name(), ground.name());
    QVERIFY2(contrast(on, ground) >= 3, qPrintable(inks));
    QVERIFY2(contrast(on, off) >= 2, qPrintable(inks));
    QVERIFY2(contrast(off, ground) > 1.2, qPrintable(inks));
}

void tst_Look::disabledScheduleFades_data()
{
    addDressRows();
}

// A client disables a shown schedule: its day names and its segments fade
// with everything around them.
void tst_Look::disabledScheduleFades()
{
    QFETCH(int, dressing);
    dress(kDressings[dressing].dress, kDressings[dressing].programFont);
    kivui::ScheduleWidget dialog;
    QList<kivui::ScheduleTemplateData> templates;
    for (int i = 0; i < 12; ++i) {
        kivui::ScheduleTemplateData week;
        for (int day = 0; day < 7; ++day)
            week[day];
        templates << week;
    }
    templates[3][0].emplace_back(QTime(2, 0), QTime(20, 0), kivui::ScheduleData::Continuous);
    dialog.AddScheduleTemplate(templates);
    dialog.SetCurrentTemplate(3);
    showAndWait(&dialog);
    auto* frame = dialog.findChild<kivui::ScheduleFrame*>();
    QVERIFY(frame);
    QPushButton* monday = nullptr;
    for (QPushButton* button : frame->findChildren<QPushButton*>()) {
        if (button->objectName().endsWith(QLatin1String("DayBtn")) && !button->text().isEmpty() && !monday)
            monday = button;
    }
    QVERIFY(monday);
    auto* scene = frame->findChildren<kivui::ScheduleDayScene*>().value(0);
    QVERIFY(scene && !scene->views().isEmpty());
    QGraphicsView* view = scene->views().first();
    kivui::ScheduleTimeItem* segment = nullptr;
    for (QGraphicsItem* item : scene->items()) {
        if (!segment)
            segment = qobject_cast<kivui::ScheduleTimeItem*>(item->toGraphicsObject());
    }
    QVERIFY(segment);
    const QPoint inSegment = view->mapFromScene(segment->sceneBoundingRect().center());

    const auto look = [&] {
        const QImage image = grabbed(&dialog);
        const QRect name(monday->mapTo(&dialog, QPoint(0, 0)), monday->size());
        return std::make_pair(strongestInk(image, name.adjusted(2, 2, -2, -2)),
            QColor(image.pixel(view->viewport()->mapTo(&dialog, inSegment))));
    };
    const auto [nameOn, segmentOn] = look();
    frame->setEnabled(false);
    QCoreApplication::processEvents();
    const auto [nameOff, segmentOff] = look();
    QVERIFY2(contrast(nameOn, nameOff) >= 2, qPrintable(nameOn.name() + " / " + nameOff.name()));
    QVERIFY2(segmentOn.hsvSaturation() > 100, qPrintable(segmentOn.name()));
    QVERIFY2(segmentOff.hsvSaturation() < 30, qPrintable(segmentOff.name()));
}

void tst_Look::tagDialogFieldsKeepTheirBorders_data()
{
    addDressRows();
}

// Every field of the tag dialog shows whole, borders included, inside what
// its parents show of it.
void tst_Look::tagDialogFieldsKeepTheirBorders()
{
    QFETCH(int, dressing);
    dress(kDressings[dressing].dress, kDressings[dressing].programFont);
    kivui::TagEditDialog dialog;
    showAndWait(&dialog);
    dialog.SetTagTime(QStringLiteral("2024-05-14 10:15:00"));
    dialog.SetInputText(QStringLiteral("Delivery at the north gate"));
    QCoreApplication::processEvents();
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
        const QRect shown = Look::shownRect(field);
        QVERIFY2(shown == field->rect(),
            qPrintable(QStringLiteral("%1 shows %2 of %3").arg(field->text()).arg(shown.width()).arg(field->width())));
    }
}

QTEST_MAIN(tst_Look)
#include "tst_look.moc"
