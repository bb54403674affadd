// Stand-in for the map view until it lands: no view buffer, a current map
// that follows the world made current, no scroll, the map's own metatile
// lookup in place of its edge modes, and an update and drawing that draw
// nothing.
#include "core/geometry.h"
#include "core/graphics/drawport.h"
#include "core/services/display.h"
#include "objects/neighbours.h"
#include "world/mapview.h"
#include "world/tile.h"

// The play screen makes no map view yet.
gPixelBuffer* tileDrawMap = nullptr;
Rect16 tileDrawRect = {0, 0, 0, 0};
int16_t tileDrawShift = 0;

int16_t currentMapNum = 0;
Point32 tileScroll = {0, 0};

void setCurrentMap(int16_t mapNum) {
    currentMapNum = mapNum;
}

MetaTile* viewMetaTile(int16_t mapNum, TileCoords coords) {
    return mapList[mapNum].lookupMeta(coords);
}

void updateMainDisplay() {}
void drawMainDisplay() {}
