// Compaction, purging and the heap check: the walks over a heap's blocks.
//
// A walk goes from the heap's base block by block: where the heap's index
// has a free block start, the block is free; anywhere else it is used and its
// prefix gives its span.
#include <algorithm>
#include <cstring>

#include "core/errors/errorlog.h"
#include "core/memory/rmemheap.h"

using namespace rmem;

namespace {

constexpr int32_t kCompactStep = 1000000;

bool isMovable(const BlockPrefix* block) {
    return block->handle != nullptr && block->lockCount == 0;
}

// A free block that lies in the heap at or above `from`, whole, aligned and
// marked.
bool isFreeBlock(const RMemHeap* heap, const FreeBlock* free, const uint8_t* from) {
    const uint8_t* start = reinterpret_cast<const uint8_t*>(free);
    if (start < from || start + kPrefixSize > endOf(heap) || (start - heap->base) % kAlignment != 0)
        return false;
    return free->mark == kFreeMark && free->size >= kPrefixSize && free->size % kAlignment == 0 &&
           free->size <= static_cast<uint64_t>(endOf(heap) - start);
}

// Checks one heap; false after a report.
bool checkHeap(const RMemHeap* heap) {
    const uint8_t* at = heap->base;
    const FreeBlock* free = heap->index.firstFrom(at);
    while (at < endOf(heap)) {
        // A free block must lie above the blocks before it, never touching the
        // previous free block.
        if (free != nullptr && !isFreeBlock(heap, free, at == heap->base ? at : at + 1)) {
            fatalQuit("HeapFailed: %d %d\n", static_cast<int>(heap->size),
                      static_cast<int>(heap->freeBytes));
            return false;
        }
        const uint8_t* limit =
            free != nullptr ? reinterpret_cast<const uint8_t*>(free) : endOf(heap);
        for (; at < limit; at += spanOfPrefix(reinterpret_cast<const BlockPrefix*>(at))) {
            const BlockPrefix* block = reinterpret_cast<const BlockPrefix*>(at);
            if (!isUsedBlock(heap, block, limit)) {
                fatalQuit("Bad prefix size %d : %s\n", static_cast<int>(block->size), "");
                return false;
            }
        }
        if (free == nullptr)
            break;
        at += free->size;
        free = heap->index.firstFrom(at);
    }
    return true;
}

}  // namespace

namespace rmem {

bool purge(RMemHeap* heap, uint64_t need) {
    uint64_t total = heap->freeBytes;
    while (heap->purgeList.next != &heap->purgeList) {
        HandleRecord* record = recordOfLinks(heap->purgeList.next);
        BlockPrefix* block = prefixOf(record->data);
        leavePurgeList(record);
        // Data whose pages stay locked (reported) is kept, off the list.
        if (!unlockPagesOf(block))
            continue;
        total += spanOfPrefix(block);
        release(heap, block);
        record->data = nullptr;
        if (total > need)
            return true;
    }
    return false;
}

}  // namespace rmem

void RMemCompact(RMemHeap* heap, size_t need) {
    if (heap == nullptr && (heap = mainHeap()) == nullptr)
        return;
    BlockIndex& index = heap->index;
    uint8_t* at = heap->base;
    while (index.firstFrom(at) != nullptr) {
        uint8_t* destination = at;
        uint64_t gathered = 0;
        while (gathered < need && at < endOf(heap)) {
            if (FreeBlock* free = index.startingAt(at)) {
                gathered += free->size;
                at += free->size;
                index.remove(free);
                continue;
            }
            BlockPrefix* block = reinterpret_cast<BlockPrefix*>(at);
            if (!isMovable(block))
                break;
            const uint64_t span = spanOfPrefix(block);
            if (destination < at) {
                std::memmove(destination, at, block->size);
                block = reinterpret_cast<BlockPrefix*>(destination);
                block->handle->data = dataOf(block);
            }
            at += span;
            destination += span;
        }
        if (gathered > 0) {
            FreeBlock* free = reinterpret_cast<FreeBlock*>(destination);
            *free = {static_cast<uint32_t>(gathered), 0, kFreeMark};
            index.add(free);
        }
        if (gathered >= need || at >= endOf(heap))
            return;
        // The run ended at an immovable block; the next starts past it.
        at += spanOfPrefix(reinterpret_cast<BlockPrefix*>(at));
    }
}

void RMemCompactMain() {
    RMemHeap* heap = mainHeap();
    if (heap == nullptr)
        return;
    for (int64_t target = heap->size / 2; target > 0; target -= kCompactStep)
        RMemCompact(heap, static_cast<size_t>(target));
}

int RMemCheckHeaps() {
    for (const RMemHeap* heap = mainHeap(); heap != nullptr; heap = heap->next) {
        if (!checkHeap(heap))
            return 0;
    }
    return 1;
}

void RMemReport() {}
