#ifndef KIV_LANAGUAGEMANAGER_H
#define KIV_LANAGUAGEMANAGER_H

#include "Services/TranslationLanguage.h"

#include "Tessel/CUiSingleton.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTranslator;

namespace kiv {

// The user-interface language of the run, fixed by the setting "Translator".
//
// Creating the manager installs the translators of that language from the
// folder "translations/" of the program folder: the program's own texts, Qt's
// texts and the older toolkit's texts. A message file that is missing leaves
// its translator empty, and the texts stay English; a file that does not load
// is named in the log. The process-wide manager
// is Instance(), created at start-up once the settings are loaded.
class LanaguageManager : public Tessel::CUiSingleton<LanaguageManager>
{
public:
    // The message files and the locale of one language id.
    struct Files
    {
        // An empty program or older-toolkit file name gives a translator that
        // holds nothing; an empty Qt file name gives no Qt translator at all.
        QString program;
        QString qt;
        QString toolkit;
        bool hasLocale = false;
        QLocale locale;
    };

    // Reads the language from the settings manager and installs its translators.
    LanaguageManager();
    // Removes and deletes the translators.
    virtual ~LanaguageManager();

    static Files filesOf(TranslationLanguage::Language language);
    // The folder of the message files, ending in "/".
    static QString translationFolder();
    // `source` of `context` as it reads in every language whose program
    // messages ("stovix_*.qm") lie in `folder`: the source first, then each
    // language's wording once, in file name order.
    static QStringList translationsOf(const char* context, const char* source, const QString& folder);

    TranslationLanguage::Language getCurrentLanguage() const { return m_currentLanguage; }
    QLocale getLocale() const { return m_locale; }

private:
    Q_DISABLE_COPY(LanaguageManager)

    void initialze();
    void installTranslator(const QString& fileName, const QString& folder);

    QLocale m_locale;
    std::vector<std::unique_ptr<QTranslator>> m_translators; // each removes itself when deleted
    TranslationLanguage::Language m_currentLanguage = TranslationLanguage::English;
    QStringList m_unloaded; // message files that did not load, named once
};

} // namespace kiv

#endif // KIV_LANAGUAGEMANAGER_H
