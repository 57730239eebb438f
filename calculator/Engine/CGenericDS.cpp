/*
 * Out-of-line members of the XML handle: removing a child node by index, and wrapping each toolkit
 * child as a calculator handle.
 */
#include "Engine/CGenericDS.h"

CGenericDS CGenericDS::DeleteChild(int index)
{
    removeChildNode(index);
    return CGenericDS();
}

QVector<CGenericDS> CGenericDS::GetChildren() const
{
    const QVector<kivui::GenericDS> handles = kivui::GenericDS::GetChildren();
    QVector<CGenericDS> children;
    // Reserving the full count up front lets the appends below run without reallocating.
    children.reserve(handles.size());
    for (const kivui::GenericDS& handle : handles)
        children.append(CGenericDS(handle));
    return children;
}
