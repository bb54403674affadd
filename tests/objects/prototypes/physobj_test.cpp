#include "tests/objects/tangible.h"
#include "tests/support/motion/motions.h"

namespace {

using PhysicalObjectTest = TangibleTest;

TEST_F(PhysicalObjectTest, TakingPutsTheObjectOnThePointerWhereItStays) {
    place(5, rock, kWorld, {1010, 1000, 0});
    ASSERT_TRUE(proto(5)->take(5, kActor, 1));
    EXPECT_EQ(mouseInfo.getObjectId(), 5);
    EXPECT_EQ(mouseInfo.intent, intentHolding);
    EXPECT_EQ(obj(5)->getFullLocation().context, kWorld);
}

TEST_F(PhysicalObjectTest, ADropReachesHalfASectorFromTheActorInItsWorld) {
    place(5, rock, kActor, {0, 0, 1});
    place(6, chest, kWorld, {900, 900, 0});
    struct Case {
        Location loc;
        bool allowed;
    };
    const Case cases[] = {
        {{{1512, 1000, 0}, kWorld}, true},
        {{{1513, 1000, 0}, kWorld}, false},
        {{{1400, 1226, 0}, kWorld}, false},  // octagonal: 400 + 226 / 2
        {{{1400, 1224, 0}, kWorld}, true},
        {{{1000, 1000, 500}, kWorld}, true},
        {{{0, 0, 0}, 6}, true},  // into a container: anywhere
    };
    for (const Case& c : cases)
        EXPECT_EQ(proto(5)->canDropAt(5, kActor, c.loc), c.allowed) << c.loc.u << "," << c.loc.v;
    // An actor inside something cannot drop into the world.
    obj(kActor)->move({{0, 0, 1}, 6});
    EXPECT_FALSE(proto(5)->canDropAt(5, kActor, {{1000, 1000, 0}, kWorld}));
}

TEST_F(PhysicalObjectTest, DroppingPartOfAStackNearbyLeavesTheRestWhereItWas) {
    stack(5, arrow, kWorld, {1004, 1000, 0}, 10);
    const Location there{{1010, 1010, 0}, kWorld};
    EXPECT_FALSE(proto(5)->drop(5, kActor, there, 0));
    EXPECT_EQ(obj(5)->massCount, 10);

    ASSERT_TRUE(proto(5)->drop(5, kActor, there, 3));
    EXPECT_EQ(obj(5)->massCount, 3);
    EXPECT_EQ(obj(5)->getLocation(), there);
    EXPECT_TRUE(obj(5)->objectFlags & isExpendable);
    GameObject* rest = nullptr;
    for (ObjectID id : chain(world()->getSector(1, 1)->first))
        if (id != 5 && obj(id)->protoNum == arrow)
            rest = obj(id);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->massCount, 7);
    EXPECT_EQ(rest->getLocation(), (TilePoint{1004, 1000, 0}));
}

TEST_F(PhysicalObjectTest, AnObjectOutOfReachIsThrownFromBesideTheActor) {
    place(5, rock, kActor, {0, 0, 1})->objectFlags = isImportant;
    const Location far{{1100, 1000, 0}, kWorld};
    ASSERT_TRUE(proto(5)->drop(5, kActor, far, 1));
    // Toward +u, the actor's radius and the rock's out, half the actor's height up.
    EXPECT_EQ(obj(5)->getFullLocation().context, kWorld);
    EXPECT_EQ(obj(5)->getLocation(), (TilePoint{1012, 1000, 20}));
    EXPECT_FALSE(obj(5)->objectFlags & isExpendable);
    EXPECT_EQ(flightEnd(obj(5)), (TilePoint{1100, 1000, 0}));
}

TEST_F(PhysicalObjectTest, LeavingAnActiveItemTriggersIt) {
    GameObject* r = place(5, rock, kWorld, {1004, 1000, 0});
    r->currentTAG = 12;
    ASSERT_TRUE(proto(5)->drop(5, kActor, {{1010, 1000, 0}, kWorld}, 1));
    EXPECT_EQ(ActiveItemID(r->currentTAG), NoActiveItem);  // a packed field: by value
}

TEST_F(PhysicalObjectTest, ADropOnAnActiveItemLandsTheObjectAndOffersItToTheItem) {
    place(5, rock, kActor, {0, 0, 1});
    ASSERT_TRUE(proto(5)->dropOnTAI(5, kActor, 12, {{1010, 1000, 0}, kWorld}, 1));
    EXPECT_EQ(obj(5)->getFullLocation().context, kWorld);
    // No map is loaded: an item that is not there does not take it.
    EXPECT_EQ(ActiveItemID(obj(5)->currentTAG), NoActiveItem);
    EXPECT_FALSE(proto(5)->dropOnTAI(5, kActor, 12, {{1600, 1000, 0}, kWorld}, 1));
}

TEST_F(PhysicalObjectTest, AStackDroppedOnItsLikeInAContainerMerges) {
    place(4, chest, kWorld, {1010, 1000, 0});
    stack(5, arrow, 4, {0, 0, 1}, 5);
    stack(6, arrow, 4, {1, 0, 1}, 3);
    ASSERT_TRUE(proto(6)->dropOn(6, kActor, 5, 3));
    EXPECT_EQ(obj(5)->massCount, 8);
    EXPECT_EQ(chain(obj(4)->childID), std::vector<ObjectID>{5});
}

TEST_F(PhysicalObjectTest, AStruckObjectTakesTheStrikingObjectsDamage) {
    place(5, rock, kWorld, {1010, 1000, 0});
    place(6, sword, kActor, {0, 0, 1});
    objectProto(sword)->weaponEffect = 9;
    obj(5)->hitPoints = 40;
    EXPECT_TRUE(proto(5)->acceptStrike(5, kActor, 6, 1));
    // The effects are those of the list the index names, which are read with
    // the data file: none here, so the rock is untouched (tests/magic strikes
    // with the demo's lists).
    EXPECT_EQ(obj(5)->hitPoints, 40);
    EXPECT_EQ(obj(5)->getLocation(), (TilePoint{1010, 1000, 0}));
}

// Reach is 24 units beyond the actor's box (radius 8): the object is laid
// down there, one unit further it is thrown.
TEST_F(PhysicalObjectTest, ADropWithinReachIsLaidDownAndOneUnitFurtherThrown) {
    for (const int16_t u : {int16_t(1032), int16_t(1033)}) {
        place(5, rock, kActor, {0, 0, 1});
        const Location loc{{u, 1000, 0}, kWorld};
        ASSERT_TRUE(proto(5)->drop(5, kActor, loc, 1)) << u;
        const bool thrown = u == 1033;
        EXPECT_EQ(obj(5)->getLocation() == loc, !thrown) << u;
        EXPECT_EQ(flightEnd(obj(5)), (thrown ? TilePoint{1033, 1000, 0} : NowherePoint)) << u;
        obj(5)->unlinkFromParent();
    }
}

TEST_F(PhysicalObjectTest, DeletingTheHeldObjectReturnsThePointerToNormal) {
    place(5, rock, kWorld, {1010, 1000, 0});
    place(6, rock, kWorld, {1020, 1000, 0});
    ASSERT_TRUE(proto(5)->take(5, kActor, 1));
    obj(6)->deleteObject();
    EXPECT_EQ(mouseInfo.getObjectId(), 5);
    obj(5)->deleteObject();
    EXPECT_EQ(mouseInfo.getObjectId(), Nothing);
    EXPECT_NE(mouseInfo.intent, intentHolding);
}

}  // namespace
