// Stand-in for the hands, armour places, skills and animations of actors
// until the actor records land: kept in a table beside the records; every
// actor has an appearance and every animation, and skills of 0.
#include <map>

#include "objects/neighbours.h"

namespace {

struct Equipment {
    ObjectID left = Nothing;
    ObjectID right = Nothing;
    ObjectID armour[kArmourPlaces] = {};
};
std::map<ObjectID, Equipment> equipment;

Equipment& of(const GameObject* actor) {
    return equipment[actor->thisID()];
}

}  // namespace

ObjectID actorLeftHandObject(const GameObject* actor) {
    return of(actor).left;
}
ObjectID actorRightHandObject(const GameObject* actor) {
    return of(actor).right;
}
void actorHoldInLeftHand(GameObject* actor, ObjectID obj) {
    of(actor).left = obj;
}
void actorHoldInRightHand(GameObject* actor, ObjectID obj) {
    of(actor).right = obj;
}
ObjectID actorArmourObject(const GameObject* actor, int place) {
    return place >= 0 && place < kArmourPlaces ? of(actor).armour[place] : Nothing;
}
void actorWear(GameObject* actor, ObjectID obj, int place) {
    if (place >= 0 && place < kArmourPlaces)
        of(actor).armour[place] = obj;
}
uint8_t actorSkill(const GameObject*, int) {
    return 0;
}
bool actorHasAppearance(const GameObject*) {
    return true;
}
bool actorHasAnimation(const GameObject*, int16_t) {
    return true;
}
