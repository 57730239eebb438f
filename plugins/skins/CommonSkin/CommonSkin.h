#ifndef COMMONSKIN_H
#define COMMONSKIN_H

#include "Services/ISkinPlugin.h"

#include <QObject>

// The program's default skin. Everything it supplies is in its resource
// bundle, which is registered as soon as the library is loaded.
class CommonSkin : public QObject, public Tavrin::ISkinPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ISkinPlugin_iid)
    Q_INTERFACES(Tavrin::ISkinPlugin)

public:
    explicit CommonSkin(QObject* parent = nullptr);

    QStringList GetSkinNames() const override;
};

#endif // COMMONSKIN_H
