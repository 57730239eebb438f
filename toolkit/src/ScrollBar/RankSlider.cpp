#include "ScrollBar/RankSlider.h"

#include "ToolTip/ToolTip.h"

#include <QCursor>
#include <QFontMetrics>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionSlider>
#include <QTextOption>

namespace kivui {

RankSlider::RankSlider(QWidget* parent)
    : Slider(parent)
{
    construct();
}

RankSlider::RankSlider(Qt::Orientation orientation, QWidget* parent)
    : Slider(orientation, parent)
{
    construct();
}

RankSlider::~RankSlider() = default;

void RankSlider::construct()
{
    connect(this, &QSlider::sliderPressed, this, &RankSlider::OnUpdateRank);
    connect(this, &QSlider::sliderReleased, this, &RankSlider::OnUpdateRank);
    connect(this, &QSlider::valueChanged, this, &RankSlider::OnRankValueChanged);
}

int RankSlider::RankValue(int minimum, int maximum, int count, int rank)
{
    if (count < 2)
        return minimum;
    const qint64 span = qint64(maximum) - qint64(minimum);
    return int(qint64(minimum) + qint64(rank) * span / (count - 1));
}

int RankSlider::rankValue(int rank) const
{
    return RankValue(minimum(), maximum(), m_listTickString.size(), rank);
}

void RankSlider::SetTickStrings(const QStringList& ticks)
{
    if (ticks.size() < 2)
        return;
    setTickPosition(QSlider::TicksBelow);
    m_listTickString = ticks;
    updateGeometry();
    OnSetRankValue(0);
}

void RankSlider::SetTextPosition(TextPosition position)
{
    m_textPosition = position;
    updateGeometry();
}

QString RankSlider::GetCurTickString() const
{
    return m_listTickString.value(m_iCurRank);
}

int RankSlider::GetNearRankValue(int value) const
{
    const int count = m_listTickString.size();
    if (count == 0)
        return -1;
    int rank = 0;
    while (rank < count && rankValue(rank) <= value)
        ++rank;
    if (rank == count)
        rank = count - 1;
    const qint64 upper = rankValue(rank);
    const qint64 lower = rank > 0 ? rankValue(rank - 1) : -1;
    return int(qint64(value) - lower < upper - qint64(value) ? lower : upper);
}

int RankSlider::GetRankByValue(int value) const
{
    for (int rank = 0; rank < m_listTickString.size(); ++rank) {
        if (rankValue(rank) == value)
            return rank;
    }
    return -1;
}

void RankSlider::setValueSilently(int value)
{
    const QSignalBlocker blocker(this);
    setValue(value);
}

void RankSlider::reportRank(int rank)
{
    m_iCurRank = rank;
    emit SignalRankChanged(rank);
    emit SignalRankChanged(m_listTickString.value(rank));
}

void RankSlider::OnUpdateRank()
{
    const int target = GetNearRankValue(value());
    setValueSilently(target);
    const int rank = GetRankByValue(target);
    if (rank >= 0 && rank != m_iCurRank)
        reportRank(rank);
}

void RankSlider::OnRankValueChanged(int)
{
    if (!isSliderDown())
        OnUpdateRank();
}

void RankSlider::OnSetRankValue(int iRankValue)
{
    if (iRankValue == m_iCurRank || iRankValue < 0 || iRankValue >= m_listTickString.size())
        return;
    setValueSilently(rankValue(iRankValue));
    reportRank(iRankValue);
}

void RankSlider::OnShowToolTip(int iValue)
{
    if (!IsToolTipVisible())
        return;
    const QPoint cursor = QCursor::pos();
    if (!rect().contains(mapFromGlobal(cursor)))
        return;
    const int rank = GetRankByValue(GetNearRankValue(iValue));
    if (rank >= 0)
        ToolTip::ShowText(cursor, m_listTickString.at(rank), this);
}

void RankSlider::drawTickStrings(QPainter* painter, const QRect& groove)
{
    const int count = m_listTickString.size();
    const bool horizontal = orientation() == Qt::Horizontal;
    const int step = (horizontal ? groove.width() : groove.height()) / (count - 1);
    for (int i = 0; i < count; ++i) {
        // Vertical sliders list the ranks from the top, highest first.
        const int rank = horizontal ? i : count - 1 - i;
        const QString& text = m_listTickString.at(rank);
        QRect box = painter->boundingRect(rect(), Qt::AlignLeft, text);
        if (horizontal) {
            const int x = groove.left() + i * step;
            // On the widget's last row: 3 pixels lower, as first drawn, cut
            // every descender.
            box.moveBottom(rect().bottom());
            if (i == 0)
                box.moveLeft(x + 2);
            else if (i == count - 1)
                box.moveRight(groove.right() - 4);
            else
                box.moveLeft(x - box.width() / 2);
        } else {
            const int y = groove.bottom() - (count - 1) * step + i * step;
            box.moveRight(rect().right());
            if (i == 0)
                box.moveTop(y);
            else if (i == count - 1)
                box.moveBottom(groove.bottom());
            else
                box.moveTop(y - box.height() / 2);
        }
        if (m_textPosition == TextBesideTicks)
            painter->drawText(QRectF(box), text, QTextOption());
    }
}

QSize RankSlider::sizeHint() const
{
    return withTickStrings(Slider::sizeHint());
}

QSize RankSlider::minimumSizeHint() const
{
    return withTickStrings(Slider::minimumSizeHint());
}

QSize RankSlider::withTickStrings(QSize hint) const
{
    if (m_textPosition != TextBesideTicks || m_listTickString.size() <= 2)
        return hint;
    // A gap between neighbouring strings; the strings run below (right of)
    // the groove, which the style centres, so as much room on its other side.
    constexpr int gap = 8;
    const QFontMetrics metrics = fontMetrics();
    int total = 0;
    int widest = 0;
    for (const QString& text : m_listTickString) {
        total += metrics.horizontalAdvance(text) + gap;
        widest = qMax(widest, metrics.horizontalAdvance(text));
    }
    if (orientation() == Qt::Horizontal) {
        hint.setWidth(qMax(hint.width(), total));
        hint.rheight() += 2 * metrics.height();
    } else {
        hint.setHeight(qMax(hint.height(), int(m_listTickString.size()) * (metrics.height() + gap)));
        hint.rwidth() += 2 * (widest + gap);
    }
    return hint;
}

void RankSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    if (m_listTickString.size() > 2) {
        painter.save();
        painter.setPen(m_colorText);
        drawTickStrings(&painter, groove);
        painter.restore();
    }
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    if (isSliderDown()) {
        option.activeSubControls = QStyle::SC_SliderHandle;
        option.state |= QStyle::State_Sunken;
    }
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

} // namespace kivui
