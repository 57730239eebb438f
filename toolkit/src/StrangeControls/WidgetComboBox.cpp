#include "StrangeControls/WidgetComboBox.h"

#include "ComboBox/ComboPopupGeometry_p.h"
#include "Core/ScreenGeometry_p.h"
#include "StrangeControls/HeightItemDelegate.h"

#include <QFrame>
#include <QResizeEvent>

namespace kivui {

WidgetComboBox::WidgetView::WidgetView(QWidget* parent)
    : QListView(parent)
{
}

WidgetComboBox::WidgetView::~WidgetView()
{
    delete m_delegate;
}

void WidgetComboBox::WidgetView::setWidget(QWidget* widget, int height)
{
    Q_ASSERT_X(model(), "src/StrangeControls/WidgetComboBox setWidget", "model() != NULL");
    Q_ASSERT_X(widget, "src/StrangeControls/WidgetComboBox setWidget", "w != NULL");
    if (!model() || !widget)
        return;

    const bool embedded = model()->rowCount() == 1 && indexWidget(model()->index(0, 0)) == widget;
    if (!embedded) {
        while (model()->rowCount() > 0)
            model()->removeRow(0);
        model()->insertRow(0);
    }
    // The delegate is replaced after the view stopped using the old one.
    HeightItemDelegate* old = m_delegate;
    m_delegate = new HeightItemDelegate(height);
    setItemDelegateForRow(0, m_delegate);
    delete old;
    if (embedded)
        doItemsLayout();
    else
        setIndexWidget(model()->index(0, 0), widget);
}

WidgetComboBox::WidgetComboBox(QWidget* parent)
    : QComboBox(parent)
    , m_view(new WidgetView(this))
{
    setView(m_view);
}

WidgetComboBox::~WidgetComboBox() = default;

WidgetComboBox::WidgetView* WidgetComboBox::widgetView() const
{
    return m_view;
}

void WidgetComboBox::setComboWidget(QWidget* widget, int controlHeight)
{
    m_view->setWidget(widget, controlHeight);
    if (!widget)
        return;
    widget->setFixedHeight(controlHeight);
    m_view->setFixedHeight(controlHeight);
    m_widget = widget;
}

void WidgetComboBox::fitWidget(int boxWidth)
{
    // As wide as the box, or as the widget asks where the box is narrower
    // (within the screen): squeezed to a narrow box, the client's widget
    // would cut its own contents. The list holds it whole, frames and all,
    // as Qt opens the list no narrower than the view's least width.
    if (!m_widget)
        return;
    const int frame = 2 * m_view->frameWidth();
    int around = frame;
    if (const auto* container = qobject_cast<const QFrame*>(m_view->parentWidget()))
        around += 2 * container->frameWidth();
    const int screen = ScreenAvailableArea(this).width();
    const int width = ComboPopupWidth(boxWidth, m_widget->sizeHint().width(), screen > 0 ? screen - around : boxWidth);
    m_widget->setFixedWidth(width);
    m_view->setMinimumWidth(width + frame);
}

void WidgetComboBox::showPopup()
{
    // The widget may ask for another width since the box was last resized.
    fitWidget(width());
    QComboBox::showPopup();
    KeepComboListOnScreen(this);
}

void WidgetComboBox::resizeEvent(QResizeEvent* event)
{
    fitWidget(event->size().width());
    QComboBox::resizeEvent(event);
}

} // namespace kivui
