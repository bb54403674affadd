// A short seeded run of the play fuzz target: random players' actions
// (played_actions.h) played from the demo's states of play, with saves and
// loads of them between and after; the game's own saves always load, and
// play never fails or ends in a fatal report. What an input reached is its
// own, whatever the inputs before it left.
#include "tests/support/demo/played_actions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/panels/windows/winmgr.h"
#include "tests/support/demo/play_screen_test.h"
#include "tests/support/demo/play_states.h"
#include "tests/support/screen/fake_host.h"

namespace {

// Actions of each seeded input.
constexpr size_t kActions = 24;

class PlayedActionsTest : public PlayScreenTest {
protected:
    PlayedActionsTest() : PlayScreenTest({.savesHere = true, .bufferedMessages = true}) {}
    void SetUp() override {
        PlayScreenTest::SetUp();
        // No one answers a fatal report's requester: it ends at once.
        machine.closed = true;
    }

    FakeHost machine;
};

// The index of the state of play named `name`.
uint8_t stateNamed(const char* name) {
    const auto states = demoPlayStates();
    for (size_t i = 0; i < states.size(); ++i)
        if (std::string(states[i].name) == name)
            return uint8_t(i);
    ADD_FAILURE() << "no state " << name;
    return 0;
}

// The random source's bytes as an input. Each seed's input is the same on
// every run: the run is the same too.
std::vector<uint8_t> randomInput(uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(1 + kActions * kActionSize);
    for (uint8_t& byte : bytes)
        byte = uint8_t(random());
    return bytes;
}

TEST_F(PlayedActionsTest, SeededPlayersSaveGamesThatLoadAgain) {
    ActionPlayer player(machine);
    // Inputs that found faults, each from the state it was found in, played
    // first as they were: a drop after a load of an object held before it
    // (from the start), a waypoint past the map's edge (from the corner,
    // after the states of play), a spell for objects cast at a place (from
    // the burst of a spell).
    const struct {
        uint32_t seed;
        size_t state;
    } found[] = {{6, 0}, {405, demoPlayStates().size()}, {4176, 5}};
    for (const auto& input : found) {
        SCOPED_TRACE(input.seed);
        std::vector<uint8_t> bytes = randomInput(input.seed);
        bytes[0] = uint8_t(input.state);
        EXPECT_EQ(player.play(decodePlayInput(bytes)), "");
    }
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        EXPECT_EQ(player.play(decodePlayInput(randomInput(seed))), "");
    }
    // Each input that the game did not quit saved and loaded at its end.
    EXPECT_GE(player.savesLoaded(), 8);
}

// Each input after one from the corner, where every brother stands in the
// village: the split band's Tamrel in the house is no brother carried
// through a doorway, and a save and load counts between actions or after
// them only where actions were given before it (and after it).
TEST_F(PlayedActionsTest, AnInputReachesOnlyWhatItsOwnActionsDid) {
    using Kind = PlayAction::Kind;
    const PlayAction wait{Kind::wait, 0, 0, 0, 0, 0, 4};
    const PlayAction save{Kind::saveAndLoad};
    const uint8_t corner = uint8_t(demoPlayStates().size());
    const struct {
        const char* name;
        PlayInput input;
        bool doorway, after, between;
    } cases[] = {
        {"a wait in the split band", {stateNamed("bandSplit"), {wait}}, false, true, false},
        {"a save alone", {0, {save}}, false, false, false},
        {"a wait, then a save", {0, {wait, save}}, false, true, false},
        {"a save, then a wait", {0, {save, wait}}, false, true, false},
        {"a save between waits", {0, {wait, save, wait}}, false, true, true},
    };
    ActionPlayer player(machine);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(player.play({corner, {wait}}), "");
        ASSERT_EQ(player.play(c.input), "");
        EXPECT_EQ(player.reached(PlayReach::doorway), c.doorway);
        EXPECT_EQ(player.savedAfterActions(), c.after);
        EXPECT_EQ(player.savedBetweenActions(), c.between);
    }
}

}  // namespace

// A double click on the map in the split band leaves the map view holding
// the pointer when the input ends (found by random play): the next input,
// from the spoken line, ends in the same save as it does first in the run.
TEST_F(PlayedActionsTest, AnInputEndsAlikeAfterOneThatLeftThePointerHeld) {
    using Kind = PlayAction::Kind;
    const PlayInput spoken{
        stateNamed("spokenLine"),
        {{Kind::click, 5, 440, 302, 0, 0, 30}, {Kind::rightClick, 13, 277, 25, 0, 0, 18}}};
    const PlayInput split{
        stateNamed("bandSplit"),
        {{Kind::doubleClick, 0, 431, 99, 0, 0, 49}, {Kind::wait, 2, 0, 0, 0, 0, 7}}};
    ActionPlayer player(machine);
    ASSERT_EQ(player.play(spoken), "");
    const std::string first = player.lastSave();
    ASSERT_EQ(player.play(split), "");
    ASSERT_NE(windowManager.activePanel, nullptr) << "the map view does not hold the pointer";
    ASSERT_EQ(player.play(spoken), "");
    EXPECT_TRUE(player.lastSave() == first) << "the spoken line ends otherwise";
}
