// Ladders: the centre actor walking or falling into a ladder tile is put on
// it, facing the wall it leans on, and climbs it up or down until the ladder
// ends; then it steps off onto the ground in front of it.
#include <algorithm>

#include "motion/motionupdate.h"
#include "objects/neighbours/motion.h"
#include "objects/neighbours/world.h"
#include "world/map/terrain.h"

namespace {

constexpr uint8_t kLadderKind = 11;
constexpr int16_t kClimbStep = 6;

// A ladder tile met by the actor's box at a point.
struct LadderTile {
    TileCoords tile;
    uint16_t mask;  // the sixteenths of the tile the ladder covers
};

// The sixteenths of a tile that the units lo..hi (inclusive) of one axis
// cover, as a 4-bit run.
uint16_t sixteenths(int32_t lo, int32_t hi, int32_t tileStart) {
    const int32_t first = std::max<int32_t>(lo - tileStart, 0) >> 2;
    const int32_t last = std::min<int32_t>(hi - tileStart, 15) >> 2;
    uint16_t bits = 0;
    for (int32_t s = first; s <= last; s++)
        bits = uint16_t(bits | (1u << s));
    return bits;
}

// The footprint's sixteenths of tile (tu, tv): bit su * 4 + sv.
uint16_t footprintMask(const TilePoint& p, int16_t r, int32_t tu, int32_t tv) {
    const uint16_t us = sixteenths(p.u - r, p.u + r - 1, tu * 16);
    const uint16_t vs = sixteenths(p.v - r, p.v + r - 1, tv * 16);
    uint16_t mask = 0;
    for (int su = 0; su < 4; su++)
        if (us & (1u << su))
            mask = uint16_t(mask | (vs << (su * 4)));
    return mask;
}

// The first ladder tile that the actor's box at p meets; false for none.
bool findLadder(Actor* a, const TilePoint& p, LadderTile& found) {
    const int16_t mapNum = a->world()->mapNum;
    if (!mapList || mapNum < 0 || mapNum >= worldCount)
        return false;
    MapInfo& map = mapList[mapNum];
    const int16_t r = a->proto()->radius, height = a->proto()->height;
    for (int32_t tu = (p.u - r) >> 4; tu <= (p.u + r - 1) >> 4; tu++) {
        for (int32_t tv = (p.v - r) >> 4; tv <= (p.v + r - 1) >> 4; tv++) {
            const int32_t mu = tu >> kPlatformShift, mv = tv >> kPlatformShift;
            if (tu < 0 || tv < 0 || mu >= map.mapSize || mv >= map.mapSize)
                continue;
            MetaTile* meta = map.lookupMeta({int16_t(mu), int16_t(mv)});
            if (!meta)
                continue;
            const TileCoords cell{int16_t(tu & (platformWidth - 1)),
                                  int16_t(tv & (platformWidth - 1))};
            const TileCoords origin{int16_t(mu * platformWidth), int16_t(mv * platformWidth)};
            const uint16_t feet = footprintMask(p, r, tu, tv);
            for (int16_t layer = 0; layer < maxPlatforms; layer++) {
                Platform* platform = meta->fetchPlatform(mapNum, layer);
                if (!platform || !(platform->flags & Platform::kDrawable))
                    continue;
                int16_t h, flags;
                const TileInfo* info = platform->fetchTile(mapNum, cell, origin, h, flags);
                if (!info || (info->terrainA != kLadderKind && info->terrainB != kLadderKind))
                    continue;
                if (h + info->terrainHeight <= p.z || h >= p.z + height)
                    continue;
                const uint16_t m = info->terrainA == kLadderKind ? info->terrainMask
                                                                 : uint16_t(~info->terrainMask);
                if (m & feet) {
                    found = {{int16_t(tu), int16_t(tv)}, m};
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

bool centreActorLadderTest(Actor* a, const TilePoint& p) {
    LadderTile ladder;
    if (!findLadder(a, p, ladder))
        return false;
    const int16_t r = a->proto()->radius;
    const int16_t u = int16_t(ladder.tile.u * 16), v = int16_t(ladder.tile.v * 16);
    uint8_t facing;
    TilePoint stand;
    if (ladder.mask >= 0xF000) {
        facing = 7;
        stand = {int16_t(u + 16 - r), int16_t(v + 8), p.z};
    } else if ((ladder.mask & 0x000F) == 0x000F) {
        facing = 3;
        stand = {int16_t(u + r), int16_t(v + 8), p.z};
    } else if ((ladder.mask & 0x8888) == 0x8888) {
        facing = 1;
        stand = {int16_t(u + 8), int16_t(v + 16 - r), p.z};
    } else {
        facing = 5;
        stand = {int16_t(u + 8), int16_t(v + r), p.z};
    }
    a->currentFacing = facing;
    a->moveWithinParent(stand);
    const int16_t ground = objTileSlopeHeight(stand, a);
    MotionTask* t = actorMoveTask(a);
    if (!t)
        t = MotionTask::newTask(a);
    if (t) {
        t->motionType = p.z < ground + 16 ? motionClimbUp : motionClimbDown;
        t->flags |= motionReset;
    }
    return true;
}

void climbMotion(MotionTask& t) {
    Actor* a = asActor(t.object);
    const bool up = t.motionType == motionClimbUp;
    if (t.flags & motionReset) {
        a->setAnimation(animClimb, up ? animLoop : animLoop | animReverse);
        t.flags &= ~motionReset;
    }
    const TilePoint at = a->getLocation();
    const TilePoint next{at.u, at.v, int16_t(at.z + (up ? kClimbStep : -kClimbStep))};
    LadderTile ladder;
    if (findLadder(a, next, ladder)) {
        a->moveWithinParent(next);
        a->nextAnimationFrame();
        return;
    }
    // Off the ladder's end, onto the ground before it (the nearest ground,
    // where there is none).
    const int16_t r = a->proto()->radius;
    TilePoint off = groundedPlace(
        a, {at + kDirectionVectors[a->currentFacing & 7] * int16_t(2 * r), a->IDParent()});
    off.z = objTileSlopeHeight(off, a);
    if (checkBlocked(a, off) == blockageNone)
        a->moveWithinParent(off);
    TileSurface surface{};
    TilePoint where = a->getLocation();
    if (groundCheck(t, where, surface))
        return;
    a->moveWithinParent(where);
    a->setAnimation(animStand, 0);
    if (t.resumeType == motionWalk) {
        resumeWalk(t);
        handleAgain(t);
    } else {
        t.remove(motionCompleted);
    }
}
