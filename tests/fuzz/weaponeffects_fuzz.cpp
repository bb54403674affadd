// Fuzzes the reading of the weapon effect lists from group ITEM of the data
// file: the input, cut into 22-byte EFF records numbered from 0 (the last as
// short as what is left), is loaded as the start-up loads it. A damaged
// group must end with an engine error, never a crash or a read outside its
// records; every list found is then looked up and freed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/errors/errors.h"
#include "core/resources/resources.h"
#include "magic/effects.h"
#include "magic/magicstate.h"
#include "magic/weapons.h"
#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/scratch.h"
#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/toolheap.h"

namespace {

// The effects of a list, walked as a strike walks them.
size_t chainLength(const WeaponEffectList& list) {
    size_t n = 0;
    for (const WeaponEffect* effect = list.effects.get(); effect; effect = effect->next.get())
        n++;
    return n;
}

constexpr const char* kListed = "weapon effects listed";
const FuzzPromises promises{kListed};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    static ToolHeap heap{4u << 20};
    HresWriter writer;
    writer.addGroup(MAKE_ID('I', 'T', 'E', 'M'));
    for (size_t n = 0; n * EffectRecord::kSize < size && n < 256; n++) {
        const size_t at = n * EffectRecord::kSize;
        const size_t length = std::min(EffectRecord::kSize, size - at);
        writer.addResource(numberedId(MAKE_ID('E', 'F', 'F', 0), uint8_t(n)),
                           std::vector<uint8_t>(data + at, data + at + length));
    }
    writer.write("QZVDATA.HRS");
    auto file = std::make_unique<ResourceFile>("QZVDATA.HRS", ".\\", "fuzz");
    dataResFile = file.get();
    try {
        initWeaponEffects();
        // Every list, and an index past them, which is list 0.
        size_t effects = 0;
        for (uint32_t index = 0; index <= kWeaponEffectLists; index++)
            effects += chainLength(weaponEffectList(uint16_t(index)));
        if (effects > 256 + chainLength(weaponEffectList(0)))
            std::abort();
        if (effects > 0)
            fuzzReached(kListed);
    } catch (const EngineError&) {
    }
    cleanupWeaponEffects();
    weaponEffectCount = 0;
    dataResFile = nullptr;
    return 0;
}
