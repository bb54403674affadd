// The table of spell definitions: filled from the INF and EFF records of the
// spell data, emptied at the data's term.
#include "core/errors/errors.h"
#include "core/files/lebytes.h"
#include "magic/effects.h"
#include "magic/speldefs.h"
#include "objects/store/objects.h"

// The one check here is the spell resources' reader's, which hands each
// effect record to its definition.
#undef VERIFY_MODULE
#define VERIFY_MODULE "spellio"

SpellDefinition spellDefinitions[kSpellCount];

SpellDefinition::SpellDefinition() = default;
SpellDefinition::~SpellDefinition() = default;

bool SpellDefinition::targetsOthers() const {
    return (targetKinds & (spellTargetsOthers | spellTargetsObjects)) &&
           !(targetKinds & spellTargetsCaster);
}

void SpellDefinition::setup(const uint8_t* record) {
    auto word = [record](int i) { return getLE16(record + 2 * i); };
    spellID = castID = uint8_t(word(0));
    effectKind = uint8_t(word(1));
    soundNumber = word(11);
    targetKinds = uint8_t(word(12));
    applyKinds = uint8_t(word(13));
    manaID = int8_t(word(14));
    manaCost = int8_t(word(15));
}

void SpellDefinition::readEffect(const EffectRecord& record) {
    VERIFY_TEXT(record.owner == spellID, "rse && rse->spell==master");
    std::unique_ptr<ProtoEffect> effect = makeProtoEffect(record, EffectOwner::spell);
    if (!effect)
        return;
    std::unique_ptr<ProtoEffect>* end = &effects;
    while (*end)
        end = &(*end)->next;
    *end = std::move(effect);
}

SpellDefinition* spellDefinition(int16_t spell) {
    return spell >= 0 && spell < kSpellCount ? &spellDefinitions[spell] : nullptr;
}

void resetSpellDefinitions() {
    for (SpellDefinition& def : spellDefinitions) {
        def.~SpellDefinition();
        new (&def) SpellDefinition();
    }
}
