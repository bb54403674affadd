// Stand-in for the wander and go-to tasks and the repulsion sum until the
// branch that builds those task types lands: no sub-task is made, so a band
// or patrol task stands where it is and tries again on its next update; the
// repulsion sum is the one those tasks use.
#include <cstdlib>

#include "actors/subtasks.h"
#include "world/tilegeometry.h"

Task* newWanderTask(TaskStack*) {
    return nullptr;
}
Task* newGotoLocationTask(TaskStack*, const TilePoint&, uint8_t) {
    return nullptr;
}
TilePoint gotoLocationTarget(const Task*) {
    return NowherePoint;
}
void setGotoLocationTarget(Task*, const TilePoint&) {}

TilePoint computeRepulsionVector(const TilePoint* repulsors, const int16_t* strengths,
                                 int16_t count) {
    TilePoint sum{0, 0, 0};
    for (int16_t i = 0; i < count; i++) {
        const TilePoint& v = repulsors[i];
        const int32_t d = quickDistance2D({v.u, v.v}) + std::abs(v.z);
        const int32_t f = d != 0 ? 4096 / (d * d) : 4096;
        const int32_t weight = strengths[i] * f;
        sum.u = static_cast<int16_t>(sum.u + -v.u * weight / 16);
        sum.v = static_cast<int16_t>(sum.v + -v.v * weight / 16);
        sum.z = static_cast<int16_t>(sum.z + -v.z * weight / 16);
    }
    return sum;
}
