/*
 * Drives the allocator to the point where it must move or discard handle blocks to make room.
 * Handles are filled from the bottom with a letter each, so that a moved block can be recognised
 * by its contents and its new place read through the handle. Locked handles and fixed blocks stay
 * put and split the heap into runs that are compacted separately. When free space does not
 * suffice, handles marked purgeable lose their data, the one released longest ago first, and their
 * pointer becomes null.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/memory/rmem.h"
#include "tests/core/rmem_fixture.h"

namespace {

using RMemCompactTest = SmallHeapTest;

constexpr size_t kSmall = 256;  // spans 272

// Five blocks of 272 from the bottom, the middle one immovable, the second
// and fourth freed; handle data holds 'a' to 'e'.
TEST_F(RMemCompactTest, CompactionSlidesHandlesAroundImmovableBlocks) {
    for (const bool fixedMiddle : {false, true}) {
        SCOPED_TRACE(fixedMiddle ? "fixed block" : "locked handle");
        freshHeap();
        RMemHandle a = filledHandle(kSmall, 'a');
        RMemHandle b = filledHandle(kSmall, 'b');
        void* middle = nullptr;
        if (fixedMiddle) {
            middle = RMemAlloc(kSmall, heap, false, "fixed");
        } else {
            RMemHandle c = filledHandle(kSmall, 'c');
            // Locking returns the data's address, which stays valid through the compaction because
            // a locked block does not move.
            middle = RMemLockHandle(c);
        }
        RMemHandle d = filledHandle(kSmall, 'd');
        RMemHandle e = filledHandle(kSmall, 'e');
        RMemFreeHandle(b);
        RMemFreeHandle(d);
        const uint32_t rest = kHeapSize - kHandleBlockSpan - 5 * 272;

        RMemCompact(heap, kHeapSize);
        // The middle block holds 544 to 816. Below it a is already at the bottom, so b's hole
        // stays at 272; above it e slides from 1088 to 816, and d's hole joins the rest from 1088
        // on.
        EXPECT_EQ(freeBlocks(), (FreeList{{272, 272}, {816 + 272, 272 + rest}}));
        EXPECT_EQ(at(middle), 544 + 16);
        EXPECT_EQ(at(*a), 16);
        EXPECT_EQ(at(*e), 816 + 16);
        EXPECT_TRUE(holds(a, kSmall, 'a'));
        EXPECT_TRUE(holds(e, kSmall, 'e'));
        EXPECT_EQ(RMemCheckHeaps(), 1);
    }
}

// Free space on either side of an immovable block is gathered apart: a
// request that only their sum could meet fails.
TEST_F(RMemCompactTest, CompactionGathersEachRunApart) {
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        freshHeap();
        RMemHandle handles[5];
        for (int i = 0; i < 5; ++i)
            handles[i] = filledHandle(kSmall, static_cast<char>('a' + i));
        ASSERT_NE(fillTop(), nullptr);
        RMemFreeHandle(handles[1]);
        RMemFreeHandle(handles[3]);
        if (locked)
            RMemLockHandle(handles[2]);

        // Spans 416, more than either hole of 272 but less than their sum of 544.
        void* block = RMemAllocPtr(400, nullptr, "between");
        if (locked) {
            EXPECT_EQ(block, nullptr);
            // The failed request has moved nothing: the last handle was not slid into the hole at
            // 816.
            EXPECT_EQ(freeBlocks(), (FreeList{{272, 272}, {816, 272}}));
        } else {
            // Handle 2 slid from 544 to 272, which opened one hole from 544 to 1088. The fixed
            // block takes its upper end, starting at 672.
            EXPECT_EQ(at(block), 544 + 544 - 416 + 16);
            EXPECT_EQ(at(*handles[2]), 272 + 16);
            EXPECT_TRUE(holds(handles[2], kSmall, 'c'));
            EXPECT_EQ(at(*handles[4]), 1088 + 16);
        }
        EXPECT_EQ(RMemCheckHeaps(), 1);
    }
}

// Three purgeable-or-not handles of 1040 bytes fill the bottom, a fixed block
// the rest; a request of 500 then purges exactly one.
TEST_F(RMemCompactTest, PurgingDiscardsTheHandleReleasedLongestAgo) {
    using Setup = std::function<void(RMemHandle * h)>;
    struct Case {
        const char* name;
        Setup setup;
        int purged;  // -1: none, and the request fails
    };
    const Case cases[] = {
        {"in the order marked",
         [](RMemHandle* h) {
             for (int i = 0; i < 3; ++i)
                 RMemMarkPurgeable(h[i]);
         },
         0},
        {"relocked moves to the end",
         [](RMemHandle* h) {
             // The order of these calls is the order of purging, so h[0] is discarded. Its 1040
             // bytes cover the 528 needed, and the other two are kept.
             for (int i = 0; i < 3; ++i)
                 RMemMarkPurgeable(h[i]);
             // Locking and unlocking h[0] puts it behind h[2], which leaves h[1] as the one
             // released longest ago.
             RMemLockHandle(h[0]);
             RMemUnlockHandle(h[0]);
         },
         1},
        {"locked and not purgeable are kept",
         [](RMemHandle* h) {
             // h[0] is purgeable but locked and h[1] was never marked, so h[2] is the only
             // candidate.
             RMemLockHandle(h[0]);
             RMemMarkPurgeable(h[0]);
             RMemMarkPurgeable(h[2]);
         },
         2},
        {"nothing purgeable",
         [](RMemHandle* h) {
             // The only purgeable handle is locked afterwards, so nothing can be discarded and the
             // request fails.
             RMemMarkPurgeable(h[1]);
             RMemLockHandle(h[1]);
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshHeap();
        RMemHandle h[3];
        for (int i = 0; i < 3; ++i)
            h[i] = filledHandle(1024, static_cast<char>('a' + i));
        ASSERT_NE(fillTop(), nullptr);
        c.setup(h);
        void* block = RMemAllocPtr(500, nullptr, "needs a purge");
        EXPECT_EQ(block != nullptr, c.purged >= 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(*h[i] == nullptr, i == c.purged) << i;
            if (i != c.purged) {
                EXPECT_TRUE(holds(h[i], 1024, static_cast<char>('a' + i))) << i;
            }
        }
    }
}

TEST_F(RMemCompactTest, APurgedHandleKeepsItsRecordUntilRefilled) {
    RMemHandle handle = filledHandle(1024, 'a');
    ASSERT_NE(fillTop(), nullptr);
    RMemMarkPurgeable(handle);
    // The heap is full, so this request can be met only by discarding the handle's data.
    ASSERT_NE(RMemAllocPtr(500, nullptr, "purge"), nullptr);
    EXPECT_EQ(*handle, nullptr);
    EXPECT_FALSE(RMemHandleReady(handle));
    RMemFreeHandle(handle);
    // Freeing a purged handle does not release its record: a new handle gets another one, and the
    // old handle can still be refilled. The purge left 1040 - 528 = 512 bytes, enough for the
    // spans of 32 and 416 asked for here.
    EXPECT_NE(RMemAllocHandle(8, nullptr, "other"), handle);
    EXPECT_NE(RMemReallocHandle(handle, 400, "refill"), nullptr);
    EXPECT_TRUE(RMemHandleReady(handle));
}

// Purging frees two handles that do not touch; compaction then joins them.
TEST_F(RMemCompactTest, MakingRoomPurgesThenCompacts) {
    RMemHandle h[4];
    for (int i = 0; i < 4; ++i)
        h[i] = filledHandle(kSmall, static_cast<char>('a' + i));
    ASSERT_NE(fillTop(), nullptr);
    RMemMarkPurgeable(h[0]);
    RMemMarkPurgeable(h[2]);

    void* block = RMemAllocPtr(500, nullptr, "room");
    // Both purged holes span 272, too little for 528. With h[1] moved down to 0 they form 544
    // bytes from 272, and the block takes the upper end, starting at 288.
    EXPECT_EQ(at(block), 272 + 544 - 528 + 16);
    EXPECT_EQ(*h[0], nullptr);
    EXPECT_EQ(*h[2], nullptr);
    EXPECT_EQ(at(*h[1]), 16);
    EXPECT_TRUE(holds(h[1], kSmall, 'b'));
    EXPECT_EQ(at(*h[3]), 816 + 16);
    EXPECT_EQ(RMemCheckHeaps(), 1);
}

TEST_F(RMemCompactTest, FullCompactionGathersTheFreeSpaceOfTheMainHeap) {
    RMemHandle h[10];
    for (int i = 0; i < 10; ++i)
        h[i] = filledHandle(kSmall, static_cast<char>('a' + i));
    for (int i = 0; i < 10; i += 2)
        RMemFreeHandle(h[i]);
    RMemCompactMain();
    EXPECT_EQ(freeBlocks(), (FreeList{{5 * 272, kHeapSize - kHandleBlockSpan - 5 * 272}}));
    for (int i = 1; i < 10; i += 2) {
        // The survivors keep their order and close up from the bottom: handle 7 is the fourth of
        // them and lands at 3 * 272 = 816.
        EXPECT_EQ(at(*h[i]), (i / 2) * 272 + 16);
        EXPECT_TRUE(holds(h[i], kSmall, static_cast<char>('a' + i)));
    }
}

}  // namespace
