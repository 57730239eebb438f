#include "Engine/SceneCatalogue.h"

#include "Engine/CsvTable.h"
#include "Engine/ReferenceFiles.h"

#include <QSet>

namespace KIV_SVX {
namespace {

constexpr int kSceneFields = 5;
// A scene becomes a button of the entry form; a table with thousands would
// stall the form. Far more than any installation describes.
constexpr int kMaxScenes = SceneCatalogue::MaxScenes;

// Encodings, resolutions and pictures repeat from line to line: hand out one
// shared copy of each value instead of a new string per field.
class Interner
{
public:
    QString get(const QStringRef& value)
    {
        if (value == m_last)
            return m_last;
        for (const QString& known : qAsConst(m_values)) {
            if (value == known)
                return m_last = known;
        }
        m_last = value.toString();
        // A short list stays fast to search; values beyond it are rare ones.
        if (m_values.size() < 64)
            m_values.append(m_last);
        return m_last;
    }

private:
    QString m_last;
    QVector<QString> m_values;
};

} // namespace

SceneCatalogue::SceneCatalogue(const QString& path)
    : m_path(path)
{
}

QVector<bool> SceneCatalogue::offeredRows(const CsvTable& table)
{
    QVector<bool> offered;
    offered.reserve(table.rows().size());
    QSet<QStringRef> scenes;
    for (const CsvTable::Row& row : table.rows()) {
        const QStringRef& scene = row.fields.first();
        const bool known = scenes.contains(scene);
        if (!known && scenes.size() < kMaxScenes)
            scenes.insert(scene);
        offered.append(known || scenes.contains(scene));
    }
    return offered;
}

const QVector<SceneCatalogue::Line>& SceneCatalogue::linesOf(const QString& scene) const
{
    static const QVector<Line> none;
    const int index = m_sceneIndex.value(scene, -1);
    return index < 0 ? none : m_lines.at(index);
}

void SceneCatalogue::clear()
{
    m_parsed = false;
    m_sceneNames.clear();
    m_sceneIndex.clear();
    m_lines.clear();
    m_endsEarly = false;
}

bool SceneCatalogue::refresh()
{
    FileStamp stamp;
    if (!ReadFileStamp(m_path, stamp)) {
        clear();
        // Said once, not on every query of a missing table.
        WarnAboutFile(m_path, QStringLiteral("no scene table ") + m_path);
        return false;
    }
    if (m_parsed && stamp == m_stamp)
        return true;

    clear();
    QString text;
    if (!ReadText(m_path, text))
        return false;
    // Every page reads the table through a catalogue of its own: what one of
    // them said about a version of the file is not said again.
    const QStringList warnings = parse(text);
    for (const QString& warning : warnings)
        WarnAboutFile(m_path, warning);
    m_parsed = true;
    m_stamp = stamp;
    return true;
}

QStringList SceneCatalogue::parse(const QString& text)
{
    Interner encodings;
    Interner resolutions;
    Interner pictures;
    QString scene;
    int sceneIndex = -1;
    int badBitrates = 0;
    int droppedLines = 0;
    int usableLines = 0;
    int cutLines = 0; // the short line and those after it

    const CsvTable table(text, CsvTable::FirstLineIsHeader, kSceneFields, CsvTable::AtLeastUntilShortRow);
    m_endsEarly = table.hasUnusableRows();
    const QVector<bool> offered = offeredRows(table);
    for (int i = 0; i < table.rows().size(); ++i) {
        const CsvTable::Row& row = table.rows().at(i);
        const QVector<QStringRef>& fields = row.fields;
        if (!offered.at(i)) {
            ++droppedLines;
            continue;
        }
        // Lines of one scene usually follow each other.
        if (sceneIndex < 0 || fields.first() != scene) {
            scene = fields.first().toString();
            sceneIndex = m_sceneIndex.value(scene, -1);
            if (sceneIndex < 0) {
                sceneIndex = m_sceneNames.size();
                m_sceneIndex.insert(scene, sceneIndex);
                m_sceneNames.append(scene);
                m_lines.append(QVector<Line>());
            }
        }
        if (!row.usable) {
            ++cutLines;
            continue;
        }
        Line line;
        if (!ParseBitrate(fields.at(3), line.bitrate)) {
            ++badBitrates;
            continue;
        }
        line.encoding = encodings.get(fields.at(1));
        line.resolution = resolutions.get(fields.at(2));
        line.picture = pictures.get(PictureFileName(fields.at(4)));
        m_lines[sceneIndex].append(line);
        ++usableLines;
    }
    // Text in another encoding is all there is to say: its lines are no guide.
    if (!IsUtf8Text(text))
        return { QStringLiteral("%1 is not UTF-8 text: no usable scene table").arg(m_path) };
    QStringList warnings;
    if (usableLines == 0) {
        warnings.append(QStringLiteral("%1 holds no usable scene line: no scene is offered").arg(m_path));
    } else if (m_endsEarly) {
        warnings.append(QStringLiteral("%1 - a line with fewer than %2 fields ends the scene table there (%3 of %4 "
                                       "lines not offered)")
                            .arg(m_path)
                            .arg(kSceneFields)
                            .arg(cutLines)
                            .arg(table.rows().size()));
    }
    if (droppedLines > 0)
        warnings.append(QStringLiteral("%1 - only the first %2 scenes are offered; %3 lines of further scenes skipped")
                            .arg(m_path)
                            .arg(kMaxScenes)
                            .arg(droppedLines));
    if (badBitrates > 0)
        warnings.append(QStringLiteral("%1 - %2 lines skipped: a bitrate that is not a whole number from 0 to %3")
                            .arg(m_path)
                            .arg(badBitrates)
                            .arg(MaxBitrate));
    return warnings;
}

} // namespace KIV_SVX
