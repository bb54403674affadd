// A new game of the demo world for each test: the core's state put back to
// program start, the demo world copied into a folder of the test's own (in
// memory, where its games may be saved too), the start-up run and a new game
// begun. The game's messages are dropped. On tear-down the game is cleared
// and the start-up undone. A fixture adds what is its own in its SetUp after
// this one's, and undoes it in its TearDown before this one's.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "game/saveload.h"
#include "objects/store/objects.h"
#include "tests/support/demo/demo_ids.h"
#include "tests/support/demo/game_start.h"
#include "tests/support/process/tempdir.h"
#include "world/activeitems/activeitem.h"

class DemoGameTest : public ::testing::Test, public DemoIds {
protected:
    struct Options {
        // The settings' folder of saved games is the test's own folder.
        bool savesHere = false;
        // The game's messages are kept in the message buffer (4000 bytes),
        // for tests that read what a failure said.
        bool bufferedMessages = false;
    };

    DemoGameTest() = default;
    explicit DemoGameTest(Options options) : options_(options) {}

    void SetUp() override;
    void TearDown() override;

    static GameObject* object(ObjectID id) { return GameObject::objectAddress(id); }
    static Actor* actor(ObjectID id) { return actorAddress(id); }
    // Seeds the random source so that its next value passes the test.
    static void seedNextRoll(const std::function<bool(int)>& passes);
    // The instance of a kind whose block starts at a tile of map 0 (the
    // house's door is the door at (27, 17)); null when there is none.
    static ActiveItem* instanceAt(int16_t u, int16_t v, uint8_t kind);
    static ActiveItem* houseDoor() { return instanceAt(27, 17, ActiveItem::kindDoor); }

    ScopedTempDir dir{ScopedTempDir::Storage::kMemory};

private:
    Options options_;
    std::optional<StartedUpToNewGame> game_;
};
