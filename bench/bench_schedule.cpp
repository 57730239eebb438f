// Dragging a segment on a crowded schedule day: 1,000 move steps of one
// segment among 500 and among 1,000 segments (the growth shows whether a step
// costs in proportion to the day's segments, not more), and the same steps
// on a plain QGraphicsScene whose movable rectangles Qt drags itself.

#include "Schedule/ScheduleDayScene.h"
#include "Schedule/ScheduleTimeItem.h"
#include "TestSupport/TestSupport.h"

#include <QTime>

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include <cstdio>

namespace {

const int Repetitions = 5;
const int Steps = 1000;
const int Spacing = 20; // each segment 10 pixels wide, 10 pixels apart
const int SegmentWidth = 10;
const qreal Height = 14;

void sendMouse(
    QGraphicsScene* scene, QEvent::Type type, const QPointF& pos, const QPointF& down, Qt::MouseButtons buttons)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(pos);
    event.setScreenPos(pos.toPoint());
    event.setButtonDownScenePos(Qt::LeftButton, down);
    event.setButtonDownScreenPos(Qt::LeftButton, down.toPoint());
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(buttons);
    QApplication::sendEvent(scene, &event);
}

// Presses the middle item's body, moves one pixel right and back `Steps`
// times, releases.
void dragMiddle(QGraphicsScene* scene, int count)
{
    const QPointF press((count / 2) * Spacing + SegmentWidth / 2, Height / 2);
    sendMouse(scene, QEvent::GraphicsSceneMousePress, press, press, Qt::LeftButton);
    for (int i = 1; i <= Steps; ++i)
        sendMouse(scene, QEvent::GraphicsSceneMouseMove, press + QPointF(i % 2, 0), press, Qt::LeftButton);
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, press, press, Qt::NoButton);
}

// A day `count` segments wide, one segment every `Spacing` pixels, each made
// as the scene makes segments for stored records.
double oursMs(int count)
{
    kivui::ScheduleDayScene scene(0, 0, count * Spacing, Height);
    for (int i = 0; i < count; ++i)
        scene.AddTimeItem(QTime(0, 0), QTime(23, 59), kivui::ScheduleData::Continuous);
    const QList<QGraphicsItem*> items = scene.items(Qt::AscendingOrder);
    for (int i = 0; i < items.size(); ++i) {
        auto* segment = static_cast<kivui::ScheduleTimeItem*>(items.at(i)->toGraphicsObject());
        segment->SetGeometry(i * Spacing, SegmentWidth, QTime(), QTime(), false);
    }
    return TestSupport::minimumMs(Repetitions, [&] { dragMiddle(&scene, count); });
}

double peerMs(int count)
{
    QGraphicsScene scene(0, 0, count * Spacing, Height);
    for (int i = 0; i < count; ++i) {
        auto* item = scene.addRect(0, 0, SegmentWidth, Height);
        item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
        item->setPos(i * Spacing, 0);
    }
    return TestSupport::minimumMs(Repetitions, [&] { dragMiddle(&scene, count); });
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const double ours500 = oursMs(500);
    const double ours1000 = oursMs(1000);
    const double peer500 = peerMs(500);
    std::printf("%d steps, 500 segments    ours %9.3f ms  peer %9.3f ms\n", Steps, ours500, peer500);
    std::printf("%d steps, 1000 segments   ours %9.3f ms\n", Steps, ours1000);
    std::printf("ratio schedule growth: %.2f (ours 1000 segments %.3f ms, 500 segments %.3f ms)\n", ours1000 / ours500,
        ours1000, ours500);
    TestSupport::printRatio("schedule move", ours500, peer500, 3);
    return 0;
}
