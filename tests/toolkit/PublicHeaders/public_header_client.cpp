// A client of libLumora that includes every public header and uses what they
// declare (public_headers.cpp and public_header_uses.cpp, both generated).
#include <cstdio>

extern void* const publicHeaderUses[];
extern const int publicHeaderUseCount;

int main()
{
    int defined = 0;
    for (int i = 0; i < publicHeaderUseCount; ++i)
        defined += publicHeaderUses[i] != nullptr;
    std::printf("%d of %d declarations defined\n", defined, publicHeaderUseCount);
    return defined == publicHeaderUseCount ? 0 : 1;
}
