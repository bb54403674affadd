// An actor's own moves in a fight: its body as a weapon, the attack with
// what it holds, the defence against a swing, its death and what it leaves
// behind, and what it holds in its hands and wears.
#include "actors/actormodes.h"
#include "actors/neighbours/motion.h"
#include "actors/neighbours/screens.h"
#include "actors/party/player.h"
#include "actors/tasks/task.h"
#include "core/errors/errors.h"
#include "core/random.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/magic.h"
#include "objects/neighbours/motion.h"
#include "objects/neighbours/screens.h"
#include "objects/neighbours/sound.h"
#include "objects/prototypes/protoclasses.h"
#include "world/map/tilegeometry.h"

namespace {

// Prototype flags that choose the hit sound a body makes when struck.
constexpr uint16_t kSilentWhenHit = 0x2000;
constexpr uint16_t kSecondHitSound = 0x1000;

// Where the attacker stands seen from the actor, 0 in front counting round.
int16_t relativeDirection(const Actor* a, const GameObject* attacker) {
    // Both directions run from 0 to 7, and the mask wraps a negative difference back into that
    // range: an attacker toward direction 1 of an actor facing 6 gives -5, which becomes 3.
    // canBlockFrom verifies that it is given 0 to 7.
    return int16_t((directionToward(a, attacker->getLocation()) - a->currentFacing) & 7);
}

}  // namespace

// Used when the attacker's own body is the weapon. An actor without an appearance swings
// one-handed without being asked for an animation; one that has an appearance but neither stance
// starts no motion.
void ActorProto::initiateAttack(ObjectID attacker, ObjectID target) {
    const Actor* a = actorCast(attacker);
    if (!actorHasAppearance(a) || a->isAnimationAvailable(kOneHandedStance))
        startCombatMotion(CombatMotion::oneHandedSwing, attacker, target);
    else if (a->isAnimationAvailable(kTwoHandedStance))
        startCombatMotion(CombatMotion::twoHandedSwing, attacker, target);
}

// Here dObj is the body that strikes and item is what it strikes, so the two change places in the
// call to acceptStrike. An actor that blocks the blow reports true just as one that is hit does,
// which leaves the sound at the end for a miss.
bool ActorProto::strikeAction(ObjectID dObj, ObjectID enactor, ObjectID item) {
    VERIFY_TEXT(isActor(enactor), "isActor( enactor )");
    VERIFY_TEXT(isObjectOrActor(item), "isObject( item ) || isActor( item )");
    uint8_t remainder;
    const uint8_t level = skillLevel(enactor, skillIDBludgeon, remainder);
    if (GameObject::protoAddress(item)->acceptStrike(item, enactor, dObj, level))
        return true;
    if (const uint8_t* sounds = protoSounds(this))
        playCombatSound(sounds[3], GameObject::objectAddress(enactor)->getWorldLocation());
    return false;
}

bool ActorProto::damageAction(ObjectID dObj, ObjectID enactor, ObjectID target) {
    return strikeDamage(this, dObj, enactor, target);
}

// The silent flag wins over the second sound. playPain tests the same bit, 0x2000, to make an
// actor cry out at any damage, so changing the flag on a prototype alters both sounds.
uint8_t ActorProto::getHitSound(const uint8_t* entry) {
    if (flags & kSilentWhenHit)
        return 0;
    return flags & kSecondHitSound ? entry[1] : entry[0];
}

// Trains the skill that strikeAction reads for its level, so the two must name the same one.
void ActorProto::afterStrike(ObjectID actor, int16_t points) {
    practise(actor, skillIDBludgeon, points);
}

// With no weapon in hand offensiveObject returns the actor itself, and the call ends in
// ActorProto::initiateAttack.
void Actor::attack(GameObject* target) {
    GameObject* weapon = offensiveObject();
    weapon->proto()->initiateAttack(thisID(), target->thisID());
}

// The test keeps a motion that is not an attack on this target from being removed.
void Actor::stopAttack(GameObject* target) {
    if (actorIsAttacking(this, target))
        removeActorMotion(this);
}

// An actor still busy with an action makes no defence. The left hand's blocker is the primary when
// both hands hold one, and the right hand's is looked at only if the primary covers the direction;
// it then takes over one time in four. Dodging is left for when no held object serves.
void Actor::defendAgainst(Actor* attacker) {
    if (actionCounter != 0 || isDead())
        return;
    const int16_t dir = relativeDirection(this, attacker);
    GameObject* secondary;
    GameObject* primary = defensiveObjects(&secondary);
    GameObject* defence = nullptr;
    if (primary && canBlockFrom(primary, dir)) {
        defence = primary;
        if (secondary && canBlockFrom(secondary, dir) && (qzv2::rand() & 3) == 0)
            defence = secondary;
    }
    if (defence)
        defence->proto()->initiateDefense(defence->thisID(), thisID(), attacker->thisID());
    else if (isAnimationAvailable(kDodgeAnimation))
        startActorMotion(ActorMotion::dodge, this, attacker);
}

// Does nothing until the actor counts as dead. The script method runs first, while the actor still
// has its task, motion and leader.
void Actor::die() {
    if (!isDead())
        return;
    ProtoObj::runStdMethodWithValue(kMethodDied, thisID(), thisID(), Nothing, 0);
    abortActorTask(this);
    removeActorMotion(this);
    // The leader must be looked up and told before the field is cleared, or the band would keep a
    // dead follower.
    if (leader != 0) {
        Actor* l = getLeader();
        VERIFY_TEXT(l != nullptr, "isActor( leader )");
        l->removeFollower(this);
        leader = 0;
    }
    int16_t player;
    if (isPlayerActor(this, player))
        handlePlayerActorDeath(player);
}

void Actor::dropInventory() {
    for (ObjectID id = childID; id != Nothing;) {
        GameObject* obj = GameObject::objectAddress(id);
        // The next id is read now because deleting or dropping the object takes it out of this
        // chain.
        id = obj->siblingID;
        if (obj->containmentSet() & isIntangible)
            obj->deleteObjectRecursive();
        else
            dropBeside(obj->thisID(), obj->massCount);
    }
}

// Nothing empties the hand. Only the id is verified here, but offensiveObject insists that
// whatever the right hand holds is a weapon. The field is set first so that the views and
// enchantments are worked out from the new object.
void Actor::holdInRightHand(ObjectID obj) {
    VERIFY_TEXT(obj == Nothing || isObject(obj), "isObject( objID )");
    rightHandObject = obj;
    if (actsForPlayer(this))
        updateContainerViews(thisID());
    evalActorEnchantments(this);
}

// Unlike the right hand, this one may hold something that is no weapon, such as a shield:
// offensiveObject passes over it.
void Actor::holdInLeftHand(ObjectID obj) {
    VERIFY_TEXT(obj == Nothing || isObject(obj), "isObject( objID )");
    leftHandObject = obj;
    if (actsForPlayer(this))
        updateContainerViews(thisID());
    evalActorEnchantments(this);
}

// Nothing bares the place. The id is stored unchecked; totalArmorAttributes verifies it when the
// armour is next added up.
void Actor::wear(ObjectID obj, int place) {
    VERIFY_TEXT(place >= 0 && place < ARMOR_COUNT, "where < ARMOR_COUNT");
    armorObjects[place] = obj;
    if (actsForPlayer(this))
        updateContainerViews(thisID());
    evalActorEnchantments(this);
    if (actsForPlayer(this))
        updateArmorDisplay(thisID());
}
