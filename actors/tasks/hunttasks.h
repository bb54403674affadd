// Hunting: a hunt re-chooses its current target from a target now and then,
// walks to it through a go-to sub-task, wanders while it has nothing to go
// to, and does its own thing once at the target. The intermediate classes
// fix the kind of target; the concrete ones say when the actor is at it and
// what then happens.
#pragma once

#include <cstdint>

#include "actors/tasks/target.h"
#include "actors/tasks/task.h"

class GotoTask;

// A hunt searches its target for places and objects every 64 calls, for
// actors every 16.
constexpr uint8_t kPlaceSearchInterval = 64;
constexpr uint8_t kActorSearchInterval = 16;

class HuntTask : public Task {
public:
    enum : uint8_t { huntWander = 0x01, huntGoto = 0x02 };

    explicit HuntTask(TaskStack* s) : Task(s) {}
    explicit HuntTask(FromArchive f) : Task(f) {}

    bool fixup() override;
    // The sub-task's id only while a flag says there is one.
    void describe(ChunkIO& io) override;
    void abortTask() override;
    TaskResult evaluate() override;
    TaskResult update() override;

    // The wander or go-to sub-task, as the flags say (never both).
    int16_t subTask = NoTask;
    uint8_t flags = 0;

protected:
    // Re-chooses the current target when due.
    virtual void evaluateTarget() = 0;
    // The type of the go-to tasks of `setupGoto`; whether the go-to
    // sub-task no longer leads to the current target; a new go-to task
    // toward it, null when there is none.
    virtual int16_t gotoType() const = 0;
    virtual bool targetHasChanged(GotoTask* g) = 0;
    virtual GotoTask* setupGoto() = 0;
    // NowherePoint when there is no current target.
    virtual TilePoint currentTargetLoc() = 0;
    virtual bool atTarget() = 0;
    // Undoes what `atTargetUpdate` started.
    virtual void atTargetAbort() = 0;
    virtual TaskResult atTargetEvaluate() = 0;
    virtual TaskResult atTargetUpdate() = 0;

private:
    void endSubTask();
};

class HuntLocationTask : public HuntTask {
public:
    HuntLocationTask(TaskStack* s, const Target& t) : HuntTask(s), targetMem(t) {}
    explicit HuntLocationTask(FromArchive f) : HuntTask(f) {}

    void describe(ChunkIO& io) override;
    void forget(ObjectID gone) override { targetMem.forget(gone); }

    Target targetMem;
    TilePoint currentTarget = NowherePoint;

protected:
    int16_t gotoType() const override { return gotoLocationTask; }
    bool targetHasChanged(GotoTask* g) override;
    GotoTask* setupGoto() override;
    TilePoint currentTargetLoc() override { return currentTarget; }
};

class HuntObjectTask : public HuntTask {
public:
    HuntObjectTask(TaskStack* s, const Target& ot) : HuntTask(s), targetMem(ot) {}
    explicit HuntObjectTask(FromArchive f) : HuntTask(f) {}

    bool fixup() override;
    void describe(ChunkIO& io) override;
    // The current target too: the next search chooses again.
    void forget(ObjectID gone) override;

    Target targetMem;
    StoredID currentTarget{Nothing};

protected:
    int16_t gotoType() const override { return gotoObjectTask; }
    bool targetHasChanged(GotoTask* g) override;
    GotoTask* setupGoto() override;
    TilePoint currentTargetLoc() override;
    // The object search, every 64 calls: the nearest sought object that the
    // actor or a follower can sense.
    void searchObjects(uint8_t& counter);
};

class HuntActorTask : public HuntTask {
public:
    enum : uint8_t { track = 0x01 };

    HuntActorTask(TaskStack* s, const Target& at, bool tracking)
        : HuntTask(s), targetMem(at), actorFlags(tracking ? track : 0) {}
    explicit HuntActorTask(FromArchive f) : HuntTask(f), actorFlags(0) {}

    bool fixup() override;
    void describe(ChunkIO& io) override;
    // The current target too, with the work at it undone: the next search
    // chooses again.
    void forget(ObjectID gone) override;

    Actor* target() const;

    Target targetMem;
    uint8_t actorFlags;
    StoredID currentTarget{Nothing};

protected:
    int16_t gotoType() const override { return gotoActorTask; }
    bool targetHasChanged(GotoTask* g) override;
    GotoTask* setupGoto() override;
    TilePoint currentTargetLoc() override;
    // Makes `a` the current target, first undoing the work at the old one.
    void retarget(Actor* a);
};

class HuntToBeNearLocationTask : public HuntLocationTask {
public:
    HuntToBeNearLocationTask(TaskStack* s, const Target& t, int16_t r)
        : HuntLocationTask(s, t), range(r) {}
    explicit HuntToBeNearLocationTask(FromArchive f) : HuntLocationTask(f), range(0) {}

    void describe(ChunkIO& io) override;
    int16_t getType() const override { return huntToBeNearLocationTask; }
    bool operator==(const Task& other) const override;

    int16_t range;
    uint8_t targetEvaluateCtr = 0;

protected:
    void evaluateTarget() override;
    bool atTarget() override;
    void atTargetAbort() override {}
    TaskResult atTargetEvaluate() override { return taskSucceeded; }
    TaskResult atTargetUpdate() override { return taskSucceeded; }
};

class HuntToBeNearObjectTask : public HuntObjectTask {
public:
    explicit HuntToBeNearObjectTask(FromArchive f)
        : HuntObjectTask(f), range(0), targetEvaluateCtr(0) {}

    void describe(ChunkIO& io) override;
    int16_t getType() const override { return huntToBeNearObjectTask; }
    bool operator==(const Task& other) const override;

    int16_t range;
    uint8_t targetEvaluateCtr;

protected:
    void evaluateTarget() override { searchObjects(targetEvaluateCtr); }
    bool atTarget() override;
    void atTargetAbort() override {}
    TaskResult atTargetEvaluate() override { return taskSucceeded; }
    TaskResult atTargetUpdate() override { return taskSucceeded; }
};

class HuntToPossessTask : public HuntObjectTask {
public:
    explicit HuntToPossessTask(FromArchive f) : HuntObjectTask(f), targetEvaluateCtr(0), grab(0) {}

    void describe(ChunkIO& io) override;
    int16_t getType() const override { return huntToPossessTask; }
    bool operator==(const Task& other) const override;

    uint8_t targetEvaluateCtr;
    int16_t grab;

protected:
    void evaluateTarget() override { searchObjects(targetEvaluateCtr); }
    bool atTarget() override;
    void atTargetAbort() override {}
    // Succeeds once the actor holds the object, whoever put it there.
    TaskResult atTargetEvaluate() override;
    TaskResult atTargetUpdate() override { return taskNotDone; }
};

// Keeps within `range` of an actor but not closer than 12 units, walking away
// through a go-away sub-task when too close.
class HuntToBeNearActorTask : public HuntActorTask {
public:
    HuntToBeNearActorTask(TaskStack* s, const Target& at, int16_t r, bool tracking);
    explicit HuntToBeNearActorTask(FromArchive f) : HuntActorTask(f), range(0) {}

    bool fixup() override;
    void describe(ChunkIO& io) override;
    int16_t getType() const override { return huntToBeNearActorTask; }
    bool operator==(const Task& other) const override;

    int16_t goAway = NoTask;
    int16_t range;
    uint8_t targetEvaluateCtr = 0;

protected:
    void evaluateTarget() override;
    bool atTarget() override;
    void atTargetAbort() override;
    TaskResult atTargetEvaluate() override;
    TaskResult atTargetUpdate() override;
};

// Finds no target and so wanders for as long as it lives.
class HuntActorWithObjectTask : public HuntActorTask {
public:
    explicit HuntActorWithObjectTask(FromArchive f) : HuntActorTask(f), object(Nothing) {}

    bool fixup() override;
    void describe(ChunkIO& io) override;
    int16_t getType() const override { return huntActorWithObjectTask; }
    bool operator==(const Task& other) const override;
    void forget(ObjectID gone) override;

    StoredID object;

protected:
    void evaluateTarget() override {}
    bool atTarget() override { return false; }
    void atTargetAbort() override {}
    TaskResult atTargetEvaluate() override { return taskNotDone; }
    TaskResult atTargetUpdate() override { return taskNotDone; }
};
