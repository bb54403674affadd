// Fuzzes the readers of map 0's active items: the first byte picks the item
// list (TAG), the group cells (TGD) or the association list (ASC), the rest
// is that resource.
#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/scratch.h"
#include "tests/fuzz/tilefuzz.h"
#include "world/map/tileresources.h"

namespace {

constexpr const char* kLoaded = "the sample world loaded with the bytes";
const FuzzPromises promises{kLoaded};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    if (size < 1)
        return 0;
    const RES_ID ids[] = {tileResId('T', 'A', 'G', 0), tileResId('T', 'G', 'D', 0),
                          tileResId('A', 'S', 'C', 0)};
    if (fuzzTileResource(ids[data[0] % 3], data + 1, size - 1))
        fuzzReached(kLoaded);
    return 0;
}
