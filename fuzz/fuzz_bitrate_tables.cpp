// The bitrate tables (IPCBitrate/, DVRBitrate/): read as seven-column tables
// by the interpolation and as two-column tables by the reference reader.
// Every value the program uses must lie in the form's range; the
// interpolation of it may at most double it (above the top column). A
// resolution the form offers is text, from a table whose first line is a
// header; a file whose first line is none offers nothing. The same
// bytes as a constant table to import: the XML table is either replaced by
// one that reads back, with usable rows only, or left byte for byte.

#include "Engine/BitrateCalculate.h"
#include "Engine/BitrateConfig.h"
#include "Engine/CGenericDS.h"
#include "Engine/CsvTable.h"
#include "Engine/ReferenceFiles.h"
#include "FuzzSupport.h"

#include <QDateTime>

using namespace KIV_SVX;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::init();
    QDir& dir = FuzzSupport::scratch();
    dir.mkpath(QStringLiteral("IPCBitrate"));
    FuzzSupport::writeFile(dir.filePath(QStringLiteral("DVRBitrateConfig.xml")), "<ConfigList/>");
    SetDataFolder(dir.path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzSupport::scratch().filePath(QStringLiteral("IPCBitrate/H.264.csv"));
    FuzzSupport::writeFile(path, QByteArray(reinterpret_cast<const char*>(data), int(size)));
    // Tables are parsed again only when their stamp changes: give every input its own.
    static qint64 stamp = 0;
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime::fromMSecsSinceEpoch(++stamp), QFileDevice::FileModificationTime);
    file.close();

    BitrateCalculate calculate;
    QStringList resolutions;
    calculate.getConstantResolution(resolutions, 1);
    const QString text = DecodeText(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    const CsvTable table(text, CsvTable::FirstLineIsHeader, 0, CsvTable::LikeHeader);
    QVector<double> rates;
    FuzzSupport::check(
        ReadFrameRates(table.header(), rates) || resolutions.isEmpty(), "rows of a file without a header");
    for (const QString& resolution : qAsConst(resolutions))
        FuzzSupport::check(CsvTable::isText(QStringRef(&resolution)), "a resolution that is no text");
    for (const PublicData::VideoStandard standard : { PublicData::PAL, PublicData::NTSC }) {
        calculate.SetVideoStandard(standard);
        for (const QString& resolution : qAsConst(resolutions)) {
            for (const double fps : { 60.0, 50.0, 30.0, 27.5, 25.0, 12.5, 1.0, 0.0625 }) {
                const int rate = calculate.constantbitrate(resolution, 1, fps);
                FuzzSupport::check(rate >= 0 && rate <= 2 * MaxBitrate, "interpolated rate out of range");
            }
        }
    }

    BitrateConfig config;
    QVector<ConstantBitrateInfo> rows;
    config.getConstantConfig(rows, 1);
    for (const ConstantBitrateInfo& row : qAsConst(rows))
        FuzzSupport::check(row.bitrate >= 0 && row.bitrate <= MaxBitrate, "two-column rate out of range");

    const QString xml = FuzzSupport::scratch().filePath(QStringLiteral("DVRBitrateConfig.xml"));
    const QByteArray before = FuzzSupport::readFile(xml);
    if (!config.importConstantConfig(path, 2)) {
        FuzzSupport::check(FuzzSupport::readFile(xml) == before, "refused import changed the table");
        return 0;
    }
    CGenericDS tree;
    FuzzSupport::check(tree.LoadXML(xml), "imported table does not load");
    FuzzSupport::check(tree.GetChildrenCount() > 0 && tree.GetChildrenCount() <= 1000, "imported row count");
    for (const CGenericDS& item : tree.GetChildren()) {
        int bitrate = 0;
        FuzzSupport::check(!item.GetChildByName(QStringLiteral("Resolution")).GetValue().isEmpty()
                && ParseBitrate(item.GetChildByName(QStringLiteral("Bitrate")).GetValue(), bitrate),
            "imported row does not read back");
    }
    return 0;
}
