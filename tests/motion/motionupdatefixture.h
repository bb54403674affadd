// The motion update's tests on the demo village under the stopped clock: an
// object placed on the ground, frames of path search and motion run until
// it stops moving.
#pragma once

#include <cstdio>
#include <vector>

#include "core/files/settings.h"
#include "core/random.h"
#include "core/time/gameclock.h"
#include "motion/motionstate.h"
#include "motion/motionupdate.h"
#include "tests/motion/motionfixture.h"
#include "tests/support/motion/ground.h"
#include "world/activeitems/activeitem.h"
#include "world/activeitems/tileactivity.h"
#include "world/map/terrain.h"
#include "world/map/tile.h"
#include "world/neighbours/motion.h"

class MotionUpdateTest : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        std::snprintf(settings.saves, sizeof settings.saves, ".\\");
        gameTime.pause();
    }
    void TearDown() override {
        gameTime.resume();
        MotionTest::TearDown();
    }

    static void place(GameObject* o, const TilePoint& p) { o->move({p, WorldBaseID}); }
    // One display frame's path search and one world step's motions.
    static void frame() {
        runPathFinder();
        updateMotionTasks();
    }
    // Frames until the object stops moving, at most `limit`; -1 when it
    // still moves then. `each` sees the object after every frame.
    template <class Each>
    static int runUntilStill(GameObject* o, int limit, Each each) {
        for (int n = 1; n <= limit; n++) {
            frame();
            each();
            if (!(o->objectFlags & isMoving))
                return n;
        }
        return -1;
    }
    static int runUntilStill(GameObject* o, int limit) {
        return runUntilStill(o, limit, [] {});
    }
    // The brothers and the villager far off, out of every walk's way.
    static void placeFarOff() {
        for (const ObjectID far : {kTamrel, kOsgarth, kFenwic, kVillager})
            place(actor(far), onGround(36 + (far & 7), 4, actor(kTamrel)));
    }
    // Tamrel unlocks and opens the house's door, from before it.
    static void openTheDoor() {
        ActiveItem* houseDoor = door();
        ASSERT_NE(houseDoor, nullptr);
        houseDoor->instance.flags &= uint16_t(~ActiveItem::kLocked);
        place(actor(kTamrel), onGround(27, 16, actor(kTamrel)));
        ASSERT_NE(MotionTask::useTAGMotion(actor(kTamrel), houseDoor), nullptr);
        for (int i = 0; i < 40; i++) {
            frame();
            updateTileActivityTasks();
        }
        ASSERT_GE(houseDoor->getState(), 2) << "open";
    }
    static bool inHouse(const TilePoint& p) {
        const int u = p.u >> 4, v = p.v >> 4;
        return u >= 25 && u <= 30 && v >= 17 && v <= 21;
    }
};
