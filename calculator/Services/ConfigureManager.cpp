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
    // A file so broken that not even its root element could be read counts
    // as unreadable; one cut short keeps the settings read before the break.
    if (!root.LoadXML(path) || root.GetName().isEmpty()) {
        qCWarning(lcStovixServices).noquote() << "cannot read the settings of" << path << "- the defaults apply";
        return false;
    }
    m_filePath = path;

    const int count = root.GetChildrenCount();
    m_settings.reserve(count);
    for (int i = 0; i < count; ++i) {
        const Tessel::CGenericDS child = root.GetChild(i);
        m_settings.push_back(
            std::make_unique<Configure>(child.GetName(), child.GetChildByName(ValueElement).GetValue()));
    }
    return true;
}

bool ConfigureManager::save(ConfigKey key, const QString& value)
{
    if (m_filePath.isEmpty())
        return false;

    Tessel::CGenericDS root;
    if (!root.LoadXML(m_filePath) || root.GetName().isEmpty())
        return false;

    const QString name = keyToString(key);
    if (name.isEmpty())
        return false;
    const int count = root.GetChildrenCount();
    for (int i = 0; i < count; ++i) {
        const Tessel::CGenericDS child = root.GetChild(i);
        if (child.GetName() != name)
            continue;
        Tessel::CGenericDS valueElement = child.GetChildByName(ValueElement);
        if (!valueElement.SetValue(value))
            return false;
        if (Configure* setting = getConfigure(key))
            setting->setValue(value);
        return root.SaveXML(m_filePath);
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
