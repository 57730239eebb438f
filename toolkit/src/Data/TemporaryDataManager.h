#ifndef KIVUI_TEMPORARYDATAMANAGER_H
#define KIVUI_TEMPORARYDATAMANAGER_H

#include "Core/LumoraGlobal.h"
#include "Core/UiSingleton.h"

#include <QString>
#include <QVariant>

namespace kivui {

// A throw-away per-user key/value store (QSettings in the user scope, named by
// the organisation "_Morel_TemporaryData_" by default). The store is emptied
// when the manager is created and again when it is destroyed, so values live
// only as long as the manager. Each operation opens the store anew.
// The one process-wide instance is TemporaryDataManager::Instance().
class LUMORA_EXPORT TemporaryDataManager : public UiSingleton<TemporaryDataManager>
{
public:
    TemporaryDataManager();
    ~TemporaryDataManager() override;

    // Names the store for all later operations; neither empties nor copies one.
    void SetOrganizationName(const QString& name);

    void SetValue(const QString& key, const QVariant& value);
    QVariant GetValue(const QString& key, const QVariant& defaultValue = QVariant()) const;
    // Removes `key` and, when it names a group, every key below it. An empty
    // key removes nothing.
    void RemoveKey(const QString& key);
    void Clear();

private:
    QString m_organizationName;
};

} // namespace kivui

#endif // KIVUI_TEMPORARYDATAMANAGER_H
