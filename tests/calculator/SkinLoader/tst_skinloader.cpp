/*
 * Tests kiv::SkinLoader::Load, which searches a folder for a skin plug-in that offers a given skin
 * name. makeFolder fills a fresh temporary folder from "kind=file name" entries, copying a built
 * fixture library or writing a text file or a broken library. Each row then checks the returned
 * skin and its GetSkinNames. It also checks that the SKINFIXTURE_OTHER_LOADED variable was never
 * set, since the assertion's message ties that variable to a plug-in of another interface.
 * Finally, through QPluginLoader::isLoaded, it checks which of the folder's libraries are still
 * loaded afterwards: the matched skin, and no other.
 */
#include "Services/ISkinPlugin.h"
#include "SkinLoader/SkinLoader.h"
#include "TestSupport/TestSupport.h"

#include <QFile>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::writeFile;

namespace {

// Fixture files by kind; "text" and "broken" are written, the rest copied.
QString fixtureSource(const QString& kind)
{
    // The paths come from macros the build defines, one per fixture library; the kinds "text" and
    // "broken" never reach this function because makeFolder writes those files itself.
    if (kind == QLatin1String("first"))
        return QStringLiteral(SKIN_FIRST);
    if (kind == QLatin1String("second"))
        return QStringLiteral(SKIN_SECOND);
    if (kind == QLatin1String("other"))
        return QStringLiteral(SKIN_OTHER);
    if (kind == QLatin1String("impostor"))
        return QStringLiteral(SKIN_IMPOSTOR);
    if (kind == QLatin1String("stale"))
        return QStringLiteral(SKIN_STALE);
    if (kind == QLatin1String("common"))
        return QStringLiteral(SKIN_COMMON);
    // An unknown kind yields an empty source path, and QFile::copy from it fails, so a misspelt
    // kind in a data row stops the test at makeFolder instead of quietly leaving a file out.
    return QString();
}

// Fills `dir` with entries "kind=file name".
bool makeFolder(const QTemporaryDir& dir, const QStringList& entries)
{
    for (const QString& entry : entries) {
        // Splits at the first '=': "first=libdark.so" gives kind "first" and the file "libdark.so"
        // inside the temporary folder; section(…, 1) keeps everything after that first '='.
        const QString kind = entry.section(QLatin1Char('='), 0, 0);
        const QString path = dir.filePath(entry.section(QLatin1Char('='), 1));
        bool ok = false;
        // A text file with a library-like name in some rows, and a file that starts with the ELF
        // signature but has only zeros after it, both of which the loader must pass over without
        // loading.
        if (kind == QLatin1String("text"))
            ok = writeFile(path, "not a library\n");
        else if (kind == QLatin1String("broken"))
            ok = writeFile(path,
                QByteArray("\x7f"
                           "ELF")
                    + QByteArray(512, '\0'));
        else
            ok = QFile::copy(fixtureSource(kind), path);
        // The first entry that cannot be made ends the whole fill, so a row never runs against a
        // folder that holds only some of its files.
        if (!ok) {
            qWarning() << "cannot make fixture" << path;
            return false;
        }
    }
    return true;
}

} // namespace

// Each test makes its own QTemporaryDir, so rows share no files; they do share the process, which
// is why the environment flag is cleared before every load.
class tst_SkinLoader : public QObject
{
    Q_OBJECT

private slots:
    void findsTheSkinOfAName_data();
    void findsTheSkinOfAName();
    void missingFolderFindsNothing();
    void foundSkinSurvivesLaterSearches();
};

// The columns are the folder's entries, the name asked for, whether a skin comes back, the names
// that skin offers, and the library file names that must still be loaded afterwards.
void tst_SkinLoader::findsTheSkinOfAName_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("loadedAfter");

    const QStringList none;
    const QStringList common { QStringLiteral("CommonSkin") };
    const QStringList first { QStringLiteral("Dark"), QStringLiteral("Shared") };
    const QStringList second { QStringLiteral("Shared"), QStringLiteral("Light") };

    // Only libzz_CommonSkin.so offers "CommonSkin"; its name puts it last among the libraries in
    // name order, so the loader has already met the text file, the broken file, a plug-in of
    // another interface, the impostor and a non-matching skin before it reaches the match.
    QTest::newRow("among other files") << QStringList { "text=readme.txt", "broken=libbroken.so", "other=libother.so",
        "impostor=libimpostor.so", "first=libdark.so", "common=libzz_CommonSkin.so" }
                                       << QStringLiteral("CommonSkin") << true << common
                                       << QStringList { "libzz_CommonSkin.so" };
    // Written in neither name order nor its reverse, so that a listing in
    // creation order, its reverse or a hashed order picks another skin.
    QTest::newRow("first in name order") << QStringList { "second=libskin_b.so", "second=libskin_c.so",
        "first=libskin_a.so", "second=libskin_d.so" }
                                         << QStringLiteral("Shared") << true << first << QStringList { "libskin_a.so" };
    // The same layout with the two fixtures swapped: libskin_a.so wins either way, and the names
    // that come back are those of whichever fixture sits there, so the pick follows file name
    // order rather than fixture kind.
    QTest::newRow("first in name order, swapped")
        << QStringList { "first=libskin_b.so", "first=libskin_c.so", "second=libskin_a.so", "first=libskin_d.so" }
        << QStringLiteral("Shared") << true << second << QStringList { "libskin_a.so" };
    // liba.so is met first and offers "Dark" and "Shared" but not "Light"; it must be unloaded
    // again, leaving only libb.so loaded.
    QTest::newRow("non-matching skin unloaded")
        << QStringList { "first=liba.so", "second=libb.so" } << QStringLiteral("Light") << true << second
        << QStringList { "libb.so" };
    // A name with a trailing version number still counts as a library and is searched.
    QTest::newRow("versioned library name")
        << QStringList { "common=libCommonSkin.so.1" } << QStringLiteral("CommonSkin") << true << common
        << QStringList { "libCommonSkin.so.1" };
    // Three skins are searched and none matches, so all three must end unloaded and null comes
    // back.
    QTest::newRow("name nobody offers") << QStringList { "first=liba.so", "second=libb.so", "common=libc.so" }
                                        << QStringLiteral("Winter") << false << none << none;
    // "commonskin" does not match "CommonSkin": names are compared case by case.
    QTest::newRow("names are case-sensitive")
        << QStringList { "common=libCommonSkin.so" } << QStringLiteral("commonskin") << false << none << none;
    // An empty name and a null name both find nothing, even in a folder that holds skins.
    QTest::newRow("empty name") << QStringList { "common=libCommonSkin.so", "first=libdark.so" } << QString("") << false
                                << none << none;
    QTest::newRow("null name") << QStringList { "common=libCommonSkin.so" } << QString() << false << none << none;
    // The impostor carries plug-in metadata but not the skin interface, so it is not returned.
    QTest::newRow("metadata without the interface")
        << QStringList { "impostor=libimpostor.so" } << QStringLiteral("CommonSkin") << false << none << none;
    // Met first in name order: loaded lazily, asking its names would end the test.
    QTest::newRow("stale skin skipped") << QStringList { "stale=liba_stale.so", "first=libdark.so" }
                                        << QStringLiteral("Dark") << true << first << QStringList { "libdark.so" };
    // A file whose name does not read as a library is not searched, even though its content is a
    // real skin.
    QTest::newRow("not named as a library")
        << QStringList { "common=CommonSkin.plugin" } << QStringLiteral("CommonSkin") << false << none << none;
}

void tst_SkinLoader::findsTheSkinOfAName()
{
    QFETCH(QStringList, files);
    QFETCH(QString, name);
    QFETCH(bool, found);
    QFETCH(QStringList, names);
    QFETCH(QStringList, loadedAfter);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(makeFolder(dir, files));

    // The process environment outlives a data row, so a flag set by an earlier row would otherwise
    // fail this one.
    qunsetenv("SKINFIXTURE_OTHER_LOADED");
    Tavrin::ISkinPlugin* skin = kiv::SkinLoader::Load(name, dir.path());
    // For the rows that expect nothing, this checks that null comes back.
    QCOMPARE(skin != nullptr, found);
    QVERIFY2(!qEnvironmentVariableIsSet("SKINFIXTURE_OTHER_LOADED"), "a plug-in of another interface was loaded");
    if (skin)
        QCOMPARE(skin->GetSkinNames(), names);

    // Libraries of other kinds were never loaded; skins that did not match
    // were unloaded again.
    for (const QString& entry : qAsConst(files)) {
        const QString fileName = entry.section(QLatin1Char('='), 1);
        const QString path = dir.filePath(fileName);
        // Only files QLibrary accepts as libraries by their name are checked, so readme.txt and
        // CommonSkin.plugin are left out of the loaded-state check.
        if (!QLibrary::isLibrary(path))
            continue;
        // A fresh QPluginLoader is used only to ask about the file; a listed file must still be
        // loaded and every other library must not be.
        QVERIFY2(QPluginLoader(path).isLoaded() == loadedAfter.contains(fileName), qPrintable(fileName));
    }
}

// A folder that does not exist is searched like an empty one and gives null.
void tst_SkinLoader::missingFolderFindsNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(kiv::SkinLoader::Load(QStringLiteral("CommonSkin"), dir.filePath(QStringLiteral("absent"))),
        static_cast<Tavrin::ISkinPlugin*>(nullptr));
}

// A skin that was found stays usable after later searches in the same folder.
void tst_SkinLoader::foundSkinSurvivesLaterSearches()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(makeFolder(dir, { "common=libCommonSkin.so", "first=libdark.so" }));

    Tavrin::ISkinPlugin* skin = kiv::SkinLoader::Load(QStringLiteral("CommonSkin"), dir.path());
    QVERIFY(skin);
    // A later search passes the skin in use without unloading it.
    QVERIFY(!kiv::SkinLoader::Load(QStringLiteral("Winter"), dir.path()));
    QVERIFY(QPluginLoader(dir.filePath(QStringLiteral("libCommonSkin.so"))).isLoaded());
    QCOMPARE(skin->GetSkinNames(), QStringList { QStringLiteral("CommonSkin") });
    // Asking again for the same name returns the very same pointer.
    QCOMPARE(kiv::SkinLoader::Load(QStringLiteral("CommonSkin"), dir.path()), skin);
}

// No GUI application object is made, as the loader needs none here.
QTEST_GUILESS_MAIN(tst_SkinLoader)

#include "tst_skinloader.moc"
