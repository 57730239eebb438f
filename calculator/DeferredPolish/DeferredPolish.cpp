#include "DeferredPolish/DeferredPolish.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QVector>
#include <QWidget>

namespace {

// `widget` and its descendants, parents before children; guarded, as the
// events sent to them run the widgets' own handlers.
void collectTree(QWidget* widget, QVector<QPointer<QWidget>>& widgets)
{
    widgets.append(widget);
    for (QObject* child : widget->children()) {
        if (child->isWidgetType())
            collectTree(static_cast<QWidget*>(child), widgets);
    }
}

} // namespace

DeferredPolish::DeferredPolish(QWidget* container, const QStringList& partNames)
    : m_container(container)
    , m_heldBack(partNames)
{
    if (!m_heldBack.isEmpty())
        QCoreApplication::instance()->installEventFilter(this);
}

DeferredPolish::~DeferredPolish()
{
    if (!m_heldBack.isEmpty())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool DeferredPolish::isHeldBack(const QString& partName) const
{
    return m_heldBack.contains(partName);
}

void DeferredPolish::open(QWidget* part)
{
    if (!part || !isInContainer(part) || !m_heldBack.removeOne(part->objectName()))
        return;
    if (m_heldBack.isEmpty())
        QCoreApplication::instance()->removeEventFilter(this);

    QVector<QPointer<QWidget>> held;
    collectTree(part, held);
    for (QWidget* widget : qAsConst(held)) {
        if (!widget || widget->testAttribute(Qt::WA_WState_Polished) || liesInHeldBackPart(widget))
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
        if (!widget || liesInHeldBackPart(widget))
            continue;
        QEvent change(QEvent::StyleChange);
        QCoreApplication::sendEvent(widget, &change);
    }
}

bool DeferredPolish::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Polish:
        return liesInHeldBackPart(widget);
    case QEvent::Show:
        // Shown by a way that did not open it: polished now, and laid out
        // again by the change of style.
        if (m_heldBack.contains(widget->objectName()))
            open(widget);
        return false;
    default:
        return false;
    }
}

bool DeferredPolish::isInContainer(const QWidget* widget) const
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == m_container)
            return true;
    }
    return false;
}

bool DeferredPolish::liesInHeldBackPart(const QWidget* widget) const
{
    bool inPart = false;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == m_container)
            return inPart;
        inPart = inPart || m_heldBack.contains(w->objectName());
    }
    return false;
}
