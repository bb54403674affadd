#include "objects/updates/objectupdates.h"

#include <algorithm>

#include "core/errors/errors.h"
#include "core/random.h"
#include "objects/prototypes/protos.h"
#include "objects/store/objects.h"

int32_t objectStateIndex = 0;
int32_t actorStateIndex = 0;
int16_t activeObjectsPaused = 0;
int16_t objectStatesPaused = 0;

namespace {

// One object of every hundred and one actor of every fifty each step.
constexpr int16_t kObjectsPerUpdate = 100;
constexpr int16_t kActorsPerUpdate = 50;
// The recycling chance is one in half the free records, at least one in 60.
constexpr int16_t kMostRecycleOdds = 60;

// The record at the rotating position, which then moves on by one.
int32_t takeTurn(int32_t& position, int16_t count) {
    const int32_t at = position;
    if (++position >= count)
        position = 0;
    return at;
}

// An expendable object lying idle on the ground is now and then thrown away
// to free its record; the fewer records are free, the likelier. With fewer
// than two free records the odds would be one in none, so nothing is
// recycled then.
void maybeRecycle(GameObject* obj) {
    if (!(obj->objectFlags & isExpendable) || (obj->objectFlags & isActivated) ||
        !isWorld(obj->parentID))
        return;
    const int16_t odds = std::min<int16_t>(int16_t(objectLimboCount / 2), kMostRecycleOdds);
    if (odds >= 1 && qzv2::rand() % odds == 0)
        obj->deleteObjectRecursive();
}

}  // namespace

void updateObjectStates() {
    if (objectStatesPaused)
        return;
    const int16_t objects = objectCount / kObjectsPerUpdate;
    for (int16_t i = 0; i < objects; i++) {
        GameObject* obj = objectList + takeTurn(objectStateIndex, objectCount);
        if (obj->parentID <= ImportantLimbo)
            continue;
        ProtoObj* proto = obj->proto();
        VERIFY_TEXT(proto != nullptr, "obj->proto()");
        maybeRecycle(obj);
        // A recycled record is free: its update could delete it again.
        if (obj->parentID <= ImportantLimbo)
            continue;
        proto->updateState(obj->thisID());
    }
    const int16_t actors = actorCount / kActorsPerUpdate;
    for (int16_t i = 0; i < actors; i++) {
        auto* a = reinterpret_cast<GameObject*>(actorList + takeTurn(actorStateIndex, actorCount) *
                                                                kActorRecordSize);
        if (a->parentID <= ImportantLimbo)
            continue;
        ProtoObj* proto = a->proto();
        VERIFY_TEXT(proto != nullptr, "a->proto()");
        proto->updateState(a->thisID());
    }
}

void pauseObjectStates() {
    objectStatesPaused = 1;
}
void resumeObjectStates() {
    objectStatesPaused = 0;
}

void updateActiveObjects() {
    if (activeObjectsPaused)
        return;
    for (int16_t i = 0; i < objectCount; i++) {
        GameObject* obj = objectList + i;
        if (isWorld(obj->parentID) && (obj->objectFlags & isActivated))
            obj->updateOnTerrain();
    }
}

void pauseActiveObjects() {
    activeObjectsPaused = 1;
}
void resumeActiveObjects() {
    activeObjectsPaused = 0;
}
