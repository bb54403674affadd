// The heap list, the allocation front ends, fixed blocks and making room.
#include "core/memory/rmem.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "core/errors/errorlog.h"
#include "core/errors/errors.h"
#include "core/memory/rmemheap.h"
#include "core/platform/dpmi.h"

using namespace rmem;

// Heaps sit on one list, and a request that names no heap goes to its first entry. Blocks are
// carved through allocate, which makes room by compacting and purging before it gives up. Frees
// take no heap argument: the owner is found by address, so RMemFree can pass a pointer outside the
// heaps to the system allocator, while RMemFreePtr ignores one.
int16_t heapFreesEnabled = 1;

namespace {

// Newest first; the first is the main heap.
RMemHeap* heapList = nullptr;
RMemFailHandler failHandlerInForce = nullptr;

// Largest heap the 32-bit sizes can describe, in whole blocks.
constexpr size_t kMaxHeapSize = UINT32_MAX & ~size_t(kAlignment - 1);

RMemHeap* orMain(RMemHeap* heap) {
    return heap != nullptr ? heap : heapList;
}

}  // namespace

namespace rmem {

RMemHeap* mainHeap() {
    return heapList;
}

BlockPrefix* allocate(RMemHeap* heap, uint64_t size, bool fromTop) {
    if (BlockPrefix* block = carve(heap, size, fromTop))
        return block;
    // The span is the need rounded to whole blocks, and does not wrap.
    RMemMakeRoom(heap, spanOf(size));
    // The result of making room is not consulted; this second carve decides, and null means the
    // request failed.
    return carve(heap, size, fromTop);
}

}  // namespace rmem

RMemHeap* RMemCreateHeap(void* region, size_t size) {
    RMemHeap* heap = new (std::nothrow) RMemHeap{};
    if (heap == nullptr) {
        fatalQuit("Memory allocation (%ld bytes) failed\n", static_cast<long>(sizeof(RMemHeap)));
        return nullptr;
    }
    // The region is cut to whole aligned blocks.
    const uintptr_t start = reinterpret_cast<uintptr_t>(region);
    // For a region at 0x1003 of 100 bytes, the base becomes 0x1010, 13 bytes are skipped, and the
    // remaining 87 are cut to 80.
    const uintptr_t aligned = (start + kAlignment - 1) & ~uintptr_t(kAlignment - 1);
    const size_t skipped = aligned - start;
    size = size > skipped ? (size - skipped) & ~size_t(kAlignment - 1) : 0;
    if (size > kMaxHeapSize)
        size = kMaxHeapSize;
    heap->base = reinterpret_cast<uint8_t*>(aligned);
    heap->size = heap->freeBytes = static_cast<uint32_t>(size);
    // The heap is not on the list yet, so a failure here only has to delete the record.
    if (!heap->index.init(heap->base, heap->size)) {
        const uint64_t bytes = BlockIndex::bytesFor(heap->size);
        delete heap;
        fatalQuit("Memory allocation (%ld bytes) failed\n", static_cast<long>(bytes));
        return nullptr;
    }
    // An empty heap gets no free block, as its header would lie outside the region.
    if (size > 0) {
        FreeBlock* whole = reinterpret_cast<FreeBlock*>(heap->base);
        *whole = {heap->size, 0, kFreeMark};
        heap->index.add(whole);
    }
    // An empty purge list points at itself, which is how purge and RMemMakeRoom recognise the end.
    heap->purgeList.next = heap->purgeList.prev = &heap->purgeList;
    heap->next = heapList;
    heapList = heap;
    return heap;
}

void RMemRemoveHeap(RMemHeap* heap) {
    // Walking the links rather than the heaps lets the first heap be unlinked like the others. The
    // region is not freed here.
    for (RMemHeap** link = &heapList; *link != nullptr; link = &(*link)->next) {
        if (*link == heap) {
            *link = heap->next;
            delete heap;
            return;
        }
    }
}

RMemHeap* RMemFindHeap(const void* pointer) {
    const uint8_t* address = static_cast<const uint8_t*>(pointer);
    for (RMemHeap* heap = heapList; heap != nullptr; heap = heap->next) {
        // The end is exclusive. A zero-byte block at the very top is still found: it spans 32
        // bytes, so its pointer lies 16 below the end.
        if (address >= heap->base && address < endOf(heap))
            return heap;
    }
    return nullptr;
}

RMemFailHandler RMemSetFailHandler(RMemFailHandler handler) {
    RMemFailHandler previous = failHandlerInForce;
    failHandlerInForce = handler;
    return previous;
}

void* RMemMalloc(size_t size, int, const char*) {
    if (heapList == nullptr)
        return std::malloc(size);
    // Carving from the top keeps fixed blocks away from the movable handle data at the low end,
    // where they would stop compaction.
    if (BlockPrefix* block = allocate(heapList, size, true))
        return dataOf(block);
    return failHandlerInForce != nullptr ? failHandlerInForce(size, "malloc") : nullptr;
}

void RMemFree(void* pointer) {
    if (RMemHeap* heap = RMemFindHeap(pointer)) {
        if (heapFreesEnabled)
            freeBlock(heap, pointer);
        return;
    }
    std::free(pointer);
}

void* RMemAlloc(size_t size, RMemHeap* heap, bool fromTop, const char*) {
    BlockPrefix* block = allocate(orMain(heap), size, fromTop);
    return block != nullptr ? dataOf(block) : nullptr;
}

void* RMemAllocPtr(size_t size, RMemHeap* heap, const char* label) {
    return RMemAlloc(size, heap, true, label);
}

void* RMemAllocPtrClear(size_t size, RMemHeap* heap, const char* label) {
    void* pointer = RMemAllocPtr(size, heap, label);
    if (pointer != nullptr)
        std::memset(pointer, 0, size);
    return pointer;
}

void RMemFreePtr(void* pointer) {
    if (RMemHeap* heap = RMemFindHeap(pointer))
        freeBlock(heap, pointer);
}

size_t RMemPtrSize(const void* pointer) {
    // This is the size asked for, not the span: a 20-byte request stores 36, spans 48 and returns
    // 20.
    return pointer != nullptr ? prefixOf(pointer)->size - kPrefixSize : 0;
}

void RMemLockPages(void* pointer) {
    if (pointer == nullptr)
        return;
    BlockPrefix* block = prefixOf(pointer);
    if (!LockRegion(pointer, block->size - kPrefixSize)) {
        fatalQuit("VMM Locking failed");
        return;
    }
    // Set only once the lock has succeeded, because unlockPagesOf relies on the flag to decide
    // whether there is anything to unlock.
    block->flags |= kPagesLocked;
}

void RMemUnlockPages(void* pointer) {
    if (pointer != nullptr)
        unlockPagesOf(prefixOf(pointer));
}

bool RMemMakeRoom(RMemHeap* heap, size_t need) {
    VERIFY(heap);
    for (;;) {
        if (compactableSpace(heap) >= need) {
            RMemCompact(heap, need);
            return true;
        }
        if (heap->purgeList.next == &heap->purgeList)
            return false;
        // Purging stops on the free total, which may still be scattered, so the loop goes round to
        // try compaction again. Each pass takes at least one handle off the list, so the loop
        // ends.
        purge(heap, need);
        if (largestFreeBlock(heap) >= need)
            return true;
    }
}
