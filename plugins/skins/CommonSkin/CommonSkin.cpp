/*
 * The default skin plug-in, whose only skin name is CommonSkin.
 */
#include "CommonSkin.h"

CommonSkin::CommonSkin(QObject* parent)
    : QObject(parent)
{
}

QStringList CommonSkin::GetSkinNames() const
{
    return { QStringLiteral("CommonSkin") };
}
