#ifndef KIVUI_SINGLECHARTVIEW_H
#define KIVUI_SINGLECHARTVIEW_H

#include "TimeLine/ChartView.h"

#include <QPixmap>

namespace kivui {

// The chart view of the one-row time slider: the groove and tag pictures, and
// zoom buttons that show only in the maximised form, in its wide right margin.
class LUMORA_EXPORT SingleChartView : public ChartView
{
    Q_OBJECT
    Q_PROPERTY(QPixmap m_pixGroove READ GetGroovePixmap WRITE SetGroovePixmap)
    Q_PROPERTY(QPixmap m_pixTag READ GetTagPixmap WRITE SetTagPixmap)

public:
    explicit SingleChartView(QWidget* parent = nullptr);
    ~SingleChartView() override;

    // Margins 24 and 100, zoom buttons placed in the right margin and shown.
    void ShowMaxsize();
    // Margins 24 and 8, zoom buttons placed and hidden.
    void ShowNormalSize();
    // Places the zoom buttons for the current margin, without repainting.
    void UpdateState();

    // Both setters repaint.
    void SetGroovePixmap(const QPixmap& pixmap);
    QPixmap GetGroovePixmap() const;
    void SetTagPixmap(const QPixmap& pixmap);
    QPixmap GetTagPixmap() const;

    void InitStyleOption(QStyleOptionTimeSlider* option) const override;

protected:
    void PlaceCalendarButton() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap m_pixGroove;
    QPixmap m_pixTag;
};

} // namespace kivui

#endif // KIVUI_SINGLECHARTVIEW_H
