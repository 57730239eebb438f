// The skin search over a folder of real libraries: the program's skin (built
// from its sources) and, before it in name order, one library-named file of
// any content, grown from seeds that are real libraries of other kinds (a
// plug-in of another interface, a library without plug-in metadata) and
// made by the build. The search for the skin's name finds the real skin, a
// search for a name that no skin offers finds nothing: no fuzzed file is
// ever taken for a skin, and nothing crashes while the files are looked at.

#include "FuzzSupport.h"
#include "Services/ISkinPlugin.h"
#include "SkinLoader/SkinLoader.h"

#include <QPluginLoader>
#include <QTemporaryDir>

namespace {

// The searched folder: beside the fuzz target, where libraries may be loaded
// from (a memory file system may forbid it).
QTemporaryDir& folder()
{
    static QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/skin-folder-XXXXXX"));
    return dir;
}

Tavrin::ISkinPlugin* realSkin = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::init();
    const QString skin = folder().filePath(QStringLiteral("libzz_skin.so"));
    FuzzSupport::check(QFile::copy(QStringLiteral(FUZZ_SKIN_LIBRARY), skin), "the skin could not be put in the folder");
    FuzzSupport::writeFile(folder().filePath(QStringLiteral("readme.txt")), "not a library\n");
    // Loaded once here, the skin stays loaded: every search meets the same one.
    QPluginLoader loader(skin);
    realSkin = qobject_cast<Tavrin::ISkinPlugin*>(loader.instance());
    FuzzSupport::check(realSkin, "the skin does not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = folder().path();
    FuzzSupport::writeFile(
        folder().filePath(QStringLiteral("libfuzzed.so")), QByteArray(reinterpret_cast<const char*>(data), int(size)));
    FuzzSupport::check(
        kiv::SkinLoader::Load(QStringLiteral("CommonSkin"), path) == realSkin, "the search did not find the skin");
    FuzzSupport::check(
        !kiv::SkinLoader::Load(QStringLiteral("NoSkinOfThisName"), path), "a fuzzed file was taken for a skin");
    return 0;
}
