/*
 * Checks which place markers the automap draws and names, using a 16 x 16 map whose cells each
 * test marks as seen. Markers go into one table shared by the whole program; updateMapMarkers runs
 * after cells change, then drawMapMarkers paints the markers and mapMarkerAt finds a name by
 * position. The table outlives a test, so it is emptied before and after each one.
 */
#include "screens/automap/mapmarker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/errors/errors.h"
#include "core/graphics/drawport.h"
#include "screens/automap/automapdraw.h"
#include "tests/screens/automap/automapmap.h"
#include "world/neighbours/screens.h"

namespace {

constexpr MetaRange kWholeView = {{0, 0, 0}, {61, 61, 0}};
constexpr TilePoint kOrigin = {0, 0, 0};
// Differs from the background's 0 and the border's 24, so a pixel tells which of the three it is.
constexpr uint8_t kColour = 75;

class MapMarkerTest : public AutoMapMapTest {
protected:
    void SetUp() override {
        cleanupMapMarkers();
        useMap(16);
        ASSERT_EQ(picture.allocMap(kAutoMapWidth, kAutoMapHeight), 0);
        picture.setColor(0);
        picture.clear();
    }
    // The markers go while the test's map still stands in mapList; the base then puts the old list
    // back.
    void TearDown() override {
        cleanupMapMarkers();
        AutoMapMapTest::TearDown();
    }
    // A box marker in the middle of metatile (u, v).
    static void addBox(const char* name, int16_t u, int16_t v, int16_t mapNum = 0) {
        // A metatile is 128 units wide, so (3, 5) puts the marker at (448, 704).
        addMapMarker(new MapBoxMarker({int16_t(u * 128 + 64), int16_t(v * 128 + 64), 0}, mapNum,
                                      name, kColour));
    }
    static Point16 placeOf(int16_t u, int16_t v) {
        return autoMapPoint({int16_t(u * 128 + 64), int16_t(v * 128 + 64), 0}, kOrigin);
    }
    // What the automap shows of map 0 as it opens.
    std::string shown(int16_t u, int16_t v) {
        updateMapMarkers(0);
        drawMapMarkers(kWholeView, 0, kOrigin, picture);
        const Point16 at = placeOf(u, v);
        // Drawing and naming must agree: the marker's colour is there exactly when a name is
        // found. The picture is not cleared between calls, so a test may reveal markers from one
        // call to the next but not hide them.
        EXPECT_EQ(picture.getPixel(at), mapMarkerAt(kWholeView, 0, kOrigin, at)[0] ? kColour : 0);
        return mapMarkerAt(kWholeView, 0, kOrigin, at);
    }

    gDrawPort picture;
};

TEST_F(MapMarkerTest, AMarkerShowsAndIsNamedOnlyOnceItsMetatileIsSeen) {
    addBox("Pond", 3, 5);
    EXPECT_EQ(shown(3, 5), "");
    // A seen neighbour is not enough; the marker's own metatile counts.
    see(3, 4);
    EXPECT_EQ(shown(3, 5), "");
    see(3, 5);
    EXPECT_EQ(shown(3, 5), "Pond");
    const Point16 at = placeOf(3, 5);
    EXPECT_EQ(picture.getPixel({int16_t(at.x + 2), at.y}), 24);  // its border
}

TEST_F(MapMarkerTest, AMarkerOfAnotherMapOrOutsideTheMapIsNeverShown) {
    addBox("Elsewhere", 2, 2, 1);
    addBox("Beyond", 16, 2);
    addMapMarker(new MapBoxMarker({-64, 200, 0}, 0, "Before", kColour));
    // Cell (2, 2) is seen, so only its map number keeps "Elsewhere" hidden. "Beyond" is one past
    // the last metatile, 15, and "Before" lies at -64, in metatile -1.
    see(2, 2);
    EXPECT_EQ(shown(2, 2), "");
    updateMapMarkers(1);  // a map the world does not have
    EXPECT_EQ(mapMarkerAt(kWholeView, 1, kOrigin, placeOf(2, 2)), std::string());
    EXPECT_EQ(shown(16, 2), "");
}

TEST_F(MapMarkerTest, AMarkerOutsideTheVisibleRangeIsNeitherDrawnNorNamed) {
    addBox("Far", 9, 9);
    see(9, 9);
    updateMapMarkers(0);
    // u = 9 is past the range's 8 while v = 9 is well within 15, so one axis is enough to leave a
    // marker out.
    const MetaRange near = {{0, 0, 0}, {8, 15, 0}};
    drawMapMarkers(near, 0, kOrigin, picture);
    EXPECT_EQ(picture.getPixel(placeOf(9, 9)), 0);
    EXPECT_EQ(mapMarkerAt(near, 0, kOrigin, placeOf(9, 9)), std::string());
}

// Hits count within 4 pixels by the quick length; the earlier marker wins.
TEST_F(MapMarkerTest, ThePointerNamesTheFirstMarkerWithinFourPixels) {
    addMapMarker(new MapBoxMarker({320, 320, 0}, 0, "First", kColour));
    addMapMarker(new MapBoxMarker({352, 320, 0}, 0, "Second", kColour));  // one pixel right
    see(2, 2);
    updateMapMarkers(0);
    const Point16 first = autoMapPoint({320, 320, 0}, kOrigin);
    struct Case {
        int16_t dx, dy;
        const char* name;
    };
    // The length is the larger difference plus half the smaller, and must be below 4. At (4, 0)
    // "First" is 4 away and misses, but "Second" is 3 away. (2, 2) gives 2 + 1 = 3, a hit; (-3, 2)
    // gives 3 + 1 = 4, a miss.
    const Case cases[] = {{0, 0, "First"}, {1, 0, "First"}, {4, 0, "Second"}, {5, 0, ""},
                          {0, 3, "First"}, {0, 4, ""},      {2, 2, "First"},  {-3, 2, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(
            mapMarkerAt(kWholeView, 0, kOrigin, {int16_t(first.x + c.dx), int16_t(first.y + c.dy)}),
            std::string(c.name))
            << c.dx << "," << c.dy;
}

TEST_F(MapMarkerTest, TheTableHolds128MarkersAndRefusesTheNext) {
    for (int i = 0; i < kMostMapMarkers; ++i)
        addBox("Cave", 1, 1);
    EXPECT_EQ(mapMarkerCount(), kMostMapMarkers);
    EXPECT_THROW(addBox("One too many", 2, 2), EngineError);
    // The refused marker leaves the table as it was, and the ones in it still work.
    EXPECT_EQ(mapMarkerCount(), kMostMapMarkers);
    see(1, 1);
    EXPECT_EQ(shown(1, 1), "Cave");
}

// The world's table is built anew each time, and its clean-up empties it.
TEST_F(MapMarkerTest, TheTableIsBuiltAnewAndEmptiedWithTheMaps) {
    initMapMarkers();
    const int16_t built = mapMarkerCount();
    EXPECT_GT(built, 0);
    // A second build without a clean-up between must not add to the first, or the count would
    // double.
    initMapMarkers();
    EXPECT_EQ(mapMarkerCount(), built);
    cleanupMapMarkers();
    EXPECT_EQ(mapMarkerCount(), 0);
}

TEST_F(MapMarkerTest, ANameKeepsItsFirst31CharactersAndItsEnd) {
    // All letters are the same, so only the length can differ; the marker is never put in the
    // table.
    const std::string longName(40, 'n');
    MapBoxMarker marker({0, 0, 0}, 0, longName.c_str(), kColour);
    EXPECT_EQ(std::string(marker.name), longName.substr(0, 31));
}

}  // namespace
