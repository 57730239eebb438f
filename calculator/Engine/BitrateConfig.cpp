#include "Engine/BitrateConfig.h"

#include "Engine/CsvTable.h"
#include "Engine/ReferenceFiles.h"
#include "StovixLogging.h"

#include <QDebug>
#include <QSet>

namespace KIV_SVX {
namespace {

// The first two fields of every non-empty line that has them.
bool readTwoColumns(const QString& path, QVector<QPair<QString, QString>>& pairs)
{
    QString text;
    if (!ReadText(path, text))
        return false;
    const CsvTable table(text, CsvTable::NoHeader, 2, CsvTable::AtLeast);
    for (const CsvTable::Row& row : table.rows()) {
        if (row.usable)
            pairs.append({ row.fields.at(0).toString(), row.fields.at(1).toString() });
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

    // The frame-rate choices are read only when both tables could be opened;
    // the file that stopped the reading is kept, to be named.
    if (!readXmlTable(m_strIPCXmlConfigFile, m_ipcConstant, true)) {
        m_unreadFile = m_strIPCXmlConfigFile;
        return false;
    }
    if (!readXmlTable(m_strDVRXmlConfigFile, m_dvrConstant, false)) {
        m_unreadFile = m_strDVRXmlConfigFile;
        return false;
    }
    if (!m_ds.LoadXML(m_strFrameConfigFile)) {
        m_unreadFile = m_strFrameConfigFile;
        return false;
    }
    readFrameChoices(QStringLiteral("NTSC"), m_ntscFrames);
    readFrameChoices(QStringLiteral("PAL"), m_palFrames);
    return true;
}

bool BitrateConfig::readXmlTable(const QString& path, QVector<ConstantBitrateInfo>& table, bool skipEmptyResolution)
{
    if (!m_ds.LoadXML(path))
        return false;
    const QVector<CGenericDS> items = m_ds.GetChildren();
    for (const CGenericDS& item : items) {
        ConstantBitrateInfo row;
        row.resolution = item.GetChildByName(QStringLiteral("Resolution")).GetValue();
        if (skipEmptyResolution && row.resolution.isEmpty())
            continue;
        const QString bitrate = item.GetChildByName(QStringLiteral("Bitrate")).GetValue();
        if (!ParseBitrate(bitrate, row.bitrate)) {
            qCWarning(lcStovixEngine).noquote()
                << path << "- row" << row.resolution << "skipped, its bitrate is not usable:" << bitrate;
            continue;
        }
        table.append(row);
    }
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
    return LoadTableFolder(DataFilePath(folderName), tables,
        [this](const QString& path, QVector<ConstantBitrateInfo>& rows) { return loadCSVConfig(path, rows); });
}

// Two columns of every non-empty line, the header included (it gives its
// first caption with its first frame rate). A line without a second field
// carries no bitrate and is left out.
bool BitrateConfig::loadCSVConfig(const QString& path, QVector<ConstantBitrateInfo>& rows) const
{
    QVector<QPair<QString, QString>> pairs;
    if (!readTwoColumns(path, pairs))
        return false;
    for (const auto& pair : qAsConst(pairs)) {
        ConstantBitrateInfo row { pair.first, 0 };
        if (!ParseBitrate(pair.second, row.bitrate)) {
            qCWarning(lcStovixEngine).noquote()
                << path << "- row" << pair.first << "skipped, its bitrate is not usable:" << pair.second;
            continue;
        }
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
    QVector<QPair<QString, QString>> pairs;
    if (!readTwoColumns(path, pairs) || pairs.isEmpty())
        return false;

    const QString target = type == 1 ? m_strIPCXmlConfigFile : m_strDVRXmlConfigFile;
    if (!m_ds.LoadXML(target))
        return false;
    // A fresh document: the table replaces the old content instead of adding a second root.
    m_ds = CGenericDS();
    m_ds.CreateASRoot(QStringLiteral("ConfigList"));
    for (const auto& pair : qAsConst(pairs)) {
        if (pair.first.isEmpty())
            continue;
        CGenericDS item = m_ds.CreateChild(QStringLiteral("ConfigItem"));
        item.CreateChild(QStringLiteral("Resolution")).SetValue(pair.first);
        item.CreateChild(QStringLiteral("Bitrate")).SetValue(pair.second);
    }
    return m_ds.SaveXML(target);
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
    if (m_scenes.endsEarly())
        return false;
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
    if (!last || m_scenes.endsEarly())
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
    return !m_scenes.endsEarly();
}

bool BitrateConfig::getEncodingMode(const QString& scene, const QString& resolution, QStringList& list)
{
    if (!m_scenes.refresh())
        return false;
    for (const SceneCatalogue::Line& line : m_scenes.linesOf(scene)) {
        if (line.resolution == resolution && !list.contains(line.encoding))
            list.append(line.encoding);
    }
    return !m_scenes.endsEarly();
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
