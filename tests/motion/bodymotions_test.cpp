// Ladders, turns and waits.
#include "objects/neighbours/actors.h"
#include "tests/motion/motionupdatefixture.h"

namespace {

// The lawn's tile made a ladder 64 high for a while, the ladder on the
// sixteenths of its mask.
class LadderTest : public MotionUpdateTest {
protected:
    // Searches the layers of the metatile under kTile for the first drawable platform that yields
    // a tile. For kTile (33, 12) the metatile is (4, 1), its origin (32, 8) and the tile within it
    // (1, 4). The tile is copied before a test changes it.
    void SetUp() override {
        MotionUpdateTest::SetUp();
        MetaTile* meta = mapList[0].lookupMeta({kTile.u >> 3, kTile.v >> 3});
        const TileCoords origin{int16_t(kTile.u & ~7), int16_t(kTile.v & ~7)};
        for (int16_t layer = 0; layer < maxPlatforms && !lawn; layer++) {
            Platform* platform = meta->fetchPlatform(0, layer);
            int16_t h, flags;
            if (platform && (platform->flags & Platform::kDrawable))
                lawn = platform->fetchTile(0, {int16_t(kTile.u & 7), int16_t(kTile.v & 7)}, origin,
                                           h, flags);
        }
        ASSERT_NE(lawn, nullptr);
        saved = *lawn;
    }
    // GoogleTest runs this even when the assertion in SetUp failed, so lawn may still be null
    // here.
    void TearDown() override {
        if (lawn)
            *lawn = saved;
        MotionUpdateTest::TearDown();
    }
    void makeLadder(uint16_t mask) {
        lawn->terrainA = 11;
        lawn->terrainMask = mask;
        lawn->terrainHeight = 64;
    }

    static constexpr TileCoords kTile{33, 12};
    TileInfo* lawn = nullptr;
    TileInfo saved{};
};

TEST_F(LadderTest, TheCentreActorIsPutOnALadderFacingItsWallAndClimbsIt) {
    Actor* a = actor(kBrother);
    ASSERT_EQ(getCenterActor(), a);
    // The tile's low corner in points, 16 to a tile: (528, 192). The radius is the distance the
    // actor's middle keeps from the wall he climbs.
    const int16_t u = kTile.u * 16, v = kTile.v * 16, r = a->proto()->radius;
    const struct {
        uint16_t mask;
        uint8_t facing;
        TilePoint stand;
    } cases[] = {
        {0xF000, 7, {int16_t(u + 16 - r), int16_t(v + 8), 0}},
        {0x000F, 3, {int16_t(u + r), int16_t(v + 8), 0}},
        {0x8888, 1, {int16_t(u + 8), int16_t(v + 16 - r), 0}},
        {0x0660, 5, {int16_t(u + 8), int16_t(v + r), 0}},
    };
    // Each hex digit of a mask is a quarter of the tile along u, the lowest digit nearest, and the
    // bits in a digit run along v. So 0xF000 is the strip at the far u edge, with the actor facing
    // 7, and 0x8888 the strip at the far v edge, facing 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        makeLadder(c.mask);
        // Back to the ground two tiles away before each case, so that the stand checked below
        // comes from this mask and not from the last one.
        place(a, onGround(kTile.u, kTile.v - 2, a));
        EXPECT_TRUE(centreActorLadderTest(a, {int16_t(u + 8), int16_t(v + 8), 0}));
        EXPECT_EQ(a->currentFacing, c.facing);
        EXPECT_EQ(a->getLocation(), c.stand);
        ASSERT_NE(actorMoveTask(a), nullptr);
        EXPECT_EQ(actorMoveTask(a)->motionType, motionClimbUp);
        actorMoveTask(a)->remove();
    }
    // Up the ladder 6 a frame to its top, then off it onto the ground.
    makeLadder(0xF000);
    centreActorLadderTest(a, {int16_t(u + 8), int16_t(v + 8), 0});
    int16_t top = 0;
    EXPECT_GT(runUntilStill(a, 40, [&] { top = std::max(top, a->getLocation().z); }), 0);
    // Climbing from 0 in steps of 6, the highest point is 60 or 66; the bounds take either, but
    // not a further step past the top.
    EXPECT_GE(top, 60);
    EXPECT_LT(top, 64 + 6);
    EXPECT_EQ(a->getLocation().z, objTileSlopeHeight(a->getLocation(), a));
}

TEST_F(MotionUpdateTest, TurnsAndWaitsTakeTheirFrames) {
    Actor* a = actor(kBrother);
    place(a, onGround(33, 14, a));
    a->currentFacing = 1;
    MotionTask::turn(a, 4);
    // Three eighths, then the turn is done.
    EXPECT_EQ(runUntilStill(a, 10), 4);
    // From 1 to 4 is three steps of one eighth; the fourth frame counted above is the one that
    // ends the turn.
    EXPECT_EQ(a->currentFacing, 4);
    // Four apart turn downward.
    MotionTask::turn(a, 0);
    frame();
    EXPECT_EQ(a->currentFacing, 3);
    // Started while the turn toward 0 is unfinished, so the wait takes the turn's place, and the
    // six frames are counted from here.
    MotionTask::wait(a);
    EXPECT_EQ(runUntilStill(a, 10), 6);
}

}  // namespace
