// Fuzzes the readers of map 0's active items: the first byte picks the item
// list (TAG), the group cells (TGD) or the association list (ASC), the rest
// is that resource. A resource too short for one record leaves the map
// without that list: nothing read the bytes.
#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/scratch.h"
#include "tests/fuzz/tilefuzz.h"
#include "world/map/tile.h"
#include "world/map/tileresources.h"

namespace {

constexpr const char* kLoaded = "the sample world loaded with the bytes' records";
const FuzzPromises promises{kLoaded};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    if (size < 1)
        return 0;
    // Each list, and whether the map took records of it.
    const struct {
        RES_ID id;
        bool (*taken)();
    } lists[] = {
        {tileResId('T', 'A', 'G', 0), [] { return mapList[0].activeCount > 0; }},
        {tileResId('T', 'G', 'D', 0), [] { return mapList[0].groupCellCount > 0; }},
        {tileResId('A', 'S', 'C', 0), [] { return mapList[0].assocCount > 0; }},
    };
    const auto& list = lists[data[0] % 3];
    if (fuzzTileResource(list.id, data + 1, size - 1, list.taken))
        fuzzReached(kLoaded);
    return 0;
}
