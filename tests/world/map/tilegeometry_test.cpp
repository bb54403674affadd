/*
 * Pins the integer arithmetic of the map's geometry with worked values: directions, heights within
 * a tile, length estimates, the projection to the screen and back, and the operators on points. No
 * test needs a fixture or a loaded map. Many expected values rest on 16-bit wrapping or on how a
 * quotient or shift rounds, so a wider type or another rounding would change them.
 */
#include "world/map/tilegeometry.h"

#include <gtest/gtest.h>

namespace {

// Directions run from 0 for +u +v through 1 for +v round to 7 for +u. A component more than twice
// the other takes the axis: (10, 4) gives 7, as 10 > 8. Exact ties are not symmetric: (2, 1) goes
// to the axis, (1, 2) to the diagonal. In the wrapping case 30000 doubles to 60000 - 65536 =
// -5536, so u counts as negative.
TEST(TileGeometryTest, DirectionsFollowTheTwoToOneRuleWithItsTies) {
    const struct {
        int16_t u, v, direction;
    } cases[] = {
        {0, 0, 5},   {2, 1, 7},    {1, 2, 0},    {1, 1, 0},     {-1, 0, 3},  // ties and zero
        {10, 10, 0}, {0, 10, 1},   {-10, 10, 2}, {-10, 0, 3},   {-10, -10, 4},
        {0, -10, 5}, {10, -10, 6}, {10, 0, 7},   {10, 4, 7},    {4, 10, 1},
        {-10, 4, 3}, {-4, -10, 5}, {10, -4, 7},  {30000, 0, 4}, {0, -30000, 2},
    };
    // The doubled components are formed in 16 bits: past 16383 they wrap, as
    // the last two cases show.
    for (const auto& c : cases)
        EXPECT_EQ(vectorDirection({c.u, c.v, 99}), c.direction) << c.u << ", " << c.v;
}

TEST(TileGeometryTest, HeightsInsideATileBlendTheCorners) {
    // A flat tile gives its corner height as it is, also at 128 and above,
    // where the blend would wrap.
    for (const uint8_t h : {40, 128, 255}) {
        // The blend's weights add up to 256, and 128 * 256 = 32768 is already one past the 16-bit
        // range.
        const uint8_t flat[4] = {h, h, h, h};
        for (int16_t u = 0; u < 16; u += 5)
            for (int16_t v = 0; v < 16; v += 3)
                EXPECT_EQ(interpolatedTileHeight({u, v}, flat), h) << u << ", " << v;
    }
    // Corners run round the tile: 0 at the origin, 1 at the far u, 2 opposite, 3 at the far v.
    // This slope therefore rises with u alone, and (8, 3) gives 8.
    const uint8_t slope[4] = {0, 16, 16, 0};
    EXPECT_EQ(interpolatedTileHeight({8, 3}, slope), 8);
    EXPECT_EQ(interpolatedTileHeight({0, 0}, slope), 0);
    const uint8_t corners[4] = {10, 20, 30, 40};
    EXPECT_EQ(interpolatedTileHeight({0, 0}, corners), 10);
    // The weights are 1, 15, 225 and 15: 10 + 300 + 6750 + 600 = 7660, and 7660 >> 8 = 29.
    EXPECT_EQ(interpolatedTileHeight({15, 15}, corners), 29);
    // The blend is held in 16 bits: corners above 127 wrap it.
    const uint8_t steep[4] = {200, 200, 200, 0};
    // Three corners of 200 at weight 64 make 38400, which wraps to -27136 and gives -106.
    EXPECT_EQ(interpolatedTileHeight({8, 8}, steep), int16_t(38400 - 65536) >> 8);
}

TEST(TileGeometryTest, QuickLengthsTakeTheLargerPlusHalfTheRest) {
    // The smaller two are added before halving: 3 + (3 + 3) / 2 = 6, where halving each alone
    // would give 5.
    EXPECT_EQ(quickMagnitude({3, 3, 3}), 6);
    EXPECT_EQ(quickMagnitude({0, 0, 5}), 5);
    EXPECT_EQ(quickMagnitude({-8, 2, 4}), 11);
    EXPECT_EQ(quickMagnitude({2, -8, 4}), 11);
    EXPECT_EQ(quickDistance2D({-10, 3}), 11);
    EXPECT_EQ(quickDistance2D({3, -10}), 11);
    EXPECT_EQ(quickDistance2D({7, 7}), 10);
    // The plane's estimate leaves the height out, and wraps in 16 bits.
    EXPECT_EQ(distance2D({-10, 3, 500}), 11);
    EXPECT_EQ(distance2D({100, 40, 0}, {110, 37, -500}), 11);
    // The difference of 64000 wraps to -1536, and its size is taken after that.
    EXPECT_EQ(distance2D({-32000, 0, 0}, {32000, 0, 0}), 1536);
    // In 32 bits nothing wraps: 100000 + 50001 / 2 = 125000.
    EXPECT_EQ(quickMagnitude32(-100000, 50001), 125000);
}

TEST(TileGeometryTest, LineDistanceMeasuresFromTheSegmentWithinItsBand) {
    const TilePoint a{100, 100, 0}, alongU{300, 100, 0}, diagonal{300, 200, 0};
    EXPECT_EQ(lineDistance({200, 100, 0}, a, alongU), 0);
    EXPECT_EQ(lineDistance({200, 130, 0}, a, alongU), 30);
    EXPECT_EQ(lineDistance({35, 100, 0}, a, alongU), 0x7fff);  // 65 before the start
    // 64 before the start is still inside the band, and the overshoot adds nothing to the
    // distance.
    EXPECT_EQ(lineDistance({36, 100, 0}, a, alongU), 0);
    EXPECT_EQ(lineDistance({200, 150, 0}, a, diagonal), 0);
    // The line passes v = 150 at u = 200, so 20 is the gap along v, not the shorter perpendicular
    // one.
    EXPECT_EQ(lineDistance({200, 170, 0}, a, diagonal), 20);
    // A segment walked backwards is the same segment.
    EXPECT_EQ(lineDistance({200, 170, 0}, diagonal, a), 20);
    // A single point measures along u.
    EXPECT_EQ(lineDistance({110, 140, 0}, a, a), 10);
}

// On the picture u runs right and up, v runs left and up, and z lifts a point one line a unit. The
// origin is thus at the bottom middle and the far corner at the top middle.
TEST(TileGeometryTest, TheProjectionPutsTheMapsCornersOnItsPicture) {
    const int16_t size = 4;  // metatiles
    const int32_t h = size * 256;
    const int16_t far = size * kMetaTileUnits;
    const struct {
        TilePoint point;
        Point16 screen;
    } cases[] = {
        {{0, 0, 0}, {int16_t(h), int16_t(h)}},
        {{far, 0, 0}, {int16_t(2 * h), int16_t(h / 2)}},
        {{0, far, 0}, {0, int16_t(h / 2)}},
        {{far, far, 0}, {int16_t(h), 0}},
        {{0, 0, 20}, {int16_t(h), int16_t(h - 20)}},
    };
    for (const auto& c : cases) {
        const Point16 p = projectToView(c.point, h, 0, 0);
        EXPECT_EQ(p.x, c.screen.x);
        EXPECT_EQ(p.y, c.screen.y);
        if (c.point.z == 0) {
            // Only ground points can be turned back, since a picture position does not tell the
            // height.
            EXPECT_EQ(pictureToGround(p.x, p.y, h), c.point);
        }
    }
    const Point16 scrolled = projectToView({0, 0, 0}, h, 300, 200);
    EXPECT_EQ(scrolled.x, h - 300);
    EXPECT_EQ(scrolled.y, h - 200);
}

TEST(TileGeometryTest, PointsComputeComponentWiseIn16Bits) {
    const TilePoint p{100, -50, 7};
    EXPECT_EQ(p + (TilePoint{1, 2, 3}), (TilePoint{101, -48, 10}));
    EXPECT_EQ(p - (TilePoint{1, 2, 3}), (TilePoint{99, -52, 4}));
    EXPECT_EQ(p * 3, (TilePoint{300, -150, 21}));
    EXPECT_EQ(p / 3, (TilePoint{33, -16, 2}));          // toward zero
    // -50 / 16 is -3.125: the shift goes down to -4, where a division would give -3.
    EXPECT_EQ(p >> kTileShift, (TilePoint{6, -4, 0}));  // arithmetic
    EXPECT_EQ(p << 1, (TilePoint{200, -100, 14}));
    EXPECT_EQ((TilePoint{32767, 0, 0}) + (TilePoint{1, 0, 0}), (TilePoint{-32768, 0, 0}));
    EXPECT_NE(p, (TilePoint{100, -50, 8}));
    EXPECT_EQ((TileCoords{1, 2}), (TileCoords{1, 2}));
    EXPECT_NE((TileCoords{1, 2}), (TileCoords{2, 1}));
}

TEST(TileGeometryTest, ExtremesChooseEachComponentOnItsOwn) {
    const TilePoint a{1, 9, 0}, b{5, 2, 0}, c{3, 3, 7}, d{-4, 10, -32768};
    // The result takes u from b, v from a and z from c, so it equals none of the three points.
    EXPECT_EQ(maxOf3(a, b, c), (TilePoint{5, 9, 7}));
    EXPECT_EQ(minOf3(a, b, c), (TilePoint{1, 2, 0}));
    // Signed comparison: -32768 is the least, 10 the most.
    EXPECT_EQ(maxOf4(a, b, c, d), (TilePoint{5, 10, 7}));
    EXPECT_EQ(minOf4(a, b, c, d), (TilePoint{-4, 2, -32768}));
    // The fourth point counts wherever it stands.
    EXPECT_EQ(maxOf4(d, a, b, c), maxOf4(a, b, c, d));
}

TEST(TileGeometryTest, ProductsWrapAndQuotientsTruncateTowardZero) {
    // A shift by one would turn -7 into -4 instead.
    EXPECT_EQ((TilePoint{-7, 7, 0}) / 2, (TilePoint{-3, 3, 0}));
    // 40000 - 65536 = -25536.
    EXPECT_EQ((TilePoint{20000, 1, 0}) * 2, (TilePoint{-25536, 2, 0}));
}

}  // namespace
