/*
 * Checks which roof lies over a point or an object, whether an object's roof is the one left out
 * of the picture, and whether two objects share a roof. Roof id 0 means no roof, and ripRoofID is
 * the shared state that the second test sets before each group of checks.
 */
#include <gtest/gtest.h>

#include "tests/world/roofworld.h"
#include "world/view/roofs.h"

namespace {

using RoofTest = RoofWorldTest;

// Units 520 are the middle of the first tile of metatile 4; 512 + 64 lies
// between its cells 3 and 4.
TEST_F(RoofTest, TheRoofOverAPointIsThatOfItsWholeFootprint) {
    const struct {
        TilePoint at;
        int16_t roof;
        const char* why;
    } cases[] = {
        {{520, 520, 0}, 7, "under the house's roof, over its walls"},
        {{520, 520, 31}, 7, "the roof 33 units above"},
        {{520, 520, 32}, 0, "the roof only 32 units above"},
        {{520, 600, 0}, 0, "in the house where it has no roof"},
        {{520, 576, 0}, 0, "half under the roof"},
        {{600, 648, 0}, 5, "under two roofs: the lowest counts"},
        {{600, 704, 0}, 6, "half under the lower roof, half under the higher only"},
        {{600, 776, 0}, 4, "a roof that is not drawn is none"},
        {{200, 200, 0}, 0, "in the open"},
        {{-50, 200, 0}, 0, "beyond the map"},
    };
    for (const auto& c : cases) {
        // The lookup by point on map 0 and the lookup through an object placed there must agree.
        EXPECT_EQ(locRoofID(0, c.at), c.roof) << c.why;
        GameObject obj = inWorld(c.at);
        EXPECT_EQ(objRoofID(&obj), c.roof) << c.why;
    }
}

TEST_F(RoofTest, AnObjectsRoofIsRippedWhenItIsTheRoofLeftOut) {
    GameObject inside = inWorld({520, 520, 0});
    GameObject inside2 = inWorld({620, 540, 0});
    GameObject open = inWorld({200, 200, 0});
    GameObject open2 = inWorld({600, 600, 0});
    // Its location is under roof 7, but it is not made by inWorld, so the location alone must not
    // give it a roof.
    GameObject nowhere;
    nowhere.location = {520, 520, 0};

    ripRoofID = 0;
    EXPECT_FALSE(objRoofRipped(&inside));
    EXPECT_TRUE(objRoofRipped(&open));
    // Its roof id and ripRoofID are both 0 here, yet the answer is no: equal ids are not enough.
    EXPECT_FALSE(objRoofRipped(&nowhere));
    ripRoofID = 7;
    EXPECT_TRUE(objRoofRipped(&inside));
    EXPECT_FALSE(objRoofRipped(&open));
    EXPECT_FALSE(objRoofRipped(&nowhere));
    EXPECT_EQ(objRoofID(&nowhere), 0);

    EXPECT_TRUE(underSameRoof(&inside, &inside2));
    // Two objects without a roof count as sharing one.
    EXPECT_TRUE(underSameRoof(&open, &open2));
    EXPECT_FALSE(underSameRoof(&inside, &open));
}

}  // namespace
