// Weapon effects: for each weapon effect index of a prototype, the list of
// what a strike does (strike damage from the attacker's strength, and effect
// prototypes), read once at start-up from the EFF records of group ITEM.
#pragma once

#include <cstdint>
#include <memory>

#include "magic/effects.h"

class WeaponEffect {
public:
    virtual ~WeaponEffect();
    virtual void apply(ObjectID enactor, ObjectID target, ObjectID strikingObj,
                       uint8_t strength) const = 0;

    std::unique_ptr<WeaponEffect> next;
};

// Direct strike damage: dice and base grow with the strength.
class WeaponStrikeEffect : public WeaponEffect {
public:
    explicit WeaponStrikeEffect(const EffectRecord& record);
    void apply(ObjectID enactor, ObjectID target, ObjectID strikingObj,
               uint8_t strength) const override;

    uint8_t damageType;
    int8_t dice;
    uint8_t sides;
    int8_t dicePerStrength;
    int8_t base;
    int8_t basePerStrength;
};

// An effect prototype implemented on the struck object, without asking
// whether it applies; null does nothing.
class WeaponProtoEffect : public WeaponEffect {
public:
    explicit WeaponProtoEffect(const EffectRecord& record);
    void apply(ObjectID enactor, ObjectID target, ObjectID strikingObj,
               uint8_t strength) const override;

    std::unique_ptr<ProtoEffect> protoEffect;
};

struct WeaponEffectList {
    uint16_t master = 0;  // the weapon number whose records filled it
    std::unique_ptr<WeaponEffect> effects;

    // Every effect of the list, in the order of the records.
    void apply(ObjectID enactor, ObjectID target, ObjectID strikingObj, uint8_t strength) const;
};

constexpr int kWeaponEffectLists = 256;
extern uint16_t weaponEffectCount;

// The list of an index below the number of records, else list 0.
const WeaponEffectList& weaponEffectList(uint16_t index);
