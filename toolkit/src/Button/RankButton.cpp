/*
 * Implements the rank row. SegmentRect splits the width into equal segments and segmentAt maps a
 * point to one of them. The left-button release turns the hit segment into the current rank.
 * paintEvent draws each segment as a push button of its own, with the highlight bits set up to the
 * current rank. The size hints depend on the rank count and the texts, so those two setters
 * request a new layout.
 */
#include "Button/RankButton.h"

#include "Core/FitSize.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kivui {

RankButton::RankButton(QWidget* parent)
    : PushButton(parent)
    , m_listRankText { tr("Low"), tr("Middle"), tr("High") }
{
    // Tracking delivers moves with no button pressed, so the tool tip follows the hovered segment.
    setMouseTracking(true);
    // A rank is chosen with the mouse only, and the focus state draws the
    // highlighted segments: no Tab stop (whose Space would emit clicked()).
    setFocusPolicy(Qt::NoFocus);
}

RankButton::~RankButton() = default;

void RankButton::SetRankCount(int count)
{
    m_iRankCount = count;
    updateGeometry();
}

void RankButton::SetRankTextList(const QStringList& texts)
{
    m_listRankText = texts;
    updateGeometry();
}

void RankButton::SetCurrentRank(int rank)
{
    // With 3 ranks, both 0 and 4 are ignored and the current rank stays as it was.
    if (rank >= 1 && rank <= m_iRankCount)
        m_iCurrentRank = rank;
}

int RankButton::GetCurrentRank() const
{
    return m_iCurrentRank;
}

QRect RankButton::SegmentRect(int width, int height, int count, int index)
{
    if (count <= 0 || index < 0 || index >= count)
        return QRect();
    // Integer division leaves any remainder unused at the right. Width 150 with 3 segments gives
    // (150 - 12) / 3 = 46, at x 0, 52 and 104.
    const int segment = (width - kSegmentGap * (count - 1)) / count;
    return QRect(index * (segment + kSegmentGap), 0, segment, height);
}

QSize RankButton::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    for (const QString& text : m_listRankText)
        widest = qMax(widest, metrics.size(Qt::TextShowMnemonic, text).width());
    const QSize chrome = PushButtonChrome(this);
    const int count = qMax(1, m_iRankCount);
    // qMax keeps one segment when the count is zero or negative. With widest text 40, chrome width
    // 20 and 3 ranks, the width is 3 * 60 + 2 * 6 = 192.
    return QSize(count * (widest + chrome.width()) + kSegmentGap * (count - 1), metrics.height() + chrome.height());
}

QSize RankButton::sizeHint() const
{
    constexpr int exampleWidth = 150;
    // Only the width is raised to the example size; the height stays at the minimum.
    return minimumSizeHint().expandedTo(QSize(exampleWidth, 0));
}

int RankButton::segmentAt(const QPoint& pos) const
{
    for (int i = 0; i < m_iRankCount; ++i) {
        if (SegmentRect(width(), height(), m_iRankCount, i).contains(pos))
            return i;
    }
    return -1;
}

void RankButton::initStyleOption(QStyleOptionButton* option) const
{
    option->initFrom(this);
    option->features = QStyleOptionButton::DefaultButton;
    // Every segment starts from this option; paintEvent then changes only its rect, text and
    // highlight bits.
    option->state |= QStyle::State_Raised;
}

void RankButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Ignored, so other buttons go on to the parent widget.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Qt's release handling is skipped on purpose: a rank click is no clicked().
    setDown(false);
    // segmentAt returns -1 in the gaps and outside, which gives rank 0; that fails the range check
    // and leaves the rank unchanged.
    const int rank = segmentAt(event->pos()) + 1;
    if (rank >= 1 && rank <= m_iRankCount && rank != m_iCurrentRank)
        m_iCurrentRank = rank;
    update();
}

void RankButton::mouseMoveEvent(QMouseEvent* event)
{
    // value() yields an empty string for -1 or for a segment without a text, and an empty string
    // clears the tool tip.
    setToolTip(m_listRankText.value(segmentAt(event->pos())));
    update();
}

void RankButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws hover and focus as highlighted, so these bits carry the rank.
    const QStyle::State highlight = QStyle::State_MouseOver | QStyle::State_HasFocus;
    for (int i = 0; i < m_iRankCount; ++i) {
        option.rect = SegmentRect(width(), height(), m_iRankCount, i);
        if (i < m_listRankText.size())
            option.text = m_listRankText.at(i);
        // Rank r highlights segments 0 to r-1. Clearing the bits matters because one option is
        // reused for every segment. With rank 2 of 3, the first two are highlighted and the third
        // is plain.
        if (i + 1 <= m_iCurrentRank)
            option.state |= highlight;
        else
            option.state &= ~highlight;
        painter.drawControl(QStyle::CE_PushButton, option);
    }
}

} // namespace kivui
