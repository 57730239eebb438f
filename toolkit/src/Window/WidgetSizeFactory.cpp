/*
 * Keeps each window's state and the rectangle to return to as dynamic properties on the window, so
 * separate factory objects agree. Maximising, and fixed full screen, save the current rectangle
 * first and pin the window with a fixed size. ShowNormal moves the window back, applies a size,
 * and clears the saved rectangle. It then resets the size bounds to this object's restore limits.
 */
#include "Window/WidgetSizeFactory.h"

#include "Core/ScreenGeometry_p.h"

#include <QVariant>
#include <QWidget>

namespace kivui {
namespace {

bool hasPositiveSides(const QSize& size)
{
    return size.width() > 0 && size.height() > 0;
}

void applySize(QWidget* window, const QSize& size, bool fixed)
{
    // Polished first, so that size rules from a style sheet land before this size rather than at
    // show.
    window->ensurePolished();
    if (fixed)
        window->setFixedSize(size);
    else
        window->resize(size);
}

} // namespace

const char* const WidgetSizeFactory::StateProperty = "_wym_WidgetSizeFactory_";
const char* const WidgetSizeFactory::GeometryProperty = "_wym_WidgetGeometry_";

WidgetSizeFactory::WidgetSizeFactory()
    : m_restoreMinimum(0, 0)
    , m_restoreMaximum(10000, 10000)
{
}

WidgetSizeFactory::~WidgetSizeFactory() = default;

int WidgetSizeFactory::stateOf(const QWidget* window)
{
    // A missing property reads as 0, the normal state.
    return window->property(StateProperty).toInt();
}

void WidgetSizeFactory::saveGeometry(QWidget* window)
{
    // Saves the top-left of the widget in screen coordinates together with its size; ShowNormal
    // moves the window back to exactly this point.
    window->setProperty(GeometryProperty, QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
}

void WidgetSizeFactory::ShowMaximized(QWidget* window)
{
    if (!window || IsMaximized(window))
        return;
    const QRect area = ScreenAvailableArea(window);
    // An invalid area returns before anything is saved or the state changes.
    if (!area.isValid())
        return;
    saveGeometry(window);
    window->ensurePolished();
    window->move(area.topLeft());
    window->setFixedSize(area.size());
    window->setProperty(StateProperty, int(StateMaximized));
    window->show();
}

bool WidgetSizeFactory::IsMaximized(QWidget* window) const
{
    return window && stateOf(window) == StateMaximized;
}

void WidgetSizeFactory::ShowNormal(QWidget* window, const QSize& size)
{
    ShowNormal(window, size, true);
}

void WidgetSizeFactory::ShowNormal(QWidget* window, const QSize& size, bool fixed)
{
    if (!window)
        return;
    const QRect saved = window->property(GeometryProperty).toRect();
    // The state turns normal even when nothing was saved, as after an unfixed full screen.
    window->setProperty(StateProperty, int(StateNormal));

    // With nothing saved, the window is only resized, for a size with positive sides; it is
    // neither moved nor shown.
    if (!saved.isValid()) {
        if (hasPositiveSides(size))
            applySize(window, size, fixed);
    } else {
        window->move(saved.topLeft());
        // Example: with (100, 50, 800 x 600) saved and a size of (-1, -1), the window moves to
        // (100, 50) and gets 800 x 600. A size of (0, 0) counts as given, so the window only
        // moves.
        const QSize chosen = (size.width() >= 0 && size.height() >= 0) ? size : saved.size();
        if (hasPositiveSides(chosen))
            applySize(window, chosen, fixed);
        window->show();
        // Emptied, so a later restore without a new save does not jump back here.
        window->setProperty(GeometryProperty, QRect());
    }

    window->setMinimumSize(m_restoreMinimum);
    window->setMaximumSize(m_restoreMaximum);
}

void WidgetSizeFactory::ShowFullScreen(QWidget* window)
{
    ShowFullScreen(window, true);
}

void WidgetSizeFactory::ShowFullScreen(QWidget* window, bool fixed)
{
    // A window already in full screen returns at once, so the rectangle saved on entry is kept.
    if (!window || stateOf(window) == StateFullScreen)
        return;
    if (fixed) {
        saveGeometry(window);
        SetWidgetGeometry(window, ScreenArea(window), true);
        window->setProperty(StateProperty, int(StateFullScreen));
    } else if (QObject* parent = window->parent()) {
        const QWidget* parentWidget = parent->isWidgetType() ? static_cast<QWidget*>(parent) : nullptr;
        SetWidgetGeometry(window, ScreenArea(parentWidget), false);
        window->setProperty(StateProperty, int(StateFullScreen));
    }
    window->show();
}

bool WidgetSizeFactory::IsFullScreen(QWidget* window) const
{
    return window && stateOf(window) == StateFullScreen;
}

bool WidgetSizeFactory::IsMinimized(QWidget* window) const
{
    return window && window->isMinimized();
}

void WidgetSizeFactory::SetWidgetGeometry(QWidget* window, const QRect& rect, bool fixed)
{
    if (!window || !rect.isValid())
        return;
    window->ensurePolished();
    if (fixed) {
        window->move(rect.topLeft());
        window->setFixedSize(rect.size());
    } else {
        window->setGeometry(rect);
    }
}

void WidgetSizeFactory::SetWidgetSize(QWidget* window, const QSize& size, bool fixed)
{
    if (!window || !hasPositiveSides(size))
        return;
    applySize(window, size, fixed);
}

void WidgetSizeFactory::setRestoreSize(const QSize& minimum, const QSize& maximum)
{
    m_restoreMinimum = minimum;
    m_restoreMaximum = maximum;
}

} // namespace kivui
