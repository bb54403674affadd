// The deletion of a record reaches every owner of a reference to it.
#include "actors/assignments/assignment.h"
#include "actors/tasks/taskrefs.h"
#include "media/speech/speech.h"
#include "motion/motionstate.h"
#include "objects/neighbours/game.h"
#include "script/missions.h"

void forgetDeletedRecord(ObjectID gone) {
    forgetInTasks(gone);
    forgetInAssignments(gone);
    forgetInMissions(gone);
    forgetInMotions(gone);
    forgetSpeaker(gone);
}
