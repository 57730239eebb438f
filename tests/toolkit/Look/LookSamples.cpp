/*
 * Builds the catalogue of widget samples to be rendered, one group function per family of
 * controls. Each group returns Sample entries: a class name, an optional variant label and a
 * factory that makes a top-level widget. Some entries add a step applied to the made widget, and a
 * callable that opens a pop-up and returns it or null. Helpers in the unnamed namespace make
 * shared fixtures: a picture and a generated animated GIF written once into temporary directories,
 * a small table model, pie charts, holders and play windows. samples() joins every group once into
 * a static list, and animatedGif sits outside the unnamed namespace so other files can call it.
 */
#include "LookSamples.h"

#include "Button/CommandButton.h"
#include "Button/DelayButton.h"
#include "Button/DelayMouseEnterToolButton.h"
#include "Button/FilePathButton.h"
#include "Button/IconButton.h"
#include "Button/IconToolButton.h"
#include "Button/MultiStatePushButton.h"
#include "Button/PushButton.h"
#include "Button/RankButton.h"
#include "Button/SelfDrawnButton.h"
#include "Button/ToolButton.h"
#include "Button/ToolPushButton.h"
#include "Calendar/BeginEndCalendarTimePopup.h"
#include "Calendar/BeginEndCalendarWidget.h"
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
#include "ChartWidget/MainChartStatistic.h"
#include "ChartWidget/PieChartView.h"
#include "ChartWidget/VCAChartWidget.h"
#include "ChartWidget/VQDChartWidget.h"
#include "CheckRadio/CheckBox.h"
#include "CheckRadio/RadioButton.h"
#include "CheckRadio/RadioEditComb.h"
#include "ComboBox/ComboBox.h"
#include "ComboBox/ComboBoxTreeView.h"
#include "ComboBox/FilterComboBox.h"
#include "ComboBox/LocationComboBox.h"
#include "ComboBox/MultilevelComboBox.h"
#include "ComboBox/PathComboBox.h"
#include "Dialogs/BaseDialog.h"
#include "Dialogs/ChaseDialog.h"
#include "Dialogs/ChaseImageDialog.h"
#include "Dialogs/CircleLabel.h"
#include "Dialogs/MovieLabel.h"
#include "Dialogs/Progress.h"
#include "Dialogs/WarningDlg.h"
#include "ItemView/AbstractItemView.h"
#include "ItemView/CellListWidget.h"
#include "ItemView/HeaderView.h"
#include "ItemView/ListView.h"
#include "ItemView/ListWidget.h"
#include "ItemView/MultiPageTreeView.h"
#include "ItemView/TableView.h"
#include "ItemView/TableWidget.h"
#include "ItemView/TreeView.h"
#include "Label/ColorLabel.h"
#include "Label/EditableLabel.h"
#include "Label/ElidedLabel_p.h"
#include "Label/Label.h"
#include "LineEdit/FancyLineEdit.h"
#include "LineEdit/FilterLineEdit.h"
#include "LineEdit/LineEdit.h"
#include "LineEdit/LineEditInterger.h"
#include "LineEdit/LocationViewWidget.h"
#include "LineEdit/MultiStateLineEdit.h"
#include "LineEdit/PasswordLineEdit.h"
#include "LineEdit/PlaceholdLineEdit.h"
#include "LineEdit/SearchEdit.h"
#include "LineEdit/SearchLineEdit.h"
#include "LineEdit/ValidateLineEdit.h"
#include "LineEdit/ValidateLineEditEx.h"
#include "MainWindow/MainWindow.h"
#include "MainWindow/ScrollArea.h"
#include "MainWindow/ToolMainWindow.h"
#include "Menu/LanguageMenu.h"
#include "Menu/Menu.h"
#include "Menu/MenuBar.h"
#include "Menu/PlaneMenu.h"
#include "Menu/TitleMenu.h"
#include "Menu/WidgetMenu.h"
#include "Notice/InformationDlg.h"
#include "Pager/PageInfo.h"
#include "Pager/PagerCtrl.h"
#include "PictureList/EditablePicLabel.h"
#include "PictureList/PicBaseLabel.h"
#include "PictureList/PicFrameList.h"
#include "PictureList/PicLabel.h"
#include "PictureList/PicLabelList.h"
#include "PictureList/PictureFrame.h"
#include "PictureList/PictureGroup.h"
#include "PictureList/SnapShotDialog.h"
#include "PictureList/SnapshotInfoWnd.h"
#include "PictureList/TitleBar.h"
#include "Print/PrintCaptureDialog.h"
#include "Schedule/GraphicsView.h"
#include "Schedule/ScheduleDaySelect.h"
#include "Schedule/ScheduleFrame.h"
#include "Schedule/ScheduleTimeFrame.h"
#include "Schedule/ScheduleWidget.h"
#include "ScrollBar/HorScrollBar.h"
#include "ScrollBar/RankSlider.h"
#include "ScrollBar/ScrollBar.h"
#include "ScrollBar/Slider.h"
#include "ScrollBar/SliderLineEdit.h"
#include "ScrollBar/VerScrollBar.h"
#include "StrangeControls/WidgetComboBox.h"
#include "Switch/Switch.h"
#include "TabWidget/TabBar.h"
#include "TabWidget/TabScene.h"
#include "TabWidget/TabView.h"
#include "TabWidget/TabWidget.h"
#include "TimeLine/MultiChartView.h"
#include "TimeLine/MultiTimeSlider.h"
#include "TimeLine/SingleChartView.h"
#include "TimeLine/SingleTimeSlider.h"
#include "TimeLine/TagEditDialog.h"
#include "TimeLine/TimeSliderFilterPopup.h"
#include "Title/BaseTitle.h"
#include "Title/FancyTitle.h"
#include "Title/TitleLabel.h"
#include "Title/TitleWidget.h"
#include "Title/WindowTitle.h"
#include "ToolBar/CToolBoxButton.h"
#include "ToolBar/CustomToolBox.h"
#include "ToolBar/PlayWndToolBar.h"
#include "ToolBar/ToolBox.h"
#include "ToolBar/VolumeButton.h"
#include "ToolBar/VolumeWidget.h"
#include "ToolTip/CToolLabelForStatus.h"
#include "ToolTip/ToolLabel.h"
#include "WidgetLayout/ConfigurableLayoutWidget.h"
#include "WidgetLayout/CustomLayoutEdit.h"
#include "WidgetLayout/LayoutNameEdit.h"
#include "WidgetLayout/SelectCutNum.h"
#include "WidgetLayout/WidgetLayoutMgr.h"
#include "Widgets/CWidgetGroup.h"
#include "Widgets/CalendarEdit.h"
#include "Widgets/CheckWidget.h"
#include "Widgets/CoverWidget.h"
#include "Widgets/DisplayWidget.h"
#include "Widgets/DockWidget.h"
#include "Widgets/DockWidgetTitle.h"
#include "Widgets/Frame.h"
#include "Widgets/Line.h"
#include "Widgets/MenuStyleWidget.h"
#include "Widgets/PasswordStrengtrhWidget.h"
#include "Widgets/QRWidget.h"
#include "Widgets/SplashScreen.h"
#include "Widgets/Widget.h"
#include "Widgets/WidgetChoosen.h"
#include "Window/FullScreenWidget.h"
#include "Wrappers/ProgressBar.h"
#include "Wrappers/SpinBox.h"
#include "Wrappers/StackedWidget.h"
#include "Wrappers/TextBrowser.h"
#include "Wrappers/TextEdit.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <memory>

using namespace kivui;

namespace Look {
namespace {

// A day of the month with the longest name, so that the calendars' titles
// are measured at their widest.
const QDate kLongestMonth(2024, 9, 10);

// A picture file for the widgets that show one.
QString picturePath()
{
    // Function-local statics: the directory is created on the first call and removed when the
    // program exits, so every call in one run returns a path under the same directory.
    static QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Snapshots/2024-05-14/Entrance cameras"));
    // mkpath creates every missing level of the nested folder and also succeeds when the folder
    // already exists, so repeat calls are harmless.
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/Camera 01_20240514_101500.png");
    // The image is drawn only on the first call. Later calls find the file and reuse it, so every
    // sample that shows this picture shares one 320 by 240 solid-colour file.
    if (!QFile::exists(path)) {
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(QColor(90, 120, 150));
        image.save(path);
    }
    return path;
}

// A busy dialog's animation file.
QString moviePath()
{
    // Same pattern as picturePath: its own temporary directory and one file, written only when the
    // file is missing.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("busy.gif"));
    QFile file(path);
    // The bytes come from animatedGif with four 48 by 48 frames; that function shows how they are
    // built.
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.write(animatedGif(QSize(48, 48), 4));
    return path;
}

QStandardItemModel* tableModel(QObject* owner)
{
    // Three rows by two columns, parented to owner so the model is deleted with it. The second
    // column holds channel counts 4 × (row + 1), which gives 4, 8 and 12 for the three rows.
    auto* model = new QStandardItemModel(3, 2, owner);
    model->setHorizontalHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Channels") });
    const QStringList names = { QStringLiteral("Entrance"), QStringLiteral("Parking lot"), QStringLiteral("Office") };
    for (int row = 0; row < names.size(); ++row) {
        model->setItem(row, 0, new QStandardItem(names.at(row)));
        model->setItem(row, 1, new QStandardItem(QString::number(4 * (row + 1))));
    }
    return model;
}

// A pie in a small view: `entries` cameras, the first one named `firstName`
// when given.
QWidget* smallPie(const QSize& size, int entries, const QString& firstName)
{
    // The model is parented to the pie so both are deleted together. Rows 0 to 3 get the values
    // 4500, 3000, 1500 and 1000, and later rows get 100 + row, so the fourteen-entry variant ends
    // with 104 up to 113.
    auto* pie = new PieChartView;
    auto* model = new QStandardItemModel(entries, 1, pie);
    const QStringList colours = { "#e5484d", "#39a96b", "#3b82f6", "#f0a020", "#8b5cf6", "#14b8a6", "#a3a3a3" };
    QList<QModelIndex> slices;
    for (int row = 0; row < entries; ++row) {
        model->setData(model->index(row, 0), row < 4 ? QList<int> { 4500, 3000, 1500, 1000 }.at(row) : 100 + row);
        // Colours are stored under role 33 and repeat every seven rows through row % 7, so row 7
        // reuses the first colour and row 13 the seventh.
        model->setData(model->index(row, 0), colours.at(row % colours.size()), 33);
        model->setHeaderData(row, Qt::Vertical, QStringLiteral("Camera %1").arg(row + 1));
        slices << model->index(row, 0);
    }
    // Only row 0's header is replaced, and only for a non-empty name; every other row keeps its
    // "Camera n" label, numbered from 1.
    if (!firstName.isEmpty())
        model->setHeaderData(0, Qt::Vertical, firstName);
    pie->setModel(model);
    // reDrawChart runs after setModel, so the slice indexes it receives belong to the model now in
    // use.
    pie->reDrawChart(slices, true);
    pie->resize(size);
    return pie;
}

// Generic factory for any view class with a default constructor and setModel. The model from
// tableModel is parented to the view and is deleted with it.
template <typename View> QWidget* viewWithModel()
{
    auto* view = new View();
    view->setModel(tableModel(view));
    return view;
}

// Factory for classes shown in their default state, used wherever a sample needs no data.
template <typename W> QWidget* plain()
{
    return new W();
}

// Returns the same button typed as QWidget, so one expression can both label it and serve as a
// factory's result.
QWidget* withText(QAbstractButton* button, const QString& text)
{
    button->setText(text);
    return button;
}

// A window holding `child` in a margin-free layout.
QWidget* holder(QWidget* child)
{
    // The child is reparented to the new window, so deleting the window deletes the child; zero
    // margins let the child fill the window.
    auto* window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    child->setParent(window);
    layout->addWidget(child);
    return window;
}

// Opens the combo box's list as a click on it does.
QWidget* openComboList(QComboBox* combo)
{
    // The click goes to the combo box itself. Afterwards the list's top-level window is checked,
    // and null is returned when it did not become visible.
    QTest::mouseClick(combo, Qt::LeftButton);
    QWidget* list = combo->view()->window();
    return list->isVisible() ? list : nullptr;
}

// A widget combo box holding the client's widget, a list of presets.
QWidget* widgetComboBox()
{
    // The list is handed to the combo box as its content along with the value 60. The width is
    // fixed at 200 and the height follows the size hint.
    auto* combo = new WidgetComboBox;
    auto* presets = new ListWidget;
    presets->addItems({ QStringLiteral("Lobby"), QStringLiteral("Parking") });
    combo->setComboWidget(presets, 60);
    combo->resize(200, combo->sizeHint().height());
    return combo;
}

// A play window's tool bar too narrow for its three buttons.
QWidget* playToolBar()
{
    // The bar is sized to 120 pixels before the three buttons are added, and the right-hand list
    // stays empty, so all three go to the left side.
    auto* bar = new PlayWndToolBar;
    bar->resize(120, 30);
    QList<QWidget*> left;
    for (const QString& text : { QStringLiteral("Play"), QStringLiteral("Stop"), QStringLiteral("Snap") }) {
        QWidget* button = withText(new ToolPushButton(bar), text);
        // The pop-up's rows give each widget its minimum width.
        button->setMinimumWidth(button->sizeHint().width());
        left << button;
    }
    QList<QWidget*> right;
    bar->addWidgets(left, right);
    return bar;
}

QList<Sample> buttonSamples()
{
    // Button-like controls, each a single sample with no variant; most get only a caption through
    // withText.
    return {
        { "kivui::PushButton", {}, [] { return withText(new PushButton, QStringLiteral("Apply")); } },
        { "kivui::CommandButton", {}, [] { return withText(new CommandButton, QStringLiteral("Confirm")); } },
        { "kivui::DelayButton", {}, [] { return withText(new DelayButton, QStringLiteral("Hold")); } },
        { "kivui::MultiStatePushButton", {},
            [] { return withText(new MultiStatePushButton, QStringLiteral("Test")); } },
        { "kivui::ToolPushButton", {}, [] { return withText(new ToolPushButton, QStringLiteral("Export")); } },
        { "kivui::ToolButton", {}, [] { return withText(new ToolButton, QStringLiteral("More")); } },
        { "kivui::DelayMouseEnterToolButton", {},
            [] { return withText(new DelayMouseEnterToolButton, QStringLiteral("Menu")); } },
        { "kivui::IconButton", {},
            [] {
                auto* button = new IconButton;
                // The shared picture, scaled to 16 by 16, serves as the button's pixmap.
                button->SetPixmap(QPixmap(picturePath()).scaled(16, 16));
                return button;
            } },
        { "kivui::IconToolButton", {},
            [] {
                auto* button = new IconToolButton;
                button->setIcon(QIcon(picturePath()));
                return button;
            } },
        { "kivui::FilePathButton", {}, [] { return withText(new FilePathButton, QStringLiteral("...")); } },
        { "kivui::SelfDrawnButton", {},
            [] {
                // Ten page texts, "0" to "9", the same count as the constructor's first argument;
                // the height is fixed at 22.
                auto* button = new SelfDrawnButton(10, nullptr, SelfDrawnButton::DrawCurrent);
                QStringList pages;
                for (int page = 0; page < 10; ++page)
                    pages << QString::number(page);
                button->SetTextList(pages);
                button->setFixedHeight(22);
                return button;
            } },
        { "kivui::RankButton", {}, plain<RankButton> },
        { "kivui::Switch", {}, plain<Switch> },
        { "kivui::CheckBox", {}, [] { return withText(new CheckBox, QStringLiteral("Holiday")); } },
        { "kivui::RadioButton", {}, [] { return withText(new RadioButton, QStringLiteral("Business Day")); } },
        { "kivui::RadioEditComb", {}, [] { return new RadioEditComb(QStringLiteral("Template01")); } },
        { "kivui::CToolBoxButton", {}, [] { return withText(new CToolBoxButton, QStringLiteral("Cameras")); } },
    };
}

QList<Sample> labelAndEditSamples()
{
    // Labels, text edits, wrappers, scroll bars and sliders, most in their default state.
    return {
        { "kivui::Label", {}, [] { return new Label(QStringLiteral("Recording Time")); } },
        { "kivui::ColorLabel", {},
            [] {
                auto* label = new ColorLabel;
                label->setText(QStringLiteral("Online"));
                return label;
            } },
        { "kivui::ElidedLabel", {},
            [] {
                auto* label = new ElidedLabel;
                label->setText(QStringLiteral("Searching the recorders on the network"));
                return label;
            } },
        { "kivui::EditableLabel", {},
            [] {
                auto* label = new EditableLabel;
                label->setText(QStringLiteral("Front door"));
                return label;
            } },
        { "kivui::TitleLabel", {},
            [] {
                // In a bar, on which it centres its title.
                auto* bar = new QWidget;
                // The bar is sized before the label is added to its layout, so the label gets the
                // bar's 400-pixel width.
                bar->resize(400, 30);
                auto* layout = new QHBoxLayout(bar);
                auto* label = new TitleLabel;
                label->SetTitleText(QStringLiteral("Device List"));
                layout->addWidget(label);
                return bar;
            } },
        { "kivui::ToolLabel", {}, [] { return new ToolLabel(QStringLiteral("Name cannot be empty."), nullptr); } },
        { "kivui::CToolLabelForStatus", {},
            [] { return new CToolLabelForStatus(QStringLiteral("Recording"), nullptr); } },
        { "kivui::MovieLabel", {}, plain<MovieLabel> },
        { "kivui::CircleLabel", {}, plain<CircleLabel> },
        { "kivui::LineEdit", {}, plain<LineEdit> },
        { "kivui::FancyLineEdit", {}, plain<FancyLineEdit> },
        { "kivui::FilterLineEdit", {}, plain<FilterLineEdit> },
        { "kivui::MultiStateLineEdit", {}, plain<MultiStateLineEdit> },
        { "kivui::PasswordLineEdit", {}, plain<PasswordLineEdit> },
        { "kivui::PlaceholdLineEdit", {}, plain<PlaceholdLineEdit> },
        { "kivui::ValidateLineEdit", {}, plain<ValidateLineEdit> },
        { "kivui::ValidateLineEditEx", {}, plain<ValidateLineEditEx> },
        { "kivui::LineEditInterger", {}, plain<LineEditInterger> },
        { "kivui::SearchEdit", {}, plain<SearchEdit> },
        { "kivui::SearchLineEdit", {}, plain<SearchLineEdit> },
        { "kivui::LocationViewWidget", {}, plain<LocationViewWidget> },
        { "kivui::SpinBox", {}, plain<SpinBox> },
        { "kivui::TextEdit", {}, plain<TextEdit> },
        { "kivui::TextBrowser", {}, plain<TextBrowser> },
        { "kivui::ProgressBar", {}, plain<ProgressBar> },
        { "kivui::StackedWidget", {}, plain<StackedWidget> },
        { "kivui::ScrollBar", {}, plain<ScrollBar> },
        { "kivui::HorScrollBar", {}, plain<HorScrollBar> },
        { "kivui::VerScrollBar", {}, plain<VerScrollBar> },
        { "kivui::Slider", {}, plain<Slider> },
        { "kivui::RankSlider", {},
            [] {
                // Three tick strings on a horizontal slider, with the text placed beside the
                // ticks.
                auto* slider = new RankSlider(Qt::Horizontal);
                slider->SetTickStrings({ QStringLiteral("Low"), QStringLiteral("Middle"), QStringLiteral("High") });
                slider->SetTextPosition(RankSlider::TextBesideTicks);
                return slider;
            } },
        { "kivui::SliderLineEdit", {}, plain<SliderLineEdit> },
    };
}

QList<Sample> calendarSamples()
{
    // Calendars and date or time editors. Those that take a date get kLongestMonth, and those that
    // take a time get 10:15.
    return {
        { "kivui::CalendarWidget", {},
            [] {
                auto* calendar = new CalendarWidget;
                calendar->SetSelectedDate(kLongestMonth);
                return calendar;
            } },
        { "kivui::CalendarView", {}, plain<CalendarView> },
        { "kivui::CalendarTimePopup", {},
            [] {
                auto* popup = new CalendarTimePopup;
                popup->SetDate(kLongestMonth);
                return popup;
            } },
        { "kivui::CalendarTimeWidget", {},
            [] {
                auto* widget = new CalendarTimeWidget;
                // The same date and time, 10:15:00 on kLongestMonth, also goes to
                // ComplexCalendarTimePopup below.
                widget->SetDateTime(QDateTime(kLongestMonth, QTime(10, 15, 0)));
                return widget;
            } },
        { "kivui::ComplexCalendarTimePopup", {},
            [] {
                auto* popup = new ComplexCalendarTimePopup;
                popup->SetDateTime(QDateTime(kLongestMonth, QTime(10, 15, 0)));
                return popup;
            } },
        { "kivui::BeginEndCalendarWidget", {},
            [] {
                // The begin and end date-times lie thirteen days and ten and a half hours apart,
                // with begin before end.
                auto* picker = new BeginEndCalendarWidget(nullptr, true);
                picker->SetDateTime(
                    QDateTime(QDate(2024, 5, 1), QTime(8, 0)), QDateTime(QDate(2024, 5, 14), QTime(18, 30)));
                return picker;
            } },
        { "kivui::BeginEndCalendarTimePopup", {},
            [] {
                // Made with false and given two dates only, no times.
                auto* picker = new BeginEndCalendarTimePopup(false);
                picker->SetDate(QDate(2024, 5, 1), QDate(2024, 5, 14));
                return picker;
            } },
        { "kivui::HourTimeEditPopup", {}, plain<HourTimeEditPopup> },
        { "kivui::MinuteTimeEditPopup", {}, plain<MinuteTimeEditPopup> },
        { "kivui::DateEdit", {}, plain<DateEdit> },
        { "kivui::DateTimeEdit", {}, plain<DateTimeEdit> },
        { "kivui::YearMonthDayEdit", {}, plain<YearMonthDayEdit> },
        { "kivui::TimeEdit", {}, plain<TimeEdit> },
        { "kivui::RangeDateEdit", {}, plain<RangeDateEdit> },
        { "kivui::RangeDateTimeEdit", {}, plain<RangeDateTimeEdit> },
        { "kivui::CalendarEdit", {}, plain<CalendarEdit> },
        { "kivui::CalendarEdit", QStringLiteral("calendar"), plain<CalendarEdit>, {},
            [](QWidget* window) -> QWidget* {
                // The step receives the window made by plain<CalendarEdit>, hence the static_cast.
                // The show button is looked up by its object name and clicked, and the calendar
                // widget the edit reports is returned as the pop-up.
                auto* edit = static_cast<CalendarEdit*>(window);
                auto* button = edit->findChild<QToolButton*>(QStringLiteral("m_btnShowCalendar"));
                QTest::mouseClick(button, Qt::LeftButton);
                return edit->calendarWidget();
            } },
    };
}

QList<Sample> scheduleSamples()
{
    // Schedule editors in three states, plus the smaller schedule parts.
    return {
        { "kivui::ScheduleWidget", {}, [] { return new ScheduleWidget(ScheduleWidget::RecordSchedule, true); } },
        { "kivui::ScheduleWidget", QStringLiteral("editable template"),
            [] {
                // Same type as the first entry but with false as the second argument, and template
                // 3 made current before showing.
                auto* dialog = new ScheduleWidget(ScheduleWidget::RecordSchedule, false);
                dialog->SetCurrentTemplate(3);
                return dialog;
            } },
        { "kivui::ScheduleWidget", QStringLiteral("custom schedule"),
            [] { return new ScheduleWidget(ScheduleWidget::RecordSchedule, false); },
            [](QWidget* window) {
                // Built in the step applied to the already made widget, unlike the two entries
                // above, which set everything in the factory.
                ScheduleTemplateData week;
                // Each of days 0 to 6 is indexed once, so all seven days are present in the
                // template, not only day 0. Day 0 alone then gets a span: half an hour of
                // continuous recording from 06:00.
                for (int day = 0; day < 7; ++day)
                    week[day];
                week[0].emplace_back(QTime(6, 0), QTime(6, 30), ScheduleData::Continuous);
                // The cast relies on this entry's factory having made a ScheduleWidget; the value
                // 1000 is passed along with the week.
                static_cast<ScheduleWidget*>(window)->SetRecordParameters(1000, week);
            } },
        { "kivui::ScheduleFrame", {}, plain<ScheduleFrame> },
        { "kivui::ScheduleTimeFrame", {},
            [] {
                auto* bar = new ScheduleTimeFrame;
                // The bar's start and end times, 00:25 and 04:15.
                bar->SetTimes(QTime(0, 25), QTime(4, 15));
                return bar;
            } },
        { "kivui::ScheduleDaySelect", {},
            [] {
                auto* popup = new ScheduleDaySelect(nullptr, true);
                popup->SetCurCheckedDay(3);
                return popup;
            } },
        { "kivui::GraphicsView", {}, [] { return new GraphicsView(nullptr); } },
    };
}

QList<Sample> dialogSamples()
{
    // Dialogs and notices, each given a title or text so their text areas are laid out with
    // content.
    return {
        { "kivui::BaseDialog", {},
            [] {
                auto* dialog = new BaseDialog;
                dialog->setTitle(QStringLiteral("Information"));
                dialog->setDefaultText(QStringLiteral("Exit the Stovix software?"));
                return dialog;
            } },
        { "kivui::WarningDlg", {},
            [] {
                auto* dialog = new WarningDlg;
                dialog->setTitle(QStringLiteral("Information"));
                dialog->SetText(QStringLiteral("Are you sure to delete the selected custom layout?"));
                return dialog;
            } },
        { "kivui::InformationDlg", {},
            [] {
                auto* notice = new InformationDlg;
                notice->SetText(QStringLiteral("Saved."));
                return notice;
            } },
        { "kivui::ChaseDialog", {},
            [] { return new ChaseDialog(nullptr, moviePath(), QStringLiteral("Loading"), true); } },
        { "kivui::ChaseImageDialog", {},
            [] { return new ChaseImageDialog(nullptr, picturePath(), QStringLiteral("Loading"), true, true); } },
        { "kivui::Progress", {},
            [] {
                auto* dialog = new Progress;
                dialog->SetProgressText(QStringLiteral("Copying files..."));
                return dialog;
            } },
        { "kivui::TagEditDialog", {},
            [] {
                // The tag time is passed as a ready-formatted string, not as a QDateTime.
                auto* dialog = new TagEditDialog;
                dialog->SetTagTime(QStringLiteral("2024-05-14 10:15:00"));
                dialog->SetInputText(QStringLiteral("Delivery"));
                return dialog;
            } },
        { "kivui::LayoutNameEdit", {},
            [] { return new LayoutNameEdit({ QStringLiteral("Lobby") }, LayoutNameEdit::EditAdd); } },
        { "kivui::CustomLayoutEdit", {}, plain<CustomLayoutEdit> },
        { "kivui::SnapShotDialog", {},
            [] {
                auto* dialog = new SnapShotDialog;
                dialog->SetSnapFile(picturePath());
                return dialog;
            } },
        { "kivui::SnapshotInfoWnd", {},
            [] {
                // The notice is given the path of the shared picture.
                auto* notice = new SnapshotInfoWnd;
                notice->SetFilePath(picturePath());
                return notice;
            } },
        { "kivui::PrintCaptureDialog", {},
            [] {
                // All four setters run in the factory. The title background is a light grey with
                // 217 on every channel.
                auto* dialog = new PrintCaptureDialog;
                dialog->setName(QStringLiteral("Camera 01"));
                dialog->setTime(QStringLiteral("2024-05-14 10:15:00"));
                dialog->setPixmapPath(picturePath());
                dialog->setTitleBackgroundColor(QColor(217, 217, 217));
                return dialog;
            } },
    };
}

QList<Sample> pictureAndLayoutSamples()
{
    // Picture lists, title bars and layout pickers. Picture entries use the shared file from
    // picturePath, repeated where a list needs several pictures.
    return {
        { "kivui::TitleBar", {},
            [] {
                // A 24-pixel-high bar with two buttons keyed 1 and 2; the 400-pixel width is set
                // after the buttons are added.
                auto* bar = new TitleBar(24, QStringLiteral("Camera 01"), 1);
                bar->AddButton(1, QStringLiteral("Del"), QStringLiteral("Delete"), QIcon());
                bar->AddButton(2, QStringLiteral("Export"), QStringLiteral("Export"), QIcon());
                bar->resize(400, 24);
                return bar;
            } },
        { "kivui::PictureGroup", {},
            [] {
                auto* group = new PictureGroup;
                // Init runs before resize and before AddPicGroup. AddPicGroup then adds one group
                // titled Camera 01 that holds the same picture twice.
                group->Init(24, 100, 80, 8);
                group->resize(600, 400);
                group->AddPicGroup(QStringLiteral("Camera 01"), { picturePath(), picturePath() });
                return group;
            } },
        { "kivui::PicLabelList", {},
            [] {
                // Two copies of the picture are added before ShowPage(1), so the page is shown
                // with its pictures already in the list.
                auto* list = new PicLabelList(100, 80);
                list->resize(400, 300);
                list->AddPics(QList<QString> { picturePath(), picturePath() });
                list->ShowPage(1);
                return list;
            } },
        { "kivui::PicFrameList", {},
            [] {
                auto* list = new PicFrameList(240, 180);
                list->resize(400, 300);
                // AddPic returns a handle, and the title and the row of texts are attached through
                // that handle before page 1 is shown.
                const unsigned int lsh = list->AddPic(picturePath());
                list->SetPicTitle(lsh, QStringLiteral("Camera 01"));
                list->AddRowTexts(lsh, { QStringLiteral("Time") }, { QStringLiteral("10:15:00") });
                list->ShowPage(1);
                return list;
            } },
        { "kivui::PicBaseLabel", {}, plain<PicBaseLabel> },
        { "kivui::PicLabel", {}, plain<PicLabel> },
        { "kivui::EditablePicLabel", {}, plain<EditablePicLabel> },
        { "kivui::PictureFrame", {}, plain<PictureFrame> },
        { "kivui::SelectCutNum", {},
            [] {
                // A function-local static manager outlives every chooser made here, and every
                // chooser from this factory shares it. SetBtnText runs right after construction.
                static WidgetLayoutMgr manager;
                auto* chooser = new SelectCutNum(&manager);
                chooser->SetBtnText();
                return chooser;
            } },
        { "kivui::ConfigurableLayoutWidget", {},
            [] {
                // The 3 by 3 grid is set after the editor has been given its 676 by 450 size.
                auto* editor = new ConfigurableLayoutWidget;
                editor->resize(676, 450);
                editor->SetRowColParam(3, 3);
                return editor;
            } },
    };
}

QList<Sample> viewSamples()
{
    // Item views, combo boxes, pagers and tabs; views that need data get the three-row table
    // model.
    return {
        { "kivui::AbstractItemView", {}, viewWithModel<AbstractItemView> },
        { "kivui::TreeView", {}, viewWithModel<TreeView> },
        { "kivui::TableView", {}, viewWithModel<TableView> },
        { "kivui::TableWidget", {}, viewWithModel<TableWidget> },
        { "kivui::ListView", {}, viewWithModel<ListView> },
        { "kivui::ListWidget", {},
            [] {
                auto* list = new ListWidget;
                list->addItems({ QStringLiteral("Lobby"), QStringLiteral("Parking") });
                return list;
            } },
        { "kivui::CellListWidget", {}, plain<CellListWidget> },
        { "kivui::ComboBoxTreeView", {}, viewWithModel<ComboBoxTreeView> },
        { "kivui::HeaderView", {},
            [] {
                auto* header = new HeaderView(Qt::Horizontal);
                // The header gets its own copy of the table model, parented to it, so it has two
                // labelled sections, Name and Channels.
                header->setModel(tableModel(header));
                return header;
            } },
        { "kivui::MultiPageTreeView", {}, plain<MultiPageTreeView> },
        { "kivui::PieChartView", {},
            [] {
                auto* pie = new PieChartView;
                // The second column supplies the slices, so the pie gets the values 4, 8 and 12, a
                // total of 24.
                QStandardItemModel* model = tableModel(pie);
                pie->setModel(model);
                QList<QModelIndex> slices;
                for (int row = 0; row < model->rowCount(); ++row)
                    slices << model->index(row, 1);
                pie->reDrawChart(slices, true);
                pie->resize(480, 320);
                return pie;
            } },
        { "kivui::PieChartView", QStringLiteral("small, labelled"), [] { return smallPie(QSize(300, 200), 4, {}); },
            [](QWidget* window) { static_cast<PieChartView*>(window)->setShowValueAndPercent(true, true); } },
        { "kivui::PieChartView", QStringLiteral("long legend name"),
            [] {
                // The first slice's legend gets a long name, while the other three keep Camera 2
                // to Camera 4.
                return smallPie(
                    QSize(420, 240), 4, QStringLiteral("Parking lot camera at the north gate of the depot"));
            } },
        { "kivui::PieChartView", QStringLiteral("fourteen entries"), [] { return smallPie(QSize(420, 240), 14, {}); } },
        { "kivui::ComboBox", {},
            [] {
                auto* combo = new ComboBox;
                combo->addItems({ QStringLiteral("H.264"), QStringLiteral("H.265") });
                return combo;
            } },
        { "kivui::ComboBox", QStringLiteral("list"),
            [] {
                // Three items. The fifth field opens the list with a real click and returns the
                // list's window, or null.
                auto* combo = new ComboBox;
                combo->addItems({ QStringLiteral("H.264"), QStringLiteral("H.265"), QStringLiteral("Smart codec") });
                return combo;
            },
            {}, [](QWidget* window) { return openComboList(static_cast<QComboBox*>(window)); } },
        { "kivui::FilterComboBox", {}, plain<FilterComboBox> },
        { "kivui::LocationComboBox", {}, plain<LocationComboBox> },
        { "kivui::MultilevelComboBox", {}, plain<MultilevelComboBox> },
        { "kivui::PathComboBox", {}, plain<PathComboBox> },
        { "kivui::WidgetComboBox", {}, widgetComboBox },
        { "kivui::WidgetComboBox", QStringLiteral("list"), widgetComboBox, {},
            [](QWidget* window) { return openComboList(static_cast<QComboBox*>(window)); } },
        { "kivui::PagerCtrl", {},
            [] {
                // Twelve pages; PageInfo below gets the same count.
                auto* pager = new PagerCtrl;
                pager->SetPageCount(12);
                return pager;
            } },
        { "kivui::PageInfo", {},
            [] {
                auto* pager = new PageInfo;
                pager->SetPageInfo(12);
                return pager;
            } },
        { "kivui::TabWidget", {},
            [] {
                auto* tabs = new TabWidget;
                tabs->addTab(new QWidget, QStringLiteral("Recording Time"));
                tabs->addTab(new QWidget, QStringLiteral("Disk Capacity"));
                // Its pages are empty: a client's pages give it its width.
                tabs->resize(480, 240);
                return tabs;
            } },
        { "kivui::TabBar", {},
            [] {
                auto* bar = new TabBar;
                bar->addTab(QStringLiteral("Recording Time"));
                bar->addTab(QStringLiteral("Bandwidth"));
                return bar;
            } },
        { "kivui::TabView", {},
            [] {
                // The scene is created first because the view takes it in its constructor. It is
                // then reparented to the view so both are deleted together.
                auto* scene = new TabScene;
                auto* view = new TabView(scene);
                scene->setParent(view);
                return view;
            } },
    };
}

QList<Sample> barAndSliderSamples()
{
    // Tool bars, volume controls and time sliders, including an entry that opens the play tool
    // bar's extend pop-up.
    return {
        { "kivui::PlayWndToolBar", {}, playToolBar },
        { "kivui::PlayWndToolBar", QStringLiteral("extend pop-up"), playToolBar, {},
            [](QWidget* window) -> QWidget* {
                // When the button named m_pBtnExtend is missing or hidden, no click is sent and
                // null means there is no pop-up.
                auto* extend = window->findChild<QToolButton*>(QStringLiteral("m_pBtnExtend"));
                if (!extend || !extend->isVisible())
                    return nullptr;
                QTest::mouseClick(extend, Qt::LeftButton);
                // After the click, the first child frame that is its own top-level window and is
                // visible is taken as the pop-up; null is returned when there is none.
                for (auto* frame : window->findChildren<QFrame*>()) {
                    if (frame->isWindow() && frame->isVisible())
                        return frame;
                }
                return nullptr;
            } },
        { "kivui::ToolBox", {},
            [] {
                // A single bare page titled Cameras; CustomToolBox below gets two pages through
                // AddItem.
                auto* box = new ToolBox;
                box->addItem(new QWidget, QStringLiteral("Cameras"));
                return box;
            } },
        { "kivui::CustomToolBox", {},
            [] {
                auto* box = new CustomToolBox;
                box->AddItem(new QWidget, QStringLiteral("Cameras"));
                box->AddItem(new QWidget, QStringLiteral("Recorders"));
                return box;
            } },
        { "kivui::VolumeButton", {}, plain<VolumeButton> },
        { "kivui::VolumeWidget", {}, plain<VolumeWidget> },
        { "kivui::SingleTimeSlider", {},
            [] {
                // Sized to 600 by 60 with no play time set, unlike the maximised variant below.
                auto* slider = new SingleTimeSlider;
                slider->resize(600, 60);
                return slider;
            } },
        { "kivui::SingleTimeSlider", QStringLiteral("maximised"),
            [] {
                // Resized to 800 wide before ShowMaxsize. The step then moves the play position to
                // 10:15 on the current day.
                auto* slider = new SingleTimeSlider;
                slider->resize(800, 60);
                slider->ShowMaxsize();
                return slider;
            },
            [](QWidget* slider) {
                static_cast<SingleTimeSlider*>(slider)->OnPlayTime(QDateTime(QDate::currentDate(), QTime(10, 15)));
            } },
        { "kivui::MultiTimeSlider", {},
            [] {
                // The two chart names are set after the 600 by 160 size.
                auto* slider = new MultiTimeSlider;
                slider->resize(600, 160);
                slider->SetChartNames({ QStringLiteral("Camera 01"), QStringLiteral("Camera 02") });
                return slider;
            } },
        { "kivui::SingleChartView", {}, plain<SingleChartView> },
        { "kivui::MultiChartView", {}, plain<MultiChartView> },
        { "kivui::TimeSliderFilterPopup", {}, plain<TimeSliderFilterPopup> },
    };
}

QList<Sample> frameAndWindowSamples()
{
    // Frames, windows, titles, menus and charts; composite cases are built inside a plain QWidget
    // parent.
    return {
        { "kivui::Widget", {}, plain<Widget> },
        { "kivui::Frame", {}, plain<Frame> },
        { "kivui::Line", {}, plain<Line> },
        { "kivui::CoverWidget", {},
            [] {
                // Over the whole of a client's window, as while a question is up.
                auto* window = new QWidget;
                window->resize(640, 480);
                auto* layout = new QVBoxLayout(window);
                layout->addWidget(new Label(QStringLiteral("Device List")));
                layout->addWidget(withText(new PushButton, QStringLiteral("Export")));
                // The cover is a child of the window but not in its layout, so its geometry is set
                // by hand to the window's rectangle. raise puts it above the label and button
                // added before it.
                auto* cover = new CoverWidget(window);
                cover->setGeometry(window->rect());
                cover->raise();
                return window;
            } },
        { "kivui::CheckWidget", {},
            [] {
                auto* tile = new CheckWidget;
                tile->resize(160, 120);
                // The background comes from the shared picture, loaded as a QImage.
                tile->setBackgroundImage(QImage(picturePath()));
                return tile;
            } },
        { "kivui::DisplayWidget", {}, plain<DisplayWidget> },
        { "kivui::QRWidget", {},
            [] {
                auto* code = new QRWidget;
                code->setText(QStringLiteral("https://example.org/stovix"));
                return code;
            } },
        { "kivui::PasswordStrengtrhWidget", {}, plain<PasswordStrengtrhWidget> },
        { "kivui::MenuStyleWidget", {},
            [] {
                auto* popup = new MenuStyleWidget;
                // The list becomes the popup's content before the 160 by 120 resize.
                auto* list = new ListWidget;
                list->addItems({ QStringLiteral("1 x 1"), QStringLiteral("2 x 2"), QStringLiteral("3 x 3") });
                popup->SetContentWidget(list);
                popup->resize(160, 120);
                return popup;
            } },
        { "kivui::WidgetChoosen", {},
            [] {
                // The chooser and the group below each hold one Label.
                auto* chooser = new WidgetChoosen;
                chooser->AddWidget(new Label(QStringLiteral("Channel 1")));
                return chooser;
            } },
        { "kivui::CWidgetGroup", {},
            [] {
                auto* group = new CWidgetGroup;
                group->AddWidget(new Label(QStringLiteral("Channel 1")));
                return group;
            } },
        { "kivui::SplashScreen", {},
            [] {
                // The splash screen uses the shared picture and a version text.
                auto* splash = new SplashScreen(QPixmap(picturePath()));
                splash->SetVersionInfo(QStringLiteral("V1.0.0"));
                return splash;
            } },
        { "kivui::FancyTitle", {}, plain<FancyTitle> },
        { "kivui::BaseTitle", {},
            [] {
                auto* title = new BaseTitle;
                title->setTitle(QStringLiteral("Templates Management"));
                return title;
            } },
        { "kivui::WindowTitle", {}, plain<WindowTitle> },
        { "kivui::TitleWidget", {}, plain<TitleWidget> },
        { "kivui::MainWindow", {}, plain<MainWindow> },
        { "kivui::ToolMainWindow", {}, plain<ToolMainWindow> },
        { "kivui::ScrollArea", {}, plain<ScrollArea> },
        { "kivui::FullScreenWidget", {}, plain<FullScreenWidget> },
        { "kivui::DockWidget", {}, plain<DockWidget> },
        { "kivui::DockWidgetTitle", {},
            [] { return holder(new DockWidgetTitle(new Label(QStringLiteral("Cameras")))); } },
        { "kivui::Menu", {},
            [] {
                auto* menu = new Menu;
                menu->addAction(QStringLiteral("Update Scene Template..."));
                return menu;
            } },
        { "kivui::PlaneMenu", {},
            [] {
                auto* menu = new PlaneMenu;
                menu->addAction(QStringLiteral("About"));
                return menu;
            } },
        { "kivui::TitleMenu", {},
            [] {
                auto* menu = new TitleMenu;
                menu->addAction(QStringLiteral("User Manual"));
                menu->addAction(QStringLiteral("About"));
                return menu;
            } },
        { "kivui::WidgetMenu", {}, plain<WidgetMenu> },
        { "kivui::LanguageMenu", {},
            [] {
                auto* menu = new LanguageMenu;
                // The pixmap is filled with each of two colours in turn just before each
                // AddLanguageAction call, giving two language actions.
                QPixmap flag(48, 20);
                for (const QColor& colour : { QColor(200, 40, 40), QColor(40, 80, 160) }) {
                    flag.fill(colour);
                    menu->AddLanguageAction(flag);
                }
                return menu;
            } },
        { "kivui::MenuBar", {},
            [] {
                auto* bar = new MenuBar;
                bar->addMenu(QStringLiteral("File"));
                return bar;
            } },
        { "kivui::MainChartStatistic", {}, plain<MainChartStatistic> },
        { "kivui::VQDChartWidget", {}, plain<VQDChartWidget> },
        { "kivui::VCAChartWidget", {}, plain<VCAChartWidget> },
    };
}

// A play window as a client fills it: a video area over a tool bar of seven
// flat text buttons, one of them disabled.
QWidget* playWindowWithTextButtons()
{
    // Zero margins and spacing put the video area and the bar edge to edge, and the black label
    // keeps at least 120 pixels above the bar.
    auto* window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* video = new QLabel(window);
    video->setMinimumHeight(120);
    video->setStyleSheet(QStringLiteral("background: black;"));
    layout->addWidget(video);
    auto* bar = new PlayWndToolBar(window);
    layout->addWidget(bar);
    // Makes one ToolPushButton per text, parented to the bar. The text is also used as the object
    // name, so a button can be found by its caption.
    const auto buttons = [bar](const QStringList& texts) {
        QList<QWidget*> made;
        for (const QString& text : texts) {
            auto* button = new ToolPushButton(bar);
            button->setText(text);
            button->setObjectName(text);
            made << button;
        }
        return made;
    };
    QList<QWidget*> left = buttons({ QStringLiteral("Play"), QStringLiteral("Stop"), QStringLiteral("Snapshot"),
        QStringLiteral("Record"), QStringLiteral("Talk") });
    QList<QWidget*> right = buttons({ QStringLiteral("Zoom"), QStringLiteral("Sound") });
    // Index 3 of the left list is Record, the disabled button.
    left.at(3)->setEnabled(false);
    // Five buttons go to the left side and two to the right, added after the disabling.
    bar->addWidgets(left, right);
    window->resize(640, 180);
    return window;
}

// The user narrows the shown window to 250 pixels.
void narrowPlayWindow(QWidget* window)
{
    // Only the width changes; the height stays whatever the window has when the step runs.
    window->resize(250, window->height());
}

// A manager holding user-defined layouts named `names` (types 201 on), as a
// client's layout file gives them; one per list of names, kept for the run.
WidgetLayoutMgr& managerWithUserLayouts(const QStringList& names)
{
    // Both statics live for the run: the directory holds the written files, and the map keeps one
    // manager per distinct list of names.
    static QTemporaryDir dir;
    static std::map<QString, std::unique_ptr<WidgetLayoutMgr>> managers;
    // The names joined by newlines form the key, so the same list in the same order returns the
    // manager made on its first call. On a first call operator[] inserts an empty pointer, which
    // the check below finds false.
    std::unique_ptr<WidgetLayoutMgr>& manager = managers[names.join(QLatin1Char('\n'))];
    if (manager)
        return *manager;
    // Each name becomes one ElementConfig entry with two side-by-side elements in a single row.
    // Types count up from 201, so a two-name list gives types 201 and 202.
    QString entries;
    for (int i = 0; i < names.size(); ++i)
        entries += QStringLiteral("<ElementConfig><Name>%1</Name><Type>%2</Type><WndSize>2</WndSize>"
                                  "<RowStretch>1</RowStretch><ColumnStretch>1,1</ColumnStretch><ElementItems>"
                                  "<Element row=\"0\" column=\"0\" type=\"QWidget\" id=\"0\" columnSpan=\"1\" "
                                  "rowSpan=\"1\"/><Element row=\"0\" column=\"1\" type=\"QWidget\" id=\"1\" "
                                  "columnSpan=\"1\" rowSpan=\"1\"/></ElementItems></ElementConfig>")
                       .arg(names.at(i))
                       .arg(201 + i);
    // managers.size() already counts the entry inserted above, so the first list writes
    // CustomWidgetLayout1.xml and the second CustomWidgetLayout2.xml; no two lists share a file.
    const QString path = dir.filePath(QStringLiteral("CustomWidgetLayout%1.xml").arg(managers.size()));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WidgetLayout>%1</WidgetLayout>\n")
                       .arg(entries)
                       .toUtf8());
    file.close();
    // The manager is created after the file is closed, and ReLoadCustomLayout reads from that
    // path. The unique_ptr stored in the map keeps the manager alive for the returned reference.
    manager = std::make_unique<WidgetLayoutMgr>();
    manager->ReLoadCustomLayout(path);
    return *manager;
}

// A chooser whose manager holds two user-defined layouts; names set once it
// is up.
QWidget* chooserWithUserLayouts()
{
    // The manager reference stays valid because the static map owns it. SetBtnText is left to the
    // sample's step.
    return new SelectCutNum(
        &managerWithUserLayouts({ QStringLiteral("Lobby wall"), QStringLiteral("North parking entrance") }));
}

// Opens the extend pop-up of a play window's tool bar with a click, as a user.
QWidget* openExtendPopup(QWidget* window)
{
    // Same guard as the extend pop-up lambda in barAndSliderSamples: no click is sent when the
    // button is missing or hidden.
    auto* extend = window->findChild<QToolButton*>(QStringLiteral("m_pBtnExtend"));
    if (!extend || !extend->isVisible())
        return nullptr;
    // Unlike that lambda, the click goes to the window's native handle at the button's centre,
    // mapped into window coordinates, so it arrives as a pointer press on the window would.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, extend->mapTo(window, extend->rect().center()));
    // The pop-up is found through the frame named m_pFrameExtend and its top-level window, and it
    // counts only if visible.
    QWidget* popup = window->findChild<QFrame*>(QStringLiteral("m_pFrameExtend"))->window();
    return popup->isVisible() ? popup : nullptr;
}

// The states of the tool bar and the layout chooser that clients reach after
// showing: a bar narrowed with text buttons (its strip and its pop-up), a
// chooser with user-defined layouts.
QList<Sample> narrowedBarAndUserLayoutSamples()
{
    // Both play window entries apply narrowPlayWindow as their step; the second also opens the
    // pop-up in the narrowed state.
    return {
        { "kivui::PlayWndToolBar", QStringLiteral("narrowed with text buttons"), playWindowWithTextButtons,
            narrowPlayWindow },
        { "kivui::PlayWndToolBar", QStringLiteral("narrowed with text buttons, extend pop-up"),
            playWindowWithTextButtons, narrowPlayWindow, openExtendPopup },
        { "kivui::SelectCutNum", QStringLiteral("with user layouts"), chooserWithUserLayouts,
            [](QWidget* window) { static_cast<SelectCutNum*>(window)->SetBtnText(); } },
    };
}

// A chooser whose manager holds five user-defined layouts with everyday
// names of 31 to 35 characters, English, Russian and Chinese.
QWidget* chooserWithFiveLongNames()
{
    // These five names differ from the two-name list, so a separate manager and file are made,
    // with types 201 to 205. SetBtnText runs here in the factory, unlike in
    // chooserWithUserLayouts.
    auto* chooser = new SelectCutNum(&managerWithUserLayouts({ QStringLiteral("North parking entrance, lane 2 cam"),
        QStringLiteral("Северная парковка, въезд, полоса 2"), QStringLiteral("Loading dock and rear yard overview"),
        QString::fromUtf8("北门停车场入口二号车道摄像机全景监控画面布局方案一号备用版本二"),
        QStringLiteral("Главный вход и вестибюль, этаж 1") }));
    chooser->SetBtnText();
    return chooser;
}

// `child` alone in a window fixed at `size`, as a dashboard tile or a form's
// cell holds it.
QWidget* inFixedPlace(QWidget* child, const QSize& size)
{
    // setFixedSize pins both the minimum and the maximum, so the window keeps exactly this size
    // even when the child's own minimum asks for more.
    QWidget* window = holder(child);
    window->setFixedSize(size);
    return window;
}

// A play window whose strip holds a stream combo box among its buttons.
QWidget* playWindowWithStreamBox()
{
    QWidget* window = playWindowWithTextButtons();
    // findChild picks the PlayWndToolBar made by playWindowWithTextButtons. The combo box is
    // parented to the bar and added on its right side.
    auto* bar = window->findChild<PlayWndToolBar*>();
    auto* stream = new ComboBox(bar);
    stream->addItems({ QStringLiteral("Main stream"), QStringLiteral("Sub stream") });
    bar->addExtraWidgets(PlayWndToolBar::RightSide, stream);
    // The window is resized again, to 620 by 200, after the extra widget is added.
    window->resize(620, 200);
    return window;
}

// The controls in the tight places clients give them: below their least
// sizes, filled with long texts.
QList<Sample> tightPlaceSamples()
{
    // Most entries are a single state with no step or pop-up; inFixedPlace fixes the outer size
    // where one is used.
    return {
        { "kivui::SelectCutNum", QStringLiteral("with five long user layout names"), chooserWithFiveLongNames },
        { "kivui::PictureFrame", QStringLiteral("160 x 120 with a title and rows"),
            [] {
                auto* frame = new PictureFrame;
                // The picture goes in first, then the title and three label/value rows, all inside
                // a fixed 160 by 120 cell.
                frame->PutPicture(1, picturePath());
                frame->SetPicTitle(QStringLiteral("Gate 2 north"));
                frame->AddRowTexts({ QStringLiteral("Time"), QStringLiteral("Plate"), QStringLiteral("Lane") },
                    { QStringLiteral("10:15:00"), QStringLiteral("ABC-123"), QStringLiteral("2") });
                return inFixedPlace(frame, QSize(160, 120));
            } },
        { "kivui::RadioEditComb", QStringLiteral("in a 290-pixel cell"),
            [] { return inFixedPlace(new RadioEditComb(QStringLiteral("Template01")), QSize(290, 40)); } },
        { "kivui::PieChartView", QStringLiteral("160 x 120 tile"),
            [] { return inFixedPlace(smallPie(QSize(160, 120), 4, {}), QSize(160, 120)); } },
        { "kivui::PlayWndToolBar", QStringLiteral("with a stream combo box"), playWindowWithStreamBox },
        { "kivui::SearchLineEdit", QStringLiteral("with a search typed"),
            [] {
                auto* box = new SearchLineEdit;
                // The typed text goes into the first QLineEdit child of the search box.
                box->findChild<QLineEdit*>()->setText(QStringLiteral("Parking gate"));
                return box;
            } },
    };
}

} // namespace

// Builds a looping GIF in memory, each frame a single solid colour, with no image library. It
// writes a header, the logical screen size, the colour table and a loop extension, then for each
// frame a delay extension, an image descriptor and LZW data, then the trailer. With zero frames
// only the parts before the loop and the trailer are written.
QByteArray animatedGif(const QSize& size, int frames)
{
    // Writes a 16-bit value low byte first, as GIF stores sizes: 48 becomes 0x30 then 0x00. Only
    // values from 0 to 65535 come out whole.
    const auto word = [](QByteArray& bytes, int value) { bytes.append(char(value & 0xFF)).append(char(value >> 8)); };
    QByteArray gif("GIF89a");
    word(gif, size.width());
    word(gif, size.height());
    // A global table of four colours (2 bits a pixel), the first the ground.
    gif.append("\x81\x00\x00", 3);
    gif.append("\xff\xff\xff\x46\x7d\xd3\xd1\x1f\x24\x39\xa9\x6b", 12);
    // Played for ever, as busy animations are.
    gif.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    // Pixels per frame; a 48 by 48 frame has 2304.
    const int pixels = size.width() * size.height();
    for (int frame = 0; frame < frames; ++frame) {
        gif.append("\x21\xf9\x04\x00\x0a\x00\x00\x00", 8); // 100 ms a frame
        // The image descriptor: the ',' separator, left and top at 0, the full width and height,
        // and a zero flags byte, so every frame covers the whole screen and uses the global table.
        gif.append(',');
        word(gif, 0);
        word(gif, 0);
        word(gif, size.width());
        word(gif, size.height());
        gif.append('\0');
        // LZW of 2-bit pixels in 3-bit codes: a clear code before every two
        // pixels keeps the code table, and so the code width, from growing.
        gif.append(char(2));
        QByteArray data;
        quint32 bits = 0;
        int count = 0;
        // Packs 3-bit codes least significant bit first: the code is ORed in above the count
        // pending bits, and each full byte is flushed. From empty, clear 4 then colour 1 give bits
        // 12 with count 6; the next clear makes 268 with count 9, so byte 0x0C goes out and 1
        // remains with count 1.
        const auto put = [&](quint32 code) {
            bits |= code << count;
            for (count += 3; count >= 8; count -= 8, bits >>= 8)
                data.append(char(bits & 0xFF));
        };
        // Frame colours cycle through table indices 1, 2 and 3, so four frames use 1, 2, 3 and
        // then 1 again; index 0 is never drawn.
        const quint32 colour = 1 + quint32(frame % 3);
        // Each pair of pixels costs three codes, or nine bits. For 48 by 48, the 1152 pairs give
        // 3456 codes; with the end code that is 10371 bits, or 1296 full bytes and one partial
        // byte.
        for (int i = 0; i < pixels; ++i) {
            if (i % 2 == 0)
                put(4);
            put(colour);
        }
        put(5);
        // A partial last byte is flushed with its unused high bits zero. In the example 3 bits
        // remain, making 1297 bytes.
        if (count > 0)
            data.append(char(bits & 0xFF));
        // Data goes out in sub-blocks of at most 255 bytes, each prefixed with its length, so 1297
        // bytes give five full blocks and one of 22.
        for (int at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            gif.append(char(block.size())).append(block);
        }
        // A zero-length block ends this frame's data.
        gif.append('\0');
    }
    // The trailer byte closes the file.
    gif.append(';');
    return gif;
}

const QList<Sample>& samples()
{
    // A function-local static built once, on the first call, under C++11's thread-safe
    // initialisation, by joining the groups in this order; callers see the samples in that order.
    // Several entries share a class name and differ only in their variant label.
    static const QList<Sample> all = buttonSamples() + labelAndEditSamples() + calendarSamples() + scheduleSamples()
        + dialogSamples() + pictureAndLayoutSamples() + viewSamples() + barAndSliderSamples() + frameAndWindowSamples()
        + narrowedBarAndUserLayoutSamples() + tightPlaceSamples();
    return all;
}

} // namespace Look
