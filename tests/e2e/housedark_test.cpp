// The band led into the house by Osgarth, replayed as a player met it
// (tests/e2e/repro/house-dark/, as reported): from a game saved by the chest,
// Osgarth walks to the house, unlocks and opens its door with the key and
// clicks once on the open doorway; the game is saved 12 s after the click.
// Fenwic came in on the doorway's tile and walked on out through it into
// the dark round the room, the house map's ground of no floor, and stayed
// there.
#include <gtest/gtest.h>

#include <string>

#include "actors/party/player.h"
#include "tests/e2e/game_run.h"
#include "tests/support/demo/demo_game_test.h"
#include "world/map/terrain.h"

namespace {

constexpr ObjectID kHouse = WorldBaseID + 1;
constexpr int16_t kHouseMap = 1;

std::string reported(const std::string& name) {
    return reproFile("house-dark/" + name);
}

// Inside the room's walls (tiles 9 to 14 each way) or in its doorway, tile
// (11, 8).
bool inTheRoom(const TilePoint& p) {
    const int u = p.u >> 4, v = p.v >> 4;
    return (u >= 9 && u <= 14 && v >= 9 && v <= 14) || (u == 11 && v == 8);
}

std::string place(const TilePoint& p) {
    return "(" + std::to_string(p.u) + ", " + std::to_string(p.v) + ")";
}

class HouseDarkReplayTest : public DemoGameTest {
protected:
    HouseDarkReplayTest() : DemoGameTest(Options{.savesHere = true}) {}
};

TEST_F(HouseDarkReplayTest, OsgarthLeadingTheBandInLeavesEveryBrotherOnTheRoomsFloor) {
    const std::string saved = reported("chest-osgarth.SAV");
    const std::string script = reported("enter-osgarth.txt");
    ASSERT_FALSE(saved.empty());
    ASSERT_FALSE(script.empty());
    BuiltDemoDir run;
    run.write("000.SAV", saved);
    playAndLoad(run, script);
    ASSERT_FALSE(HasFatalFailure());
    // The premise: the band went in, Osgarth leading, inside the room.
    ASSERT_EQ(getCenterActorID(), kOsgarth);
    ASSERT_EQ(object(kOsgarth)->IDParent(), kHouse);
    ASSERT_TRUE(inTheRoom(object(kOsgarth)->getLocation()))
        << place(object(kOsgarth)->getLocation());
    for (const ObjectID brother : {kTamrel, kOsgarth, kFenwic}) {
        SCOPED_TRACE(object(brother)->objName());
        const TilePoint at = object(brother)->getLocation();
        EXPECT_EQ(object(brother)->IDParent(), kHouse);
        EXPECT_TRUE(inTheRoom(at)) << place(at);
        EXPECT_TRUE(hasGround(kHouseMap, at)) << place(at);
    }
}

}  // namespace
