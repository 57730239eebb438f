#include "Engine/CGenericDS.h"

#include <QDomNodeList>

CGenericDS CGenericDS::DeleteChild(int index)
{
    QDomElement current = element();
    const QDomNodeList children = current.childNodes();
    if (index >= 0 && index < children.count()) {
        current.removeChild(children.at(index));
        childrenChanged(current);
    }
    return CGenericDS();
}

QVector<CGenericDS> CGenericDS::GetChildren() const
{
    const QVector<kivui::GenericDS> handles = kivui::GenericDS::GetChildren();
    QVector<CGenericDS> children;
    children.reserve(handles.size());
    for (const kivui::GenericDS& handle : handles)
        children.append(CGenericDS(handle));
    return children;
}
