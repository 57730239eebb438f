/*
 * Owns layout definitions in a map keyed by split type, plus a vector holding those keys in adding
 * order. Each add, bulk load and delete updates both, so GetLayoutElementConfigs can walk the
 * order. A definition is deleted when it is replaced, removed or cleared, or when the registry is
 * destroyed.
 */
#include "WidgetLayout/LayoutElementMgr.h"

#include "WidgetLayout/LayoutElementConfig.h"

#include <QHash>

namespace kivui {

LayoutElementMgr::~LayoutElementMgr()
{
    Clear();
}

void LayoutElementMgr::Clear()
{
    qDeleteAll(m_mapElementConfig);
    m_mapElementConfig.clear();
    m_vecSplitTypeOrder.clear();
}

void LayoutElementMgr::AddLayoutElementConfig(LayoutElementConfig* config)
{
    if (!config)
        return;
    const struSplitTypeData::SplitType type = config->m_eLayoutSplitType;
    // A held definition whose type was changed after adding would otherwise
    // end up under two keys and be deleted twice.
    const struSplitTypeData::SplitType oldKey = m_mapElementConfig.key(config, type);
    // Example: a definition added as type 4 and then retyped to 8 is found here under key 4. That
    // key is dropped without deleting the definition, and whatever 8 held is deleted below.
    if (oldKey != type) {
        m_mapElementConfig.remove(oldKey);
        m_vecSplitTypeOrder.removeOne(oldKey);
    }
    LayoutElementConfig* held = m_mapElementConfig.value(type, nullptr);
    if (held != config)
        delete held;
    m_mapElementConfig.insert(type, config);
    m_vecSplitTypeOrder.removeOne(type);
    m_vecSplitTypeOrder.append(type);
}

void LayoutElementMgr::addNewLayoutElementConfigs(const QVector<LayoutElementConfig*>& configs)
{
    // A type's last definition is the one that stays, at the place of that last one.
    QHash<struSplitTypeData::SplitType, int> last;
    last.reserve(configs.size());
    for (int i = 0; i < configs.size(); ++i)
        last.insert(configs.at(i)->m_eLayoutSplitType, i);
    QVector<struSplitTypeData::SplitType> order;
    order.reserve(m_vecSplitTypeOrder.size() + last.size());
    for (struSplitTypeData::SplitType type : qAsConst(m_vecSplitTypeOrder)) {
        if (!last.contains(type))
            order.append(type);
    }
    for (int i = 0; i < configs.size(); ++i) {
        LayoutElementConfig* config = configs.at(i);
        const struSplitTypeData::SplitType type = config->m_eLayoutSplitType;
        // Example: with order 4, 8 and new definitions X (8), Y (15), Z (8), X is deleted. Y and
        // then Z are stored, the old 8 is deleted, and the order becomes 4, 15, 8, as three single
        // adds would give.
        if (last.value(type) != i) {
            delete config;
            continue;
        }
        delete m_mapElementConfig.value(type, nullptr);
        m_mapElementConfig.insert(type, config);
        order.append(type);
    }
    m_vecSplitTypeOrder = order;
}

void LayoutElementMgr::DelLayoutElementConfig(struSplitTypeData::SplitType type)
{
    // take removes the entry and returns its definition, or null for a type not held, so deleting
    // an absent type does nothing.
    delete m_mapElementConfig.take(type);
    m_vecSplitTypeOrder.removeOne(type);
}

LayoutElementConfig* LayoutElementMgr::GetLayoutElementConfig(struSplitTypeData::SplitType type) const
{
    return m_mapElementConfig.value(type, nullptr);
}

void LayoutElementMgr::GetLayoutElementConfigs(QVector<LayoutElementConfig*>& configs)
{
    configs.clear();
    for (struSplitTypeData::SplitType type : qAsConst(m_vecSplitTypeOrder))
        configs.append(m_mapElementConfig.value(type));
}

} // namespace kivui
