/*
 * Each call opens a fresh user-scope QSettings named by m_organizationName with an empty
 * application name, so a name set by SetOrganizationName takes effect on the next call.
 * Construction and destruction both clear the store.
 */
#include "Data/TemporaryDataManager.h"
#include "Core/LumoraLogging_p.h"

#include <QDebug>
#include <QSettings>

namespace kivui {

TemporaryDataManager::TemporaryDataManager()
    : m_organizationName(QStringLiteral("_Morel_TemporaryData_"))
{
    Clear();
}

TemporaryDataManager::~TemporaryDataManager()
{
    // Clears only the store named now; one named before a SetOrganizationName call keeps its
    // values.
    Clear();
}

void TemporaryDataManager::SetOrganizationName(const QString& name)
{
    m_organizationName = name;
}

void TemporaryDataManager::SetValue(const QString& key, const QVariant& value)
{
    QSettings(m_organizationName, QString()).setValue(key, value);
}

QVariant TemporaryDataManager::GetValue(const QString& key, const QVariant& defaultValue) const
{
    return QSettings(m_organizationName, QString()).value(key, defaultValue);
}

void TemporaryDataManager::RemoveKey(const QString& key)
{
    // QSettings::remove("") would empty the whole store.
    if (key.isEmpty()) {
        qCWarning(lcData, "empty key ignored");
        return;
    }
    QSettings(m_organizationName, QString()).remove(key);
}

void TemporaryDataManager::Clear()
{
    QSettings(m_organizationName, QString()).clear();
}

} // namespace kivui
