#ifndef STOVIX_SCENECATALOGUE_H
#define STOVIX_SCENECATALOGUE_H

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>

class QFileInfo;

namespace KIV_SVX {

// "Scene.csv" as the scene queries see it. Every query refreshes it: the file
// is parsed again only when its size or times changed, so a replaced file is
// seen at once and an unchanged one is never re-parsed.
//
// Lines are split at every ","; the header line and empty lines are skipped.
// The first non-empty line with fewer than five fields ends what the scene
// queries may read; the scene list reads on to the end.
class SceneCatalogue
{
public:
    struct Line
    {
        QString encoding;
        QString resolution;
        int bitrate = 0; // kbps; 0 when the field is not a decimal integer
        QString picture; // file name part of the picture path; never "." or ".."
    };

    explicit SceneCatalogue(const QString& path);

    // Brings the parse up to date with the file; false when it cannot be read.
    bool refresh();

    // Distinct first fields of every non-empty line, in file order.
    const QVector<QString>& sceneNames() const { return m_sceneNames; }
    // The full lines of `scene` before the first short line, in file order.
    const QVector<Line>& linesOf(const QString& scene) const;
    // Whether a short line cut the scene queries off.
    bool endsEarly() const { return m_endsEarly; }

private:
    bool unchanged(const QFileInfo& info) const;
    void clear();
    void parse(const QStringList& lines);

    QString m_path;
    bool m_parsed = false;
    bool m_missingReported = false;
    qint64 m_size = -1;
    QDateTime m_modified;
    QDateTime m_changed;

    QVector<QString> m_sceneNames;
    QHash<QString, QVector<Line>> m_lines;
    bool m_endsEarly = false;
};

} // namespace KIV_SVX

#endif // STOVIX_SCENECATALOGUE_H
