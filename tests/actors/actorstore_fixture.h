// A new game of the demo world for the actor store's tests: three brothers
// and two villagers in the village, a beast in the forest, and the 64 spare
// records behind them. The game's messages are dropped. The actor records
// are packed at odd addresses: the tests compare their wider fields as values
// (`+a->parentID`), since a reference to one would be misaligned.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "actors/actor.h"
#include "actors/band.h"
#include "core/errors.h"
#include "core/random.h"
#include "core/saveload.h"
#include "tests/support/core_state.h"
#include "tests/support/game_start.h"
#include "tests/support/tempdir.h"

class ActorStoreTest : public ::testing::Test {
protected:
    static constexpr int32_t kResourceActors = 6;
    static constexpr int32_t kVillager = 3;
    static constexpr int32_t kBeast = 5;
    static constexpr int32_t kFirstSpare = kResourceActors;

    void SetUp() override {
        resetCoreState();
        SetMessageHook(ignoreText);
        game.emplace();
        startNewGameState();
        // The store's tests start with every band slot free, in id order:
        // the party's band goes.
        actorAt(0)->disband();
        resetBandList();
    }
    void TearDown() override {
        clearGameState();
        game.reset();
        SetMessageHook(nullptr);
    }

    // Seeds the random source so that its next value passes the test.
    static void seedNextRoll(const std::function<bool(int)>& passes) {
        for (uint32_t seed = 1;; ++seed) {
            qzv2::srand(seed);
            if (passes(qzv2::rand())) {
                qzv2::srand(seed);
                return;
            }
        }
    }

private:
    static void ignoreText(const char*) {}
    // The demo world is copied into a folder of the test's own.
    ScopedTempDir dir{ScopedTempDir::Storage::kMemory};
    std::optional<StartedUpToNewGame> game;
};
