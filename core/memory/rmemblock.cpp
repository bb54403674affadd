// Carving blocks from a heap's free blocks and giving them back.
#include <cstring>

#include "core/errors/errorlog.h"
#include "core/memory/rmemheap.h"
#include "core/platform/dpmi.h"

namespace rmem {

namespace {

// Above any heap's size (heaps hold at most 4 GB).
constexpr uint64_t kNoSpan = uint64_t(1) << 40;

}  // namespace

uint64_t spanOf(uint64_t size) {
    if (size > UINT32_MAX)
        return kNoSpan;
    return spanOfNeed(size + kPrefixSize);
}

BlockPrefix* carve(RMemHeap* heap, uint64_t size, bool fromTop) {
    const uint64_t span = spanOf(size);
    if (heap == nullptr || heap->freeBytes < span)
        return nullptr;
    BlockIndex& index = heap->index;
    FreeBlock* free = fromTop ? index.highestFit(span) : index.lowestFit(span);
    if (free == nullptr)
        return nullptr;
    uint8_t* block = reinterpret_cast<uint8_t*>(free);
    if (free->size == span) {
        index.remove(free);
    } else if (fromTop) {
        free->size -= static_cast<uint32_t>(span);
        index.resized(free);
        block += free->size;
    } else {
        FreeBlock* rest = reinterpret_cast<FreeBlock*>(block + span);
        *rest = {free->size - static_cast<uint32_t>(span), 0, kFreeMark};
        index.remove(free);
        index.add(rest);
    }
    heap->freeBytes -= static_cast<uint32_t>(span);
    BlockPrefix* prefix = reinterpret_cast<BlockPrefix*>(block);
    *prefix = {static_cast<uint32_t>(size + kPrefixSize), 0, 0, kUsedMark, nullptr};
    index.setImmovable(prefix, true);
    return prefix;
}

void release(RMemHeap* heap, BlockPrefix* block) {
    BlockIndex& index = heap->index;
    const uint32_t span = static_cast<uint32_t>(spanOfPrefix(block));
    uint8_t* start = reinterpret_cast<uint8_t*>(block);
    index.setImmovable(block, false);
    // The free mark goes on at once, even where the block merges into the one
    // below, so that a second free of it is caught.
    FreeBlock* free = reinterpret_cast<FreeBlock*>(block);
    *free = {span, 0, kFreeMark};
    heap->freeBytes += span;
    if (FreeBlock* next = index.startingAt(start + span)) {
        free->size += next->size;
        index.remove(next);
    }
    FreeBlock* previous = index.lastBelow(start);
    if (previous != nullptr && reinterpret_cast<uint8_t*>(previous) + previous->size == start) {
        previous->size += free->size;
        index.resized(previous);
    } else {
        index.add(free);
    }
}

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
    release(heap, block);
}

}  // namespace rmem
