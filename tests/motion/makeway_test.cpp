// A brother in his leader's way makes way: on open ground he steps aside,
// where trunks hem him in the two change places, a path walk waits for him
// a few frames first, and a straight walk a unit off the middle of a gap
// between trunks lines up with it and passes. A follower of the walker
// makes way, and so does a brother standing idle outside the band for the
// centre brother; anyone else stops the walk.
#include "tests/motion/motionupdatefixture.h"

namespace {

// The house's door in the village: its doorway, tile (27, 17), one tile
// wide, and a point in it beyond the door's spot.
constexpr TilePoint kBeforeTheDoor{440, 256, 0}, kInTheDoorway{440, 276, 0},
    kThroughTheDoor{440, 284, 0};

class MakeWayTest : public MotionUpdateTest {
protected:
    void SetUp() override {
        MotionUpdateTest::SetUp();
        placeFarOff();
    }
    // Tamrel's straight walk to `target`, played until he stands still.
    static int16_t walkStraight(const TilePoint& target) {
        Actor* a = actor(kTamrel);
        WaitingThread waiting(5);
        EXPECT_TRUE(MotionTask::walkToDirect(a, target));
        actorMoveTask(a)->thread = 5;
        EXPECT_GT(runUntilStill(a, 200), 0);
        return waiting.result();
    }
};

TEST_F(MakeWayTest, OnOpenGroundAFollowerOnTheGroundClickedStepsAside) {
    const TilePoint path = onGround(27, 14, actor(kTamrel));
    const TilePoint ahead = path + TilePoint{48, 0, 0};
    const struct {
        const char* who;
        uint8_t mode;
        bool reached;
        bool outsideTheBand;
    } cases[] = {{"a follower", modeFollowLeader, true, false},
                 {"a brother of the band not following", modeNormal, false, false},
                 {"a brother fighting", modeAttack, false, false},
                 {"a brother idle outside the band", modeNormal, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        place(actor(kTamrel), path);
        place(actor(kOsgarth), ahead);
        if (c.outsideTheBand)
            actor(kOsgarth)->disband();
        actor(kOsgarth)->mode = c.mode;
        EXPECT_EQ(walkStraight(ahead) == motionCompleted, c.reached);
        const TilePoint at = actor(kTamrel)->getLocation();
        EXPECT_EQ(at.u == ahead.u && at.v == ahead.v, c.reached) << at.u << ", " << at.v;
    }
}

// Through the open door a straight walk passes only along the doorway's
// middle: one a unit off it lines up with its target, and a follower who
// stands in the doorway, with no room to step aside, changes places.
TEST_F(MakeWayTest, AStraightWalkPassesTheOpenDoorwayOffItsMiddleOrPastAFollowerInIt) {
    const struct {
        const char* what;
        TilePoint from;
        bool osgarthInTheDoorway;
        uint8_t mode;
        bool outsideTheBand, inTheHouse;
    } cases[] = {
        {"a unit off the middle", kBeforeTheDoor + TilePoint{1, 8, 0}, false, modeFollowLeader,
         false, true},
        {"a follower in the doorway", kBeforeTheDoor, true, modeFollowLeader, false, true},
        {"a brother not following in the doorway", kBeforeTheDoor, true, modeNormal, false, false},
        {"a brother idle outside the band in the doorway", kBeforeTheDoor, true, modeNormal, true,
         true},
    };
    openTheDoor();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        placeFarOff();
        place(actor(kTamrel), c.from);
        if (c.osgarthInTheDoorway)
            place(actor(kOsgarth), kInTheDoorway);
        if (c.outsideTheBand)
            actor(kOsgarth)->disband();
        actor(kOsgarth)->mode = c.mode;
        walkStraight(kThroughTheDoor);
        EXPECT_EQ(actor(kTamrel)->IDParent() == WorldBaseID + 1, c.inTheHouse);
    }
}

// A path walk to the middle of a tile of the village's path, a follower
// straight ahead of it on open ground, 17 units off: the walk waits for him
// four frames, and on the fifth he makes way. Standing nearer the point it
// heads for, he changes places with the walker; standing as near as the
// walker (9 units), on the point's far side, a change would only set the
// walker down past it, and he steps aside.
TEST_F(MakeWayTest, APathWalkWaitsForAFollowerInItsWayAndThenHeMakesWay) {
    const TilePoint middle = onGround(27, 14, actor(kTamrel));
    const struct {
        const char* where;
        TilePoint walker, follower;
        bool changePlaces;
    } cases[] = {{"nearer the point", {-10, 0, 0}, {7, 0, 0}, true},
                 {"as near as the walker, past the point", {-9, 0, 0}, {8, 2, 0}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        placeFarOff();
        Actor* a = actor(kTamrel);
        Actor* follower = actor(kOsgarth);
        place(a, middle + c.walker);
        const TilePoint before = middle + c.follower;
        place(follower, before);
        follower->mode = modeFollowLeader;
        ASSERT_EQ(follower->getLeader(), a);
        ASSERT_TRUE(MotionTask::walkTo(a, middle));
        int frames = 0;
        while (frames < 20 && follower->getLocation() == before) {
            frame();
            ++frames;
        }
        EXPECT_EQ(frames, 5) << "four frames waited";
        EXPECT_EQ(a->getLocation() == before, c.changePlaces);
        actorMoveTask(a)->remove();
    }
}

}  // namespace
