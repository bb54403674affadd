// The pointer's orders around the fight with the demo's beast in whole
// headless runs, by input alone: the button held on the beast out of
// Tamrel's reach brings him up to it to strike, and once the fight is won by
// clicks on the beast, a quick click on open ground walks him there and no
// farther. The game saved at the end is loaded here to see where he stands.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/beast_fight.h"
#include "tests/support/demo/demo_game_test.h"

namespace {

class FightOrdersTest : public DemoGameTest {
protected:
    FightOrdersTest() : DemoGameTest(Options{.savesHere = true}) {}

    // Plays the script in a folder of the fight's own and loads the game it
    // saved.
    static void play(const std::string& script) {
        FightDir dir;
        ASSERT_TRUE(dir.packed);
        playAndLoad(dir, script);
    }
    static int16_t apart(ObjectID a, const TilePoint& place) {
        const TilePoint d = object(a)->getLocation() - place;
        return quickDistance2D({d.u, d.v});
    }
};

// In the combat pause a click at (248, 283) walks Tamrel back, some 50 units
// from the beast, out of his reach. The button then held six seconds on the
// beast, at (266, 192), brings him up to it where it stands, at (611, 310),
// and he strikes it until it dies.
TEST_F(FightOrdersTest, TheButtonHeldOnTheBeastAfarBringsTamrelUpToStrikeIt) {
    constexpr TilePoint kBeastStands{611, 310, 0};
    play(std::string(kWalkToTheBeast) +
         "+31000 move 248 283\n+300 click left\n"
         "+4000 move 266 192\n+500 press left\n+6000 release left\n" +
         saveAndQuit(1000));
    EXPECT_EQ(object(kBeast)->getLocation(), kBeastStands);
    EXPECT_LE(int(actor(kBeast)->effStats.vitality), 0);
    EXPECT_LE(apart(kTamrel, kBeastStands), kActorReach);
}

// Four clicks on the beast beside the brothers, a little more than a second
// apart, kill it, and combat ends (a save before the last click shows it);
// Tamrel walks round its body to where it stood. The quick click at (180, 244)
// is then on open ground at (616, 344), 27 units from him: he walks there and
// stops, while the pointer stays where it is and the view scrolls under it. A
// brother in his way may stop him a little short; following the pointer, he
// went on 200 units and more. With a mouse's quick clicks, pressed and released
// within one poll, not the script's clicks that hold the button 50 ms, three
// blows fell the beast and the last leaves Tamrel busy: the fourth click, on
// the ground before the next world step, is refused, and the fifth, at the same
// pixel within the double-click time, is a click of its own that walks him to
// where the beast stood, not a double click that sends him after the pointer.
// The last click is then on the ground at (601, 329), 24 units from him: a
// straight walk, which stops 10 units short where Osgarth stands in its way, as
// straight walks do.
TEST_F(FightOrdersTest, AfterAFightWonByClicksAQuickClickWalksTamrelThereAndNoFarther) {
    struct Clicks {
        const char* name;
        const char* click;
        TilePoint clicked;
        int16_t shortBy;
    };
    const Clicks kinds[] = {{"the script's clicks", "click left\n", {616, 344, 0}, 24},
                            {"quick clicks", "press left\n+0 release left\n", {601, 329, 0}, 24}};
    std::string fight = std::string(kWalkToTheBeast) + "+31000 move 274 190\n+1000 click left\n";
    for (int i = 0; i < 4; ++i)
        fight += "+1200 click left\n";
    // A save in the first slot before the last click, and one in the second
    // at the end.
    fight +=
        "+8000 key o\n+500 key s\n+800 key w\n+100 key enter\n+800 key esc\n"
        "+500 move 180 244\n+300 click left\n";
    const std::string saveBelowAndQuit =
        "+5000 key o\n+500 key s\n+800 key down\n+300 text \"end\"\n+100 key enter\n"
        "+800 key esc\n+300 key ctrl+c\n+500 key y\n";
    const std::string scriptClick = "click left\n";
    for (const Clicks& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string click = kind.click;
        std::string script = fight;
        for (size_t at = script.find(scriptClick); at != std::string::npos;
             at = script.find(scriptClick, at + click.size()))
            script.replace(at, scriptClick.size(), click);
        FightDir dir;
        ASSERT_TRUE(dir.packed);
        playAndLoad(dir, script + saveBelowAndQuit);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(savedSlot(dir), 1);
        const int16_t shortBy = apart(kTamrel, kind.clicked);
        // The premise: the beast was dead before the click.
        clearGameState();
        readSavedGame(0);
        ASSERT_TRUE(actor(kBeast)->isDead()) << "the fight goes on at the last click";
        EXPECT_LE(shortBy, kind.shortBy);
    }
}

}  // namespace
