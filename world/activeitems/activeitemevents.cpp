// The four events of an active item instance: use, an object arriving on it,
// an object leaving it, and a key applied to it. Each offers itself to the
// item's script first; the script's answer decides whether the built-in
// behaviour of the item's kind follows.
#include "core/errors/errors.h"
#include "core/resources/resfile.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/script.h"
#include "objects/neighbours/world.h"
#include "objects/searches/iterators.h"
#include "world/activeitems/tileactivity.h"
#include "world/map/tile.h"
#include "world/neighbours/actors.h"
#include "world/neighbours/sound.h"

namespace {

// The script methods of the events.
enum ItemMethod : int16_t {
    methodUse = 14,
    methodArrival = 15,
    methodDeparture = 16,
    methodKey = 17,
    methodArrivalAsked = 18,
};

// What a finished script answers.
constexpr int16_t kAnswerDone = 1;
constexpr int16_t kAnswerGoOn = 2;

constexpr uint8_t kDoorOpen = 3;

// Runs the item's method for an event; true when the script ran to its end,
// its answer then in `answer`. The block holds the item's id, the enactor,
// the event's object or key number, and for use, arrival and departure the
// item's values D, A, B and C.
bool askScript(const ActiveItem& item, int16_t method, ObjectID enactor, int16_t third,
               int16_t& answer) {
    if (item.scriptClassID == 0)
        return false;
    ScriptArgs args;
    args.word[0] = int16_t(item.thisID());
    args.word[1] = int16_t(enactor);
    args.word[2] = third;
    if (method >= methodUse && method <= methodDeparture) {
        args.word[3] = item.instance.worldNum;
        args.word[4] = int16_t(item.instance.targetU);
        args.word[5] = int16_t(item.instance.targetV);
        args.word[6] = item.instance.targetZ;
    }
    if (runActiveItemMethod(item.thisID(), method, args) != kScriptFinished)
        return false;
    answer = args.word[14];
    return true;
}

bool isCenterActor(ObjectID obj) {
    const GameObject* center = getCenterActor();
    return center != nullptr && center->thisID() == obj;
}

// Whether an object other than `obj` stands on the item's trigger: one in
// its footprint that names the item and carries the trigger flag.
bool othersOnTrigger(const ActiveItem& item, ObjectID obj) {
    const ActiveItem* group = item.getGroup();
    if (!group)
        return false;
    const int16_t u = item.instance.u, v = item.instance.v;
    RectangularObjectIterator iter(
        static_cast<GameWorld*>(GameObject::objectAddress(item.getWorldID())),
        {int16_t(u << kTileShift), int16_t(v << kTileShift), 0},
        {int16_t((u + group->group.uSize) << kTileShift),
         int16_t((v + group->group.vSize) << kTileShift), 0});
    const ActiveItemID id = item.thisID();
    GameObject* other = nullptr;
    for (ObjectID found = iter.first(&other); found != Nothing; found = iter.next(&other))
        if (found != obj && other->currentTAG == id && (other->objectFlags & isOnTrigger))
            return true;
    return false;
}

}  // namespace

void ActiveItem::playTAGSound(uint8_t n) const {
    playSoundAt(MAKE_ID('T', 'A', 'G', char(n)), getInstanceLocation());
}

bool ActiveItem::use(ObjectID enactor) {
    int16_t answer = 0;
    if (askScript(*this, methodUse, enactor, 0, answer) && answer != kAnswerGoOn)
        return answer == kAnswerDone;
    switch (kind()) {
        case kindToggle:
            setState(getState() == 0 ? 1 : 0);
            return true;
        case kindDoor:
            if (getState() < kDoorOpen) {
                if (instance.flags & kLocked) {
                    playTAGSound(1);
                    return false;
                }
                TileActivityTask::openTAG(this);
                playTAGSound(4);
            } else {
                TileActivityTask::closeTAG(this);
                playTAGSound(5);
            }
            return true;
        default:
            return true;
    }
}

bool ActiveItem::triggerEnter(ObjectID enactor, ObjectID obj) {
    VERIFY_TEXT(obj != Nothing, "objID != Nothing");
    const bool transport = kind() == kindTransport;
    if (transport && !isCenterActor(obj))
        return true;
    int16_t answer = 0;
    if (askScript(*this, methodArrivalAsked, enactor, int16_t(obj), answer) && answer == 0)
        return true;
    GameObject::objectAddress(obj)->objectFlags |= isOnTrigger;
    if (othersOnTrigger(*this, obj))
        return true;
    if (askScript(*this, methodArrival, enactor, int16_t(obj), answer) && answer != kAnswerGoOn)
        return answer == kAnswerDone;
    if (transport)
        transportCenterBand(
            {{int16_t((instance.targetU << kTileShift) + 8),
              int16_t((instance.targetV << kTileShift) + 8), int16_t(instance.targetZ << 3)},
             ObjectID(WorldBaseID + instance.worldNum)});
    return true;
}

bool ActiveItem::triggerLeave(ObjectID enactor, ObjectID obj) {
    VERIFY_TEXT(obj != Nothing, "objID != Nothing");
    GameObject::objectAddress(obj)->objectFlags &= uint16_t(~isOnTrigger);
    if (othersOnTrigger(*this, obj))
        return true;
    int16_t answer = 0;
    return !(askScript(*this, methodDeparture, enactor, int16_t(obj), answer) && answer == 0);
}

bool ActiveItem::acceptLockToggle(ObjectID enactor, uint8_t keyCode) {
    int16_t answer = 0;
    if (askScript(*this, methodKey, enactor, keyCode, answer) && answer != kAnswerGoOn)
        return answer == kAnswerDone;
    if (kind() != kindDoor)
        return true;
    if (keyCode != (instance.flags & kKeyMask)) {
        playTAGSound(2);
        return false;
    }
    playTAGSound(3);
    if (instance.flags & kLocked) {
        instance.flags &= uint16_t(~kLocked);
    } else {
        if (getState() != 0)
            return false;
        instance.flags |= kLocked;
    }
    return true;
}

// What the game objects ask of the items they touch.
bool activeItemTriggerEnter(ActiveItemID item, ObjectID enactor, ObjectID obj) {
    ActiveItem* tai = ActiveItem::activeItemAddress(item);
    return tai != nullptr && tai->triggerEnter(enactor, obj);
}

void activeItemTriggerLeave(ActiveItemID item, ObjectID enactor, ObjectID obj) {
    if (ActiveItem* tai = ActiveItem::activeItemAddress(item))
        tai->triggerLeave(enactor, obj);
}

int16_t activeItemAcceptLockToggle(ActiveItemID item, ObjectID enactor, uint8_t keyCode) {
    ActiveItem* tai = ActiveItem::activeItemAddress(item);
    return tai != nullptr && tai->acceptLockToggle(enactor, keyCode) ? 1 : 0;
}
