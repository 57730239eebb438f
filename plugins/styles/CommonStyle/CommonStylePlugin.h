/*
 * Declares the Qt style plug-in, found by the style factory through its interface id and the keys
 * listed in CommonStyle.json.
 */
#ifndef COMMONSTYLEPLUGIN_H
#define COMMONSTYLEPLUGIN_H

#include <QStylePlugin>

class CommonStylePlugin : public QStylePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "CommonStyle.json")

public:
    explicit CommonStylePlugin(QObject* parent = nullptr);

    QStyle* create(const QString& key) override;
};

#endif // COMMONSTYLEPLUGIN_H
