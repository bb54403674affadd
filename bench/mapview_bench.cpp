// The map view of the demo village in frames a second: the whole view
// redrawn in place, and redrawn after a scroll of one tile (back and forth
// along u), beside a plain copy of a buffer of the view buffer's size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/graphics/drawport.h"
#include "core/services/display.h"
#include "tools/lib/art/viewshot.h"
#include "tools/lib/toolheap.h"
#include "tools/lib/world/loadedworld.h"
#include "world/view/mapview.h"

namespace {

// In front of the house's door, the path and the forest in view.
constexpr TilePoint kCentre = {440, 230, 0};

void framesPerSecond(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MemcpyViewBuffer(benchmark::State& state) {
    std::vector<uint8_t> from(480u * 480u, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    framesPerSecond(state);
}
BENCHMARK(BM_MemcpyViewBuffer);

void BM_MapViewRedraw(benchmark::State& state) {
    ToolHeap heap;
    LoadedWorld world(QZV2_DEMO_DIR);
    NewGameView view;
    centreMapView(0, kCentre);
    for (auto _ : state) {
        drawMapTiles();
        benchmark::DoNotOptimize(tileDrawMap->data);
        benchmark::ClobberMemory();
    }
    framesPerSecond(state);
}
BENCHMARK(BM_MapViewRedraw);

void BM_MapPoint32OneTile(benchmark::State& state) {
    ToolHeap heap;
    LoadedWorld world(QZV2_DEMO_DIR);
    NewGameView view;
    TilePoint centre = kCentre;
    int16_t step = 16;
    for (auto _ : state) {
        centre.u = int16_t(centre.u + step);
        step = int16_t(-step);
        centreMapView(0, centre);
        drawMapTiles();
        benchmark::DoNotOptimize(tileDrawMap->data);
        benchmark::ClobberMemory();
    }
    framesPerSecond(state);
}
BENCHMARK(BM_MapPoint32OneTile);

}  // namespace
