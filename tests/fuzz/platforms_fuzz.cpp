// Fuzzes the reader of the PLT resource: map 0's PLT is the fuzzed bytes.
#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/tilefuzz.h"
#include "world/map/tileresources.h"

namespace {

constexpr const char* kLoaded = "the sample world loaded with the bytes' platforms";
const FuzzPromises promises{kLoaded};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (fuzzTileResource(tileResId('P', 'L', 'T', 0), data, size))
        fuzzReached(kLoaded);
    return 0;
}
