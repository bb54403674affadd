// The automap's place markers: named places of the world, each shown on the
// automap as a small square once the metatile it stands on has been seen,
// and named under the pointer. The table of markers is built with the maps
// (world/neighbours/screens.h) and lives until they are torn down.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "core/memory/heapobject.h"
#include "objects/store/objects.h"

class gDrawPort;

// A rectangle of metatiles, both corners included; only u and v are used.
struct MetaRange {
    TilePoint min, max;

    bool contains(int16_t u, int16_t v) const {
        return u >= min.u && u <= max.u && v >= min.v && v <= max.v;
    }
};

class MapMarker : public HeapObject {
public:
    static constexpr int kNameSize = 32;

    MapMarker(const TilePoint& where, int16_t map, const char* placeName, int16_t colour);
    virtual ~MapMarker() = default;
    MapMarker(const MapMarker&) = delete;
    MapMarker& operator=(const MapMarker&) = delete;

    // Draws the marker centred on (x, y) of the automap's picture.
    virtual void draw(gDrawPort& port, int16_t x, int16_t y) = 0;
    // Whether the pointer is on the marker drawn at `at`.
    virtual bool hitTest(Point16 at, Point16 pointer) = 0;
    // Runs for every marker of the drawn map before drawing.
    virtual void update() {}

    int16_t seen = 0;  // the auto-map bit of its metatile, when last brought up to date
    int16_t mapNum;
    TilePoint location;  // world units
    char name[kNameSize];
    int16_t color;
};

// A square of `color` in a dark border; hit within 4 pixels.
class MapBoxMarker : public MapMarker {
public:
    using MapMarker::MapMarker;
    void draw(gDrawPort& port, int16_t x, int16_t y) override;
    bool hitTest(Point16 at, Point16 pointer) override;
};

// The cross that marks the centre actor; never hit.
class MapCrossMarker : public MapMarker {
public:
    using MapMarker::MapMarker;
    void draw(gDrawPort& port, int16_t x, int16_t y) override;
    bool hitTest(Point16, Point16) override { return false; }
};

// The table holds at most this many markers.
constexpr int kMostMapMarkers = 128;

// initMapMarkers builds the table of the world's places (emptied first) and
// cleanupMapMarkers deletes them (world/neighbours/screens.h).
// Appends a marker to the table, which then owns it. A marker beyond the
// table's 128 slots is deleted and the check fails.
void addMapMarker(MapMarker* marker);
int16_t mapMarkerCount();

// Brings the seen flags of the markers of a map up to date from its cells.
void updateMapMarkers(int16_t mapNum);
// Draws the seen markers of a map that lie in the visible range, placed as
// the automap places world points about its view origin.
void drawMapMarkers(const MetaRange& visible, int16_t mapNum, TilePoint viewOrigin,
                    gDrawPort& port);
// The name of the first seen, visible marker of the map under the pointer
// (automap picture coordinates), or an empty text.
const char* mapMarkerAt(const MetaRange& visible, int16_t mapNum, TilePoint viewOrigin,
                        Point16 pointer);
