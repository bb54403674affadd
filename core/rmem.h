// The memory manager's game heap.
#pragma once

#include <cstddef>
#include <cstdint>

struct RMemHeap;

void* RMemMalloc(size_t size, int line = 0, const char* file = nullptr);
void RMemFree(void* pointer);
RMemHeap* RMemCreateHeap(void* region, size_t size);
void RMemRemoveHeap(RMemHeap* heap);
void* RMemAllocPtr(size_t size, RMemHeap* heap, const char* label);
void RMemFreePtr(void* pointer);
void RMemReport();
void installFailHandler();
void removeFailHandler();

// The main heap, made by the tower's heap step.
extern RMemHeap* mainHeap;
// Once cleared, freeing a block that lies in a heap does nothing.
extern int16_t heapFreesEnabled;
