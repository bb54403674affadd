// A brother made a follower right after the band came out of the house,
// replayed as a player met it (tests/e2e/repro/doorway-follower/, as
// reported): from a game saved in the village by the house, its door
// unlocked, Tamrel leads the band in through the open door and out again,
// Fenwic is made the leader by a portrait click, and the game is saved 8 s
// later. Tamrel's place beside Fenwic lay in the open doorway, on the door's
// transport spot; he walked back into it and stayed there, hidden by the
// wall, picked by a click meant for the door.
#include <gtest/gtest.h>

#include <string>

#include "actors/party/player.h"
#include "objects/prototypes/protos.h"
#include "tests/e2e/game_run.h"
#include "tests/support/demo/demo_game_test.h"
#include "world/map/terrain.h"

namespace {

constexpr ObjectID kVillage = WorldBaseID;
// The door's tile, where its transport spot into the house lies.
constexpr TilePoint kDoorway{440, 280, 0};

std::string reported(const std::string& name) {
    return reproFile("doorway-follower/" + name);
}

std::string place(const TilePoint& p) {
    return "(" + std::to_string(p.u) + ", " + std::to_string(p.v) + ")";
}

class DoorwayFollowerTest : public DemoGameTest {
protected:
    DoorwayFollowerTest() : DemoGameTest(Options{.savesHere = true}) {}

    // Whether the brother's footprint meets the transport spot.
    static bool inDoorway(ObjectID brother) {
        const ProtoObj* proto = object(brother)->proto();
        return meetsTransportSpot(0, object(brother)->getLocation(), proto->radius, proto->height);
    }
};

TEST_F(DoorwayFollowerTest, NoBrotherStandsInTheDoorwayOnceFenwicLeads) {
    const std::string saved = reported("out-of-house.SAV");
    const std::string script = reported("leader-change.txt");
    ASSERT_FALSE(saved.empty());
    ASSERT_FALSE(script.empty());

    // As saved: the band in the village, nobody in the doorway, the door
    // open, its transport spot in the doorway.
    dir.write("000.SAV", saved);
    clearGameState();
    readSavedGame(0);
    ASSERT_GE(instanceAt(27, 17, ActiveItem::kindDoor)->getState(), 2);
    ASSERT_TRUE(meetsTransportSpot(0, kDoorway, 1, 40));
    for (const ObjectID brother : {kTamrel, kOsgarth, kFenwic}) {
        ASSERT_EQ(object(brother)->IDParent(), kVillage);
        ASSERT_FALSE(inDoorway(brother)) << object(brother)->objName();
    }

    BuiltDemoDir run;
    run.write("000.SAV", saved);
    playAndLoad(run, script);
    ASSERT_FALSE(HasFatalFailure());
    // The play: Fenwic leads, the band out in the village again.
    ASSERT_EQ(getCenterActorID(), kFenwic);
    for (const ObjectID brother : {kTamrel, kOsgarth, kFenwic}) {
        SCOPED_TRACE(object(brother)->objName());
        ASSERT_EQ(object(brother)->IDParent(), kVillage);
        EXPECT_FALSE(inDoorway(brother)) << place(object(brother)->getLocation());
    }
}

}  // namespace
