// Band tasks: a band member keeps to a spot beside its leader. The task is a
// hunt whose target is that spot: now and then it re-decides it (the
// leader's position pushed away from the band's members, and for the second
// kind from enemies too), walks there through a go-to sub-task, and at the
// spot turns to face the leader through an attend sub-task. Neither kind
// ends by itself: the actor's mode changes and its stack goes.
#pragma once

#include <cstdint>

#include "actors/bands/bandrepulsors.h"
#include "actors/tasks/hunttasks.h"

class BandTask : public HuntTask {
public:
    // How near the spot counts as there: in u and v, and in height.
    static constexpr int16_t kAtSpotRange = 6;
    static constexpr int16_t kAtSpotHeight = 16;

    explicit BandTask(TaskStack* s) : HuntTask(s) {}
    explicit BandTask(FromArchive f) : HuntTask(f) {}

    // The actor must follow a leader, whose band the task walks.
    bool fixup() override;
    void describe(ChunkIO& io) override;
    int16_t getType() const override { return bandTask; }
    bool operator==(const Task& other) const override;

    // The spot, re-decided on every second call.
    void evaluateTarget() override;
    // The go-to runs while farther than this from the spot.
    virtual uint8_t getRunThreshold() const { return 48; }
    // A new iterator of what pushes the actor off the leader, or null.
    virtual RepulsorIterator* getRepulsorIterator();

    int16_t attend = NoTask;
    TilePoint currentTarget = NowherePoint;
    uint8_t targetEvaluateCtr = 0;

protected:
    int16_t gotoType() const override { return gotoLocationTask; }
    // Always false: a go-to whose goal lies too far from the spot is moved
    // to it, and the walk follows through the go-to's own update.
    bool targetHasChanged(GotoTask* g) override;
    GotoTask* setupGoto() override;
    TilePoint currentTargetLoc() override { return currentTarget; }
    // At the spot; away from it, the attend sub-task goes.
    bool atTarget() override;
    void atTargetAbort() override;
    TaskResult atTargetEvaluate() override { return taskNotDone; }
    TaskResult atTargetUpdate() override;

private:
    // Whether his footprint at a point of his world's map meets a doorway's
    // transport spot.
    bool inDoorway(int16_t mapNum, const TilePoint& at);
};

// A band member that also keeps away from enemies, and always runs.
class BandAndAvoidEnemiesTask : public BandTask {
public:
    using BandTask::BandTask;

    int16_t getType() const override { return bandAndAvoidEnemiesTask; }
    bool operator==(const Task& other) const override;
    uint8_t getRunThreshold() const override { return 0; }
    RepulsorIterator* getRepulsorIterator() override;
};

// New band tasks for `stack`, or null when no task slot is free.
Task* newBandTask(TaskStack* stack);
Task* newBandAndAvoidEnemiesTask(TaskStack* stack);
