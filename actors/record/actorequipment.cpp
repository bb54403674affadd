// What an actor holds in its hands and wears in its armour places, its
// current skills, and the animations its appearance offers.
#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "objects/neighbours/actors.h"
#include "world/neighbours/actors.h"

namespace {

// Lets code that holds an actor only as a GameObject read and change what it holds, wears and can
// do. The record helpers downcast without a check, so the object passed in must be an actor. Reads
// come straight from the record's fields, while changes go through the Actor's own methods.
const Actor* record(const GameObject* actor) {
    return static_cast<const Actor*>(actor);
}
Actor* record(GameObject* actor) {
    return static_cast<Actor*>(actor);
}

}  // namespace

// The bounds check on places uses ARMOR_COUNT, so code that counts by kArmourPlaces stays within
// it only while both are equal.
static_assert(kArmourPlaces == ARMOR_COUNT);

ObjectID actorLeftHandObject(const GameObject* actor) {
    return record(actor)->leftHandObject;
}

ObjectID actorRightHandObject(const GameObject* actor) {
    return record(actor)->rightHandObject;
}

void actorHoldInLeftHand(GameObject* actor, ObjectID obj) {
    record(actor)->holdInLeftHand(obj);
}

void actorHoldInRightHand(GameObject* actor, ObjectID obj) {
    record(actor)->holdInRightHand(obj);
}

ObjectID actorArmourObject(const GameObject* actor, int place) {
    // A place out of range answers Nothing, just as an empty place does.
    return place >= 0 && place < ARMOR_COUNT ? record(actor)->armorObjects[place] : Nothing;
}

void actorWear(GameObject* actor, ObjectID obj, int place) {
    record(actor)->wear(obj, place);
}

uint8_t actorSkill(const GameObject* actor, int skill) {
    // Reads the effective skill, not the prototype's base value.
    return skill >= 0 && skill < kSkillCount ? record(actor)->effStats.skills[skill] : 0;
}

bool actorHasAppearance(const GameObject* actor) {
    return actorAppearance(actor) != nullptr;
}

bool actorHasAnimation(const GameObject* actor, int16_t animation) {
    return record(actor)->isAnimationAvailable(animation, true);
}
