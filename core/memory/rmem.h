// The memory manager: one game heap carved by the engine itself, serving
// fixed blocks from its high end and relocatable, purgeable handle data from
// its low end.
#pragma once

#include <cstddef>
#include <cstdint>

struct RMemHeap;

// A handle is the address of its record's data pointer: *handle is the data,
// null when the handle has none (never given, or purged).
using RMemHandle = void**;

// Called when an allocation of the front ends fails twice; returns what the
// front end then returns (the game's handler throws instead).
using RMemFailHandler = void* (*)(size_t size, const char* label);

// Heaps and the fail handler.
RMemHeap* RMemCreateHeap(void* region, size_t size);
void RMemRemoveHeap(RMemHeap* heap);
RMemHeap* RMemFindHeap(const void* pointer);
RMemFailHandler RMemSetFailHandler(RMemFailHandler handler);
void installFailHandler();
void removeFailHandler();
void* failHandler(size_t size, const char* label);

// The front ends: fixed blocks of the main heap, or of the system allocator
// before a heap exists.
void* RMemMalloc(size_t size, int line = 0, const char* file = nullptr);
void RMemFree(void* pointer);

// Fixed blocks.
void* RMemAlloc(size_t size, RMemHeap* heap, bool fromTop, const char* label);
void* RMemAllocPtr(size_t size, RMemHeap* heap, const char* label);
void* RMemAllocPtrClear(size_t size, RMemHeap* heap, const char* label);
void RMemFreePtr(void* pointer);
size_t RMemPtrSize(const void* pointer);
void RMemLockPages(void* pointer);
void RMemUnlockPages(void* pointer);

// Handles.
RMemHandle RMemAllocHandle(size_t size, RMemHeap* heap, const char* label);
RMemHandle RMemAllocHandleClear(size_t size, RMemHeap* heap, const char* label);
void RMemFreeHandle(RMemHandle handle);
void* RMemReallocHandle(RMemHandle handle, size_t size, const char* label);
void* RMemLockHandle(RMemHandle handle);
void RMemUnlockHandle(RMemHandle handle);
void RMemMarkPurgeable(RMemHandle handle);
void RMemSetLoading(RMemHandle handle);
void RMemClearLoading(RMemHandle handle);
bool RMemHandleReady(RMemHandle handle);
bool RMemHandleLoading(RMemHandle handle);

// Compaction and checks.
void RMemCompact(RMemHeap* heap, size_t need);
bool RMemMakeRoom(RMemHeap* heap, size_t need);
void RMemCompactMain();
int RMemCheckHeaps();
void RMemReport();

// Once cleared, freeing a block that lies in a heap through RMemFree does nothing.
extern int16_t heapFreesEnabled;
