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

// The bytes of one task, as `writeTask` writes them.
int32_t taskSize(const MotionTask& t) {
    int32_t size = 8;
    if (hasWalk(t)) {
        size += 12 + 1 + 6;
        if (t.flags & motionTethered)
            size += 8;
        if (t.flags & motionDirectionWalk)
            size += 2;
        if (hasPathPoints(t))
            size += 6 * (t.pathCount - t.pathIndex);
    }
    switch (t.motionType) {
        case motionThrown:
            return size + 16;
        case motionShot:
            return size + 20;
        case motionClimbUp:
        case motionClimbDown:
        case motionJump:
            return size + 6;
        case motionTurn:
            return size + 1;
        case motionTurnTowardObject:
        case motionWait:
            return size + 2;
        case motionUseObject:
        case motionUseObjectOnObject:
        case motionUseObjectOnTAG:
        case motionUseObjectOnLocation:
        case motionDropObject:
        case motionDropObjectOnObject:
        case motionDropObjectOnTAG: {
            const uint8_t type = t.motionType;
            size += 3;
            if (type == motionUseObjectOnObject || type == motionDropObjectOnObject ||
                type == motionUseObjectOnTAG || type == motionDropObjectOnTAG)
                size += 2;
            if (type == motionUseObjectOnLocation || type == motionDropObject ||
                type == motionDropObjectOnTAG)
                size += 8;
            return size;
        }
        case motionUseTAG:
            return size + 3;
        case motionTwoHandedSwing:
        case motionOneHandedSwing:
        case motionFireProjectile:
        case motionCastSpell:
        case motionUseWand:
            return size + 6 + (t.motionType == motionCastSpell ? 13 : 0);
        case motionTwoHandedParry:
        case motionOneHandedParry:
        case motionShieldParry:
            return size + 9;
        case motionDodge:
        case motionAcceptHit:
        case motionStagger:
            return size + 4;
        default:
            return size;
    }
}

ObjectID idOf(const GameObject* obj) {
    return obj ? obj->thisID() : Nothing;
}
ActiveItemID idOf(const ActiveItem* item) {
    return item ? item->thisID() : NoActiveItem;
}

void putPoint(ByteWriter& out, const TilePoint& p) {
    out.u16(uint16_t(p.u));
    out.u16(uint16_t(p.v));
    out.u16(uint16_t(p.z));
}
void putLocation(ByteWriter& out, const Location& loc) {
    putPoint(out, loc);
    out.u16(loc.context);
}

void writeTask(ByteWriter& out, const MotionTask& t) {
    out.u8(t.motionType);
    out.u8(t.resumeType);
    out.u16(uint16_t(t.thread));
    out.u16(t.flags);
    out.u16(idOf(t.object));
    if (hasWalk(t)) {
        putPoint(out, t.immediateLocation);
        putPoint(out, t.finalTarget);
        if (t.flags & motionTethered)
            for (int16_t v : {t.tetherMinU, t.tetherMinV, t.tetherMaxU, t.tetherMaxV})
                out.u16(uint16_t(v));
        out.u8(t.direction);
        out.u16(uint16_t(t.pathIndex));
        out.u16(uint16_t(t.pathCount));
        out.u16(uint16_t(t.runDelay));
        if (t.flags & motionDirectionWalk)
            out.u16(uint16_t(t.counter));
        if (hasPathPoints(t))
            for (int i = t.pathIndex; i < t.pathCount; i++)
                putPoint(out, t.pathList[i]);
    }
    const uint8_t type = t.motionType;
    switch (type) {
        case motionThrown:
        case motionShot:
            putPoint(out, t.velocity);
            for (int16_t v : {t.steps, t.uFraction, t.vFraction, t.uErrorTerm, t.vErrorTerm})
                out.u16(uint16_t(v));
            if (type == motionShot) {
                out.u16(idOf(t.targetObj));
                out.u16(idOf(t.shooter));
            }
            break;
        case motionClimbUp:
        case motionClimbDown:
            putPoint(out, t.immediateLocation);
            break;
        case motionJump:
            putPoint(out, t.velocity);
            break;
        case motionTurn:
            out.u8(t.direction);
            break;
        case motionTurnTowardObject:
            out.u16(idOf(t.targetObj));
            break;
        case motionWait:
            out.u16(uint16_t(t.counter));
            break;
        case motionUseObject:
        case motionUseObjectOnObject:
        case motionUseObjectOnTAG:
        case motionUseObjectOnLocation:
        case motionDropObject:
        case motionDropObjectOnObject:
        case motionDropObjectOnTAG:
            out.u16(idOf(t.directObject));
            out.u8(t.direction);
            if (type == motionUseObjectOnObject || type == motionDropObjectOnObject)
                out.u16(idOf(t.indirectObject));
            if (type == motionUseObjectOnTAG || type == motionDropObjectOnTAG)
                out.u16(idOf(t.useTAG));
            if (type == motionUseObjectOnLocation || type == motionDropObject ||
                type == motionDropObjectOnTAG)
                putLocation(out, t.targetLoc);
            break;
        case motionUseTAG:
            out.u16(idOf(t.useTAG));
            out.u8(t.direction);
            break;
        case motionTwoHandedSwing:
        case motionOneHandedSwing:
        case motionFireProjectile:
        case motionCastSpell:
        case motionUseWand:
            out.u8(t.direction);
            out.u8(t.combatChoice);
            out.u16(idOf(t.targetObj));
            if (type == motionCastSpell) {
                auto* spell = static_cast<SkillProto*>(t.spellProto);
                out.u8(spell ? uint8_t(spell->spell()) : 255);
                out.u16(idOf(t.targetObj));
                out.u16(idOf(t.targetTAG));
                putLocation(out, t.targetLoc);
            }
            out.u16(uint16_t(t.counter));
            break;
        case motionTwoHandedParry:
        case motionOneHandedParry:
        case motionShieldParry:
            out.u8(t.direction);
            out.u16(idOf(t.directObject));
            out.u16(idOf(t.indirectObject));
            out.u8(t.defenceFlags);
            out.u16(uint16_t(t.counter));
            out.u8(t.combatChoice);
            break;
        case motionDodge:
        case motionAcceptHit:
        case motionStagger:
            out.u16(idOf(t.directObject));
            out.u16(uint16_t(t.counter));
            break;
        default:
            break;
    }
}

// Reads the fields of saved games: anything that names no object, item or
// thread, or a path longer than the record holds, makes the chunk bad.
class TaskReader {
public:
    explicit TaskReader(ByteReader& in) : in(in) {}

    int16_t s16() { return in.s16(); }
    uint8_t u8() { return in.u8(); }
    TilePoint point() {
        TilePoint p;
        p.u = in.s16();
        p.v = in.s16();
        p.z = in.s16();
        return p;
    }
    Location location() {
        Location loc;
        static_cast<TilePoint&>(loc) = point();
        loc.context = in.u16();
        return loc;
    }
    GameObject* object() {
        const ObjectID id = in.u16();
        if (id == Nothing)
            return nullptr;
        GameObject* obj = isObjectOrActor(id) ? GameObject::objectAddress(id) : nullptr;
        if (!obj)
            badSavedChunk();
        return obj;
    }
    ActiveItem* item() {
        const ActiveItemID id = in.u16();
        if (id == NoActiveItem)
            return nullptr;
        ActiveItem* item = ActiveItem::activeItemAddress(id);
        if (!item)
            badSavedChunk();
        return item;
    }
    void check() const {
        if (!in.ok())
            badSavedChunk();
    }

private:
    ByteReader& in;
};

void readWalk(TaskReader& r, MotionTask& t) {
    t.immediateLocation = r.point();
    t.finalTarget = r.point();
    if (t.flags & motionTethered) {
        t.tetherMinU = r.s16();
        t.tetherMinV = r.s16();
        t.tetherMaxU = r.s16();
        t.tetherMaxV = r.s16();
    }
    t.direction = r.u8();
    t.pathIndex = r.s16();
    t.pathCount = r.s16();
    t.runDelay = r.s16();
    if (t.flags & motionDirectionWalk)
        t.counter = r.s16();
    r.check();
    // The walk takes its waypoints from the index on, up to the count.
    if (t.pathIndex < 0 || t.pathIndex > t.pathCount || t.pathCount > kMaxPathPoints ||
        t.direction > 7)
        badSavedChunk();
    for (int i = t.pathIndex; i < t.pathCount; i++)
        t.pathList[i] = r.point();
    // The waypoint taken last is not saved, yet the walk checks that it
    // reached it before it takes the next; it is the one headed for.
    if (t.pathIndex > 0)
        t.pathList[t.pathIndex - 1] = t.immediateLocation;
}

void readKind(TaskReader& r, MotionTask& t) {
    const uint8_t type = t.motionType;
    switch (type) {
        case motionThrown:
        case motionShot:
            t.velocity = r.point();
            t.steps = r.s16();
            t.uFraction = r.s16();
            t.vFraction = r.s16();
            t.uErrorTerm = r.s16();
            t.vErrorTerm = r.s16();
            if (type == motionShot) {
                t.targetObj = r.object();
                t.shooter = r.object();
            }
            break;
        case motionClimbUp:
        case motionClimbDown:
            t.immediateLocation = r.point();
            break;
        case motionJump:
            t.velocity = r.point();
            break;
        case motionTurn:
            t.direction = r.u8();
            break;
        case motionTurnTowardObject:
            t.targetObj = r.object();
            break;
        case motionWait:
            t.counter = r.s16();
            break;
        case motionUseObject:
        case motionUseObjectOnObject:
        case motionUseObjectOnTAG:
        case motionUseObjectOnLocation:
        case motionDropObject:
        case motionDropObjectOnObject:
        case motionDropObjectOnTAG:
            t.directObject = r.object();
            t.direction = r.u8();
            if (type == motionUseObjectOnObject || type == motionDropObjectOnObject)
                t.indirectObject = r.object();
            if (type == motionUseObjectOnTAG || type == motionDropObjectOnTAG)
                t.useTAG = r.item();
            if (type == motionUseObjectOnLocation || type == motionDropObject ||
                type == motionDropObjectOnTAG)
                t.targetLoc = r.location();
            break;
        case motionUseTAG:
            t.useTAG = r.item();
            t.direction = r.u8();
            break;
        case motionTwoHandedSwing:
        case motionOneHandedSwing:
        case motionFireProjectile:
        case motionCastSpell:
        case motionUseWand:
            t.direction = r.u8();
            t.combatChoice = r.u8();
            t.targetObj = r.object();
            if (type == motionCastSpell) {
                const uint8_t spell = r.u8();
                t.spellProto = spell == 255 ? nullptr : getSpellProto(spell);
                t.targetObj = r.object();
                t.targetTAG = r.item();
                t.targetLoc = r.location();
            }
            t.counter = r.s16();
            break;
        case motionTwoHandedParry:
        case motionOneHandedParry:
        case motionShieldParry:
            t.direction = r.u8();
            t.directObject = r.object();
            t.indirectObject = r.object();
            t.defenceFlags = r.u8();
            t.counter = r.s16();
            t.combatChoice = r.u8();
            break;
        case motionDodge:
        case motionAcceptHit:
        case motionStagger:
            t.directObject = r.object();
            t.counter = r.s16();
            break;
        default:
            break;
    }
    r.check();
    // The update steps through the eight directions and the six swings.
    if (t.direction > 7 || t.combatChoice > 5)
        badSavedChunk();
}

void readTask(TaskReader& r) {
    const uint8_t motionType = r.u8();
    const uint8_t resumeType = r.u8();
    const int16_t thread = r.s16();
    const uint16_t flags = uint16_t(r.s16());
    GameObject* obj = r.object();
    r.check();
    if (!obj || motionType > kLastMotionType || resumeType > kLastMotionType || thread < -1 ||
        thread >= kThreadCount)
        badSavedChunk();
    // One task an object: a second would leave the first unreachable.
    for (MotionTask* t = mTaskList.first(); t; t = mTaskList.next(t))
        if (t->object == obj)
            badSavedChunk();
    MotionTask* t = mTaskList.take();
    if (!t)
        badSavedChunk();
    t->object = obj;
    t->motionType = motionType;
    t->resumeType = resumeType;
    t->thread = thread;
    t->flags = flags;
    t->pathRequest = nullptr;
    if (Actor* a = asActor(obj))
        a->moveTask = uint32_t(mTaskList.index(t) + 1);
    if (hasWalk(*t))
        readWalk(r, *t);
    readKind(r, *t);
}

}  // namespace

void saveMotionTasks(SaveGameWriter& writer) {
    int32_t size = 2;
    for (MotionTask* t = mTaskList.first(); t; t = mTaskList.next(t))
        size += taskSize(*t);
    ArchiveBuffer buffer(uint32_t(size), kNoBuffer);
    ByteWriter out = buffer.writer();
    out.u16(uint16_t(mTaskList.activeCount()));
    for (MotionTask* t = mTaskList.first(); t; t = mTaskList.next(t))
        writeTask(out, *t);
    buffer.put(writer, chunkId("MOTN"), out);
}

void loadMotionTasks(SaveGameReader& saveGame) {
    if (saveGame.getChunkSize() == 0) {
        mTaskList.init();
        return;
    }
    ArchiveBuffer buffer(saveGame, ArchiveBuffer::kAnySize, kNoBuffer);
    mTaskList.init();
    ByteReader in = buffer.reader();
    TaskReader r(in);
    const int16_t count = r.s16();
    r.check();
    if (count < 0 || count > MotionTaskList::kSize)
        badSavedChunk();
    for (int16_t i = 0; i < count; i++)
        readTask(r);
    if (in.remaining() != 0)
        badSavedChunk();
}
