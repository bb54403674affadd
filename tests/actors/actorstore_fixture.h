// A new game of the demo world for the actor store's tests: three brothers
// and two villagers in the village, a beast in the forest, and the 64 spare
// records behind them. The actor records are packed at odd addresses: the
// tests compare their wider fields as values (`+a->parentID`), since a
// reference to one would be misaligned.
#pragma once

#include "actors/bands/band.h"
#include "actors/record/actor.h"
#include "tests/support/demo/demo_game_test.h"

class ActorStoreTest : public DemoGameTest {
protected:
    // Indices in the actor store, where the base's constants are ids.
    static constexpr int32_t kResourceActors = 6;
    static constexpr int32_t kVillager = DemoIds::kVillager - ActorBaseID;
    static constexpr int32_t kBeast = DemoIds::kBeast - ActorBaseID;
    static constexpr int32_t kFirstSpare = kResourceActors;

    void SetUp() override {
        DemoGameTest::SetUp();
        // The store's tests start with every band slot free, in id order:
        // the party's band goes.
        actorAt(0)->disband();
        resetBandList();
    }
};
