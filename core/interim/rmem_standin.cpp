// Stand-in for the memory manager until the game heap lands: blocks come
// from the system allocator, and a heap is only a record of its region.
#include <cstdlib>

#include "core/rmem.h"

struct RMemHeap {
    void* region;
    size_t size;
};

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
    return std::malloc(size);
}
void RMemFreePtr(void* pointer) {
    std::free(pointer);
}

void RMemReport() {}
void installFailHandler() {}
void removeFailHandler() {}
