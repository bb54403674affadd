// The game heap against the C library's malloc and free on one allocation
// trace: fixed blocks and handles of mixed sizes, frees, purgeable handles,
// short and long locks. On the tight heap the trace makes the game heap
// compact and purge; on the roomy one it rarely needs to.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/random.h"
#include "core/rmem.h"

namespace {

constexpr int kSlots = 1024;
constexpr int kTraceLength = 200000;
// Bytes the trace keeps live in fixed blocks and handles never purged.
constexpr size_t kSteadyLimit = 1200 << 10;
// Purgeable handles come on top.
constexpr size_t kPurgeableLimit = 800 << 10;
// A tight heap, which the trace makes compact and purge, and a roomy one.
constexpr int64_t kTightHeap = 1536 << 10;
constexpr int64_t kRoomyHeap = 4096 << 10;

enum class Kind : uint8_t { allocFixed, freeFixed, allocHandle, freeHandle, use, mark, hold, drop };

struct Op {
    Kind kind;
    uint16_t slot;
    uint32_t size;
};

// Mostly small blocks, some of a few kilobytes, a few large ones.
uint32_t pickSize() {
    const int roll = qzv2::rand() % 100;
    if (roll < 70)
        return 16 + qzv2::rand() % 240;
    if (roll < 95)
        return 256 + qzv2::rand() % 3840;
    return 4096 + qzv2::rand() % 28672;
}

// The same trace on every run: which operations come is decided here, never
// by what the allocator answers.
std::vector<Op> makeTrace() {
    qzv2::srand(20240611);
    struct Slot {
        uint32_t size = 0;
        bool live = false, purgeable = false, held = false;
    };
    std::vector<Slot> fixed(kSlots), handles(kSlots);
    size_t steady = 0, purgeable = 0;
    std::vector<Op> trace;
    trace.reserve(kTraceLength);
    while (trace.size() < kTraceLength) {
        const uint16_t slot = static_cast<uint16_t>(qzv2::rand() % kSlots);
        const int roll = qzv2::rand() % 100;
        if (roll < 25) {
            Slot& s = fixed[slot];
            if (s.live) {
                trace.push_back({Kind::freeFixed, slot, 0});
                steady -= s.size;
                s.live = false;
            } else if (uint32_t size = pickSize(); steady + size < kSteadyLimit) {
                trace.push_back({Kind::allocFixed, slot, size});
                steady += size;
                s = {size, true, false, false};
            }
            continue;
        }
        Slot& s = handles[slot];
        if (!s.live) {
            if (uint32_t size = pickSize(); steady + size < kSteadyLimit) {
                trace.push_back({Kind::allocHandle, slot, size});
                steady += size;
                s = {size, true, false, false};
            }
        } else if (roll < 45) {
            trace.push_back({Kind::freeHandle, slot, 0});
            (s.purgeable ? purgeable : steady) -= s.size;
            s.live = false;
        } else if (roll < 80) {
            trace.push_back({Kind::use, slot, 0});
        } else if (roll < 88) {
            if (!s.purgeable && !s.held && purgeable + s.size < kPurgeableLimit) {
                trace.push_back({Kind::mark, slot, 0});
                steady -= s.size;
                purgeable += s.size;
                s.purgeable = true;
            }
        } else if (!s.held) {
            trace.push_back({Kind::hold, slot, 0});
            s.held = true;
        } else {
            trace.push_back({Kind::drop, slot, 0});
            s.held = false;
        }
    }
    return trace;
}

const std::vector<Op>& trace() {
    static const std::vector<Op> ops = makeTrace();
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
BENCHMARK(BM_GameHeap)->Arg(kTightHeap)->Arg(kRoomyHeap)->Unit(benchmark::kMillisecond);

void BM_Malloc(benchmark::State& state) {
    for (auto _ : state)
        replayOnMalloc();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(trace().size()));
}
BENCHMARK(BM_Malloc)->Unit(benchmark::kMillisecond);

}  // namespace
