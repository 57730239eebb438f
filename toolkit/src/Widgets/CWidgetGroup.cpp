/*
 * Lays its widgets out in one horizontal row and shows at most five consecutive ones among those
 * taking part, starting at the group index. Adding a widget, SetWidgetVisible and a widget's
 * destruction all end in GroupControl with the current index, which recomputes the shown set.
 * Numbering and taking part are kept as properties on the widgets themselves.
 */
#include "Widgets/CWidgetGroup.h"

#include <QHBoxLayout>
#include <QVariant>

#include <algorithm>

namespace kivui {

namespace {

const char* const IndexProperty = "__marlo_widgetIndex__";
const char* const OutsideProperty = "__control_by_outside__";
const int WindowSize = 5;

} // namespace

CWidgetGroup::CWidgetGroup(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

CWidgetGroup::~CWidgetGroup()
{
    // The layout reparented each widget to the group, and ~QWidget deletes them after this
    // destructor; disconnecting keeps their destroyed signals from reaching dropDeleted then.
    Clear();
}

void CWidgetGroup::AddWidget(QWidget* widget)
{
    if (!widget || m_widgets.contains(widget))
        return;
    m_widgets.append(widget);
    // Size after appending, so numbering starts at 1.
    widget->setProperty(IndexProperty, m_widgets.size());
    m_layout->addWidget(widget);
    connect(widget, &QObject::destroyed, this, &CWidgetGroup::dropDeleted);
    GroupControl(m_groupIndex);
}

void CWidgetGroup::SetWidgetVisible(QWidget* widget, bool visible)
{
    if (!widget || !m_widgets.contains(widget))
        return;
    widget->setVisible(visible);
    // Recorded so that GroupControl counts a hidden widget out; GroupControl then overrides the
    // visibility just set.
    widget->setProperty(OutsideProperty, visible);
    GroupControl(m_groupIndex);
}

void CWidgetGroup::Clear()
{
    for (const QPointer<QWidget>& widget : qAsConst(m_widgets)) {
        if (!widget)
            continue;
        m_layout->removeWidget(widget);
        disconnect(widget, &QObject::destroyed, this, &CWidgetGroup::dropDeleted);
    }
    m_widgets.clear();
}

void CWidgetGroup::PreviousGroup()
{
    GroupControl(m_groupIndex - 1);
}

void CWidgetGroup::NextGroup()
{
    GroupControl(m_groupIndex + 1);
}

bool CWidgetGroup::takesPart(const QWidget* widget) const
{
    // Widgets the outside never touched always take part.
    return widget->property(OutsideProperty).toBool() || !widget->property(OutsideProperty).isValid();
}

void CWidgetGroup::GroupControl(int index)
{
    int taking = 0;
    for (const QPointer<QWidget>& widget : qAsConst(m_widgets)) {
        if (widget && takesPart(widget))
            ++taking;
    }
    const int positions = taking - (WindowSize - 1);
    // Example: 7 taking part give positions 3, so starts 1 to 3 fill five places. Only an index
    // that is negative but above positions is stored as 1.
    m_groupIndex = (positions < index && index < 0) ? 1 : index;

    // Positions are counted over the widgets that take part, as the count
    // above is: one left out never pushes a later widget out of reach.
    int position = 0;
    int shown = 0;
    for (const QPointer<QWidget>& widget : qAsConst(m_widgets)) {
        if (!widget || !widget->property(IndexProperty).isValid())
            continue;
        const bool takes = takesPart(widget);
        if (takes)
            ++position;
        // With 7 taking part and index 3, positions 3 to 7 show; an index of 1 or less shows the
        // first five.
        const bool show = takes && position >= index && shown < WindowSize;
        widget->setVisible(show);
        if (show)
            ++shown;
    }
    emit SignalUpdateGroupIndex(positions, index);
}

int CWidgetGroup::groupIndex() const
{
    return m_groupIndex;
}

void CWidgetGroup::dropDeleted(QObject* object)
{
    // A widget reports its destruction before its guards are cleared.
    m_widgets.erase(std::remove_if(m_widgets.begin(), m_widgets.end(),
                        [object](const QPointer<QWidget>& widget) { return !widget || widget.data() == object; }),
        m_widgets.end());
    for (int i = 0; i < m_widgets.size(); ++i)
        m_widgets.at(i)->setProperty(IndexProperty, i + 1);
    GroupControl(m_groupIndex);
}

} // namespace kivui
