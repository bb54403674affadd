// Going away: an actor keeps walking from what it must keep clear of, one
// object or every actor a target seeks, toward a point 64 units along the
// sum of their repulsions. The task ends only when its owner deletes it.
#pragma once

#include <cstdint>

#include "actors/tasks/target.h"
#include "actors/tasks/task.h"

// The most repulsors a sum takes: those nearest the actor.
constexpr int16_t kMaxRepulsors = 6;

// The sum of the repulsions of `count` repulsors, each given by its place
// relative to the actor and its strength: each pushes away from itself with
// a weight falling with the square of its distance, nothing from 65 units on.
TilePoint computeRepulsionVector(const TilePoint* repulsors, const int16_t* strengths,
                                 int16_t count);

class GoAwayFromTask : public Task {
public:
    enum : uint8_t { runFlag = 0x01 };

    GoAwayFromTask(TaskStack* s, bool run) : Task(s), flags(run ? runFlag : 0) {}
    explicit GoAwayFromTask(FromArchive f) : Task(f), flags(0) {}

    bool fixup() override;
    void describe(ChunkIO& io) override;
    void abortTask() override;
    TaskResult evaluate() override { return taskNotDone; }
    TaskResult update() override;

    // A vector pointing away from the repulsors.
    virtual TilePoint getRepulsionVector() = 0;

    // The go-to-location task that walks.
    int16_t goTask = NoTask;
    uint8_t flags;
};

class GoAwayFromObjectTask : public GoAwayFromTask {
public:
    GoAwayFromObjectTask(TaskStack* s, GameObject* obj, bool run);
    explicit GoAwayFromObjectTask(FromArchive f) : GoAwayFromTask(f), obj(Nothing) {}

    bool fixup() override;
    void describe(ChunkIO& io) override;
    int16_t getType() const override { return goAwayFromObjectTask; }
    bool operator==(const Task& other) const override;
    void forget(ObjectID gone) override;
    TilePoint getRepulsionVector() override;

    StoredID obj;
};

class GoAwayFromActorTask : public GoAwayFromTask {
public:
    GoAwayFromActorTask(TaskStack* s, const Target& at, bool run);
    GoAwayFromActorTask(TaskStack* s, Actor* a, bool run);
    explicit GoAwayFromActorTask(FromArchive f) : GoAwayFromTask(f) {}

    bool fixup() override;
    void describe(ChunkIO& io) override;
    int16_t getType() const override { return goAwayFromActorTask; }
    bool operator==(const Task& other) const override;
    void forget(ObjectID gone) override { targetMem.forget(gone); }
    // From the six nearest sought actors; away from the nearest when their
    // pushes cancel out.
    TilePoint getRepulsionVector() override;

    Target targetMem;
};
