// Launchers and wands: held in both hands, they shoot missiles or spells.
#include "core/errors/errors.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/magic.h"
#include "objects/neighbours/motion.h"
#include "objects/prototypes/protoclasses.h"

namespace {

constexpr int kSkillMissiles = 0;
constexpr int kSkillWands = 5;
constexpr int16_t kMissileClass = 2;

// The rating of a ranged weapon that can shoot: its skill's level, higher
// against a target within range but beyond the wielder's reach.
uint8_t rangedRating(const ProtoObj* weapon, ObjectID wielder, ObjectID target, int skill,
                     uint8_t& remainder) {
    const uint8_t level = skillLevel(wielder, skill, remainder);
    // The bonus needs both tests: the weapon's range must cover the target, and the target must
    // lie outside `kActorReach` of the wielder.
    const bool far = !GameObject::objectAddress(wielder)->inRange(
        GameObject::objectAddress(target)->location, kActorReach);
    return uint8_t(level + (isWithinRange(weapon, wielder, target) && far ? kInRangeBonus : 0));
}

}  // namespace

// Toggles the weapon between held and put away; the answer is false unless the enactor is its
// direct parent.
bool RangedWeaponProto::useAction(ObjectID dObj, ObjectID enactor) {
    VERIFY_TEXT(isObject(dObj), "isObject( dObj )");
    VERIFY_TEXT(isActor(enactor), "isActor( enactor )");
    if (GameObject::objectAddress(dObj)->parentID != enactor)
        return false;
    GameObject* a = GameObject::objectAddress(enactor);
    if (actorLeftHandObject(a) == dObj) {
        actorHoldInLeftHand(a, Nothing);
    } else {
        // The weapon is recorded in the left hand alone, so the right hand is emptied to keep both
        // for it. Whatever either hand held gives up its place.
        actorHoldInRightHand(a, Nothing);
        actorHoldInLeftHand(a, dObj);
    }
    return true;
}

// Stricter than `useAction`, which displaces what is held: both hands must already be empty.
bool RangedWeaponProto::equipQuery(ObjectID obj, ObjectID actor) {
    VERIFY_TEXT(isObject(obj) && GameObject::protoAddress(obj) == this,
                "isObject( obj ) && obj->proto() == this");
    VERIFY_TEXT(isActor(actor), "isActor( a )");
    const GameObject* a = GameObject::objectAddress(actor);
    return actorLeftHandObject(a) == Nothing && actorRightHandObject(a) == Nothing;
}

void LauncherProto::initiateAttack(ObjectID attacker, ObjectID target) {
    VERIFY_TEXT(isActor(attacker), "isActor( attacker )");
    VERIFY_TEXT(isObjectOrActor(target), "isObject( target ) || isActor( target )");
    startCombatMotion(CombatMotion::fireProjectile, attacker, target);
}

// Picks the missile in the lowest cell among the wielder's direct children, by u and then by v;
// nested containers are not searched. With missiles at (1,0), (0,3) and (0,1) in that order, each
// displaces the one before and (0,1) wins. On equal cells the earlier one in the sibling chain
// stays. The launcher itself has no say in the choice.
ObjectID LauncherProto::selectMissile(ObjectID weapon, ObjectID wielder) {
    VERIFY_TEXT(isObject(weapon), "isObject( weapon )");
    VERIFY_TEXT(isActor(wielder), "isActor( enactor )");
    ObjectID best = Nothing;
    TilePoint bestCell{32767, 32767, 0};
    for (ObjectID id = GameObject::objectAddress(wielder)->childID; id != Nothing;) {
        const GameObject* c = GameObject::objectAddress(id);
        const ProtoObj* p = c->proto();
        const TilePoint& at = c->location;
        if (p && p->classNumber == kMissileClass &&
            (at.u < bestCell.u || (at.u == bestCell.u && at.v < bestCell.v))) {
            best = id;
            bestCell = at;
        }
        id = c->siblingID;
    }
    return best;
}

uint8_t LauncherProto::weaponRating(ObjectID weapon, ObjectID wielder, ObjectID target,
                                    uint8_t& remainder) {
    VERIFY_TEXT(isActor(wielder), "isActor( wielderID )");
    VERIFY_TEXT(isObjectOrActor(target), "isObject( targetID ) || isActor( targetID )");
    // Cleared before the early returns, so a launcher that cannot shoot gives 0 for both the
    // rating and the remainder.
    remainder = 0;
    if (selectMissile(weapon, wielder) == Nothing || !canTakeStance(this, wielder))
        return 0;
    return rangedRating(this, wielder, target, kSkillMissiles, remainder);
}

void WandProto::initiateAttack(ObjectID attacker, ObjectID target) {
    VERIFY_TEXT(isActor(attacker), "isActor( attacker )");
    VERIFY_TEXT(isObjectOrActor(target), "isObject( target ) || isActor( target )");
    startCombatMotion(CombatMotion::useWand, attacker, target);
}

uint8_t WandProto::weaponRating(ObjectID weapon, ObjectID wielder, ObjectID target,
                                uint8_t& remainder) {
    VERIFY_TEXT(isObjectOrActor(weapon), "isObject( weaponID ) || isActor( weaponID )");
    VERIFY_TEXT(isActor(wielder), "isActor( wielderID )");
    VERIFY_TEXT(isObjectOrActor(target), "isObject( targetID ) || isActor( targetID )");
    remainder = 0;
    if (!canTakeStance(this, wielder))
        return 0;
    GameObject* wand = GameObject::objectAddress(weapon);
    // The wand's first child stands for its spell, with the spell number in that prototype's
    // `lockType`; a wand without a child rates 0.
    if (wand->childID == Nothing)
        return 0;
    const ProtoObj* spellObj = GameObject::protoAddress(wand->childID);
    // `spellManaCost` fills these in, and the order of the tests below asks `hasCharge` only once
    // it has succeeded. A chargeable wand with 255 charges passes at any cost, while one whose
    // `maxCharges` is 0 needs the actor holding it to have that much mana of the colour.
    uint8_t colour = 0;
    uint8_t cost = 0;
    // A spell the magic does not know gives the wand nothing to cast.
    if (!spellObj || !spellManaCost(spellObj->lockType, colour, cost) ||
        !wand->hasCharge(colour, cost))
        return 0;
    return rangedRating(this, wielder, target, kSkillWands, remainder);
}
