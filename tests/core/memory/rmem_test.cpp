/*
 * Checks the heap allocator on one small heap: where blocks are placed, how freed space merges,
 * and how misuse and exhaustion are reported. A block is a 16-byte prefix followed by its data,
 * and callers hold the address of the data, so offsets expected here are block start plus 16.
 * Fixed blocks come from the top and low ones from the bottom, which lets the tests predict the
 * free list exactly. Most cases end by freeing their blocks and expecting one free block of
 * kHeapSize, since the next case counts on an untouched heap.
 */
#include "core/memory/rmem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/mainloop.h"
#include "tests/core/rmem_fixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using RMemTest = SmallHeapTest;

// Spans are whole 16-byte units, at least one of them past the prefix, so
// that even an empty block's pointer lies inside the heap.
TEST_F(RMemTest, BlocksSpanWholeSixteenByteUnitsFromTheTop) {
    struct Case {
        size_t request;
        // The request plus the 16-byte prefix, rounded up to a multiple of 16 and at least 32: 17
        // gives 33 and so 48, 1000 gives 1016 and so 1024, while 0 is raised from 16 to 32.
        uint32_t span;
    };
    for (const Case& c : {Case{0, 32}, Case{1, 32}, Case{6, 32}, Case{16, 32}, Case{17, 48},
                          Case{1000, 1024}, Case{kHeapSize - 16, kHeapSize}}) {
        SCOPED_TRACE(c.request);
        void* block = RMemAllocPtr(c.request, nullptr, "test");
        ASSERT_NE(block, nullptr);
        // The block is cut from the top end of the free space, so a span of 48 starts 48 below the
        // heap's end and its data 32 below.
        EXPECT_EQ(at(block), kHeapSize - c.span + 16);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        // The size asked for is remembered as it was, not rounded up to the span.
        EXPECT_EQ(RMemPtrSize(block), c.request);
        EXPECT_EQ(heap->freeBytes, kHeapSize - c.span);
        RMemFreePtr(block);
        EXPECT_EQ(freeBlocks(), (FreeList{{0, kHeapSize}}));
    }
}

TEST_F(RMemTest, FixedBlocksTakeTheHighestFitAndLowBlocksTheLowest) {
    void* blocks[4];
    for (void*& block : blocks)
        block = RMemAlloc(16, heap, false, "low");
    // Each block spans 32, so the four start at 0, 32, 64 and 96.
    EXPECT_EQ(at(blocks[0]), 16);
    EXPECT_EQ(at(blocks[3]), 96 + 16);
    RMemFreePtr(blocks[0]);
    RMemFreePtr(blocks[2]);
    // Holes of 32 at 0 and 64; the rest from 128.
    void* top = RMemAllocPtr(16, heap, "top");
    // The holes at 0 and 64 would fit exactly too, but a fixed block takes the highest place that
    // fits.
    EXPECT_EQ(at(top), kHeapSize - 32 + 16);
    // An exact fit is taken whole and leaves the list.
    void* low = RMemAlloc(16, heap, false, "low");
    EXPECT_EQ(at(low), 16);
    // The hole at 0 is used up, the one at 64 is left, and the block at the top has shortened the
    // rest by 32.
    EXPECT_EQ(freeBlocks(), (FreeList{{64, 32}, {128, kHeapSize - 128 - 32}}));
    for (void* block : {blocks[1], blocks[3], low, top})
        RMemFreePtr(block);
    EXPECT_EQ(freeBlocks(), (FreeList{{0, kHeapSize}}));
}

TEST_F(RMemTest, FreeingMergesWithFreeNeighboursOnBothSides) {
    struct Case {
        std::string order;  // blocks A to D at 0, 32, 64 and 96, the rest free above
        FreeList expected;
    };
    const uint32_t rest = kHeapSize - 128;
    // A and C freed leave holes at 0 and 64, and B then joins both into 96 bytes at 0. D touches
    // the free rest, so freeing it moves the start of the rest down to 96.
    const Case cases[] = {
        {"B", {{32, 32}, {128, rest}}},  {"BC", {{32, 64}, {128, rest}}},
        {"ACB", {{0, 96}, {128, rest}}}, {"D", {{96, rest + 32}}},
        {"CD", {{64, rest + 64}}},       {"DBCA", {{0, kHeapSize}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        void* blocks[4];
        for (void*& block : blocks)
            block = RMemAlloc(16, heap, false, "block");
        for (char name : c.order)
            RMemFreePtr(blocks[name - 'A']);
        EXPECT_EQ(freeBlocks(), c.expected);
        // Frees the blocks the case left in use, so that the next case starts from a whole heap.
        for (char name : std::string("ABCD")) {
            if (c.order.find(name) == std::string::npos)
                RMemFreePtr(blocks[name - 'A']);
        }
        ASSERT_EQ(freeBlocks(), (FreeList{{0, kHeapSize}}));
    }
}

TEST_F(RMemTest, RequestsTooLargeForAnyHeapFailWithoutWrapping) {
    // In 32-bit arithmetic these spans would wrap to a few bytes.
    for (size_t size : {size_t(UINT32_MAX) - 4, size_t(UINT32_MAX) + 1, SIZE_MAX - 8}) {
        // SIZE_MAX - 8 wraps even in size_t: with the 16 bytes of the prefix added it becomes 7.
        // The limit must therefore be checked before anything is added.
        EXPECT_EQ(RMemAllocPtr(size, nullptr, "huge"), nullptr);
        EXPECT_EQ(RMemAllocHandle(size, nullptr, "huge"), nullptr);
    }
    // One prefix too many: the largest request an empty heap can meet is kHeapSize - 16.
    EXPECT_EQ(RMemAllocPtr(kHeapSize, nullptr, "too big"), nullptr);
    // The failed handle requests still leave the block that holds the handle records in the heap,
    // and it accounts for all the missing bytes.
    EXPECT_EQ(heap->freeBytes, kHeapSize - kHandleBlockSpan);
    EXPECT_EQ(RMemCheckHeaps(), 1);
}

TEST_F(RMemTest, HeapsAreCutToAlignedBlocksAndTheNewestIsMain) {
    alignas(16) uint8_t region[256];
    RMemHeap* small = RMemCreateHeap(region + 3, 200);
    ASSERT_NE(small, nullptr);
    // The bytes offered run from 3 to 203. The start is rounded up to 16 and the end down to 192,
    // which leaves 176.
    EXPECT_EQ(small->base, region + 16);
    EXPECT_EQ(small->size, 176u);
    EXPECT_EQ(RMemFindHeap(region + 3), nullptr);
    EXPECT_EQ(RMemFindHeap(region + 16 + 175), small);
    EXPECT_EQ(RMemFindHeap(region + 16 + 176), nullptr);
    EXPECT_EQ(RMemFindHeap(buffer + 100), heap);
    // A null heap means the main heap, which is now the small one.
    void* block = RMemAllocPtr(8, nullptr, "main");
    EXPECT_EQ(RMemFindHeap(block), small);
    RMemFreePtr(block);
    // The region lies on the stack, so its heap has to go before the test returns.
    RMemRemoveHeap(small);
    EXPECT_EQ(RMemFindHeap(region + 16), nullptr);
}

TEST_F(RMemTest, FrontEndsUseTheSystemAllocatorUntilAHeapExists) {
    RMemRemoveHeap(heap);
    void* system = RMemMalloc(100);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(RMemFindHeap(system), nullptr);
    RMemFree(system);
    // RMemAllocPtr, unlike RMemMalloc, has no system allocator to fall back on: without a heap it
    // ends in a failed VERIFY.
    EXPECT_THAT(engineFailure([] { RMemAllocPtr(8, nullptr, "no heap"); }),
                StartsWith("VERIFY failed in rmem, line "));

    heap = RMemCreateHeap(buffer, kHeapSize);
    void* block = RMemMalloc(100);
    // 100 bytes and the prefix make 116, rounded up to a span of 128.
    EXPECT_EQ(at(block), kHeapSize - 128 + 16);
    RMemFree(block);
    EXPECT_EQ(heap->freeBytes, kHeapSize);
}

// Before the game has started the heap is too small for it: code 9, the
// heap step's own.
TEST_F(RMemTest, TheFailHandlerThrowsGameError9AtStartAnd35WhenTheHeapIsFullInPlay) {
    // A request of the full heap size can never be met, because the prefix needs room as well; it
    // serves as the sure failure throughout this test.
    EXPECT_EQ(RMemMalloc(kHeapSize), nullptr);
    installFailHandler();
    for (const int16_t started : {0, 1}) {
        gameStarted = started;
        try {
            RMemMalloc(kHeapSize);
            ADD_FAILURE() << "no game error";
        } catch (const GameError& error) {
            EXPECT_EQ(error.code, started ? 35 : 9);
            EXPECT_STREQ(error.detail, "Memory allocation failure");
        }
    }
    // The other allocations return null, handler or not.
    EXPECT_EQ(RMemAllocPtr(kHeapSize, nullptr, "big"), nullptr);
    removeFailHandler();
    EXPECT_EQ(RMemMalloc(kHeapSize), nullptr);

    // A second removal finds that failHandler is no longer the installed handler, and the VERIFY
    // around the swap fails.
    const std::string text = engineFailure(removeFailHandler);
    EXPECT_THAT(text, StartsWith("VERIFY failed in rmemqzv, line "));
    EXPECT_THAT(text, HasSubstr(": (&failHandler==RMemSetFailHandler(oldHandler))\n"));
}

TEST_F(RMemTest, WithHeapFreesOffRMemFreeLeavesHeapBlocksAlone) {
    void* viaFree = RMemMalloc(40);
    void* viaFreePtr = RMemMalloc(40);
    void* system = std::malloc(40);
    heapFreesEnabled = 0;
    RMemFree(viaFree);
    // 40 bytes span 64, and both blocks are still in use: RMemFree obeyed the switch. RMemFreePtr
    // below does not look at it and gives its block back.
    EXPECT_EQ(heap->freeBytes, kHeapSize - 2 * 64);
    RMemFreePtr(viaFreePtr);
    EXPECT_EQ(heap->freeBytes, kHeapSize - 64);
    // Blocks of no heap still go back to the system (the leak check sees it).
    RMemFree(system);
}

TEST_F(RMemTest, BadFreesAreReportedAndLeaveTheHeapWhole) {
    struct Case {
        const char* name;
        // Given a used block between two others, returns what is freed.
        void* (*spoil)(uint8_t* block);
    };
    const Case cases[] = {
        {"inside a block", [](uint8_t* block) -> void* { return block + 16; }},
        {"misaligned", [](uint8_t* block) -> void* { return block + 3; }},
        {"twice",
         [](uint8_t* block) -> void* {
             RMemFreePtr(block);
             return block;
         }},
        {"corrupt prefix",
         [](uint8_t* block) -> void* {
             std::memset(block - 16, 0x55, 16);
             return block;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the case without reports from the one before, so the text checked below is its
        // own.
        std::remove("ERRORS.LOG");
        void* below = RMemAllocPtr(32, nullptr, "below");
        // Cleared because a free of block + 16 takes the first 16 data bytes for a prefix; they
        // should hold zeros, not leftovers.
        uint8_t* block = static_cast<uint8_t*>(RMemAllocPtrClear(32, nullptr, "block"));
        void* above = RMemAlloc(32, nullptr, false, "above");
        void* bad = c.spoil(block);
        // Taken after the spoiling, since the "twice" case has by then made its one valid free.
        const FreeList before = freeBlocks();
        RMemFreePtr(bad);
        EXPECT_THAT(fatalReports(), StartsWith("Bad prefix size "));
        EXPECT_EQ(freeBlocks(), before);
        EXPECT_EQ(runSucceeded, 0);
        // The report has cleared this flag, and it must be set again for the next case.
        runSucceeded = 1;
        RMemFreePtr(below);
        RMemFreePtr(above);
        // After a double free the heap is already whole. In the other cases the block is still in
        // use and needs a valid prefix to be freed: 48 is its 32 bytes plus 16.
        if (freeBlocks() != FreeList{{0, kHeapSize}}) {
            // The spoilt block itself, with its prefix mended.
            *rmem::prefixOf(block) = {48, 0, 0, rmem::kUsedMark, nullptr};
            RMemFreePtr(block);
        }
        ASSERT_EQ(freeBlocks(), (FreeList{{0, kHeapSize}}));
    }
}

TEST_F(RMemTest, TheHeapCheckReportsBadPrefixesAndFreeBlocks) {
    void* fixed = RMemAllocPtr(100, nullptr, "fixed");
    RMemHandle handle = RMemAllocHandle(50, nullptr, "handle");
    void* low = RMemAlloc(10, nullptr, false, "low");
    RMemLockPages(fixed);
    EXPECT_EQ(RMemCheckHeaps(), 1);
    EXPECT_EQ(fatalReports(), "");

    rmem::BlockPrefix* prefix = rmem::prefixOf(low);
    const rmem::BlockPrefix good = *prefix;
    // No valid span is 5, as spans are multiples of 16 and at least 32. The check reports it and
    // returns 0.
    prefix->size = 5;
    EXPECT_EQ(RMemCheckHeaps(), 0);
    EXPECT_EQ(fatalReports(), "Bad prefix size 5 : \n");
    *prefix = good;

    std::remove("ERRORS.LOG");
    rmem::FreeBlock* free = heap->index.firstFrom(heap->base);
    // A block that is on the free list but marked as used contradicts itself, which fails the
    // check for the heap as a whole.
    free->mark = rmem::kUsedMark;
    EXPECT_EQ(RMemCheckHeaps(), 0);
    EXPECT_EQ(fatalReports(), "HeapFailed: 8192 " + std::to_string(heap->freeBytes) + "\n");
    free->mark = rmem::kFreeMark;
    EXPECT_EQ(RMemCheckHeaps(), 1);

    RMemFreePtr(fixed);
    RMemFreeHandle(handle);
    RMemFreePtr(low);
    // Freeing the handle gives back its data, while the block of handle records stays in the heap.
    EXPECT_EQ(heap->freeBytes, kHeapSize - kHandleBlockSpan);
}

}  // namespace
