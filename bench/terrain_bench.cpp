// The terrain queries that movement, sight and the path finder run most: the
// kinds along a line (a sight line), in an actor's box (a blocking test) and
// the ground under a point, on a map of 16 x 16 metatiles whose three layers
// hold tiles of every kind. A line costs one tile test per tile it crosses;
// the platform cache keeps the metatiles' layers at hand.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/random.h"
#include "objects/neighbours/world.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/world/tileworld.h"
#include "tools/lib/toolheap.h"
#include "world/map/terrain.h"

namespace {

constexpr int16_t kMapSize = 16;
constexpr int16_t kTiles = 12;

class TerrainMap {
public:
    TerrainMap() {
        TileWorld world;
        TileWorldMap& m = world.maps[0];
        m.mapSize = kMapSize;
        m.cells.assign(kMapSize * kMapSize, 2);
        m.metaTiles.push_back(metaTile({0, 1, 2}));
        m.platforms = {platform(), platform(), platform()};
        qzv2::srand(1);
        for (int16_t layer = 0; layer < 3; layer++)
            for (auto& row : m.platforms[size_t(layer)].tiles)
                for (TileRef& ref : row)
                    if (layer == 0 || qzv2::rand() % 4 == 0)
                        ref = {uint16_t(1 + qzv2::rand() % kTiles), 0, uint8_t(layer * 4)};
        for (int16_t i = 0; i <= kTiles; i++) {
            TileInfo info = tileInfo(uint8_t(i % 20), uint8_t((i * 7) % 20));
            info.terrainMask = uint16_t(qzv2::rand());
            info.terrainHeight = uint8_t(i * 2);
            world.banks[0].push_back(info);
        }
        loaded = std::make_unique<LoadedTileWorld>(world);
    }

private:
    ScopedTempDir dir;
    ToolHeap heap{8u << 20};
    std::unique_ptr<LoadedTileWorld> loaded;
};

void BM_LineTerrain(benchmark::State& state) {
    TerrainMap map;
    const auto length = static_cast<int16_t>(state.range(0));
    int32_t mask = 0;
    for (auto _ : state) {
        mask |= lineTerrain(0, {100, 130, 20},
                            {int16_t(100 + length), int16_t(130 + length / 3), 30}, 0);
        benchmark::DoNotOptimize(mask);
    }
}
BENCHMARK(BM_LineTerrain)->Arg(16)->Arg(128)->Arg(512)->Arg(1500);

// An actor's box: radius 8, 40 high, from z 8.
void BM_ActorBoxTerrain(benchmark::State& state) {
    TerrainMap map;
    int16_t u = 100;
    for (auto _ : state) {
        u = int16_t(100 + (u + 37) % 1800);
        benchmark::DoNotOptimize(
            volumeTerrain(0, {{int16_t(u - 8), 492, 8}, {int16_t(u + 8), 508, 48}}));
    }
}
BENCHMARK(BM_ActorBoxTerrain);

void BM_GroundHeight(benchmark::State& state) {
    TerrainMap map;
    int16_t u = 100;
    for (auto _ : state) {
        u = int16_t(100 + (u + 37) % 1800);
        benchmark::DoNotOptimize(tileSlopeHeight({u, 500, 10}, 0, 40));
    }
}
BENCHMARK(BM_GroundHeight);

}  // namespace
