#ifndef KIVUI_QRWIDGET_H
#define KIVUI_QRWIDGET_H

#include "Core/LumoraGlobal.h"
#include "Widgets/QtQrEncode.h"
#include "Widgets/Widget.h"

namespace kivui {

// Shows the QR symbol of its text over the whole widget. It paints no
// background of its own: the quiet zone and the light modules show what lies
// behind it. Each dark module gets a one-pixel black outline, so it reaches one
// pixel further right and down than its cell.
class LUMORA_EXPORT QRWidget : public Widget, public QtQrEncode
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit QRWidget(QWidget* parent = nullptr);
    ~QRWidget() override;

    QString text() const;
    // Encodes the text, emits textChanged (also for the same text) and repaints at once.
    void setText(const QString& text);

signals:
    void textChanged(QString value);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kivui

#endif // KIVUI_QRWIDGET_H
