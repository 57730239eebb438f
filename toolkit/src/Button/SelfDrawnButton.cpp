/*
 * Implements the segment row. SetTextList measures each shown text in the segment font, caches the
 * widths and fixes the widget width to the row. SegmentRect and segmentAt lay segments out left to
 * right from those cached widths. A left-button release makes the hit segment current through
 * SetCurIndex. paintEvent draws each measured segment with highlight bits chosen by the draw type.
 * Widths exist only after SetTextList, so until then nothing is painted and no click finds a
 * segment.
 */
#include "Button/SelfDrawnButton.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kivui {

namespace {

// The segments are measured and drawn in this font; the program maps "Arial"
// to a font of the platform at start-up.
QFont segmentFont(const QFont& base)
{
    // Starts from the widget's font, so attributes not set here carry over.
    QFont font(base);
    font.setFamily(QStringLiteral("Arial"));
    font.setWeight(QFont::Normal);
    font.setPointSize(9);
    return font;
}

void setHighlighted(QStyleOptionButton* option, bool highlighted)
{
    // The style draws these bits as highlighted. Clearing them also removes bits left by the
    // previous segment, since paintEvent reuses one option.
    const QStyle::State bits = QStyle::State_MouseOver | QStyle::State_HasFocus;
    if (highlighted)
        option->state |= bits;
    else
        option->state &= ~bits;
}

} // namespace

SelfDrawnButton::SelfDrawnButton(int count, QWidget* parent, DrawType type)
    : PushButton(parent)
    , m_drawType(type)
    , m_iButtonCount(count)
{
    // Set before any measuring, so SetTextList sizes the segments in the font they are drawn with.
    setFont(segmentFont(font()));
    // A segment is chosen with the mouse only, and the focus state draws the
    // highlighted segments: no Tab stop (whose Space would emit clicked()).
    setFocusPolicy(Qt::NoFocus);
}

SelfDrawnButton::SelfDrawnButton(QWidget* parent)
    : SelfDrawnButton(1, parent, DrawCurrent)
{
}

SelfDrawnButton::~SelfDrawnButton() = default;

int SelfDrawnButton::SegmentWidth(const QFont& font, const QString& text)
{
    // A text advancing 24 pixels takes a 34-pixel segment.
    return QFontMetrics(font).horizontalAdvance(text) + kTextMargin;
}

QRect SelfDrawnButton::SegmentRect(const QList<int>& widths, int index, int height)
{
    if (index < 0 || index >= widths.size())
        return QRect();
    // Each earlier segment adds its width plus one gap. With widths {34, 40, 28}, index 2 starts
    // at 2 * 6 + 74 = 86.
    int x = kSegmentGap * index;
    for (int i = 0; i < index; ++i)
        x += widths.at(i);
    return QRect(x, 0, widths.at(index), height);
}

int SelfDrawnButton::RowWidth(const QList<int>& widths, int count)
{
    // Counts one gap per segment, the last one included, so the first two of {34, 40, 28} need 12
    // + 74 = 86 pixels. A count beyond the list adds gaps but no widths.
    int width = kSegmentGap * count;
    for (int i = 0; i < count && i < widths.size(); ++i)
        width += widths.at(i);
    return width;
}

void SelfDrawnButton::SetTextList(const QStringList& texts)
{
    m_listText = texts;
    // Rebuilt from scratch, so afterwards the list holds one width per segment measured below.
    m_listWidth.clear();
    // Measure in the font the segments are drawn with, style sheets applied.
    ensurePolished();
    // Only the shown count is measured. A later SetCurShowCount to a larger count then finds too
    // few widths and leaves the width alone.
    for (int i = 0; i < m_iButtonCount; ++i)
        m_listWidth.append(SegmentWidth(font(), GetButtonText(i)));
    fixRowWidth(m_iButtonCount);
}

QString SelfDrawnButton::GetCurSelText() const
{
    return GetButtonText(m_iCurIndex);
}

QString SelfDrawnButton::GetButtonText(int index) const
{
    return m_listText.value(index);
}

void SelfDrawnButton::SetCurIndex(int index)
{
    // Repaints even for an unchanged index, so a click on the current segment still redraws.
    update();
    if (index == m_iCurIndex)
        return;
    m_iCurIndex = index;
    emit SignalCurChanged();
}

void SelfDrawnButton::SetCurShowCount(int count)
{
    if (count == m_iButtonCount)
        return;
    m_iButtonCount = count;
    m_iCurIndex = 0;
    // Only a count that SetTextList has already measured can be laid out. Otherwise the width and
    // the painted segments stay with the measured ones until SetTextList runs again.
    if (m_listWidth.size() >= count) {
        fixRowWidth(count);
        update();
    }
}

void SelfDrawnButton::SetButtonCount(int count)
{
    // SetTextList reads this count to decide how many texts it measures and how wide the row
    // becomes.
    m_iButtonCount = count;
}

void SelfDrawnButton::SetDrawType(DrawType type)
{
    m_drawType = type;
}

void SelfDrawnButton::fixRowWidth(int count)
{
    // A fixed width stops layouts from stretching the row; extra room would lie after the last
    // segment, where no click lands.
    setFixedWidth(RowWidth(m_listWidth, count));
}

void SelfDrawnButton::initStyleOption(QStyleOptionButton* option) const
{
    option->initFrom(this);
    option->features = QStyleOptionButton::DefaultButton;
    option->state |= QStyle::State_Raised;
}

int SelfDrawnButton::segmentAt(const QPoint& pos) const
{
    for (int i = 0; i < m_iButtonCount; ++i) {
        // The gaps and the room after the last segment belong to no segment, so a click there
        // returns -1.
        if (SegmentRect(m_listWidth, i, height()).contains(pos))
            return i;
    }
    return -1;
}

void SelfDrawnButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Ignored, so right and middle clicks go on to the parent widget.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Qt's release handling is skipped on purpose: the choice is reported by
    // SignalCurChanged() alone, never by clicked().
    setDown(false);
    const int index = segmentAt(event->pos());
    // A click in a gap changes nothing but still repaints.
    if (index >= 0)
        SetCurIndex(index);
    update();
}

void SelfDrawnButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Both bounds are needed, because the shown count can exceed the measured widths after
    // SetButtonCount or SetCurShowCount.
    for (int i = 0; i < m_iButtonCount && i < m_listWidth.size(); ++i) {
        option.rect = SegmentRect(m_listWidth, i, height());
        option.text = GetButtonText(i);
        // With current index 2, DrawCurrent highlights segment 2 alone, and DrawUpToCurrent
        // highlights segments 0, 1 and 2.
        if (m_drawType == DrawCurrent)
            setHighlighted(&option, i == m_iCurIndex);
        else if (m_drawType == DrawUpToCurrent)
            setHighlighted(&option, i <= m_iCurIndex);
        painter.drawControl(QStyle::CE_PushButton, option);
    }
}

} // namespace kivui
