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
// The first line, the header, is skipped; each other line is read on its own
// (see classify()): a line that cannot be used is passed over alone, the
// lines after it are read. Only the first 200 scenes are read (each becomes a
// button of the entry form). What the catalogue passed over is logged once per
// version of the file, in one line naming the file and the lines, however many
// catalogues read it.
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

    // The text of a scene table, split as the catalogue splits it: the first
    // line is the header; a row has at least five fields (scene, encoding,
    // resolution, bitrate, picture path), quoted as CSV quotes them.
    class Table : public CsvTable
    {
    public:
        explicit Table(const QString& text);
    };

    explicit SceneCatalogue(const QString& path);

    // What the catalogue makes of each row of `table`, one verdict a row:
    // RowProblem::None for a row it offers (five fields or more, text, a
    // bitrate that is a whole number from 0 to MaxBitrate, one of the first
    // MaxScenes scenes such rows name, in file order), else why it passes the
    // row over. The scene import counts with it what the catalogue will offer.
    static QVector<RowProblem> classify(const Table& table);

    // Brings the parse up to date with the file; false when it cannot be read.
    bool refresh();

    // The scenes offered: distinct first fields of the rows offered, in file order.
    const QVector<QString>& sceneNames() const { return m_sceneNames; }
    // The rows offered of `scene`, in file order.
    const QVector<Line>& linesOf(const QString& scene) const;

private:
    void clear();
    // Reads the lines of `text`; returns what it passed over, to be logged.
    QString parse(const QString& text);

    QString m_path;
    bool m_parsed = false;
    FileStamp m_stamp;

    QVector<QString> m_sceneNames;
    QHash<QString, int> m_sceneIndex; // position in m_sceneNames and m_lines
    QVector<QVector<Line>> m_lines;
};

} // namespace KIV_SVX

#endif // STOVIX_SCENECATALOGUE_H
