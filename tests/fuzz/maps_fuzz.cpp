// Fuzzes the reader of the MAP resource: map 0's MAP is the fuzzed bytes.
// An empty MAP is no map at all: the world then has none, and nothing read
// the bytes.
#include "objects/store/objects.h"
#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/tilefuzz.h"
#include "world/map/tileresources.h"

namespace {

constexpr const char* kLoaded = "the sample world loaded with the bytes' map";
const FuzzPromises promises{kLoaded};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (fuzzTileResource(tileResId('M', 'A', 'P', 0), data, size, [] { return worldCount > 0; }))
        fuzzReached(kLoaded);
    return 0;
}
