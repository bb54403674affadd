// Stand-in for the memory manager until the game heap lands: blocks come
// from the system allocator, and a heap is only a record of its region.
// Handles are records holding their data pointer first, a lock count and
// flags; making room purges every unlocked purgeable handle.
#include <cstdlib>
#include <cstring>
#include <list>

#include "core/rmem.h"

struct RMemHeap {
    void* region;
    size_t size;
};

namespace {

constexpr uint8_t kPurgeable = 0x02;
constexpr uint8_t kLoading = 0x04;

struct HandleRecord {
    void* data;  // first: a handle is the address of this word
    uint8_t lockCount;
    uint8_t flags;
};

std::list<HandleRecord*> handles;

HandleRecord* recordOf(RMemHandle handle) {
    return reinterpret_cast<HandleRecord*>(handle);
}

void* allocate(size_t size, bool clear) {
    return clear ? std::calloc(size ? size : 1, 1) : std::malloc(size ? size : 1);
}

RMemHandle newHandle(size_t size, bool clear) {
    void* data = allocate(size, clear);
    if (!data)
        return nullptr;
    auto* record = new HandleRecord{data, 0, 0};
    handles.push_back(record);
    return &record->data;
}

}  // namespace

int16_t heapFreesEnabled = 1;

void* RMemMalloc(size_t size, int, const char*) {
    return std::malloc(size);
}
void RMemFree(void* pointer) {
    std::free(pointer);
}

RMemHeap* RMemCreateHeap(void* region, size_t size) {
    return new RMemHeap{region, size};
}
void RMemRemoveHeap(RMemHeap* heap) {
    delete heap;
}

void* RMemAllocPtr(size_t size, RMemHeap*, const char*) {
    return allocate(size, false);
}
void* RMemAllocPtrClear(size_t size, RMemHeap*, const char*) {
    return allocate(size, true);
}
void RMemFreePtr(void* pointer) {
    std::free(pointer);
}

RMemHandle RMemAllocHandle(size_t size, RMemHeap*, const char*) {
    return newHandle(size, false);
}
RMemHandle RMemAllocHandleClear(size_t size, RMemHeap*, const char*) {
    return newHandle(size, true);
}

void RMemFreeHandle(RMemHandle handle) {
    if (!handle || !*handle)
        return;
    HandleRecord* record = recordOf(handle);
    std::free(record->data);
    handles.remove(record);
    delete record;
}

void* RMemReallocHandle(RMemHandle handle, size_t size, const char*) {
    HandleRecord* record = recordOf(handle);
    std::free(record->data);
    // The lock count and flags belong to the data, as they do in the heap.
    *record = {allocate(size, false), 0, 0};
    return record->data;
}

void* RMemLockHandle(RMemHandle handle) {
    if (*handle)
        ++recordOf(handle)->lockCount;
    return *handle;
}
void RMemUnlockHandle(RMemHandle handle) {
    if (*handle)
        --recordOf(handle)->lockCount;
}
void RMemMarkPurgeable(RMemHandle handle) {
    if (*handle)
        recordOf(handle)->flags |= kPurgeable;
}
void RMemSetLoading(RMemHandle handle) {
    if (*handle)
        recordOf(handle)->flags |= kLoading;
}
void RMemClearLoading(RMemHandle handle) {
    if (*handle)
        recordOf(handle)->flags &= ~kLoading;
}
bool RMemHandleReady(RMemHandle handle) {
    return *handle && !(recordOf(handle)->flags & kLoading);
}
bool RMemHandleLoading(RMemHandle handle) {
    return *handle && (recordOf(handle)->flags & kLoading);
}

bool RMemMakeRoom(RMemHeap*, size_t) {
    for (HandleRecord* record : handles) {
        if (record->data && record->lockCount == 0 && (record->flags & kPurgeable)) {
            std::free(record->data);
            record->data = nullptr;
        }
    }
    return true;
}

void RMemReport() {}
void installFailHandler() {}
void removeFailHandler() {}
