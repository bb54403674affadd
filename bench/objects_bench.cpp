// Radius searches in a world of 32 x 32 sectors holding thousands of objects
// at random points: the sector chains keep each search to the few sectors
// its square covers, so its cost follows the radius, not the world.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <new>

#include "core/memory/rmem.h"
#include "core/random.h"
#include "objects/searches/iterators.h"
#include "objects/store/objects.h"
#include "tools/lib/toolheap.h"

namespace {

constexpr int16_t kSectors = 32;

class World {
public:
    explicit World(int32_t objects) {
        // The loop that links objects starts at index 4, so the first four entries are extra and
        // belong to no search. With 30000 objects the count is 30004, which still fits in 16 bits.
        objectCount = static_cast<int16_t>(objects + 4);
        objectList = static_cast<GameObject*>(
            RMemAllocPtr(sizeof(GameObject) * objectCount, nullptr, "bench objects"));
        // The allocation is raw storage, so each object is constructed in place before any field
        // is used.
        for (int16_t i = 0; i < objectCount; i++)
            new (objectList + i) GameObject();
        worldCount = 1;
        worldList =
            static_cast<GameWorld*>(RMemAllocPtr(sizeof(GameWorld), nullptr, "bench world"));
        GameWorld* w = new (worldList) GameWorld();
        // Sizes hold the last valid coordinate, one less than the extent, which matches the
        // remainders taken for the random points.
        w->sizeU = w->sizeV = kSectors * kSectorSize - 1;
        w->sectorArraySize = kSectors;
        w->sectors = RMemAllocHandleClear(sizeof(Sector) * kSectors * kSectors, nullptr, "bench");
        RMemLockHandle(w->sectors);
        // The fixed seed gives every run of the same size the same layout, so timings can be
        // compared.
        qzv2::srand(1);
        for (int16_t i = 4; i < objectCount; i++) {
            objectList[i].location = {static_cast<int16_t>(qzv2::rand() % (kSectors * kSectorSize)),
                                      static_cast<int16_t>(qzv2::rand() % (kSectors * kSectorSize)),
                                      0};
            objectList[i].linkIntoParent(WorldBaseID);
        }
    }
    ~World() {
        // The sectors handle is reached through worldList, so it must go before the world record
        // does.
        RMemFreeHandle(worldList->sectors);
        RMemFreePtr(worldList);
        RMemFreePtr(objectList);
        worldList = nullptr;
        objectList = nullptr;
        worldCount = objectCount = 0;
    }

private:
    // As a member, the heap exists before the constructor body allocates and outlasts the
    // destructor body that frees.
    ToolHeap heap_{16u << 20};
};

void radiusSearch(benchmark::State& state) {
    World world(static_cast<int32_t>(state.range(0)));
    const auto radius = static_cast<int16_t>(state.range(1));
    int64_t found = 0;
    int16_t step = 0;
    for (auto _ : state) {
        // Centres walk the world so every search starts cold in other sectors.
        step = static_cast<int16_t>((step + 1237) % (kSectors * kSectorSize));
        // v mirrors u, so centres lie on the falling diagonal and stay inside the world.
        TilePoint centre{step, static_cast<int16_t>(kSectors * kSectorSize - 1 - step), 0};
        CircularObjectIterator it(worldList, centre, radius);
        GameObject* obj;
        for (ObjectID id = it.first(&obj); id != Nothing; id = it.next(&obj))
            found++;
    }
    benchmark::DoNotOptimize(found);
    // Divides the total by the iterations, giving the mean hits per search.
    state.counters["found"] =
        benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(radiusSearch)->ArgsProduct({{2000, 8000, 30000}, {64, 256, 1024}});
