#include "ui/CapacityPage/DeferredPolish.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

// `widget` and its descendants, parents before children.
void collectTree(QWidget* widget, QWidgetList& widgets)
{
    widgets.append(widget);
    for (QObject* child : widget->children()) {
        if (child->isWidgetType())
            collectTree(static_cast<QWidget*>(child), widgets);
    }
}

} // namespace

DeferredPolish::DeferredPolish(QWidget* container, const QString& partName)
    : m_container(container)
    , m_partName(partName)
{
    QCoreApplication::instance()->installEventFilter(this);
}

DeferredPolish::~DeferredPolish()
{
    if (!m_open)
        QCoreApplication::instance()->removeEventFilter(this);
}

void DeferredPolish::open(QWidget* part)
{
    if (m_open)
        return;
    m_open = true;
    QCoreApplication::instance()->removeEventFilter(this);
    if (!part)
        return;

    QWidgetList held;
    collectTree(part, held);
    for (QWidget* widget : qAsConst(held)) {
        if (widget->testAttribute(Qt::WA_WState_Polished))
            continue;
        // A widget Qt has not asked for yet is polished with its children, as
        // usual; one that was turned away counts as polished for Qt, which
        // will not ask again.
        widget->ensurePolished();
        if (!widget->testAttribute(Qt::WA_WState_Polished)) {
            QEvent polish(QEvent::Polish);
            QCoreApplication::sendEvent(widget, &polish);
        }
    }
    // Sizes worked out while the part was unstyled are stale now: a change of
    // style makes each widget drop what it measured.
    for (QWidget* widget : qAsConst(held)) {
        QEvent change(QEvent::StyleChange);
        QCoreApplication::sendEvent(widget, &change);
    }
}

bool DeferredPolish::eventFilter(QObject* watched, QEvent* event)
{
    return event->type() == QEvent::Polish && watched->isWidgetType()
        && isHeldBack(static_cast<const QWidget*>(watched));
}

bool DeferredPolish::isHeldBack(const QWidget* widget) const
{
    bool inPart = false;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == m_container)
            return inPart;
        inPart = inPart || w->objectName() == m_partName;
    }
    return false;
}
