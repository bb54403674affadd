// Fuzzes the reader of the active spells' chunk: a SPEL chunk of arbitrary
// bytes must load or fail with the reader's error, and the spells it loads
// must keep to the list's eight, the table's spell numbers and their phase's
// particle count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "magic/magicstate.h"
#include "magic/spelcast.h"
#include "magic/speldata.h"
#include "objects/store/objects.h"
#include "tests/fuzz/fuzzids.h"
#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/scratch.h"
#include "tools/lib/toolheap.h"

namespace {

constexpr int16_t kDisplays = 6;

void checkSpell(const SpellInstance& spell) {
    if (spell.spellID < 0 || spell.spellID >= kSpellCount || !spell.effect || !spell.dProto ||
        spell.eList.count != uint16_t(spell.effect->nodeCount) || spell.eList.count > kSpellNodes)
        std::abort();
    for (uint16_t i = 0; i < spell.eList.count; i++)
        if (!spell.particle(i) || spell.particle(i)->spell != &spell)
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startFuzzInput();
    // The chunk is read through a staging block of the game heap.
    static ToolHeap heap{1u << 20};
    // The chunk names casters, targets and worlds by id only.
    const FuzzIds ids(1);
    buildEffectDisplayPrototypes();
    for (int16_t i = 0; i < kDisplays; i++)
        spellDisplayPrototypes.add(std::make_unique<SpellDisplayPrototype>());
    loadFuzzSave(FuzzSave().chunk("SPEL", data, size), loadActiveSpells);
    if (activeSpells.count > activeSpells.maxCount)
        std::abort();
    for (uint16_t i = 0; i < activeSpells.count; i++)
        checkSpell(*activeSpells.get(i));
    cleanupActiveSpells();
    spellDisplayPrototypes.cleanup();
    effectDisplayPrototypes.cleanup();
    return 0;
}
