#include "ResultPages/DataDisplayPage.h"

#include "ResultPages/FigureFit.h"

#include "ui_DataDisplayPage.h"

#include <QEvent>

#include <algorithm>

namespace {

constexpr int kNarrowDayPanel = 200;
constexpr int kNarrowWeekPanel = 100;
// Room kept between a week or month figure and the line between them.
constexpr int kDividerClearance = 8;

// A centred number in the page's accent colour; no text of its own to translate.
QString valueTemplate(int pointSize)
{
    return QStringLiteral("<html>\t<head/>\t<body><p align=\"center\"><span style=\" font-size:")
        + QString::number(pointSize) + QStringLiteral("pt; color:#467dd3;\">%1</span></p></body>\t</html>");
}

} // namespace

DataDisplayPage::DataDisplayPage(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::DataDisplayPage>())
    , m_strDayHtml(valueTemplate(60))
    , m_strWeekMonthHtml(valueTemplate(36))
{
    ui->setupUi(this);
    // On a narrow calculator column the panels narrow below their own widths,
    // which stay their largest.
    ui->m_widgetDiskplayByDay->setMinimumWidth(kNarrowDayPanel);
    ui->m_widgetDiskplayByWeek->setMinimumWidth(kNarrowWeekPanel);
    ui->m_widgetDiskplayByMonth->setMinimumWidth(kNarrowWeekPanel);
    // The panels decide the figures' widths; a long figure shrinks its type.
    for (QLabel* label : { ui->m_labelByDay, ui->m_labelByWeek, ui->m_labelByMonth }) {
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
        label->installEventFilter(this);
    }
    for (QLabel* label : { ui->m_labelByWeek, ui->m_labelByMonth })
        label->setContentsMargins(kDividerClearance, 0, kDividerClearance, 0);
}

DataDisplayPage::~DataDisplayPage() = default;

void DataDisplayPage::displayTime(const QString& day, const QString& week, const QString& month)
{
    m_figures[0] = day;
    m_figures[1] = week;
    m_figures[2] = month;
    showFigures();
}

void DataDisplayPage::showFigures()
{
    using NM_Stovix::FigureFit;
    const auto markup = [](const QString& html, int pointSize, const QString& figure) -> FigureFit::Markup {
        return [&html, pointSize, &figure](int percent) {
            return (percent == 100 ? html : valueTemplate(FigureFit::scaled(pointSize, percent))).arg(figure);
        };
    };
    FigureFit::show(ui->m_labelByDay, markup(m_strDayHtml, 60, m_figures[0]));
    // Week and month sit side by side as one row: they share one type size,
    // the one at which both fit.
    const FigureFit::Markup week = markup(m_strWeekMonthHtml, 36, m_figures[1]);
    const FigureFit::Markup month = markup(m_strWeekMonthHtml, 36, m_figures[2]);
    const int percent
        = std::min(FigureFit::percentFor(ui->m_labelByWeek, week), FigureFit::percentFor(ui->m_labelByMonth, month));
    ui->m_labelByWeek->setText(week(percent));
    ui->m_labelByMonth->setText(month(percent));
}

bool DataDisplayPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && !m_figures[0].isNull())
        showFigures();
    return QWidget::eventFilter(watched, event);
}
