// Handles: records in handle blocks, their relocatable data, locks, the
// purge list and the loading flag.
#include <cstring>

#include "core/errors/errorlog.h"
#include "core/errors/errors.h"
#include "core/memory/rmemheap.h"

using namespace rmem;

namespace {

// The lock count is 8 bits wide; a lock beyond this would wrap it to 0 and
// leave locked data free to move or be purged under its user.
constexpr uint8_t kMaxLockCount = 255;

HandleRecord* recordOf(RMemHandle handle) {
    return reinterpret_cast<HandleRecord*>(reinterpret_cast<uint8_t*>(handle) -
                                           offsetof(HandleRecord, data));
}

void linkToItself(HandleRecord* record) {
    record->links.next = record->links.prev = &record->links;
}

bool onPurgeList(const BlockPrefix* block) {
    return (block->flags & kPurgeable) && block->lockCount == 0;
}

// A new handle block with all its records free, linked in address order.
HandleBlock* addHandleBlock(RMemHeap* heap) {
    BlockPrefix* prefix = allocate(heap, sizeof(HandleBlock), true);
    if (prefix == nullptr)
        return nullptr;
    HandleBlock* block = static_cast<HandleBlock*>(dataOf(prefix));
    std::memset(static_cast<void*>(block), 0, sizeof(HandleBlock));
    block->freeCount = kRecordsPerBlock;
    for (int i = kRecordsPerBlock - 1; i >= 0; --i) {
        block->records[i].links.next = reinterpret_cast<ListNode*>(block->freeRecords);
        block->freeRecords = &block->records[i];
    }
    HandleBlock* previous = nullptr;
    HandleBlock* next = heap->handleBlocks;
    while (next != nullptr && next < block) {
        previous = next;
        next = next->next;
    }
    block->next = next;
    block->prev = previous;
    if (next != nullptr)
        next->prev = block;
    if (previous != nullptr)
        previous->next = block;
    else
        heap->handleBlocks = block;
    return block;
}

// A free record from the first handle block in address order that has one.
HandleRecord* takeRecord(RMemHeap* heap) {
    HandleBlock* block = heap != nullptr ? heap->handleBlocks : nullptr;
    while (block != nullptr && block->freeCount == 0)
        block = block->next;
    if (block == nullptr && (block = addHandleBlock(heap)) == nullptr)
        return nullptr;
    HandleRecord* record = block->freeRecords;
    block->freeRecords = recordOfLinks(record->links.next);
    --block->freeCount;
    record->data = nullptr;
    linkToItself(record);
    return record;
}

// Emptied handle blocks stay on the list for the next handles.
void returnRecord(RMemHeap* heap, HandleRecord* record) {
    for (HandleBlock* block = heap->handleBlocks; block != nullptr; block = block->next) {
        if (record >= block->records && record < block->records + kRecordsPerBlock) {
            record->data = nullptr;
            record->links.prev = &record->links;
            record->links.next = reinterpret_cast<ListNode*>(block->freeRecords);
            block->freeRecords = record;
            ++block->freeCount;
            return;
        }
    }
}

// The heap of a handle's data; a data pointer outside every heap is reported.
RMemHeap* heapOfData(RMemHandle handle) {
    RMemHeap* heap = RMemFindHeap(*handle);
    if (heap == nullptr)
        fatalQuit("Handle has invalid data pointer");
    return heap;
}

// Frees a handle's data, leaving the handle without data; false when that
// failed (reported), in which case nothing changed.
bool discardData(RMemHeap* heap, RMemHandle handle) {
    BlockPrefix* block = prefixOf(*handle);
    if (heap == nullptr || !unlockPagesOf(block))
        return false;
    if (onPurgeList(block))
        leavePurgeList(recordOf(handle));
    release(heap, block);
    *handle = nullptr;
    return true;
}

// Gives the record new data from the low end; the handle is left without
// data when none can be had.
void* giveData(RMemHeap* heap, HandleRecord* record, size_t size) {
    BlockPrefix* block = allocate(heap, size, false);
    if (block == nullptr)
        return nullptr;
    block->handle = record;
    heap->index.setImmovable(block, false);
    record->data = dataOf(block);
    return record->data;
}

}  // namespace

namespace rmem {

void leavePurgeList(HandleRecord* record) {
    ListNode::remove(&record->links);
    linkToItself(record);
}

void joinPurgeList(RMemHeap* heap, HandleRecord* record) {
    heap->purgeList.prev->insertAfter(&record->links);
}

}  // namespace rmem

RMemHandle RMemAllocHandle(size_t size, RMemHeap* heap, const char*) {
    if (heap == nullptr)
        heap = mainHeap();
    HandleRecord* record = takeRecord(heap);
    if (record == nullptr)
        return nullptr;
    if (giveData(heap, record, size) == nullptr) {
        returnRecord(heap, record);
        return nullptr;
    }
    return &record->data;
}

RMemHandle RMemAllocHandleClear(size_t size, RMemHeap* heap, const char* label) {
    RMemHandle handle = RMemAllocHandle(size, heap, label);
    if (handle != nullptr)
        std::memset(*handle, 0, size);
    return handle;
}

// A handle without data keeps its record: its owner may refill it.
void RMemFreeHandle(RMemHandle handle) {
    if (handle == nullptr || *handle == nullptr)
        return;
    RMemHeap* heap = heapOfData(handle);
    if (discardData(heap, handle))
        returnRecord(heap, recordOf(handle));
}

void* RMemReallocHandle(RMemHandle handle, size_t size, const char*) {
    if (handle == nullptr)
        return nullptr;
    if (*handle != nullptr && !discardData(heapOfData(handle), handle))
        return nullptr;
    return giveData(RMemFindHeap(handle), recordOf(handle), size);
}

void* RMemLockHandle(RMemHandle handle) {
    if (handle == nullptr || *handle == nullptr)
        return nullptr;
    BlockPrefix* block = prefixOf(*handle);
    VERIFY(block->lockCount < kMaxLockCount);
    if (block->lockCount == 0) {
        if (onPurgeList(block))
            leavePurgeList(recordOf(handle));
        if (RMemHeap* heap = RMemFindHeap(block))
            heap->index.setImmovable(block, true);
    }
    ++block->lockCount;
    return *handle;
}

void RMemUnlockHandle(RMemHandle handle) {
    if (handle == nullptr || *handle == nullptr)
        return;
    RMemHeap* heap = heapOfData(handle);
    if (heap == nullptr)
        return;
    BlockPrefix* block = prefixOf(*handle);
    // An unlock without a lock would wrap the count to 255: the purge list
    // would then hold "locked" data, and the next lock would wrap it back to 0.
    VERIFY(block->lockCount > 0);
    --block->lockCount;
    if (block->lockCount == 0)
        heap->index.setImmovable(block, false);
    if (onPurgeList(block))
        joinPurgeList(heap, recordOf(handle));
}

void RMemMarkPurgeable(RMemHandle handle) {
    if (handle == nullptr || *handle == nullptr)
        return;
    RMemHeap* heap = RMemFindHeap(recordOf(handle));
    BlockPrefix* block = prefixOf(*handle);
    if (heap == nullptr || (block->flags & kPurgeable))
        return;
    block->flags |= kPurgeable;
    if (block->lockCount == 0)
        joinPurgeList(heap, recordOf(handle));
}

void RMemSetLoading(RMemHandle handle) {
    if (handle != nullptr && *handle != nullptr)
        prefixOf(*handle)->flags |= kLoading;
}

void RMemClearLoading(RMemHandle handle) {
    if (handle != nullptr && *handle != nullptr)
        prefixOf(*handle)->flags &= static_cast<uint8_t>(~kLoading);
}

bool RMemHandleReady(RMemHandle handle) {
    return handle != nullptr && *handle != nullptr && !(prefixOf(*handle)->flags & kLoading);
}

bool RMemHandleLoading(RMemHandle handle) {
    return handle != nullptr && *handle != nullptr && (prefixOf(*handle)->flags & kLoading);
}
