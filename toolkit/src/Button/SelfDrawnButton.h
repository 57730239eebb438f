#ifndef KIVUI_SELFDRAWNBUTTON_H
#define KIVUI_SELFDRAWNBUTTON_H

#include "Button/PushButton.h"

#include <QList>
#include <QRect>
#include <QStringList>

class QStyleOptionButton;

namespace kivui {

// A row of text segments drawn by the style, each as a push button of its own,
// of which one is current. A left click on a segment makes it current and
// emits SignalCurChanged(); the button itself never emits clicked(). It takes
// no keyboard focus. The pagers build their rows of page numbers from it.
class LUMORA_EXPORT SelfDrawnButton : public PushButton
{
    Q_OBJECT

public:
    enum DrawType : int {
        DrawCurrent = 0, // only the current segment is highlighted
        DrawUpToCurrent = 1, // every segment from the first to the current one
    };
    Q_ENUM(DrawType)

    // Room between two segments and after the last one.
    static constexpr int kSegmentGap = 6;
    // Room around a segment's text.
    static constexpr int kTextMargin = 10;

    SelfDrawnButton(int count, QWidget* parent, DrawType type);
    // One segment, only the current one highlighted.
    explicit SelfDrawnButton(QWidget* parent = nullptr);
    ~SelfDrawnButton() override;

    // Stores the texts and fixes the button's width to fit the shown segments.
    // A segment without a text is measured and drawn as empty.
    void SetTextList(const QStringList& texts);
    // The current segment's text; empty when the index lies outside the texts.
    QString GetCurSelText() const;
    // A segment's text; empty outside the texts.
    QString GetButtonText(int index) const;
    // Repaints; a new index is stored and reported by SignalCurChanged()
    // before this returns. The index is not range-checked.
    void SetCurIndex(int index);
    int GetCurIndex() const { return m_iCurIndex; }
    // Changes the number of shown segments: segment 0 becomes current without
    // a signal, and the width is refitted when that many texts are measured.
    void SetCurShowCount(int count);
    // Stores the number of shown segments and nothing else.
    void SetButtonCount(int count);
    int GetButtonCount() const { return m_iButtonCount; }
    // Takes effect at the next paint.
    void SetDrawType(DrawType type);

    // The measured width of the text of one segment in `font`.
    static int SegmentWidth(const QFont& font, const QString& text);
    // The rectangle of segment `index` in a row of segments of `widths`,
    // `height` pixels high; a null rectangle outside the row.
    static QRect SegmentRect(const QList<int>& widths, int index, int height);
    // The width that shows the first `count` of `widths`.
    static int RowWidth(const QList<int>& widths, int count);

signals:
    void SignalCurChanged();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void initStyleOption(QStyleOptionButton* option) const;

private:
    int segmentAt(const QPoint& pos) const;
    void fixRowWidth(int count);

    DrawType m_drawType = DrawCurrent;
    int m_iCurIndex = 0;
    int m_iButtonCount = 1;
    QStringList m_listText;
    QList<int> m_listWidth;
};

} // namespace kivui

#endif // KIVUI_SELFDRAWNBUTTON_H
