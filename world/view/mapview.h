// The map view: the isometric picture of the current map in the main window.
// Once a world step it follows the view's centre actor (switching maps when
// he changes world), marks the auto map, scrolls smoothly toward him,
// decides which roof is left out, and draws the whole view into its buffer,
// which it then copies to the screen.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "world/map/tilegeometry.h"

struct MetaTile;

// The view's rectangle on the screen.
constexpr Rect16 mapViewRect = {20, 20, 440, 420};

// The picture's pixel at the view buffer's origin: the buffer starts at the
// scroll's x with its low 5 bits cleared and at its y, and the view shows the
// buffer from (x & 31, 0).
extern Point32 tileScroll;
// Where the view is heading: the centre actor 16 rows above the middle.
extern Point32 tileScrollTarget;
// The ground point at the middle of the view.
extern TilePoint viewCenterPoint;
// The map shown (0 is the outdoor map) and the map whose tile pictures the
// banks last kept.
extern int16_t currentMapNum;
extern int16_t lastMapNum;
// The game clock at the last update or map change.
extern uint32_t lastDisplayTime;

// Sizes the view's buffer (`tileDrawMap`): each side of the view plus a
// margin, cut to a multiple of 32. The play screen's set-up and tear-down.
// Whether the buffer is there: false when the heap has no room for it.
bool allocTileDrawMap();
void freeTileDrawMap();
// A new run's view: no scroll, map 0, no last centre.
void resetMapView();

// Makes a map current; a change of map drops the old map's tile pictures
// and tells the music. Stamps the time in any case.
void setCurrentMap(int16_t mapNum);

// Where a point of the current map falls in the view, from its top left
// corner; in the buffer it lies the fine offset (scroll x & 31) further
// right.
void tileToScreenCoords(const TilePoint& point, Point16& screen);

// The metatile the view shows at metatile coordinates of map `mapNum`,
// the map's edge mode deciding beyond its border.
MetaTile* viewMetaTile(int16_t mapNum, TileCoords coords);

// Moves the scroll toward the view centre `centre` of the current map: not
// at all within 16 pixels, lagging 16 pixels behind up to 400 away, and in
// one jump beyond.
void scrollTowards(const TilePoint& centre);

// Shows map `mapNum` with the view centred on `centre` (in units) as it
// settles on a view centre actor standing there, his roof left out.
void centreMapView(int16_t mapNum, const TilePoint& centre);

// A game just loaded: the view keeps nothing of the game before it (its
// scroll, its last centre, the time of its last update) and stands at once
// on the view centre actor, in his world, so that the first picture of the
// loaded game is the same whatever was shown before.
void centreMapViewOnLoad();

// Follows the view's centre actor and draws the view (once a world step).
void updateMainDisplay();
// Draws the view as it stands: the tiles, the objects, the windows over
// the map, and the copy to the screen.
void drawMainDisplay();
// The tiles alone, metatile by metatile from the back, into the buffer.
void drawMapTiles();
