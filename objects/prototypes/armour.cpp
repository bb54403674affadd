// Shields, held in the left hand, and armour, worn in the seven places.
#include "core/errors/errors.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/display.h"
#include "objects/neighbours/motion.h"
#include "objects/neighbours/screens.h"
#include "objects/prototypes/protoclasses.h"

namespace {

constexpr int kSkillShields = 2;

// The prototype test of shields and armour.
void verifyEquipping(ProtoObj* proto, ObjectID obj, ObjectID actor) {
    VERIFY_TEXT(isObject(obj) || GameObject::protoAddress(obj) == proto,
                "isObject( obj ) || obj->proto() == this");
    VERIFY_TEXT(isActor(actor), "isActor( a )");
}

}  // namespace

// Toggles the shield in the enactor's left hand: one use holds it, the next lets go of it. The
// answer is false for a shield whose direct parent is not the enactor, such as one inside a
// carried container.
bool ShieldProto::useAction(ObjectID dObj, ObjectID enactor) {
    VERIFY_TEXT(isObject(dObj), "isObject( dObj )");
    VERIFY_TEXT(isActor(enactor), "isActor( enactor )");
    if (GameObject::objectAddress(dObj)->parentID != enactor)
        return false;
    GameObject* a = GameObject::objectAddress(enactor);
    const ObjectID right = actorRightHandObject(a);
    if (right != Nothing) {
        VERIFY_TEXT(isObject(right), "isObject( a->rightHandObject )");
        // A two-handed object in the right hand refuses the use, even one that would only put the
        // shield away.
        if (GameObject::protoAddress(right)->isTwoHanded(enactor))
            return false;
    }
    // Anything else in the left hand gives up its place here; `equipQuery`, by contrast, asks for
    // an empty hand.
    actorHoldInLeftHand(a, actorLeftHandObject(a) == dObj ? Nothing : dObj);
    return true;
}

int16_t ShieldProto::getWeaponSprite(ObjectID, int16_t frame) {
    return weaponSpriteFrame(spriteSet, frame);
}

void ShieldProto::initiateDefense(ObjectID defensiveObj, ObjectID defender, ObjectID attacker) {
    VERIFY_TEXT(isObject(defensiveObj), "isObject( defensiveObj )");
    VERIFY_TEXT(isActor(defender), "isActor( defender )");
    VERIFY_TEXT(isActor(attacker), "isActor( attacker )");
    startCombatMotion(CombatMotion::shieldParry, defender, attacker, defensiveObj);
}

bool ShieldProto::isInUse(ObjectID obj) {
    return isInHandOfPossessor(obj);
}

bool ShieldProto::equipQuery(ObjectID obj, ObjectID actor) {
    verifyEquipping(this, obj, actor);
    const GameObject* a = GameObject::objectAddress(actor);
    if (actorLeftHandObject(a) != Nothing)
        return false;
    const ObjectID right = actorRightHandObject(a);
    return right == Nothing || !GameObject::protoAddress(right)->isTwoHanded(actor);
}

uint8_t ShieldProto::weaponSkillLevel(ObjectID wielder, uint8_t& remainder) {
    // `afterStrike` passes the same skill number, so the level read here is that of the skill
    // which gets the points.
    return skillLevel(wielder, kSkillShields, remainder);
}

void ShieldProto::afterStrike(ObjectID enactor, int16_t points) {
    practise(enactor, kSkillShields, points);
}

bool ArmourProto::useAction(ObjectID dObj, ObjectID enactor) {
    VERIFY_TEXT(isObject(dObj), "isObject( dObj )");
    VERIFY_TEXT(isActor(enactor), "isActor( enactor )");
    VERIFY_TEXT(GameObject::protoAddress(dObj) == this, "obj->proto() == this");
    if (GameObject::objectAddress(dObj)->parentID != enactor)
        return false;
    GameObject* a = GameObject::objectAddress(enactor);
    // The prototype's `armourPlace` decides where the object goes: if it is already worn there the
    // place is emptied, otherwise it takes over from whatever was worn.
    actorWear(a, actorArmourObject(a, armourPlace) == dObj ? Nothing : dObj, armourPlace);
    updateContainerViews(enactor);
    return true;
}

// Divides first, then subtracts: with a divisor of 2 and an absorption of 3, 20 points become 10
// and then 7. A divisor of 0 means no division. The comparison gives 0 where the absorption is
// larger than what remains, since the narrowed difference would otherwise wrap to a large value.
uint8_t ArmourProto::absorbDamage(uint8_t amount) {
    const uint8_t reduced = damageDivisor != 0 ? uint8_t(amount / damageDivisor) : amount;
    return damageAbsorption < reduced ? uint8_t(reduced - damageAbsorption) : 0;
}

// Compares the object with what its possessor wears in every place; armour that nobody possesses
// is not in use.
bool ArmourProto::isInUse(ObjectID obj) {
    const ObjectID owner = GameObject::objectAddress(obj)->possessor();
    if (owner == Nothing)
        return false;
    const GameObject* a = GameObject::objectAddress(owner);
    for (int place = 0; place < kArmourPlaces; place++)
        if (actorArmourObject(a, place) == obj)
            return true;
    return false;
}

bool ArmourProto::equipQuery(ObjectID obj, ObjectID actor) {
    verifyEquipping(this, obj, actor);
    return actorArmourObject(GameObject::objectAddress(actor), armourPlace) == Nothing;
}
