// Tamrel's flame burst in a whole headless run of the demo world: thrown
// through the scripts' built-in at the beast on the grass and saved while it
// flies, the game is loaded through the Load form; the burst lands, its fire
// shows in the view and is gone after, and the game saved afterwards holds
// what it burnt.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "actors/record/actor.h"
#include "magic/spelcast.h"
#include "magic/speldata.h"
#include "script/builtins/globalbuiltins.h"
#include "tests/e2e/game_run.h"
#include "tests/support/demo/demo_game_test.h"
#include "world/display/dispnode.h"
#include "world/neighbours/motion.h"

namespace {

// Where the beast stands when Tamrel's flame burst (the first spell of his
// spell container) is thrown, on the grass right of the brothers in the
// view, a villager beside it.
constexpr TilePoint kBeastOnTheGrass = {472, 200, 0};
constexpr TilePoint kVillagerOnTheGrass = {484, 200, 0};
constexpr int16_t kInFlightSlot = 0;
// The map view left of the control panel.
constexpr Box kView = {20, 20, 460, 440};
constexpr int kShots = 20;

class DemoSpellRunTest : public DemoGameTest {
protected:
    DemoSpellRunTest() : DemoGameTest(Options{.savesHere = true}) {}

    // The beast and the first villager on the grass, with vitality enough to
    // show what the burst takes; the burst thrown and one step in flight,
    // and the game saved.
    void throwAndSave() {
        object(kBeast)->move({kBeastOnTheGrass, kVillage});
        object(kVillager)->move({kVillagerOnTheGrass, kVillage});
        for (ObjectID id : {kBeast, kVillager})
            actor(id)->effStats.vitality = 50;
        int16_t args[5] = {int16_t(kTamrel), kFlameBurst, kBeastOnTheGrass.u, kBeastOnTheGrass.v,
                           kBeastOnTheGrass.z};
        scriptCastSpellAtLocation(args);
        for (int frame = 0; frame < 50 && activeSpells.count == 0; frame++)
            updateMotionTasks();
        ASSERT_EQ(activeSpells.count, 1);
        buildDisplayList();
        updateDisplayList(2);
        writeSavedGame(kInFlightSlot, "burst in flight");
    }
};

TEST_F(DemoSpellRunTest, ABurstSavedInFlightLandsInTheLoadedGameAndBurnsTheGrass) {
    throwAndSave();
    ASSERT_FALSE(HasFatalFailure());
    const std::string inFlight = dir.read("000.SAV");
    ASSERT_GT(inFlight.size(), 128u);
    {
        DaylightDemoDir run;
        run.write("000.SAV", inFlight);
        std::string script = "1500 key o\n+500 key l\n+800 key enter\n";
        for (int i = 0; i < kShots; i++)
            script += "+100 screenshot " + numberedShot("burst", i) + "\n";
        script +=
            "+3000 screenshot after.png\n+100 key o\n+500 key s\n+800 key w\n"
            "+100 key enter\n+800 key esc\n+300 key ctrl+c\n+500 key y\n";
        run.write("burst.txt", script);
        const Outcome outcome = runGame(run, {"QZV2_HOST=headless", "QZV2_INPUT=burst.txt"});
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
        EXPECT_EQ(outcome.errors, "");

        // The ring of fire shows in the view while the burst burns, some
        // thousand pixels of it, and is gone after.
        const Picture after = shot(run, "after.png");
        ASSERT_EQ(after.width, 640u);
        int mostFire = 0;
        for (int i = 0; i < kShots; i++) {
            const Picture picture = shot(run, numberedShot("burst", i));
            ASSERT_EQ(picture.width, 640u) << i;
            mostFire = std::max(mostFire, firePixels(picture, kView));
        }
        EXPECT_GT(mostFire, firePixels(after, kView) + 500);

        // The game saved afterwards is the slot whose file changed (the start
        // snapshot, 999.SAV, is no slot); loaded here, it holds what the
        // burst did: the beast and the villager burnt by two six-sided dice
        // of heat.
        int16_t slot = -1;
        for (const auto& entry : std::filesystem::directory_iterator(run.path())) {
            const std::string name = entry.path().filename().string();
            if (name.size() == 7 && name.substr(3) == ".SAV" && name != "999.SAV" &&
                run.read(name) != inFlight)
                slot = int16_t(std::stoi(name.substr(0, 3)));
        }
        ASSERT_GE(slot, 0);
        clearGameState();
        readSavedGame(slot);
    }
    EXPECT_EQ(activeSpells.count, 0);
    for (ObjectID id : {kBeast, kVillager}) {
        const int lost = 50 - actor(id)->effStats.vitality;
        EXPECT_GE(lost, 2) << id;
        EXPECT_LE(lost, 12) << id;
    }
}

}  // namespace
