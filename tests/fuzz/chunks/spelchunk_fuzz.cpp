// Fuzzes the reader of the active spells' chunk: a SPEL chunk of arbitrary
// bytes must load or fail with the reader's error, and the spells it loads
// must keep to the list's eight, the table's spell numbers and their phase's
// particle count. The chunk is read over a new game of the demo world, whose
// actors and worlds the spells name and whose spell sprites their particles
// show.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "magic/magicstate.h"
#include "magic/spelcast.h"
#include "magic/speldata.h"
#include "tests/fuzz/fuzzgame.h"
#include "tests/fuzz/fuzzsave.h"

namespace {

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
    const FuzzInput input = startDemoNewGame();
    loadFuzzSave(FuzzSave().chunk("SPEL", data, size), loadActiveSpells);
    if (activeSpells.count > activeSpells.maxCount)
        std::abort();
    for (uint16_t i = 0; i < activeSpells.count; i++)
        checkSpell(*activeSpells.get(i));
    countFuzzRecords(activeSpells.count);
    cleanupActiveSpells();
    return 0;
}
