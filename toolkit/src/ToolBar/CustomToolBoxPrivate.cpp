/*
 * Holds the tool box's pages as button-and-widget pairs in a list, mirrored by a vertical layout
 * on the tool box with no margins or spacing. Lookups by index or widget return pointers into the
 * list, valid only until the list changes. Relayout rebuilds the layout from the list,
 * OnWidgetDestroyed removes one pair, and OnButtonClicked maps a clicked button back to its page
 * index.
 */
#include "ToolBar/CustomToolBoxPrivate_p.h"

#include "ToolBar/CToolBoxButton.h"
#include "ToolBar/CustomToolBox.h"

#include <QVBoxLayout>

namespace kivui {

CustomToolBoxPrivate::CustomToolBoxPrivate(CustomToolBox* toolBox)
    : q(toolBox)
    , layout(newLayout(toolBox))
{
}

CustomToolBoxPrivate::~CustomToolBoxPrivate() = default;

QVBoxLayout* CustomToolBoxPrivate::newLayout(QWidget* toolBox)
{
    auto* box = new QVBoxLayout(toolBox);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    return box;
}

const CustomToolBoxPrivate::Page* CustomToolBoxPrivate::GetPage(QWidget* widget) const
{
    if (!widget)
        return nullptr;
    for (const Page& page : pageList) {
        if (page.widget == widget)
            return &page;
    }
    return nullptr;
}

CustomToolBoxPrivate::Page* CustomToolBoxPrivate::GetPage(int index)
{
    if (index < 0 || index >= pageList.size())
        return nullptr;
    return &pageList[index];
}

const CustomToolBoxPrivate::Page* CustomToolBoxPrivate::GetPage(int index) const
{
    if (index < 0 || index >= pageList.size())
        return nullptr;
    return &pageList.at(index);
}

void CustomToolBoxPrivate::UpdateToolBox()
{
    for (const Page& page : qAsConst(pageList)) {
        if (page.button->backgroundRole() != QPalette::Window) {
            page.button->setBackgroundRole(QPalette::Window);
            page.button->update();
        }
    }
}

void CustomToolBoxPrivate::Relayout()
{
    // Deleting the layout leaves its widgets alive as children of the tool box; the new layout
    // then adds every pair again in list order.
    delete layout;
    layout = newLayout(q);
    for (const Page& page : qAsConst(pageList)) {
        layout->addWidget(page.button);
        layout->addWidget(page.widget);
    }
}

void CustomToolBoxPrivate::OnButtonClicked()
{
    // Only meaningful when reached from CustomToolBox::OnButtonClicked while a button's clicked
    // signal is being delivered.
    const QObject* button = q->sender();
    for (const Page& page : qAsConst(pageList)) {
        if (page.button == button) {
            const int index = q->IndexOf(page.widget);
            const bool expanded = page.button->IsExpanded();
            emit q->SignalClickedItem(index);
            emit q->SignalClickedItem(index, expanded);
            return;
        }
    }
}

void CustomToolBoxPrivate::OnWidgetDestroyed(QObject* object)
{
    for (int i = 0; i < pageList.size(); ++i) {
        // Copied, because removeAt would leave a reference dangling before the button is deleted.
        const Page page = pageList.at(i);
        // Compared as objects: the widget may be half destroyed already.
        if (static_cast<QObject*>(page.widget) != object)
            continue;
        layout->removeWidget(page.widget);
        layout->removeWidget(page.button);
        pageList.removeAt(i);
        // Deleted only after leaving the list and layout, so nothing still points to it.
        delete page.button;
        return;
    }
}

} // namespace kivui
