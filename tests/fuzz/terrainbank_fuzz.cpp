// Fuzzes the reader of the terrain banks: bank 0 (TER) is the fuzzed bytes.
#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/tilefuzz.h"
#include "world/map/tile.h"
#include "world/map/tileresources.h"

namespace {

constexpr const char* kLoaded = "the sample world loaded with the bytes' tiles";
const FuzzPromises promises{kLoaded};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A bank too short for a tile's record is left with no tiles: the
    // floor's tile 1 of bank 0 is the bytes' own only when the bank holds it.
    if (fuzzTileResource(tileResId('T', 'E', 'R', 0), data, size,
                         [] { return tileAddress(1) != nullptr; }))
        fuzzReached(kLoaded);
    return 0;
}
