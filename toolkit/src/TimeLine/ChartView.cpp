/*
 * A framed widget that draws the axis panel into an off-screen pixmap and copies that pixmap onto
 * itself at each paint. RepaintPixmap sizes the pixmap to the widget, sets the chart and panel
 * rectangles from the margins, fills the background and runs Draw. Draw fills a style option with
 * the view's colours and hands it to AxisPanel::Draw. paintEvent then copies the pixmap and adds
 * the middle line on top. The pixmap is redrawn only on a resize or on a custom event of user type
 * or above, so a colour set in between shows only at the next such repaint. The zoom and calendar
 * buttons are passed on as the view's own signals.
 */
#include "TimeLine/ChartView.h"

#include "Button/PushButton.h"
#include "Button/ToolButton.h"
#include "Core/FitSize_p.h"
#include "TimeLine/QStyleOptionTimeSlider.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace kivui {
namespace {

const QString kSkinPictures = QStringLiteral(":/Tavrin/Timeslider/Images/Public/Component/Timeslider/");

// Through a pixmap, so that without the skin's picture the button has no icon
// at all rather than one that paints nothing.
QIcon skinIcon(const QString& name)
{
    return QIcon(QPixmap(kSkinPictures + name));
}

} // namespace

ChartView::ChartView(QWidget* parent)
    : QFrame(parent)
    , m_pZoomInBtn(new ToolButton(this))
    , m_pZoomOutBtn(new ToolButton(this))
    , m_pCalendarBtn(new PushButton(this))
{
    m_pZoomInBtn->setObjectName(QStringLiteral("ZoomInBtn"));
    m_pZoomOutBtn->setObjectName(QStringLiteral("ZoomOutBtn"));
    m_pCalendarBtn->setObjectName(QStringLiteral("CalendarBtn"));
    // The skin draws the zoom buttons like the calendar button, in the
    // player's colours, so they show on light and dark views alike.
    m_pZoomInBtn->setIcon(skinIcon(QStringLiteral("ZoomIn.png")));
    m_pZoomOutBtn->setIcon(skinIcon(QStringLiteral("ZoomOut.png")));
    m_pCalendarBtn->setIcon(skinIcon(QStringLiteral("Calendar.png")));
    m_pCalendarBtn->setIconSize(QSize(14, 14));
    setMouseTracking(true);
    setAutoFillBackground(true);
    // The filter turns each resize of the calendar button into a call to PlaceCalendarButton.
    m_pCalendarBtn->installEventFilter(this);
    // Sizes the button to m_calendarBtnSize before it has any text.
    fitCalendarButton();

    connect(m_pZoomInBtn, &ToolButton::pressed, this, &ChartView::SignalZoomIn);
    connect(m_pZoomOutBtn, &ToolButton::pressed, this, &ChartView::SignalZoomOut);
    // The multi-row slider relays this as its calendar pop-up request.
    connect(m_pCalendarBtn, &PushButton::clicked, this, &ChartView::SignalCalendarBtnClicked);
}

ChartView::~ChartView() = default;

void ChartView::SetMidText(const QString& text)
{
    m_strMidText = text;
}

QString ChartView::GetMidText() const
{
    return m_strMidText;
}

void ChartView::SetCalendarTime(const QDateTime& time)
{
    // Only a change of day emits: going from 10:00 to 11:00 on the same date emits nothing. On the
    // first call the stored time is a default, invalid QDateTime, so any valid date differs from
    // it and emits.
    if (time.date() != m_calendarTime.date())
        emit SignalCalendarDateChanged(time.date());
    m_calendarTime = time;
    m_pCalendarBtn->setText(time.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
    // A new text asks no layout of the button: it is fitted here.
    fitCalendarButton();
}

QDateTime ChartView::GetCalendarTime() const
{
    return m_calendarTime;
}

void ChartView::SetCalendarHide(bool hide)
{
    m_pCalendarBtn->setVisible(!hide);
}

QColor ChartView::GetAxisNameColor() const
{
    return m_colorAxisName;
}

void ChartView::SetAxisNameColor(const QColor& color)
{
    // The stored colours reach the drawing only through FillStyleOption, at the next
    // RepaintPixmap.
    m_colorAxisName = color;
}

QColor ChartView::GetAxisTextColor() const
{
    return m_colorAxisText;
}

void ChartView::SetAxisTextColor(const QColor& color)
{
    m_colorAxisText = color;
}

QColor ChartView::GetAxisSmallTextColor() const
{
    return m_colorAxisSmallText;
}

void ChartView::SetAxisSmallTextColor(const QColor& color)
{
    m_colorAxisSmallText = color;
}

QColor ChartView::GetScaleLineColor() const
{
    return m_colorScaleLine;
}

void ChartView::SetScaleLineColor(const QColor& color)
{
    m_colorScaleLine = color;
}

QColor ChartView::GetMidLineTimeTextColor() const
{
    return m_colorMidLineTimeText;
}

void ChartView::SetMidLineTimeTextColor(const QColor& color)
{
    m_colorMidLineTimeText = color;
}

bool ChartView::IsShowMidLine() const
{
    return m_bShowMidLine;
}

void ChartView::SetShowMidLine(bool show)
{
    m_bShowMidLine = show;
}

QColor ChartView::GetMidLineColor() const
{
    return m_colorMidLine;
}

void ChartView::SetMidLineColor(const QColor& color)
{
    m_colorMidLine = color;
}

QColor ChartView::GetMouseTextColor() const
{
    return m_colorMouseText;
}

void ChartView::SetMouseTextColor(const QColor& color)
{
    m_colorMouseText = color;
}

void ChartView::SetCalendarButtonSize(int width, int height)
{
    m_calendarBtnSize = QSize(width, height);
    fitCalendarButton();
}

void ChartView::fitCalendarButton()
{
    FitFixedSize(m_pCalendarBtn, m_calendarBtnSize.width(), m_calendarBtnSize.height());
}

void ChartView::PlaceCalendarButton() { }

bool ChartView::eventFilter(QObject* watched, QEvent* event)
{
    // The event is always passed on to the base class, so the filter never swallows the button's
    // events.
    if (watched == m_pCalendarBtn && event->type() == QEvent::Resize)
        PlaceCalendarButton();
    return QFrame::eventFilter(watched, event);
}

void ChartView::InitChart()
{
    applyChartRects();
}

QPixmap ChartView::GetPixmap() const
{
    return m_pixmap;
}

void ChartView::applyChartRects()
{
    // With margins of 120 and 20 on an 800 by 300 view, the chart starts at x 120 and is 660 wide
    // and 298 high.
    SetChartRect(m_nLeftMargin, 0, width() - m_nLeftMargin - m_nRightMargin, height() - 2);
    SetPanelRect(QRect(0, 0, width(), height()));
}

void ChartView::RepaintPixmap()
{
    // The picture of the last repaint is reused while the size holds; a
    // resize needs a new one.
    if (m_pixmap.size() != size())
        m_pixmap = QPixmap(size());
    // A view of zero width or height gives a null pixmap, which cannot be painted on.
    if (m_pixmap.isNull())
        return;
    // The rectangles are set before drawing, so the axes take their pixel positions from the
    // current size.
    applyChartRects();

    QPainter painter(&m_pixmap);
    // QPixmap::fill(widget, offset) no longer copies a widget's background in
    // Qt 5, and QPainter::initFrom is gone: both are done by hand.
    painter.fillRect(m_pixmap.rect(), palette().brush(backgroundRole()));
    painter.setPen(QPen(palette().brush(foregroundRole()), 0));
    painter.setBackground(palette().brush(backgroundRole()));
    painter.setFont(font());
    Draw(&painter);
    painter.end();
    // update() only schedules paintEvent, which then shows the new picture.
    update();
}

void ChartView::FillStyleOption(QStyleOptionTimeSlider* option) const
{
    InitStyleOption(option);
    // The view's own colours win over anything the concrete view set.
    option->colorAxisName = m_colorAxisName;
    option->colorAxisText = m_colorAxisText;
    option->colorAxisSmallText = m_colorAxisSmallText;
    option->colorScaleLine = m_colorScaleLine;
    option->colorMouseText = m_colorMouseText;
    option->colorTag = m_colorTag;
    option->colorMidLine = m_colorMidLine;
}

void ChartView::Draw(QPainter* painter)
{
    QStyleOptionTimeSlider option;
    FillStyleOption(&option);
    AxisPanel::Draw(painter, &option);
}

void ChartView::PaintOtherEvent(QPainter* painter)
{
    if (!m_bShowMidLine)
        return;
    const QRect chart = GetChartRect();
    // Integer midpoint of the chart: left 120 and right 779 give x 449.
    const int x = (chart.left() + chart.right()) / 2;
    painter->setPen(QPen(QBrush(m_colorMidLine), 2));
    // Drawn on the widget over the copied pixmap, so showing or hiding the line needs only a
    // repaint of the widget, not of the pixmap. The line runs from y 31 down to the chart's
    // height.
    painter->drawLine(x, 31, x, chart.bottom() + 1 - chart.top());
}

void ChartView::customEvent(QEvent* event)
{
    // Any custom event of user type or above redraws the pixmap, whatever its exact type.
    if (event->type() >= QEvent::User)
        RepaintPixmap();
    QFrame::customEvent(event);
}

void ChartView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // The whole pixmap is copied, whatever region the paint event asks for.
    painter.drawPixmap(0, 0, m_pixmap);
    PaintOtherEvent(&painter);
}

void ChartView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    PlaceCalendarButton();
    // The button is placed before the picture is redrawn at the new size.
    RepaintPixmap();
}

} // namespace kivui
