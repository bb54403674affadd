/*
 * Checks handle allocation on a small heap: where data and records land, how reallocating, loading
 * flags and lock counts act on a handle, and what happens when its data pointer is damaged or
 * freed directly. The tests share the fixture's heap, turn addresses into offsets with at(), and
 * compare freeBytes with the heap size less its handle blocks to show that data went back. A purge
 * list whose head points to itself is empty, which is how the tests tell that nothing can be
 * purged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/mainloop.h"
#include "core/memory/rmem.h"
#include "tests/core/rmem_fixture.h"

namespace {

using ::testing::StartsWith;

using RMemHandleTest = SmallHeapTest;

TEST_F(RMemHandleTest, HandleDataComesFromTheBottomAndRecordsFromHandleBlocks) {
    RMemHandle first = RMemAllocHandleClear(100, nullptr, "first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(at(*first), 16);
    EXPECT_EQ(static_cast<uint8_t*>(*first)[99], 0);
    // The record lies in the handle block at the top.
    EXPECT_GE(at(first), kHeapSize - kHandleBlockSpan);
    // A fixed block grows down from the handle block. Its 8 bytes take 32 in the heap, and the
    // data starts 16 into them.
    EXPECT_EQ(at(RMemAllocPtr(8, nullptr, "fixed")), kHeapSize - kHandleBlockSpan - 32 + 16);

    // A freed record is the next one given.
    RMemFreeHandle(first);
    RMemHandle again = RMemAllocHandle(10, nullptr, "again");
    EXPECT_EQ(again, first);
    EXPECT_EQ(at(*again), 16);

    // 64 records fill a block; the 65th handle opens a second one below it.
    std::vector<RMemHandle> handles{again};
    // The vector already holds one handle, so 64 more make 65: index 63 is the last record of the
    // first block and index 64 the first of the second.
    for (int i = 1; i < 65; ++i)
        handles.push_back(RMemAllocHandle(8, nullptr, "many"));
    EXPECT_GE(at(handles[63]), kHeapSize - kHandleBlockSpan);
    // The extra 32 is the fixed block, which already lies between the two handle blocks.
    EXPECT_LT(at(handles[64]), kHeapSize - kHandleBlockSpan - 32);
    for (RMemHandle handle : handles)
        RMemFreeHandle(handle);
    // Emptied handle blocks stay for the next handles, the lower block first.
    EXPECT_EQ(heap->freeBytes, kHeapSize - 2 * kHandleBlockSpan - 32);
    EXPECT_EQ(RMemAllocHandle(8, nullptr, "reused"), handles[64]);
}

TEST_F(RMemHandleTest, ReallocGivesNewDataToTheSameHandle) {
    RMemHandle handle = RMemAllocHandle(32, nullptr, "data");
    // Marked so that the reallocation has a purgeable state to drop.
    RMemMarkPurgeable(handle);
    void* data = RMemReallocHandle(handle, 200, "bigger");
    EXPECT_EQ(data, *handle);
    EXPECT_EQ(at(data), 16);
    EXPECT_EQ(RMemPtrSize(data), 200u);
    // The new data starts afresh: not purgeable, so never purged.
    EXPECT_EQ(heap->purgeList.next, &heap->purgeList);

    // The handle block already takes part of the heap, so a request for its whole size must fail.
    // The old 200 bytes are freed all the same, and the handle stays valid but empty, ready to be
    // filled again.
    EXPECT_EQ(RMemReallocHandle(handle, kHeapSize, "too big"), nullptr);
    EXPECT_EQ(*handle, nullptr);
    EXPECT_EQ(heap->freeBytes, kHeapSize - kHandleBlockSpan);
    EXPECT_NE(RMemReallocHandle(handle, 8, "refilled"), nullptr);
    RMemFreeHandle(handle);
    EXPECT_EQ(RMemAllocHandle(8, nullptr, "next"), handle);
}

TEST_F(RMemHandleTest, LoadingFlagsNeedData) {
    RMemHandle handle = RMemAllocHandle(8, nullptr, "load");
    EXPECT_TRUE(RMemHandleReady(handle));
    EXPECT_FALSE(RMemHandleLoading(handle));
    RMemSetLoading(handle);
    EXPECT_FALSE(RMemHandleReady(handle));
    EXPECT_TRUE(RMemHandleLoading(handle));
    RMemClearLoading(handle);
    EXPECT_TRUE(RMemHandleReady(handle));

    // A reallocation that fails is the way to an empty handle here. Setting the loading flag on it
    // has no effect, and locking it gives null.
    RMemReallocHandle(handle, kHeapSize, "none");
    RMemSetLoading(handle);
    EXPECT_FALSE(RMemHandleReady(handle));
    EXPECT_FALSE(RMemHandleLoading(handle));
    EXPECT_FALSE(RMemHandleReady(nullptr));
    EXPECT_EQ(RMemLockHandle(handle), nullptr);
}

TEST_F(RMemHandleTest, TheLockCountStopsAt255AndAt0) {
    // Freed later, this block leaves a gap below the locked data, so compaction would have
    // somewhere to move it.
    RMemHandle hole = RMemAllocHandle(64, nullptr, "hole");
    RMemHandle handle = RMemAllocHandle(64, nullptr, "locked");
    RMemMarkPurgeable(handle);
    std::memcpy(*handle, "kept", 5);
    void* const data = *handle;
    for (int i = 0; i < 255; ++i)
        ASSERT_EQ(RMemLockHandle(handle), data);
    // The 256th lock fails its check and leaves the count at 255, which is why exactly 255 unlocks
    // free the data below.
    EXPECT_THAT(engineFailure([&] { RMemLockHandle(handle); }),
                StartsWith("VERIFY failed in rmemhandle, line "));
    // Still locked: neither moved nor purged.
    RMemFreeHandle(hole);
    RMemCompact(heap, kHeapSize);
    EXPECT_EQ(*handle, data);
    EXPECT_EQ(heap->purgeList.next, &heap->purgeList);

    for (int i = 0; i < 255; ++i)
        RMemUnlockHandle(handle);
    // The last unlock brings the count to 0 and puts the data, still marked purgeable, on the
    // purge list.
    EXPECT_NE(heap->purgeList.next, &heap->purgeList);
    // Now unlocked, the data slides down into the gap at offset 16 with its contents intact.
    RMemCompact(heap, kHeapSize);
    EXPECT_EQ(at(*handle), 16);
    EXPECT_STREQ(static_cast<char*>(*handle), "kept");
    EXPECT_THAT(engineFailure([&] { RMemUnlockHandle(handle); }),
                StartsWith("VERIFY failed in rmemhandle, line "));
}

TEST_F(RMemHandleTest, DataOutsideEveryHeapIsFatalAndLeftAlone) {
    using Step = void (*)(RMemHandle);
    // The lambda drops the result of RMemReallocHandle and fixes its other arguments, so that the
    // three calls share one signature.
    for (const Step step : {Step{RMemUnlockHandle}, Step{RMemFreeHandle},
                            Step{[](RMemHandle h) { RMemReallocHandle(h, 8, "refill"); }}}) {
        std::remove("ERRORS.LOG");
        RMemHandle handle = RMemAllocHandle(8, nullptr, "handle");
        // Gives the unlock step a lock to release. The failed step must leave that lock in place,
        // or the unlock at the end of the round would itself fail at 0.
        RMemLockHandle(handle);
        void* const data = *handle;
        int elsewhere = 0;
        *handle = &elsewhere;
        step(handle);
        EXPECT_EQ(fatalReports(), "Handle has invalid data pointer\n");
        EXPECT_EQ(*handle, &elsewhere);
        EXPECT_EQ(runSucceeded, 0);
        // The fatal report cleared this global, so it is set again for the next round.
        runSucceeded = 1;
        *handle = data;
        RMemUnlockHandle(handle);
        RMemFreeHandle(handle);
        EXPECT_EQ(heap->freeBytes, kHeapSize - kHandleBlockSpan);
    }
}

TEST_F(RMemHandleTest, HandleDataFreedAsAPointerLeavesTheHandleEmpty) {
    RMemHandle handle = RMemAllocHandle(8, nullptr, "handle");
    RMemMarkPurgeable(handle);
    // Freeing by the data pointer must also reach the handle: it is set to null and the purge list
    // entry goes, so neither refers to freed memory.
    RMemFreePtr(*handle);
    EXPECT_EQ(*handle, nullptr);
    EXPECT_EQ(heap->purgeList.next, &heap->purgeList);
    EXPECT_EQ(heap->freeBytes, kHeapSize - kHandleBlockSpan);
}

}  // namespace
