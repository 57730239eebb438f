#include "Engine/BitrateConfig.h"

#include "Engine/CsvTable.h"
#include "Engine/ReferenceFiles.h"
#include "StovixLogging.h"

#include "Data/WholeFile_p.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

namespace KIV_SVX {
namespace {

// An imported constant table lists a few dozen resolutions. Within these
// bounds the XML table written from it stays far below what the XML reader
// takes (a row's markup is some 80 bytes, and a character at worst a reference
// of 10 bytes, 5 for each byte of the file), and an import costs the start a
// moment. A larger file is refused unread.
constexpr int kMaxImportRows = 1000;
constexpr qint64 kMaxImportSize = 64 * 1024;

// An XML file of the reference data as read: whether it could be opened, and
// its tree, for the version of the file read.
struct XmlFile
{
    FileStamp stamp; // the default one for a file that is missing or no regular file
    bool opened = false;
    bool parsed = false; // well-formed XML throughout
    CGenericDS tree;
};

// Every page builds its own BitrateConfig, and each reads the XML files: a
// version of a file is loaded once and its tree shared by the later readers,
// which only read it; what the XML reader had to say about it is said once.
QHash<QString, XmlFile>& xmlFiles()
{
    static QHash<QString, XmlFile> files;
    return files;
}

// Whether the file at `path` can be opened for reading: a regular file that
// this user may read.
bool canOpen(const QString& path)
{
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
}

// The tree of the XML file at `path`; false when the file cannot be opened. A
// file that opens but whose text the XML reader refuses (larger than it
// takes, say, as an earlier import of a huge table left it) gives an empty
// tree, as one that is not well-formed XML gives what could be parsed.
bool loadXmlFile(const QString& path, CGenericDS& tree, bool* parsed = nullptr)
{
    FileStamp stamp;
    ReadFileStamp(path, stamp);
    auto known = xmlFiles().constFind(path);
    if (known == xmlFiles().constEnd() || !(known->stamp == stamp)) {
        XmlFile file { stamp, false, false, CGenericDS() };
        file.opened = file.tree.LoadXML(path, &file.parsed) || canOpen(path);
        known = xmlFiles().insert(path, file);
    }
    tree = known->tree;
    if (parsed)
        *parsed = known->parsed;
    return known->opened;
}

// The rows of a loaded XML table: the "Resolution" and "Bitrate" of each child
// of the root. Rows whose bitrate is unusable are left out and counted.
int readXmlRows(const CGenericDS& tree, QVector<ConstantBitrateInfo>& table, bool skipEmptyResolution)
{
    int unusable = 0;
    const QVector<CGenericDS> items = tree.GetChildren();
    for (const CGenericDS& item : items) {
        ConstantBitrateInfo row;
        row.resolution = item.GetChildByName(QStringLiteral("Resolution")).GetValue();
        if (skipEmptyResolution && row.resolution.isEmpty())
            continue;
        if (!ParseBitrate(item.GetChildByName(QStringLiteral("Bitrate")).GetValue(), row.bitrate)) {
            ++unusable;
            continue;
        }
        table.append(row);
    }
    return unusable;
}

bool sameRows(const QVector<ConstantBitrateInfo>& a, const QVector<ConstantBitrateInfo>& b)
{
    return std::equal(
        a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const ConstantBitrateInfo& x, const ConstantBitrateInfo& y) {
            return x.resolution == y.resolution && x.bitrate == y.bitrate;
        });
}

// The rows of a constant table to import: every non-empty line holds a
// resolution and a whole-number bitrate (a line without a resolution is left
// out). False, with the reason in `why`, for anything else.
bool readImport(const QString& path, QVector<ConstantBitrateInfo>& rows, QString* why)
{
    QString text;
    if (!ReadText(path, text, kMaxImportSize, why))
        return false;
    const CsvTable table(text, CsvTable::NoHeader, 2, CsvTable::AtLeast);
    if (table.rows().size() > kMaxImportRows) {
        *why = QStringLiteral("it has more than %1 rows").arg(kMaxImportRows);
        return false;
    }
    for (const CsvTable::Row& line : table.rows()) {
        // The XML table is rebuilt from the whole file, or not at all.
        if (line.problem == RowProblem::NotText || line.problem == RowProblem::BadQuotes) {
            *why = QStringLiteral("line %1: %2").arg(line.line).arg(RowProblemText(line.problem));
            return false;
        }
        ConstantBitrateInfo row;
        // Rows are told by their number: their text may be anything.
        if (!line.usable() || !ParseBitrate(line.fields.at(1), row.bitrate)) {
            if (line.fields.first().isEmpty())
                continue;
            *why = QStringLiteral("line %1: %2").arg(line.line).arg(RowProblemText(RowProblem::BadBitrate));
            return false;
        }
        row.resolution = line.fields.first().toString();
        if (!row.resolution.isEmpty())
            rows.append(row);
    }
    if (rows.isEmpty()) {
        *why = QStringLiteral("it holds no row");
        return false;
    }
    return true;
}

// Writes `rows` as the XML table `target`, but only as a file that reads back
// as those rows: the table is written and read back aside first.
bool writeXmlTable(const QString& target, const QVector<ConstantBitrateInfo>& rows, QString* why)
{
    CGenericDS tree;
    tree.CreateASRoot(QStringLiteral("ConfigList"));
    for (const ConstantBitrateInfo& row : rows) {
        CGenericDS item = tree.CreateChild(QStringLiteral("ConfigItem"));
        item.CreateChild(QStringLiteral("Resolution")).SetValue(row.resolution);
        item.CreateChild(QStringLiteral("Bitrate")).SetValue(row.bitrate);
    }
    const QTemporaryDir aside;
    const QString draft = aside.filePath(QFileInfo(target).fileName());
    if (!aside.isValid() || !tree.SaveXML(draft)) {
        *why = QStringLiteral("the table could not be written");
        return false;
    }
    CGenericDS written;
    QVector<ConstantBitrateInfo> back;
    if (!written.LoadXML(draft) || readXmlRows(written, back, false) != 0 || !sameRows(back, rows)) {
        *why = QStringLiteral("the table would not read back as written");
        return false;
    }
    QByteArray data;
    if (!kivui::WholeFile::read(draft, &data, why) || !WriteFileWhole(target, data)) {
        *why = QStringLiteral("%1 could not be replaced").arg(target);
        return false;
    }
    return true;
}

void appendResolutions(const QVector<ConstantBitrateInfo>& table, QStringList& list)
{
    for (const ConstantBitrateInfo& row : table)
        list.append(row.resolution);
}

} // namespace

BitrateConfig::BitrateConfig()
    : m_strEncoding(QStringLiteral("H.264"))
    , m_strIPCXmlConfigFile(DataFilePath(QStringLiteral("IPCBitrateConfig.xml")))
    , m_strDVRXmlConfigFile(DataFilePath(QStringLiteral("DVRBitrateConfig.xml")))
    , m_strFrameConfigFile(DataFilePath(QStringLiteral("Frame.xml")))
    , m_strSceneFile(DataFilePath(QStringLiteral("Scene.csv")))
    , m_strIPCCSVConfigFile(DataFilePath(QStringLiteral("IPCBitrateConfig.csv")))
    , m_scenes(m_strSceneFile)
{
    qCDebug(lcStovixEngine) << m_strIPCCSVConfigFile << "m_strIPCCSVConfigFile";
    loadConfig();
    loadCSVConfig();
}

BitrateConfig::~BitrateConfig() = default;

void BitrateConfig::init() { }

bool BitrateConfig::loadConfig()
{
    m_ipcConstant.clear();
    m_dvrConstant.clear();
    m_ntscFrames.clear();
    m_palFrames.clear();
    m_unreadFile.clear();

    // The frame-rate choices are read only when both tables are there; the
    // file that stopped the reading is kept, to be named.
    if (!readXmlTable(m_strIPCXmlConfigFile, m_ipcConstant, true)) {
        m_unreadFile = m_strIPCXmlConfigFile;
        return false;
    }
    if (!readXmlTable(m_strDVRXmlConfigFile, m_dvrConstant, false)) {
        m_unreadFile = m_strDVRXmlConfigFile;
        return false;
    }
    bool parsed = false;
    if (!loadXmlFile(m_strFrameConfigFile, m_ds, &parsed)) {
        m_unreadFile = m_strFrameConfigFile;
        return false;
    }
    readFrameChoices(QStringLiteral("NTSC"), m_ntscFrames);
    readFrameChoices(QStringLiteral("PAL"), m_palFrames);
    // One the XML reader refused or could not parse whole (too large, not
    // XML) counts as unread where what it could parse holds no choices.
    if (!parsed && (m_ntscFrames.isEmpty() || m_palFrames.isEmpty()))
        m_unreadFile = m_strFrameConfigFile;
    return true;
}

bool BitrateConfig::readXmlTable(const QString& path, QVector<ConstantBitrateInfo>& table, bool skipEmptyResolution)
{
    // Only a missing table stops the reading. Whatever else stands at its
    // path and cannot be opened (a folder, a FIFO, a device, a file this user
    // may not read, a link that leads nowhere or in a loop) gives no row, as a file whose text does not read: the XML
    // reader has named it, and the frame-rate choices are still read.
    if (!loadXmlFile(path, m_ds))
        return IsTaken(path);
    const int unusable = readXmlRows(m_ds, table, skipEmptyResolution);
    if (unusable > 0)
        WarnAboutFile(path,
            QStringLiteral("%1 - %2 rows skipped: a bitrate that is not a whole number from 0 to %3")
                .arg(path)
                .arg(unusable)
                .arg(MaxBitrate));
    return true;
}

void BitrateConfig::readFrameChoices(const QString& standard, QStringList& choices) const
{
    const QVector<CGenericDS> items = m_ds.GetChildByName(standard).GetChildren();
    for (const CGenericDS& item : items)
        choices.append(item.GetValue());
}

bool BitrateConfig::loadCSVConfig()
{
    // One encoding name per file read, so a name can be listed twice.
    m_encodings += loadFolder(QStringLiteral("IPCBitrate"), m_ipcTables);
    loadFolder(QStringLiteral("DVRBitrate"), m_dvrTables);
    m_ipcConstant = m_ipcTables.value(m_strEncoding);
    m_dvrConstant = m_dvrTables.value(m_strEncoding);
    m_bLoaded = true;
    return true;
}

QStringList BitrateConfig::loadFolder(const QString& folderName, Tables& tables) const
{
    return LoadTableFolder(folderName, tables,
        [this](const QString& path, QVector<ConstantBitrateInfo>& rows) { return loadCSVConfig(path, rows); });
}

// Two columns of every line the interpolation tables read, the header
// included (it gives its first caption with its first frame rate), and of
// every other line with a resolution and a usable bitrate. A file whose
// first line is no header gives nothing, as to the interpolation tables;
// they say what else they passed over, once.
bool BitrateConfig::loadCSVConfig(const QString& path, QVector<ConstantBitrateInfo>& rows) const
{
    QString text;
    if (!ReadText(path, text))
        return false;
    const CsvTable table(text, CsvTable::FirstLineIsHeader, 2, CsvTable::AtLeast);
    QVector<double> frameRates;
    if (!ReadFrameRates(table.header(), frameRates)) {
        if (!text.trimmed().isEmpty())
            WarnAboutFile(path, NoTableHeader(path));
        return true;
    }
    rows.append({ table.header().first().toString(), 0 });
    if (!ParseBitrate(table.header().at(1), rows.last().bitrate))
        rows.removeLast();
    for (const CsvTable::Row& line : table.rows()) {
        ConstantBitrateInfo row { line.usable() ? line.fields.first().toString() : QString(), 0 };
        if (line.usable() && ParseBitrate(line.fields.at(1), row.bitrate))
            rows.append(row);
    }
    return true;
}

void BitrateConfig::getEncodingMode(QStringList& list) const
{
    list = m_encodings;
}

void BitrateConfig::getConstantFrame(QStringList& list, int flag) const
{
    list = flag ? m_ntscFrames : m_palFrames;
}

bool BitrateConfig::getConstantConfig(QVector<ConstantBitrateInfo>& rows, int type) const
{
    if (!m_bLoaded)
        return false;
    rows = type == 1 ? m_ipcConstant : m_dvrConstant;
    return true;
}

bool BitrateConfig::getConstantResolution(QStringList& list, int type, QString encoding)
{
    m_strEncoding = encoding;
    if (!m_bLoaded)
        return false;
    m_ipcConstant = m_ipcTables.value(m_strEncoding);
    m_dvrConstant = m_dvrTables.value(m_strEncoding);
    return getConstantResolution(list, type);
}

bool BitrateConfig::getConstantResolution(QStringList& list, int type) const
{
    if (!m_bLoaded)
        return false;
    appendResolutions(type == 1 ? m_ipcConstant : m_dvrConstant, list);
    return true;
}

int BitrateConfig::constantbitrate(const QString& resolution, int type) const
{
    const Tables& tables = type == 1 ? m_ipcTables : m_dvrTables;
    const auto table = tables.constFind(m_strEncoding);
    if (table == tables.constEnd())
        return 0;
    for (const ConstantBitrateInfo& row : *table) {
        if (row.resolution == resolution)
            return row.bitrate;
    }
    return 0;
}

bool BitrateConfig::exportConstantConfig(const QString& path, int type) const
{
    if (!m_bLoaded)
        return false;
    const QVector<ConstantBitrateInfo>& table = type == 1 ? m_ipcConstant : m_dvrConstant;
    QByteArray resolutions;
    QByteArray bitrates;
    for (const ConstantBitrateInfo& row : table) {
        resolutions += row.resolution.toUtf8() + ',';
        bitrates += QByteArray::number(row.bitrate) + ',';
    }

    return WriteFileWhole(path, resolutions + '\n' + bitrates + '\n');
}

bool BitrateConfig::importConstantConfig(const QString& path, int type)
{
    const QString target = type == 1 ? m_strIPCXmlConfigFile : m_strDVRXmlConfigFile;
    QVector<ConstantBitrateInfo> rows;
    QString why;
    if (!readImport(path, rows, &why)) {
        WarnAboutFile(path, QStringLiteral("%1 is not imported: %2").arg(path, why));
        return false;
    }
    // The table file is rewritten, not made: without one there is nothing to
    // import into. One that opens but does not read (a table too large that
    // an earlier import left) is replaced, so that the program works again.
    if (!loadXmlFile(target, m_ds)) {
        WarnAboutFile(path, QStringLiteral("%1 is not imported: %2 cannot be opened").arg(path, target));
        return false;
    }
    // The file stays beside the program and is imported at every start: the
    // table already there is left as it is.
    QVector<ConstantBitrateInfo> current;
    if (readXmlRows(m_ds, current, false) == 0 && m_ds.GetName() == QLatin1String("ConfigList")
        && sameRows(current, rows))
        return true;
    if (!writeXmlTable(target, rows, &why)) {
        WarnAboutFile(path, QStringLiteral("%1 is not imported: %2").arg(path, why));
        return false;
    }
    return true;
}

QString BitrateConfig::picturePath(const QString& fileName) const
{
    return DataFilePath(QStringLiteral("ScenePicture")) + QLatin1Char('/') + fileName;
}

bool BitrateConfig::getScene(QVector<QString>& names)
{
    if (!m_scenes.refresh())
        return false;
    QSet<QString> known(names.cbegin(), names.cend());
    for (const QString& name : m_scenes.sceneNames()) {
        if (!known.contains(name)) {
            known.insert(name);
            names.append(name);
        }
    }
    return true;
}

bool BitrateConfig::getSceneInfo(const QString& scene, SceneInfo& info)
{
    if (!m_scenes.refresh())
        return false;
    for (const SceneCatalogue::Line& line : m_scenes.linesOf(scene)) {
        if (!line.encoding.isEmpty())
            info.encodings.append(line.encoding);
        if (!line.resolution.isEmpty())
            info.resolutions.append(line.resolution);
    }
    info.name = scene;
    return true;
}

QString BitrateConfig::getScenePic(const QString& scene, const QString& encoding, const QString& resolution)
{
    if (!m_scenes.refresh())
        return QString();
    const SceneCatalogue::Line* last = nullptr;
    for (const SceneCatalogue::Line& line : m_scenes.linesOf(scene)) {
        if (line.encoding == encoding && line.resolution == resolution)
            return picturePath(line.picture);
        last = &line;
    }
    if (!last)
        return QString();
    return picturePath(last->picture);
}

int BitrateConfig::getSceneBitrate(const QString& scene, const QString& encoding, const QString& resolution)
{
    if (!m_scenes.refresh())
        return -1;
    for (const SceneCatalogue::Line& line : m_scenes.linesOf(scene)) {
        if (line.encoding == encoding && line.resolution == resolution)
            return line.bitrate;
    }
    return -1;
}

bool BitrateConfig::getResolution(const QString& scene, QStringList& list)
{
    if (!m_scenes.refresh())
        return false;
    for (const SceneCatalogue::Line& line : m_scenes.linesOf(scene)) {
        if (!list.contains(line.resolution))
            list.append(line.resolution);
    }
    return true;
}

bool BitrateConfig::getEncodingMode(const QString& scene, const QString& resolution, QStringList& list)
{
    if (!m_scenes.refresh())
        return false;
    for (const SceneCatalogue::Line& line : m_scenes.linesOf(scene)) {
        if (line.resolution == resolution && !list.contains(line.encoding))
            list.append(line.encoding);
    }
    return true;
}

void BitrateConfig::test()
{
    QVector<QString> names;
    if (!getScene(names) || names.isEmpty())
        return;
    SceneInfo info;
    getSceneInfo(names.first(), info);
    const QString encoding = info.encodings.value(0);
    const QString resolution = info.resolutions.value(0);
    getScenePic(names.first(), encoding, resolution);
    getSceneBitrate(names.first(), encoding, resolution);
}

} // namespace KIV_SVX
