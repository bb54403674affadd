// The request pool, the queue in which the centre actor's requests come
// first and the other player actors' next, the goal functions of the two
// kinds of request, and the service step.
#include <algorithm>
#include <cstdlib>

#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "motion/motionstate.h"
#include "motion/paths/pathrequest.h"
#include "motion/paths/pathsearch.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/world.h"
#include "world/map/tilegeometry.h"

namespace {

constexpr int kPoolSize = 32;
// A record fits either kind of request. A further, larger kind must be added here, or the check in
// `operator new` fails.
constexpr size_t kRecordSize = std::max(sizeof(DestinationPathRequest), sizeof(WanderPathRequest));
alignas(std::max_align_t) unsigned char poolRecords[kPoolSize][kRecordSize];
bool poolUsed[kPoolSize];

PathRequest* queueHead = nullptr;
PathRequest* queueTail = nullptr;
// The request being served is no longer in the queue, so it must not be passed to `unlink`.
PathRequest* currentRequest = nullptr;

// The request must be in the queue: a missing neighbour is taken to mean that it is the head or
// the tail, and that pointer is overwritten.
void unlink(PathRequest* r) {
    (r->prev ? r->prev->next : queueHead) = r->next;
    (r->next ? r->next->prev : queueTail) = r->prev;
    r->prev = r->next = nullptr;
}

// A null `at` appends at the tail; this also covers the empty queue.
void insertBefore(PathRequest* r, PathRequest* at) {
    r->next = at;
    r->prev = at ? at->prev : queueTail;
    (r->prev ? r->prev->next : queueHead) = r;
    (at ? at->prev : queueTail) = r;
}

// Within a rank of the player's side the newest goes first, while the rest wait in order of
// arrival. With centre C, party members P1 and P2 and another actor N, filing P2 into C, P1, N
// gives C, P2, P1, N.
void enqueuePathRequest(PathRequest* r) {
    GameObject* centre = getCenterActor();
    if (r->actor == centre) {
        insertBefore(r, queueHead);
    } else if (isActor(r->actor) && actsForPlayer(r->actor)) {
        PathRequest* at = queueHead;
        while (at && at->actor == centre && isActor(centre) && actsForPlayer(centre))
            at = at->next;
        insertBefore(r, at);
    } else {
        insertBefore(r, nullptr);
    }
}

// Rounds down to the tile's corner and adds half a tile: 37 becomes 32 + 8 = 40. The height is
// kept.
TilePoint tileCentre(TilePoint p) {
    p.u = int16_t((p.u & ~15) + 8);
    p.v = int16_t((p.v & ~15) + 8);
    return p;
}

// Makes the queue item the centre of the expansion.
void centreOn(TileCoords origin, const PathQueueItem& item) {
    pathSearch.centerPt = {int16_t((origin.u + item.u) * 16 + 8),
                           int16_t((origin.v + item.v) * 16 + 8), item.height};
    pathSearch.centerPlatform = item.layer;
}

void makeBest(const PathQueueItem& item) {
    // u and v are grid cells here, while the height stays in units.
    pathSearch.bestLoc = {item.u, item.v, item.height};
    pathSearch.bestPlatform = item.layer;
    pathSearch.bestDist = pathSearch.centerDist;
}

}  // namespace

// Being noexcept matters: on a null return the new expression skips the constructor and yields
// null, which the request functions test for.
void* PathRequest::operator new(size_t size) noexcept {
    VERIFY(size <= kRecordSize);
    for (int i = 0; i < kPoolSize; i++)
        if (!poolUsed[i]) {
            poolUsed[i] = true;
            return poolRecords[i];
        }
    return nullptr;
}

void PathRequest::operator delete(void* record) {
    for (int i = 0; i < kPoolSize; i++)
        if (record == poolRecords[i])
            poolUsed[i] = false;
}

// `actor` is declared before `mTask` and so is set first, which the lookup of the task through the
// actor relies on.
PathRequest::PathRequest(MotionTask* task, int16_t budget)
    : actor(motionTaskObject(task)), searchBudget(budget), mTask(objectMoveTask(actor)) {
    setMotionTaskPathRequest(mTask, this);
}

DestinationPathRequest::DestinationPathRequest(MotionTask* task, int16_t budget)
    : PathRequest(task, budget) {
    TilePoint target = tileCentre(motionTaskFinalTarget(mTask));
    // Takes the ground height at the tile centre and notes its layer. The adjusted point is then
    // written back to the task, so walk and search share one goal.
    target.z = objTileSlopeHeight(target, actor, nullptr, &targetPlatform);
    setMotionTaskFinalTarget(mTask, target);
    targetLoc = target;
}

void DestinationPathRequest::initialize() {
    PathRequest::initialize();
    pathSearch.targetLoc = tileCentre(targetLoc);
    pathSearch.targetPlatform = targetPlatform;
    // The largest value, so that the first centre ranked below it becomes the best place so far.
    pathSearch.bestDist = 0x7FFF;
}

bool DestinationPathRequest::setCenter(TileCoords origin, const PathQueueItem& item) {
    PathSearch& s = pathSearch;
    centreOn(origin, item);
    const int16_t d = distance2D(s.targetLoc, s.centerPt);
    const int16_t dz = int16_t(std::abs(s.targetLoc.z - s.centerPt.z));
    const int16_t dp = int16_t(std::abs(s.centerPlatform - s.targetPlatform));
    // A height difference weighs more with each layer between: 40 away, 16 higher and one layer
    // apart gives 40 + 2 * 16 = 72.
    s.centerDist = int16_t(d + (dp + 1) * dz);
    // Both points are tile centres, so a zero distance means the same tile; the layers may differ
    // as long as the heights are within 16.
    const bool goal = d == 0 && dz <= 16;
    // A start cell is a tile the walker's footprint overlaps. Besides his
    // own tile, that may be one he cannot stand on (a trunk beside him):
    // unless it is the goal's, such a cell ranks as the place where he
    // stands, so that only ground a step reaches can be better than staying.
    const TilePoint at = actor->location;
    const bool ownTile = sameTile(s.centerPt, at);
    int16_t rank = s.centerDist;
    if (item.direction == kStartDirection && !goal && !ownTile) {
        rank = int16_t(distance2D(s.targetLoc, at) + (dp + 1) * std::abs(s.targetLoc.z - at.z));
    }
    // On a tie the place found earlier stays the best.
    if (rank >= s.bestDist)
        return false;
    makeBest(item);
    // Must follow `makeBest`, which stores the plain distance; later centres have to be compared
    // with the rank.
    s.bestDist = rank;
    if (goal) {
        flags |= completed;
        return true;
    }
    return false;
}

bool DestinationPathRequest::validMove(const TilePoint&) {
    return true;
}

// The climb cost is the squared height change over 16, the same up or down: 8 units cost 4, 16
// cost 16. With the target at or above the ramp's top, going straight up is free and other
// directions pay; with it at or below the base, going straight up pays; in between nothing does.
int16_t DestinationPathRequest::slopeCost(const TilePoint& p, uint8_t dir, uint8_t slopeDir,
                                          int16_t rampBase, int16_t rampTop) {
    const int32_t dz = p.z - pathSearch.centerPt.z;
    const int16_t climb = int16_t((dz * dz) >> 4);
    const int16_t targetZ = pathSearch.targetLoc.z;
    if (targetZ >= rampTop)
        return dir == slopeDir ? 0 : climb;
    if (targetZ > rampBase)
        return 0;
    return dir == slopeDir ? climb : 0;
}

// Uses the same measure as `setCenter`, so the difference tells whether the step gains ground:
// from 72 to 56 gives -16 >> 2 = -4, and a negative term makes the step cheaper.
int16_t DestinationPathRequest::evaluateCell(const TilePoint& p, uint8_t platform) {
    const PathSearch& s = pathSearch;
    const int32_t d = distance2D(s.targetLoc, p) +
                      (std::abs(platform - s.targetPlatform) + 1) * std::abs(s.targetLoc.z - p.z);
    return int16_t((d - s.centerDist) >> 2);
}

WanderPathRequest::WanderPathRequest(MotionTask* task, int16_t budget) : PathRequest(task, budget) {
    TileRegion tether;
    if (motionTaskTether(mTask, tether)) {
        tethered = 1;
        tetherMinU = tether.min.u;
        tetherMinV = tether.min.v;
        tetherMaxU = tether.max.u;
        tetherMaxV = tether.max.v;
    }
}

void WanderPathRequest::initialize() {
    PathRequest::initialize();
    pathSearch.startLoc = actor->location;
    // Zero, as this search looks for the farthest place: a centre must lie farther out than the
    // best so far to replace it.
    pathSearch.bestDist = 0;
}

// Has no goal to report, so it does not end the search early and just records the farthest centre.
bool WanderPathRequest::setCenter(TileCoords origin, const PathQueueItem& item) {
    PathSearch& s = pathSearch;
    centreOn(origin, item);
    s.centerDist =
        int16_t(distance2D(s.startLoc, s.centerPt) + std::abs(s.startLoc.z - s.centerPt.z));
    if (s.centerDist > s.bestDist)
        makeBest(item);
    return false;
}

bool WanderPathRequest::validMove(const TilePoint& p) {
    // The minimum edges belong to the tether and the maximum edges do not.
    return !tethered ||
           (tetherMinU <= p.u && p.u < tetherMaxU && tetherMinV <= p.v && p.v < tetherMaxV);
}

int16_t WanderPathRequest::slopeCost(const TilePoint&, uint8_t, uint8_t, int16_t, int16_t) {
    return 0;
}

// The reverse of the destination's term: steps away from the start get cheaper. On level ground,
// going from 32 to 48 gives -16 >> 1 = -8.
int16_t WanderPathRequest::evaluateCell(const TilePoint& p, uint8_t) {
    const PathSearch& s = pathSearch;
    const int32_t d = distance2D(s.startLoc, p) + (std::abs(s.startLoc.z - p.z) >> 1);
    return int16_t((s.centerDist - d) >> 1);
}

void requestPath(MotionTask* task, int16_t budget) {
    // With the pool used up nothing is filed: the walk asks again later.
    if (PathRequest* r = new DestinationPathRequest(task, budget))
        enqueuePathRequest(r);
}

void requestWanderPath(MotionTask* task, int16_t budget) {
    if (PathRequest* r = new WanderPathRequest(task, budget))
        enqueuePathRequest(r);
}

void abortPathRequest(MotionTask* task) {
    PathRequest* r = motionTaskPathRequest(task);
    if (!r)
        return;
    // The request in service may still be in use by the search, so it is just flagged;
    // `runPathFinder` deletes it. A waiting one can go at once.
    if (r == currentRequest) {
        r->flags |= PathRequest::aborted;
    } else {
        unlink(r);
        delete r;
    }
    // In both cases the task lets go of the request, as its record will be reused.
    setMotionTaskPathRequest(task, nullptr);
}

// Serves at most one request per call, from setup to deletion.
void runPathFinder() {
    if (!currentRequest) {
        if (!queueHead)
            return;
        // The search needs its arrays before it can set up.
        VERIFY_TEXT(pathFinderReady(), "cellArray != NULL");
        // Made current before it is unlinked and set up, so that an abort from then on flags it
        // instead of unlinking it a second time.
        currentRequest = queueHead;
        unlink(currentRequest);
        currentRequest->initialize();
    }
    PathRequest* r = currentRequest;
    if (!(r->flags & PathRequest::aborted))
        r->findPath();
    // Tested again because the abort may have come during the search; the path is then not handed
    // over.
    if (r->flags & PathRequest::aborted)
        r->abortRequest();
    else
        r->finish();
    delete r;
    currentRequest = nullptr;
    resetPathCells();
}

// Each request is unlinked before it is told of the abort, and the head is read afresh every turn.
void dropPathRequests() {
    while (queueHead) {
        PathRequest* r = queueHead;
        unlink(r);
        r->abortRequest();
        delete r;
    }
    currentRequest = nullptr;
}

// The request in service is not counted, as it has left the queue.
int pathRequestsQueued(PathRequest** out, int max) {
    int n = 0;
    for (PathRequest* r = queueHead; r && n < max; r = r->next)
        out[n++] = r;
    return n;
}
