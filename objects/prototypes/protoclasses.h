// The prototype classes. Each class number of the records is a class of its
// own; numbers that share behaviour share a template and differ only in the
// kind bit they answer. None adds data, so every object prototype takes the
// same room in its array.
#pragma once

#include "objects/prototypes/protos.h"

// Shared by the weapon and shield classes (weapons.cpp): the strike level of
// a skill (skill / 5 + 1, the rest in `remainder`), and the practice of a
// skill by a player actor after a strike.
uint8_t skillLevel(ObjectID wielder, int skill, uint8_t& remainder);
void practise(ObjectID enactor, int skill, int16_t points);
// Whether the wielder can take the weapon's fight stance (those without an
// appearance always can), and whether the target is nearer than the
// weapon's range.
bool canTakeStance(ProtoObj* weapon, ObjectID wielder);
bool isWithinRange(const ProtoObj* weapon, ObjectID wielder, ObjectID target);
// A weapon rates this much higher against a target within its range.
constexpr uint8_t kInRangeBonus = 4;
// Whether the object is in a hand of the actor that carries it.
bool isInHandOfPossessor(ObjectID obj);
// Shared with the actors' own bodies as weapons: the object sound table's
// entry of a prototype (bytes 0 and 1 hit sounds, 3 the miss sound), null
// when the table has none; and a striker's damage to a target: the hit
// sound the target chooses, then the striker's weapon effects at the
// enactor's brawn level.
const uint8_t* protoSounds(const ProtoObj* p);
bool strikeDamage(ProtoObj* striker, ObjectID strikingObj, ObjectID enactor, ObjectID target);

// A tangible thing: taken onto the pointer, dropped near the actor, thrown,
// dropped onto other things (physobj.cpp).
class PhysicalObjectProto : public ProtoObj {
public:
    using ProtoObj::ProtoObj;
    uint16_t containmentSet() override { return isTangible; }
    bool takeAction(ObjectID dObj, ObjectID enactor, int16_t count) override;
    bool canDropAt(ObjectID dObj, ObjectID enactor, const Location& loc) override;
    bool dropAction(ObjectID dObj, ObjectID enactor, const Location& loc, int16_t count) override;
    bool dropOnTAIAction(ObjectID dObj, ObjectID enactor, ActiveItemID item, const Location& loc,
                         int16_t count) override;
    bool acceptDropAction(ObjectID dObj, ObjectID enactor, ObjectID droppedObj,
                          int16_t count) override;
    bool acceptStrikeAction(ObjectID dObj, ObjectID enactor, ObjectID strikingObj,
                            uint8_t level) override;
};

class DocumentBaseProto : public PhysicalObjectProto {
public:
    using PhysicalObjectProto::PhysicalObjectProto;
    uint16_t containmentSet() override { return 0x81; }
};
// Documents, keys and the simpler classes (keysdocs.cpp).
class DocumentProto : public DocumentBaseProto {
public:
    using DocumentBaseProto::DocumentBaseProto;
    bool useAction(ObjectID dObj, ObjectID enactor) override;
};
class ScrollProto : public DocumentBaseProto {
public:
    using DocumentBaseProto::DocumentBaseProto;
    bool useAction(ObjectID dObj, ObjectID enactor) override;
};

template <uint16_t Kind>
class UsableObjectProto : public PhysicalObjectProto {
public:
    using PhysicalObjectProto::PhysicalObjectProto;
    uint16_t containmentSet() override { return isTangible | Kind; }
    // Its script does the work.
    bool useAction(ObjectID, ObjectID) override { return true; }
};

// Puts the object on the pointer as a tool to use on something (intent 5),
// unless the pointer holds something by then; whether it went there. A use
// ordered by a double click runs from a motion, a world step or more later,
// and a press in between may have taken another thing, which stays: the
// player's later order.
bool holdAsTool(ObjectID dObj);

class KeyProto : public PhysicalObjectProto {
public:
    using PhysicalObjectProto::PhysicalObjectProto;
    // The use is the pointer's, whether the key went onto it or not.
    bool setUseCursor(ObjectID dObj, ObjectID) override {
        holdAsTool(dObj);
        return true;
    }
    bool useOnAction(ObjectID dObj, ObjectID enactor, ObjectID item) override;
    bool useOnTAIAction(ObjectID dObj, ObjectID enactor, ActiveItemID& item) override;
};
class UnopenableObjectProto : public PhysicalObjectProto {
public:
    using PhysicalObjectProto::PhysicalObjectProto;
    bool openAction(ObjectID, ObjectID) override { return false; }
};
class TargetingObjectProto : public PhysicalObjectProto {
public:
    using PhysicalObjectProto::PhysicalObjectProto;
    bool setUseCursor(ObjectID dObj, ObjectID) override {
        holdAsTool(dObj);
        return true;
    }
    // Its script does the work.
    bool useOnAction(ObjectID, ObjectID, ObjectID) override { return true; }
};

// Armour and shields (armour.cpp).
class ArmourProto : public PhysicalObjectProto {
public:
    using PhysicalObjectProto::PhysicalObjectProto;
    uint16_t containmentSet() override { return 0x51; }
    bool useAction(ObjectID dObj, ObjectID enactor) override;
    uint8_t absorbDamage(uint8_t amount) override;
    bool isInUse(ObjectID obj) override;
    bool equipQuery(ObjectID obj, ObjectID actor) override;
};

class ShieldProto : public PhysicalObjectProto {
public:
    using PhysicalObjectProto::PhysicalObjectProto;
    uint16_t containmentSet() override { return 0x51; }
    bool useAction(ObjectID dObj, ObjectID enactor) override;
    int16_t getWeaponSprite(ObjectID wielder, int16_t frame) override;
    void initiateDefense(ObjectID defensiveObj, ObjectID defender, ObjectID attacker) override;
    bool canBlock() override { return true; }
    uint8_t defenseDirections() override { return 0x3; }
    uint8_t getHitSound(const uint8_t* soundEntry) override { return soundEntry[2]; }
    bool isInUse(ObjectID obj) override;
    bool equipQuery(ObjectID obj, ObjectID actor) override;
    uint8_t weaponSkillLevel(ObjectID wielder, uint8_t& remainder) override;
    void afterStrike(ObjectID enactor, int16_t points) override;
};

// A container of tangible things (containers.cpp).
class PhysicalContainerProto : public PhysicalObjectProto {
public:
    using PhysicalObjectProto::PhysicalObjectProto;
    uint16_t containmentSet() override { return isTangible | isContainer; }
    bool canContain(ObjectID dObj, ObjectID item) override;
    bool canContainAt(ObjectID dObj, ObjectID item, const TilePoint&) override {
        return canContain(dObj, item);
    }
    bool useAction(ObjectID dObj, ObjectID enactor) override;
    bool canOpen(ObjectID dObj, ObjectID enactor) override;
    bool openAction(ObjectID dObj, ObjectID enactor) override;
    bool closeAction(ObjectID dObj, ObjectID enactor) override;
    bool canToggleLock(ObjectID dObj, ObjectID enactor, uint8_t keyCode) override;
    bool acceptLockToggleAction(ObjectID dObj, ObjectID enactor, uint8_t keyCode) override;
    bool acceptInsertionAction(ObjectID dObj, ObjectID enactor, ObjectID item,
                               int16_t count) override;
    bool acceptInsertionAtAction(ObjectID dObj, ObjectID enactor, ObjectID item,
                                 const TilePoint& where, int16_t count) override;
    int16_t getViewableRows() override { return 4; }
    int16_t getViewableCols() override { return 4; }
    bool canFitBulk(ObjectID container, ObjectID item) override;
    bool canFitMass(ObjectID container, ObjectID item) override;
    uint16_t massCapacity(ObjectID container) override;
    uint16_t bulkCapacity() override { return uint16_t(bulk * 4); }
};

// Weapons (weapons.cpp, launchers.cpp).
class WeaponProto : public PhysicalObjectProto {
public:
    using PhysicalObjectProto::PhysicalObjectProto;
    uint16_t containmentSet() override { return isTangible | isWeapon; }
    int16_t getWeaponSprite(ObjectID wielder, int16_t frame) override;
    bool isInUse(ObjectID obj) override;
    // How good the weapon is for the wielder against the target, with the
    // wielder's skill remainder; the actors choose weapons by it.
    virtual uint8_t weaponRating(ObjectID weapon, ObjectID wielder, ObjectID target,
                                 uint8_t& remainder) = 0;
};

class MeleeWeaponBaseProto : public WeaponProto {
public:
    using WeaponProto::WeaponProto;
    bool isTwoHanded(ObjectID wielder) override;
    bool useAction(ObjectID dObj, ObjectID enactor) override;
    bool useOnAction(ObjectID dObj, ObjectID enactor, ObjectID item) override;
    bool strikeAction(ObjectID dObj, ObjectID enactor, ObjectID item) override;
    bool damageAction(ObjectID dObj, ObjectID enactor, ObjectID target) override;
    void initiateAttack(ObjectID attacker, ObjectID target) override;
    void initiateDefense(ObjectID defensiveObj, ObjectID defender, ObjectID attacker) override;
    bool canBlock() override { return true; }
    uint8_t defenseDirections() override { return 0x1; }
    int16_t fightStanceAnimation(ObjectID wielder) override;
    uint8_t getHitSound(const uint8_t* soundEntry) override { return soundEntry[2]; }
    bool equipQuery(ObjectID obj, ObjectID actor) override;
    uint8_t weaponRating(ObjectID weapon, ObjectID wielder, ObjectID target,
                         uint8_t& remainder) override;
};
// The weapon skill that a melee weapon trains.
template <int Skill>
class MeleeWeaponProto : public MeleeWeaponBaseProto {
public:
    using MeleeWeaponBaseProto::MeleeWeaponBaseProto;
    uint8_t weaponSkillLevel(ObjectID wielder, uint8_t& remainder) override {
        return skillLevel(wielder, Skill, remainder);
    }
    void afterStrike(ObjectID enactor, int16_t points) override {
        practise(enactor, Skill, points);
    }
};

class MissileBaseProto : public WeaponProto {
public:
    using WeaponProto::WeaponProto;
    bool isMissile() override { return true; }
};
class MissileProto : public MissileBaseProto {
public:
    using MissileBaseProto::MissileBaseProto;
    int16_t getWeaponSprite(ObjectID, int16_t) override { return -1; }
    bool isInUse(ObjectID) override { return false; }
    bool useOnAction(ObjectID dObj, ObjectID enactor, ObjectID item) override;
    bool strikeAction(ObjectID dObj, ObjectID enactor, ObjectID item) override;
    bool damageAction(ObjectID dObj, ObjectID enactor, ObjectID target) override;
    void afterStrike(ObjectID enactor, int16_t points) override { practise(enactor, 0, points); }
    uint8_t weaponRating(ObjectID, ObjectID, ObjectID, uint8_t& remainder) override {
        remainder = 0;
        return 0;
    }
};
// A weapon held in both hands that shoots (launchers.cpp).
class RangedWeaponProto : public WeaponProto {
public:
    using WeaponProto::WeaponProto;
    bool isTwoHanded(ObjectID) override { return true; }
    bool useAction(ObjectID dObj, ObjectID enactor) override;
    bool equipQuery(ObjectID obj, ObjectID actor) override;
};
class LauncherProto : public RangedWeaponProto {
public:
    using RangedWeaponProto::RangedWeaponProto;
    void initiateAttack(ObjectID attacker, ObjectID target) override;
    ObjectID selectMissile(ObjectID weapon, ObjectID wielder) override;
    int16_t fightStanceAnimation(ObjectID) override { return 32; }
    uint8_t weaponRating(ObjectID weapon, ObjectID wielder, ObjectID target,
                         uint8_t& remainder) override;
};
class WandProto : public RangedWeaponProto {
public:
    using RangedWeaponProto::RangedWeaponProto;
    void initiateAttack(ObjectID attacker, ObjectID target) override;
    int16_t fightStanceAnimation(ObjectID) override { return 34; }
    uint8_t weaponRating(ObjectID weapon, ObjectID wielder, ObjectID target,
                         uint8_t& remainder) override;
};

// --- Intangible objects: mental objects, skills, enchantments (mentalprotos.cpp,
// skillprotos.cpp, intangibleupdates.cpp) ---

// How an intangible object of the class is updated each step.
enum class IntangibleUpdate { base, proximity, none };
template <IntangibleUpdate Update>
class IntangibleProto : public ProtoObj {
public:
    using ProtoObj::ProtoObj;
    uint16_t containmentSet() override { return isIntangible; }
    bool updateState(ObjectID obj) override;
};

// Skills, spells and ideas: kept in the mental containers, where a drop
// leaves a placeholder copy and the object stays where it was.
template <uint16_t Kind>
class MentalObjectProto : public ProtoObj {
public:
    using ProtoObj::ProtoObj;
    uint16_t containmentSet() override { return isIntangible | Kind; }
    bool useAction(ObjectID dObj, ObjectID enactor) override;
    bool takeAction(ObjectID dObj, ObjectID enactor, int16_t count) override;
    bool canDropAt(ObjectID dObj, ObjectID enactor, const Location& loc) override;
    bool dropAction(ObjectID dObj, ObjectID enactor, const Location& loc, int16_t count) override;
    bool acceptDropAction(ObjectID dObj, ObjectID enactor, ObjectID droppedObj,
                          int16_t count) override;
    void getColorTable(uint8_t* block) override;
    OrientedSprite getOrientedSprite(const GameObject* obj, int16_t view, int16_t count) override;

protected:
    // The drop into a holder that is not a world: a placeholder copy goes
    // in. With `offerToHolder` the holder's script sees the insertion first.
    bool dropPlaceholder(ObjectID dObj, ObjectID enactor, const Location& loc, bool offerToHolder);
};

// A skill or spell: its lock type is its spell number.
class SkillProto : public MentalObjectProto<isSkill> {
public:
    using MentalObjectProto::MentalObjectProto;
    bool useAction(ObjectID dObj, ObjectID enactor) override;
    bool useOnAction(ObjectID dObj, ObjectID enactor, ObjectID item) override;
    bool useOnTAIAction(ObjectID dObj, ObjectID enactor, ActiveItemID& item) override;
    bool useOnLocationAction(ObjectID dObj, ObjectID enactor, const Location& loc) override;
    bool canDropAt(ObjectID, ObjectID, const Location&) override { return true; }
    bool dropAction(ObjectID dObj, ObjectID enactor, const Location& loc, int16_t count) override;
    bool dropOnAction(ObjectID dObj, ObjectID enactor, ObjectID target, int16_t count) override;
    bool dropOnTAIAction(ObjectID dObj, ObjectID enactor, ActiveItemID item, const Location& loc,
                         int16_t count) override;
    // The spell's effect, run by the casting motion at its cast frame.
    virtual bool implementAction(ObjectID enactor, ObjectID target);
    virtual bool implementOnTAIAction(ObjectID enactor, ActiveItemID item);
    virtual bool implementOnLocationAction(ObjectID enactor, const Location& loc);

    int16_t spell() const { return lockType; }
};

class IntangibleContainerProto : public ProtoObj {
public:
    using ProtoObj::ProtoObj;
    uint16_t containmentSet() override { return isIntangible | isContainer; }
    bool canContain(ObjectID dObj, ObjectID item) override;
    bool useAction(ObjectID dObj, ObjectID enactor) override;
    bool canOpen(ObjectID dObj, ObjectID enactor) override;
    bool openAction(ObjectID dObj, ObjectID enactor) override;
    bool closeAction(ObjectID dObj, ObjectID enactor) override;
};

class EnchantmentProto : public ProtoObj {
public:
    using ProtoObj::ProtoObj;
    uint16_t containmentSet() override { return isEnchantment; }
    bool updateState(ObjectID obj) override;
};
