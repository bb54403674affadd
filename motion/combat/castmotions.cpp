// Casting a spell: the caster turns to its aim, plays the casting animation
// and, in the frame its counter reaches 0, the spell performs through its
// skill prototype at the active item, the place or the object aimed at.
#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "motion/actionmotions.h"
#include "motion/actionsteps.h"
#include "motion/motionupdate.h"
#include "objects/prototypes/protoclasses.h"
#include "world/activeitems/activeitem.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "motion"

void performCastSpell(MotionTask& task, ObjectID caster) {
    // Only skill prototypes are spells; the loader rebuilds the spell from
    // its number, so nothing else reaches here.
    auto* spell = dynamic_cast<SkillProto*>(task.spellProto);
    if (!spell)
        return;
    if (task.flags & motionTargetTAG) {
        VERIFY_TEXT(task.targetTAG && task.targetTAG->itemType == activeTypeInstance,
                    "targetTAG->itemType==activeTypeInstance");
        spell->implementOnTAIAction(caster, task.targetTAG->thisID());
    } else if (task.flags & motionTargetLocation) {
        spell->implementOnLocationAction(caster, task.targetLoc);
    } else if (task.targetObj) {
        spell->implementAction(caster, task.targetObj->thisID());
    }
}

void castSpellMotion(MotionTask& task) {
    Actor* a = actingActor(task);
    if (!a || turnOneEighth(a, task.direction))
        return;
    if (task.flags & motionReset) {
        if (openAnimation(task, a, animCast))
            task.counter = int16_t(framesToward(task, a, animCast) - 1);
        else
            task.counter = 3;
        task.flags &= uint16_t(~motionReset);
        return;
    }
    if (task.counter == 0)
        performCastSpell(task, a->thisID());
    endTimedAction(task, a);
}
