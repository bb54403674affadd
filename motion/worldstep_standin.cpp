// Stand-in for the per-frame motion update until it lands: motion tasks do
// not move, and each call is noted so that a test can check the world
// step's order.
#include "objects/standincalls.h"
#include "world/neighbours.h"

void updateMotionTasks() {
    noteStandinCall("updateMotionTasks", {});
}
