/*
 * Keeps a tool box's pages in CustomToolBoxPrivate's list and layout, each page being a title
 * button followed by its widget, and forwards its slots there. Inserting builds the button and
 * connects its click and the widget's destruction; removing, deleting a widget and the destructor
 * undo that destruction connection. Expanding shows the widget, marks the button, then emits
 * SignalExpandOrCollapse. The other setters and getters reach a page by index and do nothing or
 * return defaults when it is absent.
 */
#include "ToolBar/CustomToolBox.h"

#include "Core/LumoraLogging_p.h"
#include "ToolBar/CToolBoxButton.h"
#include "ToolBar/CustomToolBoxPrivate_p.h"

#include <QEvent>
#include <QVBoxLayout>

namespace kivui {

namespace {

// QToolBox made a layout of its own; the pages live in the private object's.
CustomToolBox* withoutQToolBoxLayout(CustomToolBox* toolBox)
{
    // Must run before the private object builds its own QVBoxLayout, since Qt will not set a
    // second layout on a widget; calling it in d's initialiser guarantees that order.
    delete toolBox->layout();
    return toolBox;
}

} // namespace

CustomToolBox::CustomToolBox(QWidget* parent)
    : ToolBox(parent)
    , d(new CustomToolBoxPrivate(withoutQToolBoxLayout(this)))
{
    setBackgroundRole(QPalette::Button);
}

CustomToolBox::~CustomToolBox()
{
    // The page widgets die with the widget tree after this destructor, when
    // the page list is gone already.
    for (const CustomToolBoxPrivate::Page& page : qAsConst(d->pageList))
        disconnect(page.widget, &QObject::destroyed, this, &CustomToolBox::OnWidgetDestroyed);
}

int CustomToolBox::AddItem(QWidget* widget, const QString& text)
{
    return InsertItem(-1, widget, QIcon(), text);
}

int CustomToolBox::AddItem(QWidget* widget, const QIcon& icon, const QString& text)
{
    return InsertItem(-1, widget, icon, text);
}

int CustomToolBox::InsertItem(int index, QWidget* widget, const QString& text)
{
    return InsertItem(index, widget, QIcon(), text);
}

int CustomToolBox::InsertItem(int index, QWidget* widget, const QIcon& icon, const QString& text)
{
    if (!widget)
        return -1;
    connect(widget, &QObject::destroyed, this, &CustomToolBox::OnWidgetDestroyed);
    widget->hide();

    CustomToolBoxPrivate::Page page;
    page.widget = widget;
    page.button = new CToolBoxButton(this);
    page.button->setObjectName(QStringLiteral("wym_CustomToolBox_toolboxbutton"));
    connect(page.button, &QAbstractButton::clicked, this, &CustomToolBox::OnButtonClicked);
    page.button->setText(text);
    page.button->setIcon(icon);

    // A middle index rebuilds the whole layout from the list, because the button and widget must
    // land at layout positions 2*index and 2*index+1; appending only adds both at the end.
    // Example: index 5 with three pages appends and returns 3.
    if (index >= 0 && index < d->pageList.size()) {
        d->pageList.insert(index, page);
        d->Relayout();
    } else {
        index = d->pageList.size();
        d->pageList.append(page);
        d->layout->addWidget(page.button);
        d->layout->addWidget(page.widget);
    }
    page.button->show();
    // Every page starts collapsed.
    widget->hide();

    d->UpdateToolBox();
    // QToolBox's virtual hook gets the index actually used, not the one asked for.
    itemInserted(index);
    return index;
}

void CustomToolBox::RemoveItem(int index)
{
    const CustomToolBoxPrivate::Page* page = d->GetPage(index);
    if (!page || !page->widget)
        return;
    QWidget* widget = page->widget;
    // Disconnected first so that a later deletion of the handed-back widget does not search the
    // page list again.
    disconnect(widget, &QObject::destroyed, this, &CustomToolBox::OnWidgetDestroyed);
    // Shared with the destroyed path: removes the page from list and layout and deletes its title
    // button, leaving the widget alive.
    d->OnWidgetDestroyed(widget);
    // Handed back as a hidden child of the tool box; the caller re-parents or deletes it.
    widget->setParent(this);
    widget->hide();
    itemRemoved(index);
}

QWidget* CustomToolBox::GetWidget(int index) const
{
    const CustomToolBoxPrivate::Page* page = d->GetPage(index);
    return page ? page->widget : nullptr;
}

int CustomToolBox::GetItemCount() const
{
    return d->pageList.size();
}

int CustomToolBox::IndexOf(QWidget* widget) const
{
    const CustomToolBoxPrivate::Page* page = d->GetPage(widget);
    // Page equality compares widgets only, so indexOf finds the same page that GetPage found.
    return page ? d->pageList.indexOf(*page) : -1;
}

void CustomToolBox::SetExpandOrCollapseIndex(int index, bool expand)
{
    CustomToolBoxPrivate::Page* page = d->GetPage(index);
    // Asking for the current state shows nothing and emits nothing, so the signal only reports
    // real changes.
    if (!page || page->button->IsExpanded() == expand)
        return;
    page->widget->setVisible(expand);
    page->button->SetExpanded(expand);
    d->UpdateToolBox();
    emit SignalExpandOrCollapse(index, expand);
}

void CustomToolBox::SetExpandOrCollapseWidget(QWidget* widget, bool expand)
{
    const int index = IndexOf(widget);
    if (index < 0) {
        qCWarning(lcTabs, "CCustomToolBox::SetExpandOrCollapseWidget: widget not contained in tool box");
        return;
    }
    SetExpandOrCollapseIndex(index, expand);
}

bool CustomToolBox::IsExpanded(int index) const
{
    const CustomToolBoxPrivate::Page* page = d->GetPage(index);
    return page && page->button->IsExpanded();
}

void CustomToolBox::SetItemEnabled(int index, bool enabled)
{
    if (CustomToolBoxPrivate::Page* page = d->GetPage(index)) {
        page->button->setEnabled(enabled);
        page->widget->setEnabled(enabled);
    }
}

bool CustomToolBox::IsItemEnabled(int index) const
{
    const CustomToolBoxPrivate::Page* page = d->GetPage(index);
    return page && page->button->isEnabled();
}

void CustomToolBox::SetItemVisible(int index, bool visible)
{
    CustomToolBoxPrivate::Page* page = d->GetPage(index);
    if (!page)
        return;
    page->button->setVisible(visible);
    // Hiding the title hides both; showing it shows the widget only while the page is expanded.
    page->widget->setVisible(visible && page->button->IsExpanded());
}

bool CustomToolBox::IsItemVisible(int index) const
{
    const CustomToolBoxPrivate::Page* page = d->GetPage(index);
    return page && page->button->isVisible();
}

void CustomToolBox::SetItemTitleVisible(int index, bool visible)
{
    // Unlike SetItemVisible, this leaves the page widget as it is.
    if (CustomToolBoxPrivate::Page* page = d->GetPage(index))
        page->button->setVisible(visible);
}

void CustomToolBox::SetItemText(int index, const QString& text)
{
    if (CustomToolBoxPrivate::Page* page = d->GetPage(index))
        page->button->setText(text);
}

QString CustomToolBox::GetItemText(int index) const
{
    const CustomToolBoxPrivate::Page* page = d->GetPage(index);
    return page ? page->button->text() : QString();
}

void CustomToolBox::SetItemIcon(int index, const QIcon& icon)
{
    if (CustomToolBoxPrivate::Page* page = d->GetPage(index))
        page->button->setIcon(icon);
}

QIcon CustomToolBox::GetItemIcon(int index) const
{
    const CustomToolBoxPrivate::Page* page = d->GetPage(index);
    return page ? page->button->icon() : QIcon();
}

void CustomToolBox::SetItemToolTip(int index, const QString& toolTip)
{
    if (CustomToolBoxPrivate::Page* page = d->GetPage(index))
        page->button->setToolTip(toolTip);
}

QString CustomToolBox::GetItemToolTip(int index) const
{
    const CustomToolBoxPrivate::Page* page = d->GetPage(index);
    return page ? page->button->toolTip() : QString();
}

void CustomToolBox::changeEvent(QEvent* event)
{
    // A new style may reset the buttons' background role; UpdateToolBox puts QPalette::Window back
    // before the base class handles the event.
    if (event->type() == QEvent::StyleChange)
        d->UpdateToolBox();
    // QToolBox's own handling works on pages this class does not use.
    QFrame::changeEvent(event);
}

void CustomToolBox::OnButtonClicked()
{
    // Called within the slot invocation, so q->sender() inside the private handler still names the
    // clicked button.
    d->OnButtonClicked();
}

void CustomToolBox::OnWidgetDestroyed(QObject* object)
{
    d->OnWidgetDestroyed(object);
}

} // namespace kivui
