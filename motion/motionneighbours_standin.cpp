// Stand-in for what the motion tasks ask of the display, the actors'
// animations and magic until they land: a motion's end leaves the object's
// look as it was, an animation asked for is noted, and no spell has a
// prototype.
#include "actors/actor.h"
#include "motion/motion.h"
#include "motion/neighbours.h"
#include "objects/standincalls.h"

bool motionEndUpdate(GameObject* obj) {
    return obj->objectFlags & isObscured;
}
void setActorAnimation(Actor* actor, int16_t animation) {
    noteStandinCall("setAnimation", {actor->thisID(), animation});
}
ProtoObj* getSpellProto(int16_t) {
    return nullptr;
}
