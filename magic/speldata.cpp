// The spell data of start-up: the spell definitions and display prototypes
// from the INF records of group SPEL, the effect chains from its EFF records,
// the fourteen effect kinds built in code, and the spell sprites and colour
// schemes; and the three lists the spell display keeps.
#include "magic/speldata.h"

#include <algorithm>

#include "core/errors/errors.h"
#include "core/files/lebytes.h"
#include "core/memory/rmem.h"
#include "core/resources/resgroup.h"
#include "core/resources/resources.h"
#include "magic/effects.h"
#include "magic/magicstate.h"
#include "magic/spelcast.h"
#include "magic/speldefs.h"
#include "world/neighbours/magic.h"
#include "world/sprites/appearance.h"
#include "world/sprites/colortables.h"
#include "world/sprites/spritesets.h"

// Start-up fills these tables in order: effect kinds first, then spell definitions and displays,
// then sprites and schemes; a throw on the way undoes it all. A spell in flight keeps plain
// pointers into the two prototype lists, so the active spells have to go before the prototypes do.
// Each world step ages the active spells through one pass, while a separate pass links their
// particles for drawing and drops the finished ones. The lists are sized once to their capacity
// and count tells how many slots are in use.
EffectDisplayPrototypeList effectDisplayPrototypes(kEffectDisplayKinds);
SpellDisplayPrototypeList spellDisplayPrototypes(kSpellCount);
ActiveSpellList activeSpells(kActiveSpellCapacity);
RMemHandle spellSprites = nullptr;
RMemHandle spellSchemes = nullptr;
int16_t schemeCount = 0;

namespace {

constexpr RES_ID kSpellRecord = MAKE_ID('I', 'N', 'F', 0);
constexpr RES_ID kEffectRecord = MAKE_ID('E', 'F', 'F', 0);
constexpr RES_ID kSpellEffects = MAKE_ID('S', 'P', 'F', 'X');

// Record n of a numbered run into the buffer; false past the run's end. A
// record that is there and cannot be read whole is the caller's error.
bool readRecord(ResourceContext* group, RES_ID family, int n, uint8_t* bytes, size_t size,
                const char* failure) {
    // The number is narrowed to a byte, so callers stop at 256; going on would wrap round to
    // record 0 and read the run again.
    const RES_ID id = numberedId(family, uint8_t(n));
    const int32_t found = group->size(id);
    if (found == 0)
        return false;
    // A longer record is accepted and only its first size bytes are read; a shorter one throws.
    if (found < int32_t(size) || !group->readResource(id, bytes, int32_t(size)))
        throw EngineError(failure, n);
    return true;
}

// The spell records INF 1, 2, ... up to the first missing one. A spell
// number outside the table selects no definition: the data are damaged.
int readSpellRecords(ResourceContext* group) {
    uint8_t record[kSpellRecordSize];
    int n = 1;
    for (; n < 256 && readRecord(group, kSpellRecord, n, record, sizeof record,
                                 "Unable to load data for spell %d");
         n++) {
        // The record's first word picks the definition, while the display prototype below takes
        // the next free slot. SpellInstance looks both up by one spell number, so record n has to
        // carry number n for them to agree.
        SpellDefinition* def = spellDefinition(int16_t(getLE16(record)));
        if (!def)
            throw EngineError("Unable to load data for spell %d", n);
        def->setup(record);
        spellDisplayPrototypes.add(std::make_unique<SpellDisplayPrototype>(record));
    }
    // The result is the first number not read, so 1 means that no record was found.
    return n;
}

int readEffectRecords(ResourceContext* group) {
    uint8_t bytes[EffectRecord::kSize];
    int n = 0;
    for (; n < 256 && readRecord(group, kEffectRecord, n, bytes, sizeof bytes,
                                 "Unable to load effects for spell %d");
         n++) {
        const EffectRecord record = EffectRecord::fromBytes(bytes);
        // An effect record without an owner is skipped but still counts as part of the run, so the
        // records after it are read.
        if (record.owner == 0)
            continue;
        SpellDefinition* def = spellDefinition(int16_t(record.owner));
        if (!def)
            throw EngineError("Unable to load effects for spell %d", n);
        // Effects are appended, so the order of the records is the order of each spell's chain.
        def->readEffect(record);
    }
    return n;
}

void loadSpellRecords() {
    const ResourceGroup group(*dataResFile, MAKE_ID('S', 'P', 'E', 'L'), "spell resources");
    // No spell has number 0; its display shows nothing for a while.
    auto placeholder = std::make_unique<SpellDisplayPrototype>();
    placeholder->displayLifetime = 30;
    // Filling slot 0 first makes INF record 1 land in slot 1, and so on.
    spellDisplayPrototypes.add(std::move(placeholder));
    VERIFY_TEXT(readSpellRecords(group.get()) > 1, "i>1");
    // This run starts at 0, unlike the spell records, so passing the check takes at least records
    // 0 and 1.
    VERIFY_TEXT(readEffectRecords(group.get()) > 1, "i>1");
}

void releaseSpellImagery() {
    if (spellSprites)
        spriteRes->release(spellSprites);
    if (spellSchemes)
        schemeRes->release(spellSchemes);
    // Clearing the handles and the count lets this run again without a second release, and makes
    // getColorMap fall back to unchanged colours.
    spellSprites = spellSchemes = nullptr;
    schemeCount = 0;
}

}  // namespace

SpellDisplayPrototype::SpellDisplayPrototype(const uint8_t* record) {
    // Words are little-endian and signed: word 5 lies at bytes 10 and 11, and FFFF there gives a
    // delay of -1, with which SpellInstance::update implements the spell at every step. Word 0,
    // the spell number, is read by readSpellRecords.
    auto word = [record](int i) { return int16_t(getLE16(record + 2 * i)); };
    effectKind = word(1);
    hitAction = uint8_t(word(2));
    schemes[1] = uint8_t(word(3));
    displayLifetime = word(4);
    displayDelay = word(5);
    firstSprite = word(6);
    firstSpriteCount = uint8_t(word(7));
    secondSprite = word(8);
    secondSpriteCount = uint8_t(word(9));
    schemes[0] = uint8_t(word(10));
}

void SpellDisplayPrototype::getColorMap(uint8_t* map, const EffectParticle& particle) const {
    const int16_t i = particle.index;
    // A particle without a spell counts as being in the first phase.
    const bool later = particle.spell && particle.spell->phase != 0;
    bool second = false;
    switch (effectKind) {
        case kindSpray:
            // Of each three particles the middle one takes the first scheme: indexes 1, 4 and 7
            // do, while 0, 2, 3 and 5 take the second.
            second = i % 3 != 1;
            break;
        case kindFan:
            // Indexes 0 to 8 take the first scheme, 9 and up the second.
            second = i / 9 != 0;
            break;
        case kindWideFan:
            second = i / 17 != 0;
            break;
        case kindBall:
        case kindSquare:
        case kindLargeBall:
            second = later;
            break;
        default:
            break;
    }
    // The table starts as the identity, which is what the caller gets when no schemes are loaded.
    for (int c = 0; c < 256; c++)
        map[c] = uint8_t(c);
    if (spellSchemes == nullptr || *spellSchemes == nullptr || schemeCount <= 0)
        return;
    // A scheme number past the list uses the last scheme: with 5 schemes loaded, number 9 becomes
    // 4.
    const int scheme = std::clamp<int>(schemes[second ? 1 : 0], 0, schemeCount - 1);
    buildColorTable(
        map, static_cast<const uint8_t*>(*spellSchemes) + scheme * ColorSchemeList::kSchemeSize,
        kSchemeRamps);
}

EffectDisplayPrototypeList::EffectDisplayPrototypeList(uint16_t maxCount) : effects(maxCount) {}

int16_t EffectDisplayPrototypeList::add(std::unique_ptr<EffectDisplayPrototype> proto) {
    VERIFY_TEXT(count < effects.size(), "count<maxCount");
    proto->index = int16_t(count);
    effects[count] = std::move(proto);
    return int16_t(count++);
}

void EffectDisplayPrototypeList::append(std::unique_ptr<EffectDisplayPrototype> proto,
                                        int16_t acount) {
    // The entry must have been added already, since a later phase hangs on an existing first one.
    VERIFY_TEXT(acount >= 0 && size_t(acount) < effects.size() && effects[acount],
                "acount<maxCount");
    EffectDisplayPrototype* last = effects[acount].get();
    // Walks to the end of the chain, so phases play in the order they were appended;
    // SpellInstance::buildEffects follows the same links.
    while (last->next)
        last = last->next.get();
    last->next = std::move(proto);
}

EffectDisplayPrototype* EffectDisplayPrototypeList::get(int16_t e) const {
    VERIFY_TEXT(e >= 0 && size_t(e) < effects.size(), "e>=0 && e<maxCount");
    return effects[e].get();
}

void EffectDisplayPrototypeList::cleanup() {
    // Each slot owns its chain through next, so resetting it frees the later phases too.
    for (auto& slot : effects)
        slot.reset();
    count = 0;
}

SpellDisplayPrototypeList::SpellDisplayPrototypeList(uint16_t maxCount) : spells(maxCount) {}

uint16_t SpellDisplayPrototypeList::add(std::unique_ptr<SpellDisplayPrototype> proto) {
    VERIFY_TEXT(count < spells.size(), "count<maxCount");
    proto->index = uint8_t(count);
    spells[count] = std::move(proto);
    // Returns the new count, not the slot: the first prototype goes to slot 0 and returns 1. The
    // effect list's add returns the slot.
    return ++count;
}

SpellDisplayPrototype* SpellDisplayPrototypeList::get(int8_t s) const {
    VERIFY_TEXT(s >= 0 && s < count, "s>=0 && s<count");
    return spells[s].get();
}

void SpellDisplayPrototypeList::cleanup() {
    for (auto& slot : spells)
        slot.reset();
    count = 0;
}

ActiveSpellList::ActiveSpellList(uint16_t capacity) : maxCount(capacity), spells(capacity) {}

ActiveSpellList::~ActiveSpellList() = default;

bool ActiveSpellList::add(std::unique_ptr<SpellInstance>& newSpell) {
    VERIFY_TEXT(newSpell != nullptr, "newSpell");
    if (full())
        return false;
    spells[count++] = std::move(newSpell);
    return true;
}

void ActiveSpellList::removeFinished() {
    uint16_t i = 0;
    while (i < count) {
        // buildEffects also moves the spell to its next phase and links its particles, so it must
        // be called just once for each spell in a pass.
        if (spells[i]->buildEffects()) {
            i++;
            continue;
        }
        VERIFY_TEXT(count, "count");
        spells[i].reset();
        // Closes the gap and keeps the order of casting. With three spells and the one at 1
        // finished, the third moves to slot 1 and i stays there, so that it is not passed over.
        std::move(spells.begin() + i + 1, spells.begin() + count, spells.begin() + i);
        count--;
    }
}

void ActiveSpellList::updateAll(int16_t ticks) {
    for (uint16_t i = 0; i < count; i++)
        spells[i]->update(ticks);
}

void ActiveSpellList::cleanup() {
    for (uint16_t i = 0; i < count; i++)
        spells[i].reset();
    count = 0;
}

void initSpellData() {
    try {
        // The effect kinds are built before the records are read; a failure in any step reaches
        // the handler below, which empties whatever was filled before passing the error on.
        buildEffectDisplayPrototypes();
        loadSpellRecords();
        spellSprites =
            spriteRes ? spriteRes->load(kSpellEffects, "spell sprites", false, true) : nullptr;
        VERIFY_TEXT(spellSprites, "spellSprites");
        spellSchemes =
            schemeRes ? schemeRes->load(kSpellEffects, "scheme list", false, true) : nullptr;
        VERIFY_TEXT(spellSchemes, "spellSchemes");
        // Whole schemes only: the division drops an incomplete one at the end.
        schemeCount = int16_t(RMemPtrSize(*spellSchemes) / ColorSchemeList::kSchemeSize);
    } catch (...) {
        cleanupSpellData();
        throw;
    }
}

void cleanupSpellData() {
    // Destroying a spell before its delay would otherwise implement it. The flag is lowered again
    // right after, so that spells cast after a new start-up act as usual when cut short.
    spellsTearingDown = true;
    // The spells go first, while the definitions and prototypes they refer to still exist.
    activeSpells.cleanup();
    spellsTearingDown = false;
    resetSpellDefinitions();
    spellDisplayPrototypes.cleanup();
    effectDisplayPrototypes.cleanup();
    releaseSpellImagery();
}

void updateActiveSpells(int16_t ticks) {
    activeSpells.updateAll(ticks);
}

void removeFinishedSpells() {
    activeSpells.removeFinished();
}

SpriteSet spellSpriteSet() {
    return spriteSetOf(spellSprites);
}
