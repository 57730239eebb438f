// The scene import of any table, beside pictures, a text file named like a
// picture and a link that leads out of the table's folder. Nothing may be
// written outside the program folder; a success leaves the table equal to
// the source, and the scene table's reader offers from it the scenes the
// result counts; a failure leaves the program folder as it was.

#include "Engine/SceneCatalogue.h"
#include "Engine/SceneTableTransfer.h"
#include "FuzzSupport.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QImage>

namespace {

// Encodes a 2×2 image of one colour as PNG bytes in memory; each fixture gets its own colour and
// so its own content hash in a snapshot.
QByteArray picture(Qt::GlobalColor colour)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// Every entry below `folder` (links not followed) with a hash of its content.
QStringList snapshot(const QString& folder)
{
    QStringList entries;
    // No FollowSymlinks flag, so chosen/link is listed as an entry but the folder it leads to is
    // not walked from chosen; Hidden and System widen the listing so dot-files count too.
    QDirIterator it(
        folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries << QDir(folder).relativeFilePath(path) + QLatin1Char(' ')
                + QString::fromLatin1(
                    QCryptographicHash::hash(FuzzSupport::readFile(path), QCryptographicHash::Md5).toHex());
    }
    // Sorted so two snapshots compare equal whatever order the directory lists its entries in.
    entries.sort();
    return entries;
}

// Every fixture path is relative to the shared scratch folder.
QString path(const char* relative)
{
    return FuzzSupport::scratch().filePath(QLatin1String(relative));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::init();
    QDir& dir = FuzzSupport::scratch();
    // chosen holds the table and its pictures; outside stands beside it and must stay unchanged by
    // every import.
    dir.mkpath(QStringLiteral("chosen/pics"));
    dir.mkpath(QStringLiteral("outside"));
    FuzzSupport::writeFile(path("chosen/office.png"), picture(Qt::red));
    FuzzSupport::writeFile(path("chosen/pics/street.png"), picture(Qt::green));
    // A text file with a picture's name, for tables that point at it.
    FuzzSupport::writeFile(path("chosen/notes.png"), "not a picture");
    FuzzSupport::writeFile(path("outside/secret.png"), picture(Qt::black));
    // Two links out of chosen, one to the folder and one to a file in it, so a table naming
    // link/secret.png or leak.png reaches outside the table's folder.
    QFile::link(path("outside"), path("chosen/link"));
    QFile::link(path("outside/secret.png"), path("chosen/leak.png"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray table(reinterpret_cast<const char*>(data), int(size));
    QDir program(path("program"));
    // Rebuilt for each input, so one import's result never carries into the next comparison.
    program.removeRecursively();
    program.mkpath(QStringLiteral("ScenePicture"));
    // A one-scene table with its picture, so a failed import has existing contents that must stay
    // as they were.
    FuzzSupport::writeFile(path("program/Scene.csv"),
        "Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture "
        "Path\nOld,H.264,720P,1,old.png\n");
    FuzzSupport::writeFile(path("program/ScenePicture/old.png"), picture(Qt::gray));
    FuzzSupport::writeFile(path("chosen/table.csv"), table);

    // Taken after every fixture is written and before the import, so any difference is the
    // import's.
    const QStringList chosenBefore = snapshot(path("chosen"));
    const QStringList outsideBefore = snapshot(path("outside"));
    const QStringList programBefore = snapshot(path("program"));

    const kiv::SceneTableTransfer::ImportResult result = kiv::SceneTableTransfer::importTable(
        path("chosen/table.csv"), path("program/Scene.csv"), path("program/ScenePicture"));

    FuzzSupport::check(snapshot(path("chosen")) == chosenBefore, "the table's folder changed");
    FuzzSupport::check(snapshot(path("outside")) == outsideBefore, "a folder outside changed");
    if (!result.ok) {
        // Compares the whole program folder, so Scene.csv, old.png and any leftover file all
        // count.
        FuzzSupport::check(snapshot(path("program")) == programBefore, "a failed import changed the program folder");
        return 0;
    }
    // A successful import copies the table byte for byte.
    FuzzSupport::check(FuzzSupport::readFile(path("program/Scene.csv")) == table, "imported table differs");
    KIV_SVX::SceneCatalogue catalogue(path("program/Scene.csv"));
    // result.scenes > 0 fails an import that counted no scene, even when the reader agrees with
    // it.
    FuzzSupport::check(catalogue.refresh() && result.scenes > 0 && catalogue.sceneNames().size() == result.scenes,
        "the reader offers other scenes than the import counted");
    const QStringList pictures = QDir(path("program/ScenePicture"))
                                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : result.copiedPictures)
        FuzzSupport::check(pictures.contains(name), "a copied picture is missing");
    // Staged files carry the .import- prefix; none may remain after success.
    for (const QString& name : pictures)
        FuzzSupport::check(!name.startsWith(QLatin1String(".import-")), "a staged file was left behind");
    FuzzSupport::check(
        QDir(path("program"))
            .entryList(QStringList { QStringLiteral(".import-*") }, QDir::AllEntries | QDir::Hidden | QDir::System)
            .isEmpty(),
        "a staged table was left behind");
    return 0;
}
