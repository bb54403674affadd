// Allocation traces for the game heap: fixed blocks and handles of mixed
// sizes, frees, purgeable handles, short and long locks. The heap's benchmark
// replays one against malloc, and the heap's tests replay them against a
// plain model of the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace heaptrace {

// Slots each of fixed blocks and of handles that a trace names.
constexpr int kSlots = 1024;

enum class Kind : uint8_t { allocFixed, freeFixed, allocHandle, freeHandle, use, mark, hold, drop };

struct Op {
    Kind kind;
    uint16_t slot;
    uint32_t size;
};

struct Shape {
    uint32_t seed;
    size_t length;
    // Bytes the trace keeps live in fixed blocks and handles never purged.
    size_t steadyLimit;
    // Purgeable handles come on top.
    size_t purgeableLimit;
};

// The benchmark's trace, and its heaps: a tight one, where it makes the game
// heap compact and purge, and a roomy one, where it rarely needs to.
constexpr Shape kBenchShape = {20240611, 200000, 1200 << 10, 800 << 10};
constexpr uint32_t kTightHeap = 1536 << 10;
constexpr uint32_t kRoomyHeap = 4096 << 10;

// The same trace for the same shape on every run: which operations come is
// decided here, never by what an allocator answers.
std::vector<Op> make(const Shape& shape);

}  // namespace heaptrace
