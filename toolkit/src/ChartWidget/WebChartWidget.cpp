/*
 * Hosts a table and two web chart views, built by Init and deleted by Release, with a scroll area
 * that shows at most one view at a time. Subclasses fill the table between PrepareTable and
 * AnnounceTable, or hand chart XML to ShowChart, which writes it to a data file named after the
 * view's page, waits for the page and asks it to draw. ShowCtrl switches the visible child;
 * resizes redraw the current chart, at least 800 by 500, through ResizeWin. ClearData removes the
 * data files and blanks both views.
 */
#include "ChartWidget/WebChartWidget.h"

#include "ChartWidget/ChartNetworkAccessManager_p.h"
#include "ChartWidget/ChartWebView_p.h"
#include "ChartWidget/ChartXml_p.h"
#include "Core/LumoraLogging_p.h"
#include "Data/WholeFile_p.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPixmap>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kivui {

namespace {

// The web chart's smallest drawing area, whatever size the window is given.
constexpr int MinChartWidth = 800;
constexpr int MinChartHeight = 500;

} // namespace

WebChartWidget::WebChartWidget(const QString& columnPage, const QString& linePage, QWidget* parent)
    : QWidget(parent)
    , m_columnPage(columnPage)
    , m_linePage(linePage)
    , m_webFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/Web"))
{
}

WebChartWidget::~WebChartWidget()
{
    Release();
}

bool WebChartWidget::Init()
{
    // Short-circuits in this order: InitChild and InitLayout use the objects InitData makes, and a
    // repeated Init reuses any that still exist.
    return InitData() && InitChild() && InitLayout();
}

bool WebChartWidget::InitData()
{
    if (!m_table)
        m_table = new QTableWidget(0, 0);
    if (!m_columnView)
        m_columnView = new ChartWebView(m_webFolder, m_columnPage);
    if (!m_lineView)
        m_lineView = new ChartWebView(m_webFolder, m_linePage);
    if (!m_scrollArea)
        m_scrollArea = new QScrollArea;
    return true;
}

bool WebChartWidget::InitChild()
{
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setObjectName(QStringLiteral("ChartWidgetList"));
    m_table->setStyleSheet(
        m_table->styleSheet() + QStringLiteral("#ChartWidgetList{selection-background-color:rgb(246, 224, 116);}"));
    m_table->setShowGrid(true);
    m_table->verticalHeader()->setVisible(true);
    m_table->horizontalHeader()->setVisible(true);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->hide();
    m_colours = ChartXml::DefaultColours();
    return true;
}

bool WebChartWidget::InitLayout()
{
    if (!m_table)
        return false;
    // The layout of an earlier Init, emptied by Release or holding the same
    // children, makes way for the new one.
    delete layout();
    // Deleting the old layout leaves its widgets as children of this widget; with a layout still
    // installed, this one could not be set.
    auto* box = new QVBoxLayout(this);
    box->setSpacing(3);
    box->setContentsMargins(5, 5, 5, 5);
    box->addWidget(m_table);
    box->addWidget(m_scrollArea);
    return true;
}

void WebChartWidget::Release()
{
    // The views go before the scroll area: deleting the one it holds takes it out of the scroll
    // area first, so the scroll area's own deletion cannot delete it twice.
    delete m_table;
    m_table = nullptr;
    delete m_columnView;
    m_columnView = nullptr;
    delete m_lineView;
    m_lineView = nullptr;
    delete m_scrollArea;
    m_scrollArea = nullptr;
    m_shownView = nullptr;
}

void WebChartWidget::ShowCtrl(_CHART_TYPE_ type)
{
    if (!m_table || !m_scrollArea || !m_columnView || !m_lineView)
        return;
    // Taken back, a view outlives the next setWidget, which would delete it.
    if (m_scrollArea->widget())
        m_scrollArea->takeWidget();
    m_shownView = nullptr;
    // Only the visible child changes here; m_chartType stays as SetChartType left it.
    if (type == CHART_TYPE_LIST) {
        m_scrollArea->hide();
        m_table->show();
        return;
    }
    m_table->hide();
    m_scrollArea->show();
    // Any type that is not the column chart, not only CHART_TYPE_LINE, shows the line view.
    m_shownView = type == CHART_TYPE_COLUMN ? m_columnView : m_lineView;
    m_scrollArea->setWidget(m_shownView);
    m_shownView->show();
}

void WebChartWidget::ClearList()
{
    if (!m_table)
        return;
    // Removing from the end deletes the items and header items with their rows and columns.
    m_table->setRowCount(0);
    m_table->setColumnCount(0);
}

void WebChartWidget::ClearData()
{
    if (!m_table || !m_columnView || !m_lineView)
        return;
    ClearList();
    // Back to the list type, so later resizes stop redrawing a chart.
    m_chartType = CHART_TYPE_LIST;
    ClearChart(m_columnView);
    ClearChart(m_lineView);
}

void WebChartWidget::ClearChart(ChartWebView* view)
{
    const QString path = QDir(m_webFolder).filePath(DataFileName(view));
    if (!QFileInfo::exists(path))
        return;
    if (!QFile::remove(path))
        qCWarning(lcCharts) << "Chart data file not removed:" << path;
    // Even when removing failed, the view is asked to load with zero size and no file name.
    view->CallLoad(0, 0, QString());
}

void WebChartWidget::ResizeWin(int width, int height)
{
    if (!m_columnView || !m_lineView)
        return;
    // Example: a 600 by 400 resize is raised to 800 by 500; 1000 by 450 becomes 1000 by 500.
    const int w = qMax(width, MinChartWidth);
    const int h = qMax(height, MinChartHeight);
    ChartWebView* view = m_chartType == CHART_TYPE_COLUMN ? m_columnView
        : m_chartType == CHART_TYPE_LINE                  ? m_lineView
                                                          : nullptr;
    // With the list shown there is nothing to redraw.
    if (!view)
        return;
    CallLoad(view, w, h);
}

bool WebChartWidget::CallLoad(ChartWebView* view, int width, int height)
{
    // The chart area is 150 narrower and 75 lower than the given size, the view 20 smaller each
    // way: 800 by 500 gives a 650 by 425 chart in a 780 by 480 view. Only the view size is clamped
    // at zero.
    const bool drawn = view->CallLoad(width - 150, height - 75, DataFileName(view));
    view->setFixedSize(qMax(0, width - 20), qMax(0, height - 20));
    return drawn;
}

bool WebChartWidget::GrabWidget(QString path)
{
    if (path.isEmpty())
        return false;
    // Rendered from the widgets, as reading the screen back is not possible
    // on every platform (offscreen, Wayland).
    const QPixmap shot = window()->grab();
    if (shot.isNull())
        return false;
    // The format comes from the suffix in lower case, so "shot.PNG" is saved as png; a path
    // without a suffix fails here.
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    // Encoding into memory first means a failed encoding never touches the file at path.
    QByteArray picture;
    QBuffer buffer(&picture);
    if (format.isEmpty() || !buffer.open(QIODevice::WriteOnly) || !shot.save(&buffer, format.constData())) {
        qCWarning(lcCharts) << "Chart picture not made for:" << path;
        return false;
    }
    QString error;
    if (WholeFile::write(path, picture, &error) != WholeFile::Written) {
        qCWarning(lcCharts) << "Chart picture not saved:" << error;
        return false;
    }
    return true;
}

void WebChartWidget::SetWebFolder(const QString& folder)
{
    m_webFolder = folder;
}

QString WebChartWidget::WebFolder() const
{
    return m_webFolder;
}

int WebChartWidget::ChartType() const
{
    return m_chartType;
}

QTableWidget* WebChartWidget::Table() const
{
    return m_table;
}

QWebView* WebChartWidget::ColumnView() const
{
    return m_columnView;
}

QWebView* WebChartWidget::LineView() const
{
    return m_lineView;
}

bool WebChartWidget::ShowChart(int type, const QString& xml)
{
    // Any type but column or line has no view and fails before a file is written.
    ChartWebView* view = type == CHART_TYPE_COLUMN ? m_columnView : type == CHART_TYPE_LINE ? m_lineView : nullptr;
    if (!view)
        return false;
    // The data file is written before the page wait, so it is in place by the time CallLoad names
    // it.
    if (!WriteDataFile(QDir(m_webFolder).filePath(DataFileName(view)), xml))
        return false;
    // The wait runs the event loop, where the client may release the views
    // or delete this widget: what went is left alone.
    const QString page = view->PageName();
    const QPointer<WebChartWidget> self(this);
    const QPointer<ChartWebView> shown(view);
    const bool ready = view->WaitForPage();
    if (!self || !shown) {
        qCWarning(lcCharts) << "Chart not shown, it was released while its page loaded:" << page;
        return false;
    }
    if (!ready) {
        qCWarning(lcCharts) << "Chart not shown, its page is not there:" << page;
        return false;
    }
    return CallLoad(view, width(), height());
}

bool WebChartWidget::WriteDataFile(const QString& path, const QString& xml)
{
    // The file is ours and rewritten whole: a link in its place is removed,
    // never written through to whatever it names.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
        qCWarning(lcCharts) << "Chart data file not written, a link is in its place:" << path;
        return false;
    }
    // The pages read the file as XML without a declaration, that is as UTF-8,
    // and no larger than their network serves.
    const QByteArray data = xml.toUtf8();
    if (data.size() > ChartNetworkAccessManager::MaxFileSize) {
        qCWarning(lcCharts) << "Chart data file not written, larger than the chart pages read:" << path;
        return false;
    }
    QString error;
    if (WholeFile::write(path, data, &error) != WholeFile::Written) {
        qCWarning(lcCharts) << "Chart data file not written:" << error;
        return false;
    }
    return true;
}

QString WebChartWidget::DataFileName(const ChartWebView* view) const
{
    // E.g. the page "MSColumn3D" gives "MSColumn3D.xml", resolved against the chart folder by
    // callers.
    return view->PageName() + QStringLiteral(".xml");
}

QString WebChartWidget::ColourAt(int index) const
{
    return ChartXml::Colour(m_colours, index);
}

void WebChartWidget::SetChartType(int type)
{
    m_chartType = type;
}

void WebChartWidget::PrepareTable(int rowCount, int columnCount)
{
    // Every row 20 pixels high, set once for all rows rather than row by row.
    m_table->verticalHeader()->setMinimumSectionSize(qMin(m_table->verticalHeader()->minimumSectionSize(), 20));
    m_table->verticalHeader()->setDefaultSectionSize(20);
    // Callers check Table() first: m_table is used here without a null test.
    m_table->setRowCount(rowCount);
    m_table->setColumnCount(columnCount);
    // blockSignals returns the earlier state, which AnnounceTable restores instead of simply
    // unblocking, so a model already quieted elsewhere stays quiet.
    m_tableWasQuiet = m_table->model()->blockSignals(true);
}

void WebChartWidget::AnnounceTable()
{
    QAbstractItemModel* model = m_table->model();
    model->blockSignals(m_tableWasQuiet);
    const int rows = model->rowCount();
    const int columns = model->columnCount();
    // An empty dimension emits nothing, since 0 to rows - 1 would then be no range at all.
    if (rows > 0)
        emit model->headerDataChanged(Qt::Vertical, 0, rows - 1);
    if (columns > 0)
        emit model->headerDataChanged(Qt::Horizontal, 0, columns - 1);
    if (rows > 0 && columns > 0)
        emit model->dataChanged(model->index(0, 0), model->index(rows - 1, columns - 1));
}

void WebChartWidget::SetColumnTitles(const std::map<int, QString>& titles)
{
    int column = 0;
    // Titles go to columns 0, 1, 2 in ascending index order, whatever the indexes are: {2: "a", 5:
    // "b"} fills columns 0 and 1. Titles past the column count are dropped; columns without one
    // keep Qt's default header.
    for (const auto& title : titles) {
        if (column >= m_table->columnCount())
            break;
        auto* header = new QTableWidgetItem(title.second);
        header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_table->setHorizontalHeaderItem(column++, header);
    }
}

QTableWidgetItem* WebChartWidget::CountItem(int count)
{
    const QString text = QString::number(count);
    // Returned unowned; the table takes it over once setItem places it.
    auto* item = new QTableWidgetItem(text);
    item->setToolTip(text);
    return item;
}

void WebChartWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ResizeWin(event->size().width(), event->size().height());
}

} // namespace kivui
