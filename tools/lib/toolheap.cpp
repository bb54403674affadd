/*
 * Keeps an RMem heap inside one malloc block; the heap is removed before its memory is freed.
 */
#include "tools/lib/toolheap.h"

#include <cstdlib>
#include <new>

ToolHeap::ToolHeap(size_t size) : region_(std::malloc(size)), heap_(nullptr) {
    if (!region_)
        throw std::bad_alloc();
    heap_ = RMemCreateHeap(region_, size);
}

ToolHeap::~ToolHeap() {
    RMemRemoveHeap(heap_);
    std::free(region_);
}
