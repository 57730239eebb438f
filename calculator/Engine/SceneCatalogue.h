#ifndef STOVIX_SCENECATALOGUE_H
#define STOVIX_SCENECATALOGUE_H

#include "Engine/CsvTable.h"
#include "Engine/ReferenceFiles.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace KIV_SVX {

// "Scene.csv" as the scene queries see it. Every query refreshes it: the file
// is parsed again only when its size, times or identity changed, so a replaced
// file is seen at once and an unchanged one is never re-parsed.
//
// Lines are split at every ","; the header line and empty lines are skipped.
// The first non-empty line with fewer than five fields ends what the scene
// queries may read; the scene list reads on to the end. A line whose bitrate
// is not a whole number from 0 to MaxBitrate is left out of the queries. Only
// the first 200 scenes are read (each becomes a button of the entry form).
// What makes a table unusable, or usable only in part, is logged once per
// version of the file, however many catalogues read it.
class SceneCatalogue
{
public:
    // The most scenes a table offers; further scenes are left out.
    static constexpr int MaxScenes = 200;

    struct Line
    {
        QString encoding;
        QString resolution;
        int bitrate = 0; // kbps
        QString picture; // file name part of the picture path; never "." or ".."
    };

    explicit SceneCatalogue(const QString& path);

    // Which rows of a scene table (split as the catalogue splits it) belong
    // to the scenes it offers: the first MaxScenes distinct first fields, in
    // file order. One flag per row.
    static QVector<bool> offeredRows(const CsvTable& table);

    // Brings the parse up to date with the file; false when it cannot be read.
    bool refresh();

    // Distinct first fields of every non-empty line, in file order.
    const QVector<QString>& sceneNames() const { return m_sceneNames; }
    // The full lines of `scene` before the first short line, in file order.
    const QVector<Line>& linesOf(const QString& scene) const;
    // Whether a short line cut the scene queries off.
    bool endsEarly() const { return m_endsEarly; }

private:
    void clear();
    // Reads the lines of `text`; returns what makes them unusable, to be logged.
    QStringList parse(const QString& text);

    QString m_path;
    bool m_parsed = false;
    FileStamp m_stamp;

    QVector<QString> m_sceneNames;
    QHash<QString, int> m_sceneIndex; // position in m_sceneNames and m_lines
    QVector<QVector<Line>> m_lines;
    bool m_endsEarly = false;
};

} // namespace KIV_SVX

#endif // STOVIX_SCENECATALOGUE_H
