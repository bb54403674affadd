#include "tests/walksweep/walkstarts.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <vector>

#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "core/time/gameclock.h"
#include "game/saveload.h"
#include "motion/motion.h"
#include "objects/neighbours/actors.h"
#include "objects/searches/iterators.h"
#include "tests/support/demo/demo_ids.h"
#include "tests/support/demo/played_actions.h"
#include "tests/walksweep/walkplay.h"
#include "world/activeitems/activeitem.h"
#include "world/map/terrain.h"
#include "world/map/tile.h"
#include "world/neighbours/screens.h"

namespace {

struct Tile {
    int16_t u, v;
};

// The house's door in the village, the map of the room inside and the tile
// where the door's transport spot sets the band down there.
constexpr int16_t kDoorU = 27, kDoorV = 17;
constexpr int16_t kHouseMap = 1;
constexpr Tile kHouseEntry{11, 9};
// A walk to a start may take this long, and the band stands still this
// long before the start counts as settled.
constexpr int kMostWalkTicks = 40 * kGameTicksPerSecond;
constexpr int kStillTicks = 2 * kGameTicksPerSecond;
// The leader ends a start's walk this near the spot.
constexpr int16_t kReachedWithin = 16;
// The band is set down this many tiles from the spot.
constexpr int kStageNearest = 3, kStageFarthest = 7;

const char* const kKindNames[] = {"lawn",      "path",      "forest edge", "among trunks",
                                  "door shut", "door open", "in the house"};
const char* const kBrotherNames[] = {"Tamrel", "Osgarth", "Fenwic"};
constexpr ObjectID kBrothers[] = {DemoIds::kTamrel, DemoIds::kOsgarth, DemoIds::kFenwic};

constexpr int32_t kTreeKind = 0x40;  // kind 6, the trunk in the tile's middle
constexpr uint16_t kMiddleSixteenths = 0x0660;

// The ground of one map, tile by tile, at the foot of the village's
// height.
class Ground {
public:
    explicit Ground(int16_t mapNum)
        : map_(mapNum), tiles_(int16_t(mapList[mapNum].mapSize * platformWidth)) {}

    int16_t tiles() const { return tiles_; }
    int32_t terrain(int u, int v, uint16_t sixteenths = 0xFFFF) const {
        return tileTerrain(map_, {int16_t(u), int16_t(v), 0}, sixteenths, 0, 40);
    }
    bool solid(int u, int v) const { return (terrain(u, v) & terrainSolid) != 0; }
    bool tree(int u, int v) const {
        return (terrain(u, v, kMiddleSixteenths) & kTreeKind) &&
               !(terrain(u, v, uint16_t(~kMiddleSixteenths)) & terrainSolid);
    }
    // Ground a brother may stand on: at the foot of the map, no water, no
    // wall, trunk or rock, no thing lying there.
    bool open(int u, int v) const {
        if (u < 1 || v < 1 || u >= tiles_ - 1 || v >= tiles_ - 1)
            return false;
        if (terrain(u, v) & (terrainSolid | terrainSunken | terrainNotGround | terrainTrigger))
            return false;
        const TilePoint middle{int16_t(u * 16 + 8), int16_t(v * 16 + 8), 0};
        if (tileSlopeHeight(middle, map_, 40) != 0)
            return false;
        return !thingNear(middle);
    }
    // The tiles within `reach` (not the tile itself) that pass.
    template <class Test>
    int around(int u, int v, int reach, Test test) const {
        int count = 0;
        for (int du = -reach; du <= reach; ++du)
            for (int dv = -reach; dv <= reach; ++dv)
                if ((du || dv) && test(u + du, v + dv))
                    ++count;
        return count;
    }

private:
    bool thingNear(const TilePoint& p) const {
        GameWorld* world =
            static_cast<GameWorld*>(GameObject::objectAddress(mapList[map_].worldID));
        RectangularObjectIterator it(world, {int16_t(p.u - 24), int16_t(p.v - 24), 0},
                                     {int16_t(p.u + 24), int16_t(p.v + 24), 0});
        GameObject* obj;
        for (ObjectID id = it.first(&obj); id != Nothing; id = it.next(&obj))
            if (!isActor(id))
                return true;
        return false;
    }

    int16_t map_;
    int16_t tiles_;
};

int16_t mapOf(StartKind kind) {
    return kind == StartKind::inHouse ? kHouseMap : 0;
}

// Whether the tile is a spot of the kind.
bool spotOf(StartKind kind, const Ground& g, int u, int v) {
    if (!g.open(u, v))
        return false;
    const auto solid = [&](int a, int b) { return g.solid(a, b); };
    const auto tree = [&](int a, int b) { return g.tree(a, b); };
    const auto clear = [&](int a, int b) { return g.open(a, b) && g.around(a, b, 1, solid) == 0; };
    switch (kind) {
        case StartKind::lawn:
            return g.terrain(u, v) == terrainOpen && g.around(u, v, 2, solid) == 0 &&
                   g.around(u, v, 2, [&](int a, int b) { return !g.open(a, b); }) == 0;
        case StartKind::path:
            return (g.terrain(u, v) & terrainKindBit(1)) && g.around(u, v, 2, solid) == 0;
        case StartKind::forestEdge: {
            const int trees = g.around(u, v, 1, tree);
            return trees >= 1 && trees <= 2 && g.around(u, v, 1, solid) == trees &&
                   g.around(u, v, 3, clear) >= 6;
        }
        case StartKind::amongTrunks:
            return g.around(u, v, 1, tree) >= 3 &&
                   g.around(u, v, 1, solid) == g.around(u, v, 1, tree);
        case StartKind::doorClosed:
        case StartKind::doorOpen:
            return std::abs(u - kDoorU) <= 1 && v >= kDoorV - 2 && v < kDoorV;
        case StartKind::inHouse:
            return (g.terrain(u, v) & terrainKindBit(9)) && g.around(u, v, 1, solid) <= 3;
        case StartKind::count:
            break;
    }
    return false;
}

std::vector<Tile> spotsOf(StartKind kind) {
    const Ground g(mapOf(kind));
    std::vector<Tile> spots;
    for (int16_t u = 0; u < g.tiles(); ++u)
        for (int16_t v = 0; v < g.tiles(); ++v)
            if (spotOf(kind, g, u, v))
                spots.push_back({u, v});
    return spots;
}

// Where the band is set down: the nearest tile of open ground with room
// round it, a few tiles from the spot on the village; before the door for
// the house.
Tile stagingFor(StartKind kind, Tile spot) {
    const Ground g(0);
    if (kind == StartKind::inHouse)
        spot = {kDoorU, kDoorV};
    Tile best{0, 0};
    int bestDistance = 1 << 30;
    for (int du = -kStageFarthest; du <= kStageFarthest; ++du)
        for (int dv = -kStageFarthest; dv <= kStageFarthest; ++dv) {
            const int u = spot.u + du, v = spot.v + dv;
            const int chebyshev = std::max(std::abs(du), std::abs(dv));
            if (chebyshev < kStageNearest ||
                g.around(u, v, 1, [&](int a, int b) { return !g.open(a, b); }) > 0 || !g.open(u, v))
                continue;
            const int distance = du * du + dv * dv;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = {int16_t(u), int16_t(v)};
            }
        }
    return best;
}

TilePoint middleOf(Tile t) {
    return {int16_t(t.u * 16 + 8), int16_t(t.v * 16 + 8), 0};
}

Actor* brother(int16_t i) {
    return actorAddress(kBrothers[i]);
}

bool bandStill() {
    for (ObjectID id : kBrothers)
        if (actorMoveTask(actorAddress(id)))
            return false;
    return true;
}

// Plays until the band has stood still a while; false when it never did
// (one of them still walking after 40 s).
bool settle() {
    int still = 0;
    for (int tick = 0; tick < kMostWalkTicks; ++tick) {
        playPasses(1);
        still = bandStill() ? still + 1 : 0;
        if (still >= kStillTicks)
            return true;
    }
    return false;
}

void openDoor() {
    ActiveItem* door = nullptr;
    const MapInfo& map = mapList[0];
    for (int16_t i = 0; i < map.activeCount && !door; i++) {
        ActiveItem& item = map.activeItemList[i];
        if (item.itemType == activeTypeInstance && item.kind() == ActiveItem::kindDoor &&
            item.instance.u == kDoorU && item.instance.v == kDoorV)
            door = &item;
    }
    if (!door)
        return;
    door->acceptLockToggle(Nothing, 1);
    door->use(Nothing);
    playPasses(4 * kGameTicksPerSecond);
}

// The leader on the staging tile, his brothers beside him.
void setDownBand(int16_t leader, Tile staging) {
    const Tile beside[] = {
        staging, {int16_t(staging.u + 1), staging.v}, {staging.u, int16_t(staging.v + 1)}};
    for (int16_t i = 0, next = 1; i < 3; ++i) {
        const Tile at = i == leader ? beside[0] : beside[next++];
        brother(i)->move({middleOf(at), WorldBaseID});
    }
}

std::string place(const TilePoint& p) {
    std::ostringstream out;
    out << "(" << p.u << ", " << p.v << ")";
    return out.str();
}

}  // namespace

const char* startKindName(StartKind kind) {
    return kKindNames[size_t(kind)];
}

std::optional<ReachedStart> reachStart(FakeHost& machine, int16_t newGameSlot,
                                       const WalkStart& start, int16_t slot) {
    beginPlayFromSlot(machine, newGameSlot);
    std::vector<Tile> spots = spotsOf(start.kind);
    if (size_t(start.pick) >= spots.size())
        return std::nullopt;
    std::shuffle(spots.begin(), spots.end(), std::mt19937(start.seed));
    const Tile spot = spots[size_t(start.pick)];
    setCenterBrother(start.leader);
    if (start.kind == StartKind::doorOpen)
        openDoor();
    setDownBand(start.leader, stagingFor(start.kind, spot));
    settle();
    if (start.kind == StartKind::inHouse) {
        // In through the door as its transport spot takes the band.
        transportCenterBand({middleOf(kHouseEntry), ObjectID(WorldBaseID + kHouseMap)});
        settle();
    }
    ReachedStart reached;
    reached.spot = middleOf(spot);
    if (!MotionTask::walkTo(brother(start.leader), reached.spot))
        return std::nullopt;
    reached.settled = settle();
    Actor* leader = brother(start.leader);
    reached.leader = leader->getLocation();
    const TilePoint off = reached.leader - reached.spot;
    if (leader->world()->mapNum != mapOf(start.kind) ||
        (quickDistance2D({off.u, off.v}) > kReachedWithin &&
         !spotOf(start.kind, Ground(mapOf(start.kind)), reached.leader.u >> 4,
                 reached.leader.v >> 4)))
        return std::nullopt;
    for (int16_t i = 0, next = 0; i < 3; ++i)
        if (i != start.leader)
            reached.followers[next++] = brother(i)->getLocation();
    writeSavedGame(slot, startKindName(start.kind));
    return reached;
}

bool startEntry(FakeHost& machine, int16_t newGameSlot, int16_t leader, int before, int ticks,
                int16_t slot) {
    beginPlayFromSlot(machine, newGameSlot);
    setCenterBrother(leader);
    openDoor();
    // Set down up the path, so that the walk to the door is a few tiles long
    // and never passes through the door (the house's floor behind its
    // walls is open ground of the village map too).
    const Tile beforeDoor{int16_t(kDoorU - 1 + before % 3), int16_t(kDoorV - 1 - before / 3)};
    const Tile upThePath{kDoorU, int16_t(kDoorV - 6)};
    setDownBand(leader, stagingFor(StartKind::doorOpen, upThePath));
    settle();
    if (!MotionTask::walkTo(brother(leader), middleOf(beforeDoor)))
        return false;
    for (int tick = 0; tick < kMostWalkTicks && actorMoveTask(brother(leader)); ++tick)
        playPasses(1);
    if (ticks < 0)
        settle();
    else
        playPasses(ticks);
    writeSavedGame(slot, "entry");
    return true;
}

std::string describeStart(const WalkStart& start, const ReachedStart& reached) {
    std::ostringstream out;
    out << startKindName(start.kind) << " seed " << start.seed << " pick " << start.pick << ", "
        << kBrotherNames[start.leader] << " leading at " << place(reached.leader);
    for (int16_t i = 0, next = 0; i < 3; ++i)
        if (i != start.leader)
            out << ", " << kBrotherNames[i] << " at " << place(reached.followers[next++]);
    return out.str();
}
