#include "Services/LanaguageManager.h"

#include "Services/ConfigureManager.h"

#include "StovixLogging.h"
#include "Tessel/TesselGlobals.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace kiv {

LanaguageManager::LanaguageManager()
{
    initialze();
}

LanaguageManager::~LanaguageManager() = default;

LanaguageManager::Files LanaguageManager::filesOf(TranslationLanguage::Language language)
{
    Files files;
    switch (language) {
    case TranslationLanguage::English:
        // The older toolkit has no English file of its own; it reads the program's.
        files.program = QStringLiteral("stovix_en.qm");
        files.toolkit = QStringLiteral("stovix_en.qm");
        files.hasLocale = true;
        files.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        break;
    case TranslationLanguage::Chinese:
        files.program = QStringLiteral("stovix_zh.qm");
        files.qt = QStringLiteral("qt_zh_CN.qm");
        files.toolkit = QStringLiteral("Tessel_zh.qm");
        files.hasLocale = true;
        files.locale = QLocale(QLocale::Chinese, QLocale::China);
        break;
    case TranslationLanguage::Russian:
        files.program = QStringLiteral("stovix_ru.qm");
        files.qt = QStringLiteral("qt_ru.qm");
        files.hasLocale = true;
        files.locale = QLocale(QLocale::Russian, QLocale::RussianFederation);
        break;
    default:
        break;
    }
    return files;
}

QString LanaguageManager::translationFolder()
{
    return Tessel::GetTargetPath() + QStringLiteral("translations/");
}

QStringList LanaguageManager::translationsOf(const char* context, const char* source, const QString& folder)
{
    QStringList texts { QString::fromUtf8(source) };
    const QDir messages(folder);
    const QStringList files = messages.entryList({ QStringLiteral("stovix_*.qm") }, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        QTranslator translator;
        if (!translator.load(messages.filePath(file)))
            continue;
        const QString text = translator.translate(context, source);
        if (!text.isEmpty() && !texts.contains(text))
            texts.append(text);
    }
    return texts;
}

void LanaguageManager::initialze()
{
    m_currentLanguage = ConfigureManager::Instance()->getCurrentLanguage();

    const Files files = filesOf(m_currentLanguage);
    if (files.hasLocale)
        m_locale = files.locale;

    const QString folder = translationFolder();
    installTranslator(files.program, folder);
    if (!files.qt.isEmpty())
        installTranslator(files.qt, folder);
    installTranslator(files.toolkit, folder);
}

void LanaguageManager::installTranslator(const QString& fileName, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    // A file that does not load leaves the translator empty; it is installed
    // all the same and the texts stay in English. QTranslator takes only a
    // readable regular file with the message file's mark, so a folder, a FIFO
    // or a device in its place is passed by. English loads one file twice:
    // it is named once.
    if (!fileName.isEmpty() && !translator->load(fileName, folder) && !m_unloaded.contains(fileName)) {
        m_unloaded.append(fileName);
        qCWarning(lcStovixServices).noquote()
            << "cannot load the translations" << folder + fileName << "- their texts are shown untranslated";
    }
    QCoreApplication::installTranslator(translator.get());
    m_translators.push_back(std::move(translator));
}

} // namespace kiv
