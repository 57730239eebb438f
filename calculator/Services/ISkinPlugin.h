#ifndef TAVRIN_ISKINPLUGIN_H
#define TAVRIN_ISKINPLUGIN_H

#include <QObject>
#include <QStringList>

namespace Tavrin {

// A skin plug-in: a Qt plug-in whose resource bundle carries the pictures the
// program and the toolkit name under ":/kivui/" and the ":/Tavrin/" pictures
// that the compiled-in bundles lack. The skin search picks a plug-in by the
// names it lists here; the pictures come with loading its library.
class ISkinPlugin
{
public:
    virtual ~ISkinPlugin() = default;

    // The skin names this plug-in offers, compared case-sensitively.
    virtual QStringList GetSkinNames() const = 0;
};

} // namespace Tavrin

#define ISkinPlugin_iid "com.ISkinPlugin/1.1"
Q_DECLARE_INTERFACE(Tavrin::ISkinPlugin, ISkinPlugin_iid)

#endif // TAVRIN_ISKINPLUGIN_H
