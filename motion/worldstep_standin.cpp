// Stand-in for what the tile mode asks of movement until it lands: motion
// tasks do not move, and each call is noted so that a test can check the
// world step's order.
#include "core/services/motion.h"
#include "objects/standincalls.h"
#include "world/neighbours.h"

void updateMotionTasks() {
    noteStandinCall("updateMotionTasks", {});
}
void pauseInterruptableMotions() {
    interruptableMotionsPaused = 1;
    noteStandinCall("pauseInterruptableMotions", {});
}
void resumeInterruptableMotions() {
    interruptableMotionsPaused = 0;
    noteStandinCall("resumeInterruptableMotions", {});
}
void startWaitMotion(GameObject* actor) {
    noteStandinCall("startWaitMotion", {actor->thisID()});
}
