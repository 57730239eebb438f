#ifndef KIV_SKINLOADER_H
#define KIV_SKINLOADER_H

#include <QString>

namespace Tavrin {
class ISkinPlugin;
}

namespace kiv {

// The search for the skin plug-in that offers a skin name.
//
// Only library files are tried, in name order, so the result never depends on
// the file system's listing order. A library's metadata is read from the file
// first and its code is loaded only when it declares the skin interface; a
// skin library that does not offer the name is unloaded again. The plug-in
// found stays loaded for the rest of the run, as its pictures must.
class SkinLoader
{
public:
    // The folder of the program's skins: "plugins/skins/" in the program
    // folder. The program loads skins from there only.
    static QString SkinFolder();

    // The plug-in of `folder` that lists `name`, or null. A null `name` finds nothing.
    static Tavrin::ISkinPlugin* Load(const QString& name, const QString& folder);
};

} // namespace kiv

#endif // KIV_SKINLOADER_H
