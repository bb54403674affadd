// The demo's actors at work in a whole headless run: one click walks the
// centre brother out toward the forest, which brings the hostile beast into
// play; the second villager wanders on the lawn behind him, the beast
// notices the party, hunts it down, and the fight that follows turns combat
// on, which stops the world while the centre brother stands idle. The
// screenshots of the run are written into the run's own folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/game_run.h"

namespace {

// The map view, and in it the lawn where the second villager wanders once
// the party has stopped (the upper left), the open ground beside the party
// where the beast comes to fight (right of the view's centre).
constexpr Box kMapView{20, 20, 460, 440};
constexpr Box kVillagerLawn{20, 20, 160, 180};
constexpr Box kBesideTheParty{250, 150, 460, 340};

// One shot a second from just after the click.
constexpr int kShots = 30;

TEST(DemoActorsTest, TheVillagerWandersAndTheBeastHuntsThePartyUntilCombatStopsTheWorld) {
    DaylightDemoDir dir;
    // The click walks the centre brother about 150 units along u and 70 along
    // v, near enough to the beast's forest for it to come into play.
    std::string script = "1500 move 400 40\n+300 click left\n";
    for (int i = 0; i < kShots; ++i)
        script += "+1000 screenshot " + numberedShot("shot", i) + "\n";
    script += "+100 key ctrl+c\n+500 key y\n";
    dir.write("acts.txt", script);
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=acts.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    std::vector<Picture> shots;
    for (int i = 0; i < kShots; ++i) {
        shots.push_back(shot(dir, numberedShot("shot", i)));
        ASSERT_EQ(shots.back().width, 640u) << numberedShot("shot", i);
    }
    // The walk is over by the fifth second; the view stands still from then
    // on, and on the lawn only the villager moves, from one second to the
    // next, while the beast is still on its way.
    int villagerMoves = 0;
    for (int i = 6; i < 12; ++i)
        villagerMoves += differingPixels(shots[i], shots[i - 1], kVillagerLawn) > 20;
    EXPECT_GE(villagerMoves, 4);
    // The beast has come to the party: it stands beside the brothers, where
    // there was bare grass while it was on its way.
    EXPECT_GT(differingPixels(shots[kShots - 1], shots[6], kBesideTheParty), 150);
    // Combat is on and the centre brother idle: the world stands still, the
    // villager too, for the last seconds of the run.
    for (int i = kShots - 6; i < kShots; ++i)
        EXPECT_EQ(differingPixels(shots[i], shots[i - 1], kMapView), 0) << numberedShot("shot", i);
}

}  // namespace
