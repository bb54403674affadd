/*
 * Runs script threads out of a fixed table whose nodes are each linked into an active or a free
 * list. A thread comes from newThread, is filled in by constructThread, gets its slices from
 * runThreads and goes back to the free list through deleteThread. Wait functions record a
 * condition and set the waiting flag; runThreads tests the condition on later passes, while
 * wakeThread and deliverThreadResult clear the flag from outside. initThreadList has to link the
 * nodes before a thread can be taken.
 */
#include "script/threads.h"

#include <climits>
#include <cstddef>
#include <cstring>

#include "core/errors/errors.h"
#include "core/files/lebytes.h"
#include "core/memory/lists.h"
#include "core/time/gamerate.h"
#include "script/interp/interp.h"
#include "script/interp/machine.h"
#include "script/neighbours/world.h"
#include "script/scriptres.h"

namespace {

// The link comes first so that a ListNode pointer from either list can be cast straight to its
// node, as threadOf does.
struct ThreadNode {
    ListNode link;
    Thread thread;
};

// Nodes never move within the array, only between the lists, so an id and a Thread pointer stay
// valid for the node while it changes lists.
struct ThreadList {
    LinkedList active;
    LinkedList free;
    ThreadNode array[kThreadCount];
};

ThreadList threadList;

// The script lock in the flags word of an active item.
constexpr uint32_t kItemFlagsOffset = 20;
constexpr uint16_t kItemScriptLock = 0x400;

// Works only for a Thread that lies in the table; for a local copy, the step back would reach
// memory that is no node.
ThreadNode* nodeOf(const Thread* thread) {
    return reinterpret_cast<ThreadNode*>(reinterpret_cast<char*>(const_cast<Thread*>(thread)) -
                                         offsetof(ThreadNode, thread));
}

// A list ends in a link whose next is null and which belongs to no thread, so both the end of a
// walk and an empty list give null here.
Thread* threadOf(ListNode* link) {
    return link->next != nullptr ? &reinterpret_cast<ThreadNode*>(link)->thread : nullptr;
}

ScriptSpan itemFlags(uint16_t itemId) {
    return activeItemSpan(itemId).from(kItemFlagsOffset);
}

// Whether the condition of a waiting thread holds now; the script lock is
// taken for the thread when it is free.
bool waitIsOver(Thread& thread) {
    switch (thread.waitKind) {
        case kWaitTicks:
            return thread.delay.expired();
        case kWaitCalendar:
            return thread.calendarDelay.expired();
        case kWaitScriptLock: {
            ScriptSpan flags = itemFlags(thread.lockItem);
            uint16_t word = spanWord(flags);
            // Testing this wait changes the item: a flags word of 0x0003 becomes 0x0403 for the
            // first thread that asks, and the next one finds bit 0x400 set and stays waiting.
            if ((word & kItemScriptLock) != 0) {
                return false;
            }
            setSpanWord(flags, word | kItemScriptLock);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

// Relinks all nodes without releasing stacks or code segments, so active threads must go through
// cleanupThreads first, as loadThreads does.
void initThreadList() {
    threadList.active.clear();
    threadList.free.clear();
    for (ThreadNode& node : threadList.array) {
        threadList.free.addTail(&node.link);
    }
}

void cleanupThreads() {
    // Starts again from the head each time, because deleteThread has moved the previous head to
    // the free list.
    while (Thread* thread = firstActiveThread()) {
        deleteThread(thread);
    }
}

Thread* newThread() {
    ListNode* link = threadList.free.removeHead();
    if (link == nullptr) {
        return nullptr;
    }
    // The node is linked before threadOf looks at it, since threadOf takes a null next for the end
    // of a list.
    threadList.active.addTail(link);
    return threadOf(link);
}

Thread* threadAddress(int16_t id) {
    VERIFY_TEXT(id >= 0 && id < kThreadCount, "id >= 0 && id < elementsof( array )");
    return &threadList.array[id].thread;
}

int16_t threadID(const Thread* thread) {
    return static_cast<int16_t>(nodeOf(thread) - threadList.array);
}

void takeThread(int16_t id) {
    ListNode* link = &nodeOf(threadAddress(id))->link;
    ListNode::remove(link);
    threadList.active.addTail(link);
}

void freeThread(Thread* thread) {
    // Only the links change; the stack and the code lock must already be released, which is what
    // deleteThread does.
    ListNode* link = &nodeOf(thread)->link;
    ListNode::remove(link);
    threadList.free.addTail(link);
}

bool isThreadInUse(int16_t id) {
    if (id < 0 || id >= kThreadCount)
        return false;
    for (Thread* t = firstActiveThread(); t; t = nextActiveThread(t))
        if (threadID(t) == id)
            return true;
    return false;
}

Thread* firstActiveThread() {
    return threadOf(threadList.active.head);
}

Thread* nextActiveThread(Thread* thread) {
    return threadOf(nodeOf(thread)->link.next);
}

void constructThread(Thread& thread, int16_t seg, uint16_t pc, const ScriptArgs& args) {
    RMemHandle code = lockCodeSegment(seg);
    // Overwrites the stack pointer without freeing it, so the node must not still own a stack.
    thread = Thread{};
    thread.codeHandle = code;
    thread.codeSeg = seg;
    thread.pc = pc;
    std::memcpy(thread.threadVars, args.word, sizeof thread.threadVars);
    thread.stackBase = static_cast<uint8_t*>(RMemAllocPtr(kThreadStackSize, nullptr, "vask stack"));
    if (thread.stackBase == nullptr) {
        RMemUnlockHandle(code);
        // Cleared so that a later deleteThread does not unlock the segment a second time.
        thread.codeHandle = nullptr;
        throw EngineError::memoryFailed();
    }
    // A return frame of code segment 0, offset 0 and no arguments: the
    // outermost function's return finds it and finishes the thread.
    thread.sp = kThreadStackSize - 10;
    // Zeroes bytes 502 to 511; pushes then go downward from 502, while frame 512 lies just past
    // the stack.
    std::memset(thread.stackBase + thread.sp, 0, 10);
    thread.frame = kThreadStackSize;
}

void deleteThread(Thread* thread) {
    thread->flags &= static_cast<uint16_t>(~kThreadBusy);
    if (thread->codeHandle != nullptr) {
        RMemUnlockHandle(thread->codeHandle);
        thread->codeHandle = nullptr;
    }
    RMemFreePtr(thread->stackBase);
    // The null marks the node as having no stack. Flags other than busy survive in a free node, so
    // deliverThreadResult relies on this pointer as well.
    thread->stackBase = nullptr;
    freeThread(thread);
}

void runThreads() {
    for (Thread* thread = firstActiveThread(); thread != nullptr;) {
        // Threads run synchronously from a slice come and go at the ends of
        // the lists, so the next thread stays where it is.
        Thread* next = nextActiveThread(thread);
        // A thread that ended during its slice stays listed until this test on a later pass.
        if ((thread->flags & (kThreadFinished | kThreadAborted)) != 0) {
            deleteThread(thread);
            thread = next;
            continue;
        }
        if ((thread->flags & kThreadWaiting) != 0 && waitIsOver(*thread)) {
            thread->flags &= static_cast<uint16_t>(~kThreadWaiting);
        }
        // One slice, and more while the thread keeps running.
        while ((thread->flags & kThreadStopFlags) == 0) {
            // A finished value of 1 ends the whole pass, so threads further down the list get no
            // slice this time.
            if (runSlices(*thread, INT_MAX, kThreadKeepRunning).finished == 1) {
                return;
            }
            if ((thread->flags & kThreadKeepRunning) == 0) {
                break;
            }
        }
        thread = next;
    }
}

void wakeThread(int16_t id) {
    if (id == -1) {
        return;
    }
    threadAddress(id)->flags &= static_cast<uint16_t>(~kThreadWaiting);
}

void deliverThreadResult(int16_t id, int16_t value) {
    if (id == -1) {
        return;
    }
    Thread* thread = threadAddress(id);
    // A free node has no stack to take the result.
    if ((thread->flags & kThreadResultExpected) != 0 && thread->stackBase != nullptr &&
        thread->sp + 2u <= thread->stackSize) {
        statusLinePrintf(8, "Result %d", value);
        thread->returnValue = value;
        // Replaces the word at the stack pointer rather than pushing one. The test above admits sp
        // 510 but not 511, where the second byte would fall past the end.
        putLE16(thread->stackBase + thread->sp, static_cast<uint16_t>(value));
    } else {
        statusLinePrintf(8, "Thread not expecting result!");
    }
    // The wait ends even if the result was not taken.
    thread->flags &= static_cast<uint16_t>(~(kThreadWaiting | kThreadResultExpected));
}

void waitForTicks(Thread& thread, uint32_t ticks) {
    thread.waitKind = kWaitTicks;
    thread.delay.start(ticks);
    thread.flags |= kThreadBusy | kThreadWaiting;
}

void waitForCalendar(Thread& thread, uint16_t frames) {
    thread.waitKind = kWaitCalendar;
    thread.calendarDelay.start(frames);
    thread.flags |= kThreadBusy | kThreadWaiting;
}

void waitForWakeUp(Thread& thread) {
    thread.waitKind = kWaitWakeUp;
    thread.flags |= kThreadWaiting;
}

// The kind and the item are stored first because waitIsOver reads them. If it gets the lock, the
// waiting flag stays clear and the thread can go straight on.
void lockActiveItem(Thread& thread, uint16_t itemId) {
    thread.waitKind = kWaitScriptLock;
    thread.lockItem = itemId;
    if (!waitIsOver(thread)) {
        thread.flags |= kThreadWaiting;
    }
}
