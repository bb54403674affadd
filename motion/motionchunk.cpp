// The motion tasks' part of the game state, chunk MOTN: the active tasks in
// list order, each with the fields of its kind of motion. Objects are saved
// as ids, active items as item ids, the spell of a cast as its number; a
// path request is not saved, and a path-finding walk asks again.
#include "actors/record/actor.h"
#include "core/files/archive.h"
#include "core/files/savefile.h"
#include "motion/motion.h"
#include "motion/motionstate.h"
#include "motion/neighbours/magic.h"
#include "objects/prototypes/protoclasses.h"
#include "objects/store/locationio.h"
#include "objects/store/references.h"
#include "script/threads.h"
#include "world/activeitems/activeitem.h"

namespace {

constexpr const char* kNoBuffer = "Unable to allocate motion task archive buffer";

bool hasWalk(const MotionTask& t) {
    return t.motionType == motionWalk || t.resumeType == motionWalk;
}
bool hasPathPoints(const MotionTask& t) {
    return t.pathIndex >= 0 && t.pathIndex < t.pathCount;
}

// An object as its id, Nothing for none; a read id that names no object or
// actor makes the chunk bad, and once the game is in, one out of play.
void describeObject(ChunkIO& io, GameObject*& obj) {
    const ObjectID id = io.ref(FieldKind::Thing, obj ? obj->thisID() : Nothing, Nothing);
    if (!io.reading())
        return;
    obj = thingAddress(id);
    io.require(id == Nothing || obj);
}

// An active item as its item id, NoActiveItem for none.
void describeItem(ChunkIO& io, ActiveItem*& item) {
    const ActiveItemID id =
        io.ref(FieldKind::ActiveItem, item ? item->thisID() : NoActiveItem, NoActiveItem);
    if (!io.reading())
        return;
    item = id != NoActiveItem ? ActiveItem::activeItemAddress(id) : nullptr;
    io.require(id == NoActiveItem || item);
}

// A spell's prototype as its spell number, 255 for none.
void describeSpell(ChunkIO& io, ProtoObj*& proto) {
    const auto* spell = static_cast<SkillProto*>(proto);
    const uint8_t number = io.value(spell ? uint8_t(spell->spell()) : uint8_t(255));
    if (io.reading())
        proto = number == 255 ? nullptr : getSpellProto(number);
}

// The places of a task lie in the world in which its object moves.
ObjectID placeOwner(const MotionTask& t) {
    return t.object ? t.object->thisID() : Nothing;
}

void describePlace(ChunkIO& io, const MotionTask& t, TilePoint& p) {
    io.place(p, placeOwner(t));
}

// A target location: its point, then the world or the container it lies in,
// where a drop lands. A drop's lands somewhere; a use's or a cast's may lie
// in nothing.
void describeLocation(ChunkIO& io, const MotionTask& t, Location& loc, bool drop = false) {
    describePlace(io, t, loc);
    loc.context = drop ? io.ref(FieldKind::Landing, loc.context)
                       : io.ref(FieldKind::Landing, loc.context, Nothing);
}

// A walk's targets, tether, gait and the waypoints still ahead.
void describeWalk(ChunkIO& io, MotionTask& t) {
    describePlace(io, t, t.immediateLocation);
    describePlace(io, t, t.finalTarget);
    if (t.flags & motionTethered)
        io.rectangle(t.tetherMinU, t.tetherMinV, t.tetherMaxU, t.tetherMaxV, placeOwner(t));
    io.field(t.direction);
    io.field(t.pathIndex);
    io.field(t.pathCount);
    io.field(t.runDelay);
    if (t.flags & motionDirectionWalk)
        io.field(t.counter);
    io.require(io.ok());
    // The walk takes its waypoints from the index on, up to the count.
    io.require(t.pathIndex >= 0 && t.pathIndex <= t.pathCount && t.pathCount <= kMaxPathPoints &&
               t.direction <= 7);
    if (hasPathPoints(t))
        for (int i = t.pathIndex; i < t.pathCount; i++)
            describePlace(io, t, t.pathList[i]);
    // The waypoint taken last is not saved, yet the walk checks that it
    // reached it before it takes the next; it is the one headed for.
    if (io.reading() && t.pathIndex > 0)
        t.pathList[t.pathIndex - 1] = t.immediateLocation;
}

void describeFlight(ChunkIO& io, MotionTask& t) {
    describeVector(io, t.velocity);
    io.field(t.steps);
    io.field(t.uFraction);
    io.field(t.vFraction);
    io.field(t.uErrorTerm);
    io.field(t.vErrorTerm);
    if (t.motionType == motionShot) {
        describeObject(io, t.targetObj);
        describeObject(io, t.shooter);
    }
}

void describeUseOrDrop(ChunkIO& io, MotionTask& t) {
    const uint8_t type = t.motionType;
    describeObject(io, t.directObject);
    io.field(t.direction);
    if (type == motionUseObjectOnObject || type == motionDropObjectOnObject)
        describeObject(io, t.indirectObject);
    if (type == motionUseObjectOnTAG || type == motionDropObjectOnTAG)
        describeItem(io, t.useTAG);
    if (type == motionUseObjectOnLocation || type == motionDropObject ||
        type == motionDropObjectOnTAG)
        describeLocation(io, t, t.targetLoc, type != motionUseObjectOnLocation);
}

// A cast names its target twice: the second is the one kept.
void describeAttack(ChunkIO& io, MotionTask& t) {
    io.field(t.direction);
    io.field(t.combatChoice);
    describeObject(io, t.targetObj);
    if (t.motionType == motionCastSpell) {
        describeSpell(io, t.spellProto);
        describeObject(io, t.targetObj);
        describeItem(io, t.targetTAG);
        describeLocation(io, t, t.targetLoc);
    }
    io.field(t.counter);
}

void describeParry(ChunkIO& io, MotionTask& t) {
    io.field(t.direction);
    describeObject(io, t.directObject);
    describeObject(io, t.indirectObject);
    io.field(t.defenceFlags);
    io.field(t.counter);
    io.field(t.combatChoice);
}

// The fields of the task's kind of motion.
void describeKind(ChunkIO& io, MotionTask& t) {
    switch (t.motionType) {
        case motionThrown:
        case motionShot:
            describeFlight(io, t);
            break;
        case motionClimbUp:
        case motionClimbDown:
            describePlace(io, t, t.immediateLocation);
            break;
        case motionJump:
            describeVector(io, t.velocity);
            break;
        case motionTurn:
            io.field(t.direction);
            break;
        case motionTurnTowardObject:
            describeObject(io, t.targetObj);
            break;
        case motionWait:
            io.field(t.counter);
            break;
        case motionUseObject:
        case motionUseObjectOnObject:
        case motionUseObjectOnTAG:
        case motionUseObjectOnLocation:
        case motionDropObject:
        case motionDropObjectOnObject:
        case motionDropObjectOnTAG:
            describeUseOrDrop(io, t);
            break;
        case motionUseTAG:
            describeItem(io, t.useTAG);
            io.field(t.direction);
            break;
        case motionTwoHandedSwing:
        case motionOneHandedSwing:
        case motionFireProjectile:
        case motionCastSpell:
        case motionUseWand:
            describeAttack(io, t);
            break;
        case motionTwoHandedParry:
        case motionOneHandedParry:
        case motionShieldParry:
            describeParry(io, t);
            break;
        case motionDodge:
        case motionAcceptHit:
        case motionStagger:
            describeObject(io, t.directObject);
            io.field(t.counter);
            break;
        default:
            break;
    }
    io.require(io.ok());
    // The update steps through the eight directions and the six swings.
    io.require(t.direction <= 7 && t.combatChoice <= 5);
}

// Whether a motion of `type`, or one that resumes a walk, may move `obj`: a
// shot moves a missile, never an actor; a throw moves whatever falls; every
// other motion is an actor's. A deleted actor's motion stops, so an actor
// that moves is one in play.
bool motionSuits(uint8_t type, uint8_t resumeType, GameObject* obj) {
    if (isActor(obj) && !isActorInPlay(obj->thisID()))
        return false;
    if (type == motionShot)
        return !isActor(obj);
    if (resumeType == motionWalk)
        return isActor(obj);
    return type == motionThrown || type == 0 || isActor(obj);
}

// The pool's record for a task whose head was read into `head`: anything
// that names no moving object, kind or thread, or a kind that does not suit
// its object, makes the chunk bad.
MotionTask& placeTask(ChunkIO& io, const MotionTask& head) {
    io.require(io.ok());
    GameObject* obj = head.object;
    io.require(obj && head.motionType <= kLastMotionType && head.resumeType <= kLastMotionType &&
               head.thread >= -1 && head.thread < kThreadCount &&
               motionSuits(head.motionType, head.resumeType, obj));
    // One task an object: a second would leave the first unreachable.
    for (MotionTask* t = mTaskList.first(); t; t = mTaskList.next(t))
        io.require(t->object != obj);
    MotionTask* t = mTaskList.take();
    io.require(t != nullptr);
    t->object = obj;
    t->motionType = head.motionType;
    t->resumeType = head.resumeType;
    t->thread = head.thread;
    t->flags = head.flags;
    t->pathRequest = nullptr;
    if (Actor* a = asActor(obj))
        a->moveTask = uint32_t(mTaskList.index(t) + 1);
    return *t;
}

// One task: its kind, the kind it resumes, its thread, flags and object;
// then its walk when it walks or resumes walking, then its kind's fields.
// A task read goes into the pool's record it takes after its head.
void describeTask(ChunkIO& io, MotionTask& head) {
    io.field(head.motionType);
    io.field(head.resumeType);
    head.thread = io.ref(FieldKind::Thread, head.thread, int16_t{-1});
    io.field(head.flags);
    describeObject(io, head.object);
    MotionTask& t = io.reading() ? placeTask(io, head) : head;
    if (hasWalk(t))
        describeWalk(io, t);
    describeKind(io, t);
}

void describeTasks(ChunkIO& io) {
    auto count = int16_t(mTaskList.activeCount());
    io.field(count);
    io.require(io.ok() && count >= 0 && count <= MotionTaskList::kSize);
    if (io.reading()) {
        for (int16_t i = 0; i < count; i++) {
            MotionTask head;
            describeTask(io, head);
        }
        return;
    }
    for (MotionTask* t = mTaskList.first(); t; t = mTaskList.next(t))
        describeTask(io, *t);
}

}  // namespace

void saveMotionTasks(SaveGameWriter& writer) {
    saveChunk(writer, chunkId("MOTN"), kNoBuffer, describeTasks);
}

bool motionsAgreeWithObjects() {
    for (MotionTask* t = mTaskList.first(); t; t = mTaskList.next(t))
        if (!(t->object->objectFlags & isMoving))
            return false;
    return true;
}

void loadMotionTasks(SaveGameReader& saveGame) {
    if (saveGame.getChunkSize() == 0) {
        mTaskList.init();
        return;
    }
    loadChunk(saveGame, ArchiveBuffer::kAnySize, kNoBuffer, [](ChunkIO& io) {
        mTaskList.init();
        describeTasks(io);
    });
}
