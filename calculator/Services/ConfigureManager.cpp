#include "Services/ConfigureManager.h"

#include "Services/Configure.h"

#include "StovixLogging.h"
#include "Tessel/CGenericDS.h"

#include <QStringList>
#include <QTextCodec>
#include <QtDebug>

namespace kiv {
namespace {

const QString ValueElement = QStringLiteral("Value");

TranslationLanguage::Language toLanguage(const QString& text)
{
    // toUInt gives 0 for a text that is not an unsigned decimal: English.
    return static_cast<TranslationLanguage::Language>(text.toUInt(nullptr, 10));
}

} // namespace

const QString ConfigureManager::FileName = QStringLiteral("Setup.xml");

ConfigureManager::ConfigureManager()
    // The system codec of the older toolkit is the locale's under Qt 5.
    : m_localeCodec(QTextCodec::codecForLocale())
{
}

ConfigureManager::~ConfigureManager()
{
    clear();
}

bool ConfigureManager::load(const QString& path)
{
    clear();

    Tessel::CGenericDS root;
    // A file cut short or otherwise broken counts as unreadable: what parsed
    // before the break is not the file's settings.
    if (!root.LoadXML(path) || root.GetName().isEmpty()) {
        qCWarning(lcStovixServices).noquote() << "cannot read the settings of" << path << "- the defaults apply";
        return false;
    }
    m_filePath = path;

    const QVector<Tessel::CGenericDS> children = root.GetChildren();
    m_settings.reserve(children.size());
    for (const Tessel::CGenericDS& child : children) {
        m_settings.push_back(
            std::make_unique<Configure>(child.GetName(), child.GetChildByName(ValueElement).GetValue()));
    }
    return true;
}

bool ConfigureManager::save(ConfigKey key, const QString& value)
{
    if (m_filePath.isEmpty())
        return false;

    // Only a file read whole is written back: one that no longer parses
    // would lose every setting after its break.
    Tessel::CGenericDS root;
    if (!root.LoadXML(m_filePath) || root.GetName().isEmpty()) {
        qCWarning(lcStovixServices).noquote() << "cannot read" << m_filePath << "- not saved";
        return false;
    }

    const QString name = keyToString(key);
    if (name.isEmpty())
        return false;
    const QVector<Tessel::CGenericDS> children = root.GetChildren();
    for (const Tessel::CGenericDS& child : children) {
        if (child.GetName() != name)
            continue;
        Tessel::CGenericDS valueElement = child.GetChildByName(ValueElement);
        // The program keeps what the file keeps: a value the file refused
        // (too large for its reader, a failing disk) is not taken either.
        if (!valueElement.SetValue(value) || !root.SaveXML(m_filePath))
            return false;
        if (Configure* setting = getConfigure(key))
            setting->setValue(valueElement.GetValue());
        return true;
    }
    return false;
}

QString ConfigureManager::keyToString(ConfigKey key) const
{
    switch (key) {
    case Translator:
        return QStringLiteral("Translator");
    case Languages:
        return QStringLiteral("Languages");
    case LogLevel:
        return QStringLiteral("LogLevel");
    case VersionType:
        return QStringLiteral("VersionType");
    case PingThread:
        return QStringLiteral("PingThread");
    case TaskThread:
        return QStringLiteral("TaskThread");
    case LogSaveDay:
        return QStringLiteral("LogSaveDay");
    case Skin:
        return QStringLiteral("Skin");
    }
    return QString();
}

Configure* ConfigureManager::getConfigure(ConfigKey key) const
{
    const QString name = keyToString(key);
    if (name.isEmpty())
        return nullptr;
    for (const auto& setting : m_settings) {
        if (setting->key() == name)
            return setting.get();
    }
    return nullptr;
}

TranslationLanguage::Language ConfigureManager::getCurrentLanguage() const
{
    const Configure* setting = getConfigure(Translator);
    return setting ? toLanguage(setting->value()) : TranslationLanguage::English;
}

QList<TranslationLanguage::Language> ConfigureManager::getSupportedLanguages() const
{
    QList<TranslationLanguage::Language> languages;
    if (const Configure* setting = getConfigure(Languages)) {
        const QStringList parts = setting->value().split(QLatin1Char(','));
        for (const QString& part : parts)
            languages.append(toLanguage(part));
    }
    return languages;
}

int ConfigureManager::getVersionType() const
{
    const Configure* setting = getConfigure(VersionType);
    if (!setting)
        return 1;
    const int type = setting->value().toInt(nullptr, 10);
    return type == -1 ? 1 : type;
}

int ConfigureManager::getLogSaveDay() const
{
    return getIntValue(LogSaveDay);
}

int ConfigureManager::getPingThreadCount() const
{
    return getIntValue(PingThread);
}

int ConfigureManager::getTaskThreadCount() const
{
    return getIntValue(TaskThread);
}

int ConfigureManager::getIntValue(ConfigKey key) const
{
    const Configure* setting = getConfigure(key);
    return setting ? setting->value().toInt(nullptr, 10) : -1;
}

void ConfigureManager::clear()
{
    m_settings.clear();
}

} // namespace kiv
