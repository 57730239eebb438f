#include "Engine/CGenericDS.h"

#include <QDomNodeList>

CGenericDS CGenericDS::DeleteChild(int index)
{
    QDomElement current = element();
    const QDomNodeList children = current.childNodes();
    if (index >= 0 && index < children.count())
        current.removeChild(children.at(index));
    return CGenericDS();
}
