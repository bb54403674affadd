// Weapons in general, melee weapons and missiles: which hand they take,
// their strikes and damage, and the practice of their skills.
#include "core/errors/errors.h"
#include "core/random.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/display.h"
#include "objects/neighbours/magic.h"
#include "objects/neighbours/motion.h"
#include "objects/neighbours/sound.h"
#include "objects/prototypes/protoclasses.h"
#include "world/map/tilegeometry.h"

namespace {

constexpr int kSkillStrength = 8;
// This animation serves both as the test for a one-handed grip and as the one-handed stance.
constexpr int16_t kOneHandedAttack = 26;
constexpr int16_t kTwoHandedStance = 19;

Location soundPlace(ObjectID enactor) {
    return GameObject::objectAddress(enactor)->getWorldLocation();
}

// Shared by melee weapons and missiles.
bool weaponDamage(ProtoObj* weapon, ObjectID dObj, ObjectID enactor, ObjectID target) {
    VERIFY_TEXT(isObject(dObj), "isObject( dObj )");
    return strikeDamage(weapon, dObj, enactor, target);
}

}  // namespace

// A prototype whose entry lies past the table makes no sound.
const uint8_t* protoSounds(const ProtoObj* p) {
    // Entries are four bytes each, so entry 2 starts at byte 8. Callers must expect null.
    return objectSoundFXTable && p->soundEntry < objectSoundFXEntries
               ? objectSoundFXTable + p->soundEntry * 4
               : nullptr;
}

// Plays the hit sound that the target's prototype picks from the striker's entry, then leaves the
// damage to the weapon's effects. The result is true whatever those effects do.
bool strikeDamage(ProtoObj* striker, ObjectID strikingObj, ObjectID enactor, ObjectID target) {
    VERIFY_TEXT(isActor(enactor), "isActor( enactor )");
    VERIFY_TEXT(isObjectOrActor(target), "isObject( target ) || isActor( target )");
    if (const uint8_t* entry = protoSounds(striker)) {
        const uint8_t sound = GameObject::protoAddress(target)->getHitSound(entry);
        if (sound != 0)
            playCombatSound(sound, soundPlace(enactor));
    }
    // The strength starts at 1 and grows by one for every five points of the skill: 23 gives 5.
    const uint8_t strength =
        uint8_t(actorSkill(GameObject::objectAddress(enactor), kSkillStrength) / 5 + 1);
    applyWeaponEffects(striker->weaponEffectIndex(), enactor, target, strikingObj, strength);
    return true;
}

// Turns a skill value into a level, counted from 1, and the points gained towards the next one: 23
// gives level 5 and remainder 3.
uint8_t skillLevel(ObjectID wielder, int skill, uint8_t& remainder) {
    VERIFY_TEXT(isActor(wielder), "isActor( enactor )");
    const uint8_t value = actorSkill(GameObject::objectAddress(wielder), skill);
    remainder = value % 5;
    return uint8_t(value / 5 + 1);
}

// An actor without a player number gains nothing. The practised skill advances on each call,
// kSkillStrength only when the random number is odd.
void practise(ObjectID enactor, int skill, int16_t points) {
    const int16_t player = actorIDToPlayerID(enactor);
    if (player < 0)
        return;
    playerSkillAdvance(player, skill, points, 1);
    if (qzv2::rand() & 1)
        playerSkillAdvance(player, kSkillStrength, points, 1);
}

int16_t WeaponProto::getWeaponSprite(ObjectID, int16_t frame) {
    return weaponSpriteFrame(spriteSet, frame);
}

// Compares the hands of the possessor; an object that nobody possesses is in no hand.
bool isInHandOfPossessor(ObjectID obj) {
    const ObjectID owner = GameObject::objectAddress(obj)->possessor();
    if (owner == Nothing)
        return false;
    const GameObject* a = GameObject::objectAddress(owner);
    return actorLeftHandObject(a) == obj || actorRightHandObject(a) == obj;
}

bool WeaponProto::isInUse(ObjectID obj) {
    return isInHandOfPossessor(obj);
}

// A one-handed grip needs both the animation and enough size. The division drops the fraction: an
// actor of bulk 10 can wield bulk 2 in one hand, but bulk 3 takes both. The answer depends on the
// wielder, so the same weapon can differ between actors.
bool MeleeWeaponBaseProto::isTwoHanded(ObjectID wielder) {
    VERIFY_TEXT(isActor(wielder), "isActor( attackerID )");
    const GameObject* a = GameObject::objectAddress(wielder);
    return !(actorHasAnimation(a, kOneHandedAttack) && a->proto()->bulk / 4 >= bulk);
}

// Works as a switch for the right hand: a weapon already held there is put away, another one
// replaces what the hand held. The weapon must be directly on the enactor, not inside a container
// it carries.
bool MeleeWeaponBaseProto::useAction(ObjectID dObj, ObjectID enactor) {
    VERIFY_TEXT(isObject(dObj), "isObject( dObj )");
    VERIFY_TEXT(isActor(enactor), "isActor( enactor )");
    if (GameObject::objectAddress(dObj)->parentID != enactor)
        return false;
    GameObject* a = GameObject::objectAddress(enactor);
    if (actorRightHandObject(a) == dObj) {
        actorHoldInRightHand(a, Nothing);
        return true;
    }
    const ObjectID left = actorLeftHandObject(a);
    // The left hand is emptied when either the new weapon or the thing in that hand needs both
    // hands.
    if (isTwoHanded(enactor) ||
        (left != Nothing && GameObject::protoAddress(left)->isTwoHanded(enactor)))
        actorHoldInLeftHand(a, Nothing);
    actorHoldInRightHand(a, dObj);
    return true;
}

bool MeleeWeaponBaseProto::useOnAction(ObjectID dObj, ObjectID enactor, ObjectID item) {
    return item != enactor && strike(dObj, enactor, item);
}

// The struck thing's prototype decides the outcome in acceptStrike. Only a refused strike plays
// the weapon's own sound, the last byte of its entry, and returns false.
bool MeleeWeaponBaseProto::strikeAction(ObjectID dObj, ObjectID enactor, ObjectID item) {
    VERIFY_TEXT(isObject(dObj), "isObject( dObj )");
    VERIFY_TEXT(isActor(enactor), "isActor( enactor )");
    VERIFY_TEXT(isObjectOrActor(item), "isObject( item ) || isActor( item )");
    // Read before the strike, so that the sound keeps the place of the blow even if acceptStrike
    // moves the enactor.
    const Location place = soundPlace(enactor);
    uint8_t remainder = 0;
    const uint8_t level = weaponSkillLevel(enactor, remainder);
    if (GameObject::protoAddress(item)->acceptStrike(item, enactor, dObj, level))
        return true;
    if (const uint8_t* entry = protoSounds(this))
        playCombatSound(entry[3], place);
    return false;
}

bool MeleeWeaponBaseProto::damageAction(ObjectID dObj, ObjectID enactor, ObjectID target) {
    return weaponDamage(this, dObj, enactor, target);
}

// Only starts the swing; striking and damage are separate actions.
void MeleeWeaponBaseProto::initiateAttack(ObjectID attacker, ObjectID target) {
    VERIFY_TEXT(isActor(attacker), "isActor( attacker )");
    VERIFY_TEXT(isObjectOrActor(target), "isObject( target ) || isActor( target )");
    startCombatMotion(
        isTwoHanded(attacker) ? CombatMotion::twoHandedSwing : CombatMotion::oneHandedSwing,
        attacker, target);
}

// The defender is the one who moves, so it is passed first, where initiateAttack passes the
// attacker.
void MeleeWeaponBaseProto::initiateDefense(ObjectID defensiveObj, ObjectID defender,
                                           ObjectID attacker) {
    VERIFY_TEXT(isObject(defensiveObj), "isObject( defensiveObj )");
    VERIFY_TEXT(isActor(defender), "isActor( defender )");
    VERIFY_TEXT(isActor(attacker), "isActor( attacker )");
    startCombatMotion(
        isTwoHanded(defender) ? CombatMotion::twoHandedParry : CombatMotion::oneHandedParry,
        defender, attacker, defensiveObj);
}

int16_t MeleeWeaponBaseProto::fightStanceAnimation(ObjectID wielder) {
    return isTwoHanded(wielder) ? kTwoHandedStance : kOneHandedAttack;
}

// Changes no hand, unlike useAction, which makes room. The right hand must be empty, and a thing
// in the left hand is accepted only if neither it nor this weapon needs both hands.
bool MeleeWeaponBaseProto::equipQuery(ObjectID obj, ObjectID actor) {
    VERIFY_TEXT(isObject(obj) && GameObject::protoAddress(obj) == this,
                "isObject( obj ) && obj->proto() == this");
    VERIFY_TEXT(isActor(actor), "isActor( a )");
    const GameObject* a = GameObject::objectAddress(actor);
    if (actorRightHandObject(a) != Nothing)
        return false;
    const ObjectID left = actorLeftHandObject(a);
    if (left == Nothing)
        return true;
    return !isTwoHanded(actor) && !GameObject::protoAddress(left)->isTwoHanded(actor);
}

// An actor without an appearance passes, as its animations are not consulted. With the melee
// stances above, a one-handed grip already implies its animation, so only the two-handed stance
// can fail.
bool canTakeStance(ProtoObj* weapon, ObjectID wielder) {
    const GameObject* a = GameObject::objectAddress(wielder);
    return !actorHasAppearance(a) || actorHasAnimation(a, weapon->fightStanceAnimation(wielder));
}

// Measures over u and v only and leaves height out. A target exactly at the range counts as
// outside.
bool isWithinRange(const ProtoObj* weapon, ObjectID wielder, ObjectID target) {
    const TilePoint a = GameObject::objectAddress(wielder)->location;
    const TilePoint t = GameObject::objectAddress(target)->location;
    return quickMagnitude32(t.u - a.u, t.v - a.v) < weapon->range;
}

// 0 means that the wielder cannot take the stance, whatever its skill, and remainder is then 0
// too. Otherwise the result is the skill level, raised by kInRangeBonus when the target is already
// within range.
uint8_t MeleeWeaponBaseProto::weaponRating(ObjectID, ObjectID wielder, ObjectID target,
                                           uint8_t& remainder) {
    VERIFY_TEXT(isActor(wielder), "isActor( wielderID )");
    VERIFY_TEXT(isObjectOrActor(target), "isObject( targetID ) || isActor( targetID )");
    remainder = 0;
    if (!canTakeStance(this, wielder))
        return 0;
    const uint8_t level = weaponSkillLevel(wielder, remainder);
    return uint8_t(level + (isWithinRange(this, wielder, target) ? kInRangeBonus : 0));
}

bool MissileProto::useOnAction(ObjectID dObj, ObjectID enactor, ObjectID item) {
    return item != enactor && strike(dObj, enactor, item);
}

// Works like the melee strike, but the level comes from skill 0 and a refused strike plays no
// sound here.
bool MissileProto::strikeAction(ObjectID dObj, ObjectID enactor, ObjectID item) {
    VERIFY_TEXT(isObject(dObj), "isObject( dObj )");
    VERIFY_TEXT(isActor(enactor), "isActor( enactor )");
    VERIFY_TEXT(isObjectOrActor(item), "isObject( item ) || isActor( item )");
    uint8_t remainder = 0;
    const uint8_t level = skillLevel(enactor, 0, remainder);
    return GameObject::protoAddress(item)->acceptStrike(item, enactor, dObj, level);
}

bool MissileProto::damageAction(ObjectID dObj, ObjectID enactor, ObjectID target) {
    return weaponDamage(this, dObj, enactor, target);
}
