// The task types that other tasks start as their sub-tasks, and the
// repulsion sum that keeps an actor clear of others: the wander and go-to
// tasks walk, the band and patrol tasks tell them where.
#pragma once

#include <cstdint>

#include "actors/task.h"

// A new wander task for `stack`, or null when no task slot is free.
Task* newWanderTask(TaskStack* stack);
// A new task that walks to `where`, running while farther than
// `runThreshold` (255: never runs); null when no task slot is free.
Task* newGotoLocationTask(TaskStack* stack, const TilePoint& where, uint8_t runThreshold);
// The place a go-to task of `newGotoLocationTask` walks to, and its change.
TilePoint gotoLocationTarget(const Task* gotoTask);
void setGotoLocationTarget(Task* gotoTask, const TilePoint& where);

// The push away from `count` repulsors, each given as its position minus
// the actor's and a strength: each pushes with a weight that falls with the
// square of its distance, and nothing from 65 units on.
TilePoint computeRepulsionVector(const TilePoint* repulsors, const int16_t* strengths,
                                 int16_t count);
