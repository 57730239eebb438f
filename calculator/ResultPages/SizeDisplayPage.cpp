#include "ResultPages/SizeDisplayPage.h"

#include "ResultPages/FigureFit.h"

#include "ui_SizeDisplayPage.h"

#include <QEvent>
#include <QRegularExpression>
#include <QResizeEvent>

#include <algorithm>

namespace {

// The panel's own side, and the figure's width on it; a narrow page gets a
// smaller panel of the same shape, down to the smallest side.
constexpr int kPanelSide = 320;
constexpr int kSmallestPanelSide = 200;
constexpr int kFigureWidth = 250;
// The panel's picture draws rings round its middle: inside the inner one
// (radius 112, 6 wide) a disc of radius 109 on the panel's side of 320 is
// free. The figure stays inside it, a few pixels clear of the ring.
constexpr int kFreeRadius = 109;
constexpr int kRingClearance = 4;

// The markup with every type size at `percent` % of its own.
QString scaledMarkup(const QString& html, int percent)
{
    if (percent == 100)
        return html;
    static const QRegularExpression size(QStringLiteral("font-size:\\s*(\\d+)pt"));
    QString scaled;
    int from = 0;
    QRegularExpressionMatchIterator it = size.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        scaled += html.midRef(from, match.capturedStart() - from);
        scaled
            += QStringLiteral("font-size:%1pt").arg(NM_Stovix::FigureFit::scaled(match.captured(1).toInt(), percent));
        from = match.capturedEnd();
    }
    return scaled + html.midRef(from);
}

} // namespace

SizeDisplayPage::SizeDisplayPage(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::SizeDisplayPage>())
{
    ui->setupUi(this);
    ui->m_WidgetSizeBack->setMinimumSize(kSmallestPanelSide, kSmallestPanelSide);
    // The panel decides the figure's width (its label's fixed width, set with
    // the panel's side); a long figure shrinks its type. The policy is Fixed,
    // not Ignored: a layout centres an Ignored widget by its unbounded size
    // hint, which leaves a narrowed label off the rings' middle.
    ui->m_labelDisplaySize->setSizePolicy(QSizePolicy::Fixed, ui->m_labelDisplaySize->sizePolicy().verticalPolicy());
    ui->m_labelDisplaySize->installEventFilter(this);
}

SizeDisplayPage::~SizeDisplayPage() = default;

void SizeDisplayPage::displaySize(const QString& size, const QString& unit)
{
    // One replacement pass, so a value can never be mistaken for the unit's marker.
    m_strFigure = tr("<html><head/><body><p align=\"center\">"
                     "<span style=\" font-size:48pt; color:#467dd3;\">%1</span>"
                     "<span style=\" font-size:16pt; color:#467dd3;\"></span>"
                     "<span style=\" font-size:20pt; color:#467dd3;\">%2</span>"
                     "</p></body></html>")
                      .arg(size, unit);
    showFigure();
}

void SizeDisplayPage::showFigure()
{
    using NM_Stovix::FigureFit;
    QLabel* label = ui->m_labelDisplaySize;
    const FigureFit::Markup markup = [this](int percent) { return scaledMarkup(m_strFigure, percent); };
    // Within its label, and within the free disc of the panel, whose side
    // follows the page's width.
    const int side = ui->m_WidgetSizeBack->maximumWidth();
    const int diameter = 2 * (kFreeRadius * side / kPanelSide - kRingClearance);
    label->setText(markup(
        std::min(FigureFit::percentFor(label, markup), FigureFit::percentToFitDisc(markup, label->font(), diameter))));
}

void SizeDisplayPage::resizeEvent(QResizeEvent* event)
{
    const int side = qBound(kSmallestPanelSide, event->size().width(), kPanelSide);
    if (ui->m_WidgetSizeBack->maximumSize() != QSize(side, side)) {
        ui->m_WidgetSizeBack->setFixedSize(side, side);
        ui->m_labelDisplaySize->setFixedWidth(kFigureWidth * side / kPanelSide);
    }
    QWidget::resizeEvent(event);
}

bool SizeDisplayPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && !m_strFigure.isNull())
        showFigure();
    return QWidget::eventFilter(watched, event);
}
