#ifndef STOVIX_BITRATECALCULATE_H
#define STOVIX_BITRATECALCULATE_H

#include "Engine/PublicData.h"
#include "Engine/ReferenceFiles.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace KIV_SVX {

// One row of a bitrate table: a resolution caption and its bitrate (kbps) at
// every frame-rate column of the file it came from.
struct ConstantBitrateInfos
{
    QString resolution;
    QMap<double, int> bitrates;
};

// The recommended constant bitrate of a channel, interpolated over the frame
// rate from the per-encoding tables in "IPCBitrate" and "DVRBitrate". Every
// user builds its own object; the tables are read once, by the constructor.
//
// Type codes: 1 reads the IPC tables, any other value the DVR tables.
class BitrateCalculate
{
public:
    BitrateCalculate();
    ~BitrateCalculate();

    // Bitrate in kbps of `resolution` at `fps` in the current encoding's table;
    // 0 when no table row gives one.
    int constantbitrate(const QString& resolution, int type, double fps) const;
    void SetVideoStandard(PublicData::VideoStandard standard);

    // Makes `encoding` current, selects its tables and appends the resolutions
    // of the chosen type's table to `list` (file order).
    bool getConstantResolution(QStringList& list, int type, QString encoding);
    // Appends the resolutions of the chosen type's table as last selected.
    bool getConstantResolution(QStringList& list, int type) const;
    // The tables of the chosen type's folder that gave no row (missing,
    // unread, or without a usable line), as read by the constructor.
    QVector<UnusableTable> unusableTables(int type) const;

    // Reads both table folders.
    bool loadCSVConfig();
    // Reads one table file into `rows`, each row keyed by the frame rates of
    // the file's header: every table keeps its own columns. A file whose
    // first line is no header (a caption, then frame rates), or whose header
    // does not name seven frame rates falling from left to right, gives no
    // row. A line that is no text, whose quotes are out of place, whose field
    // count differs from the header's, or with a bitrate that is not a whole
    // number from 0 to MaxBitrate, is passed over alone; the log names the
    // file and the lines once.
    bool loadCSVConfig(const QString& path, QVector<ConstantBitrateInfos>& rows);

    // The encoding whose tables constantbitrate() reads; callers assign it.
    QString m_strEncoding;

private:
    using Tables = QMap<QString, QVector<ConstantBitrateInfos>>;

    void loadFolder(const QString& folderName, Tables& tables);
    void selectCurrentTables();
    bool interpolate(const ConstantBitrateInfos& row, double fps, int& result) const;

    bool m_bLoaded = false;
    Tables m_ipcTables;
    Tables m_dvrTables;
    PublicData::VideoStandard m_videoStandard = PublicData::PAL;
    QVector<ConstantBitrateInfos> m_currentIpcTable;
    QVector<ConstantBitrateInfos> m_currentDvrTable;
};

} // namespace KIV_SVX

#endif // STOVIX_BITRATECALCULATE_H
