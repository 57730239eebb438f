#ifndef TESTSUPPORT_TEXTRECORDER_H
#define TESTSUPPORT_TEXTRECORDER_H

#include <QList>
#include <QPaintDevice>
#include <QRectF>
#include <QSize>
#include <QStringList>

#include <memory>

namespace TestSupport {

// A paint device that keeps the texts drawn on it, in order, and the box each
// run takes on the device (its advance by its font's ascent and descent).
class TextRecorder : public QPaintDevice
{
public:
    struct Run
    {
        QString text;
        QRectF box;
    };

    explicit TextRecorder(const QSize& size);
    ~TextRecorder() override;

    QPaintEngine* paintEngine() const override;
    QStringList texts() const;
    QList<Run> runs() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;

    QSize m_size;
    std::unique_ptr<Engine> m_engine;
};

} // namespace TestSupport

#endif // TESTSUPPORT_TEXTRECORDER_H
