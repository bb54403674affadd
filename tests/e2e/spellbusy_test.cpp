// The healing double-clicked in the spells window and pressed on Osgarth
// soon after, replayed as a player met it (tests/e2e/repro/spell-busy/): the
// take of the spell keeps Tamrel busy two world steps, and a press on
// Osgarth 200 ms after the double click, while the pointer showed the
// spell's use, let go of the healing and cast nothing; 1000 ms after, it was
// cast.
//
// The premise first: the two scripts differ only in that wait, and the one
// that waits 1000 ms casts the healing (its cost comes off Tamrel's mana),
// so the pointer lies on Osgarth and the healing takes him. Then the script
// that presses 200 ms after the take plays as it stands, and casts it too.
#include <gtest/gtest.h>

#include <string>

#include "magic/speldefs.h"
#include "tests/e2e/game_run.h"
#include "tests/support/demo/demo_game_test.h"

namespace {

std::string reported(const std::string& name) {
    return reproFile("spell-busy/" + name);
}

class SpellBusyTest : public DemoGameTest {
protected:
    SpellBusyTest() : DemoGameTest(Options{.savesHere = true}) {}

    // Plays the script and answers Tamrel's healing mana in the game it saved.
    static int16_t healingManaAfter(const std::string& script) {
        BuiltDemoDir run;
        playAndLoad(run, script);
        return actor(kTamrel)->effStats.mana[spellDefinition(kHeal)->manaID];
    }
};

TEST_F(SpellBusyTest, TheHealingPressedOnOsgarthWhileTamrelIsBusyTakingItIsCast) {
    const std::string soon = reported("healing-200ms.txt");
    const std::string late = reported("healing-1000ms.txt");
    const size_t press = soon.find("+200 click left\n");
    ASSERT_NE(press, std::string::npos);
    std::string waited = soon;
    waited.replace(press, 4, "+1000");
    ASSERT_EQ(waited, late);
    const int16_t mana = actor(kTamrel)->effStats.mana[spellDefinition(kHeal)->manaID];
    ASSERT_EQ(mana, 30);

    const int16_t afterLate = healingManaAfter(late);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_LT(afterLate, mana) << "the healing was not cast on Osgarth a second after its take";

    const int16_t afterSoon = healingManaAfter(soon);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_LT(afterSoon, mana) << "the healing pressed 200 ms after its take was not cast";
}

}  // namespace
