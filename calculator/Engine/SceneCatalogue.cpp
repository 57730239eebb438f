#include "Engine/SceneCatalogue.h"

#include "Engine/ReferenceFiles.h"
#include "StovixLogging.h"

#include <QDebug>

namespace KIV_SVX {
namespace {

constexpr int kSceneFields = 5;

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
        if (!m_missingReported)
            qCWarning(lcStovixEngine).noquote() << "no scene table" << m_path;
        m_missingReported = true;
        return false;
    }
    m_missingReported = false;
    if (m_parsed && stamp == m_stamp)
        return true;

    clear();
    QString text;
    if (!ReadText(m_path, text))
        return false;
    parse(text);
    m_parsed = true;
    m_stamp = stamp;
    return true;
}

void SceneCatalogue::parse(const QString& text)
{
    Interner encodings;
    Interner resolutions;
    Interner pictures;
    QString scene;
    int sceneIndex = -1;

    const QVector<QStringRef> lines = text.splitRef(QLatin1Char('\n'));
    for (int i = 1; i < lines.size(); ++i) {
        const QStringRef& lineText = lines.at(i);
        if (lineText.isEmpty())
            continue;
        const QVector<QStringRef> fields = lineText.split(QLatin1Char(','));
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
        if (fields.size() < kSceneFields) {
            m_endsEarly = true;
            continue;
        }
        if (m_endsEarly)
            continue;
        Line line;
        line.encoding = encodings.get(fields.at(1));
        line.resolution = resolutions.get(fields.at(2));
        line.bitrate = fields.at(3).toInt(nullptr, 10);
        line.picture = pictures.get(PictureFileName(fields.at(4)));
        m_lines[sceneIndex].append(line);
    }
}

} // namespace KIV_SVX
