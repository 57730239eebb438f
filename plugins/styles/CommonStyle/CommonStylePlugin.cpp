/*
 * A style plug-in whose factory hands out a new CommonStyle for one key.
 */
#include "CommonStylePlugin.h"

#include "CommonStyle.h"

CommonStylePlugin::CommonStylePlugin(QObject* parent)
    : QStylePlugin(parent)
{
}

QStyle* CommonStylePlugin::create(const QString& key)
{
    // The key is matched without regard to case.
    if (key.compare(QLatin1String("CommonStyle"), Qt::CaseInsensitive) == 0)
        return new CommonStyle;
    return nullptr;
}
