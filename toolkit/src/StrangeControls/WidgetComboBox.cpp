#include "StrangeControls/WidgetComboBox.h"

#include "StrangeControls/HeightItemDelegate.h"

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

void WidgetComboBox::resizeEvent(QResizeEvent* event)
{
    if (m_widget)
        m_widget->setFixedWidth(event->size().width());
    QComboBox::resizeEvent(event);
}

} // namespace kivui
