#include "Engine/BitrateCalculate.h"

#include "Engine/CsvTable.h"
#include "Engine/ReferenceFiles.h"
#include "StovixLogging.h"

#include <QDebug>
#include <QHash>

#include <cmath>
#include <limits>

namespace KIV_SVX {
namespace {

// The tables hold seven frame-rate columns, top rate first.
constexpr int kFrameRateColumns = 7;
// Above the top column the rate grows linearly up to these frame rates.
constexpr double kPalTopFrameRate = 50.0;
constexpr double kNtscTopFrameRate = 60.0;

// Drops the fraction; a value beyond int (or not a number, from a degenerate
// header) gives the nearest bound, or 0, instead of an undefined conversion.
int truncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// One table file as read: whether its first line is a header, its
// frame-rate columns and rows, with the stamp of the file they came from.
struct ParsedTable
{
    FileStamp stamp;
    bool header = false;
    QVector<double> frameRates;
    QVector<ConstantBitrateInfos> rows;
};

// The interpolation walks seven columns from the top rate down; a table with
// other columns gives no row, and the other tables keep their own columns.
bool usableColumns(const QVector<double>& frameRates)
{
    if (frameRates.size() != kFrameRateColumns)
        return false;
    for (int k = 0; k + 1 < frameRates.size(); ++k) {
        if (!(frameRates.at(k) > frameRates.at(k + 1)))
            return false;
    }
    return true;
}

// Every page builds its own calculator, and each reads all table files: the
// files are parsed once per version and the later readers share the result.
QHash<QString, ParsedTable>& parsedTables()
{
    static QHash<QString, ParsedTable> tables;
    return tables;
}

// A row has its resolution and one whole-number bitrate per frame-rate column.
bool parseRow(const QVector<QStringRef>& fields, const QVector<double>& frameRates, ConstantBitrateInfos& row)
{
    row.resolution = fields.first().toString();
    for (int column = 0; column < frameRates.size(); ++column) {
        int bitrate = 0;
        if (!ParseBitrate(fields.at(column + 1), bitrate))
            return false;
        row.bitrates.insert(frameRates.at(column), bitrate);
    }
    return true;
}

ParsedTable parse(const QString& text, QVector<PassedOver>& passedOver)
{
    ParsedTable parsed;
    const CsvTable table(text, CsvTable::FirstLineIsHeader, 0, CsvTable::LikeHeader);
    parsed.header = ReadFrameRates(table.header(), parsed.frameRates);
    // A file whose first line is no header is no table: its lines are no rows.
    if (!parsed.header)
        return parsed;
    for (const QStringRef& field : table.header())
        qCDebug(lcStovixEngine) << field;
    if (!usableColumns(parsed.frameRates))
        return parsed;
    for (const CsvTable::Row& line : table.rows()) {
        ConstantBitrateInfos row;
        if (!line.usable())
            passedOver.append({ line.line, line.problem });
        else if (!parseRow(line.fields, parsed.frameRates, row))
            passedOver.append({ line.line, RowProblem::BadBitrate });
        else
            parsed.rows.append(row);
    }
    return parsed;
}

// What leaves the form without resolutions, with rates of 0 or without
// some rows, said once per version of the file, in one line.
void warnAbout(
    const QString& path, const QString& text, const ParsedTable& table, const QVector<PassedOver>& passedOver)
{
    if (text.trimmed().isEmpty()) {
        WarnAboutFile(path, QStringLiteral("%1 is empty: its encoding offers no resolution").arg(path));
        return;
    }
    if (!table.header) {
        WarnAboutFile(path, NoTableHeader(path));
        return;
    }
    if (table.frameRates.size() != kFrameRateColumns) {
        WarnAboutFile(path,
            QStringLiteral("%1 - its header names %2 frame rates, not %3: no row read from it")
                .arg(path)
                .arg(table.frameRates.size())
                .arg(kFrameRateColumns));
        return;
    }
    if (!usableColumns(table.frameRates)) {
        WarnAboutFile(path,
            QStringLiteral("%1 - the frame rates of its header do not fall from left to right: no row read from it")
                .arg(path));
        return;
    }
    QStringList said;
    if (!passedOver.isEmpty())
        said << PassedOverText(passedOver);
    if (table.rows.isEmpty())
        said << QStringLiteral("no usable row: its encoding offers no resolution");
    if (!said.isEmpty())
        WarnAboutFile(path, path + QStringLiteral(" - ") + said.join(QStringLiteral("; ")));
}

void appendResolutions(const QVector<ConstantBitrateInfos>& table, QStringList& list)
{
    for (const ConstantBitrateInfos& row : table)
        list.append(row.resolution);
}

} // namespace

BitrateCalculate::BitrateCalculate()
    : m_strEncoding(QStringLiteral("H.264"))
{
    loadCSVConfig();
}

BitrateCalculate::~BitrateCalculate() = default;

bool BitrateCalculate::loadCSVConfig()
{
    loadFolder(QStringLiteral("IPCBitrate"), m_ipcTables);
    loadFolder(QStringLiteral("DVRBitrate"), m_dvrTables);
    selectCurrentTables();
    m_bLoaded = true;
    return true;
}

void BitrateCalculate::loadFolder(const QString& folderName, Tables& tables)
{
    LoadTableFolder(folderName, tables,
        [this](const QString& path, QVector<ConstantBitrateInfos>& rows) { return loadCSVConfig(path, rows); });
}

bool BitrateCalculate::loadCSVConfig(const QString& path, QVector<ConstantBitrateInfos>& rows)
{
    FileStamp stamp;
    const bool stamped = ReadFileStamp(path, stamp);
    const auto known = parsedTables().constFind(path);
    ParsedTable table;
    if (stamped && known != parsedTables().constEnd() && known->stamp == stamp) {
        table = *known;
    } else {
        QString text;
        if (!ReadText(path, text))
            return false;
        QVector<PassedOver> passedOver;
        table = parse(text, passedOver);
        warnAbout(path, text, table, passedOver);
        table.stamp = stamp;
        if (stamped)
            parsedTables().insert(path, table);
    }
    rows += table.rows;
    return true;
}

void BitrateCalculate::selectCurrentTables()
{
    m_currentIpcTable = m_ipcTables.value(m_strEncoding);
    m_currentDvrTable = m_dvrTables.value(m_strEncoding);
}

void BitrateCalculate::SetVideoStandard(PublicData::VideoStandard standard)
{
    m_videoStandard = standard;
}

bool BitrateCalculate::getConstantResolution(QStringList& list, int type, QString encoding)
{
    m_strEncoding = encoding;
    if (!m_bLoaded)
        return false;
    selectCurrentTables();
    return getConstantResolution(list, type);
}

bool BitrateCalculate::getConstantResolution(QStringList& list, int type) const
{
    if (!m_bLoaded)
        return false;
    appendResolutions(type == 1 ? m_currentIpcTable : m_currentDvrTable, list);
    return true;
}

QVector<UnusableTable> BitrateCalculate::unusableTables(int type) const
{
    return type == 1 ? UnusableTables(QStringLiteral("IPCBitrate"), m_ipcTables)
                     : UnusableTables(QStringLiteral("DVRBitrate"), m_dvrTables);
}

int BitrateCalculate::constantbitrate(const QString& resolution, int type, double fps) const
{
    const Tables& tables = type == 1 ? m_ipcTables : m_dvrTables;
    const auto table = tables.constFind(m_strEncoding);
    if (table == tables.constEnd())
        return 0;
    for (const ConstantBitrateInfos& row : *table) {
        int result = 0;
        if (row.resolution == resolution && interpolate(row, fps, result))
            return result;
    }
    return 0;
}

// Linear between neighbouring columns, the last column's rate below them, and
// above the top column a line through the origin of the standard's top rate.
// The columns are the row's own, those of the table it came from. False when
// no rule applies (fps not a number).
bool BitrateCalculate::interpolate(const ConstantBitrateInfos& row, double fps, int& result) const
{
    if (row.bitrates.size() != kFrameRateColumns)
        return false;
    double f[kFrameRateColumns];
    int column = kFrameRateColumns;
    for (auto it = row.bitrates.constBegin(); it != row.bitrates.constEnd(); ++it)
        f[--column] = it.key(); // the map rises; the columns fall
    const auto b = [&row](double frameRate) { return static_cast<double>(row.bitrates.value(frameRate, 0)); };

    if (fps > f[0]) {
        // PAL anchors on the second column (25 fps) and doubles it at 50 fps;
        // NTSC on the first (30 fps) and doubles it at 60 fps.
        const bool pal = m_videoStandard == PublicData::PAL;
        const double base = pal ? b(f[1]) : b(f[0]);
        const double top = pal ? kPalTopFrameRate : kNtscTopFrameRate;
        // A table whose top column reaches the standard's top rate has no
        // line to extend (it would fall below zero).
        const double span = top - f[0];
        if (!(span > 0))
            return false;
        const double slope = base / span;
        // The line ends at the standard's top rate: a frame-rate choice above
        // it (an edited Frame.xml) gets the top rate's bitrate, twice the base.
        result = truncToInt((qMin(fps, top) - f[0]) * slope + base);
        return true;
    }
    for (int k = 0; k + 1 < kFrameRateColumns; ++k) {
        if (f[k] >= fps && fps > f[k + 1]) {
            const double slope = (b(f[k]) - b(f[k + 1])) / (f[k] - f[k + 1]);
            result = truncToInt((fps - f[k + 1]) * slope + b(f[k + 1]));
            return true;
        }
    }
    if (f[kFrameRateColumns - 1] >= fps) {
        result = truncToInt(b(f[kFrameRateColumns - 1]));
        return true;
    }
    return false;
}

} // namespace KIV_SVX
