#ifndef STOVIX_BITRATECONFIG_H
#define STOVIX_BITRATECONFIG_H

#include "Engine/CGenericDS.h"
#include "Engine/SceneCatalogue.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace KIV_SVX {

// One row of a two-column table: a resolution and its bitrate in kbps.
struct ConstantBitrateInfo
{
    QString resolution;
    int bitrate = 0;
};

// What the scene table holds for one scene, in file order, duplicates kept.
struct SceneInfo
{
    QString name; // set only when the whole table was read
    QStringList resolutions;
    QStringList encodings;
};

// The reference files beside the program other than the interpolation tables:
// the XML bitrate tables, the frame-rate choices of "Frame.xml", the table
// folders read two columns wide (which also list the encodings), and the scene
// catalogue "Scene.csv" with its pictures in "ScenePicture".
//
// Everything but the scene catalogue is read by the constructor. Scene queries
// answer from the file as it is now (see SceneCatalogue).
// Type codes: 1 means IPC, any other value DVR.
class BitrateConfig
{
public:
    BitrateConfig();
    ~BitrateConfig();

    void getEncodingMode(QStringList& list) const;
    // The NTSC choices when `flag` is non-zero, the PAL choices when it is 0.
    void getConstantFrame(QStringList& list, int flag) const;
    // The full path of the XML file that left the frame-rate choices empty: a
    // missing "IPCBitrateConfig.xml" or "DVRBitrateConfig.xml", or a
    // "Frame.xml" that could not be opened, or whose text the XML reader
    // refused and left a standard without choices; empty when the file was
    // read (it may still list no choice).
    // A table that is there but does not read (a folder, a file this user may
    // not read, one the XML reader refuses as too large) gives no rows, as one
    // that is not well-formed gives what could be parsed.
    QString unreadFile() const { return m_unreadFile; }
    bool getConstantConfig(QVector<ConstantBitrateInfo>& rows, int type) const;
    bool getConstantResolution(QStringList& list, int type, QString encoding);
    bool getConstantResolution(QStringList& list, int type) const;
    int constantbitrate(const QString& resolution, int type) const;

    // Writes the chosen constant table as two CSV lines: resolutions, then bitrates.
    bool exportConstantConfig(const QString& path, int type) const;
    // Rebuilds "IPCBitrateConfig.xml" (type 1) or "DVRBitrateConfig.xml" from
    // the resolution,bitrate lines of `path`. The file must be a small table
    // (some hundreds of rows) whose every line has a resolution and a
    // whole-number bitrate; anything else is refused, with a warning naming
    // it, unread where it is too large. The XML file is replaced whole, and
    // only by a table that reads back as imported; one that already holds
    // those rows is left as it is. False, and the XML file as it was, when
    // the import is refused or the XML file cannot be opened.
    bool importConstantConfig(const QString& path, int type);

    void init();
    bool loadConfig();
    bool loadCSVConfig();
    bool loadCSVConfig(const QString& path, QVector<ConstantBitrateInfo>& rows) const;

    bool getScene(QVector<QString>& names);
    bool getSceneInfo(const QString& scene, SceneInfo& info);
    // Full path of the scene's picture: that of the line with this encoding and
    // resolution, else that of the scene's last line; empty when none.
    QString getScenePic(const QString& scene, const QString& encoding, const QString& resolution);
    // Recommended bitrate in kbps, or -1.
    int getSceneBitrate(const QString& scene, const QString& encoding, const QString& resolution);
    bool getResolution(const QString& scene, QStringList& list);
    bool getEncodingMode(const QString& scene, const QString& resolution, QStringList& list);
    void test();

    // The encoding whose tables the constant tables hold.
    QString m_strEncoding;

private:
    using Tables = QMap<QString, QVector<ConstantBitrateInfo>>;

    bool readXmlTable(const QString& path, QVector<ConstantBitrateInfo>& table, bool skipEmptyResolution);
    void readFrameChoices(const QString& standard, QStringList& choices) const;
    QStringList loadFolder(const QString& folderName, Tables& tables) const;
    QString picturePath(const QString& fileName) const;

    CGenericDS m_ds;
    bool m_bLoaded = false;
    QVector<ConstantBitrateInfo> m_dvrConstant;
    QVector<ConstantBitrateInfo> m_ipcConstant;
    QStringList m_ntscFrames;
    QStringList m_palFrames;
    QString m_strIPCXmlConfigFile;
    QString m_strDVRXmlConfigFile;
    QString m_strFrameConfigFile;
    QString m_strSceneFile;
    QString m_strIPCCSVConfigFile;
    QString m_unreadFile;
    Tables m_ipcTables;
    Tables m_dvrTables;
    QStringList m_encodings;
    SceneCatalogue m_scenes;
};

} // namespace KIV_SVX

#endif // STOVIX_BITRATECONFIG_H
