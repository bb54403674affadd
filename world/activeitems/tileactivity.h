// Tile activities: the state changes of active items that take several
// world steps (a door opening or closing, an item moving to the state a
// script asked for). Each running activity moves its item's state byte one
// step per world step and, when it arrives, wakes the script thread that
// waits for it. At most 32 run at once, and at most one per item.
#pragma once

#include <cstdint>

#include "core/memory/lists.h"
#include "world/activeitems/activeitem.h"

struct TileActivityTask {
    enum ActivityType : uint8_t {
        activityTypeNone = 0,
        activityTypeOpen = 1,
        activityTypeClose = 2,
        activityTypeScript = 3,  // move to targetState
    };

    ListNode link;
    uint8_t activityType;
    uint8_t targetState;
    ActiveItem* tai;
    // The script thread waiting for the end, -1 for none.
    int16_t activateThread;

    // The item's running task, or null.
    static TileActivityTask* find(ActiveItem* item);
    // The item's running task, or a free one given to it (no activity yet,
    // put last in the running list); null when all are running. Either way
    // the task's waiting thread is woken and forgotten.
    static TileActivityTask* findOrNew(ActiveItem* item);
    // Back to the free list.
    static void remove(TileActivityTask* task);
    static void openTAG(ActiveItem* item);
    static void closeTAG(ActiveItem* item);
    // The thread waits until the item reaches the state; it is woken at once
    // when no task can be had.
    static void moveToState(ActiveItem* item, uint8_t state, int16_t thread);
    // When the item has a running task, the thread waits on it in place of
    // the one before (which is woken) and the answer is true.
    static bool setWaitingThread(ActiveItem* item, int16_t thread);
};

constexpr int kTileActivityTaskCount = 32;

// Advances every running activity by one step; once per world step.
void updateTileActivityTasks();
