/*
 * A slider held to a fixed set of evenly spaced ranks, each named by a tick string. On press, on
 * release and on any value change outside a drag, the value is snapped to the nearest rank's value
 * with signals blocked, and a new rank is reported through both SignalRankChanged overloads.
 * Painting and the size hints share one layout of the strings beside the ticks, so the hinted size
 * leaves room for what paintEvent draws.
 */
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
    // Pressing and releasing snap; valueChanged snaps too, but OnRankValueChanged passes it on
    // only outside a drag.
    connect(this, &QSlider::sliderPressed, this, &RankSlider::OnUpdateRank);
    connect(this, &QSlider::sliderReleased, this, &RankSlider::OnUpdateRank);
    connect(this, &QSlider::valueChanged, this, &RankSlider::OnRankValueChanged);
}

int RankSlider::RankValue(int minimum, int maximum, int count, int rank)
{
    // With fewer than two ranks there is no spacing, and every rank is the minimum.
    if (count < 2)
        return minimum;
    const qint64 span = qint64(maximum) - qint64(minimum);
    // 64-bit, so the span of a full int range cannot overflow. Example: range 0..100 with five
    // ranks gives rank 2 as 0 + 2*100/4 = 50.
    return int(qint64(minimum) + qint64(rank) * span / (count - 1));
}

int RankSlider::rankValue(int rank) const
{
    return RankValue(minimum(), maximum(), m_listTickString.size(), rank);
}

void RankSlider::SetTickStrings(const QStringList& ticks)
{
    // Fewer than two strings are ignored, since rank spacing divides by count - 1.
    if (ticks.size() < 2)
        return;
    setTickPosition(QSlider::TicksBelow);
    m_listTickString = ticks;
    updateGeometry();
    // Moves to rank 0, unless rank 0 is already current, in which case OnSetRankValue does
    // nothing.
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
    // Example: range 0..100 with five ranks (0, 25, 50, 75, 100) and value 30. The loop stops at
    // rank 2, so upper is 50 and lower is 25, and 30 - 25 = 5 beats 50 - 30 = 20, so 25 comes
    // back. A tie goes to upper, and a value at the maximum stays at rank 4.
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
    // Blocked so the snap does not re-enter OnRankValueChanged.
    const QSignalBlocker blocker(this);
    setValue(value);
}

void RankSlider::reportRank(int rank)
{
    m_iCurRank = rank;
    // Both overloads fire: the index first, then its string.
    emit SignalRankChanged(rank);
    emit SignalRankChanged(m_listTickString.value(rank));
}

void RankSlider::OnUpdateRank()
{
    const int target = GetNearRankValue(value());
    setValueSilently(target);
    const int rank = GetRankByValue(target);
    // The value is always snapped, but an unchanged rank is not reported again.
    if (rank >= 0 && rank != m_iCurRank)
        reportRank(rank);
}

void RankSlider::OnRankValueChanged(int)
{
    // During a drag the value moves freely; the release then snaps it once.
    if (!isSliderDown())
        OnUpdateRank();
}

void RankSlider::OnSetRankValue(int iRankValue)
{
    // The current rank and out-of-range ranks do nothing.
    if (iRankValue == m_iCurRank || iRankValue < 0 || iRankValue >= m_listTickString.size())
        return;
    setValueSilently(rankValue(iRankValue));
    reportRank(iRankValue);
}

void RankSlider::OnShowToolTip(int iValue)
{
    // Shown only when tool tips are enabled and the pointer is over the slider; the text is that
    // of the rank nearest iValue.
    if (!IsToolTipVisible())
        return;
    const QPoint cursor = QCursor::pos();
    if (!rect().contains(mapFromGlobal(cursor)))
        return;
    const int rank = GetRankByValue(GetNearRankValue(iValue));
    if (rank >= 0)
        ToolTip::ShowText(cursor, m_listTickString.at(rank), this);
}

namespace {

// Room kept between neighbouring tick strings.
const int TickStringGap = 8;

} // namespace

QRect RankSlider::tickStringBox(const QString& text) const
{
    return fontMetrics().boundingRect(rect(), Qt::AlignLeft, text);
}

QVector<QRect> RankSlider::tickStringBoxes(const QRect& groove) const
{
    const int count = m_listTickString.size();
    const bool horizontal = orientation() == Qt::Horizontal;
    // Integer division. Example: a groove from x 10, 200 wide, with five strings gives step 50 and
    // ticks at 10, 60, 110, 160 and 210.
    const int step = (horizontal ? groove.width() : groove.height()) / (count - 1);
    QVector<QRect> boxes;
    for (int i = 0; i < count; ++i) {
        // Vertical sliders list the ranks from the top, highest first.
        QRect box = tickStringBox(m_listTickString.at(horizontal ? i : count - 1 - i));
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
            // The top string sits (count-1)*step above the groove's bottom, and each next string
            // one step lower.
            const int y = groove.bottom() - (count - 1) * step + i * step;
            box.moveRight(rect().right());
            if (i == 0)
                box.moveTop(y);
            else if (i == count - 1)
                box.moveBottom(groove.bottom());
            else
                box.moveTop(y - box.height() / 2);
        }
        boxes << box;
    }
    return boxes;
}

int RankSlider::tickStringsGrooveLength() const
{
    const int count = m_listTickString.size();
    const bool horizontal = orientation() == Qt::Horizontal;
    QVector<int> extents;
    for (int i = 0; i < count; ++i) {
        const QSize size = tickStringBox(m_listTickString.at(horizontal ? i : count - 1 - i)).size();
        extents << (horizontal ? size.width() : size.height());
    }
    // Each step between ticks holds the part of one string after its tick,
    // the gap and the part of the next string before its tick, placed as
    // tickStringBoxes places them: the first string 2 pixels past its tick
    // (vertical: at it), the last ending 4 pixels before the groove's end
    // (vertical: on it), the others centred.
    const int firstLead = horizontal ? 2 : 0;
    const int lastTrail = horizontal ? 4 : -1;
    int step = 0;
    for (int i = 0; i + 1 < count; ++i) {
        // Example, horizontal, extents 20, 30 and 40: the first step needs 2+20 + 8 + 15 = 45 and
        // the second 15 + 8 + 4+40 = 67, so step is 67 and the length 2*67 + 1 = 135.
        const int after = i == 0 ? firstLead + extents.at(i) : extents.at(i) - extents.at(i) / 2;
        const int before = i + 1 == count - 1 ? lastTrail + extents.at(i + 1) : extents.at(i + 1) / 2;
        step = qMax(step, after + TickStringGap + before);
    }
    return (count - 1) * step + 1;
}

void RankSlider::drawTickStrings(QPainter* painter, const QRect& groove)
{
    const bool horizontal = orientation() == Qt::Horizontal;
    const QVector<QRect> boxes = tickStringBoxes(groove);
    // At least the gap left blank between the two.
    const auto clear = [horizontal](const QRect& before, const QRect& after) {
        return (horizontal ? after.left() - before.right() : after.top() - before.bottom()) > TickStringGap;
    };
    // Held narrower than its minimum, the slider leaves out the strings that
    // would run into a neighbour, from the middle: the ends name the range.
    QRect last = boxes.first();
    for (int i = 0; i < boxes.size(); ++i) {
        const bool end = i == 0 || i == boxes.size() - 1;
        // Skipped: a string that would not clear the last one drawn, and a middle string that
        // would not clear the final string's box.
        if (i > 0 && (!clear(last, boxes.at(i)) || (!end && !clear(boxes.at(i), boxes.last()))))
            continue;
        last = boxes.at(i);
        const int rank = horizontal ? i : boxes.size() - 1 - i;
        painter->drawText(QRectF(boxes.at(i)), m_listTickString.at(rank), QTextOption());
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
    // With two strings or fewer, or strings not beside the ticks, nothing is drawn and nothing is
    // added.
    if (m_textPosition != TextBesideTicks || m_listTickString.size() <= 2)
        return hint;
    // What the widget adds to its groove's length, as the style lays it out.
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Example: if at 1000 pixels the style's groove is 990 long, the widget adds 10 pixels to the
    // length the strings need.
    const int probe = 1000;
    const bool horizontal = orientation() == Qt::Horizontal;
    option.rect = horizontal ? QRect(0, 0, probe, hint.height()) : QRect(0, 0, hint.width(), probe);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const int length = tickStringsGrooveLength() + probe - (horizontal ? groove.width() : groove.height());
    // The strings run below (right of) the groove, which the style centres,
    // so as much room on its other side.
    const QFontMetrics metrics = fontMetrics();
    if (horizontal) {
        hint.setWidth(qMax(hint.width(), length));
        // One text line below the groove and one above it, keeping the centred groove clear of the
        // strings.
        hint.rheight() += 2 * metrics.height();
    } else {
        int widest = 0;
        for (const QString& text : m_listTickString)
            widest = qMax(widest, tickStringBox(text).width());
        hint.setHeight(qMax(hint.height(), length));
        hint.rwidth() += 2 * (widest + TickStringGap);
    }
    return hint;
}

void RankSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    // The strings are painted first, so the groove and handle are drawn over them.
    if (m_listTickString.size() > 2) {
        painter.save();
        painter.setPen(m_colorText);
        if (m_textPosition == TextBesideTicks)
            drawTickStrings(&painter, groove);
        painter.restore();
    }
    // Only the groove and handle: the style's own tick marks are not drawn.
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    if (isSliderDown()) {
        option.activeSubControls = QStyle::SC_SliderHandle;
        option.state |= QStyle::State_Sunken;
    }
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

} // namespace kivui
