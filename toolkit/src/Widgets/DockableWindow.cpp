/*
 * Rebuilds a host's layout so that a dock widget can sit beside its former contents. The widgets
 * of the host grid move into the grid of a new central widget. An inner QMainWindow holding that
 * central widget goes into a QStackedWidget in the host grid's first cell, and the single
 * DockWidget is docked in the inner window. The dock widget is held through a QPointer, so it
 * reads null once destroyed.
 */
#include "Widgets/DockableWindow.h"

#include "Widgets/DockWidget.h"

#include <QGridLayout>
#include <QMainWindow>
#include <QStackedWidget>

namespace kivui {

namespace {

// Moves the widgets of `from` to the same cells of `to`, row by row.
void moveGridWidgets(QGridLayout* from, QGridLayout* to)
{
    // A widget that spans several cells is met first at its top-left cell and is re-added there in
    // a single cell; by the time its other cells are reached, they read empty.
    const int rows = from->rowCount();
    const int columns = from->columnCount();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            QLayoutItem* item = from->itemAtPosition(row, column);
            QWidget* widget = item ? item->widget() : nullptr;
            if (!widget)
                continue;
            from->removeWidget(widget);
            to->addWidget(widget, row, column);
        }
    }
}

} // namespace

DockableWindow::DockableWindow(QObject* parent)
    : QObject(parent)
{
}

DockableWindow::~DockableWindow() = default;

void DockableWindow::SetDockWidget(
    QWidget* host, QWidget* content, Qt::DockWidgetArea area, QWidget* titleWidget, const QString& title)
{
    if (!host || !content)
        return;
    auto* hostGrid = qobject_cast<QGridLayout*>(host->layout());
    if (!hostGrid)
        return;

    // The stacked widget gets the host as parent at once; the inner main window has no parent
    // until it is added to the stack below.
    auto* stacked = new QStackedWidget(host);
    auto* inner = new QMainWindow;
    inner->setContextMenuPolicy(Qt::NoContextMenu);
    auto* central = new QWidget(inner);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    // The new grid keeps the host's spacing so the moved widgets keep their gaps. Its margins are
    // zero because the host grid keeps its own.
    grid->setHorizontalSpacing(hostGrid->horizontalSpacing());
    grid->setVerticalSpacing(hostGrid->verticalSpacing());

    // Moving before the stacked widget is added keeps it out of the loop; added first, it would be
    // moved into its own inner grid.
    moveGridWidgets(hostGrid, grid);
    hostGrid->addWidget(stacked, 0, 0);
    inner->setCentralWidget(central);
    // The stacked widget takes the inner main window as its child.
    stacked->addWidget(inner);
    stacked->update();

    // On a later call the same dock widget is reused and docked in that call's new inner window.
    if (!m_dockWidget)
        m_dockWidget = new DockWidget(inner);
    m_dockWidget->SetWidget(content);
    if (titleWidget)
        m_dockWidget->SetTitleWidget(titleWidget, title);
    // For example, Qt::TopDockWidgetArea allows top and bottom; a combined area or no area also
    // falls to top and bottom.
    const bool sideways = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
    m_dockWidget->setAllowedAreas(
        sideways ? Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea : Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    inner->addDockWidget(area, m_dockWidget);
}

void DockableWindow::SetAllowedAreas(Qt::DockWidgetAreas areas)
{
    if (m_dockWidget)
        m_dockWidget->setAllowedAreas(areas);
}

DockWidget* DockableWindow::dockWidget() const
{
    return m_dockWidget;
}

} // namespace kivui
