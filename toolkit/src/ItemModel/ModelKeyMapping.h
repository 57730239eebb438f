#ifndef KIVUI_MODELKEYMAPPING_H
#define KIVUI_MODELKEYMAPPING_H

#include "Core/LumoraGlobal.h"

#include <QModelIndex>
#include <QVector>

namespace kivui {

// Redirections from a (column, role) request to another (column, role), so a
// view asking column 2 for its text can be answered with role 144 of column 0.
// Models inherit it and consult it before they answer a data request.
class LUMORA_EXPORT ModelKeyMapping
{
public:
    struct MappingParam
    {
        int column; // -1: any column
        int role;
        int targetColumn;
        int targetRole;
    };

    // Appends a redirection; duplicates are kept and nothing is ever removed.
    void AddMapping(int column, int role, int targetColumn, int targetRole);
    // An exact (column, role) record wins wherever it stands; otherwise the
    // last any-column record of the role. On failure the out-arguments are
    // left as the caller preset them.
    bool GetMapping(int column, int role, int& targetColumn, int& targetRole) const;

protected:
    // Redirects `index` (to the target column of its own row and parent) and
    // `role` in place when a record applies.
    void RedirectKey(QModelIndex& index, int& role) const;

private:
    QVector<MappingParam> m_mappings;
};

} // namespace kivui

#endif // KIVUI_MODELKEYMAPPING_H
