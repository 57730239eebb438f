/*
 * Tests how the program starts by copying a probe executable, the skin and style plug-ins and the
 * translations into a temporary folder, running it as a child process and reading the "key|value"
 * lines it prints on standard output. ProgramFolder builds that folder and an optional Setup.xml.
 * Run starts the probe with an instance id and the answer it gives the startup question, keeps
 * every line read so far, and reports the exit code and standard error. Each data row builds a
 * fresh folder and takes ids from uniqueId(). cleanup() then removes the lock file and local
 * socket of every id handed out, so the next row starts clean.
 */
#include "SingleApplication/QtSingleApplication.h"
#include "TestSupport/ProcessTimeout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// A program folder of its own: the probe as the executable, the skin and
// style plug-ins, the translations and, when given, a settings file.
class ProgramFolder
{
public:
    // Builds the folder layout and returns false at the first step that fails; the && chain skips
    // every later copy once one fails. A null setup writes no Setup.xml, while an empty but
    // non-null one still writes an empty file.
    bool create(const QByteArray& setup = QByteArray())
    {
        // The temporary folder could not be created, so there is nowhere to copy to.
        if (!m_dir.isValid())
            return false;
        const QString root = m_dir.path();
        const QString translations = QStringLiteral(STOVIX_BIN_DIR "/translations");
        // QFile::copy does not overwrite, so each call relies on the folder having just been
        // created empty.
        bool ok = QDir().mkpath(root + QStringLiteral("/plugins/skins"))
            && QDir().mkpath(root + QStringLiteral("/plugins/styles")) && QDir().mkpath(root + "/translations")
            && QFile::copy(QStringLiteral(STARTUP_PROBE), executable())
            && QFile::copy(QStringLiteral(COMMON_SKIN), skinFolder() + QFileInfo(COMMON_SKIN).fileName())
            && QFile::copy(QStringLiteral(COMMON_STYLE),
                root + QStringLiteral("/plugins/styles/") + QFileInfo(COMMON_STYLE).fileName());
        // Every .qm file in the build's translations folder is copied. If there are none, the loop
        // does nothing and ok keeps its value.
        const QStringList messages = QDir(translations).entryList({ QStringLiteral("*.qm") }, QDir::Files);
        for (const QString& name : messages)
            ok = ok && QFile::copy(translations + QLatin1Char('/') + name, root + "/translations/" + name);
        if (!setup.isNull())
            ok = ok && write(QStringLiteral("Setup.xml"), setup);
        return ok;
    }

    // Succeeds only if the file opens and every byte is written. For empty data the write returns
    // 0, which equals the size, so an empty file counts as success.
    bool write(const QString& name, const QByteArray& data)
    {
        QFile file(m_dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    }

    QString executable() const { return m_dir.filePath(QStringLiteral("Stovix")); }
    // Ends in a slash so a file name can be appended directly.
    QString skinFolder() const { return m_dir.filePath(QStringLiteral("plugins/skins/")); }

private:
    // Deleted with its contents when the ProgramFolder goes out of scope, which is when each test
    // function returns.
    QTemporaryDir m_dir;
};

// One run of the program folder's probe.
class Run
{
public:
    // Starts the probe at once with the arguments id, answer and, when stay is set, "stay". There
    // is no wait for the start: a probe that fails to start shows up later as value() returning
    // null.
    Run(const ProgramFolder& folder, const QString& id, const QString& answer, bool stay = false,
        const QString& platform = QStringLiteral("offscreen"))
    {
        // Starts from the caller's environment so the probe still finds everything the test itself
        // runs with.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        // The skin search reports a found skin at debug level.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("stovix.services.debug=true"));
        // The copy lies outside the build tree: show it the toolkit library.
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"),
            QStringLiteral(STOVIX_BIN_DIR ":") + environment.value(QStringLiteral("LD_LIBRARY_PATH")));
        m_process.setProcessEnvironment(environment);
        QStringList arguments { id, answer };
        if (stay)
            arguments << QStringLiteral("stay");
        // For xcb the probe runs under xvfb-run. For example, id "x" and answer "reject" give:
        // xvfb-run -a -s "-screen 0 1280x1024x24" <folder>/Stovix x reject.
        if (platform == QLatin1String("xcb")) {
            arguments.prepend(folder.executable());
            arguments
                = QStringList { QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24") }
                + arguments;
            m_process.start(QStringLiteral("xvfb-run"), arguments);
        } else {
            m_process.start(folder.executable(), arguments);
        }
    }

    // Kills a probe that is still running, for example after a failed QCOMPARE returned early, so
    // it does not outlive its folder; it waits at most 5000 ms.
    ~Run()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Waits for the line of `key` and returns its value; null when none came.
    QString value(const QString& key)
    {
        // The stored lines are searched first, so keys can be asked in any order and a repeated
        // key yields its first line. The '|' after the key keeps "locale" from matching
        // "localeX|...". For example, key "font" on "font|Tahoma|12|x" returns "Tahoma|12|x".
        for (;;) {
            for (const QString& line : qAsConst(m_lines)) {
                if (line.startsWith(key + QLatin1Char('|')))
                    return line.mid(key.size() + 1);
            }
            // The probe has ended and no whole line is buffered, so the key will never come.
            if (m_process.state() == QProcess::NotRunning && !m_process.canReadLine())
                return QString();
            // Nothing buffered yet: wait up to ProcessTimeout. A timeout while the probe still
            // runs gives null. A wait that failed because the probe just exited falls through to
            // read what is left.
            if (!m_process.canReadLine() && !m_process.waitForReadyRead(TestSupport::ProcessTimeout)
                && m_process.state() != QProcess::NotRunning)
                return QString();
            // trimmed() drops the line end, so the '|' split of values sees no trailing newline.
            while (m_process.canReadLine())
                m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
            // After exit, the rest is read in one piece, including a last line without a newline.
            if (m_process.state() == QProcess::NotRunning)
                m_lines << QString::fromUtf8(m_process.readAll()).split(QLatin1Char('\n'));
        }
    }

    // Returns -1000 when the probe does not finish within ProcessTimeout and -2000 when it
    // crashed; otherwise it returns the probe's own exit code.
    int exitCode()
    {
        if (!m_process.waitForFinished(TestSupport::ProcessTimeout))
            return -1000;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -2000;
    }

    // Waits for the end first so that all of standard error is there. QProcess keeps it apart from
    // the standard output that value() reads.
    QString errors()
    {
        m_process.waitForFinished(TestSupport::ProcessTimeout);
        return QString::fromUtf8(m_process.readAllStandardError());
    }

    // A probe started with "stay" keeps running after startup; secondStartIsRefused expects it to
    // end with code 0 after this line reaches its input.
    void quit() { m_process.write("quit\n"); }

private:
    QProcess m_process;
    // Only grows: lines are never removed, which lets value() answer earlier keys again.
    QStringList m_lines;
};

// Builds Setup.xml text with the values inserted as given, without escaping. For example,
// setup("1") gives a Translator value of 1 and the Skin value CommonSkin.
QByteArray setup(const QByteArray& translator, const QByteArray& skin = "CommonSkin")
{
    return "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Setup>\n<Translator>\n<Value>" + translator
        + "</Value>\n</Translator>\n<Skin>\n<Value>" + skin + "</Value>\n</Skin>\n</Setup>\n";
}

// Exit statuses keep only their low 8 bits, so -1 returned from main reads back as 255.
const int Refused = 255; // -1 from main

} // namespace

class tst_Startup : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and data row.
    void cleanup();

    void startsInTheConfiguredLanguage_data();
    void startsInTheConfiguredLanguage();
    void smallScreenAsksBeforeStarting_data();
    void smallScreenAsksBeforeStarting();
    void skinSearchSurvivesStrangeFiles_data();
    void skinSearchSurvivesStrangeFiles();
    void secondStartIsRefused_data();
    void secondStartIsRefused();
    void translationThatDoesNotLoadIsNamed_data();
    void translationThatDoesNotLoadIsNamed();
    void largeScreenStartsWithoutQuestion();

private:
    QString uniqueId();
    // Every id handed out since the last cleanup(); cleanup() empties it.
    QStringList m_ids;
};

// The number is the count of ids taken since the last cleanup. For example, with process id 4321
// the second call gives "tst_startup 4321 1". Ids repeat across rows, which is why cleanup()
// removes what each one left behind.
QString tst_Startup::uniqueId()
{
    // Test runs of several builds may share the machine and its temp folder.
    const QString id = QStringLiteral("tst_startup %1 %2").arg(QCoreApplication::applicationPid()).arg(m_ids.size());
    m_ids << id;
    return id;
}

// Removes each id's lock file and socket so that a probe killed by ~Run cannot make the next probe
// with the same id look like a second start.
void tst_Startup::cleanup()
{
    for (const QString& id : qAsConst(m_ids)) {
        QFile::remove(SharedTools::QtSingleApplication::lockFilePath(id));
        QLocalServer::removeServer(SharedTools::QtSingleApplication::channelName(id));
    }
    m_ids.clear();
}

void tst_Startup::startsInTheConfiguredLanguage_data()
{
    QTest::addColumn<QByteArray>("settings"); // null: no Setup.xml
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("locale"); // empty: the system's
    QTest::addColumn<QString>("font");
    // A text whose English wording the English message file gives; ids without
    // message files show it as the code writes it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("qtText");
    QTest::addColumn<QString>("hintTitle");

    // Without a settings file the probe falls back to language 0 and en_US.
    QTest::newRow("no settings file") << QByteArray() << "0"
                                      << "en_US"
                                      << "Microsoft YaHei"
                                      << "Import Template"
                                      << "Open"
                                      << "Hint";
    // The size is given explicitly because the literal starts with a NUL byte, which the const
    // char* constructor would stop at.
    QTest::newRow("broken settings file") << QByteArray("\x00\x01<<not xml", 12) << "0"
                                          << "en_US"
                                          << "Microsoft YaHei"
                                          << "Import Template"
                                          << "Open"
                                          << "Hint";
    QTest::newRow("Chinese") << setup("1") << "1"
                             << "zh_CN"
                             << "Microsoft YaHei" << QStringLiteral("导入模板") << QStringLiteral("打开")
                             << QStringLiteral("提示");
    QTest::newRow("Russian") << setup("8") << "8"
                             << "ru_RU"
                             << "Microsoft YaHei" << QStringLiteral("Импорт шаблона") << QStringLiteral("Открыть")
                             << QStringLiteral("Подсказка");
    // A translator value that is not a number also falls back to language 0.
    QTest::newRow("not a number") << setup("Chinese") << "0"
                                  << "en_US"
                                  << "Microsoft YaHei"
                                  << "Import Template"
                                  << "Open"
                                  << "Hint";
    // An id without a locale keeps the language value but uses the system locale, and the text
    // appears as the code writes it, not as the English file words it.
    QTest::newRow("unknown id") << setup("5") << "5"
                                << ""
                                << "Microsoft YaHei"
                                << "Import Templete"
                                << "Open"
                                << "Hint";
    // Ids 9 and 10 differ only in the font they choose.
    QTest::newRow("id 9") << setup("9") << "9"
                          << ""
                          << "Batang"
                          << "Import Templete"
                          << "Open"
                          << "Hint";
    QTest::newRow("id 10") << setup("10") << "10"
                           << ""
                           << "Tahoma"
                           << "Import Templete"
                           << "Open"
                           << "Hint";
}

// Each check reads a key the probe prints; the rows fix the language, locale, font and translated
// texts expected for each setup.
void tst_Startup::startsInTheConfiguredLanguage()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, language);
    QFETCH(QString, locale);
    QFETCH(QString, font);
    QFETCH(QString, text);
    QFETCH(QString, qtText);
    QFETCH(QString, hintTitle);

    ProgramFolder folder;
    QVERIFY(folder.create(settings));
    Run run(folder, uniqueId(), QStringLiteral("accept"));

    // The offscreen screen is 800 x 600: the question comes, translated.
    const QStringList dialog = run.value(QStringLiteral("dialog")).split(QLatin1Char('|'));
    // QStringList::value returns an empty string for a missing field, so a missing or short dialog
    // line fails the comparison instead of reading out of range.
    QCOMPARE(dialog.value(0), QStringLiteral("APP_WARNINGDLG"));
    QCOMPARE(dialog.value(1), hintTitle);
    QCOMPARE(run.value(QStringLiteral("initialize")), QStringLiteral("1"));
    QCOMPARE(run.value(QStringLiteral("language")), language);
    // The probe's own system locale is the expected value for rows whose locale column is empty.
    const QString system = run.value(QStringLiteral("systemLocale"));
    QCOMPARE(run.value(QStringLiteral("locale")), locale.isEmpty() ? system : locale);
    QCOMPARE(run.value(QStringLiteral("tesselLocale")), locale.isEmpty() ? system : locale);
    // Only the first two fields are compared. For example, "Tahoma|12|50" becomes "Tahoma|12".
    QCOMPARE(run.value(QStringLiteral("font")).section(QLatin1Char('|'), 0, 1), font + QStringLiteral("|12"));
    QCOMPARE(run.value(QStringLiteral("style")), QStringLiteral("CommonStyle"));
    // A missing or non-numeric value converts to 0 and fails this check.
    QVERIFY(run.value(QStringLiteral("styleSheet")).toInt() > 10000);
    QCOMPARE(run.value(QStringLiteral("skinPicture")), QStringLiteral("1"));
    QCOMPARE(run.value(QStringLiteral("text")), text);
    // The Qt text is checked only when the build has Qt's Russian messages to copy.
    if (QFile::exists(QStringLiteral(STOVIX_BIN_DIR "/translations/qt_ru.qm")))
        QCOMPARE(run.value(QStringLiteral("qtText")), qtText);
    // Exit code 0 confirms the accepted start ran to its normal end.
    QCOMPARE(run.exitCode(), 0);
}

void tst_Startup::smallScreenAsksBeforeStarting_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("Confirm starts") << "accept" << 0;
    // Both Cancel and closing the dialog end the start with the refusal code.
    QTest::newRow("Cancel ends") << "reject" << Refused;
    QTest::newRow("close ends") << "close" << Refused;
}

void tst_Startup::smallScreenAsksBeforeStarting()
{
    QFETCH(QString, answer);
    QFETCH(int, exitCode);

    ProgramFolder folder;
    QVERIFY(folder.create(setup("0")));
    Run run(folder, uniqueId(), answer);

    const QStringList dialog = run.value(QStringLiteral("dialog")).split(QLatin1Char('|'));
    QCOMPARE(dialog.value(0), QStringLiteral("APP_WARNINGDLG"));
    // The dialog's fields are name, title, size, text and buttons, in that order.
    QCOMPARE(dialog.value(2), QStringLiteral("400x256"));
    // In English as the English message file words it.
    QCOMPARE(
        dialog.value(3), QStringLiteral("Display resolution less than 1024*768, are you sure to start the program?"));
    QCOMPARE(dialog.value(4), QStringLiteral("btnClose,btnConfirm,btnCancel"));
    // QString::number takes the bool as an int: "1" when the start was accepted and "0" otherwise.
    QCOMPARE(run.value(QStringLiteral("initialize")), QString::number(exitCode == 0));
    // A start accepted on a small screen gets no window icon.
    QCOMPARE(run.value(QStringLiteral("windowIcon")), QStringLiteral("none"));
    QCOMPARE(run.exitCode(), exitCode);
}

void tst_Startup::skinSearchSurvivesStrangeFiles_data()
{
    QTest::addColumn<QByteArray>("skin");
    QTest::addColumn<bool>("found");
    QTest::newRow("the default skin") << QByteArray("CommonSkin") << true;
    // An empty but non-null name still writes Setup.xml, with an empty Skin value.
    QTest::newRow("empty skin name") << QByteArray("") << false;
    QTest::newRow("unknown skin") << QByteArray("Nope") << false;
}

// The folder holds extra files beside the real skin plug-in; the probe must still start, and
// standard error must report whether the named skin was found.
void tst_Startup::skinSearchSurvivesStrangeFiles()
{
    QFETCH(QByteArray, skin);
    QFETCH(bool, found);

    ProgramFolder folder;
    QVERIFY(folder.create(setup("0", skin)));
    // Beside the skin: a text file, a file that only looks like a library,
    // and a real plug-in of another interface.
    QVERIFY(folder.write(QStringLiteral("plugins/skins/README.txt"), "not a plug-in"));
    // A .so file that holds no library at all.
    QVERIFY(folder.write(QStringLiteral("plugins/skins/libBroken.so"), QByteArray(4096, '\x7f')));
    // The style plug-in, which is a real library, placed under a skin-folder name.
    QVERIFY(QFile::copy(QStringLiteral(COMMON_STYLE), folder.skinFolder() + QStringLiteral("libAStyle.so")));

    Run run(folder, uniqueId(), QStringLiteral("accept"));
    QCOMPARE(run.value(QStringLiteral("initialize")), QStringLiteral("1"));
    // A skin library that was tried keeps its pictures registered even when
    // it did not offer the name, so only a found skin is sure to show.
    if (found)
        QCOMPARE(run.value(QStringLiteral("skinPicture")), QStringLiteral("1"));
    QCOMPARE(run.exitCode(), 0);
    // For example, skin "Nope" gives "[Tool]LoadSkin = Nope failed", and an empty name gives two
    // spaces before "failed".
    const QString line
        = QStringLiteral("[Tool]LoadSkin = %1 %2")
              .arg(QString::fromLatin1(skin), found ? QStringLiteral("Success") : QStringLiteral("failed"));
    // On failure the expected line is printed.
    QVERIFY2(run.errors().contains(line), qPrintable(line));
}

void tst_Startup::secondStartIsRefused_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::newRow("English") << setup("0") << "Hint"
                             << "Stovix is already running.";
    QTest::newRow("Chinese") << setup("1") << QStringLiteral("提示") << QStringLiteral("Stovix 已在运行。");
}

// The first instance holds the id; a second one with the same id must show the refusal dialog in
// the configured language and exit with Refused.
void tst_Startup::secondStartIsRefused()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, title);
    QFETCH(QString, message);

    ProgramFolder folder;
    QVERIFY(folder.create(settings));
    const QString id = uniqueId();

    Run first(folder, id, QStringLiteral("accept"), true);
    // Waiting for "ready" ensures the second probe starts only after the first holds the id.
    QCOMPARE(first.value(QStringLiteral("ready")), id);

    // Close is the only answer the refusal dialog offers.
    Run second(folder, id, QStringLiteral("close"));
    const QStringList dialog = second.value(QStringLiteral("dialog")).split(QLatin1Char('|'));
    QCOMPARE(dialog.value(0), QStringLiteral("APP_WARNINGDLG"));
    QCOMPARE(dialog.value(1), title);
    QCOMPARE(dialog.value(2), QStringLiteral("400x256"));
    QCOMPARE(dialog.value(3), message);
    QCOMPARE(dialog.value(4), QStringLiteral("btnClose")); // nothing to confirm
    QCOMPARE(second.value(QStringLiteral("initialize")), QStringLiteral("0"));
    QCOMPARE(second.exitCode(), Refused);

    // The first instance was not disturbed.
    first.quit();
    // A clean exit after quit shows that the refused start did not stop the first instance.
    QCOMPARE(first.exitCode(), 0);
}

void tst_Startup::translationThatDoesNotLoadIsNamed_data()
{
    QTest::addColumn<QByteArray>("translator");
    QTest::addColumn<QString>("file"); // in "translations/"
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text"); // the form's text as shown
    // An empty kind leaves the copied file as it is: it loads and no error names it.
    QTest::newRow("Russian, loads") << QByteArray("8") << "stovix_ru.qm"
                                    << "" << QStringLiteral("Импорт шаблона");
    QTest::newRow("Russian, missing") << QByteArray("8") << "stovix_ru.qm"
                                      << "missing"
                                      << "Import Templete";
    QTest::newRow("Russian, garbage") << QByteArray("8") << "stovix_ru.qm"
                                      << "garbage"
                                      << "Import Templete";
    QTest::newRow("Russian, empty") << QByteArray("8") << "stovix_ru.qm"
                                    << "empty"
                                    << "Import Templete";
    QTest::newRow("Russian, a folder") << QByteArray("8") << "stovix_ru.qm"
                                       << "folder"
                                       << "Import Templete";
    QTest::newRow("Russian, a FIFO") << QByteArray("8") << "stovix_ru.qm"
                                     << "fifo"
                                     << "Import Templete";
    QTest::newRow("Russian, link to /dev/zero") << QByteArray("8") << "stovix_ru.qm"
                                                << "zero"
                                                << "Import Templete";
    // Qt's own Chinese file is broken, but the program's file still translates the text.
    QTest::newRow("Chinese, Qt's file garbage") << QByteArray("1") << "qt_zh_CN.qm"
                                                << "garbage" << QStringLiteral("导入模板");
    // English loads the program's file twice: it is named once.
    QTest::newRow("English, missing") << QByteArray("0") << "stovix_en.qm"
                                      << "missing"
                                      << "Import Templete";
}

// The row's translation file is replaced by something that cannot load; the probe must still start
// with the untranslated text and name the file's path once in standard error.
void tst_Startup::translationThatDoesNotLoadIsNamed()
{
    QFETCH(QByteArray, translator);
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, text);

    ProgramFolder folder;
    QVERIFY(folder.create(setup(translator)));
    // The absolute path is built because the error line is expected to contain exactly this path.
    const QString path = QFileInfo(folder.executable()).absolutePath() + QStringLiteral("/translations/") + file;
    // mkfifo takes the path as 8-bit bytes in the file system's encoding.
    const QByteArray name = QFile::encodeName(path);
    // Every broken kind starts by removing the copied file; "missing" does nothing more.
    if (!kind.isEmpty())
        QFile::remove(path);
    if (kind == QLatin1String("garbage"))
        QVERIFY(folder.write(QStringLiteral("translations/") + file, QByteArray(4096, '\x5a')));
    if (kind == QLatin1String("empty"))
        QVERIFY(folder.write(QStringLiteral("translations/") + file, QByteArray()));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));

    Run run(folder, uniqueId(), QStringLiteral("accept"));
    QCOMPARE(run.value(QStringLiteral("initialize")), QStringLiteral("1"));
    QCOMPARE(run.value(QStringLiteral("text")), text);
    QCOMPARE(run.exitCode(), 0);
    // Only standard error lines mentioning "translations" count, so unrelated messages do not
    // disturb the count.
    const QStringList named = run.errors().split(QLatin1Char('\n')).filter(QStringLiteral("translations"));
    if (kind.isEmpty()) {
        QCOMPARE(named, QStringList());
    } else {
        QCOMPARE(named.size(), 1);
        QVERIFY2(named.first().contains(path), qPrintable(named.first()));
    }
}

void tst_Startup::largeScreenStartsWithoutQuestion()
{
    // The offscreen screen is too small, so a virtual X server is needed for a large screen.
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
        QSKIP("xvfb-run is needed for a screen of 1280 x 1024");

    ProgramFolder folder;
    QVERIFY(folder.create(setup("0")));
    // The answer is "reject", yet exit code 0 is expected, because no question is asked and the
    // answer is never used.
    Run run(folder, uniqueId(), QStringLiteral("reject"), false, QStringLiteral("xcb"));
    QCOMPARE(run.value(QStringLiteral("initialize")), QStringLiteral("1"));
    QCOMPARE(run.value(QStringLiteral("windowIcon")), QStringLiteral("set"));
    QCOMPARE(run.exitCode(), 0);
}

// Runs under a QCoreApplication; the windows appear only in the probe processes.
QTEST_GUILESS_MAIN(tst_Startup)
#include "tst_startup.moc"
