// The engine's indexed heap against the plain walk of tests/core/rmemwalk:
// replaying the same traces, every block lies at the same address, and the
// heaps compact and purge at the same steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/memory/rmem.h"
#include "core/memory/rmemheap.h"
#include "tests/core/rmemwalk.h"
#include "tests/support/core/heaptrace.h"

namespace {

using heaptrace::Kind;
using heaptrace::kSlots;

struct Case {
    std::string name;
    heaptrace::Shape shape;
    uint32_t heapSize;
};

// Replays a trace on the engine's heap and on the plain one side by side, as
// the benchmark does: a purged handle is refilled, and marked purgeable again
// when it was, before it is used or held.
class Replay {
public:
    explicit Replay(uint32_t size)
        : region_(new uint8_t[size]), heap_(RMemCreateHeap(region_.get(), size)), plain_(size) {}
    ~Replay() { RMemRemoveHeap(heap_); }

    void run(const std::vector<heaptrace::Op>& trace) {
        for (size_t step = 0; step < trace.size() && !::testing::Test::HasFailure(); ++step) {
            const int compactions = plain_.compactions(), purged = plain_.purged();
            apply(trace[step]);
            SCOPED_TRACE("step " + std::to_string(step));
            EXPECT_EQ(heap_->freeBytes, plain_.freeBytes());
            EXPECT_EQ(rmem::largestFreeBlock(heap_), plain_.largestFreeBlock());
            // Where room was made, data may have moved or gone anywhere.
            if (plain_.compactions() != compactions || plain_.purged() != purged)
                compareAll();
        }
        compareAll();
        EXPECT_EQ(RMemCheckHeaps(), 1);
    }
    const PlainHeap& plain() const { return plain_; }

private:
    int64_t offsetOf(const void* data) const {
        return data != nullptr ? static_cast<const uint8_t*>(data) - heap_->base : PlainHeap::kNone;
    }
    void compareHandle(int slot) {
        const int64_t engine =
            handles_[slot] != nullptr ? offsetOf(*handles_[slot]) : PlainHeap::kNone;
        const int64_t plain = plainHandles_[slot] != PlainHeap::kNone
                                  ? plain_.dataOf(plainHandles_[slot])
                                  : PlainHeap::kNone;
        EXPECT_EQ(engine, plain) << "handle slot " << slot;
    }
    void compareAll() {
        for (int slot = 0; slot < kSlots && !::testing::Test::HasFailure(); ++slot)
            compareHandle(slot);
        EXPECT_EQ(rmem::compactableSpace(heap_), plain_.compactableSpace());
    }
    // Gives a purged handle its data again; false when it has none.
    bool refill(int slot) {
        if (handles_[slot] == nullptr)
            return false;
        if (*handles_[slot] == nullptr) {
            const void* data = RMemReallocHandle(handles_[slot], sizes_[slot], "trace");
            EXPECT_EQ(offsetOf(data), plain_.reallocHandle(plainHandles_[slot], sizes_[slot]));
            if (data == nullptr)
                return false;
            if (purgeable_[slot]) {
                RMemMarkPurgeable(handles_[slot]);
                plain_.markPurgeable(plainHandles_[slot]);
            }
        }
        return true;
    }
    void lock(int slot) {
        RMemLockHandle(handles_[slot]);
        plain_.lock(plainHandles_[slot]);
    }
    void unlock(int slot) {
        RMemUnlockHandle(handles_[slot]);
        plain_.unlock(plainHandles_[slot]);
    }
    void apply(const heaptrace::Op& op) {
        const int slot = op.slot;
        switch (op.kind) {
            case Kind::allocFixed:
                fixed_[slot] = RMemAllocPtr(op.size, heap_, "trace");
                plainFixed_[slot] = plain_.allocFixed(op.size);
                EXPECT_EQ(offsetOf(fixed_[slot]), plainFixed_[slot]);
                break;
            case Kind::freeFixed:
                RMemFreePtr(fixed_[slot]);
                plain_.freeFixed(plainFixed_[slot]);
                break;
            case Kind::allocHandle:
                handles_[slot] = RMemAllocHandle(op.size, heap_, "trace");
                plainHandles_[slot] = plain_.allocHandle(op.size);
                sizes_[slot] = op.size;
                purgeable_[slot] = held_[slot] = false;
                compareHandle(slot);
                break;
            case Kind::freeHandle:
                RMemFreeHandle(handles_[slot]);
                if (plainHandles_[slot] != PlainHeap::kNone)
                    plain_.freeHandle(plainHandles_[slot]);
                handles_[slot] = nullptr;
                plainHandles_[slot] = PlainHeap::kNone;
                break;
            case Kind::use:
                if (refill(slot)) {
                    lock(slot);
                    unlock(slot);
                }
                compareHandle(slot);
                break;
            case Kind::mark:
                RMemMarkPurgeable(handles_[slot]);
                if (plainHandles_[slot] != PlainHeap::kNone)
                    plain_.markPurgeable(plainHandles_[slot]);
                purgeable_[slot] = true;
                break;
            case Kind::hold:
                held_[slot] = refill(slot);
                if (held_[slot])
                    lock(slot);
                compareHandle(slot);
                break;
            case Kind::drop:
                if (held_[slot])
                    unlock(slot);
                held_[slot] = false;
                break;
        }
    }

    std::unique_ptr<uint8_t[]> region_;
    RMemHeap* heap_;
    PlainHeap plain_;
    std::vector<void*> fixed_ = std::vector<void*>(kSlots);
    std::vector<int64_t> plainFixed_ = std::vector<int64_t>(kSlots, PlainHeap::kNone);
    std::vector<RMemHandle> handles_ = std::vector<RMemHandle>(kSlots);
    std::vector<int> plainHandles_ = std::vector<int>(kSlots, PlainHeap::kNone);
    std::vector<uint32_t> sizes_ = std::vector<uint32_t>(kSlots);
    std::vector<bool> purgeable_ = std::vector<bool>(kSlots), held_ = std::vector<bool>(kSlots);
};

class IndexedHeapTest : public ::testing::TestWithParam<Case> {};

TEST_P(IndexedHeapTest, PlacesEveryBlockAsThePlainWalk) {
    const Case& c = GetParam();
    Replay replay(c.heapSize);
    replay.run(heaptrace::make(c.shape));
    // The roomy heap never needs room; the others must have made it.
    if (c.heapSize < heaptrace::kRoomyHeap) {
        EXPECT_GT(replay.plain().compactions(), 0);
        EXPECT_GT(replay.plain().purged(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Traces, IndexedHeapTest,
    ::testing::Values(Case{"BenchTight", heaptrace::kBenchShape, heaptrace::kTightHeap},
                      Case{"BenchRoomy", heaptrace::kBenchShape, heaptrace::kRoomyHeap},
                      // Another seed, more purgeable data than steady, on a
                      // heap so small that some allocations fail.
                      Case{"RandomCramped", {7117, 60000, 500 << 10, 700 << 10}, 640 << 10},
                      // A heap that ends part of the way into the index's
                      // last 1,024-byte stretch.
                      Case{"RandomOddEnd", {99, 40000, 200 << 10, 150 << 10}, (320 << 10) + 112}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
