// The concrete hunts: to be near a location, an object or an actor, to
// possess an object, and the hunt for an actor with an object, which finds
// nothing. The last three kinds are made only by loading a saved game.
#include <algorithm>

#include "actors/tasks/goawaytasks.h"
#include "actors/tasks/hunttasks.h"
#include "actors/tasks/taskrefs.h"
#include "actors/tasks/tasktypes.h"
#include "core/files/chunkio.h"
#include "objects/store/references.h"

namespace {

// Closer to an actor than this is too close.
constexpr int16_t kTooClose = 12;
// The least range must stay above kTooClose. With 16 against 12 there is a ring where the actor is
// near enough yet not too close; a range of 8 would leave no such place, and the actor would
// approach and retreat in turn.
constexpr int16_t kMinActorRange = 16;

// NowherePoint stands for having no target, which must not be measured as a distance.
bool withinRange(Actor* a, const TilePoint& loc, int16_t range) {
    return loc != NowherePoint && a->inRange(loc, range);
}

}  // namespace

void HuntToBeNearLocationTask::describe(ChunkIO& io) {
    HuntLocationTask::describe(io);
    io.field(range);
    io.field(targetEvaluateCtr);
}

// Compares what is hunted, not how far the hunt has got: the current target and the counter are
// left out.
bool HuntToBeNearLocationTask::operator==(const Task& other) const {
    if (other.getType() != huntToBeNearLocationTask)
        return false;
    const auto& t = static_cast<const HuntToBeNearLocationTask&>(other);
    return t.targetMem == targetMem && t.range == range;
}

// Searches when the counter is 0, then once in every kPlaceSearchInterval calls, and keeps the
// last place found in between. The counter is set before the decrement, so it does not go below 0.
void HuntToBeNearLocationTask::evaluateTarget() {
    if (targetEvaluateCtr == 0) {
        Actor* a = actor();
        // A tile or metatile search reads the cells past the map's edge too
        // (as metatile 1), and finds places there: the hunt heads for the
        // nearest place on the map.
        const TilePoint found = targetMem.where(a->world(), a->getLocation());
        // NowherePoint is passed on as it is; moving it onto the map would turn a failed search
        // into a real destination.
        currentTarget = found == NowherePoint ? found : heldOnMap(a, found);
        targetEvaluateCtr = kPlaceSearchInterval;
    }
    targetEvaluateCtr--;
}

bool HuntToBeNearLocationTask::atTarget() {
    return withinRange(actor(), currentTargetLoc(), range);
}

void HuntToBeNearObjectTask::describe(ChunkIO& io) {
    HuntObjectTask::describe(io);
    io.field(range);
    io.field(targetEvaluateCtr);
}

bool HuntToBeNearObjectTask::operator==(const Task& other) const {
    if (other.getType() != huntToBeNearObjectTask)
        return false;
    const auto& t = static_cast<const HuntToBeNearObjectTask&>(other);
    return t.targetMem == targetMem && t.range == range;
}

bool HuntToBeNearObjectTask::atTarget() {
    return withinRange(actor(), currentTargetLoc(), range);
}

void HuntToPossessTask::describe(ChunkIO& io) {
    HuntObjectTask::describe(io);
    io.field(targetEvaluateCtr);
    io.field(grab);
}

// The grab setting is not compared, so hunts for the same target that differ only in it count as
// equal.
bool HuntToPossessTask::operator==(const Task& other) const {
    return other.getType() == huntToPossessTask &&
           static_cast<const HuntToPossessTask&>(other).targetMem == targetMem;
}

// A target that no longer exists is not reached. With grab set, an object the actor already
// carries counts as reached whatever the range test says.
bool HuntToPossessTask::atTarget() {
    const GameObject* obj = thingAddress(currentTarget);
    if (!obj)
        return false;
    Actor* a = actor();
    return a->inRange(currentTargetLoc(), kActorReach) || (grab && a->isContaining(obj));
}

// Being within reach is not enough: the hunt succeeds only once the actor contains the object.
TaskResult HuntToPossessTask::atTargetEvaluate() {
    const GameObject* obj = thingAddress(currentTarget);
    return obj && actor()->isContaining(obj) ? taskSucceeded : taskNotDone;
}

HuntToBeNearActorTask::HuntToBeNearActorTask(TaskStack* s, const Target& at, int16_t r,
                                             bool tracking)
    : HuntActorTask(s, at, tracking), range(std::max(r, kMinActorRange)) {}

// A failure in the base class leaves the sub-task unclaimed. Otherwise goAway must be acceptable
// as a task of the one type listed.
bool HuntToBeNearActorTask::fixup() {
    return HuntActorTask::fixup() && claimSubTask(stack, goAway, {goAwayFromObjectTask});
}

void HuntToBeNearActorTask::describe(ChunkIO& io) {
    HuntActorTask::describe(io);
    io.field(goAway);
    io.field(range);
    io.field(targetEvaluateCtr);
}

// Only the track bit of the flags is compared, since goAway, the counter and the current target
// change while the same hunt runs.
bool HuntToBeNearActorTask::operator==(const Task& other) const {
    if (other.getType() != huntToBeNearActorTask)
        return false;
    const auto& t = static_cast<const HuntToBeNearActorTask&>(other);
    return t.targetMem == targetMem && (t.actorFlags & track) == (actorFlags & track) &&
           t.range == range;
}

// Takes the first of up to 16 candidates that the actor senses, or simply the first when tracking.
// If none qualifies the previous target stays, unlike in HuntToKillTask::chooseOpponent, which
// then clears it.
void HuntToBeNearActorTask::evaluateTarget() {
    if (targetEvaluateCtr == 0) {
        Actor* a = actor();
        GameObject* found[16];
        int16_t dists[16];
        TargetActorArray taa{16, 0, found, dists};
        targetMem.actors(a->world(), a->getLocation(), taa);
        for (int16_t i = 0; i < taa.count; i++) {
            if ((actorFlags & track) || sensesActor(actor(), found[i]->thisID())) {
                retarget(asActor(found[i]));
                break;
            }
        }
        targetEvaluateCtr = kActorSearchInterval;
    }
    targetEvaluateCtr--;
}

// This test has a side effect: once the target is out of range, a retreat still under way is
// dropped, so that it does not work against the approach.
bool HuntToBeNearActorTask::atTarget() {
    if (withinRange(actor(), currentTargetLoc(), range))
        return true;
    dropSubTask(goAway);
    return false;
}

void HuntToBeNearActorTask::atTargetAbort() {
    dropSubTask(goAway);
}

// With a range of 16, a target at distance 14 ends the hunt in success, while one at 5 leaves it
// undone so that atTargetUpdate can back away.
TaskResult HuntToBeNearActorTask::atTargetEvaluate() {
    if (actor()->inRange(currentTargetLoc(), kTooClose))
        return taskNotDone;
    dropSubTask(goAway);
    return taskSucceeded;
}

// The distance is tested again before each step, so the retreat stops as soon as the actor is far
// enough off.
TaskResult HuntToBeNearActorTask::atTargetUpdate() {
    if (!actor()->inRange(currentTargetLoc(), kTooClose)) {
        dropSubTask(goAway);
        return taskSucceeded;
    }
    // Only the id is kept, and NoTask means no retreat is running. Without this test each update
    // would make another task.
    if (goAway == NoTask)
        goAway = subTaskID(new GoAwayFromObjectTask(stack, target(), false));
    // The id is looked up afresh for each step, and nothing is updated if it yields no task.
    if (Task* g = subTaskOf(goAway))
        g->update();
    return taskNotDone;
}

// Having no object is valid, but an id that is set must still lead to a thing.
bool HuntActorWithObjectTask::fixup() {
    return HuntActorTask::fixup() && (object == Nothing || thingAddress(object));
}

void HuntActorWithObjectTask::describe(ChunkIO& io) {
    HuntActorTask::describe(io);
    object = io.ref(FieldKind::Thing, object, Nothing);
}

bool HuntActorWithObjectTask::operator==(const Task& other) const {
    if (other.getType() != huntActorWithObjectTask)
        return false;
    const auto& t = static_cast<const HuntActorWithObjectTask&>(other);
    return t.targetMem == targetMem && (t.actorFlags & track) == (actorFlags & track) &&
           t.object == object;
}

// Clearing the id keeps the task from holding on to an object that is gone, and Nothing is a value
// that fixup accepts.
void HuntActorWithObjectTask::forget(ObjectID gone) {
    HuntActorTask::forget(gone);
    if (object == gone)
        object = Nothing;
}

Task* newHuntToBeNearLocationTask(TaskStack* stack, const Target& target, int16_t range) {
    return new HuntToBeNearLocationTask(stack, target, range);
}

// The constructor raises a range below 16 to 16, so the hunt may stop farther off than asked.
Task* newHuntToBeNearActorTask(TaskStack* stack, const Target& target, int16_t range, bool track) {
    return new HuntToBeNearActorTask(stack, target, range, track);
}
