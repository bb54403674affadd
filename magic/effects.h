// Effect prototypes: what a blow or a spell does to what it reaches. Each is
// built once from a 22-byte EFF record of the data file and never changes;
// everything it changes lives in the objects, actors and TAGs it acts on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "magic/speldefs.h"

class GameObject;

// The EFF record: eleven little-endian 16-bit words.
struct EffectRecord {
    static constexpr size_t kSize = 22;
    uint16_t owner;  // the weapon number or the spell id; 0 skips the record
    uint16_t type;
    uint16_t sub;
    uint16_t flags;
    int16_t dice;
    int16_t dicePerLevel;
    int16_t base;
    int16_t basePerLevel;
    int16_t minDuration;
    int16_t maxDuration;
    int16_t sides;

    // From the record's 22 bytes, which the caller has.
    static EffectRecord fromBytes(const uint8_t* bytes);
};

// Effect kinds; kinds 1 to 6 are also the types of enchantments.
enum EffectKind : uint16_t {
    effectNone = 0,
    effectSkill = 1,
    effectResistance = 2,
    effectImmunity = 3,
    effectFlag = 4,
    effectObject = 5,
    effectWeaponWord = 6,
    effectDamage = 8,
    effectDrainage = 9,
    effectTAG = 10,
    effectLocation = 11,
    effectSpecial = 12,
    effectStrike = 13,
};
// The record's flag that turns damage and drainage on the caster.
constexpr uint16_t kEffectOnSelf = 0x20;

// Dice: |count| rolls of 1 to |sides| (0 for no sides), one draw a die.
struct RandomDice {
    int8_t count = 0;
    int8_t sides = 0;
    int32_t roll() const;
};

// The enchantment word: type in bits 13-15, index in bits 8-12 and the
// amount + 128 in the low byte.
uint16_t makeEnchantmentWord(int16_t type, int16_t index, int16_t amount);
constexpr int16_t enchantmentType(uint16_t word) {
    return int16_t(word >> 13);
}
constexpr int16_t enchantmentIndex(uint16_t word) {
    return int16_t((word >> 8) & 31);
}
constexpr int16_t enchantmentAmount(uint16_t word) {
    return int16_t((word & 0xFF) - 128);
}
// A lowered skill, or an effect flag 8 to 15 (the incapacities).
bool isHarmfulEnchantment(uint16_t word);

// The level an actor casts damage of a type at: brawn for the physical types
// 1 to 3, spellcraft for the magical 4 to 11, each / 5 + 1; 0 otherwise.
int16_t damageLevel(const GameObject* caster, int16_t damageType);

// An effect of a chain; the chain owns what follows it.
class ProtoEffect {
public:
    virtual ~ProtoEffect();
    // Whether the effect can act on the target; callers ask first, except
    // weapons, which implement at once.
    virtual bool applicable(const SpellTarget&) const { return false; }
    // Acts on the target for the caster; `reduction` comes off a damage's
    // base amount.
    virtual void implement(GameObject* /*caster*/, const SpellTarget& /*target*/,
                           int8_t /*reduction*/ = 0) const {}

    std::unique_ptr<ProtoEffect> next;
};

class ProtoDamage : public ProtoEffect {
public:
    ProtoDamage(const EffectRecord& record, bool weapon);
    bool applicable(const SpellTarget& target) const override;
    void implement(GameObject* caster, const SpellTarget& target,
                   int8_t reduction = 0) const override;

    uint8_t damageType;
    int8_t dice;
    uint8_t sides;
    int8_t dicePerLevel;
    int8_t base;
    int8_t basePerLevel;
    uint8_t self;
};

class ProtoDrainage : public ProtoEffect {
public:
    ProtoDrainage(const EffectRecord& record, bool weapon);
    bool applicable(const SpellTarget& target) const override;
    void implement(GameObject* caster, const SpellTarget& target,
                   int8_t reduction = 0) const override;

    // The quantities: 1 to 6 the mana colours, 7 base vitality, 8 vitality.
    enum Quantity : uint8_t {
        drainManaRed = 1,
        drainManaViolet = 6,
        drainBaseVitality = 7,
        drainVitality = 8
    };
    uint8_t quantity;
    int8_t dice;
    uint8_t sides;
    int8_t dicePerLevel;
    int8_t base;
    uint8_t self;
};

class ProtoEnchantment : public ProtoEffect {
public:
    explicit ProtoEnchantment(const EffectRecord& record);
    bool applicable(const SpellTarget& target) const override;
    void implement(GameObject* caster, const SpellTarget& target,
                   int8_t reduction = 0) const override;

    uint16_t enchantment;
    int32_t minDuration;
    RandomDice duration;
};

class ProtoTAGEffect : public ProtoEffect {
public:
    explicit ProtoTAGEffect(const EffectRecord& record);
    bool applicable(const SpellTarget& target) const override;
    void implement(GameObject* caster, const SpellTarget& target,
                   int8_t reduction = 0) const override;

    enum Action : uint8_t { tagLock = 1, tagTrigger = 2 };
    uint8_t action;
    int16_t value;
    int16_t value2;  // read, not used
};

// A location effect has no action of its own.
class ProtoLocationEffect : public ProtoEffect {
public:
    explicit ProtoLocationEffect(const EffectRecord& record);
    bool applicable(const SpellTarget&) const override { return true; }

    uint8_t subKind;
    int16_t value;
};

using SpecialRoutine = void (*)(GameObject* caster, const SpellTarget& target);

class ProtoSpecialEffect : public ProtoEffect {
public:
    ProtoSpecialEffect(const EffectRecord& record, SpecialRoutine routine);
    bool applicable(const SpellTarget&) const override { return true; }
    void implement(GameObject* caster, const SpellTarget& target,
                   int8_t reduction = 0) const override;

    int16_t value;
    SpecialRoutine handler;
};

// Whose record an effect is built from: weapons and spells read the same
// kinds into the same classes, but for a few.
enum class EffectOwner : uint8_t { weapon, spell };

// The effect of a record: null for kind 0. A weapon's damage and drainage
// keep their base amounts, its kind 6 is an enchantment and its special
// effect does nothing; a spell's damage and drainage have no base, and its
// special effect is the routine its `sub` names. Kinds without a class for
// the owner end loading with the fatal error.
std::unique_ptr<ProtoEffect> makeProtoEffect(const EffectRecord& record,
                                             EffectOwner owner = EffectOwner::weapon);

// The actor who answers for what the caster does: the caster when it is an
// actor, else the actor that holds it; null when there is none.
GameObject* effectAttacker(GameObject* caster);
// Tells an actor target who attacked it, when anyone answers for the
// caster; a target that is no actor, or none, is told nothing.
void noteOffensiveAct(ObjectID targetID, GameObject* caster);
