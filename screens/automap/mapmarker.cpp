/*
 * Keeps the table of place markers and answers where they show and which one the pointer is on.
 * initMapMarkers fills the table, updateMapMarkers copies the seen bits from a map's cells into
 * its markers, and drawing and lookup then read those copies. A marker starts unseen, so nothing
 * shows before that update has run. Drawing and lookup share one visibility test, so both need the
 * same range and view origin to agree.
 */
#include "screens/automap/mapmarker.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/errors/errors.h"
#include "core/graphics/drawport.h"
#include "core/time/gamerate.h"
#include "screens/automap/automapdraw.h"
#include "world/map/tile.h"
#include "world/map/tilegeometry.h"
#include "world/neighbours/screens.h"
#include "world/view/automap.h"

namespace {

constexpr uint8_t kBorderColour = 24;
constexpr int16_t kHitDistance = 4;
constexpr int kCompareLine = 14;

// The colours of the kinds of place.
constexpr int16_t kSiteColour = 75;

// The world's places, in the order the table is built: name, map, u, v in
// world units, colour.
struct PlaceRow {
    const char* name;
    int16_t mapNum;
    int16_t u, v;
    int16_t color;
};
// The order counts: a later place is painted over an earlier one, while mapMarkerAt names the
// earlier one where both are hit.
constexpr PlaceRow kPlaces[] = {
    {"The Village", 0, 576, 576, kSiteColour},
    {"The House", 0, 448, 320, kSiteColour},
    {"The Pond", 0, 192, 448, kSiteColour},
};

// The slots below markerCount hold markers that the table owns, the rest are null. The loops below
// use them without a null check, so a null must not be added.
MapMarker* markers[kMostMapMarkers] = {};
int16_t markerCount = 0;

// The auto-map bit of the cell under a world point of a map; none outside
// the map.
int16_t seenBit(int16_t mapNum, const TilePoint& location) {
    if (!mapList || mapNum < 0 || mapNum >= worldCount)
        return 0;
    const MapInfo& map = mapList[mapNum];
    // A negative coordinate stays negative through the shift and is caught by the test below. u
    // and v are tested separately because a v past the row's end would read a cell of the next
    // row.
    const int16_t u = location.u >> kMetaTileShift, v = location.v >> kMetaTileShift;
    if (u < 0 || v < 0 || u >= map.mapSize || v >= map.mapSize)
        return 0;
    return int16_t(map.mapCells()[u * map.mapSize + v] & kCellSeen);
}

// Where a marker is drawn: only a seen marker of the map in the visible
// range is.
bool shownAt(const MapMarker& marker, const MetaRange& visible, int16_t mapNum,
             TilePoint viewOrigin, Point16& at) {
    const TilePoint& where = marker.location;
    if (marker.mapNum != mapNum || !marker.seen ||
        !visible.contains(int16_t(where.u >> kMetaTileShift), int16_t(where.v >> kMetaTileShift)))
        return false;
    at = autoMapPoint(where, viewOrigin);
    return true;
}

}  // namespace

MapMarker::MapMarker(const TilePoint& where, int16_t map, const char* placeName, int16_t colour)
    : mapNum(map), location(where), color(colour) {
    // A longer name is cut to 31 characters and its terminator; a null name becomes an empty text.
    std::snprintf(name, sizeof name, "%s", placeName ? placeName : "");
}

void MapBoxMarker::draw(gDrawPort& port, int16_t x, int16_t y) {
    const PenGuard pens(port);
    port.setColor(kBorderColour);
    // The 3 x 3 square goes over the 5 x 5 one and leaves a border one pixel wide.
    port.fillRect({int16_t(x - 2), int16_t(y - 2), 5, 5});
    port.setColor(uint8_t(color));
    port.fillRect({int16_t(x - 1), int16_t(y - 1), 3, 3});
}

bool MapBoxMarker::hitTest(Point16 at, Point16 pointer) {
    statusLinePrintf(kCompareLine, "compare (%d,%d):(%d,%d)", at.x, at.y, pointer.x, pointer.y);
    // The comparison is strict: a magnitude of 3 hits, one of 4 misses.
    return quickMagnitude({int16_t(at.x - pointer.x), int16_t(at.y - pointer.y), 0}) < kHitDistance;
}

void MapCrossMarker::draw(gDrawPort& port, int16_t x, int16_t y) {
    drawAutoMapCross(port, x, y);
}

// The count starts again with the table, so that a second building after a
// clean-up never walks or fills past the slots.
void initMapMarkers() {
    cleanupMapMarkers();
    for (const PlaceRow& place : kPlaces)
        addMapMarker(required(new (std::nothrow) MapBoxMarker({place.u, place.v, 0}, place.mapNum,
                                                              place.name, place.color)));
}

// Goes through all the slots, not just the filled ones; deleting a null does nothing, so a
// repeated call has no effect.
void cleanupMapMarkers() {
    for (MapMarker*& marker : markers) {
        delete marker;
        marker = nullptr;
    }
    markerCount = 0;
}

void addMapMarker(MapMarker* marker) {
    // The table owns the marker even when it has no room, so it is deleted before the check fails.
    if (markerCount >= kMostMapMarkers)
        delete marker;
    VERIFY_TEXT(markerCount < kMostMapMarkers, "mapMarkerCount < maxMapMarkers");
    markers[markerCount++] = marker;
}

int16_t mapMarkerCount() {
    return markerCount;
}

void updateMapMarkers(int16_t mapNum) {
    for (int16_t i = 0; i < markerCount; i++)
        if (markers[i]->mapNum == mapNum)
            markers[i]->seen = seenBit(mapNum, markers[i]->location);
}

void drawMapMarkers(const MetaRange& visible, int16_t mapNum, TilePoint viewOrigin,
                    gDrawPort& port) {
    for (int16_t i = 0; i < markerCount; i++) {
        MapMarker& marker = *markers[i];
        if (marker.mapNum != mapNum)
            continue;
        // Runs before the position is worked out, and for unseen markers too, so a marker that
        // changes its location here is drawn at the new place.
        marker.update();
        Point16 at;
        if (shownAt(marker, visible, mapNum, viewOrigin, at))
            marker.draw(port, at.x, at.y);
    }
}

// The result points into the marker's own name, so it must not be kept past cleanupMapMarkers. The
// first hit in table order wins, even if a later marker is closer.
const char* mapMarkerAt(const MetaRange& visible, int16_t mapNum, TilePoint viewOrigin,
                        Point16 pointer) {
    for (int16_t i = 0; i < markerCount; i++) {
        Point16 at;
        if (shownAt(*markers[i], visible, mapNum, viewOrigin, at) &&
            markers[i]->hitTest(at, pointer))
            return markers[i]->name;
    }
    return "";
}
