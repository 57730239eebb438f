#ifndef KIVUI_WIDGETCOMBOBOX_H
#define KIVUI_WIDGETCOMBOBOX_H

#include "Core/LumoraGlobal.h"

#include <QComboBox>
#include <QListView>
#include <QPointer>

namespace kivui {

class HeightItemDelegate;

// A combo box whose drop-down shows one widget of the client's in place of a
// list: the list has one row whose cell holds the widget, and the list, the
// row and the widget share one fixed height. The widget follows the combo
// box's width from the first resize after it was embedded, or takes the
// width it asks for (within the screen) where the box is narrower. The
// closed combo box shows whatever text the client gives it.
class LUMORA_EXPORT WidgetComboBox : public QComboBox
{
    Q_OBJECT

public:
    // The drop-down list: one row holding the widget. (moc gives nested
    // classes no meta object of their own.)
    class LUMORA_EXPORT WidgetView : public QListView
    {
    public:
        explicit WidgetView(QWidget* parent = nullptr);
        ~WidgetView() override;

        // Makes `widget` the cell of the only row, `height` high. The rows
        // before go, and a different widget embedded before goes with its
        // row; the widget already embedded stays and only takes the height.
        void setWidget(QWidget* widget, int height);

    private:
        HeightItemDelegate* m_delegate = nullptr;
    };

    explicit WidgetComboBox(QWidget* parent = nullptr);
    ~WidgetComboBox() override;

    WidgetView* widgetView() const;
    void showPopup() override;

public slots:
    // Embeds `widget` (the drop-down list takes it) with the control height.
    // Items added before are lost.
    void setComboWidget(QWidget* widget, int controlHeight = 28);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitWidget(int boxWidth);

    WidgetView* m_view;
    QPointer<QWidget> m_widget;
};

} // namespace kivui

#endif // KIVUI_WIDGETCOMBOBOX_H
