#include "Engine/SceneCatalogue.h"

#include "Engine/CsvTable.h"
#include "Engine/ReferenceFiles.h"

#include <QSet>

#include <deque>

namespace KIV_SVX {
namespace {

constexpr int kSceneFields = 5;
constexpr int kBitrateField = 3;
constexpr int kPictureField = 4;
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
        // Lines of a scene often repeat the value of the line before.
        if (m_last && value == *m_last)
            return *m_last;
        const auto known = m_index.constFind(value);
        if (known != m_index.constEnd()) {
            m_last = known.value();
        } else {
            m_values.push_back(value.toString());
            m_last = &m_values.back();
            m_index.insert(QStringRef(m_last), m_last);
        }
        return *m_last;
    }

private:
    const QString* m_last = nullptr;
    // A deque keeps each value where the index's keys point.
    std::deque<QString> m_values;
    QHash<QStringRef, const QString*> m_index;
};

} // namespace

SceneCatalogue::Table::Table(const QString& text)
    : CsvTable(text, FirstLineIsHeader, kSceneFields, AtLeast)
{
}

SceneCatalogue::SceneCatalogue(const QString& path)
    : m_path(path)
{
}

QVector<RowProblem> SceneCatalogue::classify(const Table& table)
{
    QVector<RowProblem> verdicts;
    verdicts.reserve(table.rows().size());
    QSet<QStringRef> scenes;
    for (const CsvTable::Row& row : table.rows()) {
        RowProblem verdict = row.problem;
        int bitrate = 0;
        if (verdict == RowProblem::None && !ParseBitrate(row.fields.at(kBitrateField), bitrate))
            verdict = RowProblem::BadBitrate;
        if (verdict == RowProblem::None && !scenes.contains(row.fields.first())) {
            if (scenes.size() < kMaxScenes)
                scenes.insert(row.fields.first());
            else
                verdict = RowProblem::BeyondMaxScenes;
        }
        verdicts.append(verdict);
    }
    return verdicts;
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
    const QString warning = parse(text);
    if (!warning.isEmpty())
        WarnAboutFile(m_path, warning);
    m_parsed = true;
    m_stamp = stamp;
    return true;
}

QString SceneCatalogue::parse(const QString& text)
{
    Interner encodings;
    Interner resolutions;
    Interner pictures;
    QString scene;
    int sceneIndex = -1;
    QVector<PassedOver> passedOver;
    int beyondMaxScenes = 0;

    const Table table(text);
    const QVector<RowProblem> verdicts = classify(table);
    for (int i = 0; i < table.rows().size(); ++i) {
        const CsvTable::Row& row = table.rows().at(i);
        if (verdicts.at(i) == RowProblem::BeyondMaxScenes) {
            ++beyondMaxScenes;
            continue;
        }
        if (verdicts.at(i) != RowProblem::None) {
            passedOver.append({ row.line, verdicts.at(i) });
            continue;
        }
        const QVector<QStringRef>& fields = row.fields;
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
        Line line;
        ParseBitrate(fields.at(kBitrateField), line.bitrate);
        line.encoding = encodings.get(fields.at(1));
        line.resolution = resolutions.get(fields.at(2));
        line.picture = pictures.get(PictureFileName(fields.at(kPictureField)));
        m_lines[sceneIndex].append(line);
    }

    QStringList said;
    if (m_sceneNames.isEmpty())
        said << QStringLiteral("holds no usable scene line: no scene is offered");
    if (!passedOver.isEmpty())
        said << PassedOverText(passedOver);
    if (beyondMaxScenes > 0)
        said << QStringLiteral("only the first %1 scenes are offered; %2 lines of further scenes skipped")
                    .arg(kMaxScenes)
                    .arg(beyondMaxScenes);
    if (said.isEmpty())
        return QString();
    return m_path + (m_sceneNames.isEmpty() ? QStringLiteral(" ") : QStringLiteral(" - "))
        + said.join(QStringLiteral("; "));
}

} // namespace KIV_SVX
