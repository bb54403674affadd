// Stand-in for the drop operations until the prototype operations land: no
// script is asked, so each runs its own check and its prototype's action.
#include "objects/protos.h"

bool ProtoObj::drop(ObjectID dObj, ObjectID enactor, const Location& loc, int16_t count) {
    return canDropAt(dObj, enactor, loc) && dropAction(dObj, enactor, loc, count);
}

bool ProtoObj::dropOn(ObjectID dObj, ObjectID enactor, ObjectID target, int16_t count) {
    return target == dObj || dropOnAction(dObj, enactor, target, count);
}

bool ProtoObj::dropOnTAI(ObjectID dObj, ObjectID enactor, ActiveItemID item, const Location& loc,
                         int16_t count) {
    return dropOnTAIAction(dObj, enactor, item, loc, count);
}
