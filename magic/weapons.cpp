/*
 * Builds 256 linked lists of weapon effects from numbered resource records and applies one list to
 * a struck object. Initialisation has to come first: it reads records in number order and appends
 * each to the list its owner names, as strike damage or as an effect prototype. A later strike
 * selects a list by index and runs its effects in that same order. Cleanup frees the effects but
 * keeps the record count, so lookups then find empty lists.
 */
#include "magic/weapons.h"

#include <array>

#include "core/errors/errors.h"
#include "core/resources/resgroup.h"
#include "core/resources/resources.h"
#include "magic/magicstate.h"
#include "objects/neighbours/magic.h"
#include "objects/prototypes/protos.h"

// Counts the records read, including those skipped for owner 0; it is not the number of lists
// filled.
uint16_t weaponEffectCount = 0;

namespace {

std::array<WeaponEffectList, kWeaponEffectLists> weaponEffects;

constexpr RES_ID kEffectRecord = MAKE_ID('E', 'F', 'F', 0);

// The record numbered n of the group; false when there is none.
bool readWeaponRecord(ResourceContext* group, uint8_t n, EffectRecord& record) {
    const RES_ID id = numberedId(kEffectRecord, n);
    // A size of 0 is how the loader learns that the records have run out; a short or unreadable
    // record throws instead.
    const int32_t size = group->size(id);
    if (size == 0)
        return false;
    uint8_t bytes[EffectRecord::kSize];
    if (size < int32_t(EffectRecord::kSize) || !group->readResource(id, bytes, sizeof bytes))
        throw EngineError("Unable to load weapon effect %d", n);
    record = EffectRecord::fromBytes(bytes);
    return true;
}

void addWeaponRecord(const EffectRecord& record) {
    VERIFY_TEXT(record.owner < kWeaponEffectLists, "rie");
    WeaponEffectList& list = weaponEffects[record.owner];
    list.master = record.owner;
    VERIFY_TEXT(list.master == record.owner, "rie && rie->item==master");
    std::unique_ptr<WeaponEffect> effect;
    if (record.type == effectStrike)
        effect = std::make_unique<WeaponStrikeEffect>(record);
    else
        effect = std::make_unique<WeaponProtoEffect>(record);
    // Follows the links to the empty one at the tail, so the first effect needs no special case
    // and record order is kept.
    std::unique_ptr<WeaponEffect>* end = &list.effects;
    while (*end)
        end = &(*end)->next;
    *end = std::move(effect);
}

}  // namespace

WeaponEffect::~WeaponEffect() {
    // Takes over the rest of the chain before each node is deleted, so a long list is freed in a
    // loop without nested destructor calls.
    while (next)
        next = std::move(next->next);
}

WeaponStrikeEffect::WeaponStrikeEffect(const EffectRecord& record)
    : damageType(uint8_t(record.sub)),
      dice(int8_t(record.dice)),
      sides(uint8_t(record.sides == 0 ? 6 : record.sides)),
      dicePerStrength(int8_t(record.dicePerLevel)),
      base(int8_t(record.base)),
      basePerStrength(int8_t(record.basePerLevel)) {}

void WeaponStrikeEffect::apply(ObjectID enactor, ObjectID target, ObjectID strikingObj,
                               uint8_t strength) const {
    VERIFY_TEXT(isActor(enactor), "isActor( enactor )");
    VERIFY_TEXT(isObject(target) || isActor(target), "isObject( target ) || isActor( target )");
    VERIFY_TEXT(isObject(strikingObj) || isActor(strikingObj),
                "isObject( strikingObj ) || isActor( strikingObj )");
    // Bytes, as the game counted them.
    const int8_t count = int8_t(dice + strength * dicePerStrength);
    // Narrowed to a signed byte: base 5 with 2 per strength at strength 10 gives 25, while a sum
    // of 130 becomes -126.
    const int8_t amount = int8_t(base + strength * basePerStrength);
    GameObject::protoAddress(target)->acceptDamage(target, enactor, amount, int8_t(damageType),
                                                   count, sides, 0);
}

WeaponProtoEffect::WeaponProtoEffect(const EffectRecord& record)
    : protoEffect(makeProtoEffect(record)) {}

void WeaponProtoEffect::apply(ObjectID enactor, ObjectID target, ObjectID, uint8_t) const {
    if (protoEffect)
        protoEffect->implement(GameObject::objectAddress(enactor), SpellTarget::object(target));
}

void WeaponEffectList::apply(ObjectID enactor, ObjectID target, ObjectID strikingObj,
                             uint8_t strength) const {
    for (const WeaponEffect* effect = effects.get(); effect; effect = effect->next.get())
        effect->apply(enactor, target, strikingObj, strength);
}

const WeaponEffectList& weaponEffectList(uint16_t index) {
    // List 0 stays empty because records of owner 0 are never added, so an index out of range
    // yields no effects.
    return weaponEffects[index < weaponEffectCount ? index : 0];
}

void initWeaponEffects() {
    int n = 0;
    {
        const ResourceGroup group(*dataResFile, MAKE_ID('I', 'T', 'E', 'M'), "weapon resources");
        EffectRecord record;
        // Stops at the first missing number, so records must be numbered from 0 without gaps.
        for (; n < kWeaponEffectLists && readWeaponRecord(group.get(), uint8_t(n), record); n++)
            if (record.owner != 0)
                addWeaponRecord(record);
    }
    weaponEffectCount = uint16_t(n);
    VERIFY_TEXT(n > 1, "i>1");
}

void cleanupWeaponEffects() {
    for (WeaponEffectList& list : weaponEffects)
        list.effects.reset();
}

void applyWeaponEffects(uint8_t effectIndex, ObjectID enactor, ObjectID target,
                        ObjectID strikingObj, uint8_t strength) {
    weaponEffectList(effectIndex).apply(enactor, target, strikingObj, strength);
}
