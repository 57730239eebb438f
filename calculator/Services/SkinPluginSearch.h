#ifndef KIV_SKINPLUGINSEARCH_H
#define KIV_SKINPLUGINSEARCH_H

#include "Services/ISkinPlugin.h"
#include "SkinLoader/SkinLoader.h"

#include "Tessel/CPluginFactory.h"

namespace Tessel {

// Skins are found by kiv::SkinLoader: libraries only, in name order, the
// interface checked in the metadata before any code of the library runs.
template <> struct PluginSearch<Tavrin::ISkinPlugin*>
{
    static Tavrin::ISkinPlugin* Load(const QString& name, const QString& folder)
    {
        return kiv::SkinLoader::Load(name, folder);
    }
};

} // namespace Tessel

#endif // KIV_SKINPLUGINSEARCH_H
