// The resource server: reads queued resource loads into their handles in the
// background of the main loop, at most 16 KB a service step, from the
// imagery resource file. While its bytes arrive a handle is marked as being
// loaded; RServerLockLoaded waits for them.
#pragma once

#include <cstdint>

#include "core/memory/heapobject.h"
#include "core/memory/lists.h"
#include "core/memory/rmem.h"

class ResourceFile;
struct RServerRequest;

using RServerCallback = void (*)(RServerRequest* request);

struct RServerRequest : HeapObject {
    ListNode links;  // on the free list or the queue
    RMemHandle handle = nullptr;
    uint32_t offset = 0;     // of the next byte to read
    uint32_t bytesLeft = 0;  // still to read
    int16_t done = 0;        // 1 once complete
    int32_t userValue = 0;
    RServerCallback callback = nullptr;
};

constexpr uint32_t kRServerStepBytes = 16384;

// Starts the server on the imagery file (resFile) with 32 request records;
// returns the number of records tried. Throws EngineError "Unable to start
// up resource server!\n" when the server cannot be made.
int32_t RServerStartup();
void RServerShutdown();
// Queues a load of size bytes at a file offset into the handle's data;
// while every record is busy it serves the queue until one comes free.
void RServerQueueLoad(RMemHandle handle, uint32_t offset, uint32_t size, RServerCallback callback,
                      int32_t userValue);
// One service step.
void RServerPoll();
// Serves until the queue is empty; the last request may still be current.
void RServerFlush();
// Waits until the handle's load is complete, then locks it and returns its
// data; null for a null handle or one without data.
void* RServerLockLoaded(RMemHandle handle);
void RServerUnlock(RMemHandle handle);
// True while a server runs that reads from this file.
bool RServerReadsFrom(const ResourceFile* file);
