// A new game of the demo world with the built-in program of the tests
// (tests/support/builtin_program.h) in place of the demo's. Each call
// assembles a function that pushes its arguments, calls one built-in and
// answers what the built-in answered.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "actors/actor.h"
#include "core/resfile.h"
#include "objects/objects.h"
#include "tests/support/builtin_program.h"
#include "tests/support/game_start.h"
#include "tests/support/tempdir.h"

class BuiltinTest : public ::testing::Test {
protected:
    static constexpr uint16_t kMissionClass = kMissionMembersClass;

    void SetUp() override;
    void TearDown() override;

    // Runs `body` (instructions that leave a word on the stack) as the
    // program's function and answers that word; the run must end as
    // `expected` says.
    int16_t run(const std::string& body, uint8_t expected = 2);
    // Member k of object `id`, global f, member k of mission `index`, with
    // the arguments from the first; `after` runs once the call is made and
    // its answer dropped, and leaves the answer in its place.
    int16_t member(ObjectID id, int k, std::initializer_list<int> args,
                   const std::string& after = "");
    int16_t global(int f, std::initializer_list<int> args, const std::string& after = "",
                   uint8_t expected = 2);
    int16_t mission(int16_t index, int k, std::initializer_list<int> args);
    // The text of a failed check that the call ends with; empty when none.
    std::string failure(const std::function<void()>& call);

    static GameObject* object(ObjectID id) { return GameObject::objectAddress(id); }
    static Actor* actor(ObjectID id) { return actorAddress(id); }

    // The demo world's things: the chest with the key and a rock inside,
    // the rock beside it, the brothers and a villager.
    ObjectID chest = Nothing, key = Nothing, innerRock = Nothing, rock = Nothing;
    static constexpr ObjectID kTamrel = ActorBaseID;
    static constexpr ObjectID kOsgarth = ActorBaseID + 1;
    static constexpr ObjectID kVillager = ActorBaseID + 3;
    static constexpr ObjectID kBeast = ActorBaseID + 5;
    static constexpr ObjectID kVillage = WorldBaseID;

    ScopedTempDir dir{ScopedTempDir::Storage::kMemory};

private:
    std::optional<StartedUpToNewGame> game;
    ResourceFile* demoScripts = nullptr;
    std::unique_ptr<ResourceFile> file;
};
