// The scene table (Scene.csv) through every scene query the entry form makes.
// Bitrates stay in the form's range, pictures inside the picture folder; a
// scene offered is text and has a line with a bitrate.

#include "Engine/BitrateConfig.h"
#include "Engine/CsvTable.h"
#include "Engine/ReferenceFiles.h"
#include "FuzzSupport.h"

#include <QSet>

using namespace KIV_SVX;

// Points the data folder at scratch once, so DataFilePath below writes and reads there.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::init();
    SetDataFolder(FuzzSupport::scratch().path());
    return 0;
}

namespace {

// An empty path means no picture and passes; otherwise it must be the picture folder, a slash and
// one name with no separator and not "." or "..". E.g. folder/a.png passes, folder/sub/a.png and
// folder/.. fail.
void checkPicture(const QString& picture)
{
    if (picture.isEmpty())
        return;
    const QString folder = DataFilePath(QStringLiteral("ScenePicture")) + QLatin1Char('/');
    FuzzSupport::check(picture.startsWith(folder), "picture outside its folder");
    const QString name = picture.mid(folder.size());
    FuzzSupport::check(
        !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != "." && name != "..",
        "picture name leaves its folder");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::writeFile(
        DataFilePath(QStringLiteral("Scene.csv")), QByteArray(reinterpret_cast<const char*>(data), int(size)));
    BitrateConfig config;
    QVector<QString> names;
    config.getScene(names);
    // A set built from the names drops duplicates, so a smaller set means a scene listed twice.
    FuzzSupport::check(QSet<QString>(names.cbegin(), names.cend()).size() == names.size(), "scene listed twice");
    FuzzSupport::check(names.size() <= SceneCatalogue::MaxScenes, "more scenes than the form takes");
    for (const QString& scene : qAsConst(names)) {
        FuzzSupport::check(CsvTable::isText(QStringRef(&scene)), "a scene that is no text");
        SceneInfo info;
        // Run only to exercise the query for each scene; its result is not checked.
        config.getSceneInfo(scene, info);
        int rated = 0;
        QStringList resolutions;
        config.getResolution(scene, resolutions);
        for (const QString& resolution : qAsConst(resolutions)) {
            QStringList encodings;
            config.getEncodingMode(scene, resolution, encodings);
            for (const QString& encoding : qAsConst(encodings)) {
                // -1 is allowed as no rate; rated counts only rates of 0 and above, and each scene
                // offered needs at least one.
                const int rate = config.getSceneBitrate(scene, encoding, resolution);
                FuzzSupport::check(rate >= -1 && rate <= MaxBitrate, "scene rate out of range");
                rated += rate >= 0;
                checkPicture(config.getScenePic(scene, encoding, resolution));
            }
        }
        FuzzSupport::check(rated > 0, "a scene offered without a rate");
        // Asks with a resolution named "none", which the table need not hold, so the picture query
        // for a combination with no line is checked too.
        checkPicture(config.getScenePic(scene, QStringLiteral("H.264"), QStringLiteral("none")));
    }
    return 0;
}
