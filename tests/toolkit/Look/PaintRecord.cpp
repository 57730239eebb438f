/*
 * Measures, without drawing anything, where a widget's painting puts its text and how many
 * pictures it draws. A paint device sized and resolved like the widget hands painting to an engine
 * that counts pixmaps and images and stores each text run's device box beside the room the clip
 * and device bounds leave it. paintRecord renders a widget onto such a device, recordPainting runs
 * a given paint function with the widget's pen, background and font, and both then cut each room
 * to what the widget's ancestors show. cutTexts reports each non-blank run whose box leaves its
 * room by more than a pixel.
 */
#include "PaintRecord.h"

#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QTextItem>
#include <QWidget>

namespace Look {
namespace {

// Draws nothing; notes the pictures, the text runs and where they may show.
class RecordingEngine : public QPaintEngine
{
public:
    // Claiming every feature keeps QPainter from emulating primitives itself, so calls reach the
    // overrides below as they were made.
    RecordingEngine()
        : QPaintEngine(AllFeatures)
    {
    }

    PaintRecord record;
    // The whole device in device pixels, set by RecordingDevice; each text's room starts from it.
    QRectF bounds;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override { }
    Type type() const override { return User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++record.pictures; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        ++record.pictures;
    }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { ++record.pictures; }
    void drawPath(const QPainterPath&) override { }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { }
    void drawRects(const QRectF*, int) override { }
    void drawRects(const QRect*, int) override { }
    void drawLines(const QLineF*, int) override { }
    void drawLines(const QLine*, int) override { }
    void drawEllipse(const QRectF&) override { }
    void drawEllipse(const QRect&) override { }
    void drawPoints(const QPointF*, int) override { }
    void drawPoints(const QPoint*, int) override { }

    void drawTextItem(const QPointF& origin, const QTextItem& item) override
    {
        // The box runs from the baseline origin up by the ascent and down by the descent, as wide
        // as the text's advance: origin (10, 20), ascent 12, descent 3, advance 40 gives (10, 8)
        // 40x15, then mapped to device pixels.
        const QFontMetricsF metrics(item.font(), paintDevice());
        const QRectF box(origin.x(), origin.y() - metrics.ascent(), metrics.horizontalAdvance(item.text()),
            metrics.ascent() + metrics.descent());
        const QTransform toDevice = painter()->deviceTransform();
        QRectF room = bounds;
        // The clip is in logical coordinates, so it goes through the device transform before
        // cutting the room.
        if (painter()->hasClipping())
            room &= toDevice.mapRect(painter()->clipBoundingRect());
        const bool underlined = item.font().underline() || (item.renderFlags() & QTextItem::Underline);
        record.texts.append({ item.text(), toDevice.mapRect(box), room, underlined });
    }
};

// A paint device of a widget's size and resolution, painted by the engine above.
class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(const QWidget* model)
        : m_model(model)
    {
        m_engine.bounds = QRectF(QPointF(0, 0), model->size());
    }

    // The engine is mutable because this getter is const yet must hand it out for painting.
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const PaintRecord& record() const { return m_engine.record; }

protected:
    // Mirrors the model's size and dpi so fonts measure as on the widget; a pixel ratio of 1 makes
    // device pixels widget pixels.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_model->width();
        case PdmHeight:
            return m_model->height();
        case PdmWidthMM:
            return m_model->widthMM();
        case PdmHeightMM:
            return m_model->heightMM();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_model->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_model->logicalDpiY();
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget* m_model;
    mutable RecordingEngine m_engine;
};

QString sizeText(const QSizeF& size)
{
    return QStringLiteral("%1x%2").arg(size.width(), 0, 'f', 1).arg(size.height(), 0, 'f', 1);
}

} // namespace

QRect shownRect(const QWidget* widget)
{
    QRect shown = widget->rect();
    QPoint offset;
    // Each step cuts the widget's rect by the parent's rect, moved into the widget's coordinates:
    // at (5, 5), 100x20 inside an 80x40 parent leaves (0, 0) 75x20.
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        offset += w->pos();
        // What a scroll area's viewport does not show, its scroll bars reach.
        const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget()->parentWidget());
        // A viewport whose scroll bars can move may scroll hidden parts into view, so cutting
        // stops there.
        if (area && area->viewport() == w->parentWidget()
            && (area->horizontalScrollBar()->maximum() > 0 || area->verticalScrollBar()->maximum() > 0))
            break;
        shown &= w->parentWidget()->rect().translated(-offset);
    }
    return shown;
}

namespace {

// The record of `device`, each text's room cut to what `widget`'s ancestors show.
PaintRecord shownRecord(const RecordingDevice& device, const QWidget* widget)
{
    PaintRecord record = device.record();
    const QRectF shown = shownRect(widget);
    for (TextRun& run : record.texts)
        run.room &= shown;
    return record;
}

} // namespace

PaintRecord paintRecord(QWidget* widget)
{
    // An empty widget has nothing to measure and gives an empty record.
    if (widget->size().isEmpty())
        return {};
    RecordingDevice device(widget);
    // Only DrawWindowBackground is passed, so children are not painted and the record holds this
    // widget's own painting.
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return shownRecord(device, widget);
}

PaintRecord recordPainting(QWidget* model, const std::function<void(QPainter*)>& paint)
{
    if (model->size().isEmpty())
        return {};
    RecordingDevice device(model);
    {
        QPainter painter(&device);
        painter.setPen(model->palette().color(model->foregroundRole()));
        painter.setBackground(model->palette().brush(model->backgroundRole()));
        painter.setFont(model->font());
        paint(&painter);
    }
    return shownRecord(device, model);
}

QStringList cutTexts(QWidget* widget)
{
    return cutTexts(paintRecord(widget));
}

QStringList cutTexts(const PaintRecord& record)
{
    // Under a pixel is rounding, not a cut anyone sees.
    constexpr qreal slack = 1.0;
    QStringList cuts;
    for (const TextRun& run : record.texts) {
        if (run.text.trimmed().isEmpty())
            continue;
        // With a room 100 wide from 0, a box ending at 100.6 passes and one ending at 101.2 is
        // reported.
        const QRectF allowed = run.room.adjusted(-slack, -slack, slack, slack);
        if (!allowed.contains(run.box))
            cuts << QStringLiteral("\"%1\" needs %2 at (%3, %4), has %5 at (%6, %7)")
                        .arg(run.text, sizeText(run.box.size()))
                        .arg(run.box.x(), 0, 'f', 1)
                        .arg(run.box.y(), 0, 'f', 1)
                        .arg(sizeText(run.room.size()))
                        .arg(run.room.x(), 0, 'f', 1)
                        .arg(run.room.y(), 0, 'f', 1);
    }
    return cuts;
}

} // namespace Look
