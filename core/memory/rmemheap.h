// The records of the game heap and the steps the memory manager's files share.
// Only the memory manager (and its tests) include this header.
//
// Every block, used or free, starts with a 16-byte header and spans a
// multiple of 16 bytes, so the caller's bytes of every block start on a
// 16-byte boundary, as any object of the C++ language may need.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/memory/lists.h"
#include "core/memory/rmem.h"
#include "core/memory/rmemindex.h"

namespace rmem {

constexpr uint32_t kAlignment = 16;

// Flags of a used block.
constexpr uint8_t kPurgeable = 0x02;
constexpr uint8_t kLoading = 0x04;
constexpr uint8_t kPagesLocked = 0x08;

// Tells a used block's header from a free block's and from stray bytes, so
// that a free of a pointer that is no block start, or of a block already
// freed, is caught before it corrupts the heap.
constexpr uint16_t kUsedMark = 0x5542;
constexpr uint16_t kFreeMark = 0x4642;

struct HandleRecord;

// The header of a used block: its size field counts the caller's bytes plus
// the header.
struct BlockPrefix {
    uint32_t size;
    uint8_t flags;
    uint8_t lockCount;
    uint16_t mark;
    HandleRecord* handle;  // null for a fixed block
};

// The header of a free block; its size is its span. The heap's index finds
// free blocks by address.
struct FreeBlock {
    uint32_t size;
    uint16_t unused;
    uint16_t mark;
};

constexpr uint32_t kPrefixSize = sizeof(BlockPrefix);
static_assert(kPrefixSize == kAlignment && sizeof(FreeBlock) <= kAlignment);
static_assert(offsetof(BlockPrefix, mark) == offsetof(FreeBlock, mark));

// A handle record: links on its handle block's free records (through `next`)
// or on its heap's purge list, or to itself when on neither; a handle is the
// address of `data`.
struct HandleRecord {
    ListNode links;
    void* data;
};
static_assert(offsetof(HandleRecord, links) == 0);

inline HandleRecord* recordOfLinks(ListNode* links) {
    return reinterpret_cast<HandleRecord*>(links);
}

constexpr int kRecordsPerBlock = 64;

// A fixed block holding 64 handle records.
struct HandleBlock {
    HandleBlock* next;
    HandleBlock* prev;
    uint16_t freeCount;
    HandleRecord* freeRecords;
    HandleRecord records[kRecordsPerBlock];
};

}  // namespace rmem

struct RMemHeap {
    RMemHeap* next;
    uint32_t size;
    uint32_t freeBytes;
    uint8_t* base;
    rmem::BlockIndex index;
    rmem::HandleBlock* handleBlocks;  // ascending addresses
    // Circular: purgeList.next is the handle released longest ago.
    ListNode purgeList;
};

namespace rmem {

// The first heap of the heap list, or null.
RMemHeap* mainHeap();

// The span of a block whose size field (caller's bytes plus prefix) is
// `need`. A block spans at least one caller byte, so that even the pointer of
// an empty block at the top lies inside its heap.
inline uint64_t spanOfNeed(uint64_t need) {
    return (std::max<uint64_t>(need, kPrefixSize + 1) + kAlignment - 1) & ~uint64_t(kAlignment - 1);
}
inline uint64_t spanOfPrefix(const BlockPrefix* block) {
    return spanOfNeed(block->size);
}
// The span of a block with `size` caller bytes; a size no heap could hold
// gives a span above every heap's size.
uint64_t spanOf(uint64_t size);
inline BlockPrefix* prefixOf(const void* pointer) {
    return reinterpret_cast<BlockPrefix*>(
        const_cast<uint8_t*>(static_cast<const uint8_t*>(pointer)) - kPrefixSize);
}
inline void* dataOf(BlockPrefix* block) {
    return reinterpret_cast<uint8_t*>(block) + kPrefixSize;
}
inline uint8_t* endOf(const RMemHeap* heap) {
    return heap->base + heap->size;
}

// Takes a block of `size` caller bytes from the heap's high or low end, with
// a zeroed prefix; null when no free block fits. Nothing else is tried.
BlockPrefix* carve(RMemHeap* heap, uint64_t size, bool fromTop);
// Carves, and when that fails makes room and carves once more.
BlockPrefix* allocate(RMemHeap* heap, uint64_t size, bool fromTop);
// Gives a used block back to the free blocks, merging it with free
// neighbours.
void release(RMemHeap* heap, BlockPrefix* block);
// Whether a used block's prefix lies at `block`, ending at or before `limit`.
bool isUsedBlock(const RMemHeap* heap, const BlockPrefix* block, const uint8_t* limit);
// Releases the block of a caller pointer of the heap after checking its
// prefix (a bad one is reported and left alone); unlocks its pages first.
void freeBlock(RMemHeap* heap, void* pointer);
// Unlocks the block's pages when they are locked; false when that failed
// (the failure is reported).
bool unlockPagesOf(BlockPrefix* block);
inline uint32_t largestFreeBlock(const RMemHeap* heap) {
    return heap->index.largest();
}

// Takes a handle record off the purge list, or puts it on as the newest.
void leavePurgeList(HandleRecord* record);
void joinPurgeList(RMemHeap* heap, HandleRecord* record);

// The most free space compaction could gather into one block.
inline uint32_t compactableSpace(RMemHeap* heap) {
    return heap->index.compactable();
}
// Purges the oldest released handles until the heap's free total exceeds
// `need`; false when the purge list ran out first.
bool purge(RMemHeap* heap, uint64_t need);

}  // namespace rmem
