#ifndef KIVUI_CHARTVIEW_H
#define KIVUI_CHARTVIEW_H

#include "Core/LumoraGlobal.h"
#include "TimeLine/AxisPanel.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QPixmap>
#include <QString>

namespace kivui {

class PushButton;
class QStyleOptionTimeSlider;
class ToolButton;

// The widget that shows an axis panel: it paints the panel's series into an
// off-screen pixmap on resize and on every custom event (the time sliders post
// one to have it redrawn), and blits that pixmap on each paint event with the
// middle line over it. The colours reach the series in a fresh style option
// per repaint; a concrete view adds its own settings in InitStyleOption.
// The zoom and calendar buttons are children of the view.
class LUMORA_EXPORT ChartView : public QFrame, public AxisPanel
{
    Q_OBJECT
    Q_PROPERTY(QColor m_colorAxisName READ GetAxisNameColor WRITE SetAxisNameColor)
    Q_PROPERTY(QColor m_colorAxisText READ GetAxisTextColor WRITE SetAxisTextColor)
    Q_PROPERTY(QColor m_colorAxisSmallText READ GetAxisSmallTextColor WRITE SetAxisSmallTextColor)
    Q_PROPERTY(QColor m_colorScaleLine READ GetScaleLineColor WRITE SetScaleLineColor)
    Q_PROPERTY(QColor m_colorMidLineTimeText READ GetMidLineTimeTextColor WRITE SetMidLineTimeTextColor)
    Q_PROPERTY(bool m_bShowMidLine READ IsShowMidLine WRITE SetShowMidLine)
    Q_PROPERTY(QColor m_colorMidLine READ GetMidLineColor WRITE SetMidLineColor)
    Q_PROPERTY(QColor m_colorMouseText READ GetMouseTextColor WRITE SetMouseTextColor)
    Q_PROPERTY(QColor m_colorTag MEMBER m_colorTag)

public:
    explicit ChartView(QWidget* parent = nullptr);
    ~ChartView() override;

    // Stored for the owner; the view draws no middle text itself.
    void SetMidText(const QString& text);
    QString GetMidText() const;
    // Emits SignalCalendarDateChanged first when the date changes, then shows
    // the time on the calendar button.
    void SetCalendarTime(const QDateTime& time);
    QDateTime GetCalendarTime() const;
    void SetCalendarHide(bool hide);

    QColor GetAxisNameColor() const;
    void SetAxisNameColor(const QColor& color);
    QColor GetAxisTextColor() const;
    void SetAxisTextColor(const QColor& color);
    QColor GetAxisSmallTextColor() const;
    void SetAxisSmallTextColor(const QColor& color);
    QColor GetScaleLineColor() const;
    void SetScaleLineColor(const QColor& color);
    QColor GetMidLineTimeTextColor() const;
    void SetMidLineTimeTextColor(const QColor& color);
    bool IsShowMidLine() const;
    void SetShowMidLine(bool show);
    QColor GetMidLineColor() const;
    void SetMidLineColor(const QColor& color);
    QColor GetMouseTextColor() const;
    void SetMouseTextColor(const QColor& color);

    // The chart and panel rectangles from the current size, without painting.
    void InitChart();
    // The off-screen picture of the last repaint (null for an empty view).
    QPixmap GetPixmap() const;

    using AxisPanel::Draw;
    // Rebuilds the off-screen picture and schedules a widget update.
    virtual void RepaintPixmap();
    virtual void InitStyleOption(QStyleOptionTimeSlider* option) const = 0;
    // The style option of this view, then the panel's draw with it.
    virtual void Draw(QPainter* painter);
    // The concrete view's style option with the view's own colours.
    void FillStyleOption(QStyleOptionTimeSlider* option) const;
    // Drawn on the widget over the picture: the middle line.
    virtual void PaintOtherEvent(QPainter* painter);

signals:
    void SignalZoomIn();
    void SignalZoomOut();
    void SignalMoveRight();
    void SignalMoveLeft();
    void SignalDelayRelease();
    void SignalCalendarBtnClicked();
    void SignalCalendarDateChanged(QDate date);

protected:
    // Fixes the calendar button at width x height, grown whenever its text,
    // font or style needs more, so the time always shows whole.
    void SetCalendarButtonSize(int width, int height);
    // Puts the calendar button in its place; called whenever the button or
    // the view changes size.
    virtual void PlaceCalendarButton();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    int m_nLeftMargin = 9;
    int m_nRightMargin = 9;
    QString m_strMidText;
    ToolButton* m_pZoomInBtn;
    ToolButton* m_pZoomOutBtn;
    PushButton* m_pCalendarBtn;
    QPixmap m_pixmap;
    QDateTime m_calendarTime;

private:
    void applyChartRects();
    void fitCalendarButton();

    QSize m_calendarBtnSize { 0, 0 };

    QColor m_colorAxisName { 114, 114, 114 };
    QColor m_colorAxisText { 150, 150, 150 };
    QColor m_colorAxisSmallText { 81, 81, 81 };
    QColor m_colorScaleLine { 114, 114, 114 };
    QColor m_colorMidLineTimeText { Qt::white };
    bool m_bShowMidLine = true;
    QColor m_colorMidLine { Qt::yellow };
    QColor m_colorMouseText { Qt::white };
    QColor m_colorTag { 131, 131, 131 };
};

} // namespace kivui

#endif // KIVUI_CHARTVIEW_H
