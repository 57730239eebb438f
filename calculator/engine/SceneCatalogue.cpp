/*
 * Parses the scene table into lines per scene and a list of scene names, and keeps that parse
 * between calls. refresh compares the file's size and times with those of the last parse, and
 * calls clear then parse only when something differs. Callers therefore call refresh before
 * reading sceneNames, linesOf or endsEarly.
 */
#include "engine/SceneCatalogue.h"

#include "engine/ReferenceFiles.h"

#include <QDebug>
#include <QFileInfo>
#include <QSet>

namespace KIV_SVX {
namespace {

constexpr int kSceneFields = 5;

// The table may come from another system: take what follows the last "/" or
// "\" and never let the name leave the picture folder.
QString pictureFileName(const QString& path)
{
    // For example, "C:\pics\a.png" gives "a.png", while "pics/" and "pics/.." give an empty name.
    const int separator = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.mid(separator + 1);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

} // namespace

SceneCatalogue::SceneCatalogue(const QString& path)
    : m_path(path)
{
}

const QVector<SceneCatalogue::Line>& SceneCatalogue::linesOf(const QString& scene) const
{
    // A static empty vector keeps the returned reference valid for a scene the table lacks.
    static const QVector<Line> none;
    const auto it = m_lines.constFind(scene);
    return it == m_lines.constEnd() ? none : *it;
}

bool SceneCatalogue::unchanged(const QFileInfo& info) const
{
    // m_parsed is false before the first parse and after any clear, so those cases always parse
    // again.
    return m_parsed && info.size() == m_size && info.lastModified() == m_modified
        && info.metadataChangeTime() == m_changed;
}

void SceneCatalogue::clear()
{
    m_parsed = false;
    m_sceneNames.clear();
    m_lines.clear();
    m_endsEarly = false;
}

bool SceneCatalogue::refresh()
{
    const QFileInfo info(m_path);
    if (!info.isFile()) {
        clear();
        // Said once, not on every query of a missing table.
        if (!m_missingReported)
            qCWarning(lcStovixEngine).noquote() << "no scene table" << m_path;
        // The flag is reset only after a successful parse, so a table that disappears again is
        // reported again.
        m_missingReported = true;
        return false;
    }
    if (unchanged(info))
        return true;

    clear();
    QStringList lines;
    // On a failed read the state stays cleared and m_parsed stays false, so the next refresh tries
    // again.
    if (!ReadTextLines(m_path, lines))
        return false;
    parse(lines);
    m_parsed = true;
    m_missingReported = false;
    m_size = info.size();
    m_modified = info.lastModified();
    m_changed = info.metadataChangeTime();
    return true;
}

void SceneCatalogue::parse(const QStringList& lines)
{
    QSet<QString> known;
    // Starting at 1 skips the header line, even when it is empty.
    for (int i = 1; i < lines.size(); ++i) {
        const QString& text = lines.at(i);
        if (text.isEmpty())
            continue;
        const QStringList fields = text.split(QLatin1Char(','));
        const QString& scene = fields.first();
        if (!known.contains(scene)) {
            known.insert(scene);
            m_sceneNames.append(scene);
        }
        // A short line still adds its scene name above. From it on, full lines add only names. For
        // example, with "A,h264,1080p,4096,a.png", then "B,x", then "A,h265,4K,8000,b.png", scene
        // A keeps one line and B has none.
        if (fields.size() < kSceneFields) {
            m_endsEarly = true;
            continue;
        }
        if (m_endsEarly)
            continue;
        Line line;
        line.encoding = fields.at(1);
        line.resolution = fields.at(2);
        // A field that is not a decimal integer, such as "4k", gives 0.
        line.bitrate = fields.at(3).toInt(nullptr, 10);
        line.picture = pictureFileName(fields.at(4));
        m_lines[scene].append(line);
    }
}

} // namespace KIV_SVX
