#ifndef KIVUI_CHECKWIDGET_H
#define KIVUI_CHECKWIDGET_H

#include "Core/LumoraGlobal.h"
#include "Widgets/Widget.h"

#include <QImage>
#include <QPixmap>

#include <memory>

class QToolButton;
namespace Ui {
class CheckWidget;
}

namespace kivui {

// A selectable picture tile: a background picture stretched over the tile
// under one checkable tool button ("m_btnClick") that covers it all. Style
// sheets make the button transparent while unchecked and draw a selection
// frame while checked. The button's clicks come out as the tile's signals.
class LUMORA_EXPORT CheckWidget : public Widget
{
    Q_OBJECT

public:
    // The picture holder under the button ("m_borderWidget").
    class BackWidget : public QWidget
    {
    public:
        explicit BackWidget(QWidget* parent = nullptr);
        void setPicture(const QPixmap& picture);

    protected:
        void paintEvent(QPaintEvent* event) override;

    private:
        QPixmap m_picture;
    };

    explicit CheckWidget(QWidget* parent = nullptr);
    ~CheckWidget() override;

    bool isCheckable() const;
    bool isChecked() const;

signals:
    void clicked(bool checked);
    // Whenever the checked state changes, by a click or by setChecked.
    void toggle();
    void pressed();
    void released();

public slots:
    // Does not emit clicked.
    void setChecked(bool checked);
    // Shown from the next repaint of the tile; no repaint is requested.
    void setBackgroundImage(QImage image);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    const std::unique_ptr<Ui::CheckWidget> ui;
    BackWidget* m_backWidget;
    QToolButton* m_btnClick;
};

} // namespace kivui

#endif // KIVUI_CHECKWIDGET_H
