#ifndef KIVUI_RANKBUTTON_H
#define KIVUI_RANKBUTTON_H

#include "Button/PushButton.h"

#include <QRect>
#include <QStringList>

class QStyleOptionButton;

namespace kivui {

// A row of equal segments showing a level, by default "Low", "Middle" and
// "High". The segments up to the current rank are highlighted, a left click
// selects a rank, and hovering shows the segment's text as tool tip. Nothing
// is emitted for a new rank (not even clicked()): callers read GetCurrentRank().
// It takes no keyboard focus.
class LUMORA_EXPORT RankButton : public PushButton
{
    Q_OBJECT

public:
    static constexpr int kSegmentGap = 6;

    explicit RankButton(QWidget* parent = nullptr);
    ~RankButton() override;

    // None of the setters repaints; the next paint shows the change.
    void SetRankCount(int count);
    int GetRankCount() const { return m_iRankCount; }
    void SetRankTextList(const QStringList& texts);
    // Ranks run from 1 to the rank count; other values are ignored.
    void SetCurrentRank(int rank);
    int GetCurrentRank() const;

    // The rectangle of segment `index` (0-based) of `count` equal segments in
    // a row `width` by `height` pixels.
    static QRect SegmentRect(int width, int height, int count, int index);

    // Wide enough for the longest rank text in every segment, and at least
    // the 150 pixels of the documents' example.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    virtual void initStyleOption(QStyleOptionButton* option) const;

private:
    // The 0-based segment under `pos`, or -1.
    int segmentAt(const QPoint& pos) const;

    int m_iRankCount = 3;
    int m_iCurrentRank = 1;
    QStringList m_listRankText;
};

} // namespace kivui

#endif // KIVUI_RANKBUTTON_H
