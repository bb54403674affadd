// An object that changes world leaves the old world's places behind: each
// owner of a record that names them ends it, as its owner says.
#include "actors/assignments/assignment.h"
#include "actors/tasks/task.h"
#include "magic/spelcast.h"
#include "motion/motionstate.h"
#include "objects/neighbours/game.h"

void leaveWorldBehind(GameObject* moved) {
    endMotionOf(moved);
    if (Actor* a = asActor(moved)) {
        endAssignmentOfWorldLeft(a);
        abortActorTask(a);
    }
    forgetSpellTargetsInOtherWorlds();
}
