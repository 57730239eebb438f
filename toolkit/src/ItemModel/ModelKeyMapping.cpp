/*
 * Keeps a flat list of (column, role) redirections, finds the one that applies, and rewrites an
 * index and role with it before a data request.
 */
#include "ItemModel/ModelKeyMapping.h"

#include <QAbstractItemModel>

namespace kivui {

void ModelKeyMapping::AddMapping(int column, int role, int targetColumn, int targetRole)
{
    m_mappings.append({ column, role, targetColumn, targetRole });
}

bool ModelKeyMapping::GetMapping(int column, int role, int& targetColumn, int& targetRole) const
{
    const MappingParam* found = nullptr;
    // Example: with records (-1,0→0,144) and (2,0→0,145), column 2 stops at the exact record and
    // gets role 145, while column 3 falls back to role 144.
    for (const MappingParam& mapping : m_mappings) {
        if (mapping.role != role)
            continue;
        if (mapping.column == column) {
            found = &mapping;
            break;
        }
        if (mapping.column == -1)
            found = &mapping;
    }
    if (!found)
        return false;
    targetColumn = found->targetColumn;
    targetRole = found->targetRole;
    return true;
}

void ModelKeyMapping::RedirectKey(QModelIndex& index, int& role) const
{
    if (m_mappings.isEmpty() || !index.isValid())
        return;
    int column = index.column();
    if (!GetMapping(index.column(), role, column, role))
        return;
    // Only a changed column needs a new index, which is taken from the index's own model at the
    // same row and parent.
    if (column != index.column())
        index = index.model()->index(index.row(), column, index.parent());
}

} // namespace kivui
