#ifndef LOOK_PAINTRECORD_H
#define LOOK_PAINTRECORD_H

// What a widget paints by itself: the widget is painted (without its
// children) into a recording device that notes every picture it draws and,
// for every text run, its box in the painter's font (QFontMetricsF) and the
// room it was drawn into (the painter's clip, the widget's own rectangle and
// what its ancestors leave of it). Styles and style sheets clip a label's or
// a button's text to its contents rectangle, so a run whose box leaves its
// room is cut on screen.

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;
class QWidget;

namespace Look {

struct TextRun
{
    QString text;
    QRectF box; // widget coordinates: advance x (ascent + descent)
    QRectF room; // widget coordinates
    bool underlined = false;
};

struct PaintRecord
{
    QList<TextRun> texts; // in paint order
    int pictures = 0; // pixmaps and images drawn
};

PaintRecord paintRecord(QWidget* widget);

// What `paint` draws with a painter set up as `model`'s own (pen, font and
// background), on a device of `model`'s size and resolution: for widgets
// that paint into a pixmap of their own and show only that.
PaintRecord recordPainting(QWidget* model, const std::function<void(QPainter*)>& paint);

// The runs whose box leaves its room by more than a pixel, each described as
// "<text> needs WxH, has WxH" for a failure message.
QStringList cutTexts(const PaintRecord& record);
QStringList cutTexts(QWidget* widget);

// The part of `widget`'s rectangle that its ancestors up to its window show,
// in its own coordinates.
QRect shownRect(const QWidget* widget);

} // namespace Look

#endif // LOOK_PAINTRECORD_H
