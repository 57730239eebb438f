#include "ResultPages/DataDisplayPage.h"

#include "ResultPages/FigureFit.h"

#include "ui_DataDisplayPage.h"

#include <QEvent>

namespace {

constexpr int kNarrowDayPanel = 200;
constexpr int kNarrowWeekPanel = 100;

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
    QLabel* const labels[] = { ui->m_labelByDay, ui->m_labelByWeek, ui->m_labelByMonth };
    for (int i = 0; i < 3; ++i) {
        const QString& figure = m_figures[i];
        const QString& html = i == 0 ? m_strDayHtml : m_strWeekMonthHtml;
        const int pointSize = i == 0 ? 60 : 36;
        NM_Stovix::FigureFit::show(labels[i], [&](int percent) {
            return (percent == 100 ? html : valueTemplate(NM_Stovix::FigureFit::scaled(pointSize, percent)))
                .arg(figure);
        });
    }
}

bool DataDisplayPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && !m_figures[0].isNull())
        showFigures();
    return QWidget::eventFilter(watched, event);
}
