// Going to a place: a fixed location, the nearest point of a rectangle, or an
// object or actor that may move out of sight. A go-to task walks there and
// succeeds on arrival; with nowhere to go it wanders.
#pragma once

#include <cstdint>

#include "actors/tasks/task.h"
#include "objects/store/objects.h"

class GotoTask : public Task {
public:
    explicit GotoTask(TaskStack* s) : Task(s) {}
    explicit GotoTask(FromArchive f) : Task(f) {}

    bool fixup() override;
    void describe(ChunkIO& io) override;
    void abortTask() override;
    TaskResult evaluate() override;
    TaskResult update() override;

    // The place to reach; where to go while `lineOfSight` is false; whether
    // the place is to be used; whether to run.
    virtual TilePoint destination() = 0;
    virtual TilePoint intermediateDestination() = 0;
    virtual bool lineOfSight() = 0;
    virtual bool run() = 0;

    // The wander task used while there is no place to go.
    int16_t wander = NoTask;
    // The run flag last given to the walk.
    int16_t prevRunState = 0;
};

class GotoLocationTask : public GotoTask {
public:
    GotoLocationTask(TaskStack* s, const TilePoint& where, uint8_t threshold = 255)
        : GotoTask(s), targetLoc(where), runThreshold(threshold) {}
    explicit GotoLocationTask(FromArchive f)
        : GotoTask(f), targetLoc(NowherePoint), runThreshold(0) {}

    void describe(ChunkIO& io) override;
    int16_t getType() const override { return gotoLocationTask; }
    bool operator==(const Task& other) const override;

    TilePoint destination() override { return targetLoc; }
    TilePoint intermediateDestination() override { return targetLoc; }
    bool lineOfSight() override { return true; }
    // Runs when farther than the threshold in u and v or in z; 255 never.
    bool run() override;

    TilePoint targetLoc;
    uint8_t runThreshold;
};

class GotoRegionTask : public GotoTask {
public:
    GotoRegionTask(TaskStack* s, int16_t minU, int16_t minV, int16_t maxU, int16_t maxV)
        : GotoTask(s), regionMinU(minU), regionMinV(minV), regionMaxU(maxU), regionMaxV(maxV) {}
    explicit GotoRegionTask(FromArchive f)
        : GotoTask(f), regionMinU(0), regionMinV(0), regionMaxU(0), regionMaxV(0) {}

    void describe(ChunkIO& io) override;
    int16_t getType() const override { return gotoRegionTask; }
    bool operator==(const Task& other) const override;

    // The actor's own place moved into the rectangle.
    TilePoint destination() override;
    TilePoint intermediateDestination() override { return destination(); }
    bool lineOfSight() override { return true; }
    bool run() override { return false; }

    // Maxima exclusive.
    int16_t regionMinU, regionMinV, regionMaxU, regionMaxV;
};

// A go-to task after an object or actor: it goes where the target is while it
// can sense it (or always, tracking), else where it last saw it, and wanders
// once it got there without seeing it again.
class GotoObjectTargetTask : public GotoTask {
public:
    enum : uint8_t { track = 0x01, inSight = 0x02 };

    GotoObjectTargetTask(TaskStack* s, ObjectID obj, bool tracking)
        : GotoTask(s), flags(tracking ? track : 0), target(obj) {}
    explicit GotoObjectTargetTask(FromArchive f) : GotoTask(f), flags(0), target(Nothing) {}

    bool fixup() override;
    void describe(ChunkIO& io) override;
    bool operator==(const Task& other) const override;
    void forget(ObjectID gone) override;

    TilePoint destination() override;
    TilePoint intermediateDestination() override { return lastKnownLoc; }
    bool lineOfSight() override;

    GameObject* getTarget() const;

    TilePoint lastTestedLoc = NowherePoint;
    // Calls until the next look for a target out of sight.
    int16_t sightCtr = 0;
    uint8_t flags;
    TilePoint lastKnownLoc = NowherePoint;
    StoredID target;
};

class GotoObjectTask : public GotoObjectTargetTask {
public:
    GotoObjectTask(TaskStack* s, GameObject* obj, bool tracking)
        : GotoObjectTargetTask(s, obj->thisID(), tracking) {}
    using GotoObjectTargetTask::GotoObjectTargetTask;

    int16_t getType() const override { return gotoObjectTask; }
    bool run() override { return false; }
};

class GotoActorTask : public GotoObjectTargetTask {
public:
    GotoActorTask(TaskStack* s, Actor* a, bool tracking);
    using GotoObjectTargetTask::GotoObjectTargetTask;

    bool fixup() override;
    int16_t getType() const override { return gotoActorTask; }
    // In sight: when 64 units or more away; else while there is a place
    // where it was seen.
    bool run() override;
};
