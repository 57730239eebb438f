#ifndef TESSEL_CGENERICDS_H
#define TESSEL_CGENERICDS_H

#include "Xml/GenericDS.h"

namespace Tessel {

// The older toolkit's XML handle, through which the program reads and writes
// "Setup.xml": the toolkit's data tree (kivui::GenericDS) under the older
// names, limited to what the program calls. Copies share their nodes.
class CGenericDS : private kivui::GenericDS
{
public:
    CGenericDS() = default;

    // True when the file was read and parsed whole (the handle then stands on
    // its root): a caller that writes the document back must not write back
    // the part of a broken file that parsed before the break.
    bool LoadXML(const QString& path)
    {
        bool wellFormed = false;
        return loadXML(path, &wellFormed) && wellFormed;
    }
    using kivui::GenericDS::SaveXML;

    using kivui::GenericDS::GetChildrenCount;
    CGenericDS GetChild(int index) const { return CGenericDS(kivui::GenericDS::GetChild(index)); }
    // Every element child in order, in one pass.
    QVector<CGenericDS> GetChildren() const { return wrap(kivui::GenericDS::GetChildren()); }
    using kivui::GenericDS::GetName;
    // The first element of that tag below this one; a null handle when none.
    CGenericDS GetChildByName(const QString& name) const { return CGenericDS(kivui::GenericDS::GetChildByName(name)); }

    // The element's text; empty for a missing element or one without text.
    QString GetValue() const { return kivui::GenericDS::GetValue(); }
    bool SetValue(const QString& value) { return kivui::GenericDS::SetValue(value); }

private:
    explicit CGenericDS(const kivui::GenericDS& handle)
        : kivui::GenericDS(handle)
    {
    }
    static QVector<CGenericDS> wrap(const QVector<kivui::GenericDS>& handles)
    {
        QVector<CGenericDS> wrapped;
        wrapped.reserve(handles.size());
        for (const kivui::GenericDS& handle : handles)
            wrapped.append(CGenericDS(handle));
        return wrapped;
    }
};

} // namespace Tessel

#endif // TESSEL_CGENERICDS_H
