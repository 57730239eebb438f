#include "Engine/SceneTableTransfer.h"

#include "Data/MadeFolders_p.h"
#include "Data/WholeFile_p.h"
#include "Engine/CsvTable.h"
#include "Engine/ReferenceFiles.h"
#include "Engine/SceneCatalogue.h"
#include "StovixLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMap>
#include <QSet>
#include <QTemporaryFile>

#include <cstdio>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace kiv {
namespace {

constexpr int kPictureField = 4;

SceneTableTransfer::MoveCheck& moveCheck()
{
    static SceneTableTransfer::MoveCheck check;
    return check;
}

// A file written beside its target under a temporary name and moved over the
// target only by moveIntoPlace(); dropped (and removed) when never moved. The
// file it replaces is kept aside (a second name for it) until the whole
// import is in place, so that a later failure can put it back.
class StagedFile
{
public:
    explicit StagedFile(const QString& target)
        : m_target(target)
        , m_temp(QFileInfo(target).absolutePath() + QStringLiteral("/.import-XXXXXX"))
    {
    }

    ~StagedFile()
    {
        if (!m_backup.isEmpty())
            QFile::remove(m_backup);
    }

    bool write(const QByteArray& data, QString* error)
    {
        // Checked now, so that the replacing never fails half-way.
        if (!kivui::WholeFile::isReplaceable(m_target, error))
            return false;
        if (!m_temp.open() || m_temp.write(data) != data.size() || !m_temp.flush() || ::fsync(m_temp.handle()) != 0) {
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

    // Gives the file to be replaced a second name beside it.
    bool keepOld(QString* error)
    {
        if (!QFileInfo::exists(m_target))
            return true;
        const QString backup = m_temp.fileName() + QStringLiteral(".old");
        if (::link(QFile::encodeName(m_target).constData(), QFile::encodeName(backup).constData()) != 0) {
            *error = QStringLiteral("cannot keep %1 aside").arg(m_target);
            return false;
        }
        m_backup = backup;
        return true;
    }

    bool moveIntoPlace(QString* error)
    {
        // POSIX rename replaces the target in one step: readers see the old
        // file or the new one, never none.
        const bool allowed = !moveCheck() || moveCheck()(m_target);
        if (!allowed
            || std::rename(QFile::encodeName(m_temp.fileName()).constData(), QFile::encodeName(m_target).constData())
                != 0) {
            *error = QStringLiteral("cannot replace %1").arg(m_target);
            return false;
        }
        m_temp.setAutoRemove(false);
        m_moved = true;
        return true;
    }

    // Undoes moveIntoPlace(): the old file back, or no file where there was none.
    void restore()
    {
        if (!m_moved)
            return;
        if (m_backup.isEmpty()) {
            QFile::remove(m_target);
        } else if (std::rename(QFile::encodeName(m_backup).constData(), QFile::encodeName(m_target).constData()) == 0) {
            m_backup.clear();
        } else {
            qCWarning(lcStovixEngine).noquote()
                << "cannot put back" << m_target << "- its old content is in" << m_backup;
            m_backup.clear(); // kept for the user
        }
        m_moved = false;
    }

private:
    QString m_target;
    QTemporaryFile m_temp;
    QString m_backup;
    bool m_moved = false;
};

using StagedFiles = std::vector<std::unique_ptr<StagedFile>>;

bool readFile(const QString& path, QByteArray* data, QString* error)
{
    return kivui::WholeFile::read(path, data, error);
}

// Whether `path` names something other than a regular file: a folder, a
// FIFO, a device. False when that cannot be told (QFileInfo takes a path it
// may not look at for an existing one).
bool isSpecialFile(const QString& path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode);
}

// Whether `path` lies in `folder`; both canonical.
bool isInside(const QString& folder, const QString& path)
{
    const QString relative = QDir(folder).relativeFilePath(path);
    return relative != QLatin1String("..") && !relative.startsWith(QLatin1String("../"))
        && !QDir::isAbsolutePath(relative);
}

// A file whose content the image reader takes for a picture, whatever its name says.
bool isPicture(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead() && !reader.format().isEmpty();
}

// The picture a row names, or empty. A relative path counts from the table's
// folder and may not leave it, links resolved; failing that, the file of the
// same name beside the table.
QString resolvePicture(const QString& tableFolder, const QString& picturePath, const QString& fileName)
{
    const QString folder = QFileInfo(tableFolder).canonicalFilePath();
    const QString path = QString(picturePath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(path)) {
        if (isPicture(path))
            return path;
    } else {
        const QString resolved = QFileInfo(QDir(tableFolder).absoluteFilePath(path)).canonicalFilePath();
        if (!resolved.isEmpty() && isInside(folder, resolved) && isPicture(resolved))
            return resolved;
    }
    const QString beside = QFileInfo(QDir(tableFolder).absoluteFilePath(fileName)).canonicalFilePath();
    return !beside.isEmpty() && isInside(folder, beside) && isPicture(beside) ? beside : QString();
}

// Whether the table's header is one of `headers`, compared field by field,
// so that a header a spreadsheet quoted (or padded) is one too.
bool hasHeader(const KIV_SVX::CsvTable& table, const QStringList& headers)
{
    for (const QString& header : headers) {
        const QVector<QStringRef> fields = QStringRef(&header).trimmed().split(QLatin1Char(','));
        if (table.header() == fields)
            return true;
    }
    return false;
}

} // namespace

const QString SceneTableTransfer::TableHeader
    = QStringLiteral("Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path");

const qint64 SceneTableTransfer::MaxTableSize = kivui::WholeFile::DefaultReadLimit;

int SceneTableTransfer::ImportResult::skippedPictureCount() const
{
    QSet<QString> names;
    for (const QString& path : skippedPictures) {
        const QString name = pictureFileName(path);
        if (!name.isEmpty() && !copiedPictures.contains(name))
            names.insert(name);
    }
    return names.size();
}

QString SceneTableTransfer::pictureFileName(const QString& picturePath)
{
    return KIV_SVX::PictureFileName(picturePath);
}

bool SceneTableTransfer::writeTemplate(const QString& path, const QString& text, QString* systemError)
{
    QString error;
    if (kivui::WholeFile::write(path, text.toUtf8(), &error, kivui::WholeFile::Atomic, systemError)
        == kivui::WholeFile::Written)
        return true;
    qCWarning(lcStovixEngine).noquote() << "cannot write" << path << "-" << error;
    return false;
}

void SceneTableTransfer::setMoveCheck(const MoveCheck& check)
{
    moveCheck() = check;
}

namespace {

// What an import carries between its steps.
class Import
{
public:
    Import(const QString& sourcePath, const QString& tablePath, const QString& pictureFolder)
        : m_sourcePath(sourcePath)
        , m_tablePath(tablePath)
        , m_pictureFolder(pictureFolder)
    {
    }

    SceneTableTransfer::ImportResult run(const QStringList& headers)
    {
        if (!readTable() || !checkTable(headers))
            return m_result;
        findPictures();
        stagePictures();
        if (!stageTable() || !commit())
            return m_result;
        m_madeFolders.Keep();
        m_result.ok = true;
        reportPassedOver();
        reportSkippedPictures();
        return m_result;
    }

private:
    bool fail(SceneTableTransfer::Failure failure, const QString& error)
    {
        qCWarning(lcStovixEngine).noquote() << "import failed:" << error;
        m_result.failure = failure;
        m_result.error = error;
        m_result.copiedPictures.clear();
        return false;
    }

    // Read the chosen table.
    bool readTable()
    {
        QString error;
        if (readFile(m_sourcePath, &m_table, &error))
            return true;
        // The user can do something about a table too large, or about a
        // folder or a FIFO chosen in place of a file: say so.
        if (isSpecialFile(m_sourcePath))
            return fail(SceneTableTransfer::NotAFile, error);
        const QFileInfo file(m_sourcePath);
        const bool tooLarge = file.isFile() && file.size() > SceneTableTransfer::MaxTableSize;
        return fail(tooLarge ? SceneTableTransfer::TooLarge : SceneTableTransfer::Unreadable, error);
    }

    // Refuse what is no scene table before anything is written. What the
    // program will offer from it is counted as the scene table's reader
    // counts it, so that the result says what the program offers.
    bool checkTable(const QStringList& headers)
    {
        const QString text = KIV_SVX::DecodeText(m_table);
        // An empty file lacks more than a header; it is told apart.
        if (text.trimmed().isEmpty())
            return fail(SceneTableTransfer::Empty, QStringLiteral("%1 is empty").arg(m_sourcePath));
        m_parsed = std::make_unique<KIV_SVX::SceneCatalogue::Table>(text);
        if (!hasHeader(*m_parsed, headers))
            return fail(SceneTableTransfer::NotATable,
                QStringLiteral("%1 does not start with the scene table's header").arg(m_sourcePath));
        m_verdicts = KIV_SVX::SceneCatalogue::classify(*m_parsed);
        QSet<QStringRef> offered;
        QSet<QStringRef> leftOut;
        for (int i = 0; i < m_verdicts.size(); ++i) {
            const KIV_SVX::CsvTable::Row& row = m_parsed->rows().at(i);
            const KIV_SVX::RowProblem verdict = m_verdicts.at(i);
            if (verdict == KIV_SVX::RowProblem::None)
                offered.insert(row.fields.first());
            else if (verdict == KIV_SVX::RowProblem::BeyondMaxScenes)
                leftOut.insert(row.fields.first());
            else
                m_result.passedOver.append({ row.line, verdict });
        }
        m_result.scenes = offered.size();
        m_result.scenesLeftOut = leftOut.size();
        if (!offered.isEmpty())
            return true;
        const QString why = m_result.passedOver.isEmpty() ? QStringLiteral("it holds no row")
                                                          : KIV_SVX::PassedOverText(m_result.passedOver);
        return fail(SceneTableTransfer::NoValidRow, QStringLiteral("%1 offers no scene - %2").arg(m_sourcePath, why));
    }

    // The pictures by target file name; a later row replaces an earlier one.
    // Only the rows the program offers name pictures it shows: the pictures
    // of the others are not copied.
    void findPictures()
    {
        const QString tableFolder = QFileInfo(m_sourcePath).absolutePath();
        // Rows of a scene name their picture again and again: each path is looked at once.
        QHash<QStringRef, QString> sources;
        for (int i = 0; i < m_verdicts.size(); ++i) {
            if (m_verdicts.at(i) != KIV_SVX::RowProblem::None)
                continue;
            const QStringRef picturePath = m_parsed->rows().at(i).fields.at(kPictureField);
            const QString name = SceneTableTransfer::pictureFileName(picturePath.toString());
            auto source = sources.find(picturePath);
            if (source == sources.end()) {
                source = sources.insert(picturePath,
                    name.isEmpty() ? QString() : resolvePicture(tableFolder, picturePath.toString(), name));
            }
            if (source->isEmpty()) {
                m_result.skippedPictures.append(picturePath.toString());
                continue;
            }
            m_pictures.insert(name, *source);
        }
    }

    // Each picture is written beside its target; one that cannot be is skipped.
    void stagePictures()
    {
        if (m_pictures.isEmpty())
            return;
        if (!m_madeFolders.Make(m_pictureFolder)) {
            qCWarning(lcStovixEngine).noquote() << "cannot create" << m_pictureFolder << "- no picture copied";
            m_result.skippedPictures += m_pictures.values();
            return;
        }
        for (auto it = m_pictures.cbegin(); it != m_pictures.cend(); ++it) {
            QByteArray picture;
            QString error;
            auto staged = std::make_unique<StagedFile>(QDir(m_pictureFolder).filePath(it.key()));
            if (!readFile(it.value(), &picture, &error) || !staged->write(picture, &error)) {
                if (m_pictureError.isEmpty())
                    m_pictureError = error;
                m_result.skippedPictures.append(it.value());
                continue;
            }
            m_staged.push_back(std::move(staged));
            m_result.copiedPictures.append(it.key());
        }
    }

    // The rows the new table holds that the program passes over, named now,
    // in one line: the result shows the first of them only.
    void reportPassedOver() const
    {
        if (!m_result.passedOver.isEmpty())
            qCWarning(lcStovixEngine).noquote()
                << m_sourcePath + QStringLiteral(" - ") + KIV_SVX::PassedOverText(m_result.passedOver);
    }

    // Said once for the whole table, not once a row: its rows may be thousands.
    void reportSkippedPictures() const
    {
        const int skipped = m_result.skippedPictureCount();
        if (skipped == 0)
            return;
        qCWarning(lcStovixEngine).noquote()
            << m_sourcePath << "-" << skipped
            << "pictures its rows name are not copied: missing, no picture, or outside its folder"
            << (m_pictureError.isEmpty() ? QString() : QStringLiteral("(%1)").arg(m_pictureError));
    }

    // The table goes last, so that it never names pictures not yet in place.
    bool stageTable()
    {
        auto staged = std::make_unique<StagedFile>(m_tablePath);
        QString error;
        if (!staged->write(m_table, &error))
            return fail(SceneTableTransfer::NotReplaced, error);
        m_staged.push_back(std::move(staged));
        return true;
    }

    // The old files stay aside until every new one is in place; a failure
    // puts them back.
    bool commit()
    {
        QString error;
        for (const auto& file : m_staged) {
            if (!file->keepOld(&error))
                return fail(SceneTableTransfer::NotReplaced, error);
        }
        for (std::size_t i = 0; i < m_staged.size(); ++i) {
            if (!m_staged[i]->moveIntoPlace(&error)) {
                for (std::size_t j = i; j-- > 0;)
                    m_staged[j]->restore();
                return fail(SceneTableTransfer::NotReplaced, error);
            }
        }
        return true;
    }

    const QString m_sourcePath;
    const QString m_tablePath;
    const QString m_pictureFolder;
    SceneTableTransfer::ImportResult m_result;
    QByteArray m_table;
    std::unique_ptr<KIV_SVX::SceneCatalogue::Table> m_parsed;
    QVector<KIV_SVX::RowProblem> m_verdicts; // one a row of m_parsed
    QMap<QString, QString> m_pictures;
    QString m_pictureError; // the first picture that could not be written, and why
    // Made for the pictures, gone again with a failed import (after the
    // staged files that it holds).
    kivui::MadeFolders m_madeFolders;
    StagedFiles m_staged;
};

} // namespace

SceneTableTransfer::ImportResult SceneTableTransfer::importTable(
    const QString& sourcePath, const QString& tablePath, const QString& pictureFolder, const QStringList& headers)
{
    return Import(sourcePath, tablePath, pictureFolder).run(headers);
}

} // namespace kiv
