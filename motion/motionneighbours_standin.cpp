// Stand-in for what the motion tasks ask of the display and magic until
// they land: a motion's end leaves the object's look as it was, and no spell
// has a prototype.
#include "actors/actor.h"
#include "motion/motion.h"
#include "motion/neighbours.h"

bool motionEndUpdate(GameObject* obj) {
    return obj->objectFlags & isObscured;
}
ProtoObj* getSpellProto(int16_t) {
    return nullptr;
}
