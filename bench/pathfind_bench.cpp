// Path requests a second: one request filed and served, on the demo village
// (round the house) and on a maze of the search grid's full size (26 by 26
// tiles of one-tile corridors) to its far end and to a walled-in cell, the
// worst case, where the search floods every cell it can reach. Beside them a
// plain textbook A* over the same cells (eight directions, no corner
// cutting, octile estimate), its open/blocked grid read from the same map
// before the clock starts. The game clock is stopped, so the time rule never
// cuts a search short: the figures are whole searches.
#include <benchmark/benchmark.h>

#include <array>
#include <queue>
#include <vector>

#include "core/time/gameclock.h"
#include "motion/motionstate.h"
#include "motion/paths/pathrequest.h"
#include "tests/support/demo/demo_world.h"
#include "tests/support/motion/motions.h"
#include "tests/support/process/tempdir.h"
#include "tests/world/terrainfixture.h"
#include "tools/lib/toolheap.h"
#include "tools/lib/world/loadedworld.h"

namespace {

constexpr int kGrid = searchDiameter;
constexpr int16_t kBigBudget = 32767;

TilePoint tileCentre(int u, int v) {
    return {int16_t(u * 16 + 8), int16_t(v * 16 + 8), 0};
}

// The open cells of the grid around a tile, from the map's terrain for a
// walker 40 high.
using OpenGrid = std::array<std::array<bool, kGrid>, kGrid>;
OpenGrid openCells(int16_t mapNum, TileCoords origin) {
    OpenGrid open{};
    for (int u = 0; u < kGrid; u++)
        for (int v = 0; v < kGrid; v++)
            open[u][v] = !(tileTerrain(mapNum, {int16_t(origin.u + u), int16_t(origin.v + v), 0},
                                       0xFFFF, 8, 48) &
                           terrainSolid);
    return open;
}

// Textbook A*: the length of the way in tenths of a tile, -1 for none.
int referenceAStar(const OpenGrid& open, TileCoords from, TileCoords to) {
    static constexpr int du[8] = {1, 0, -1, -1, -1, 0, 1, 1}, dv[8] = {1, 1, 1, 0, -1, -1, -1, 0};
    auto estimate = [&](int u, int v) {
        const int a = std::abs(u - to.u), b = std::abs(v - to.v);
        return 10 * std::max(a, b) + 4 * std::min(a, b);
    };
    std::array<std::array<int, kGrid>, kGrid> cost;
    for (auto& row : cost)
        row.fill(INT32_MAX);
    using Entry = std::pair<int, int>;  // estimate, cell
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> openList;
    cost[from.u][from.v] = 0;
    openList.push({estimate(from.u, from.v), from.u * kGrid + from.v});
    while (!openList.empty()) {
        const auto [f, c] = openList.top();
        openList.pop();
        const int u = c / kGrid, v = c % kGrid;
        if (u == to.u && v == to.v)
            return cost[u][v];
        if (f - estimate(u, v) > cost[u][v])
            continue;
        for (int e = 0; e < 8; e++) {
            const int nu = u + du[e], nv = v + dv[e];
            if (nu < 1 || nv < 1 || nu >= kGrid - 1 || nv >= kGrid - 1 || !open[nu][nv])
                continue;
            if (du[e] && dv[e] && (!open[u + du[e]][v] || !open[u][v + dv[e]]))
                continue;
            const int g = cost[u][v] + (du[e] && dv[e] ? 14 : 10);
            if (g < cost[nu][nv]) {
                cost[nu][nv] = g;
                openList.push({g + estimate(nu, nv), nu * kGrid + nv});
            }
        }
    }
    return -1;
}

void requestsPerSecond(benchmark::State& state) {
    state.counters["requests/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// One request of the walker to a point, filed and served.
int16_t serveRequest(GameObject* walker, const TilePoint& to, int16_t budget) {
    MotionTask& task = *startPathWalk(walker, to);
    requestPath(&task, budget);
    runPathFinder();
    return pathComplete(task) ? task.pathCount : int16_t(-1);
}

// A 64 by 64 tile map with a serpentine of walls in the 26 by 26 tiles
// round the walker at tile (32, 32): walls along u at every even grid v,
// open at alternate ends.
class MazeWorld : public TerrainTest {
public:
    static constexpr TileCoords kOrigin{19, 19};

    MazeWorld() {
        SetUp();
        TileWorldMap& m = tiles.maps[0];
        const Platform floor = m.platforms[0], empty = m.platforms[1];
        m.platforms.assign(64, floor);
        m.platforms.push_back(empty);
        m.platforms.push_back(empty);
        m.metaTiles.resize(2);
        for (uint16_t i = 0; i < 64; i++) {
            m.metaTiles.push_back(metaTile({i, 64, 65}));
            m.cells[i] = uint16_t(2 + i);
        }
        for (int g = 2; g <= 24; g += 2)
            for (int u = 0; u < kGrid; u++)
                if (u != ((g / 2) % 2 ? 1 : 24))
                    setTile(kOrigin.u + u, kOrigin.v + g, wallTile);
        setTile(kOrigin.u + 20, kOrigin.v + 23, wallTile);  // a cell of the last corridor walled in
        setTile(kOrigin.u + 22, kOrigin.v + 23, wallTile);
        load();
        gameTime.pause();
        initPathFinder();
        initMotionTasks();
        actorAt(0)->move({tileCentre(32, 32), kWorld});
    }
    ~MazeWorld() override {
        cleanupMotionTasks();
        cleanupPathFinder();
        gameTime.resume();
        TearDown();
    }
    void TestBody() override {}

    void setTile(int u, int v, uint16_t tile) {
        tiles.maps[0].platforms[size_t((u >> 3) * 8 + (v >> 3))].tiles[u & 7][v & 7] = {tile, 0, 0};
    }
};

void mazeCase(benchmark::State& state, TileCoords goal) {
    MazeWorld maze;
    const TilePoint to = tileCentre(MazeWorld::kOrigin.u + goal.u, MazeWorld::kOrigin.v + goal.v);
    // An int, as the reference's length: held in 16 bits through
    // DoNotOptimize, the count read back as garbage at -O3 (GCC 12).
    int found = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(found = serveRequest(actorAt(0), to, kBigBudget));
    state.counters["waypoints"] = found;
    requestsPerSecond(state);
}

void referenceCase(benchmark::State& state, TileCoords goal) {
    MazeWorld maze;
    const OpenGrid open = openCells(0, MazeWorld::kOrigin);
    int length = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(length = referenceAStar(open, {13, 13}, goal));
    state.counters["length"] = length;
    requestsPerSecond(state);
}

// The farthest reachable cell of the last corridor, and a cell of it walled
// in on both sides.
constexpr TileCoords kFarEnd{19, 23}, kWalledIn{21, 23};

void BM_MazeFarEnd(benchmark::State& state) {
    mazeCase(state, kFarEnd);
}
void BM_MazeFarEndReference(benchmark::State& state) {
    referenceCase(state, kFarEnd);
}
void BM_MazeUnreachable(benchmark::State& state) {
    mazeCase(state, kWalledIn);
}
void BM_MazeUnreachableReference(benchmark::State& state) {
    referenceCase(state, kWalledIn);
}
BENCHMARK(BM_MazeFarEnd);
BENCHMARK(BM_MazeFarEndReference);
BENCHMARK(BM_MazeUnreachable);
BENCHMARK(BM_MazeUnreachableReference);

// The demo village: from the path before the house to behind it.
struct DemoVillage {
    ScopedTempDir dir;
    ToolHeap heap{8u << 20};
    std::unique_ptr<LoadedWorld> world;
    DemoVillage() {
        copyDemoWorld(dir.path());
        world = std::make_unique<LoadedWorld>(".");
        setCurrentWorld(WorldBaseID);
        gameTime.pause();
        initPathFinder();
        initMotionTasks();
        actorAt(0)->move({tileCentre(27, 14), WorldBaseID});
    }
    ~DemoVillage() {
        cleanupMotionTasks();
        cleanupPathFinder();
        gameTime.resume();
        currentWorld = nullptr;
    }
};

void BM_DemoVillage(benchmark::State& state) {
    DemoVillage village;
    int found = 0;  // an int, as in mazeCase
    for (auto _ : state)
        benchmark::DoNotOptimize(found = serveRequest(actorAt(0), tileCentre(27, 24), 400));
    state.counters["waypoints"] = found;
    requestsPerSecond(state);
}
void BM_DemoVillageReference(benchmark::State& state) {
    DemoVillage village;
    const OpenGrid open = openCells(0, {27 - 13, 14 - 13});
    int length = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(length = referenceAStar(open, {13, 13}, {13, 23}));
    state.counters["length"] = length;
    requestsPerSecond(state);
}
BENCHMARK(BM_DemoVillage);
BENCHMARK(BM_DemoVillageReference);

}  // namespace
