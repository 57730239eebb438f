#ifndef KIV_CONFIGUREMANAGER_H
#define KIV_CONFIGUREMANAGER_H

#include "Services/TranslationLanguage.h"

#include "Tessel/CUiSingleton.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QTextCodec;

namespace kiv {

class Configure;

// The program's settings, read once at start-up from "Setup.xml" in the
// program folder and answered key by key afterwards.
//
// The file is one XML document whose root holds one element per setting: the
// element's tag is the key and its child element "Value" holds the value
// text. Every child of the root becomes a setting, known key or not, in
// document order; where a tag repeats, the first one answers. Readers fall
// back to their defaults when a setting is missing, so a missing or broken
// file never stops the program.
class ConfigureManager : public Tessel::CUiSingleton<ConfigureManager>
{
public:
    enum ConfigKey {
        Translator = 0,
        Languages = 1,
        LogLevel = 2,
        VersionType = 3,
        PingThread = 4,
        TaskThread = 5,
        LogSaveDay = 6,
        Skin = 7
    };

    // The settings file's name in the program folder.
    static const QString FileName;

    // The process-wide manager is Instance(); a manager of one's own reads
    // and answers the same way.
    ConfigureManager();
    virtual ~ConfigureManager();

    // Replaces every setting by those of the file at `path`. When the file
    // cannot be read, the manager is left empty and the result is false.
    bool load(const QString& path);
    // Writes `value` into the file last loaded, at the first element of
    // `key`, and then into the setting in memory (as the file holds it).
    // False (nothing written, the setting unchanged) when no file was loaded,
    // it cannot be read again, it has no element of that key, or it could not
    // be written (the reader would refuse it, or the disk failed).
    bool save(ConfigKey key, const QString& value);

    // The element name of `key`; empty for a value outside ConfigKey.
    QString keyToString(ConfigKey key) const;
    // The first setting of `key`, or null. The manager keeps ownership.
    Configure* getConfigure(ConfigKey key) const;
    // The path of the file last loaded successfully; empty until then.
    QString filePath() const { return m_filePath; }

    QTextCodec* getLocaleCodec() const { return m_localeCodec; }

    // "Translator" as an unsigned decimal; English (0) when it is missing or
    // not such a number.
    TranslationLanguage::Language getCurrentLanguage() const;
    // "Languages" split at ","; each part as getCurrentLanguage reads it.
    // Empty when the setting is missing.
    QList<TranslationLanguage::Language> getSupportedLanguages() const;
    // "VersionType" as a decimal; 1 when it is missing or -1.
    int getVersionType() const;
    int getLogSaveDay() const;
    int getPingThreadCount() const;
    int getTaskThreadCount() const;
    // The setting's value as a decimal (0 when it is not a number); -1 when
    // the setting is missing.
    int getIntValue(ConfigKey key) const;

    // Deletes every setting.
    void clear();

private:
    Q_DISABLE_COPY(ConfigureManager)

    std::vector<std::unique_ptr<Configure>> m_settings;
    QTextCodec* m_localeCodec;
    QString m_filePath;
};

} // namespace kiv

#endif // KIV_CONFIGUREMANAGER_H
