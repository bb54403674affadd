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
#include "tests/support/game_start.h"
#include "tests/support/tempdir.h"
#include "world/activeitems/activeitem.h"

class DemoGameTest : public ::testing::Test {
public:
    // The demo world's actors: the three brothers (Tamrel, the centre,
    // Osgarth and Fenwic), two villagers and the beast; and the village, the
    // world that holds them. Public, so that a test on the demo's files
    // without a game names them the same.
    static constexpr ObjectID kTamrel = ActorBaseID;
    static constexpr ObjectID kOsgarth = ActorBaseID + 1;
    static constexpr ObjectID kFenwic = ActorBaseID + 2;
    static constexpr ObjectID kVillager = ActorBaseID + 3;
    static constexpr ObjectID kSecondVillager = ActorBaseID + 4;
    static constexpr ObjectID kBeast = ActorBaseID + 5;
    static constexpr ObjectID kVillage = WorldBaseID;
    // The demo world's objects: the chest at (300, 300) and the rock beside
    // it; in the chest the key and a rock; the rock far off in metatile
    // (5, 5); Tamrel's venom blade, his ring of might with its enchantment
    // inside, and his healing potion.
    static constexpr ObjectID kChest = 4;
    static constexpr ObjectID kRock = 5;
    static constexpr ObjectID kKey = 6;
    static constexpr ObjectID kRockInChest = 7;
    static constexpr ObjectID kFarRock = 8;
    static constexpr ObjectID kBlade = 9;
    static constexpr ObjectID kRing = 10;
    static constexpr ObjectID kRingEnchantment = 11;
    static constexpr ObjectID kPotion = 12;
    // The demo's spells: a flame burst at a place (kind 6), a healing aura
    // (1), a ward (13), a bolt (2) and the beast's spit (2).
    static constexpr int8_t kFlameBurst = 1, kHeal = 2, kWard = 3, kBolt = 4, kSpit = 5;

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

    ScopedTempDir dir{ScopedTempDir::Storage::kMemory};

private:
    Options options_;
    std::optional<StartedUpToNewGame> game_;
};
