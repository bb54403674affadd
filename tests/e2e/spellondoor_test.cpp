// The healing spell pressed on the map right after the pointer came back
// from the spells window, replayed as a player met it
// (tests/e2e/repro/spell-on-door/): doorunlocked.SAV, a game saved by the
// house with its door unlocked and open, is loaded; the pointer rests on the
// open door, the spells window opens, a double click takes the healing, and
// the pointer moves back onto open ground and presses 20 ms later, before the
// game has looked under it. The press was judged by the door it had rested
// on, healing was used on the door, and the run ended in a failed check.
//
// The premise first, each from the same script cut short and the game saved:
// the pointer's resting place is on the door (a double click there closes
// it), and the double click in the spells window takes the healing (cast on
// Tamrel, it spends his mana). Then the script as it stands plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actors/party/player.h"
#include "magic/speldefs.h"
#include "tests/e2e/game_run.h"
#include "tests/support/demo/demo_game_test.h"
#include "world/view/mapview.h"

namespace {

// Where the script moves the pointer back onto the map.
constexpr const char* kBackOnTheMap = "+600 move 42 20";
// A double click where the script rests the pointer on the door.
constexpr const char* kDoubleClick = "+600 click left\n+100 click left\n";

std::string reported(const std::string& name) {
    return reproFile("spell-on-door/" + name);
}

class SpellOnDoorTest : public DemoGameTest {
protected:
    SpellOnDoorTest() : DemoGameTest(Options{.savesHere = true}) {}

    // Plays the script with the reported game as 000.SAV and loads the game
    // it saved.
    static void play(const std::string& script) {
        BuiltDemoDir run;
        run.write("000.SAV", reported("doorunlocked.SAV"));
        playAndLoad(run, script);
    }
    static int16_t healingMana() {
        return actor(kTamrel)->effStats.mana[spellDefinition(kHeal)->manaID];
    }
};

TEST_F(SpellOnDoorTest, HealingTakenAndPressedAsThePointerComesBackFromTheWindowPlaysOn) {
    const std::string script = reported("healing-on-door.txt");
    const size_t back = script.find(kBackOnTheMap);
    const size_t spells = script.find("+500 key s");
    ASSERT_NE(back, std::string::npos);
    ASSERT_NE(spells, std::string::npos);

    // As saved: Tamrel leads, the door open.
    dir.write("000.SAV", reported("doorunlocked.SAV"));
    clearGameState();
    readSavedGame(0);
    ASSERT_EQ(getCenterActorID(), kTamrel);
    ASSERT_GE(houseDoor()->getState(), 2);
    const int16_t mana = healingMana();
    // Where Tamrel shows, a little above his feet, once the load has put the
    // view on him.
    centreMapView(currentWorld->mapNum, actor(kTamrel)->getLocation());
    Point16 tamrel;
    tileToScreenCoords(actor(kTamrel)->getLocation(), tamrel);
    const std::string onTamrel = "+600 move " + std::to_string(mapViewRect.x + tamrel.x) + " " +
                                 std::to_string(mapViewRect.y + tamrel.y - 12) + "\n";

    play(script.substr(0, spells) + kDoubleClick + saveAndQuit(1500));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_LT(houseDoor()->getState(), 2) << "the pointer did not rest on the door";

    play(script.substr(0, back) + onTamrel + "+600 click left\n" + saveAndQuit(3000));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_LT(healingMana(), mana) << "the healing was not taken";

    BuiltDemoDir run;
    run.write("000.SAV", reported("doorunlocked.SAV"));
    run.write("play.txt", script);
    const Outcome outcome = runGame(run, {"QZV2_HOST=headless", "QZV2_INPUT=play.txt"});
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors, "");
}

}  // namespace
