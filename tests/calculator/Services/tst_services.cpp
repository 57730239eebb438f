/*
 * Tests the program's services with Qt Test: reading and saving the XML settings file, mapping
 * languages to translation files, checking screen sizes, tool tips, how the device editor reacts
 * to faulty reference files, font substitutes, joining the style sheets, and the desktop and
 * file-chooser hooks. Data-driven tests pair a `_data` slot, which adds rows, with a slot of the
 * same name that fetches each column per row. Fixtures are written into temporary directories.
 * Global hooks that a test replaces (the data folder, the open-URL function, the save-file
 * function) are put back by scope guards, so later tests see the defaults. `main` runs every test
 * under the program's own `ToolsApplication`.
 */
#include "DeviceEditor/DeviceEditor.h"
#include "Engine/ReferenceFiles.h"
#include "Services/Configure.h"
#include "Services/ConfigureManager.h"
#include "Services/DesktopServices.h"
#include "Services/FontSubstitutes.h"
#include "Services/LanaguageManager.h"
#include "Services/ToolsApplication.h"
#include "TestSupport/TestSupport.h"
#include "Xml/GenericDS.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <QTranslator>
#include <QtTest>

#include <sys/stat.h>

using kiv::ConfigureManager;
using kiv::LanaguageManager;
using kiv::ToolsApplication;
namespace Language = kiv::TranslationLanguage;

using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

// Wraps the settings in a `Setup` root after a prolog that declares GB2312. The prolog is only a
// declaration: the bytes of `body` are written unchanged. For example, `setupXml(setting("Skin",
// "Dark"))` yields the prolog, `<Setup>`, the `Skin` element and `</Setup>`.
QByteArray setupXml(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Setup>\n" + body + "</Setup>\n";
}

// Builds one setting as the reader expects it, with the text inside a nested `Value` element. For
// example, `setting("LogSaveDay", "30")` gives `<LogSaveDay>`, a line `<Value>30</Value>` and the
// closing tag, each on its own line. Neither argument is escaped, so rows that need an element
// without `Value` write it by hand.
QByteArray setting(const QByteArray& key, const QByteArray& value)
{
    return "<" + key + ">\n<Value>" + value + "</Value>\n</" + key + ">\n";
}

} // namespace

// Qt Test runs these private slots in the order they are declared, each `_data` slot just before
// its test.
class tst_Services : public QObject
{
    Q_OBJECT

private slots:
    void settingsAreReadWithDefaults_data();
    void settingsAreReadWithDefaults();
    void everyElementBecomesASettingFirstOneAnswers();
    void secondLoadReplacesAndFailedLoadEmpties();
    void saveWritesFileAndMemory();
    void saveRefusesWhatItCannotWrite_data();
    void saveRefusesWhatItCannotWrite();
    void saveNeverWritesBackAPartlyReadFile();
    void saveTooLargeForTheReaderKeepsFileAndMemory();

    void languageFilesAndLocales_data();
    void languageFilesAndLocales();
    void compiledTranslationsTranslate_data();
    void compiledTranslationsTranslate();
    void qtTranslationsAreSelfContained_data();
    void qtTranslationsAreSelfContained();

    void screenCheck_data();
    void screenCheck();
    void toolTipShowsOwnText_data();
    void toolTipShowsOwnText();
    void addWithoutFrameRatesSaysWhyWhenHovered_data();
    void addWithoutFrameRatesSaysWhyWhenHovered();
    void tableTooLargeToReadLeavesTheFormWorking();
    void applicationFontChangeReachesNoWidget();

    void programFontsFindInstalledFamilies_data();
    void programFontsFindInstalledFamilies();
    void styleSheetJoinsEverySheetInNameOrder();

    void desktopOpensOnlyWhatExists();
    void fileChoosersCanBeReplaced();

private:
    // One temporary directory lives as long as the test object and is shared by every settings
    // test. Files written by one row or test are still there for the next.
    QTemporaryDir m_dir;
};

// The defaults a caller sees when a setting is absent or the file does not load are: language 0,
// version type 1, log days -1, no `Skin` setting and an empty language list.
void tst_Services::settingsAreReadWithDefaults_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<uint>("language");
    QTest::addColumn<QString>("skin"); // null: no setting
    QTest::addColumn<int>("versionType");
    QTest::addColumn<int>("logSaveDay");
    QTest::addColumn<int>("languageCount");

    // A null array means no file is written at all. The empty but non-null array two rows down
    // writes a zero-length file, which must also fail to load.
    QTest::newRow("no file") << QByteArray() << false << 0u << QString() << 1 << -1 << 0;
    // The explicit length keeps the bytes after the embedded zero, which would otherwise end the
    // literal.
    QTest::newRow("not XML at all") << QByteArray("\x01\xff garbage \x00 ", 14) << false << 0u << QString() << 1 << -1
                                    << 0;
    QTest::newRow("empty file") << QByteArray("") << false << 0u << QString() << 1 << -1 << 0;
    // The shipped layout: `Languages` "0,1,8" gives three entries, and `Translator` 8 is read back
    // as 8.
    QTest::newRow("shipped") << setupXml(setting("Translator", "8") + setting("Languages", "0,1,8")
        + setting("VersionType", "0") + setting("LogSaveDay", "30") + setting("Skin", "CommonSkin"))
                             << true << 8u << QStringLiteral("CommonSkin") << 0 << 30 << 3;
    // What parsed before the break is not the file's settings.
    QTest::newRow("cut short is unreadable")
        << QByteArray("<?xml version=\"1.0\"?>\n<Setup>\n<Translator>\n<Value>1</Value>\n</Translator>\n<Skin><Va")
        << false << 0u << QString() << 1 << -1 << 0;
    // Each of the next three rows loads, yet its language reads 0. For example, 4294967297 is 2^32
    // + 1, which would become 1 if cut to 32 bits; the row expects 0 instead.
    QTest::newRow("language not a number")
        << setupXml(setting("Translator", "Chinese")) << true << 0u << QString() << 1 << -1 << 0;
    QTest::newRow("negative language") << setupXml(setting("Translator", "-1")) << true << 0u << QString() << 1 << -1
                                       << 0;
    QTest::newRow("language beyond 32 bits")
        << setupXml(setting("Translator", "4294967297")) << true << 0u << QString() << 1 << -1 << 0;
    // An id the program has no name for is kept as written rather than replaced by the default.
    QTest::newRow("unknown language id") << setupXml(setting("Translator", "5")) << true << 5u << QString() << 1 << -1
                                         << 0;
    // An empty `Value` still makes a setting: the skin is present with an empty value, unlike the
    // null expected when there is no `Skin` element.
    QTest::newRow("empty skin") << setupXml(setting("Skin", "")) << true << 0u << QStringLiteral("") << 1 << -1 << 0;
    // A version type of -1 reads back as 1, the same as when `VersionType` is missing.
    QTest::newRow("version -1 reads 1") << setupXml(setting("VersionType", "-1")) << true << 0u << QString() << 1 << -1
                                        << 0;
    // A present but non-numeric integer reads 0, not the -1 a missing `LogSaveDay` gives.
    QTest::newRow("integer not a number reads 0")
        << setupXml(setting("LogSaveDay", "many")) << true << 0u << QString() << 1 << 0 << 0;
    // An element with no `Value` child reads as an empty value. `LogSaveDay` then reads 0, and
    // `Languages` still yields one entry.
    QTest::newRow("element without Value")
        << setupXml("<LogSaveDay/>\n<Languages>x</Languages>\n") << true << 0u << QString() << 1 << 0 << 1;
}

// The test loads each row's file into a fresh manager and checks every getter.
// `getPingThreadCount` is always expected to be -1, because no row writes a `PingThread` setting.
void tst_Services::settingsAreReadWithDefaults()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, loaded);
    QFETCH(uint, language);
    QFETCH(QString, skin);
    QFETCH(int, versionType);
    QFETCH(int, logSaveDay);
    QFETCH(int, languageCount);

    const QString path = m_dir.filePath(QStringLiteral("Setup.xml"));
    // Clears the file an earlier row may have left in the shared directory. Without this, the "no
    // file" row would read stale content.
    QFile::remove(path);
    if (!content.isNull())
        QVERIFY(writeFile(path, content));

    ConfigureManager settings;
    QCOMPARE(settings.load(path), loaded);
    // The path is remembered only when the load succeeds.
    QCOMPARE(settings.filePath(), loaded ? path : QString());
    QCOMPARE(uint(settings.getCurrentLanguage()), language);
    const kiv::Configure* skinSetting = settings.getConfigure(ConfigureManager::Skin);
    QCOMPARE(skinSetting != nullptr, !skin.isNull());
    if (skinSetting)
        QCOMPARE(skinSetting->value(), skin);
    QCOMPARE(settings.getVersionType(), versionType);
    QCOMPARE(settings.getLogSaveDay(), logSaveDay);
    QCOMPARE(settings.getPingThreadCount(), -1);
    QCOMPARE(settings.getSupportedLanguages().size(), languageCount);
}

// Every element in the file becomes a setting, even an unknown key such as `Favourite`. When a key
// repeats, the first occurrence answers: `Translator` "1" (Chinese) wins over the later "8".
void tst_Services::everyElementBecomesASettingFirstOneAnswers()
{
    const QString path = m_dir.filePath(QStringLiteral("twice.xml"));
    QVERIFY(writeFile(path,
        setupXml(setting("Favourite", "blue") + setting("Translator", "1") + setting("Translator", "8")
            + setting("Languages", "1,,x,8"))));

    ConfigureManager settings;
    QVERIFY(settings.load(path));
    QCOMPARE(settings.getCurrentLanguage(), Language::Chinese);
    QCOMPARE(settings.getConfigure(ConfigureManager::Translator)->value(), QStringLiteral("1"));
    // Empty parts are kept; what is not a number reads English.
    const QList<Language::Language> expected { Language::Chinese, Language::English, Language::English,
        Language::Russian };
    // The text "1,,x,8" is split on commas into four parts. The empty part and "x" both become
    // English, giving Chinese, English, English, Russian.
    QCOMPARE(settings.getSupportedLanguages(), expected);
    // A key outside the enumeration has no name and no setting, rather than matching some element.
    QCOMPARE(settings.keyToString(static_cast<ConfigureManager::ConfigKey>(42)), QString());
    QVERIFY(!settings.getConfigure(static_cast<ConfigureManager::ConfigKey>(42)));
}

// A second load replaces the whole set, so `Skin` from the first file is gone. A failed load
// empties the settings and the language falls back to English.
void tst_Services::secondLoadReplacesAndFailedLoadEmpties()
{
    const QString first = m_dir.filePath(QStringLiteral("first.xml"));
    const QString second = m_dir.filePath(QStringLiteral("second.xml"));
    QVERIFY(writeFile(first, setupXml(setting("Translator", "1") + setting("Skin", "Dark"))));
    QVERIFY(writeFile(second, setupXml(setting("Translator", "8"))));

    ConfigureManager settings;
    QVERIFY(settings.load(first));
    QVERIFY(settings.load(second));
    QCOMPARE(settings.getCurrentLanguage(), Language::Russian);
    QVERIFY(!settings.getConfigure(ConfigureManager::Skin));

    QVERIFY(!settings.load(m_dir.filePath(QStringLiteral("missing.xml"))));
    QVERIFY(!settings.getConfigure(ConfigureManager::Translator));
    QCOMPARE(settings.getCurrentLanguage(), Language::English);
    // The file of the last successful load stays the one saves go to.
    QCOMPARE(settings.filePath(), second);
}

// A save changes the value both in memory and on disk. A fresh manager reading the same file sees
// the new language, and the untouched `Skin` setting is still written there.
void tst_Services::saveWritesFileAndMemory()
{
    const QString path = m_dir.filePath(QStringLiteral("save.xml"));
    QVERIFY(writeFile(path, setupXml(setting("Translator", "0") + setting("Skin", "CommonSkin"))));

    ConfigureManager settings;
    QVERIFY(settings.load(path));
    QVERIFY(settings.save(ConfigureManager::Translator, QStringLiteral("8")));
    QCOMPARE(settings.getCurrentLanguage(), Language::Russian);

    ConfigureManager reread;
    QVERIFY(reread.load(path));
    QCOMPARE(reread.getCurrentLanguage(), Language::Russian);
    QCOMPARE(reread.getConfigure(ConfigureManager::Skin)->value(), QStringLiteral("CommonSkin"));
}

// Each row is a save that must be refused: a key the file lacks, an element without a `Value`, or
// a key outside the enumeration.
void tst_Services::saveRefusesWhatItCannotWrite_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("key");

    QTest::newRow("key not in the file") << setupXml(setting("Translator", "1")) << int(ConfigureManager::Skin);
    QTest::newRow("element without Value")
        << setupXml("<Skin/>\n" + setting("Translator", "1")) << int(ConfigureManager::Skin);
    QTest::newRow("key outside the enumeration") << setupXml(setting("Translator", "1")) << 42;
}

// After a refused save, both the file's bytes and the in-memory `Skin` value must be unchanged.
// "-" stands for an absent `Skin`, so absent before compares equal to absent after.
void tst_Services::saveRefusesWhatItCannotWrite()
{
    QFETCH(QByteArray, content);
    QFETCH(int, key);

    ConfigureManager settings;
    // A manager that has loaded nothing has no file to write to, so any save is refused.
    QVERIFY(!settings.save(ConfigureManager::Translator, QStringLiteral("1"))); // nothing loaded yet

    const QString path = m_dir.filePath(QStringLiteral("refuse.xml"));
    QVERIFY(writeFile(path, content));
    QVERIFY(settings.load(path));
    const QString before
        = settings.getConfigure(ConfigureManager::Skin) ? settings.getConfigure(ConfigureManager::Skin)->value() : "-";

    QVERIFY(!settings.save(static_cast<ConfigureManager::ConfigKey>(key), QStringLiteral("Dark")));
    QCOMPARE(readFile(path), content);
    const QString after
        = settings.getConfigure(ConfigureManager::Skin) ? settings.getConfigure(ConfigureManager::Skin)->value() : "-";
    QCOMPARE(after, before);
}

// Eight settings, each with value 1, are loaded successfully. The file is then damaged on disk
// before the save.
void tst_Services::saveNeverWritesBackAPartlyReadFile()
{
    const QString path = m_dir.filePath(QStringLiteral("broken.xml"));
    QByteArray settingsText;
    for (const char* key :
        { "Translator", "Languages", "LogLevel", "VersionType", "PingThread", "TaskThread", "LogSaveDay", "Skin" })
        settingsText += setting(key, "1");
    QVERIFY(writeFile(path, setupXml(settingsText)));
    ConfigureManager settings;
    QVERIFY(settings.load(path));

    // Broken after the load, after two of its eight settings.
    const QByteArray broken = setupXml(settingsText).left(setupXml(settingsText).indexOf("<LogLevel>") + 12);
    QVERIFY(writeFile(path, broken));
    QVERIFY(!settings.save(ConfigureManager::Translator, QStringLiteral("8")));
    QCOMPARE(readFile(path), broken);
}

// A value that would make the file too large for its reader is refused: the
// file keeps the settings it had, and so does the program.
void tst_Services::saveTooLargeForTheReaderKeepsFileAndMemory()
{
    // The value alone is `MaxDocumentSize` characters long, so the document holding it is past the
    // reader's limit. The save must log the expected warning and return false.
    const QString path = m_dir.filePath(QStringLiteral("large.xml"));
    const QByteArray content = setupXml(setting("Translator", "1") + setting("Skin", "CommonSkin"));
    QVERIFY(writeFile(path, content));
    ConfigureManager settings;
    QVERIFY(settings.load(path));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not written: "));
    QVERIFY(!settings.save(ConfigureManager::Skin, QString(kivui::GenericDS::MaxDocumentSize, QLatin1Char('x'))));
    // The file keeps its bytes, memory keeps "CommonSkin", and a fresh load still reads the file.
    QCOMPARE(readFile(path), content);
    QCOMPARE(settings.getConfigure(ConfigureManager::Skin)->value(), QStringLiteral("CommonSkin"));
    ConfigureManager reread;
    QVERIFY(reread.load(path));
    QCOMPARE(reread.getConfigure(ConfigureManager::Skin)->value(), QStringLiteral("CommonSkin"));
}

// Maps each language id to its program, Qt and toolkit translation files. An empty name means that
// layer has no file: English has no Qt file and Russian has no toolkit file. Ids 5 and 9 get no
// files and no locale.
void tst_Services::languageFilesAndLocales_data()
{
    QTest::addColumn<uint>("language");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("qt");
    QTest::addColumn<QString>("toolkit");
    QTest::addColumn<bool>("hasLocale");
    QTest::addColumn<QLocale>("locale");

    QTest::newRow("English") << 0u << "stovix_en.qm"
                             << ""
                             << "stovix_en.qm" << true << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("Chinese") << 1u << "stovix_zh.qm"
                             << "qt_zh_CN.qm"
                             << "Tessel_zh.qm" << true << QLocale(QLocale::Chinese, QLocale::China);
    QTest::newRow("Russian") << 8u << "stovix_ru.qm"
                             << "qt_ru.qm"
                             << "" << true << QLocale(QLocale::Russian, QLocale::RussianFederation);
    QTest::newRow("unknown") << 5u << ""
                             << ""
                             << "" << false << QLocale();
    QTest::newRow("font only") << 9u << ""
                               << ""
                               << "" << false << QLocale();
}

// `filesOf` is a static lookup, so no manager or file is involved. The locale is compared only
// when the row says one exists.
void tst_Services::languageFilesAndLocales()
{
    QFETCH(uint, language);
    QFETCH(QString, program);
    QFETCH(QString, qt);
    QFETCH(QString, toolkit);
    QFETCH(bool, hasLocale);
    QFETCH(QLocale, locale);

    const LanaguageManager::Files files = LanaguageManager::filesOf(static_cast<Language::Language>(language));
    QCOMPARE(files.program, program);
    QCOMPARE(files.qt, qt);
    QCOMPARE(files.toolkit, toolkit);
    QCOMPARE(files.hasLocale, hasLocale);
    if (hasLocale)
        QCOMPARE(files.locale, locale);
}

// Each row is a context and source text looked up in a compiled `.qm` file. The file is loaded
// from the translation directory given at build time.
void tst_Services::compiledTranslationsTranslate_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zh hint") << "stovix_zh.qm"
                             << "kiv::ToolsApplication"
                             << "Stovix is already running." << QStringLiteral("Stovix 已在运行。");
    QTest::newRow("zh import") << "stovix_zh.qm"
                               << "UpdateDialog"
                               << "Import Templete" << QStringLiteral("导入模板");
    QTest::newRow("zh confirm") << "stovix_zh.qm"
                                << "BaseDialog"
                                << "Confirm" << QStringLiteral("确定");
    QTest::newRow("zh form text") << "stovix_zh.qm"
                                  << "TipDialog"
                                  << "sure" << QStringLiteral("确定吗？");
    QTest::newRow("ru hint") << "stovix_ru.qm"
                             << "kiv::ToolsApplication"
                             << "Hint" << QStringLiteral("Подсказка");
    QTest::newRow("ru import") << "stovix_ru.qm"
                               << "UpdateDialog"
                               << "Import Failure." << QStringLiteral("Ошибка импорта.");
    QTest::newRow("ru cancel") << "stovix_ru.qm"
                               << "BaseDialog"
                               << "Cancel" << QStringLiteral("Отмена");
    // English words the texts that the code writes as identifiers; a text that
    // reads well has no entry (an empty result), and the code's text is shown.
    QTest::newRow("en tab") << "stovix_en.qm"
                            << "DataCalculatorPage"
                            << "CalTime" << QStringLiteral("Recording Time");
    QTest::newRow("en unit") << "stovix_en.qm"
                             << "DeviceAddPage"
                             << "Mpbs" << QStringLiteral("Mbps");
    QTest::newRow("en as written") << "stovix_en.qm"
                                   << "StovixMainPage"
                                   << "Exit the Stovix software?" << QString();
}

// `QVERIFY2` prints the file name if it does not load. `translate` takes C strings, so the context
// and source are passed as UTF-8 bytes.
void tst_Services::compiledTranslationsTranslate()
{
    QFETCH(QString, file);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, expected);

    QTranslator translator;
    QVERIFY2(translator.load(file, QStringLiteral(STOVIX_TRANSLATION_DIR)), qPrintable(file));
    QCOMPARE(translator.translate(context.toUtf8().constData(), source.toUtf8().constData()), expected);
}

void tst_Services::qtTranslationsAreSelfContained_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Chinese") << "qt_zh_CN.qm" << QStringLiteral("打开");
    QTest::newRow("Russian") << "qt_ru.qm" << QStringLiteral("Открыть");
}

// The Qt catalogue is loaded by its full path with no other translator installed, so the word for
// `QFileDialog` "Open" has to come from that one file. The test is skipped where the file is
// absent.
void tst_Services::qtTranslationsAreSelfContained()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);

    const QString path = QStringLiteral(STOVIX_TRANSLATION_DIR "/") + file;
    if (!QFile::exists(path))
        QSKIP("Qt's translations are not installed on this system");
    QTranslator translator;
    QVERIFY(translator.load(path));
    QCOMPARE(translator.translate("QFileDialog", "Open"), expected);
}

// A setup is legal when screens reach at least 1024 across and 768 down; both bounds are
// inclusive, so 1023 or 767 fail. The largest right edge counts, not the total span. For example,
// screens at 0–800 and 800–1100 reach 1100, so that row is legal. Screens at -800–0 and 0–800 span
// 1600 but reach only 800, so that row is not. Width and height may come from different screens:
// 1280 from one and 800 from the other pass.
void tst_Services::screenCheck_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<bool>("legal");

    QTest::newRow("no screens") << QList<QRect>() << false;
    QTest::newRow("800 x 600") << QList<QRect> { QRect(0, 0, 800, 600) } << false;
    QTest::newRow("1024 x 768") << QList<QRect> { QRect(0, 0, 1024, 768) } << true;
    QTest::newRow("1023 x 768") << QList<QRect> { QRect(0, 0, 1023, 768) } << false;
    QTest::newRow("1024 x 767") << QList<QRect> { QRect(0, 0, 1024, 767) } << false;
    QTest::newRow("wide on one, high on the other")
        << QList<QRect> { QRect(0, 0, 1280, 700), QRect(1280, 0, 600, 800) } << true;
    QTest::newRow("right edge counts, not width")
        << QList<QRect> { QRect(0, 0, 800, 800), QRect(800, 0, 300, 600) } << true;
    QTest::newRow("two small side by side")
        << QList<QRect> { QRect(0, 0, 800, 600), QRect(-800, 0, 800, 600) } << false;
}

void tst_Services::screenCheck()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(bool, legal);
    // `legalResolution` is static and takes the rectangles directly, so no real screen is needed.
    QCOMPARE(ToolsApplication::legalResolution(screens), legal);
}

void tst_Services::toolTipShowsOwnText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip"); // null: none set
    // What the tip reads as once rendered.
    QTest::addColumn<QString>("shown");

    // This markup checks escaping. A rich-text label renders it, so the tip shows `A&B(1)` without
    // the tags. A plain-text label and a button tip must show it exactly as written.
    const QString markup = QStringLiteral("<b>A&B</b>(1)");
    QTest::newRow("label's own tip wins over its text") << "label"
                                                        << "Label text"
                                                        << "Stored tip"
                                                        << "Stored tip";
    QTest::newRow("label with an empty tip shows its text") << "label"
                                                            << "Label text"
                                                            << ""
                                                            << "Label text";
    // A combo box with an empty tip shows its current item, "Second", since index 1 is selected.
    QTest::newRow("combo box with an empty tip shows its current text") << "combo" << QString() << ""
                                                                        << "Second";
    QTest::newRow("combo box's own tip wins") << "combo" << QString() << "Stored tip"
                                              << "Stored tip";
    QTest::newRow("line edit shows its tool tip") << "edit"
                                                  << "Edit text"
                                                  << "Stored tip"
                                                  << "Stored tip";
    // A null tip means `setToolTip` is never called, and no tip appears at all.
    QTest::newRow("no tool tip, no tip") << "label"
                                         << "Label text" << QString() << "";
    QTest::newRow("button off shows why") << "disabled button"
                                          << "+ Add"
                                          << "No frame rate to choose."
                                          << "No frame rate to choose.";
    QTest::newRow("plain-text label shows markup as written") << "plain label" << markup << "" << markup;
    QTest::newRow("button's tip shows markup as written") << "button"
                                                          << "Go" << markup << markup;
    QTest::newRow("rich-text label stays rich") << "label" << markup << ""
                                                << "A&B(1)";
}

// Builds one widget of the row's kind in a shown window. Kind "button" is enabled and "disabled
// button" is not; both are matched by their ending. Anything else unmatched becomes a line edit.
void tst_Services::toolTipShowsOwnText()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    QFETCH(QString, shown);

    QWidget window;
    window.resize(300, 200);
    QWidget* widget = nullptr;
    if (kind == QLatin1String("label") || kind == QLatin1String("plain label")) {
        auto* label = new QLabel(text, &window);
        if (kind == QLatin1String("plain label"))
            label->setTextFormat(Qt::PlainText);
        widget = label;
    } else if (kind == QLatin1String("combo")) {
        auto* combo = new QComboBox(&window);
        combo->addItems({ QStringLiteral("First"), QStringLiteral("Second") });
        combo->setCurrentIndex(1);
        widget = combo;
    } else if (kind.endsWith(QLatin1String("button"))) {
        widget = new QPushButton(text, &window);
        widget->setEnabled(kind == QLatin1String("button"));
    } else {
        widget = new QLineEdit(text, &window);
    }
    if (!tip.isNull())
        widget->setToolTip(tip);
    widget->setGeometry(10, 10, 200, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Clears any tip left from an earlier row, so `QToolTip::text` can only be this event's
    // result.
    QToolTip::hideText();
    // The tool-tip event is sent straight to the widget instead of moving the mouse, so no hover
    // delay is involved.
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(widget, &event);
    // The shown text goes through a `QTextDocument`, so escaped and rich text both compare as what
    // the user reads.
    QTextDocument rendered;
    rendered.setHtml(QToolTip::text());
    QCOMPARE(rendered.toPlainText(), shown);
    QToolTip::hideText();
}

// Each row names the reference file to break and how to break it: remove it, leave `Frame.xml`
// with no choices, turn it into a folder, or turn it into a FIFO. The tip is what the disabled Add
// button must then say.
void tst_Services::addWithoutFrameRatesSaysWhyWhenHovered_data()
{
    QTest::addColumn<QString>("file"); // the reference file that fails
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("tip");
    QTest::newRow("no Frame.xml") << "Frame.xml"
                                  << "missing"
                                  << "No frame rate to choose: Frame.xml is missing or empty.";
    QTest::newRow("Frame.xml without choices") << "Frame.xml"
                                               << "no choices"
                                               << "No frame rate to choose: Frame.xml lists none.";
    // A table that is there but cannot be opened gives no rows, as one that
    // does not read; the frame rates stay, and the tip says what is missing:
    // this fixture has no camera table to offer an encoding.
    QTest::newRow("IPC table a folder") << "IPCBitrateConfig.xml"
                                        << "folder"
                                        << "No encoding to choose: no table in IPCBitrate gives a resolution.";
    QTest::newRow("DVR table a FIFO") << "DVRBitrateConfig.xml"
                                      << "fifo"
                                      << "No encoding to choose: no table in IPCBitrate gives a resolution.";
    QTest::newRow("no DVR table") << "DVRBitrateConfig.xml"
                                  << "missing"
                                  << "No frame rate to choose: DVRBitrateConfig.xml is missing or empty.";
}

// Every reference file is first written valid. The failing one is then removed and, by fault,
// replaced with a folder, a FIFO or an empty `Frame.xml`. A removed file simply stays missing.
void tst_Services::addWithoutFrameRatesSaysWhyWhenHovered()
{
    QFETCH(QString, file);
    QFETCH(QString, fault);
    QFETCH(QString, tip);

    // A program folder whose other reference files are fine, Frame.xml intact
    // unless it is the one that fails.
    QTemporaryDir data;
    QVERIFY(TestSupport::writeFile(data.filePath(QStringLiteral("IPCBitrateConfig.xml")), "<ConfigList/>"));
    QVERIFY(TestSupport::writeFile(data.filePath(QStringLiteral("DVRBitrateConfig.xml")), "<ConfigList/>"));
    QVERIFY(TestSupport::writeFile(data.filePath(QStringLiteral("Frame.xml")),
        "<Frame><NTSC><F>60</F><F>30</F></NTSC><PAL><F>50</F><F>25</F></PAL></Frame>"));
    const QString path = data.filePath(file);
    QVERIFY(QFile::remove(path));
    if (fault == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (fault == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (fault == QLatin1String("no choices"))
        QVERIFY(TestSupport::writeFile(path, "<Frame><NTSC/><PAL/></Frame>"));
    // The editor reads its reference files from this folder. The guard resets it when the test
    // returns, including when a check fails early.
    KIV_SVX::SetDataFolder(data.path());
    const auto restore = qScopeGuard([] { KIV_SVX::SetDataFolder(QString()); });
    DeviceEditor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The button is found by its object name. It must start disabled, because some choice it needs
    // is missing.
    auto* add = editor.findChild<QPushButton*>(QStringLiteral("m_btnAddDevice"));
    QVERIFY(add && !add->isEnabled());

    // The user comes to the button and rests the mouse on it.
    QToolTip::hideText();
    // Moves first to a corner and then onto the button, so the window sees the mouse arrive over
    // it. `mapTo` turns the button's centre into editor coordinates, which is what the window
    // handle expects.
    QTest::mouseMove(editor.windowHandle(), QPoint(1, 1));
    QTest::mouseMove(editor.windowHandle(), add->mapTo(&editor, add->rect().center()));
    // Tips appear after a delay, so this polls until the tip is visible.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    QToolTip::hideText();
}

// A table that opens but is too large for the XML reader (as an import of a
// huge table once left it) gives no rows; the frame-rate choices, read after
// it, are still offered.
void tst_Services::tableTooLargeToReadLeavesTheFormWorking()
{
    QTemporaryDir data;
    // `17 * 1024 * 1024` spaces pad the table past what the reader accepts. The expected "larger
    // than" warning confirms it was refused by size, not by content.
    QVERIFY(TestSupport::writeFile(data.filePath(QStringLiteral("IPCBitrateConfig.xml")),
        "<ConfigList>" + QByteArray(17 * 1024 * 1024, ' ') + "</ConfigList>"));
    QVERIFY(TestSupport::writeFile(data.filePath(QStringLiteral("DVRBitrateConfig.xml")), "<ConfigList/>"));
    QVERIFY(TestSupport::writeFile(data.filePath(QStringLiteral("Frame.xml")),
        "<Frame><NTSC><F>60</F><F>30</F></NTSC><PAL><F>50</F><F>25</F></PAL></Frame>"));
    // This table gives one resolution row, so an encoding can still be chosen even though the
    // camera table gives none.
    QVERIFY(TestSupport::writeFile(data.filePath(QStringLiteral("IPCBitrate/H.264.csv")),
        "Resolution,30,25,20,15,10,5,1\n1080P,4096,3072,2560,2048,1536,1024,512\n"));
    KIV_SVX::SetDataFolder(data.path());
    const auto restore = qScopeGuard([] { KIV_SVX::SetDataFolder(QString()); });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("IPCBitrateConfig.xml .*larger than"));
    DeviceEditor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto* frameRates = editor.findChild<QComboBox*>(QStringLiteral("m_comboxFrameRate"));
    QVERIFY(frameRates);
    // The frame-rate choices are read after the oversized table, and two of them are offered. The
    // Add button stays enabled, so the failed table did not stop the form.
    QCOMPARE(frameRates->count(), 2);
    auto* add = editor.findChild<QPushButton*>(QStringLiteral("m_btnAddDevice"));
    QVERIFY(add && add->isEnabled());
}

// Sets a font 11 points larger on the application. `processEvents` delivers any font change
// events. The shown label must keep its point size, because under this application a change of the
// application font reaches no widget.
void tst_Services::applicationFontChangeReachesNoWidget()
{
    const QFont original = QApplication::font();
    QLabel label(QStringLiteral("text"));
    label.show();
    const int before = label.font().pointSize();

    QFont large = original;
    large.setPointSize(before + 11);
    QApplication::setFont(large);
    QCoreApplication::processEvents();
    QCOMPARE(label.font().pointSize(), before);
    // Puts the original font back so later tests start with it.
    QApplication::setFont(original);
}

void tst_Services::programFontsFindInstalledFamilies_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("Microsoft YaHei") << "Microsoft YaHei";
    QTest::newRow("Arial") << "Arial";
    QTest::newRow("Tahoma") << "Tahoma";
    QTest::newRow("Batang") << "Batang";
}

// Installing twice must register each substitute once, since `QFont::substitutes` must equal the
// list exactly. Where the family is installed, or none of its substitutes is, the font actually
// used cannot be predicted, so the test is skipped.
void tst_Services::programFontsFindInstalledFamilies()
{
    QFETCH(QString, family);
    kiv::InstallFontSubstitutes();
    kiv::InstallFontSubstitutes(); // repeating adds nothing

    const QStringList substitutes = kiv::FontSubstitutesOf(family);
    QStringList registered;
    for (const QString& substitute : substitutes)
        registered << substitute.toLower(); // QFont keeps family names in lower case
    QCOMPARE(QFont::substitutes(family), registered);

    const QFontDatabase fonts;
    if (fonts.families().contains(family))
        QSKIP("The family itself is installed here");
    // The first installed substitute, in list order, is the family that `programFont` must resolve
    // to.
    QString expected;
    for (const QString& substitute : substitutes) {
        if (fonts.families().contains(substitute)) {
            expected = substitute;
            break;
        }
    }
    if (expected.isEmpty())
        QSKIP("None of the substitutes is installed here");
    QCOMPARE(QFontInfo(ToolsApplication::programFont(family)).family(), expected);
}

// The style sheets are read from Qt resources. The folder must hold exactly 22 files, and the
// program's own sheet is added after them.
void tst_Services::styleSheetJoinsEverySheetInNameOrder()
{
    const QString folder = QStringLiteral(":/Tavrin/Qss/Qss/Tessel/");
    QStringList sheets = QDir(folder).entryList(QDir::Files, QDir::Name);
    QCOMPARE(sheets.size(), 22);

    const QString joined = ToolsApplication::programStyleSheet();
    int from = 0;
    sheets << QStringLiteral("../Stovix/Stovix.qss"); // the program's own comes last
    // Each sheet that is not empty after trimming must appear in the joined text after the
    // previous one. `from` moves past each match, so sheets out of name order, or two identical
    // sheets matching the same place, fail the check.
    for (const QString& name : qAsConst(sheets)) {
        QFile file(folder + name);
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(name));
        const QString text = QString::fromUtf8(file.readAll()).trimmed();
        if (text.isEmpty())
            continue;
        const int at = joined.indexOf(text, from);
        QVERIFY2(at >= from, qPrintable(name));
        from = at + text.size();
    }
}

// The open function is replaced by one that records each URL and returns `answer`. This shows
// whether `openLocalPath` called it and what it passed.
void tst_Services::desktopOpensOnlyWhatExists()
{
    QList<QUrl> opened;
    bool answer = true;
    kiv::DesktopServices::setOpenUrlFunction([&](const QUrl& url) {
        opened << url;
        return answer;
    });
    const auto restore = qScopeGuard([] { kiv::DesktopServices::setOpenUrlFunction({}); });

    // A space and `#` in the name check that the path reaches the opener as a local-file URL. It
    // must convert back unchanged, rather than have `#` read as the start of a fragment.
    const QString folder = m_dir.filePath(QStringLiteral("with space #1"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(kiv::DesktopServices::openLocalPath(folder));
    QCOMPARE(opened, QList<QUrl> { QUrl::fromLocalFile(folder) });
    QCOMPARE(opened.first().toLocalFile(), folder);

    // A path that does not exist is refused before the opener is called, so still only one URL is
    // recorded.
    QVERIFY(!kiv::DesktopServices::openLocalPath(m_dir.filePath(QStringLiteral("missing.pdf"))));
    QCOMPARE(opened.size(), 1);

    // When the opener reports failure, `openLocalPath` reports it too.
    answer = false;
    QVERIFY(!kiv::DesktopServices::openLocalPath(folder));
}

// With the save-file chooser replaced, `getSaveFileName` passes the caption through to the
// replacement and returns its answer unchanged.
void tst_Services::fileChoosersCanBeReplaced()
{
    QString caption;
    kiv::DesktopServices::setSaveFileNameFunction([&](QWidget*, const QString& text, const QString&, const QString&) {
        caption = text;
        return QStringLiteral("/chosen/file.csv");
    });
    const auto restore = qScopeGuard([] { kiv::DesktopServices::setSaveFileNameFunction({}); });
    QCOMPARE(kiv::DesktopServices::getSaveFileName(nullptr, QStringLiteral("Save"), QString(), QStringLiteral("*.csv")),
        QStringLiteral("/chosen/file.csv"));
    QCOMPARE(caption, QStringLiteral("Save"));
}

int main(int argc, char** argv)
{
    // The tests run on the program's own application object; an id of this
    // process keeps it apart from any program or other test running.
    ToolsApplication app(QStringLiteral("tst_services %1").arg(QCoreApplication::applicationPid()), argc, argv);
    // The test object is created after the application, since its slots build widgets.
    tst_Services test;
    // Records this source file's folder for Qt Test to use when looking up test data.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_services.moc"
