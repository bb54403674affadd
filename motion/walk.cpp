// Walking, running and wandering: each frame the walker picks the point it
// heads for (a waypoint of its path, its final target, or a point ahead in
// its direction), finds a free spot one step toward it, turns, and steps
// there over the ground, up and down steps and stairs.
#include <algorithm>
#include <cstdlib>

#include "core/errors/errors.h"
#include "core/random.h"
#include "motion/motionstart.h"
#include "motion/motionupdate.h"
#include "motion/paths/pathrequest.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/motion.h"
#include "objects/neighbours/world.h"
#include "world/map/terrain.h"
#include "world/neighbours/actors.h"
#include "world/sprites/appearance.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "motion"

namespace {

// The sprite banks of the walk and the run.
constexpr int kWalkBank = 1, kRunBank = 2;
constexpr int32_t kStairsTerrain = terrainKindBit(10);

struct Gait {
    int16_t step;
    int16_t sideScale;
    bool running;
    bool wading;
};

bool bankLoaded(const ActorAppearance& app, int bank) {
    const RMemHandle h = app.spriteBanks[bank];
    return h && *h && !RMemHandleLoading(h);
}
bool bankLoading(const ActorAppearance& app, int bank) {
    const RMemHandle h = app.spriteBanks[bank];
    return h && RMemHandleLoading(h);
}

// The gait of this frame; false when the walk sprites are still to come and
// the actor stands meanwhile.
bool chooseGait(MotionTask& t, Actor* a, Gait& gait) {
    bool running =
        (t.flags & motionRun) && t.runDelay == 0 && !(t.flags & (motionSubmerged | motionSlowGait));
    if (ActorAppearance* app = actorAppearance(a)) {
        if (running && !bankLoaded(*app, kRunBank)) {
            running = false;
            if (!bankLoading(*app, kRunBank))
                app->requestBanks(1u << kRunBank);
        }
        if (!bankLoaded(*app, kWalkBank)) {
            if (!bankLoading(*app, kWalkBank))
                app->requestBanks(1u << kWalkBank);
            return false;
        }
    }
    gait = {4, 2, running, false};
    if (running) {
        gait = {8, 4, true, false};
    } else if (t.flags & (motionSlowGait | motionSubmerged)) {
        gait = {2, 1, false, (t.flags & motionSlowGait) == 0};
        t.runDelay = std::max<int16_t>(t.runDelay, 8);
    }
    return true;
}

bool reached(const TilePoint& target, const TilePoint& at) {
    const TilePoint d = target - at;
    return distance2D(d) == 0 && std::abs(d.z) <= 16;
}

// Where the walk heads now: its immediate point, or 16 units ahead in its
// direction (a direction walk) or its facing.
TilePoint nextStepLocation(const MotionTask& t, const Actor* a) {
    if (!(t.immediateLocation == NowherePoint))
        return t.immediateLocation;
    const uint8_t dir = (t.flags & motionDirectionWalk) ? t.direction : a->currentFacing;
    return a->getLocation() + kDirectionVectors[dir & 7] * 16;
}

// Takes the walk's next target; false when it has none.
bool takeNextTarget(MotionTask& t, Actor* a) {
    const TilePoint at = a->getLocation();
    if ((t.flags & (motionPathFind | motionWander)) && t.pathIndex < t.pathCount) {
        if (t.pathIndex > 0 && distance2D(t.pathList[t.pathIndex - 1] - at) != 0)
            return false;
        t.immediateLocation = t.pathList[t.pathIndex++];
        return true;
    }
    if (t.flags & motionWander) {
        t.immediateLocation = NowherePoint;
        if (!t.pathRequest)
            requestWanderPath(&t, pathSearchBudget(a));
        return true;
    }
    if (t.flags & motionDirectionWalk) {
        t.immediateLocation = NowherePoint;
        return true;
    }
    const TilePoint d = t.finalTarget - at;
    if (distance2D(d) == 0 && std::abs(d.z) <= 16)
        return false;
    if ((t.flags & motionPathFind) && !(t.flags & motionPathComplete) && !t.pathRequest)
        requestPath(&t, pathSearchBudget(a));
    t.immediateLocation = t.finalTarget;
    return true;
}

enum class Plan { step, arrived, wait, stuck };

// How often a walk to a place that finds its way blocked searches its path
// again before it gives up, and how many frames it waits for someone in its
// way to move before each search.
constexpr int16_t kFreshPathsWhenBlocked = 8;
constexpr int16_t kFramesBeforeFreshPath = 4;
// A follower of the walker still in a path walk's way after this many
// frames waited makes way for him.
constexpr int16_t kFramesBeforeMakingWay = kFramesBeforeFreshPath;
// How far a follower in the way steps aside each frame: a walking step.
constexpr int16_t kStepAside = 4;

// What stood where the walk tried to step: anyone, and one who makes way for
// the walker (makesWayFor: a follower of his, or a brother idle outside the
// band in the centre brother's way).
struct InTheWay {
    bool someone = false;
    Actor* follower = nullptr;
};

// The follower in the walker's way steps aside: a walking step, not back
// against the walker's heading, to where he stands farthest from the
// walker's line. False when no such step is free.
bool stepAside(Actor* follower, const Actor* walker, const TilePoint& heading) {
    MotionTask* theirs = actorMoveTask(follower);
    if (theirs && theirs->isUninterruptable())
        return false;
    const TilePoint from = follower->getLocation(), origin = walker->getLocation();
    const auto offLine = [&](const TilePoint& p) {
        const TilePoint f = p - origin;
        return std::abs(int32_t(heading.u) * f.v - int32_t(heading.v) * f.u);
    };
    int32_t best = offLine(from);
    TilePoint to = from;
    for (const TilePoint& unit : kDirectionVectors) {
        if (int32_t(unit.u) * heading.u + int32_t(unit.v) * heading.v < 0)
            continue;
        TilePoint p = from + unit * kStepAside;
        const int16_t ground = objTileSlopeHeight(p, follower);
        if (std::abs(ground - from.z) > 8)
            continue;
        p.z = ground;
        const int32_t off = offLine(p);
        if (off > best && checkWalkable(follower, p) == blockageNone) {
            best = off;
            to = p;
        }
    }
    if (to == from)
        return false;
    follower->moveWithinParent(to);
    if (theirs)
        theirs->finishWalking();
    return true;
}

// The walker and the follower in his way change places, when each fits
// where the other stood and the follower stands nearer the point the walk
// heads for: a follower whose own place in the band cannot be reached, or
// who stands in the one way out, would otherwise never move on. One beside
// that point or past it is no way on, and a change would only set the
// walker down on its far side.
// The follower's walk ends; his band task walks him on from there.
bool changePlaces(Actor* a, Actor* follower, const TilePoint& target) {
    MotionTask* theirs = actorMoveTask(follower);
    if (theirs && theirs->isUninterruptable())
        return false;
    const TilePoint mine = a->getLocation(), their = follower->getLocation();
    if (std::abs(mine.z - their.z) > 16 || distance2D(target - their) >= distance2D(target - mine))
        return false;
    a->moveWithinParent(their);
    follower->moveWithinParent(mine);
    if (checkWalkable(a, their) != blockageNone || checkWalkable(follower, mine) != blockageNone) {
        follower->moveWithinParent(their);
        a->moveWithinParent(mine);
        return false;
    }
    if (theirs)
        theirs->finishWalking();
    return true;
}

// The follower in the walker's way makes way: for a path walk that waited
// for him the two change places where that takes the walker on, or else he
// steps aside; a straight walk, which would end at once, has him step
// aside, or else they change places.
bool makeWay(Actor* a, Actor* follower, const TilePoint& target, bool pathWalk) {
    const TilePoint heading = target - a->getLocation();
    if (pathWalk)
        return changePlaces(a, follower, target) || stepAside(follower, a, heading);
    return stepAside(follower, a, heading) || changePlaces(a, follower, target);
}

// Blocked with no path on its way: a walk that would give up searches its
// path again from where it stands and waits for it, since the way was
// searched before others moved into it (a brother walking to his place in
// the band crosses it, or stands in the one way out from among trees).
// Someone in the way moves on, so the walk waits a few frames for him,
// trying its step each frame, before each search; a wall does not, and
// the search follows at once. The walk's counter keeps the frames waited,
// a search at once taking the rest of its wait. A follower of the walker
// who is still in the way after a wait makes way (a held button's walk,
// aimed anew every few frames, waits no longer); for any other walk he
// makes way at once.
Plan blockedPlan(MotionTask& t, Actor* a, const TilePoint& target, const InTheWay& way) {
    const bool givesUp = (t.flags & motionPathFind) &&
                         !(t.flags & (motionWander | motionDirectionWalk | motionStuckWanders));
    if (way.follower && (!givesUp || t.counter >= kFramesBeforeMakingWay) &&
        makeWay(a, way.follower, target, givesUp))
        return Plan::wait;
    if (t.pathRequest)
        return Plan::wait;
    if (!givesUp || t.counter >= kFreshPathsWhenBlocked * kFramesBeforeFreshPath)
        return Plan::stuck;
    const int16_t waited = int16_t(t.counter / kFramesBeforeFreshPath + 1);
    t.counter = int16_t(way.someone ? t.counter + 1 : waited * kFramesBeforeFreshPath);
    if (t.counter % kFramesBeforeFreshPath == 0)
        requestPath(&t, pathSearchBudget(a));
    return Plan::wait;
}

// Whether the actor may step to `p`; what stands there goes to `way`. A
// point of no ground (the dark round a room, or past the map's edge, where
// no saved game may put him) blocks nothing, but it is no step.
bool walkable(Actor* a, const TilePoint& p, InTheWay& way) {
    GameObject* blocker = nullptr;
    const int16_t blockage = checkWalkable(a, p, &blocker);
    if (blockage == blockageObject) {
        way.someone = true;
        if (!way.follower && makesWayFor(blocker, a))
            way.follower = static_cast<Actor*>(blocker);
    }
    return blockage == blockageNone;
}

// A free point one step toward `target`: straight on at three heights, then
// the neighbouring directions, then a slide along an axis.
bool stepToward(Actor* a, const TilePoint& target, uint8_t dir, const Gait& g, TilePoint& next,
                InTheWay& way) {
    const TilePoint at = a->getLocation();
    const TilePoint d = target - at;
    const int32_t dist = distance2D(d);
    const TilePoint straight{int16_t(at.u + d.u * g.step / dist),
                             int16_t(at.v + d.v * g.step / dist),
                             int16_t(at.z + d.z * g.step / dist)};
    for (int16_t dz : {0, 8, 16}) {
        next = straight + TilePoint{0, 0, dz};
        if (walkable(a, next, way))
            return true;
    }
    // A unit or two off a doorway's middle, the straight step grazes its
    // frame: a step along the main axis that lines up with the target
    // passes.
    const bool alongU = std::abs(d.v) < g.step && std::abs(d.u) > g.step;
    const bool alongV = std::abs(d.u) < g.step && std::abs(d.v) > g.step;
    if (alongU || alongV) {
        const auto ahead = [&](int16_t axis) { return int16_t(axis > 0 ? g.step : -g.step); };
        next = alongU ? TilePoint{int16_t(at.u + ahead(d.u)), target.v, at.z}
                      : TilePoint{target.u, int16_t(at.v + ahead(d.v)), at.z};
        if (walkable(a, next, way))
            return true;
    }
    const auto side = [&](uint8_t sideDir) {
        return at + kDirectionSteps[sideDir & 7] * g.sideScale / 2;
    };
    for (int16_t dz : {0, 8, 16}) {
        for (int turn : {7, 1}) {
            next = side(uint8_t(dir + turn)) + TilePoint{0, 0, dz};
            if (walkable(a, next, way))
                return true;
        }
    }
    const int16_t half = int16_t(g.step / 2);
    const struct {
        bool wanted;
        uint8_t dir;
    } slides[] = {{d.u > half, 7}, {d.u < -half, 3}, {d.v > half, 1}, {d.v < -half, 5}};
    for (const auto& slide : slides) {
        next = side(slide.dir);
        if (slide.wanted && walkable(a, next, way))
            return true;
    }
    return false;
}

// Picks the target, the wanted direction and the next position.
Plan plan(MotionTask& t, Actor* a, const Gait& g, uint8_t& dir, TilePoint& next) {
    TilePoint target = nextStepLocation(t, a);
    for (;;) {
        if (!(t.flags & motionReset) && !reached(target, a->getLocation()))
            break;
        if (!takeNextTarget(t, a))
            return t.pathRequest ? Plan::wait : Plan::arrived;
        t.flags &= ~motionReset;
        target = nextStepLocation(t, a);
    }
    const TilePoint at = a->getLocation();
    const TilePoint d = target - at;
    const int16_t dist = distance2D(d);
    InTheWay way;
    if (dist > g.step) {
        dir = uint8_t(vectorDirection(d));
        return stepToward(a, target, dir, g, next, way) ? Plan::step
                                                        : blockedPlan(t, a, target, way);
    }
    if (dist > 0 || std::abs(d.z) < 17) {
        dir = uint8_t(vectorDirection(d));
        next = {target.u, target.v, at.z};
        if (turnDistance(a->currentFacing, dir) <= 1 && !walkable(a, next, way)) {
            next.z = int16_t(next.z + 16);
            if (!walkable(a, next, way))
                return blockedPlan(t, a, target, way);
        }
        return Plan::step;
    }
    return blockedPlan(t, a, target, way);
}

// The direction up a flight of stairs, from the tile's raised corners.
uint8_t uphillOf(const TileInfo& tile) {
    const uint8_t* c = tile.cornerHeight;
    if (!(c[0] || c[1]))
        return 1;
    if (!(c[1] || c[2]))
        return 3;
    return (c[2] || c[3]) ? 7 : 5;
}

bool onStairs(const TileSurface& surface) {
    return surface.info && (surface.info->combinedTerrain() & kStairsTerrain);
}

// The walk's animation: up or down stairs, the run or the walk.
int16_t walkAnimation(MotionTask& t, Actor* a, const Gait& g, const TileSurface& surface) {
    if (onStairs(surface) && a->isAnimationAvailable(animStairsUp)) {
        const uint8_t uphill = uphillOf(*surface.info);
        if (a->currentFacing == uphill) {
            t.flags |= motionSlowGait;
            return animStairsUp;
        }
        if (a->currentFacing == ((uphill - 4) & 7)) {
            t.flags |= motionSlowGait;
            return animStairsDown;
        }
    }
    t.flags &= ~motionSlowGait;
    return g.running ? animRun : animWalk;
}

bool isWalkAnimation(int16_t anim) {
    return anim == animWalk || anim == animRun || anim == animStairsUp || anim == animStairsDown;
}

// Wading shows every second frame.
void advanceWalkAnimation(MotionTask& t, Actor* a, const Gait& g) {
    if (g.wading) {
        t.flags ^= motionAnimating;
        if (!(t.flags & motionAnimating))
            return;
    }
    a->nextAnimationFrame();
}

void animateStep(MotionTask& t, Actor* a, const Gait& g, int16_t anim) {
    const int16_t current = a->currentAnimation;
    if (current == anim) {
        advanceWalkAnimation(t, a, g);
    } else if (isWalkAnimation(current)) {
        a->setAnimation(anim, animLoop | animKeepPose);
        advanceWalkAnimation(t, a, g);
    } else {
        a->setAnimation(anim, animLoop);
        if (g.wading)
            t.flags |= motionAnimating;
    }
}

// Stands still this frame, settled on the ground.
void standStill(MotionTask& t, Actor* a) {
    t.runDelay = std::max<int16_t>(t.runDelay, 8);
    a->setAnimation(animStand, 0);
    TileSurface surface{};
    TilePoint at = a->getLocation();
    groundCheck(t, at, surface);
}

void takeStep(MotionTask& t, Actor* a, const Gait& g, TilePoint next) {
    if (a == getCenterActor() && centreActorLadderTest(a, next))
        return;
    const int16_t z = a->getLocation().z;
    TileSurface surface{};
    const int16_t ground = objTileSlopeHeight(next, a, &surface);
    if (ground >= z - (onStairs(surface) ? 32 : 8) && ground < next.z)
        next.z = ground;
    if (groundCheck(t, next, surface))
        return;
    const int16_t anim = walkAnimation(t, a, g, surface);
    a->moveWithinParent(next);
    animateStep(t, a, g, anim);
    if (t.runDelay > 0)
        t.runDelay--;
    updateObjectTAG(a, surface);
}

// Nowhere to go: a walk that may wander sets off in a random direction for
// 8 to 15 frames and then looks for a new path; any other gives up.
void stuck(MotionTask& t, Actor* a) {
    a->setAnimation(animStand, 0);
    if (!(t.flags & motionStuckWanders)) {
        t.remove(motionFailed);
        return;
    }
    TileSurface surface{};
    TilePoint at = a->getLocation();
    if (groundCheck(t, at, surface))
        return;
    t.runDelay = std::max<int16_t>(t.runDelay, 8);
    t.flags |= motionDirectionWalk | motionReset;
    t.direction = uint8_t(qzv2::rand() & 7);
    t.counter = int16_t((qzv2::rand() & 7) | 8);
    if (t.flags & motionPathFind) {
        t.pathCount = t.pathIndex = 0;
        t.flags &= ~motionPathComplete;
    }
}

}  // namespace

void walkMotion(MotionTask& t) {
    VERIFY_TEXT(isActor(t.object), "isActor( object )");
    Actor* a = static_cast<Actor*>(t.object);
    if (a->isIncapacitated()) {
        t.remove(motionFailed);
        return;
    }
    a->actionCounter = 0;
    Gait gait;
    if (!chooseGait(t, a, gait))
        return;
    if (t.flags & motionDirectionWalk) {
        if (t.counter-- < 2) {
            t.flags &= ~motionDirectionWalk;
            t.flags |= motionPathFind | motionReset;
        }
    }
    uint8_t dir = a->currentFacing;
    TilePoint next = a->getLocation();
    const Plan p = plan(t, a, gait, dir, next);
    const bool turning = turnOneEighth(a, dir);
    switch (p) {
        case Plan::arrived:
            t.remove(motionCompleted);
            return;
        case Plan::stuck:
            stuck(t, a);
            return;
        case Plan::wait:
            standStill(t, a);
            return;
        case Plan::step:
            if (turning)
                standStill(t, a);
            else
                takeStep(t, a, gait, next);
            return;
    }
}
