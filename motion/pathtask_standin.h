// Stand-in for the walking motion task until the motion tasks land: the few
// fields the path finder uses, set up by hand, and the path it delivered.
#pragma once

#include "motion/pathtask.h"

class MotionTask {
public:
    GameObject* object = nullptr;
    PathRequest* pathRequest = nullptr;
    TilePoint finalTarget{};
    bool walking = true;
    bool tethered = false;
    TileRegion tether{};
    // What the path finder delivered.
    TilePoint pathList[16]{};
    int16_t pathCount = 0;
    int16_t deliveries = 0;
    bool complete = false;
};

// The task an object walks with; the stand-in knows one at most per object.
void setStandinMoveTask(GameObject* obj, MotionTask* task);
