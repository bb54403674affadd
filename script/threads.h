// The table of 32 script threads with its active and free lists, the
// per-frame scheduler, and what the engine uses to make threads wait and to
// wake them. A thread's id is its place in the table, 0 to 31; -1 names none.
#pragma once

#include <cstdint>

#include "objects/neighbours/script.h"
#include "script/thread.h"

constexpr int kThreadCount = 32;

// Takes the first free node, appends it to the active list and returns its
// thread; null when all 32 are in use.
Thread* newThread();
// The thread of node id (fatal outside 0 to 31).
Thread* threadAddress(int16_t id);
int16_t threadID(const Thread* thread);
// Whether id names a thread of the active list.
bool isThreadInUse(int16_t id);
// Moves node id to the end of the active list (loading).
void takeThread(int16_t id);
// Moves the thread's node to the end of the free list.
void freeThread(Thread* thread);
// The active threads in list order; null after the last.
Thread* firstActiveThread();
Thread* nextActiveThread(Thread* thread);

// Builds a new thread in a node taken by newThread: locks code segment seg,
// allocates its stack and starts it at pc with the block as its variables.
void constructThread(Thread& thread, int16_t seg, uint16_t pc, const ScriptArgs& args);
// Releases the thread's code segment and stack and frees its node.
void deleteThread(Thread* thread);

// The scheduler, once every display frame.
void runThreads();
// Events that end a wait: -1 names no thread.
void wakeThread(int16_t id);
void deliverThreadResult(int16_t id, int16_t value);

// What the waiting built-ins do to their thread.
void waitForTicks(Thread& thread, uint32_t ticks);
void waitForCalendar(Thread& thread, uint16_t frames);
void waitForWakeUp(Thread& thread);
// Takes the script lock of the item at once when it is free; otherwise the
// thread waits for it.
void lockActiveItem(Thread& thread, uint16_t itemId);
