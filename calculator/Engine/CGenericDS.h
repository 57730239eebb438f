#ifndef STOVIX_CGENERICDS_H
#define STOVIX_CGENERICDS_H

#include "Xml/GenericDS.h"

// The calculator's XML handle for its reference tables: the toolkit's data
// tree with the program's names and a few operations of its own. Copies
// share their nodes.
class CGenericDS : private kivui::GenericDS
{
public:
    CGenericDS() = default;

    bool LoadXML(const QString& path) { return loadXML(path); }
    // As above; `wellFormed` tells whether the whole file parsed.
    bool LoadXML(const QString& path, bool* wellFormed) { return loadXML(path, wellFormed); }
    using kivui::GenericDS::CreateASRoot;
    using kivui::GenericDS::SaveXML;

    using kivui::GenericDS::GetChildrenCount;
    CGenericDS GetChild(int index) const { return CGenericDS(kivui::GenericDS::GetChild(index)); }
    // Every element child in order, in one pass.
    QVector<CGenericDS> GetChildren() const;
    CGenericDS GetChildByName(const QString& name) const { return CGenericDS(kivui::GenericDS::GetChildByName(name)); }
    using kivui::GenericDS::GetName;
    CGenericDS CreateChild(const QString& name) { return CGenericDS(kivui::GenericDS::CreateChild(name)); }

    using kivui::GenericDS::SetValue;
    // The decimal text of `value`; false on a null handle.
    bool SetValue(int value) { return kivui::GenericDS::SetValue(QString::number(value)); }
    using kivui::GenericDS::GetAttribute;
    using kivui::GenericDS::GetValue;
    using kivui::GenericDS::SetAttribute;

    // Removes the child node at `index`, counting nodes of every kind (text and
    // comments too); nothing when there is none. Always a null handle.
    CGenericDS DeleteChild(int index);
    // Whether this element's own tag is `name` (its children are not looked at).
    bool IsExistByName(const QString& name) const { return GetName() == name; }

private:
    explicit CGenericDS(const kivui::GenericDS& handle)
        : kivui::GenericDS(handle)
    {
    }
};

#endif // STOVIX_CGENERICDS_H
