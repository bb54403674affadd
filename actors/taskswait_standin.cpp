// Stand-in for the task stacks, assignments and motions of actors until they
// land: an actor holds no task stack, motion or assignment, so there is
// nothing to abort or end, and a saved assignment cannot be read back.
#include "actors/neighbours.h"

void abortActorTask(Actor* actor) {
    actor->curTask = 0;
}
int32_t assignmentArchiveSize(const Actor*) {
    return 0;
}
void archiveAssignment(const Actor*, ByteWriter&) {}
bool readAssignment(Actor*, ByteReader&) {
    return false;
}

void removeActorMotion(Actor* actor) {
    actor->moveTask = 0;
}
bool actorMotionWaitsForPath(const Actor*) {
    return false;
}
