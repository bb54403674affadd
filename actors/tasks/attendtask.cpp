// The attend task: facing an object, and its saved record (the object's id,
// 0 for none).
#include "actors/tasks/attendtask.h"

#include "actors/tasks/tasktypes.h"
#include "core/files/chunkio.h"
#include "motion/motion.h"
#include "world/map/tilegeometry.h"

// Turns an actor toward an object and follows it as it moves, since each update compares the
// facing with the direction to the object's present place. In a saved game the object is an id:
// `describe` reads or writes it, and `fixup` then makes it a pointer again, refusing an id that
// names no object or actor.
bool AttendTask::fixup() {
    if (!Task::fixup())
        return false;
    if (objID_ == 0) {
        obj = nullptr;
        return true;
    }
    if (!isObjectOrActor(objID_))
        return false;
    obj = GameObject::objectAddress(objID_);
    return true;
}

void AttendTask::describe(ChunkIO& io) {
    Task::describe(io);
    // Taken from the pointer only when writing; on reading, the id comes from the archive.
    if (!io.reading())
        objID_ = obj ? obj->thisID() : 0;
    objID_ = io.ref(FieldKind::Thing, objID_, Nothing);
}

void AttendTask::abortTask() {
    if (MotionTask* m = actorMoveTask(actor()); m && m->motionType == motionTurn)
        m->remove(motionInterrupted);
}

// A task with no object has nothing to face and stands as it is.
TaskResult AttendTask::update() {
    if (!obj)
        return taskNotDone;
    Actor* a = actor();
    const TilePoint where = obj->getWorldCoords();
    if (a->currentFacing == directionToward(a, where))
        return taskNotDone;
    // A turn under way is left to finish rather than started anew on each update.
    if (const MotionTask* m = actorMoveTask(a); !m || m->motionType != motionTurn)
        MotionTask::turnTowards(a, where);
    return taskNotDone;
}

bool AttendTask::operator==(const Task& other) const {
    return other.getType() == attendTask && static_cast<const AttendTask&>(other).obj == obj;
}

void AttendTask::forget(ObjectID gone) {
    // The pointer is cleared when its object goes, so that later updates do not follow it.
    if (obj && obj->thisID() == gone)
        obj = nullptr;
}

Task* newAttendTask(TaskStack* stack, GameObject* obj) {
    return new AttendTask(stack, obj);
}
