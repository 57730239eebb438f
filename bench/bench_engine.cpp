// Start-up of the device information service over a large scene table
// (200 scenes x 20 lines) plus one scene change, against a single parse of the
// same file into a hash: the scene catalogue must cost about one parse, not one
// per scene. The same again with ten times the lines (200 scenes x 200 lines:
// the catalogue offers at most 200 scenes, so the scenes grow in lines), where
// a cost that grows faster than the file shows.
// Each side is timed in processor time, by turns with the other, so both meet
// the same load of the machine.
// Prints the lines "ratio engine: R (ours A ms, peer B ms)" for the first
// table and "ratio engine x10: R (...)" for the second, R our time over the
// peer's.

#include "Engine/DeviceInfoManager.h"
#include "Engine/ReferenceFiles.h"
#include "TestSupport/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int kScenes = 200;
constexpr int kRepetitions = 15;

bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The resolutions of the tables: ten named ones, and `count` in all.
QStringList resolutionNames(int count)
{
    QStringList names { "CIF", "D1", "720P", "960P", "1080P", "3MP", "4MP", "5MP", "8MP", "12MP" };
    for (int i = names.size(); i < count; ++i)
        names << QStringLiteral("%1x%2").arg(640 + 32 * i).arg(480 + 24 * i);
    return names;
}

// Every scene has two encodings at `resolutions` resolutions each.
bool writeFixture(const QString& folder, int resolutions)
{
    const QStringList names = resolutionNames(resolutions);
    QByteArray table = "Resolution,30,25,20,15,10,5,1\n";
    for (int i = 0; i < names.size(); ++i) {
        const int top = 512 * (i + 1);
        table += names.at(i).toLatin1();
        for (int share : { 16, 14, 12, 10, 8, 5, 2 })
            table += ',' + QByteArray::number(top * share / 16);
        table += '\n';
    }
    QByteArray scenes = "Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path\n";
    for (int s = 0; s < kScenes; ++s) {
        for (const char* encoding : { "H.264", "H.265" }) {
            for (int r = 0; r < names.size(); ++r)
                scenes += "Scene " + QByteArray::number(s) + ',' + encoding + ',' + names.at(r).toLatin1() + ','
                    + QByteArray::number(256 * (r + 1) + s) + ",ScenePicture/scene" + QByteArray::number(s) + ".jpg\n";
        }
    }
    const QByteArray config = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<ConfigList>\n<ConfigItem>\n"
                              "<Resolution>1080P</Resolution>\n<Bitrate>4096</Bitrate>\n</ConfigItem>\n</ConfigList>\n";
    QByteArray frames = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<FrameRate>\n";
    for (const char* standard : { "NTSC", "PAL" }) {
        frames += QByteArray("<") + standard + ">\n";
        for (int fps = 30; fps > 0; fps -= 2)
            frames += "<Frame>" + QByteArray::number(fps) + "</Frame>\n";
        frames += QByteArray("</") + standard + ">\n";
    }
    frames += "</FrameRate>\n";

    return writeFile(folder + "/IPCBitrate/H.264.csv", table) && writeFile(folder + "/IPCBitrate/H.265.csv", table)
        && writeFile(folder + "/DVRBitrate/H.264.csv", table) && writeFile(folder + "/IPCBitrateConfig.xml", config)
        && writeFile(folder + "/DVRBitrateConfig.xml", config) && writeFile(folder + "/Frame.xml", frames)
        && writeFile(folder + "/Scene.csv", scenes);
}

// What a careful hand-written reader does: one pass, lines grouped by scene.
int parseIntoHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    QHash<QString, QVector<QStringList>> byScene;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream.readLine();
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (line.isEmpty())
            continue;
        QStringList fields = line.split(QLatin1Char(','));
        const QString scene = fields.first();
        byScene[scene].append(fields);
    }
    return byScene.size();
}

int serviceWithSceneChange()
{
    DeviceInfoManager manager(nullptr);
    const QString scene = manager.getSceneName(kScenes / 2);
    const KIV_SVX::SceneInfo info = manager.getSceneInfo(scene);
    const QString picture = manager.getScenePicture(scene, info.encodings.value(0), info.resolutions.value(0));
    const int bitrate = manager.getSceneBitrate(scene, info.encodings.value(0), info.resolutions.value(0));
    return manager.getAllScene().size() + picture.size() + bitrate;
}

struct Times
{
    double ours = std::numeric_limits<double>::max();
    double peer = std::numeric_limits<double>::max();
};

// The shortest processor times of both sides over the tables in `folder`,
// taken by turns.
Times measure(const QString& folder, int& sink)
{
    KIV_SVX::SetDataFolder(folder);
    const QString sceneFile = QDir(folder).filePath(QStringLiteral("Scene.csv"));
    Times best;
    for (int r = 0; r < kRepetitions; ++r) {
        best.ours = std::min(best.ours, TestSupport::cpuMs([&sink] { sink += serviceWithSceneChange(); }));
        best.peer = std::min(best.peer, TestSupport::cpuMs([&] { sink += parseIntoHash(sceneFile); }));
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("stovix.engine.debug=false"));

    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("base"));
    const QString large = dir.filePath(QStringLiteral("large"));
    if (!dir.isValid() || !writeFixture(base, 10) || !writeFixture(large, 100)) {
        std::fprintf(stderr, "cannot write the fixture\n");
        return 1;
    }

    int sink = 0;
    const Times small = measure(base, sink);
    const Times tenfold = measure(large, sink);

    std::printf("scene tables: %d scenes, %d and %d lines (checksum %d)\n", kScenes, kScenes * 20, kScenes * 200, sink);
    std::printf("device information service + one scene change: %.3f ms, %.3f ms\n", small.ours, tenfold.ours);
    std::printf("single parse of Scene.csv into a hash:         %.3f ms, %.3f ms\n", small.peer, tenfold.peer);
    TestSupport::printRatio("engine", small.ours, small.peer, 3);
    TestSupport::printRatio("engine x10", tenfold.ours, tenfold.peer, 3);
    return 0;
}
