#ifndef KIVUI_FILTERVIEWCONTAINER_H
#define KIVUI_FILTERVIEWCONTAINER_H

#include "Core/LumoraGlobal.h"

#include <QModelIndex>
#include <QPointer>
#include <QWidget>

class QAbstractItemView;
class QVBoxLayout;

namespace kivui {

class LocationViewWidget;

// The pop-up frame of the location combo boxes: a search box over an item
// view. Shown as a pop-up window of a combo box, a press outside closes it
// without the same press opening it again.
class LUMORA_EXPORT FilterViewContainer : public QWidget
{
    Q_OBJECT

public:
    // Takes ownership of `view` (may be null: set one later).
    FilterViewContainer(QAbstractItemView* view, bool showSearchBox, QWidget* parent = nullptr,
        Qt::WindowFlags flags = Qt::WindowFlags());
    ~FilterViewContainer() override;

    // Takes ownership of `view` and deletes the view it replaces. Null, or
    // the view already installed, changes nothing.
    void SetView(QAbstractItemView* view);
    QAbstractItemView* View() const;
    void ClearFilterText();

signals:
    void SignalPressed(const QModelIndex& index);
    void SignalClicked(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    LocationViewWidget* searchBox();

    QPointer<QAbstractItemView> m_pView;
    bool m_bShowSearchBox;
    QVBoxLayout* m_pLayout;
};

} // namespace kivui

#endif // KIVUI_FILTERVIEWCONTAINER_H
