#include "SkinLoader/SkinLoader.h"

#include "Core/ToolkitGlobals.h"
#include "Services/ISkinPlugin.h"
#include "StovixLogging.h"

#include <QDir>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QtDebug>

namespace kiv {

QString SkinLoader::SkinFolder()
{
    return kivui::GetTargetPath() + QStringLiteral("plugins/skins/");
}

Tavrin::ISkinPlugin* SkinLoader::Load(const QString& name, const QString& folder)
{
    if (name.isNull())
        return nullptr;

    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& entry : entries) {
        const QString path = QDir::cleanPath(dir.absoluteFilePath(entry));
        if (!QLibrary::isLibrary(path))
            continue;

        QPluginLoader loader(path);
        // Bound at load: a stale skin built against symbols we no longer
        // have fails to load here, instead of ending the program at its
        // first call into a missing symbol.
        loader.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        // Read from the file: nothing of a library of another kind ever runs.
        if (loader.metaData().value(QLatin1String("IID")).toString() != QLatin1String(ISkinPlugin_iid))
            continue;

        QObject* root = loader.instance();
        if (!root) {
            qCWarning(lcStovixServices) << "cannot load" << path << loader.errorString();
            continue;
        }
        auto* skin = qobject_cast<Tavrin::ISkinPlugin*>(root);
        if (skin && skin->GetSkinNames().contains(name))
            return skin;

        // Drops only this search's own hold: a library that was loaded before
        // (the skin in use, found earlier) stays loaded.
        loader.unload();
    }
    return nullptr;
}

} // namespace kiv
