// Band tasks: a band member keeps to a spot beside its leader. Like a hunt,
// the task re-decides its target now and then (the leader's position pushed
// away from the band's members, and for the second kind from enemies too),
// walks there through a go-to sub-task, wanders while it has none, and at
// the spot turns to face the leader through an attend sub-task. Neither
// kind ends by itself: the actor's mode changes and its stack goes.
#pragma once

#include <cstdint>

#include "actors/bandrepulsors.h"
#include "actors/task.h"

class BandTask : public Task {
public:
    // The hunt's sub-task kinds: a wander while there is nowhere to go, a
    // go-to toward the spot; never both.
    static constexpr uint8_t huntWander = 0x01;
    static constexpr uint8_t huntGoto = 0x02;
    // How near the spot counts as there: in u and v, and in height.
    static constexpr int16_t kAtSpotRange = 6;
    static constexpr int16_t kAtSpotHeight = 16;

    explicit BandTask(TaskStack* s) : Task(s) {}
    explicit BandTask(ByteReader& in);

    bool fixup() override;
    int32_t archiveSize() const override;
    void writeArchive(ByteWriter& out) const override;
    int16_t getType() const override { return bandTask; }
    void abortTask() override;
    TaskResult evaluate() override;
    TaskResult update() override;
    bool operator==(const Task& other) const override;

    // The spot, re-decided on every second call.
    void evaluateTarget();
    // Always false: a go-to whose goal lies too far from the spot is moved
    // to it, and the walk follows through the go-to's own update.
    bool targetHasChanged(Task* gotoTask);
    Task* setupGoto();
    TilePoint currentTargetLoc() const { return currentTarget; }
    // At the spot; away from it, the attend sub-task goes.
    bool atTarget();
    void atTargetAbort();
    TaskResult atTargetEvaluate() { return taskNotDone; }
    TaskResult atTargetUpdate();
    // The go-to runs while farther than this from the spot.
    virtual uint8_t getRunThreshold() const { return 48; }
    // A new iterator of what pushes the actor off the leader, or null.
    virtual RepulsorIterator* getRepulsorIterator();

    Task* subTask = nullptr;
    uint8_t flags = 0;
    Task* attend = nullptr;
    TilePoint currentTarget = NowherePoint;
    uint8_t targetEvaluateCtr = 0;

private:
    void dropSubTask();
    void dropAttend();

    // The loader's sub-task ids, turned into tasks by `fixup`.
    int16_t subTaskID_ = NoTask;
    int16_t attendID_ = NoTask;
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
// The loaders of their saved records.
Task* loadBandTask(int16_t id, ByteReader& in);
Task* loadBandAndAvoidEnemiesTask(int16_t id, ByteReader& in);
