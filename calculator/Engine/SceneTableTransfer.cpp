#include "Engine/SceneTableTransfer.h"

#include "Engine/ReferenceFiles.h"
#include "StovixLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <QTemporaryFile>
#include <QVector>
#include <QtDebug>

#include <cstdio>
#include <memory>
#include <vector>

namespace kiv {
namespace {

// A file written beside its target under a temporary name, moved over the
// target only by commit(); dropped (and removed) when never committed.
class StagedFile
{
public:
    explicit StagedFile(const QString& target)
        : m_target(target)
        , m_temp(QFileInfo(target).absolutePath() + QStringLiteral("/.import-XXXXXX"))
    {
    }

    bool write(const QByteArray& data, QString* error)
    {
        // Checked now, so that the replacing never fails half-way.
        const QFileInfo target(m_target);
        if (target.exists() && !target.isFile()) {
            *error = QStringLiteral("%1 is not a file").arg(m_target);
            return false;
        }
        if (!m_temp.open() || m_temp.write(data) != data.size() || !m_temp.flush()) {
            *error = QStringLiteral("cannot write beside %1: %2").arg(m_target, m_temp.errorString());
            return false;
        }
        // A temporary file is private to its owner; the result must read like
        // any other file of the program folder.
        const QFile::Permissions permissions = QFile::exists(m_target) ? QFile::permissions(m_target)
                                                                       : QFile::ReadOwner | QFile::WriteOwner
                | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
        m_temp.setPermissions(permissions);
        m_temp.close();
        return true;
    }

    bool commit(QString* error)
    {
        // POSIX rename replaces the target in one step: readers see the old
        // file or the new one, never none.
        if (std::rename(QFile::encodeName(m_temp.fileName()).constData(), QFile::encodeName(m_target).constData())
            != 0) {
            *error = QStringLiteral("cannot replace %1").arg(m_target);
            return false;
        }
        m_temp.setAutoRemove(false);
        return true;
    }

private:
    QString m_target;
    QTemporaryFile m_temp;
};

bool readFile(const QString& path, QByteArray* data, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    *data = file.readAll();
    return true;
}

bool isInside(const QString& folder, const QString& path)
{
    const QString relative = QDir(folder).relativeFilePath(path);
    return relative != QLatin1String("..") && !relative.startsWith(QLatin1String("../"))
        && !QDir::isAbsolutePath(relative);
}

bool isPicture(const QString& path)
{
    return QFileInfo(path).isFile() && QImageReader(path).canRead();
}

// The picture a row names, or empty. A relative path counts from the table's
// folder and may not climb out of it; failing that, the file of the same name
// beside the table.
QString resolvePicture(const QString& tableFolder, const QString& picturePath, const QString& fileName)
{
    const QString path = QString(picturePath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString resolved = QDir::cleanPath(QDir(tableFolder).absoluteFilePath(path));
    if (QDir::isAbsolutePath(path) || isInside(tableFolder, resolved)) {
        if (isPicture(resolved))
            return resolved;
    } else {
        qCWarning(lcStovixEngine).noquote() << "picture path leaves the table's folder:" << picturePath;
    }
    const QString beside = QDir(tableFolder).absoluteFilePath(fileName);
    return isPicture(beside) ? beside : QString();
}

} // namespace

QString SceneTableTransfer::pictureFileName(const QString& picturePath)
{
    return KIV_SVX::PictureFileName(picturePath);
}

bool SceneTableTransfer::writeTemplate(const QString& path, const QString& text)
{
    return KIV_SVX::WriteFileWhole(path, text.toUtf8());
}

SceneTableTransfer::ImportResult SceneTableTransfer::importTable(
    const QString& sourcePath, const QString& tablePath, const QString& pictureFolder)
{
    ImportResult result;
    const auto fail = [&result](const QString& error) {
        qCWarning(lcStovixEngine).noquote() << "import failed:" << error;
        result.error = error;
        result.copiedPictures.clear();
        return result;
    };

    QByteArray table;
    if (!readFile(sourcePath, &table, &result.error))
        return fail(result.error);

    // The pictures by target file name; a later row replaces an earlier one.
    QMap<QString, QString> pictures;
    const QString tableFolder = QFileInfo(sourcePath).absolutePath();
    QStringList lines = QString::fromUtf8(table).split(QLatin1Char('\n'));
    if (!lines.isEmpty())
        lines.removeFirst(); // the header
    for (QString line : qAsConst(lines)) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringList fields = line.split(QLatin1Char(','));
        if (line.isEmpty() || fields.size() < 5)
            continue;
        const QString& picturePath = fields.at(4);
        const QString name = pictureFileName(picturePath);
        const QString source = name.isEmpty() ? QString() : resolvePicture(tableFolder, picturePath, name);
        if (source.isEmpty()) {
            qCWarning(lcStovixEngine).noquote() << "no picture to copy for" << picturePath;
            result.skippedPictures.append(picturePath);
            continue;
        }
        pictures.insert(name, source);
    }

    if (!pictures.isEmpty() && !QDir().mkpath(pictureFolder))
        return fail(QStringLiteral("cannot create %1").arg(pictureFolder));

    // Everything is written beside its target before anything is replaced.
    std::vector<std::unique_ptr<StagedFile>> staged;
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        QByteArray picture;
        if (!readFile(it.value(), &picture, &result.error))
            return fail(result.error);
        staged.push_back(std::make_unique<StagedFile>(QDir(pictureFolder).filePath(it.key())));
        if (!staged.back()->write(picture, &result.error))
            return fail(result.error);
        result.copiedPictures.append(it.key());
    }
    // The table goes last, so that it never names pictures not yet in place.
    staged.push_back(std::make_unique<StagedFile>(tablePath));
    if (!staged.back()->write(table, &result.error))
        return fail(result.error);

    for (const auto& file : staged) {
        if (!file->commit(&result.error))
            return fail(result.error);
    }
    result.ok = true;
    return result;
}

} // namespace kiv
