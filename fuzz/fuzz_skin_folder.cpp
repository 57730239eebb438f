// The skin search over a folder holding one library-named file of any
// content, beside a text file: nothing but a real skin may be loaded, and
// nothing may crash while the files are looked at.

#include "FuzzSupport.h"
#include "SkinLoader/SkinLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::init();
    FuzzSupport::writeFile(FuzzSupport::scratch().filePath(QStringLiteral("readme.txt")), "not a library\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QDir& dir = FuzzSupport::scratch();
    FuzzSupport::writeFile(
        dir.filePath(QStringLiteral("libskin.so")), QByteArray(reinterpret_cast<const char*>(data), int(size)));
    // The fuzzer makes no library that offers this name.
    FuzzSupport::check(!kiv::SkinLoader::Load(QStringLiteral("CommonSkin"), dir.path()), "a fuzzed file loaded");
    return 0;
}
