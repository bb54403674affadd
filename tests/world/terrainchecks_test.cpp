// Whether an object fits at a point of the map: the blocking, walking and
// contact tests, and the throw that looks for a free point to start from.
#include "objects/neighbours/world.h"
#include "tests/support/core/failed_check.h"
#include "tests/support/motion/motions.h"
#include "tests/world/terrainfixture.h"

namespace {

class TerrainCheckTest : public TerrainTest {
protected:
    static constexpr ObjectID kRock = 5, kOther = 6;

    void SetUp() override {
        TerrainTest::SetUp();
        place(kRock, rock, kWorld, {500, 500, 0});
    }
};

// Tile u = 1 is a wall 4 high, u = 2 a block raised 16, u = 4 floor, u = 5
// water 24 deep; points at the middle of each, for the rock, 8 high.
TEST_F(TerrainCheckTest, BlockingIsTestedFromEightUpAndContactFromThePointItself) {
    cell(0, 1, 0, lowWallTile);
    cell(0, 2, 0, blockTile);
    cell(0, 5, 0, waterTile);
    load();
    const struct {
        const char* what;
        TilePoint at;
        int16_t blocked, contact;
    } cases[] = {
        {"beside a low wall", {24, 8, 0}, blockageNone, blockageTerrain},
        {"below it", {24, 8, -20}, blockageNone, blockageTerrain},
        {"on top of it", {24, 8, 4}, blockageNone, blockageTerrain},
        {"over it", {24, 8, 5}, blockageNone, blockageNone},
        {"in a block", {40, 8, 8}, blockageTerrain, blockageTerrain},
        {"on top of the block", {40, 8, 16}, blockageNone, blockageTerrain},
        {"over the block", {40, 8, 17}, blockageNone, blockageNone},
        {"on the floor", {72, 8, 0}, blockageNone, blockageTerrain},
        {"over the floor", {72, 8, 1}, blockageNone, blockageNone},
        {"on the water's bed", {88, 8, -24}, blockageNone, blockageTerrain},
        {"sinking in the water", {88, 8, -10}, blockageNone, blockageNone},
        {"outside the map", {-50, 8, 0}, blockageNone, blockageTerrain},
        {"outside the map, up", {-50, 8, 1}, blockageNone, blockageNone},
    };
    GameObject* r = obj(kRock);
    for (const auto& c : cases) {
        EXPECT_EQ(checkBlocked(r, c.at), c.blocked) << c.what;
        EXPECT_EQ(checkBlockedInMap(r, 0, c.at), c.blocked) << c.what;
        EXPECT_EQ(checkContact(r, c.at), c.contact) << c.what;
    }
}

TEST_F(TerrainCheckTest, AnotherObjectInTheWayIsGivenOut) {
    cell(0, 1, 0, wallTile);
    load();
    place(kOther, rock, kWorld, {72, 8, 0});
    GameObject* blocker = obj(kActor);
    for (auto check : {checkBlocked, checkWalkable, checkContact}) {
        EXPECT_EQ(check(obj(kRock), {74, 8, 1}, &blocker), blockageObject);
        EXPECT_EQ(blocker, obj(kOther));
        // The terrain is asked first, and a free point clears the answer.
        EXPECT_EQ(check(obj(kRock), {24, 8, 8}, &blocker), blockageTerrain);
        EXPECT_EQ(blocker, nullptr);
        blocker = obj(kActor);
        EXPECT_EQ(check(obj(kRock), {100, 100, 0}, &blocker),
                  check == checkContact ? blockageTerrain : blockageNone);
        EXPECT_EQ(blocker, nullptr);
    }
}

TEST_F(TerrainCheckTest, AnActorThatPassesThroughTerrainIsBlockedOnlyByObjects) {
    cell(0, 1, 0, wallTile);
    load();
    GameObject* actor = obj(kActor);
    EXPECT_EQ(checkBlocked(actor, {24, 8, 0}), blockageTerrain);
    setActorEffects(0x02);
    EXPECT_EQ(checkBlocked(actor, {24, 8, 0}), blockageNone);
    EXPECT_EQ(checkContact(actor, {24, 8, 0}), blockageTerrain);
    place(kOther, rock, kWorld, {24, 8, 8});
    EXPECT_EQ(checkBlocked(actor, {24, 8, 0}), blockageObject);
}

// Tile u = 6 is a ledge of the unwalkable kind, level with the floor.
TEST_F(TerrainCheckTest, WalkingNeedsGroundAtMost64BelowAndOfAWalkableKind) {
    cell(0, 6, 0, ledgeTile);
    cell(0, 5, 0, noGroundTile);
    load();
    const struct {
        TilePoint at;
        int16_t walkable;
    } cases[] = {
        {{72, 8, 0}, blockageNone},      {{72, 8, 64}, blockageNone},
        {{72, 8, 65}, blockageTerrain},  {{104, 8, 0}, blockageTerrain},
        {{104, 8, 30}, blockageTerrain}, {{88, 8, 0}, blockageTerrain},  // no ground
        {{-50, 8, 0}, blockageTerrain},                                  // nor outside
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkWalkable(obj(kRock), c.at), c.walkable) << c.at.u << "," << c.at.z;
}

// The actor stands at (872, 872) and throws the rock 100 units toward +u,
// onto the map's ground: from beside it, radius 8 + 4 out, half its height
// up. Walls fill the tiles toward +u and toward +u+v, so the third way round,
// +u-v, is the start.
TEST_F(TerrainCheckTest, AThrowStartsAtTheFirstFreePointRoundTheThrower) {
    cell(0, 7, 6, wallTile);  // tile (55, 54): units 880..895, 864..879
    cell(0, 7, 7, wallTile);  // tile (55, 55)
    load();
    obj(kActor)->move({{872, 872, 0}, kWorld});
    obj(kRock)->move({{0, 0, 1}, kActor});
    const Location far{{972, 872, 0}, kWorld};
    ASSERT_TRUE(proto(kRock)->drop(kRock, kActor, far, 1));
    EXPECT_EQ(obj(kRock)->getLocation(), (TilePoint{884, 860, 20}));
    EXPECT_EQ(flightEnd(obj(kRock)), (TilePoint{972, 872, 0}));

    // Walled in all round, the rock stays with the actor.
    for (int16_t u = 5; u < 8; u++)
        for (int16_t v = 5; v < 8; v++)
            if (u != 6 || v != 6)
                cell(0, u, v, wallTile);
    load();
    obj(kActor)->move({{872, 872, 0}, kWorld});
    obj(kRock)->move({{0, 0, 1}, kActor});
    EXPECT_FALSE(proto(kRock)->drop(kRock, kActor, far, 1));
    EXPECT_EQ(obj(kRock)->parentID, kActor);
}

// An object without a prototype, or lying in no world, has no ground.
TEST_F(TerrainCheckTest, TheGroundUnderAnObjectNeedsItsPrototypeAndItsWorld) {
    load();
    GameObject* lost = obj(kOther);
    lost->protoNum = rock;
    const TilePoint at{8, 8, 0};
    const struct {
        std::function<void()> trigger;
        const char* text;
    } cases[] = {
        {[&] { objTileSlopeHeight(at, nullptr); }, "VERIFY failed in terrain, line N: (obj)\n"},
        {[&] { objTileSlopeHeight(at, obj(7)); },
         "VERIFY failed in terrain, line N: (obj->proto())\n"},
        {[&] { mapTileSlopeHeight(at, 0, obj(7)); },
         "VERIFY failed in terrain, line N: (obj->proto())\n"},
        {[&] { objTileSlopeHeight(at, lost); },
         "VERIFY failed in terrain, line N: (obj->world())\n"},
        {[&] { checkBlocked(lost, at); }, "VERIFY failed in terrain, line N: (obj->world())\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failedCheckText(c.trigger), c.text);
}

}  // namespace
