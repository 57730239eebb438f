/*
 * Checks the built output tree: a copy of its plugins folder loads the CommonStyle style and the
 * CommonSkin skin, the user guide is a PDF of at least three pages, and the licence folder agrees
 * with its index in both directions. initTestCase must run first, because it copies the plugins
 * folder into m_tree and both loading tests read from that copy. The copy is not the original
 * folder, so the tests show the plugins load from wherever the tree is placed. copyTree and
 * readAll are the only file helpers; the PDF and licence tests read the tree in place through
 * binDir.
 */
#include "Services/ISkinPlugin.h"
#include "SkinLoader/SkinLoader.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The root of the built tree, taken from the STOVIX_BIN_DIR macro; every path these tests read or
// copy starts from it.
const QString binDir = QStringLiteral(STOVIX_BIN_DIR);

// Walks every file under from, descending into subfolders, and rebuilds each one's relative path
// under to. It stops at the first folder or file it cannot create and returns false, leaving a
// partial copy. QFile::copy will not overwrite, so copying into a tree that already holds a target
// file fails. An empty source copies nothing and returns true.
bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

// A file that cannot be opened gives an empty array, so the callers' prefix and isEmpty checks
// fail instead of the test erroring out.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_Deliverables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void styleLoadsFromACopyOfTheTree();
    void skinLoadsFromACopyOfTheTree();
    void userGuideIsAPdf();
    void licenceFolderIsIndexed();

private:
    // Holds the copied plugins for the whole run and is removed along with the test object.
    QTemporaryDir m_tree;
};

void tst_Deliverables::initTestCase()
{
    QVERIFY(m_tree.isValid());
    QVERIFY(copyTree(binDir + QStringLiteral("/plugins"), m_tree.filePath(QStringLiteral("plugins"))));
}

void tst_Deliverables::styleLoadsFromACopyOfTheTree()
{
    // The style must be unknown before the copy's path is added, so finding it afterwards shows it
    // came from the copy.
    QVERIFY(!QStyleFactory::keys().contains(QStringLiteral("CommonStyle")));
    QCoreApplication::addLibraryPath(m_tree.filePath(QStringLiteral("plugins")));
    QVERIFY(QStyleFactory::keys().contains(QStringLiteral("CommonStyle")));

    std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("CommonStyle")));
    QVERIFY(style);
    auto* proxy = qobject_cast<QProxyStyle*>(style.get());
    QVERIFY(proxy);
    // CommonStyle is a proxy whose base is Fusion, so a plain Fusion button is the reference for
    // sizes below.
    QVERIFY(proxy->baseStyle()->inherits("QFusionStyle"));

    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPushButton button(QStringLiteral("Add"));
    button.setStyle(style.get());
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QCOMPARE(button.style(), style.get());
    QPushButton reference(QStringLiteral("Add"));
    reference.setStyle(fusion.get());
    // An equal size hint shows the proxy leaves Fusion's button metrics unchanged.
    QCOMPARE(button.sizeHint(), reference.sizeHint());
}

void tst_Deliverables::skinLoadsFromACopyOfTheTree()
{
    // The window icon is one of the pictures only the skin supplies.
    const QString icon = QStringLiteral(":/kivui/complex/Images/System/Complex/calculate.png");
    // The resource must be absent before loading, so its presence afterwards proves the skin
    // registered it.
    QVERIFY(!QFile::exists(icon));

    Tavrin::ISkinPlugin* skin
        = kiv::SkinLoader::Load(QStringLiteral("CommonSkin"), m_tree.filePath(QStringLiteral("plugins/skins")));
    QVERIFY(skin);
    QCOMPARE(skin->GetSkinNames(), QStringList { QStringLiteral("CommonSkin") });
    QVERIFY(!QImage(icon).isNull());
}

void tst_Deliverables::userGuideIsAPdf()
{
    const QByteArray pdf = readAll(binDir + QStringLiteral("/help.pdf"));
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    // Each page object is counted once, whatever follows "/Type /Page". None of the three endings
    // matches "/Type /Pages", so the page tree nodes are left out.
    const int pages = pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/");
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
}

void tst_Deliverables::licenceFolderIsIndexed()
{
    const QDir folder(binDir + QStringLiteral("/Open Source Software Licenses"));
    const QString index = QString::fromUtf8(readAll(folder.filePath(QStringLiteral("Index.txt"))));
    QVERIFY(!index.isEmpty());

    // Every file is named in the index and holds text.
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    // Index.txt is itself one of the files, so more than one file means at least one licence.
    // Index.txt must also name itself to pass the loop.
    QVERIFY(files.size() > 1);
    for (const QString& file : files) {
        QVERIFY2(index.contains(file), qPrintable(file));
        QVERIFY2(QFileInfo(folder.filePath(file)).size() > 0, qPrintable(file));
    }

    // Every file the index lists is there.
    const QString listing
        = index.section(QStringLiteral("Files in this folder"), 1).section(QStringLiteral("\n\n"), 1, 1);
    // The listing is the block between the first and second blank lines after the "Files in this
    // folder" heading. Each line is one entry.
    const QStringList lines = listing.split(QLatin1Char('\n'));
    int listed = 0;
    for (const QString& line : lines) {
        // Lines starting with a space continue the entry above and are not counted.
        if (line.isEmpty() || line.startsWith(QLatin1Char(' ')))
            continue;
        // The file name is the text before the first run of two or more spaces. For example,
        // "LICENSE.txt    MIT" gives "LICENSE.txt".
        const QString name = line.section(QRegularExpression(QStringLiteral("\\s{2,}")), 0, 0);
        QVERIFY2(folder.exists(name), qPrintable(name));
        ++listed;
    }
    // Every file is named in the index and every listed name exists. The equal count also rules
    // out listing a file twice.
    QCOMPARE(listed, files.size());
}

QTEST_MAIN(tst_Deliverables)

#include "tst_deliverables.moc"
