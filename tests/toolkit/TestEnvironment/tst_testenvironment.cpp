// The environment CTest gives every test (cmake/StovixTesting.cmake) is the
// tests' own: what a user keeps for themselves (a personal fontconfig, the
// style, scale, font resolution and language a desktop session sets, Qt's
// logging rules, a developer's debug and fatal-warning switches, the per-user
// folders) and the machine's own font rules change nothing a test sees, nor
// anything a program the tests start sees or prints.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QLoggingCategory>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include <fontconfig/fontconfig.h>

#include <cstdio>

namespace {

using Files = QMap<QString, QByteArray>;

// What a program sees that a user's settings could change, one "name: value"
// a line.
QStringList report()
{
    QStringList lines;
    const auto font = [&](const QString& name, const QFont& font) {
        const QFontInfo info(font);
        lines << QStringLiteral("%1: %2 %3px, \"Stovix 1024 x 768\" %4px")
                     .arg(name, info.family())
                     .arg(info.pixelSize())
                     .arg(QFontMetrics(font).horizontalAdvance(QStringLiteral("Stovix 1024 x 768")));
    };
    font(QStringLiteral("application font"), QApplication::font());
    for (const char* family : { "Sans Serif", "sans-serif", "serif", "monospace", "Arial", "Microsoft YaHei" })
        font(QString::fromLatin1(family), QFont(QString::fromLatin1(family)));
    lines << QStringLiteral("style: ") + QApplication::style()->objectName();
    lines << QStringLiteral("palette: ") + QApplication::palette().color(QPalette::Window).name();
    lines << QStringLiteral("icon theme: ") + QIcon::themeName();
    const QScreen* screen = QGuiApplication::primaryScreen();
    lines << QStringLiteral("screen: %1 dpi, ratio %2")
                 .arg(screen->logicalDotsPerInchY())
                 .arg(screen->devicePixelRatio());
    lines << QStringLiteral("languages: ") + QLocale::system().uiLanguages().join(QLatin1Char(' '));
    // Debug output off unless a rule turns it on, as the program's own categories.
    const QLoggingCategory category("stovix.probe", QtInfoMsg);
    lines << QStringLiteral("debug output: %1").arg(category.isDebugEnabled());
    // A program goes on after a warning or a critical message, as the tests
    // that expect one do.
    qCWarning(category, "a warning");
    qCCritical(category, "a critical message");
    lines << QStringLiteral("after warnings: running");
    for (const auto location :
        { QStandardPaths::HomeLocation, QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation,
            QStandardPaths::GenericCacheLocation, QStandardPaths::RuntimeLocation })
        lines << QStringLiteral("folder: ") + QStandardPaths::writableLocation(location);
    return lines;
}

// The font rule files fontconfig read for the application.
QStringList fontRuleFiles()
{
    QStringList files;
    FcStrList* list = FcConfigGetConfigFiles(nullptr);
    while (const FcChar8* file = FcStrListNext(list))
        files << QFile::decodeName(reinterpret_cast<const char*>(file));
    FcStrListDone(list);
    return files;
}

// The variables CTest sets for every test; a null value for those it unsets.
QList<QPair<QString, QString>> testVariables()
{
    QFile file(QStringLiteral(STOVIX_TEST_ENVIRONMENT_FILE));
    QList<QPair<QString, QString>> variables;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return variables;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            variables.append(
                { QString::fromLocal8Bit(line.left(equals)), QString::fromLocal8Bit(line.mid(equals + 1)) });
        else if (!line.isEmpty())
            variables.append({ QString::fromLocal8Bit(line), QString() });
    }
    return variables;
}

// The environment of a shell a user starts CTest from, as far as this one
// tells it: this one without what CTest set.
QProcessEnvironment userEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& variable : testVariables())
        environment.remove(variable.first);
    return environment;
}

// What CTest makes of `user` for a test on this test's platform.
QProcessEnvironment asCTestStartsTests(QProcessEnvironment user)
{
    for (const auto& variable : testVariables()) {
        if (variable.second.isNull())
            user.remove(variable.first);
        else
            user.insert(variable.first, variable.second);
    }
    user.insert(QStringLiteral("QT_QPA_PLATFORM"), qEnvironmentVariable("QT_QPA_PLATFORM"));
    return user;
}

QStringList reportIn(const QProcessEnvironment& environment, const QString& what)
{
    QProcess probe;
    probe.setProcessEnvironment(environment);
    // What it prints on either channel: a program the tests start is read there.
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QCoreApplication::applicationFilePath(), { what });
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return { QStringLiteral("the probe failed") };
    return QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A personal fontconfig that wants every family the tests ask for from
// another font the tests have.
const QByteArray personalFontRules = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="pattern">
    <edit name="family" mode="prepend" binding="strong"><string>Liberation Mono</string></edit>
  </match>
  <match target="pattern">
    <edit name="pixelsize" mode="assign" binding="strong"><double>23</double></edit>
  </match>
</fontconfig>
)";

} // namespace

class tst_TestEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void userSettingsDoNotReachTests_data();
    void userSettingsDoNotReachTests();
    void fontRulesAreTheTestsOwn();

private:
    QStringList m_clean;
};

void tst_TestEnvironment::initTestCase()
{
    QVERIFY(!testVariables().isEmpty());
    m_clean = reportIn(asCTestStartsTests(userEnvironment()), QStringLiteral("report"));
    QVERIFY(m_clean.size() > 5);
}

void tst_TestEnvironment::userSettingsDoNotReachTests_data()
{
    QTest::addColumn<QStringList>("variables"); // NAME=value, @HOME@ for the user's home; NAME alone unsets
    QTest::addColumn<Files>("files"); // in the user's home

    const QString xdgConfig = QStringLiteral("XDG_CONFIG_HOME");
    QTest::newRow("personal fontconfig") << QStringList { QStringLiteral("HOME=@HOME@"),
        xdgConfig } << Files { { QStringLiteral(".config/fontconfig/fonts.conf"), personalFontRules } };
    QTest::newRow("personal fontconfig snippet") << QStringList { QStringLiteral("HOME=@HOME@"),
        xdgConfig } << Files { { QStringLiteral(".config/fontconfig/conf.d/99-mine.conf"), personalFontRules } };
    QTest::newRow("personal fontconfig, another config home")
        << QStringList { QStringLiteral("HOME=@HOME@"), QStringLiteral("XDG_CONFIG_HOME=@HOME@/settings") }
        << Files { { QStringLiteral("settings/fontconfig/fonts.conf"), personalFontRules } };
    QTest::newRow("old personal fontconfig") << QStringList { QStringLiteral("HOME=@HOME@"), xdgConfig }
                                             << Files { { QStringLiteral(".fonts.conf"), personalFontRules } };
    QTest::newRow("personal logging rules") << QStringList { QStringLiteral("HOME=@HOME@"),
        xdgConfig } << Files { { QStringLiteral(".config/QtProject/qtlogging.ini"), "[Rules]\n*.debug=true\n" } };
    QTest::newRow("per-user folders") << QStringList { QStringLiteral("HOME=@HOME@"),
        QStringLiteral("XDG_CONFIG_HOME=@HOME@/c"), QStringLiteral("XDG_DATA_HOME=@HOME@/d"),
        QStringLiteral("XDG_CACHE_HOME=@HOME@/e"), QStringLiteral("XDG_RUNTIME_DIR=@HOME@/r") }
                                      << Files { { QStringLiteral("r/.keep"), QByteArray() } };
    QTest::newRow("style") << QStringList { QStringLiteral("QT_STYLE_OVERRIDE=windows") } << Files();
    QTest::newRow("scale") << QStringList { QStringLiteral("QT_SCALE_FACTOR=2") } << Files();
    QTest::newRow("font resolution") << QStringList { QStringLiteral("QT_FONT_DPI=144") } << Files();
    QTest::newRow("language") << QStringList { QStringLiteral("LANGUAGE=ru_RU:zh_CN") } << Files();
    QTest::newRow("logging rules") << QStringList { QStringLiteral("QT_LOGGING_RULES=*.debug=true") } << Files();
    QTest::newRow("logging rules file") << QStringList { QStringLiteral("QT_LOGGING_CONF=@HOME@/logging.ini") }
                                        << Files { { QStringLiteral("logging.ini"), "[Rules]\n*.debug=true\n" } };
    QTest::newRow("message pattern") << QStringList { QStringLiteral("QT_MESSAGE_PATTERN=%{time} %{message}") }
                                     << Files();
    QTest::newRow("fatal warnings") << QStringList { QStringLiteral("QT_FATAL_WARNINGS=1") } << Files();
    QTest::newRow("fatal criticals") << QStringList { QStringLiteral("QT_FATAL_CRITICALS=1") } << Files();
    QTest::newRow("plug-in debug output") << QStringList { QStringLiteral("QT_DEBUG_PLUGINS=1") } << Files();
    QTest::newRow("hash seed") << QStringList { QStringLiteral("QT_HASH_SEED=1") } << Files();
    // fontconfig's own language, debug output and root folder.
    QTest::newRow("font language") << QStringList { QStringLiteral("FC_LANG=zh-cn") } << Files();
    QTest::newRow("another font language") << QStringList { QStringLiteral("FC_LANG=ja") } << Files();
    QTest::newRow("font debug output") << QStringList { QStringLiteral("FC_DEBUG=1") } << Files();
    QTest::newRow("font system root") << QStringList { QStringLiteral("FONTCONFIG_SYSROOT=@HOME@") } << Files();
    // A desktop session's theme: seen on X11, where Qt picks its platform
    // theme after the desktop.
    QTest::newRow("KDE session") << QStringList {
        QStringLiteral("HOME=@HOME@"), xdgConfig, QStringLiteral("XDG_CURRENT_DESKTOP=KDE"),
        QStringLiteral("KDE_FULL_SESSION=true"), QStringLiteral("KDE_SESSION_VERSION=5")
    } << Files { { QStringLiteral(".config/kdeglobals"), "[General]\nfont=Liberation Serif,13,-1,5,50,0,0,0,0,0\n" } };
    QTest::newRow("GNOME session") << QStringList { QStringLiteral("XDG_CURRENT_DESKTOP=GNOME") } << Files();
    QTest::newRow("old GNOME session") << QStringList { QStringLiteral("GNOME_DESKTOP_SESSION_ID=this-is-deprecated") }
                                       << Files();
    QTest::newRow("platform theme") << QStringList { QStringLiteral("QT_QPA_PLATFORMTHEME=gnome") } << Files();
}

void tst_TestEnvironment::userSettingsDoNotReachTests()
{
    QFETCH(QStringList, variables);
    QFETCH(Files, files);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        const QString path = home.filePath(file.key());
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile written(path);
        QVERIFY(written.open(QIODevice::WriteOnly));
        QCOMPARE(written.write(file.value()), qint64(file.value().size()));
    }
    QFile::setPermissions(home.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcessEnvironment user = userEnvironment();
    for (QString variable : variables) {
        variable.replace(QStringLiteral("@HOME@"), home.path());
        const int equals = variable.indexOf(QLatin1Char('='));
        if (equals < 0)
            user.remove(variable);
        else
            user.insert(variable.left(equals), variable.mid(equals + 1));
    }
    QCOMPARE(reportIn(asCTestStartsTests(user), QStringLiteral("report")), m_clean);
}

// Only the rules the tests name, from the packages that install the fonts
// and fontconfig, reach the tests: no machine's choice among them, no other
// package's, no administrator's.
void tst_TestEnvironment::fontRulesAreTheTestsOwn()
{
    const QStringList files = reportIn(asCTestStartsTests(userEnvironment()), QStringLiteral("font-rules"));
    QVERIFY(files.contains(QStringLiteral(STOVIX_TEST_FONTS_CONF)));
    for (const QString& file : files) {
        const QString folder = QFileInfo(file).path();
        QVERIFY2(file == QLatin1String(STOVIX_TEST_FONTS_CONF)
                || folder == QLatin1String("/usr/share/fontconfig/conf.avail")
                || folder == QLatin1String("/etc/fonts/conf.avail"),
            qPrintable(file));
    }
}

int main(int argc, char* argv[])
{
    if (argc == 2 && (qstrcmp(argv[1], "report") == 0 || qstrcmp(argv[1], "font-rules") == 0)) {
        QApplication app(argc, argv);
        const QStringList lines = qstrcmp(argv[1], "report") == 0 ? report() : fontRuleFiles();
        std::fputs(qPrintable(lines.join(QLatin1Char('\n')) + QLatin1Char('\n')), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    tst_TestEnvironment test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_testenvironment.moc"
