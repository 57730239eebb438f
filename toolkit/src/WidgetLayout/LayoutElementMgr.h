#ifndef KIVUI_LAYOUTELEMENTMGR_H
#define KIVUI_LAYOUTELEMENTMGR_H

#include "Core/LumoraGlobal.h"
#include "Core/struSplitTypeData.h"

#include <QMap>
#include <QVector>

namespace kivui {

class LayoutElementConfig;

// A registry of layout definitions, at most one per split type, in the order
// they were added. It owns the definitions and deletes them. A definition is
// keyed by its split type at the time it was added.
class LUMORA_EXPORT LayoutElementMgr
{
public:
    LayoutElementMgr() = default;
    LayoutElementMgr(const LayoutElementMgr&) = delete;
    LayoutElementMgr& operator=(const LayoutElementMgr&) = delete;
    virtual ~LayoutElementMgr();

    void Clear();
    // Takes ownership of `config` (a heap object). A held definition of the
    // same type is deleted, unless it is `config` itself; the type moves to
    // the end of the order.
    void AddLayoutElementConfig(LayoutElementConfig* config);
    void DelLayoutElementConfig(struSplitTypeData::SplitType type);
    LayoutElementConfig* GetLayoutElementConfig(struSplitTypeData::SplitType type) const;
    // Clears `configs`, then appends every held definition in the order of adding.
    void GetLayoutElementConfigs(QVector<LayoutElementConfig*>& configs);

    QMap<struSplitTypeData::SplitType, LayoutElementConfig*> m_mapElementConfig;
    QVector<struSplitTypeData::SplitType> m_vecSplitTypeOrder;

private:
    friend class LayoutFile;
    // Takes ownership of `configs`, new definitions that no registry holds,
    // with the result of adding them one by one in order, in one pass over
    // the order: a file's entries load in time that grows with their number.
    void addNewLayoutElementConfigs(const QVector<LayoutElementConfig*>& configs);
};

} // namespace kivui

#endif // KIVUI_LAYOUTELEMENTMGR_H
