// Wandering: walks in random directions with random pauses between them,
// anywhere or inside a tether rectangle, which a tethered wanderer walks
// back into when it finds itself outside.
#pragma once

#include <cstdint>

#include "actors/tasks/task.h"

class WanderTask : public Task {
public:
    explicit WanderTask(TaskStack* s);
    explicit WanderTask(FromArchive f) : Task(f), paused(0), counter(0) {}

    void describe(ChunkIO& io) override;
    int16_t getType() const override { return wanderTask; }
    void abortTask() override;
    TaskResult evaluate() override { return taskNotDone; }
    TaskResult update() override;
    bool operator==(const Task& other) const override { return other.getType() == wanderTask; }

    // 0 while wandering, 1 while standing; the update calls left in the
    // phase.
    int16_t paused;
    int16_t counter;

protected:
    // One step of the wandering phase.
    virtual TaskResult wander();
};

class TetheredWanderTask : public WanderTask {
public:
    TetheredWanderTask(TaskStack* s, int16_t minU, int16_t minV, int16_t maxU, int16_t maxV);
    explicit TetheredWanderTask(FromArchive f)
        : WanderTask(f), minU(0), minV(0), maxU(0), maxV(0) {}

    bool fixup() override;
    void describe(ChunkIO& io) override;
    int16_t getType() const override { return tetheredWanderTask; }
    void abortTask() override;
    bool operator==(const Task& other) const override;

    // The tether: u in minU .. maxU - 1, v in minV .. maxV - 1.
    int16_t minU, minV, maxU, maxV;
    // The go-to-region task that walks back into the tether.
    int16_t gotoTether = NoTask;

protected:
    TaskResult wander() override;
};
