// Carving blocks from a heap's free list and giving them back.
#include <cstring>

#include "core/errorlog.h"
#include "core/platform/dpmi.h"
#include "core/rmemheap.h"

namespace rmem {

namespace {

// Above any heap's size (heaps hold at most 4 GB).
constexpr uint64_t kNoSpan = uint64_t(1) << 40;

}  // namespace

uint64_t spanOf(uint64_t size) {
    // A size beyond 32 bits gets a span that no heap's freeBytes can reach, so carve turns it down
    // by its ordinary test. Smaller sizes are added up in 64 bits, so the prefix cannot make the
    // sum wrap.
    if (size > UINT32_MAX)
        return kNoSpan;
    return spanOfNeed(size + kPrefixSize);
}

// Takes the lowest block that fits, or with fromTop the highest: the list runs in address order,
// so the walk either stops at the first fit or goes on and keeps the last.
BlockPrefix* carve(RMemHeap* heap, uint64_t size, bool fromTop) {
    const uint64_t span = spanOf(size);
    // freeBytes is a total over all free blocks, so passing this test does not promise that a
    // single block is large enough; the walk decides that.
    if (heap == nullptr || heap->freeBytes < span)
        return nullptr;
    // The link that points to the chosen block, so it can be unlinked.
    FreeBlock** chosen = nullptr;
    for (FreeBlock** link = &heap->freeList; *link != nullptr; link = &(*link)->next) {
        if ((*link)->size >= span) {
            chosen = link;
            if (!fromTop)
                break;
        }
    }
    if (chosen == nullptr)
        return nullptr;
    FreeBlock* free = *chosen;
    uint8_t* block = reinterpret_cast<uint8_t*>(free);
    if (free->size == span) {
        *chosen = free->next;
    } else if (fromTop) {
        // The free block's header and list link stay where they are and only its size shrinks.
        // With 256 free bytes and a span of 64, it keeps 192 and the new block starts 192 bytes
        // in.
        free->size -= static_cast<uint32_t>(span);
        block += free->size;
    } else {
        // The remainder's header must be written now, while the old one can still be read, because
        // the prefix overwrites it below.
        FreeBlock* rest = reinterpret_cast<FreeBlock*>(block + span);
        *rest = {free->size - static_cast<uint32_t>(span), 0, kFreeMark, free->next};
        *chosen = rest;
    }
    heap->freeBytes -= static_cast<uint32_t>(span);
    BlockPrefix* prefix = reinterpret_cast<BlockPrefix*>(block);
    *prefix = {static_cast<uint32_t>(size + kPrefixSize), 0, 0, kUsedMark, nullptr};
    return prefix;
}

void release(RMemHeap* heap, BlockPrefix* block) {
    const uint32_t span = static_cast<uint32_t>(spanOfPrefix(block));
    FreeBlock* free = reinterpret_cast<FreeBlock*>(block);
    FreeBlock* previous = nullptr;
    FreeBlock* next = heap->freeList;
    // Keeping address order is what lets the merges look only at the two list neighbours.
    while (next != nullptr && next < free) {
        previous = next;
        next = next->next;
    }
    *free = {span, 0, kFreeMark, next};
    if (previous != nullptr)
        previous->next = free;
    else
        heap->freeList = free;
    heap->freeBytes += span;
    if (next != nullptr &&
        reinterpret_cast<uint8_t*>(free) + free->size == reinterpret_cast<uint8_t*>(next)) {
        // Merging upwards first lets the second merge take in everything: 64, 32 and 128 bytes in
        // a row become 64 and 160, then 224.
        free->size += next->size;
        free->next = next->next;
    }
    if (previous != nullptr &&
        reinterpret_cast<uint8_t*>(previous) + previous->size == reinterpret_cast<uint8_t*>(free)) {
        previous->size += free->size;
        previous->next = free->next;
    }
}

// The range and alignment tests come first, so the mark and size are read only from a prefix that
// lies wholly below the limit.
bool isUsedBlock(const RMemHeap* heap, const BlockPrefix* block, const uint8_t* limit) {
    const uint8_t* start = reinterpret_cast<const uint8_t*>(block);
    if (start < heap->base || start + kPrefixSize > limit || (start - heap->base) % kAlignment != 0)
        return false;
    return block->mark == kUsedMark && block->size >= kPrefixSize &&
           spanOfPrefix(block) <= static_cast<uint64_t>(limit - start);
}

bool unlockPagesOf(BlockPrefix* block) {
    if ((block->flags & kPagesLocked) == 0)
        return true;
    if (!UnlockRegion(dataOf(block), block->size - kPrefixSize)) {
        fatalQuit("VMM Locking failed");
        return false;
    }
    block->flags &= static_cast<uint8_t>(~kPagesLocked);
    return true;
}

void freeBlock(RMemHeap* heap, void* pointer) {
    BlockPrefix* block = prefixOf(pointer);
    if (!isUsedBlock(heap, block, endOf(heap))) {
        // The size field as far as it can be read: the prefix may lie outside
        // the heap, or off the blocks' alignment.
        const uint8_t* start = reinterpret_cast<const uint8_t*>(block);
        uint32_t size = 0;
        if (start >= heap->base && start + sizeof size <= endOf(heap))
            std::memcpy(&size, start, sizeof size);
        fatalQuit("Bad prefix size %d : %s\n", static_cast<int>(size), "");
        return;
    }
    if (!unlockPagesOf(block))
        return;
    if (block->handle != nullptr) {
        // Handle data freed as a pointer: the handle must not keep pointing here.
        if (block->lockCount == 0 && (block->flags & kPurgeable))
            leavePurgeList(block->handle);
        block->handle->data = nullptr;
    }
    // This comes last because the free header is written over the prefix, whose flags and handle
    // the steps above still read.
    release(heap, block);
}

// The result counts whole spans, prefix included, so a request for that many data bytes would not
// fit; 0 when the list is empty.
uint32_t largestFreeBlock(const RMemHeap* heap) {
    uint32_t largest = 0;
    for (const FreeBlock* free = heap->freeList; free != nullptr; free = free->next) {
        if (free->size > largest)
            largest = free->size;
    }
    return largest;
}

}  // namespace rmem
