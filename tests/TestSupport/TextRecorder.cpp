/*
 * A paint device for tests that draws nothing and records each text run painted on it. Its private
 * engine accepts every paint call and keeps the painter's latest transform through updateState. On
 * each drawTextItem it appends the text and its device box to a list, which texts() and runs()
 * read back in paint order. The size given to the constructor sets the device metrics.
 */
#include "TestSupport/TextRecorder.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QTransform>

#include <climits>

namespace TestSupport {

class TextRecorder::Engine : public QPaintEngine
{
public:
    Engine()
        : QPaintEngine(AllFeatures)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Only a dirty transform is copied, and the stored one then applies to every later text until
    // the painter changes it again.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyTransform)
            transform = state.transform();
    }
    void drawPath(const QPainterPath&) override { }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawTextItem(const QPointF& baseline, const QTextItem& item) override
    {
        const QFontMetricsF metrics(item.font());
        // The box starts at the baseline's x and rises by the ascent, so a baseline at (10, 20)
        // with ascent 12 gives a top of 8. Its height is ascent plus descent, and its width is the
        // text's advance in that font.
        const QRectF box(baseline.x(), baseline.y() - metrics.ascent(), metrics.horizontalAdvance(item.text()),
            metrics.ascent() + metrics.descent());
        runs.append({ item.text(), transform.mapRect(box) });
    }
    Type type() const override { return User; }

    QTransform transform;
    QList<Run> runs;
};

TextRecorder::TextRecorder(const QSize& size)
    : m_size(size)
    , m_engine(std::make_unique<Engine>())
{
}

TextRecorder::~TextRecorder() = default;

QPaintEngine* TextRecorder::paintEngine() const
{
    return m_engine.get();
}

QStringList TextRecorder::texts() const
{
    QStringList texts;
    for (const Run& run : m_engine->runs)
        texts << run.text;
    return texts;
}

QList<TextRecorder::Run> TextRecorder::runs() const
{
    return m_engine->runs;
}

int TextRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // 254/960 is 25.4 mm per inch over 96 pixels per inch, so 960 pixels give 254 mm. Integer
        // division truncates, so 100 pixels give 26 mm.
        return m_size.width() * 254 / 960;
    case PdmHeightMM:
        return m_size.height() * 254 / 960;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        // Every metric not listed above gets 96, the same per-inch figure the millimetre sizes
        // use.
        return 96; // the resolutions
    }
}

} // namespace TestSupport
