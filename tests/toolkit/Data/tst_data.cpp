/*
 * Qt Test suite that checks the data helpers by driving them directly and comparing results: pair
 * and multi-pair value records, folder creation, whole-file reading, the custom event type, point
 * sign tests, the file drag filter, the temporary settings store, the object property mapper, and
 * whole-file writes under injected disk faults. initTestCase must run first: it points user-scope
 * QSettings at a temporary folder, sets a 022 umask and turns on a debug category, and the store,
 * permission and ignoreMessage checks depend on all three. Helpers in the anonymous namespaces
 * build fixtures: files with content, a scoped working directory, and a write target with chosen
 * folder permissions. Fault and user-switching objects are held in inner scopes, so they are
 * active only around the call under test and gone before its checks.
 */
#include "Data/DataObjectMapper.h"
#include "Data/Dir.h"
#include "Data/Event.h"
#include "Data/File.h"
#include "Data/FileDragFilter.h"
#include "Data/MultiPairData.h"
#include "Data/PairData.h"
#include "Data/Point.h"
#include "Data/TemporaryDataManager.h"
#include "Data/WholeFile_p.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/SystemCallFaults.h"
#include "TestSupport/TestSupport.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

namespace {

// The keys 0..9 in the order they are stored (GetPairData is the only reader,
// so order shows through which keys come back after removals).
QList<int> presentKeys(const kivui::MultiPairData& data)
{
    QList<int> keys;
    // Keys are probed in ascending order from 0 to 9, so the list always comes out sorted,
    // whatever order the pairs were inserted in. A key whose stored value is invalid counts as
    // absent.
    for (int key = 0; key < 10; ++key) {
        if (data.GetPairData(key).isValid())
            keys.append(key);
    }
    return keys;
}

using TestSupport::readFile;

// Bytes that show where a cut-short or shifted write went wrong.
QByteArray numbered(char tag, int size)
{
    QByteArray bytes;
    // Each line is the tag, a six-digit zero-padded counter and a newline, 8 bytes in all, and
    // left() then cuts the last line. For example, size 20 gives two whole lines and "o000". Size
    // 3009 gives 376 whole lines plus one byte. Size 0 skips the loop and gives an empty array.
    for (int line = 0; bytes.size() < size; ++line)
        bytes += tag + QByteArray::number(line).rightJustified(6, '0') + '\n';
    return bytes.left(size);
}

// The file "layouts.xml" in a folder of its own. In a read-only folder the
// file stays writable: no temporary file can be made beside it, so a write
// must go in place.
struct WriteTarget
{
    // folder is built from dir.filePath, so dir must stay declared before folder and path: members
    // are initialised in declaration order.
    WriteTarget(const QByteArray& content, bool readOnlyFolder)
        : folder(dir.filePath(QStringLiteral("folder")))
        , path(folder + QStringLiteral("/layouts.xml"))
    {
        TestSupport::writeFile(path, content);
        FileFaults::setMode(dir.path(), 0755);
        FileFaults::setMode(path, 0666);
        // 0555 stops new entries from being made in the folder, but the file's own 0666 mode still
        // lets it be rewritten.
        FileFaults::setMode(folder, readOnlyFolder ? 0555 : 0755);
    }
    // This body runs before the member QTemporaryDir is destroyed, so the folder is writable again
    // when the temporary directory tries to remove its contents.
    ~WriteTarget() { FileFaults::setMode(folder, 0755); }

    // Hidden and system entries are listed too, so a leftover dot-named temporary file would also
    // show up in the comparison.
    QStringList files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    QTemporaryDir dir;
    const QString folder;
    const QString path;
};

} // namespace

class tst_Data : public QObject
{
    Q_OBJECT

private slots:
    void pairDataHoldsTwoValues();
    void insertKeepsOrderAndReplacesInPlace();
    void invalidValueRemovesExistingKey();
    void invalidValueUnderNewKeyIsStored();
    void nullButValidValueIsStored();
    void keysCompareAsVariants();
    void removeAndGetOfAbsentKey();
    void copiesAreIndependent();
    void listTravelsInVariant();

    void initTestCase();
    void mkDirUsesDefaultPermissions();
    void mkDirRefusesExistingAndOrphans();
    void mkPathCreatesEveryLevel_data();
    void mkPathCreatesEveryLevel();
    void mkPathStopsAtBlockedPrefix();
    void readAllStopsAtZeroByte();
    void readAllOfMissingFileIsEmpty();
    void readAllJoinsFolderFiles_data();
    void readAllJoinsFolderFiles();
    void eventIsFirstUserType();
    void pointSigns_data();
    void pointSigns();
    void dragFilterAcceptsLocalFiles();
    void dragFilterIgnoresDragsWithoutFiles();
    void temporaryStoreLivesWithManager();
    void temporaryStoreKeysAndGroups();
    void temporaryStoreOrganisationName();
    void mapperWritesValueIntoObjects();
    void mapperKeepsFirstPropertyName();
    void mapperDropsDestroyedObjects();
    void mapperRemovals();

    void wholeFileWritesInPlace_data();
    void wholeFileWritesInPlace();
    void wholeFileKeepsOldContentOnFailure_data();
    void wholeFileKeepsOldContentOnFailure();

private:
    // The path given to QSettings in initTestCase points here, so this folder must outlive every
    // test that creates a store.
    QTemporaryDir m_settingsDir;
};

void tst_Data::pairDataHoldsTwoValues()
{
    kivui::PairData empty;
    QVERIFY(!empty.GetFirst().isValid());
    QVERIFY(!empty.GetSecond().isValid());
    kivui::PairData pair(1, QStringLiteral("one"));
    QCOMPARE(pair.GetFirst(), QVariant(1));
    QCOMPARE(pair.GetSecond(), QVariant("one"));
    kivui::PairData copy = pair;
    copy.SetFirst(2);
    copy.SetSecond(2.5);
    QCOMPARE(pair.GetFirst(), QVariant(1));
    QCOMPARE(copy.GetFirst(), QVariant(2));
    QCOMPARE(copy.GetSecond(), QVariant(2.5));
}

void tst_Data::insertKeepsOrderAndReplacesInPlace()
{
    kivui::MultiPairData data;
    data.InsertPairData(3, "c");
    data.InsertPairData(1, "a");
    data.InsertPairData(2, "b");
    // A second insert under key 1 changes that pair's value instead of adding another pair.
    data.InsertPairData(1, "A");
    QCOMPARE(data.GetPairData(1), QVariant("A"));
    QCOMPARE(data.GetPairData(3), QVariant("c"));
    QCOMPARE(data.GetPairData(2), QVariant("b"));
    // Inserting the same value again leaves the record as it was.
    data.InsertPairData(1, "A");
    QCOMPARE(data.GetPairData(1), QVariant("A"));
    QCOMPARE(presentKeys(data), QList<int>({ 1, 2, 3 }));
}

void tst_Data::invalidValueRemovesExistingKey()
{
    kivui::MultiPairData data;
    data.InsertPairData(1, "a");
    data.InsertPairData(2, "b");
    // An invalid QVariant under a key that is already present removes the pair, and a later valid
    // insert adds it back.
    data.InsertPairData(1, QVariant());
    QVERIFY(!data.GetPairData(1).isValid());
    QCOMPARE(presentKeys(data), QList<int>({ 2 }));
    data.InsertPairData(1, "again");
    QCOMPARE(data.GetPairData(1), QVariant("again"));
    QCOMPARE(presentKeys(data), QList<int>({ 1, 2 }));
}

void tst_Data::invalidValueUnderNewKeyIsStored()
{
    kivui::MultiPairData data;
    data.InsertPairData(5, QVariant());
    QVERIFY(!data.GetPairData(5).isValid());
    // The pair exists: a valid value now replaces in place...
    data.InsertPairData(5, "x");
    QCOMPARE(data.GetPairData(5), QVariant("x"));
    // ...and an invalid one removes it; a second removal changes nothing.
    data.InsertPairData(5, QVariant());
    data.InsertPairData(5, QVariant());
    data.InsertPairData(5, "y");
    QCOMPARE(data.GetPairData(5), QVariant("y"));
}

void tst_Data::nullButValidValueIsStored()
{
    kivui::MultiPairData data;
    data.InsertPairData("name", "old");
    // A null QString is still a valid QVariant, so it replaces the old value instead of removing
    // the pair.
    data.InsertPairData("name", QString());
    const QVariant value = data.GetPairData("name");
    QVERIFY(value.isValid());
    QCOMPARE(value.toString(), QString());
}

void tst_Data::keysCompareAsVariants()
{
    kivui::MultiPairData data;
    data.InsertPairData(QVariant::fromValue<qint64>(144), "wide");
    // An int key of the same value finds the qint64 pair.
    QCOMPARE(data.GetPairData(144), QVariant("wide"));
    // An unsigned key with the same numeric value also matches, so this replaces the pair in place
    // rather than adding a second one.
    data.InsertPairData(144u, "replaced");
    QCOMPARE(data.GetPairData(QVariant::fromValue<qint64>(144)), QVariant("replaced"));
    QVERIFY(!data.GetPairData(145).isValid());
}

void tst_Data::removeAndGetOfAbsentKey()
{
    kivui::MultiPairData data;
    // Removing a key from an empty record, or a key that was never inserted (9 below), is a no-op.
    data.RemovePairData(1);
    QVERIFY(!data.GetPairData(1).isValid());
    data.InsertPairData(1, "a");
    data.InsertPairData(2, "b");
    data.InsertPairData(3, "c");
    data.RemovePairData(9);
    data.RemovePairData(2);
    QCOMPARE(presentKeys(data), QList<int>({ 1, 3 }));
    QCOMPARE(data.GetPairData(3), QVariant("c"));
}

void tst_Data::copiesAreIndependent()
{
    kivui::MultiPairData original;
    original.InsertPairData(0, "text");
    original.InsertPairData(1, "icon");
    // The copy is changed in three ways (replace, remove, add), and each change must leave the
    // original untouched.
    kivui::MultiPairData copy = original;
    copy.InsertPairData(0, "changed");
    copy.RemovePairData(1);
    copy.InsertPairData(2, "new");
    QCOMPARE(original.GetPairData(0), QVariant("text"));
    QCOMPARE(original.GetPairData(1), QVariant("icon"));
    QVERIFY(!original.GetPairData(2).isValid());
    QCOMPARE(copy.GetPairData(0), QVariant("changed"));
}

void tst_Data::listTravelsInVariant()
{
    const int id = qMetaTypeId<QList<kivui::MultiPairData>>();
    // The list type must be registered with the meta-type system under exactly this name for
    // QVariant to carry it.
    QCOMPARE(QByteArray(QMetaType::typeName(id)), QByteArray("QList<kivui::MultiPairData>"));
    kivui::MultiPairData entry;
    entry.InsertPairData(0, "Camera");
    entry.InsertPairData(144, 7);
    const QVariant carried = QVariant::fromValue(QList<kivui::MultiPairData>({ entry, entry }));
    const auto back = carried.value<QList<kivui::MultiPairData>>();
    QCOMPARE(back.size(), 2);
    QCOMPARE(back.at(1).GetPairData(0), QVariant("Camera"));
    QCOMPARE(back.at(1).GetPairData(144), QVariant(7));
}

namespace {

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // A failed open and a short write both return false. WriteOnly truncates any earlier content,
    // so rewriting the same path replaces it entirely.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Runs with the working directory set to `dir`, then restores it.
class CurrentDir
{
public:
    // The result of setCurrent is not checked. The object must stay alive until all checks on
    // relative paths are done, because the destructor switches back.
    explicit CurrentDir(const QString& dir)
        : m_saved(QDir::currentPath())
    {
        QDir::setCurrent(dir);
    }
    ~CurrentDir() { QDir::setCurrent(m_saved); }

private:
    QString m_saved;
};

} // namespace

void tst_Data::initTestCase()
{
    // The temporary store must not touch the user's real settings.
    QVERIFY(m_settingsDir.isValid());
    // This must happen before any QSettings object is made, or the store would resolve to the
    // user's real location.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    ::umask(022);
    // The unreadable-file line is a debug line, off unless a rule asks for it.
    QLoggingCategory::setFilterRules(QStringLiteral("lumora.data.debug=true"));
}

void tst_Data::mkDirUsesDefaultPermissions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("made");
    QVERIFY(kivui::Dir::MkDir(path));
    QVERIFY(QFileInfo(path).isDir());
    const QFile::Permissions permissions = QFileInfo(path).permissions();
    // Owner write is required, and group or other write must be absent, matching the 022 umask
    // applied to default permissions.
    QVERIFY(permissions & QFile::WriteOwner);
    QVERIFY(!(permissions & QFile::WriteGroup));
    QVERIFY(!(permissions & QFile::WriteOther));
}

void tst_Data::mkDirRefusesExistingAndOrphans()
{
    QTemporaryDir dir;
    // An existing folder, a path whose parent is missing and an empty path each return false. In
    // the missing-parent case no parent is created either.
    QVERIFY(!kivui::Dir::MkDir(dir.path()));
    QVERIFY(!kivui::Dir::MkDir(dir.filePath("missing/child")));
    QVERIFY(!QFileInfo::exists(dir.filePath("missing")));
    QVERIFY(!kivui::Dir::MkDir(QString()));

    CurrentDir cwd(dir.path());
    // A relative name resolves against the working directory set by cwd.
    QVERIFY(kivui::Dir::MkDir("relative"));
    QVERIFY(QFileInfo(dir.filePath("relative")).isDir());
}

void tst_Data::mkPathCreatesEveryLevel_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<QString>("deepest");
    QTest::newRow("relative, three levels") << "a/b/c" << false << "a/b/c";
    // A trailing separator and a doubled separator must both still produce the plain nested
    // folders named in the last column.
    QTest::newRow("trailing separator") << "a/b/c/" << false << "a/b/c";
    QTest::newRow("doubled separator") << "a//b" << false << "a/b";
    QTest::newRow("absolute") << "x/y/z" << true << "x/y/z";
}

void tst_Data::mkPathCreatesEveryLevel()
{
    QFETCH(QString, path);
    QFETCH(bool, absolute);
    QFETCH(QString, deepest);
    QTemporaryDir dir;
    CurrentDir cwd(dir.path());
    // Only the absolute row is joined to the temporary path. The relative rows rely on the working
    // directory set just above.
    const QString target = absolute ? dir.filePath(path) : path;
    QVERIFY(kivui::Dir::MkPath(target));
    QVERIFY(QFileInfo(dir.filePath(deepest)).isDir());
    // A path that already exists is fine and changes nothing.
    QVERIFY(kivui::Dir::MkPath(target));
}

void tst_Data::mkPathStopsAtBlockedPrefix()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("file"), "x"));
    // An ordinary file in place of a folder stops creation, and nothing is made below it.
    QVERIFY(!kivui::Dir::MkPath(dir.filePath("file/below/deeper")));
    QVERIFY(!QFileInfo::exists(dir.filePath("file/below")));
    QVERIFY(!kivui::Dir::MkPath(QString()));
}

void tst_Data::readAllStopsAtZeroByte()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("zero.txt");
    // The explicit length 13 keeps a few bytes after the zero byte. ReadAll must stop at the zero
    // byte, keep the CR LF pair, and return the high byte as the single character that fromLatin1
    // gives.
    QVERIFY(writeFile(path, QByteArray("caf\xe9\r\nend\0hidden", 13)));
    QCOMPARE(kivui::File::ReadAll(path), QString::fromLatin1("caf\xe9\r\nend"));
    // A file holding only a zero byte reads as empty.
    QVERIFY(writeFile(path, QByteArray("\0", 1)));
    QCOMPARE(kivui::File::ReadAll(path), QString());
}

void tst_Data::readAllOfMissingFileIsEmpty()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("missing.qss");
    // The debug line starts with "Unable to open", followed by the path and a colon.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Unable to open .*missing\\.qss: "));
    QCOMPARE(kivui::File::ReadAll(path), QString());
    // An empty path still logs, with nothing between "open" and the colon.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Unable to open : "));
    QCOMPARE(kivui::File::ReadAll(QString()), QString());
}

void tst_Data::readAllJoinsFolderFiles_data()
{
    QTest::addColumn<bool>("trailingSlash");
    QTest::newRow("folder without slash") << false;
    QTest::newRow("folder with slash") << true;
}

void tst_Data::readAllJoinsFolderFiles()
{
    QFETCH(bool, trailingSlash);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("a.qss"), "A{}"));
    QVERIFY(writeFile(dir.filePath("b.qss"), "B{}"));
    // Both forms of the folder must join with the file names in the same way.
    const QString folder = trailingSlash ? dir.path() + "/" : dir.path();
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Unable to open .*gone\\.qss"));
    // Files are joined in list order with no separator. The missing one is skipped after its debug
    // line, so the result is "B{}A{}".
    QCOMPARE(kivui::File::ReadAll({ "b.qss", "gone.qss", "a.qss" }, folder), QString("B{}A{}"));

    // An empty folder returns empty text after a warning containing "no folder".
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no folder"));
    QCOMPARE(kivui::File::ReadAll({ "a.qss" }, QString()), QString());
}

void tst_Data::eventIsFirstUserType()
{
    kivui::Event event;
    // 1000 is the value of QEvent::User.
    QCOMPARE(int(event.type()), 1000);
}

void tst_Data::pointSigns_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<bool>("minus");
    // A point counts as plus only when both coordinates are above zero and as minus only when both
    // are below, so a zero on either axis or mixed signs gives neither.
    QTest::newRow("on the y axis") << QPoint(0, 5) << false << false;
    QTest::newRow("origin") << QPoint(0, 0) << false << false;
    QTest::newRow("both negative") << QPoint(-1, -1) << false << true;
    QTest::newRow("both positive") << QPoint(3, 1) << true << false;
    QTest::newRow("mixed") << QPoint(2, -2) << false << false;
}

void tst_Data::pointSigns()
{
    QFETCH(QPoint, point);
    QFETCH(bool, plus);
    QFETCH(bool, minus);
    kivui::Point p(point.x(), point.y());
    QCOMPARE(p.IsPlusPoint(), plus);
    QCOMPARE(p.IsMinusPoint(), minus);
    kivui::Point assigned;
    // A default point converts to the origin. Assigning from a QPoint returns something
    // convertible back to the same QPoint, and the sign tests follow the new value.
    QCOMPARE(QPoint(assigned), QPoint(0, 0));
    QCOMPARE(QPoint(assigned = point), point);
    QCOMPARE(assigned.IsMinusPoint(), minus);
}

void tst_Data::dragFilterAcceptsLocalFiles()
{
    QWidget target;
    target.setAcceptDrops(true);
    kivui::FileDragFilter filter;
    target.installEventFilter(&filter);
    QSignalSpy dropped(&filter, &kivui::FileDragFilter::SignalDragFileList);

    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile("/tmp/b.png"), QUrl("https://example.com/x"), QUrl::fromLocalFile("/tmp/a") });
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The filter is installed on the widget, so sending the event routes it through eventFilter
    // first.
    QApplication::sendEvent(&target, &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(enter.dropAction(), enter.proposedAction());

    QDropEvent drop(QPointF(1, 1), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(drop.dropAction(), drop.proposedAction());
    QCOMPARE(dropped.count(), 1);
    // Only local files are reported, in their URL order. The non-local URL is dropped from the
    // list.
    QCOMPARE(dropped.at(0).at(0).toStringList(), QStringList({ "/tmp/b.png", "/tmp/a" }));
}

void tst_Data::dragFilterIgnoresDragsWithoutFiles()
{
    QWidget target;
    kivui::FileDragFilter filter;
    QSignalSpy dropped(&filter, &kivui::FileDragFilter::SignalDragFileList);
    QMimeData links;
    links.setUrls({ QUrl("https://example.com/a.png") });

    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &links, Qt::LeftButton, Qt::NoModifier);
    // Here eventFilter is called directly. Without a local file, enter and move events are not
    // consumed and the enter event is not accepted.
    QVERIFY(!filter.eventFilter(&target, &enter));
    QVERIFY(!enter.isAccepted());
    QDragMoveEvent move(QPoint(2, 2), Qt::CopyAction, &links, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!filter.eventFilter(&target, &move));
    QMimeData empty;
    QDragEnterEvent bare(QPoint(1, 1), Qt::CopyAction, &empty, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!filter.eventFilter(&target, &bare));

    // A drop is consumed and reported even when it carries no local file.
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &links, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(filter.eventFilter(&target, &drop));
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.at(0).at(0).toStringList(), QStringList());
    // An unrelated event type passes through with false.
    QEvent other(QEvent::Show);
    QVERIFY(!filter.eventFilter(&target, &other));
}

void tst_Data::temporaryStoreLivesWithManager()
{
    {
        kivui::TemporaryDataManager manager;
        manager.SetValue("window/size", QSize(300, 200));
        QCOMPARE(manager.GetValue("window/size").toSize(), QSize(300, 200));
    }
    // The store lives in the test's folder, not in the user's settings.
    QVERIFY(QFileInfo::exists(m_settingsDir.filePath("_Morel_TemporaryData_.conf")));
    {
        // Left behind by a process that ended without destroying its manager.
        QSettings("_Morel_TemporaryData_", QString()).setValue("stale", 1);
    }
    kivui::TemporaryDataManager manager;
    // A manager made after the stale key was written does not see it, nor the value left by the
    // destroyed manager, so each fresh manager starts from an empty store.
    QVERIFY(!manager.GetValue("window/size").isValid());
    QCOMPARE(manager.GetValue("stale", "gone").toString(), QString("gone"));
}

void tst_Data::temporaryStoreKeysAndGroups()
{
    kivui::TemporaryDataManager manager;
    manager.SetValue("group/a", 1);
    manager.SetValue("group/b", 2);
    manager.SetValue("single", "text");
    QCOMPARE(manager.GetValue("single").toString(), QString("text"));
    QCOMPARE(manager.GetValue("absent", 42).toInt(), 42);

    // Removing a group key removes every key under it. An empty key only warns and removes
    // nothing, as the surviving "single" shows.
    manager.RemoveKey("group");
    QVERIFY(!manager.GetValue("group/a").isValid());
    QVERIFY(!manager.GetValue("group/b").isValid());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("empty key"));
    manager.RemoveKey(QString());
    QCOMPARE(manager.GetValue("single").toString(), QString("text"));

    manager.Clear();
    QVERIFY(!manager.GetValue("single").isValid());
}

void tst_Data::temporaryStoreOrganisationName()
{
    // The other store is seeded before any manager exists, so the switch below finds this value
    // already there.
    QSettings("OtherStore", QString()).setValue("kept", 7);
    {
        kivui::TemporaryDataManager manager;
        manager.SetValue("default", 1);
        manager.SetOrganizationName("OtherStore");
        // Switching neither empties nor copies a store.
        QCOMPARE(manager.GetValue("kept").toInt(), 7);
        QVERIFY(!manager.GetValue("default").isValid());
        manager.SetValue("other", 2);
    }
    // The destructor emptied the store of the name in force.
    QVERIFY(!QSettings("OtherStore", QString()).contains("kept"));
    // The default store still holds the value written before the switch, because the destructor
    // emptied only the store in force.
    QCOMPARE(QSettings("_Morel_TemporaryData_", QString()).value("default").toInt(), 1);
    // This is made only so that its destructor, at the end of the test, empties the default store
    // that still holds "default".
    kivui::TemporaryDataManager cleaner;
}

void tst_Data::mapperWritesValueIntoObjects()
{
    kivui::DataObjectMapper mapper;
    QLabel first;
    QObject second;
    mapper.AddMapping(1, "text", &first);
    // Mapping a key that has no value yet leaves the object unchanged, and the value reads back
    // invalid.
    QVERIFY(first.text().isEmpty());
    QVERIFY(!mapper.GetMappedValue(1).isValid());
    QVERIFY(mapper.SetMappedValue(1, "Camera"));
    // QLabel has a declared text property, so the value reaches the label's text. The plain
    // QObject below gets a dynamic property instead.
    QCOMPARE(first.text(), QString("Camera"));
    QCOMPARE(mapper.GetMappedValue(1), QVariant("Camera"));

    // A late object of a known key gets the value at once, as a dynamic property.
    mapper.AddMapping(1, "text", &second);
    QCOMPARE(second.property("text"), QVariant("Camera"));

    // An invalid value removes a dynamic property.
    QVERIFY(mapper.SetMappedValue(1, QVariant()));
    QVERIFY(!second.property("text").isValid());
    QVERIFY(!second.dynamicPropertyNames().contains("text"));

    // An unknown key is rejected with false and has no entry or value.
    QVERIFY(!mapper.SetMappedValue(9, 1));
    QVERIFY(!mapper.GetMappedValue(9).isValid());
    QVERIFY(!mapper.MappedStructAt(9));
}

void tst_Data::mapperKeepsFirstPropertyName()
{
    kivui::DataObjectMapper mapper;
    QObject object;
    mapper.AddMapping(3, "state", &object);
    // Mapping the same object again under the same key adds no second entry, and a different
    // property name for that key is ignored.
    mapper.AddMapping(3, "state", &object);
    mapper.AddMapping(3, "other", &object);
    const auto* entry = mapper.MappedStructAt(3);
    QVERIFY(entry);
    QCOMPARE(entry->objects.size(), 1);
    QCOMPARE(entry->propertyName, QByteArray("state"));
    mapper.SetMappedValue(3, "Error");
    QCOMPARE(object.property("state"), QVariant("Error"));
    QVERIFY(!object.property("other").isValid());

    // Cleared objects keep the value: a later object gets it.
    mapper.ClearAllMappingObjects();
    // ClearAllMappingObjects drops the objects but keeps the key's entry and value, and a later
    // object gets the stored property name "state" rather than the name it was added with.
    QVERIFY(mapper.MappedStructAt(3)->objects.isEmpty());
    QObject later;
    mapper.AddMapping(3, "ignored", &later);
    QCOMPARE(later.property("state"), QVariant("Error"));
}

void tst_Data::mapperDropsDestroyedObjects()
{
    kivui::DataObjectMapper mapper;
    QObject kept;
    auto* doomed = new QObject;
    mapper.AddMapping(5, "value", doomed);
    mapper.AddMapping(5, "value", &kept);
    delete doomed;
    // The deleted object's slot stays in the list until the next SetMappedValue prunes it, leaving
    // only kept.
    QCOMPARE(mapper.MappedStructAt(5)->objects.size(), 2);
    QVERIFY(mapper.SetMappedValue(5, 12));
    QCOMPARE(kept.property("value"), QVariant(12));
    QCOMPARE(mapper.MappedStructAt(5)->objects.size(), 1);
    QCOMPARE(mapper.MappedStructAt(5)->objects.first().data(), &kept);
}

void tst_Data::mapperRemovals()
{
    kivui::DataObjectMapper mapper;
    QObject a;
    QObject b;
    mapper.AddMapping(1, "p", &a);
    mapper.AddMapping(1, "p", &b);
    mapper.AddMapping(2, "q", &a);
    mapper.AddMapping(4, "r", nullptr);
    // A null object is still recorded as an entry.
    QCOMPARE(mapper.MappedStructAt(4)->objects.size(), 1);

    mapper.RemoveMapping(1, nullptr);
    mapper.RemoveMapping(nullptr);
    mapper.RemoveMapping(1, &b);
    // The two null removals leave key 1's entries alone, so only b is gone here.
    QCOMPARE(mapper.MappedStructAt(1)->objects.size(), 1);
    // Removing by object alone takes it out of every key's list, while the keys themselves stay.
    mapper.RemoveMapping(&a);
    QVERIFY(mapper.MappedStructAt(1)->objects.isEmpty());
    QVERIFY(mapper.MappedStructAt(2)->objects.isEmpty());

    mapper.SetMappedValue(2, "v");
    // Removing by key deletes the whole entry, and ClearAllMapping deletes every entry.
    mapper.RemoveMapping(2);
    QVERIFY(!mapper.MappedStructAt(2));
    QVERIFY(mapper.MappedStructAt(1));
    mapper.ClearAllMapping();
    QVERIFY(!mapper.MappedStructAt(1));
    // a was unmapped before key 2 got its value, so it never received q.
    QVERIFY(!a.property("q").isValid());
}

void tst_Data::wholeFileWritesInPlace_data()
{
    QTest::addColumn<int>("oldSize");
    QTest::addColumn<int>("newSize");
    // Each row starts from 3009 bytes and writes longer, shorter or empty content, so an in-place
    // write must both grow and truncate the file.
    QTest::newRow("longer") << 3009 << 5000;
    QTest::newRow("shorter") << 3009 << 1000;
    QTest::newRow("empty") << 3009 << 0;
}

void tst_Data::wholeFileWritesInPlace()
{
    QFETCH(int, oldSize);
    QFETCH(int, newSize);
    // The folder is read-only, so no temporary file can be made beside the target and the write
    // must go in place.
    WriteTarget target(numbered('o', oldSize), true);
    const QByteArray content = numbered('n', newSize);
    kivui::WholeFile::WriteResult result = kivui::WholeFile::OpenFailed;
    {
        const FileFaults::OrdinaryUser user;
        result = kivui::WholeFile::write(target.path, content, nullptr, kivui::WholeFile::AtomicOrInPlace);
    }
    QCOMPARE(result, kivui::WholeFile::Written);
    QCOMPARE(readFile(target.path), content);
    // Only the target remains in the folder, so the in-place path left no extra file behind.
    QCOMPARE(target.files(), QStringList { QStringLiteral("layouts.xml") });
}

void tst_Data::wholeFileKeepsOldContentOnFailure_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<int>("newSize");
    QTest::addColumn<QString>("systemError"); // what the system said, for a user

    const QString full = QStringLiteral("No space left on device");
    const QString tooLarge = QStringLiteral("File too large");
    const QString io = QStringLiteral("Input/output error");
    // Beside the file: the temporary file never replaces it.
    QTest::newRow("write fails half-way") << "write" << false << 5000 << full;
    QTest::newRow("disk full half-way") << "no space" << false << 5000 << full;
    QTest::newRow("size limit reached half-way") << "full" << false << 5000 << tooLarge;
    QTest::newRow("fsync fails") << "fsync" << false << 5000 << io;
    QTest::newRow("close fails") << "close" << false << 5000 << io;
    // In place: the new size is reserved first, the old bytes come back.
    QTest::newRow("in place, no room for the new size") << "full" << true << 5000 << tooLarge;
    QTest::newRow("in place, shorter, disk full half-way") << "full" << true << 2000 << tooLarge;
    QTest::newRow("in place, write fails half-way") << "write" << true << 5000 << full;
    QTest::newRow("in place, shorter, write fails half-way") << "write" << true << 2000 << full;
    QTest::newRow("in place, fsync fails") << "fsync" << true << 5000 << io;
    QTest::newRow("in place, close fails") << "close" << true << 5000 << io;
}

void tst_Data::wholeFileKeepsOldContentOnFailure()
{
    QFETCH(QString, fault);
    QFETCH(bool, inPlace);
    QFETCH(int, newSize);
    QFETCH(QString, systemError);

    const QByteArray old = numbered('o', 3009);
    WriteTarget target(old, inPlace);
    QString error;
    QString said;
    kivui::WholeFile::WriteResult result = kivui::WholeFile::Written;
    {
        // The fault is active only inside this scope. The OrdinaryUser object is made only for
        // in-place rows, and both are gone before the checks.
        const SystemCallFaults::DiskFault disk(fault, target.folder, 1024);
        std::unique_ptr<FileFaults::OrdinaryUser> user;
        if (inPlace)
            user = std::make_unique<FileFaults::OrdinaryUser>();
        result = kivui::WholeFile::write(
            target.path, numbered('n', newSize), &error, kivui::WholeFile::AtomicOrInPlace, &said);
    }
    QCOMPARE(result, kivui::WholeFile::WriteFailed);
    QVERIFY(!error.isEmpty());
    // said receives the system's own error text, which each row expects to be one of the three
    // strings above.
    QCOMPARE(said, systemError);
    // After every fault the old 3009 bytes must be intact and no temporary file may remain in the
    // folder.
    QCOMPARE(readFile(target.path), old);
    QCOMPARE(target.files(), QStringList { QStringLiteral("layouts.xml") });
}

QTEST_MAIN(tst_Data)
#include "tst_data.moc"
