#include "objects/store/references.h"

#include "tests/objects/objfixture.h"

namespace {

bool operator==(const TileRegion& a, const TileRegion& b) {
    return a.min == b.min && a.max == b.max;
}

}  // namespace

// A place lies on a world's map exactly where holding it there leaves it: on
// the fixture's map (2048 units wide) from 0 to 2047, and anywhere in a world
// whose map has no size, which bounds no place.
TEST_F(ObjectTest, APlaceIsOnTheMapWhereHoldingLeavesIt) {
    struct Case {
        TilePoint p;
        bool onMap;
        TilePoint held;
    } cases[] = {
        {{0, 2047, 5}, true, {0, 2047, 5}},
        {{-1, 100, 0}, false, {0, 100, 0}},
        {{100, 2048, 0}, false, {100, 2047, 0}},
        {{-32768, 32767, -32768}, false, {0, 2047, -32768}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isOnMap(*world(), c.p), c.onMap) << c.p.u << "," << c.p.v;
        EXPECT_EQ(heldOnMap(*world(), c.p), c.held) << c.p.u << "," << c.p.v;
    }
    GameWorld sizeless;
    for (const Case& c : cases) {
        EXPECT_TRUE(isOnMap(sizeless, c.p)) << c.p.u << "," << c.p.v;
        EXPECT_EQ(heldOnMap(sizeless, c.p), c.p) << c.p.u << "," << c.p.v;
    }
}

// A rectangle keeps its part on the map, its max corner left out; one with
// no part there is held to the map's nearest cell by a save, and is no
// rectangle for an order, which keeps it as it was.
TEST_F(ObjectTest, ARectangleIsHeldByItsFirstAndLastPoint) {
    GameObject* holder = place(4, 0, kWorld, {100, 100, 0});
    struct Case {
        TileRegion r;
        TileRegion held;
        bool hasPart;
    } cases[] = {
        {{{10, 10, 0}, {2048, 20, 0}}, {{10, 10, 0}, {2048, 20, 0}}, true},
        {{{-5, 10, 0}, {2100, 20, 0}}, {{0, 10, 0}, {2048, 20, 0}}, true},
        {{{2100, 2100, 0}, {2200, 2200, 0}}, {{2047, 2047, 0}, {2048, 2048, 0}}, false},
        {{{-9, 10, 0}, {0, 20, 0}}, {{0, 10, 0}, {1, 20, 0}}, false},
        {{{10, 10, 0}, {10, 20, 0}}, {{10, 10, 0}, {10, 20, 0}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(heldRegionOnMap(*world(), c.r) == c.held) << c.r.min.u << "," << c.r.max.u;
        TileRegion r = c.r;
        EXPECT_EQ(holdRegionOnMap(holder, r), c.hasPart) << c.r.min.u << "," << c.r.max.u;
        EXPECT_TRUE(r == (c.hasPart ? c.held : c.r)) << c.r.min.u << "," << c.r.max.u;
    }
}
