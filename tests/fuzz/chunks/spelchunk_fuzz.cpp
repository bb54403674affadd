// Fuzzes the reader of the active spells' chunk: a SPEL chunk of arbitrary
// bytes must load or fail with the reader's error, and the spells it loads
// must keep to the list's eight, the table's spell numbers and their phase's
// particle count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "magic/magicstate.h"
#include "magic/spelcast.h"
#include "magic/speldata.h"
#include "objects/store/objects.h"
#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/scratch.h"

namespace {

constexpr const char* kFileName = "FUZZ.SAV";

void ignoreText(const char*) {}

// The chunk names casters, targets and worlds by id only: a store of 64
// objects, 8 actors and one world, never read, makes those ids valid.
constexpr int16_t kObjects = 64;
constexpr int16_t kActors = 8;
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
    if (!enterScratchFolder())
        std::abort();
    SetMessageHook(ignoreText);
    FuzzSave().chunk("SPEL", data, size).write(kFileName);
    objectCount = kObjects;
    actorCount = kActors;
    worldCount = 1;
    buildEffectDisplayPrototypes();
    for (int16_t i = 0; i < kDisplays; i++)
        spellDisplayPrototypes.add(std::make_unique<SpellDisplayPrototype>());
    try {
        SaveGameReader reader{std::string(kFileName)};
        uint32_t id, chunkSize;
        if (reader.seekFirstChunk(id, chunkSize))
            loadActiveSpells(reader);
    } catch (const SaveGameReadError&) {
    } catch (const EngineError&) {
    }
    if (activeSpells.count > activeSpells.maxCount)
        std::abort();
    for (uint16_t i = 0; i < activeSpells.count; i++)
        checkSpell(*activeSpells.get(i));
    cleanupActiveSpells();
    spellDisplayPrototypes.cleanup();
    effectDisplayPrototypes.cleanup();
    objectCount = 0;
    actorCount = 0;
    worldCount = 0;
    return 0;
}
