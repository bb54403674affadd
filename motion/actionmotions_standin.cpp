// Stand-in for the per-frame steps of the action motions until they land:
// each is noted, and every action but the talk ends on its first frame, so
// that no actor stays busy for good; a talk goes on until it is finished.
#include "motion/motionupdate.h"
#include "objects/standincalls.h"

namespace {

void endAction(const char* name, MotionTask& t) {
    noteStandinCall(name, {t.object->thisID(), t.motionType});
    t.remove(motionInterrupted);
}

}  // namespace

void talkMotion(MotionTask& t) {
    noteStandinCall("talkMotion", {t.object->thisID()});
}
void useAndDropMotion(MotionTask& t) {
    endAction("useAndDropMotion", t);
}
void meleeSwingMotion(MotionTask& t) {
    endAction("meleeSwingMotion", t);
}
void fireProjectileMotion(MotionTask& t) {
    endAction("fireProjectileMotion", t);
}
void castSpellMotion(MotionTask& t) {
    endAction("castSpellMotion", t);
}
void useWandMotion(MotionTask& t) {
    endAction("useWandMotion", t);
}
void parryMotion(MotionTask& t) {
    endAction("parryMotion", t);
}
void dodgeMotion(MotionTask& t) {
    endAction("dodgeMotion", t);
}
void hitReactionMotion(MotionTask& t) {
    endAction("hitReactionMotion", t);
}
void dieMotion(MotionTask& t) {
    endAction("dieMotion", t);
}
