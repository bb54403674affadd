// The game heap against the C library's malloc and free on one allocation
// trace: fixed blocks and handles of mixed sizes, frees, purgeable handles,
// short and long locks. On the tight heap the trace makes the game heap
// compact and purge; on the roomy one it rarely needs to.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/memory/rmem.h"
#include "tests/support/core/heaptrace.h"

namespace {

using heaptrace::Kind;
using heaptrace::kSlots;
using heaptrace::Op;

const std::vector<Op>& trace() {
    static const std::vector<Op> ops = heaptrace::make(heaptrace::kBenchShape);
    return ops;
}

struct HeapCounts {
    int64_t moved = 0, reloaded = 0, failed = 0;
};

// Gives a purged handle its data again, marked purgeable again when it was,
// as the resource contexts do; false when the handle has no data.
bool refill(RMemHandle handle, uint32_t size, bool purgeable, HeapCounts& counts) {
    if (handle == nullptr)
        return false;
    if (*handle != nullptr)
        return true;
    ++counts.reloaded;
    if (RMemReallocHandle(handle, size, "bench") == nullptr) {
        ++counts.failed;
        return false;
    }
    if (purgeable)
        RMemMarkPurgeable(handle);
    return true;
}

// Replays the trace on a fresh game heap over `region`. A purged handle is
// refilled before it is used or held.
void replayOnHeap(uint8_t* region, size_t size, HeapCounts& counts) {
    RMemHeap* heap = RMemCreateHeap(region, size);
    void* fixed[kSlots] = {};
    RMemHandle handles[kSlots] = {};
    uint32_t sizes[kSlots] = {};
    void* seen[kSlots] = {};
    bool purgeable[kSlots] = {};
    bool held[kSlots] = {};
    for (const Op& op : trace()) {
        RMemHandle& handle = handles[op.slot];
        switch (op.kind) {
            case Kind::allocFixed:
                fixed[op.slot] = RMemAllocPtr(op.size, heap, "bench");
                counts.failed += fixed[op.slot] == nullptr;
                break;
            case Kind::freeFixed:
                RMemFreePtr(fixed[op.slot]);
                break;
            case Kind::allocHandle:
                handle = RMemAllocHandle(op.size, heap, "bench");
                counts.failed += handle == nullptr;
                sizes[op.slot] = op.size;
                purgeable[op.slot] = held[op.slot] = false;
                seen[op.slot] = handle != nullptr ? *handle : nullptr;
                break;
            case Kind::freeHandle:
                RMemFreeHandle(handle);
                handle = nullptr;
                break;
            case Kind::use:
                if (refill(handle, sizes[op.slot], purgeable[op.slot], counts)) {
                    counts.moved += *handle != seen[op.slot];
                    auto* data = static_cast<uint8_t*>(RMemLockHandle(handle));
                    data[0] = static_cast<uint8_t>(op.slot);
                    seen[op.slot] = data;
                    RMemUnlockHandle(handle);
                }
                break;
            case Kind::mark:
                RMemMarkPurgeable(handle);
                purgeable[op.slot] = true;
                break;
            case Kind::hold:
                held[op.slot] = refill(handle, sizes[op.slot], purgeable[op.slot], counts);
                if (held[op.slot])
                    seen[op.slot] = RMemLockHandle(handle);
                break;
            case Kind::drop:
                if (held[op.slot])
                    RMemUnlockHandle(handle);
                held[op.slot] = false;
                break;
        }
    }
    RMemRemoveHeap(heap);
}

// The same trace on malloc and free: handles are plain blocks, locks and
// purge marks cost nothing.
void replayOnMalloc() {
    void* fixed[kSlots] = {};
    void* handles[kSlots] = {};
    for (const Op& op : trace()) {
        switch (op.kind) {
            case Kind::allocFixed:
                fixed[op.slot] = std::malloc(op.size);
                break;
            case Kind::freeFixed:
                std::free(fixed[op.slot]);
                fixed[op.slot] = nullptr;
                break;
            case Kind::allocHandle:
                handles[op.slot] = std::malloc(op.size);
                break;
            case Kind::freeHandle:
                std::free(handles[op.slot]);
                handles[op.slot] = nullptr;
                break;
            case Kind::use:
                if (handles[op.slot] != nullptr)
                    static_cast<uint8_t*>(handles[op.slot])[0] = static_cast<uint8_t>(op.slot);
                break;
            case Kind::mark:
            case Kind::hold:
            case Kind::drop:
                benchmark::DoNotOptimize(handles[op.slot]);
                break;
        }
    }
    for (int i = 0; i < kSlots; ++i) {
        std::free(fixed[i]);
        std::free(handles[i]);
    }
}

void BM_GameHeap(benchmark::State& state) {
    const auto size = static_cast<size_t>(state.range(0));
    auto region = std::make_unique<uint8_t[]>(size);
    HeapCounts counts;
    for (auto _ : state)
        replayOnHeap(region.get(), size, counts);
    const auto runs = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(trace().size()));
    state.counters["moved"] = static_cast<double>(counts.moved) / runs;
    state.counters["reloaded"] = static_cast<double>(counts.reloaded) / runs;
    state.counters["failed"] = static_cast<double>(counts.failed) / runs;
}
BENCHMARK(BM_GameHeap)
    ->Arg(heaptrace::kTightHeap)
    ->Arg(heaptrace::kRoomyHeap)
    ->Unit(benchmark::kMillisecond);

void BM_Malloc(benchmark::State& state) {
    for (auto _ : state)
        replayOnMalloc();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(trace().size()));
}
BENCHMARK(BM_Malloc)->Unit(benchmark::kMillisecond);

}  // namespace
