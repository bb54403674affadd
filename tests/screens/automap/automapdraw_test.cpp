/*
 * Checks the automap's geometry and drawing on made-up maps, down to single pixels. visibleRange
 * limits a view's origin and gives the metatiles to draw, drawMosaic paints their summaries into
 * an off-screen picture, and summaryCorner and autoMapPoint say where a metatile or a world point
 * must land in it. The area tests need neither map nor picture and feed areaAround raw bytes. The
 * picture starts out as colour 0, so a 0 read back means nothing was drawn there.
 */
#include "screens/automap/automapdraw.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/graphics/drawport.h"
#include "tests/screens/automap/automapmap.h"

namespace {

// Summaries of `count` metatiles: metatile k is a solid block of colour
// 100 + k, so each pixel of the picture tells which metatile put it there.
std::vector<uint8_t> solidSummaries(int count) {
    std::vector<uint8_t> out;
    // Up to 156 metatiles get a colour of their own that differs from the background: k = 155
    // gives 255, and 156 would wrap round to 0.
    for (int k = 0; k < count; ++k)
        out.insert(out.end(), kSummarySize, uint8_t(100 + k));
    return out;
}

// SetUp makes the picture but no map, so a test that draws cells calls useMap first. In a test
// that does not, block stays null and the base's TearDown leaves mapList alone.
class AutoMapDrawTest : public AutoMapMapTest {
protected:
    void SetUp() override {
        ASSERT_EQ(picture.allocMap(kAutoMapWidth, kAutoMapHeight), 0);
        picture.setColor(0);
        picture.clear();
    }
    uint8_t pixel(Point16 at) { return picture.getPixel(at); }
    void drawAll(const TilePoint& origin, const std::vector<uint8_t>& summaries) {
        // visibleRange moves the origin it is given so that the view stays on the map. It gets a
        // copy, and the mosaic is drawn from the moved origin, not the caller's.
        TilePoint view = origin;
        // The area's maximum is exclusive, while the range that comes back includes its own: a map
        // of 8 gives 0..7.
        const MetaRange whole = {{0, 0, 0}, {map.mapSize, map.mapSize, 0}};
        const MetaRange visible = visibleRange(view, whole, map.mapSize);
        drawMosaic(picture, map.mapCells(), map.mapSize, visible, view, summaries.data(),
                   int32_t(summaries.size()));
    }

    gDrawPort picture;
};

TEST_F(AutoMapDrawTest, SummariesLieFourAcrossAndTwoDownAMetatileFromTheNearCorner) {
    struct Case {
        TilePoint origin;
        int16_t u, v;
        Point16 corner;
    };
    // One step along u goes 4 pixels right and 2 up, one along v 4 left and 2 up, counted from the
    // origin's metatile at (261, 255). So (12, 21) seen from (10, 20) is 2 and 1 steps away: x =
    // 261 + 4 * (2 - 1) = 265, y = 255 - 2 * (2 + 1) = 249.
    const Case cases[] = {
        {{0, 0, 0}, 0, 0, {261, 255}},     {{0, 0, 0}, 1, 0, {265, 253}},
        {{0, 0, 0}, 0, 1, {257, 253}},     {{0, 0, 0}, 61, 0, {505, 133}},
        {{0, 0, 0}, 0, 61, {17, 133}},     {{0, 0, 0}, 61, 61, {261, 11}},
        {{10, 20, 0}, 10, 20, {261, 255}}, {{10, 20, 0}, 12, 21, {265, 249}},
    };
    for (const Case& c : cases) {
        const Point16 at = summaryCorner(c.u, c.v, c.origin);
        EXPECT_EQ(at.x, c.corner.x) << c.u << "," << c.v;
        EXPECT_EQ(at.y, c.corner.y) << c.u << "," << c.v;
    }
}

// Only seen cells are drawn, with the summary their metatile number names;
// nearer metatiles (lower u and v) cover farther ones.
TEST_F(AutoMapDrawTest, SeenCellsShowTheirMetatilesSummaryAndNearerOnesCoverFartherOnes) {
    useMap(64);
    see(0, 0, 2);
    see(1, 0, 3);
    see(5, 7, 1);
    cell(3, 3) = 4;  // unseen
    // Five summaries make 4 a valid number, so cell (3, 3) stays blank only because it lacks the
    // 0x8000 bit that see() sets.
    drawAll({0, 0, 0}, solidSummaries(5));
    EXPECT_EQ(pixel({261, 255}), 102);
    EXPECT_EQ(pixel({268, 253}), 103);  // beyond the near one's right edge
    // This pixel is 5 right and 1 down from the corner of (0, 0), and 1 right and 3 down from that
    // of (1, 0) at (265, 253), so the drawing order decides its colour.
    EXPECT_EQ(pixel({266, 256}), 102);  // where the two overlap, the near one
    const Point16 far = summaryCorner(5, 7, {0, 0, 0});
    EXPECT_EQ(pixel({int16_t(far.x + 4), int16_t(far.y + 4)}), 101);
    const Point16 unseen = summaryCorner(3, 3, {0, 0, 0});
    EXPECT_EQ(pixel({int16_t(unseen.x + 4), int16_t(unseen.y + 4)}), 0);
}

// A cell naming a metatile past the summary data shows nothing.
TEST_F(AutoMapDrawTest, ACellBeyondTheSummariesShowsNothing) {
    useMap(8);
    // Four summaries are numbered 0 to 3: 4 is the first number past them, and 0x7FFF the highest
    // that fits below the seen bit.
    see(2, 2, 4);
    see(2, 3, 0x7FFF);
    drawAll({0, 0, 0}, solidSummaries(4));
    for (Point16 corner : {summaryCorner(2, 2, {0, 0, 0}), summaryCorner(2, 3, {0, 0, 0})})
        for (int16_t dy = 0; dy < 8; ++dy)
            for (int16_t dx = 0; dx < 8; ++dx)
                EXPECT_EQ(pixel({int16_t(corner.x + dx), int16_t(corner.y + dy)}), 0);
}

// The view spans 62 metatiles, so the origin is held to 0..mapSize - 62, or to 0 on a smaller map.
// The visible range is then the overlap of view, area and map, with both ends included.
TEST(AutoMapAreaTest, TheViewIsClippedToTheAreaAndTheMap) {
    struct Case {
        const char* what;
        int16_t mapSize;
        MetaRange area;
        TilePoint origin;
        TilePoint limitedOrigin;
        MetaRange visible;
    };
    // With a map of 200 the last origin is 200 - 62 = 138, so (170, 139) becomes (138, 138) and
    // the range ends at 138 + 61 = 199. An area narrows the range but leaves the origin: 10..20
    // along u shows 10..19 with the origin still at 0.
    const Case cases[] = {
        {"whole map, origin inside",
         200,
         {{0, 0, 0}, {200, 200, 0}},
         {50, 60, 0},
         {50, 60, 0},
         {{50, 60, 0}, {111, 121, 0}}},
        {"origin past the near edge",
         200,
         {{0, 0, 0}, {200, 200, 0}},
         {-5, -31, 0},
         {0, 0, 0},
         {{0, 0, 0}, {61, 61, 0}}},
        {"origin past the far edge",
         200,
         {{0, 0, 0}, {200, 200, 0}},
         {170, 139, 0},
         {138, 138, 0},
         {{138, 138, 0}, {199, 199, 0}}},
        {"area stops one short of its maximum",
         200,
         {{10, 12, 0}, {20, 30, 0}},
         {0, 0, 0},
         {0, 0, 0},
         {{10, 12, 0}, {19, 29, 0}}},
        {"area beyond the map",
         100,
         {{-9, -9, 0}, {400, 400, 0}},
         {0, 0, 0},
         {0, 0, 0},
         {{0, 0, 0}, {61, 61, 0}}},
        {"small map", 8, {{0, 0, 0}, {8, 8, 0}}, {-28, -30, 0}, {0, 0, 0}, {{0, 0, 0}, {7, 7, 0}}},
        {"small map, area beyond it",
         8,
         {{-3, 2, 0}, {50, 6, 0}},
         {0, 0, 0},
         {0, 0, 0},
         {{0, 2, 0}, {7, 5, 0}}},
        {"small map, view scrolled past it",
         8,
         {{0, 0, 0}, {8, 8, 0}},
         {2, 40, 0},
         {0, 0, 0},
         {{0, 0, 0}, {7, 7, 0}}},
    };
    for (const Case& c : cases) {
        TilePoint origin = c.origin;
        const MetaRange visible = visibleRange(origin, c.area, c.mapSize);
        EXPECT_EQ(origin, c.limitedOrigin) << c.what;
        EXPECT_EQ(visible.min, c.visible.min) << c.what;
        EXPECT_EQ(visible.max, c.visible.max) << c.what;
    }
}

// The list is a 16-bit count, low byte first, then eight bytes a record: two minimum coordinates
// and two maximum ones. Records are tried in order, so where areas overlap their order matters.
TEST(AutoMapAreaTest, TheFirstAreaRecordHoldingTheActorWinsElseTheWholeMap) {
    // Two overlapping areas, then one that holds everything.
    const std::vector<uint8_t> list = {3, 0,                       //
                                       0, 0, 0, 0, 10, 0, 10, 0,   // 0..10
                                       5, 0, 5, 0, 40, 0, 40, 0,   // 5..40
                                       0, 0, 0, 0, 99, 0, 99, 0};  // 0..99
    struct Case {
        TilePoint meta;
        MetaRange area;
    };
    // (10, 10) lies in all three records and gets the first; (11, 10) is just past that one and
    // gets the second; (41, 0) is left to the third.
    const Case cases[] = {
        {{10, 10, 0}, {{0, 0, 0}, {10, 10, 0}}},  // the ends are inside
        {{11, 10, 0}, {{5, 5, 0}, {40, 40, 0}}},
        {{41, 0, 0}, {{0, 0, 0}, {99, 99, 0}}},
        {{-1, 0, 0}, {{0, 0, 0}, {120, 120, 0}}},  // in none: the whole map
    };
    for (const Case& c : cases) {
        const MetaRange area = areaAround(list.data(), int32_t(list.size()), c.meta, 120);
        EXPECT_EQ(area.min, c.area.min) << c.meta.u;
        EXPECT_EQ(area.max, c.area.max) << c.meta.u;
    }
}

// The count comes from a data file: records it claims beyond the data are
// not read, and a negative count reads none.
TEST(AutoMapAreaTest, ACountBeyondTheDataReadsOnlyWhatIsThere) {
    // The count says 0x40 = 64 records, but the 13 bytes hold the count, one whole record (0..3)
    // and three bytes over, too few for another.
    const std::vector<uint8_t> list = {0x40, 0, 0, 0, 0, 0, 3, 0, 3, 0, 9, 9, 9};
    EXPECT_EQ(areaAround(list.data(), int32_t(list.size()), {1, 1, 0}, 50).max,
              (TilePoint{3, 3, 0}));
    EXPECT_EQ(areaAround(list.data(), int32_t(list.size()), {5, 5, 0}, 50).max,
              (TilePoint{50, 50, 0}));
    // The count is -1. The record after it would hold (1, 1), so getting the whole map shows that
    // it was not read.
    const std::vector<uint8_t> negative = {0xFF, 0xFF, 0, 0, 0, 0, 3, 0, 3, 0};
    EXPECT_EQ(areaAround(negative.data(), int32_t(negative.size()), {1, 1, 0}, 50).max,
              (TilePoint{50, 50, 0}));
}

// The cross of the centre actor and the markers sit at the point the world
// units give, shifted arithmetically (points before the origin included).
TEST_F(AutoMapDrawTest, TheCrossIsDrawnWhereTheActorStands) {
    struct Case {
        TilePoint location, origin;
        Point16 at;
    };
    // Against the origin's corner, x is 265 + ((u - v) >> 5) and y is 259 - ((u + v) >> 6). For
    // (448, 160) that is 265 + 9 and 259 - 9. The last case is -64 along u from its origin at
    // 1280: -64 >> 5 = -2 gives 263, and -64 >> 6 = -1 gives 260.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {265, 259}},
        {{448, 160, 0}, {0, 0, 0}, {274, 250}},
        {{1216, 1280, 0}, {10, 10, 0}, {263, 260}},
    };
    for (const Case& c : cases) {
        const Point16 at = autoMapPoint(c.location, c.origin);
        EXPECT_EQ(at.x, c.at.x);
        EXPECT_EQ(at.y, c.at.y);
    }
    // The arms reach 2 pixels from the centre in colour 10, and a border of colour 24 runs round
    // them, at their tips (3 away) and in the inner corners.
    drawAutoMapCross(picture, 274, 250);
    EXPECT_EQ(pixel({274, 250}), 10);
    EXPECT_EQ(pixel({272, 250}), 10);
    EXPECT_EQ(pixel({274, 248}), 10);
    EXPECT_EQ(pixel({271, 250}), 24);
    EXPECT_EQ(pixel({274, 247}), 24);
    EXPECT_EQ(pixel({273, 249}), 24);
    EXPECT_EQ(pixel({272, 248}), 0);  // outside both arms
}

}  // namespace
