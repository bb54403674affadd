// A new game of the demo world for the motion tests: the three brothers
// (player characters), two villagers and a beast, a chest (4) and rocks (5,
// 8) on the ground with a key (6) and a rock (7) in the chest, and the
// village's doors as active items.
#pragma once

#include <gtest/gtest.h>

#include "actors/record/actor.h"
#include "motion/motion.h"
#include "script/threads.h"
#include "tests/support/demo/demo_game_test.h"
#include "world/activeitems/activeitem.h"
#include "world/map/tile.h"

class MotionTest : public DemoGameTest {
protected:
    // The motion tests' names for the fixture's Tamrel and object().
    static constexpr ObjectID kBrother = kTamrel;
    static GameObject* obj(ObjectID id) { return object(id); }

    // The first placed instance among the first map's active items.
    static ActiveItem* door() {
        const MapInfo& map = mapList[0];
        for (int16_t i = 0; i < map.activeCount; i++)
            if (map.activeItemList[i].itemType == activeTypeInstance)
                return &map.activeItemList[i];
        return nullptr;
    }

    // Script thread `id` waiting for a result; `result` reads what it got
    // (-99 before it got any).
    struct WaitingThread {
        explicit WaitingThread(int16_t id) : thread(*threadAddress(id)) {
            thread.stackBase = stack;
            thread.stackSize = sizeof stack;
            thread.sp = 0;
            thread.flags = kThreadWaiting | kThreadResultExpected;
            thread.returnValue = -99;
        }
        ~WaitingThread() {
            thread.stackBase = nullptr;
            thread.flags = 0;
        }
        int16_t result() const { return thread.returnValue; }
        Thread& thread;
        uint8_t stack[16] = {};
    };
};
