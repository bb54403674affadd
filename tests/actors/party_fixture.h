// A new game of the demo world for the player actors' tests: the three
// brothers before the house, the centre Tamrel with the other two banded to
// him. The game's messages are dropped.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "actors/player.h"
#include "core/errors.h"
#include "core/random.h"
#include "core/saveload.h"
#include "objects/standincalls.h"
#include "tests/support/core_state.h"
#include "tests/support/game_start.h"
#include "tests/support/tempdir.h"

class PartyTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetCoreState();
        SetMessageHook(ignoreText);
        game.emplace();
        startNewGameState();
        clearStandinCalls();
    }
    void TearDown() override {
        clearGameState();
        game.reset();
        SetMessageHook(nullptr);
    }

    static Actor* brother(int16_t index) { return playerList[index].getActor(); }
    static ObjectID leaderOf(int16_t index) {
        const Actor* leader = brother(index)->getLeader();
        return leader ? leader->thisID() : Nothing;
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

    // The demo world is copied into a folder of the test's own, where its
    // games are saved too.
    ScopedTempDir dir{ScopedTempDir::Storage::kMemory};

private:
    static void ignoreText(const char*) {}
    std::optional<StartedUpToNewGame> game;
};
