// The demo world's actors made ready for the mode, update, animation and
// combat tests: every actor active, no bands, and the means to give an
// actor an appearance whose animations have the frame counts a test needs.
#pragma once

#include <cstring>
#include <map>
#include <vector>

#include "actors/actormodes.h"
#include "actors/actorstate.h"
#include "core/files/lebytes.h"
#include "core/memory/rmem.h"
#include "tests/actors/actorstore_fixture.h"
#include "world/neighbours/actors.h"

class ActorModesTest : public ActorStoreTest {
protected:
    static constexpr int32_t kOtherVillager = DemoIds::kSecondVillager - ActorBaseID;
    // The actor effect flag that keeps it from sensing anything.
    static constexpr uint32_t kSensesNothing = effectMask(effectBlind);

    void SetUp() override {
        ActorStoreTest::SetUp();
        for (int32_t i = 0; i < kResourceActors; i++)
            actorAt(i)->objectFlags |= isActivated;
        combatModeOn = 0;
        reevaluateIndex = 0;
    }
    void TearDown() override {
        combatModeOn = 0;
        actorsPaused = 0;
        ActorStoreTest::TearDown();
    }

    Actor* beast() { return actorAt(kBeast); }
    Actor* villager() { return actorAt(kVillager); }

    // Moves the actor to stand `du` units along u from `other`.
    static void standBeside(Actor* a, const Actor* other, int16_t du = 24, int16_t dv = 0) {
        TilePoint p = other->getLocation();
        p.u = int16_t(p.u + du);
        p.v = int16_t(p.v + dv);
        a->move({p, other->parentID});
    }
    static void follow(Actor* member, Actor* leader) {
        ASSERT_TRUE(leader->addFollower(member));
        member->setLeader(leader);
    }

    // The actor shows an appearance whose animation n has frames[n] frames
    // in every facing, and no others.
    static void giveAnimations(Actor* a, const std::map<int16_t, uint16_t>& frames) {
        holdActorAppearance(a);
        ActorAppearance* app = actorAppearance(a);
        ASSERT_NE(app, nullptr);
        const int16_t count = int16_t(frames.rbegin()->first + 1);
        const uint32_t size = PoseList::kAnimationsAt + count * PoseList::kAnimationSize;
        uint8_t* bytes = static_cast<uint8_t*>(RMemReallocHandle(app->poseList, size, "poses"));
        std::memset(bytes, 0, size);
        putLE32(bytes + 4, size);
        for (const auto& [n, k] : frames)
            for (int f = 0; f < kFacings; f++)
                putLE16(bytes + PoseList::kAnimationsAt + n * PoseList::kAnimationSize + 16 + 2 * f,
                        k);
    }
};
