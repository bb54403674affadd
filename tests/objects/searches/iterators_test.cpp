/*
 * Checks which sectors a search area covers and which objects the iterators return, in which
 * order. Objects are set at chosen coordinates in a world of 4 by 4 sectors, each 512 units wide,
 * and an iterator is then run to its end and its ids compared with a list. Where the order matters
 * the list is compared as it comes; elsewhere it is sorted first. Coordinates sit on or just
 * beside a limit, so a change from an inclusive to an exclusive comparison shows up.
 */
#include "objects/searches/iterators.h"
#include "objects/searches/shapeiterators.h"
#include "objects/store/objectstate.h"

#include <algorithm>

#include "tests/objects/objfixture.h"

namespace {

// Runs first and then next until Nothing comes back. At each step the object pointer handed out
// must belong to the returned id.
std::vector<ObjectID> walk(ObjectIterator& it) {
    std::vector<ObjectID> ids;
    GameObject* o = nullptr;
    for (ObjectID id = it.first(&o); id != Nothing; id = it.next(&o)) {
        EXPECT_EQ(o, GameObject::objectAddress(id));
        ids.push_back(id);
    }
    return ids;
}

// Takes its own copy, for tests that care which objects are found but not in what order the
// sectors yield them.
std::vector<ObjectID> sorted(std::vector<ObjectID> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

TEST(SectorRegion, AroundAndBetweenClampToTheArray) {
    // The maximum is exclusive. Around (600, 100) with radius 100, u runs from 500 to 700, which
    // is sectors 0 and 1, so the maximum is 2. A minimum equal to the maximum, as in the last two
    // cases, is an empty region.
    struct Case {
        TilePoint centre;
        int16_t r;
        SectorPoint min, max;
    } cases[] = {
        {{600, 100, 0}, 100, {0, 0}, {2, 1}},
        {{10, 2040, 0}, 50, {0, 3}, {1, 4}},       // clamped at both edges
        {{32700, 32700, 0}, 200, {4, 4}, {4, 4}},  // no 16-bit wrap
        {{-32768, -32768, 0}, 200, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SectorPoint min{}, max{};
        sectorRegionAround(4, c.centre, c.r, min, max);
        EXPECT_EQ(min.u, c.min.u) << c.centre.u;
        EXPECT_EQ(min.v, c.min.v) << c.centre.u;
        EXPECT_EQ(max.u, c.max.u) << c.centre.u;
        EXPECT_EQ(max.v, c.max.v) << c.centre.u;
    }
    SectorPoint min{}, max{};
    // The low corner rounds down and the high corner rounds up: 513 reaches into sector 1, so the
    // maximum u is 2, while 1024 ends exactly at sector 2 and adds nothing. The -10 is clamped to
    // 0.
    sectorRegionBetween(4, {-10, 512, 0}, {513, 1024, 0}, min, max);
    EXPECT_EQ((std::vector<int>{min.u, min.v, max.u, max.v}), (std::vector<int>{0, 1, 2, 2}));
}

TEST_F(ObjectTest, SectorWalkVisitsEverySectorOnceInVThenUOrder) {
    place(4, 0, kWorld, {600, 10, 0});  // sector (1, 0)
    place(5, 0, kWorld, {10, 600, 0});  // sector (0, 1)
    place(6, 0, kWorld, {20, 620, 0});  // sector (0, 1), head
    place(7, 0, kWorld, {2000, 2000, 0});
    SectorRegionObjectIterator all(world());
    // Sector (0, 1) comes before (1, 0), so v runs fastest. Within a sector the object placed last
    // comes first, hence 6 before 5.
    EXPECT_EQ(walk(all), (std::vector<ObjectID>{6, 5, 4, 7}));
    // The region has no width in u, so object 4 in sector (1, 0) is not found.
    SectorRegionObjectIterator empty(world(), {1, 0}, {1, 4});
    EXPECT_EQ(walk(empty), std::vector<ObjectID>{});
}

TEST_F(ObjectTest, CircularIncludesTheRadiusAndRingItsInnerEdge) {
    // Circle and ring measure distance as the larger difference plus half the smaller, in whole
    // numbers: a v difference of 1 adds 0 and one of 2 adds 1. The diamond adds both differences
    // in full, so object 12 is at 90 for the circle but at 120 for the diamond. The limits
    // themselves count as inside, including both edges of the ring.
    const TilePoint centre{1000, 1000, 0};
    place(4, 0, kWorld, {1100, 1000, 0});   // 100
    place(5, 0, kWorld, {1100, 1001, 0});   // 100 + 0
    place(6, 0, kWorld, {1100, 1002, 0});   // 101
    place(7, 0, kWorld, {1000, 1099, 0});   // 99
    place(8, 0, kWorld, {1200, 1000, 0});   // 200
    place(9, 0, kWorld, {1150, 1100, 0});   // 150 + 50
    place(10, 0, kWorld, {1201, 1000, 0});  // 201
    place(11, 0, kWorld, {1000, 901, 0});   // 99, the diamond's 0 + 99
    place(12, 0, kWorld, {1060, 940, 0});   // 60 + 30, the diamond's 60 + 60
    CircularObjectIterator circle(world(), centre, 100);
    EXPECT_EQ(sorted(walk(circle)), (std::vector<ObjectID>{4, 5, 7, 11, 12}));
    RingObjectIterator ring(world(), centre, 200, 100);
    EXPECT_EQ(sorted(walk(ring)), (std::vector<ObjectID>{4, 5, 6, 8, 9}));
    ManhattanObjectIterator diamond(world(), centre, 102);
    EXPECT_EQ(sorted(walk(diamond)), (std::vector<ObjectID>{4, 5, 6, 7, 11}));
    int16_t dist = -1;
    GameObject* o = nullptr;
    // A radius of 0 still finds an object exactly at the centre. The distance starts at -1 so that
    // the 0 is seen to be written.
    CircularObjectIterator near(world(), {1100, 1000, 0}, 0);
    EXPECT_EQ(near.first(&o, dist), 4);
    EXPECT_EQ(dist, 0);
}

TEST_F(ObjectTest, RadialSearchNearTheEdgeStaysInTheArray) {
    // Lies outside the low edge, yet the search finds it through the edge sector: its distance is
    // 20 + 5 / 2 = 22, within 30.
    place(4, 0, kWorld, {-20, 5, 0});
    place(5, 0, kWorld, {2040, 2040, 0});
    CircularObjectIterator low(world(), {0, 0, 0}, 30);
    EXPECT_EQ(walk(low), std::vector<ObjectID>{4});
    CircularObjectIterator edge(world(), {2047, 2047, 0}, 20);
    EXPECT_EQ(walk(edge), std::vector<ObjectID>{5});
    // A centre beyond the far edge covers no sector at all.
    CircularObjectIterator beyond(world(), {4900, 4900, 0}, 200);
    EXPECT_EQ(walk(beyond), std::vector<ObjectID>{});
}

TEST_F(ObjectTest, RectangleExcludesItsMaximum) {
    place(4, 0, kWorld, {100, 100, 0});
    place(5, 0, kWorld, {200, 100, 0});
    place(6, 0, kWorld, {100, 200, 0});
    place(7, 0, kWorld, {199, 199, 0});
    // Objects 5 and 6 each touch the maximum on one axis only, which is enough to leave them out;
    // the minimum corner itself is inside.
    RectangularObjectIterator box(world(), {100, 100, 0}, {200, 200, 0});
    EXPECT_EQ(sorted(walk(box)), (std::vector<ObjectID>{4, 7}));
}

TEST_F(ObjectTest, ContainerWalks) {
    place(4, 1, kWorld, {100, 100, 0});  // chest
    ContainerIterator none(obj(4));
    EXPECT_EQ(walk(none), std::vector<ObjectID>{});
    place(9, 0, 4, {0, 3, 1});  // after the bag
    place(5, 1, 4, {0, 0, 1});  // bag
    place(6, 0, 5, {0, 0, 1});
    place(7, 0, 5, {0, 1, 1});
    ContainerIterator direct(obj(4));
    EXPECT_EQ(walk(direct), (std::vector<ObjectID>{5, 9}));
    RecursiveContainerIterator deep(obj(4));
    // A container comes before its contents, and those before its next sibling: the bag, then 7
    // and 6 with the latest placed first, then 9.
    EXPECT_EQ(walk(deep), (std::vector<ObjectID>{5, 7, 6, 9}));
}

TEST_F(ObjectTest, TriangleAndQuadKeepTheObjectsInsideTheirEdges) {
    place(4, 0, kWorld, {110, 110, 0});  // inside both
    place(5, 0, kWorld, {190, 190, 0});  // beyond the triangle's slanted edge
    place(6, 0, kWorld, {190, 105, 0});  // inside both
    place(7, 0, kWorld, {300, 300, 0});  // outside the bounding box
    // The slanted edge runs where u + v is 300. Object 6 at 295 is inside and object 5 at 380 is
    // not, though both are within the bounding box.
    TriangleObjectIterator triangle(world(), {100, 100, 0}, {201, 201, 0}, {100, 100, 0},
                                    {200, 100, 0}, {100, 200, 0});
    EXPECT_EQ(sorted(walk(triangle)), (std::vector<ObjectID>{4, 6}));
    QuadObjectIterator quad(world(), {100, 100, 0}, {201, 201, 0}, {150, 150, 0}, {100, 100, 0},
                            {200, 100, 0}, {200, 200, 0}, {100, 200, 0});
    EXPECT_EQ(sorted(walk(quad)), (std::vector<ObjectID>{4, 5, 6}));
}

TEST_F(ObjectTest, ActiveRegionsVisitSharedSectorsOnceAndStayInTheArray) {
    place(4, 0, kWorld, {100, 100, 0});    // sector (0, 0): region 0 only
    place(5, 0, kWorld, {600, 600, 0});    // sector (1, 1): both regions
    place(6, 0, kWorld, {1100, 1100, 0});  // sector (2, 2): region 1 only
    place(7, 0, kWorld, {1900, 100, 0});   // sector (3, 0): no region
    // Region bounds are sectors with an exclusive maximum. This one covers 0 and 1 on each axis
    // once the -1 is cut off, and so shares sector (1, 1) with the next region.
    activeRegionList[0] = {
        StoredID(Nothing), {}, StoredID(kWorld), {-1, -1, 0}, {2, 2, 0}};  // reaches outside
    activeRegionList[1] = {StoredID(Nothing), {}, StoredID(kWorld), {1, 1, 0}, {3, 3, 0}};
    activeRegionList[2] = {StoredID(Nothing), {}, StoredID(Nothing), NowherePoint, NowherePoint};
    ActiveRegionObjectIterator it;
    EXPECT_EQ(walk(it), (std::vector<ObjectID>{4, 5, 6}));
    // The bounds are left as they were: a region that names no world is skipped whatever its
    // bounds say.
    activeRegionList[0].worldID = Nothing;
    activeRegionList[1].worldID = Nothing;
    ActiveRegionObjectIterator none;
    EXPECT_EQ(walk(none), std::vector<ObjectID>{});
}
