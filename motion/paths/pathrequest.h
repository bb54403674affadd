// Path requests: a walk that must go around obstacles files one, it waits in
// a queue, and once a display frame `runPathFinder` serves the request at the
// head: it runs the whole search and hands the path to the walk. A
// destination request looks for the way to a point; a wander request for a
// far-away place it can reach, inside a tether rectangle when the walk has
// one. Requests live in a fixed pool of 32 records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "motion/paths/pathgrid.h"
#include "motion/paths/pathtask.h"

class PathRequest {
public:
    enum Flags : uint8_t { aborted = 0x01, completed = 0x02 };

    // From the pool: null when its 32 records are in use.
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* record);

    PathRequest(MotionTask* task, int16_t budget);
    virtual ~PathRequest() = default;

    virtual void initialize();
    virtual void finish();
    virtual void abortRequest();
    // Makes the queue item the centre of the expansion; true when it is the
    // goal.
    virtual bool setCenter(TileCoords origin, const PathQueueItem& item) = 0;
    // Whether the walker may step to the point.
    virtual bool validMove(const TilePoint& p) = 0;
    // The extra cost of a step that ends on a ramp rising in `slopeDir`.
    virtual int16_t slopeCost(const TilePoint& p, uint8_t dir, uint8_t slopeDir, int16_t rampBase,
                              int16_t rampTop) = 0;
    // The goal's term of a step that ends at p on a layer.
    virtual int16_t evaluateCell(const TilePoint& p, uint8_t platform) = 0;
    virtual bool timeLimitExceeded();
    // Expands the open list until the goal, an empty list or the time limit.
    void findPath();

    PathRequest *prev = nullptr, *next = nullptr;  // in the queue
    GameObject* actor;
    int16_t searchBudget;
    MotionTask* mTask;
    uint8_t flags = 0;
};

class DestinationPathRequest : public PathRequest {
public:
    DestinationPathRequest(MotionTask* task, int16_t budget);
    void initialize() override;
    bool setCenter(TileCoords origin, const PathQueueItem& item) override;
    bool validMove(const TilePoint& p) override;
    int16_t slopeCost(const TilePoint& p, uint8_t dir, uint8_t slopeDir, int16_t rampBase,
                      int16_t rampTop) override;
    int16_t evaluateCell(const TilePoint& p, uint8_t platform) override;

    TilePoint targetLoc;
    uint8_t targetPlatform = 0;
};

class WanderPathRequest : public PathRequest {
public:
    WanderPathRequest(MotionTask* task, int16_t budget);
    void initialize() override;
    bool setCenter(TileCoords origin, const PathQueueItem& item) override;
    bool validMove(const TilePoint& p) override;
    int16_t slopeCost(const TilePoint& p, uint8_t dir, uint8_t slopeDir, int16_t rampBase,
                      int16_t rampTop) override;
    int16_t evaluateCell(const TilePoint& p, uint8_t platform) override;

    int16_t tethered = 0;
    int16_t tetherMinU = 0, tetherMinV = 0, tetherMaxU = 0, tetherMaxV = 0;
};

// The motion code's calls: file a request for the walk's goal or a wander,
// with the walker's search budget; cancel the task's pending request.
void requestPath(MotionTask* task, int16_t budget);
void requestWanderPath(MotionTask* task, int16_t budget);
void abortPathRequest(MotionTask* task);

// Who makes way for the walker: a follower who keeps his place in the
// walker's own band (a follow-leader mode, the walker his leader), whose
// place is chosen away from his leader, so that he moves on as the leader
// comes near; and a brother standing idle outside the band (he left it
// fleeing, or the player took him out) in the centre brother's way. The
// search may lead through him at a cost, and a walk that he stands in the
// way of has him step aside or changes places with him.
bool makesWayFor(const GameObject* obj, const GameObject* walker);

// The waiting requests from the head, for the tests: fills up to `max` and
// gives the count.
int pathRequestsQueued(PathRequest** out, int max);
