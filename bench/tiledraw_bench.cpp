// Drawing the tiles of one metatile into the map view's buffer, in frames a
// second, beside a plain copy of a buffer of the same size. The metatile is
// the demo's art: a ground platform of grass, a path, a pond, walls, a tree,
// a rock and a chest, and a platform of roofs on the walls, each frame with
// the release sweep the map view runs before it draws.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/services/display.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/world/tilepictures.h"
#include "tests/support/world/tileworld.h"
#include "tools/lib/toolheap.h"
#include "world/map/tilebanks.h"
#include "world/view/mapview.h"
#include "world/view/tiledraw.h"

namespace {

// The buffer holds the whole metatile, the tree on its far corner too.
constexpr int kWidth = 512, kHeight = 448;
constexpr Point16 kPosition = {256, 440};

// One line a value of u from 0, one character a value of v from 0.
constexpr const char* kGround[8] = {
    "sp.ww.WW", ".,.ww.DW", "=,...,WW", "R=====.,", ".,WFW.;.", ";.WWW.,T", ".ttS.,;.", "C.,;.,;T",
};
constexpr const char* kRoofs[8] = {
    "      rk", "      rk", "      rk", "        ", "  lll   ", "  mmm   ", "        ", "        ",
};
constexpr uint8_t kRoofCellHeight = 6;  // 48 units: on the walls' tops
const std::map<char, std::string> kLegend = {
    {'.', "grass1"},      {',', "grass2"},        {';', "grass3"},      {'=', "path"},
    {'s', "stonefloor"},  {'p', "plate"},         {'w', "water1"},      {'W', "woodwall"},
    {'S', "stonewall"},   {'t', "stonestep"},     {'R', "rock"},        {'T', "tree"},
    {'C', "chest"},       {'D', "door_r_closed"}, {'F', "door_l_open"}, {'r', "roof_r"},
    {'k', "roof_back_r"}, {'l', "roof_l"},        {'m', "roof_back_l"},
};

void framesPerSecond(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MemcpyBuffer(benchmark::State& state) {
    std::vector<uint8_t> from(size_t(kWidth) * kHeight, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    framesPerSecond(state);
}
BENCHMARK(BM_MemcpyBuffer);

void BM_DrawMetaTileTiles(benchmark::State& state) {
    ScopedTempDir dir(ScopedTempDir::Storage::kMemory);
    ToolHeap heap(8u << 20);
    TileImageBank bank;
    std::map<char, uint16_t> tiles;
    const std::map<std::string, TilePicture> pictures = demoTilePictures();
    for (const auto& [key, name] : kLegend)
        tiles[key] = bank.add(pictures.at(name));
    TileWorld world;
    world.banks[0] = bank.tiles;
    world.imageBanks[0] = bank.bytes;
    LoadedTileWorld loaded(world);

    Platform ground = platform(), roofs = platform();
    for (int u = 0; u < 8; u++)
        for (int v = 0; v < 8; v++) {
            ground.tiles[u][v] = {tiles.at(kGround[u][v]), 0, 0};
            if (kRoofs[u][v] != ' ')
                roofs.tiles[u][v] = {tiles.at(kRoofs[u][v]), 0, kRoofCellHeight};
        }
    Platform* list[] = {&ground, &roofs, nullptr};
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight);
    gPixelBuffer buffer = {{kWidth, kHeight}, pixels.data()};
    tileDrawMap = &buffer;
    currentMapNum = 0;
    for (auto _ : state) {
        releaseUnneededTileBanks();
        drawMetaTileTiles(list, kPosition, {0, 0});
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    framesPerSecond(state);
    tileDrawMap = nullptr;
}
BENCHMARK(BM_DrawMetaTileTiles);

}  // namespace
