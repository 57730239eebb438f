#ifndef KIVUI_MULTICHARTVIEW_H
#define KIVUI_MULTICHARTVIEW_H

#include "TimeLine/ChartView.h"

#include <QStringList>

namespace kivui {

// The chart view of the multi-row time slider: backgrounds, grid and marquee
// colours on top of the base view's, settable from style sheets. The
// properties have no accessor functions; the slider reads them as members.
class LUMORA_EXPORT MultiChartView : public ChartView
{
    Q_OBJECT
    Q_PROPERTY(QColor m_colorTopBackground MEMBER m_colorTopBackground)
    Q_PROPERTY(QColor m_colorGridLine MEMBER m_colorGridLine)
    Q_PROPERTY(QColor m_colorLeftChartBackground MEMBER m_colorLeftChartBackground)
    Q_PROPERTY(QColor m_colorRightChartBackground MEMBER m_colorRightChartBackground)
    Q_PROPERTY(QColor m_colorSelectGridLine MEMBER m_colorSelectGridLine)
    Q_PROPERTY(bool m_bOpenSelectRect MEMBER m_bOpenSelectRect)
    Q_PROPERTY(QColor m_colorSelectRect MEMBER m_colorSelectRect)
    Q_PROPERTY(qreal m_dSelectRectOpacity MEMBER m_dSelectRectOpacity)

public:
    explicit MultiChartView(QWidget* parent = nullptr);
    ~MultiChartView() override;

    // Kept for the owner; the names on screen are the background series'.
    void SetChartNames(const QStringList& names);
    // The compact form: no calendar button, smaller zoom buttons, a right
    // margin of 50.
    void SetShowSimplifyMode();
    void GetMargins(int& left, int& right) const;

    void InitStyleOption(QStyleOptionTimeSlider* option) const override;
    // The series, then the row names over the recordings of their rows.
    void Draw(QPainter* painter) override;

    QColor m_colorTopBackground { Qt::black };
    QColor m_colorGridLine { Qt::black };
    QColor m_colorLeftChartBackground;
    QColor m_colorRightChartBackground;
    QColor m_colorSelectGridLine { Qt::red };
    bool m_bOpenSelectRect = false;
    QColor m_colorSelectRect { 84, 90, 93 };
    qreal m_dSelectRectOpacity = 0.7;

signals:
    void SignalFilterBtnClicked();

protected:
    void PlaceCalendarButton() override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButtons();

    QStringList m_listChartNames;
    bool m_bSimplifyMode = false;
};

} // namespace kivui

#endif // KIVUI_MULTICHARTVIEW_H
