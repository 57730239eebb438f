#ifndef KIVUI_CUSTOMTOOLBOX_H
#define KIVUI_CUSTOMTOOLBOX_H

#include "Core/LumoraGlobal.h"
#include "ToolBar/ToolBox.h"

#include <QIcon>

#include <memory>

namespace kivui {

class CustomToolBoxPrivate;

// A tool box whose pages open and close independently: every page sits under
// its own title button (kivui::CToolBoxButton), so any number of pages can be
// expanded at once. A click on a title only reports the click; the client
// expands or collapses with SetExpandOrCollapseIndex/-Widget. New pages start
// collapsed.
//
// The tool box takes the page widgets into its widget tree. Deleting a page
// widget removes its page silently; RemoveItem hands the widget back as a
// hidden child of the tool box. Out-of-range indexes make operations do
// nothing and queries return false, null or an empty value.
//
// QToolBox's own page operations (addItem, insertItem, removeItem,
// setCurrentIndex) work on a layout this class replaces, so they are hidden.
class LUMORA_EXPORT CustomToolBox : public ToolBox
{
    Q_OBJECT

public:
    explicit CustomToolBox(QWidget* parent = nullptr);
    ~CustomToolBox() override;

    // Each returns the new page's index, or -1 for a null widget. An index
    // outside the pages appends.
    int AddItem(QWidget* widget, const QString& text);
    int AddItem(QWidget* widget, const QIcon& icon, const QString& text);
    int InsertItem(int index, QWidget* widget, const QString& text);
    int InsertItem(int index, QWidget* widget, const QIcon& icon, const QString& text);

    void RemoveItem(int index);
    QWidget* GetWidget(int index) const;
    int GetItemCount() const;
    // -1 when `widget` is null or on no page.
    int IndexOf(QWidget* widget) const;

    void SetExpandOrCollapseIndex(int index, bool expand);
    void SetExpandOrCollapseWidget(QWidget* widget, bool expand);
    bool IsExpanded(int index) const;

    // Title button and page widget together.
    void SetItemEnabled(int index, bool enabled);
    bool IsItemEnabled(int index) const;
    // Showing shows the page widget only while the page is expanded.
    void SetItemVisible(int index, bool visible);
    bool IsItemVisible(int index) const;
    void SetItemTitleVisible(int index, bool visible);

    void SetItemText(int index, const QString& text);
    QString GetItemText(int index) const;
    void SetItemIcon(int index, const QIcon& icon);
    QIcon GetItemIcon(int index) const;
    void SetItemToolTip(int index, const QString& toolTip);
    QString GetItemToolTip(int index) const;

signals:
    // A click on a title, with the page's state, which the click leaves alone.
    void SignalClickedItem(int iIndex);
    void SignalClickedItem(int iIndex, bool bExpanded);
    void SignalExpandOrCollapse(int iIndex, bool bExpanded);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void OnButtonClicked();
    void OnWidgetDestroyed(QObject* object);

private:
    using QToolBox::addItem;
    using QToolBox::insertItem;
    using QToolBox::removeItem;
    using QToolBox::setCurrentIndex;

    friend class CustomToolBoxPrivate;
    const std::unique_ptr<CustomToolBoxPrivate> d;
};

} // namespace kivui

#endif // KIVUI_CUSTOMTOOLBOX_H
