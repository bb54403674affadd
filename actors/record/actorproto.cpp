// What actors do in the prototype operations that read their records: a dead
// actor is opened like a container, an actor carries within its bulk and its
// brawn, and what is given to it goes to its script first.
#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/screens.h"
#include "objects/prototypes/protoclasses.h"
#include "objects/prototypes/stacksplit.h"
#include "objects/scriptanswer.h"

namespace {

constexpr int16_t kTalkMethod = 136;
// The talk method's topic when the actor is spoken to.
constexpr int16_t kSpokenToTopic = 3;
constexpr int16_t kGiftMethod = 137;
// An idea given to an actor: a topic, when its prototype says it may be.
constexpr uint16_t kTopicIdea = 0x200;

// An actor event: word 0 the actor, 2 the enactor, 3 and 4 the direct and
// indirect objects, 10 the value. Answers the script's answer.
int16_t runActorEvent(int16_t method, ObjectID self, ObjectID enactor, ObjectID direct,
                      ObjectID indirect, int16_t value) {
    ScriptArgs args = eventArgs(self, enactor, direct, indirect, value);
    return scriptAnswer(runObjectMethod(self, method, args), args);
}

// Where an item was held by the actor: a hand or an armour place.
struct HeldPlace {
    enum Kind { none, left, right, armour } kind = none;
    int place = 0;
};

HeldPlace heldPlace(Actor* a, ObjectID item) {
    if (actorLeftHandObject(a) == item)
        return {HeldPlace::left};
    if (actorRightHandObject(a) == item)
        return {HeldPlace::right};
    for (int place = 0; place < ARMOR_COUNT; place++)
        if (actorArmourObject(a, place) == item)
            return {HeldPlace::armour, place};
    return {};
}

void holdAgain(Actor* a, ObjectID item, const HeldPlace& held) {
    if (held.kind == HeldPlace::left)
        actorHoldInLeftHand(a, item);
    else if (held.kind == HeldPlace::right)
        actorHoldInRightHand(a, item);
    else if (held.kind == HeldPlace::armour)
        actorWear(a, item, held.place);
}

}  // namespace

bool ActorProto::canContain(ObjectID dObj, ObjectID item) {
    if (isActor(item))
        return false;
    const GameObject* obj = GameObject::objectAddress(item);
    return !(obj->containmentSet() & isIntangible) || obj->possessor() == dObj;
}

bool ActorProto::useAction(ObjectID dObj, ObjectID enactor) {
    if (!actorCast(dObj)->isDead())
        return false;
    if (actorCast(dObj)->objectFlags & isOpen)
        return close(dObj, enactor);
    return open(dObj, enactor);
}

uint8_t ActorProto::useActor(ObjectID dObj, ObjectID enactor) {
    return uint8_t(runActorEvent(kTalkMethod, dObj, enactor, Nothing, Nothing, kSpokenToTopic));
}

bool ActorProto::canOpen(ObjectID dObj, ObjectID) {
    return actorCast(dObj)->isDead();
}

bool ActorProto::openAction(ObjectID dObj, ObjectID) {
    Actor* a = actorCast(dObj);
    VERIFY_TEXT(!(a->objectFlags & (isOpen | isLocked)),
                "!dObjPtr->isOpen() && !dObjPtr->isLocked()");
    requestContainerOpen(dObj);
    a->objectFlags |= isOpen;
    return true;
}

bool ActorProto::closeAction(ObjectID dObj, ObjectID) {
    Actor* a = actorCast(dObj);
    VERIFY_TEXT(a->objectFlags & isOpen, "dObjPtr->isOpen()");
    const bool hadNode = requestContainerClose(dObj);
    VERIFY_TEXT(hadNode, "cn");
    a->objectFlags &= uint16_t(~isOpen);
    return true;
}

bool ActorProto::acceptDropAction(ObjectID dObj, ObjectID enactor, ObjectID item, int16_t count) {
    Actor* a = actorCast(dObj);
    if (a->isDead()) {
        a->dropBeside(item, count);
        return true;
    }
    GameObject* obj = GameObject::objectAddress(item);
    if (obj->possessor() == dObj)
        return true;
    ProtoObj* itemProto = obj->proto();
    if (obj->containmentSet() & isIntangible) {
        if (obj->containmentSet() & kTopicIdea)
            runActorEvent(kTalkMethod, dObj, enactor, item, dObj,
                          static_cast<int16_t>(itemProto->lockType + 3));
        return true;
    }
    const int16_t answer = runActorEvent(kGiftMethod, dObj, enactor, item, dObj, count);
    if (answer != kNotHandled)
        return answer == 1;
    if (!a->insertObject(enactor, item, true, count))
        a->dropBeside(item, count);
    return true;
}

bool ActorProto::acceptInsertionAtAction(ObjectID dObj, ObjectID, ObjectID item,
                                         const TilePoint& where, int16_t count) {
    VERIFY_TEXT(isObject(item), "isObject( item )");
    GameObject* obj = GameObject::objectAddress(item);
    const Location kept = obj->getFullLocation();
    // Splitting a stack leaves the held record where it is: its place is
    // the same before the split as after.
    Actor* a = actorCast(dObj);
    const HeldPlace held = heldPlace(a, item);
    GameObject* rest = nullptr;
    if (!splitOff(obj, count, kept, rest))
        return false;
    const bool fits = moveInWhereRoom(obj, *this, {where, dObj}, kept, rest);
    holdAgain(a, item, held);
    return fits;
}

bool ActorProto::updateState(ObjectID obj) {
    if (isActor(obj) && !actorUpdateState(GameObject::objectAddress(obj)))
        return true;
    return ProtoObj::updateState(obj);
}

bool ActorProto::canFitBulk(ObjectID actor, ObjectID item) {
    const GameObject* obj = GameObject::objectAddress(item);
    return bulkCapacity() >= GameObject::objectAddress(actor)->totalContainedBulk() +
                                 itemCount(obj) * obj->proto()->bulk;
}

bool ActorProto::canFitMass(ObjectID actor, ObjectID item) {
    VERIFY_TEXT(isActor(actor), "isActor( container )");
    const GameObject* obj = GameObject::objectAddress(item);
    return massCapacity(actor) >= GameObject::objectAddress(actor)->totalContainedMass() +
                                      obj->totalContainedMass() +
                                      itemCount(obj) * obj->proto()->mass;
}

uint16_t ActorProto::massCapacity(ObjectID actor) {
    const uint8_t brawn = actorCast(actor)->effStats.skills[skillIDBrawn];
    return static_cast<uint16_t>((brawn / 5 + 1) * 10 + 100);
}
