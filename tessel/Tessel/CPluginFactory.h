#ifndef TESSEL_CPLUGINFACTORY_H
#define TESSEL_CPLUGINFACTORY_H

#include <QString>

namespace Tessel {

// How plug-ins of interface T are found. The program supplies one
// specialisation per interface it loads, with a static
// `T Load(const QString& name, const QString& folder)`; the primary template
// stays undefined, so loading an interface without a search does not compile.
template <typename T> struct PluginSearch;

// The older toolkit's plug-in search: the plug-in of interface T in `folder`
// that offers `name`, or null.
class CPluginFactory
{
public:
    template <typename T> static T Load(const QString& name, const QString& folder)
    {
        return PluginSearch<T>::Load(name, folder);
    }
};

} // namespace Tessel

#endif // TESSEL_CPLUGINFACTORY_H
