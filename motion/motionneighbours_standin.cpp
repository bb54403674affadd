// Stand-in for what the motion tasks ask of the path finder, the display,
// the actors' animations and magic until they land: nothing is asked of the
// path finder but noted, a motion's end leaves the object's look as it was,
// and no spell has a prototype.
#include "actors/actor.h"
#include "motion/motion.h"
#include "motion/neighbours.h"
#include "objects/standincalls.h"

void requestPath(MotionTask& task, int16_t budget) {
    noteStandinCall("requestPath", {task.object->thisID(), budget});
}
void requestWanderPath(MotionTask& task, int16_t budget) {
    noteStandinCall("requestWanderPath", {task.object->thisID(), budget});
}
void abortPathRequest(MotionTask& task) {
    task.pathRequest = nullptr;
}
bool motionEndUpdate(GameObject* obj) {
    return obj->objectFlags & isObscured;
}
void setActorAnimation(Actor* actor, int16_t animation) {
    noteStandinCall("setAnimation", {actor->thisID(), animation});
}
ProtoObj* getSpellProto(int16_t) {
    return nullptr;
}
