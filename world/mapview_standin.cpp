// Stand-in for the map view until it lands: no view buffer, a current map
// that follows the world made current, and an update and drawing that draw
// nothing.
#include "core/geometry.h"
#include "core/graphics/drawport.h"
#include "core/services/display.h"
#include "objects/neighbours.h"
#include "world/mapview.h"

// The play screen makes no map view yet.
gPixelBuffer* tileDrawMap = nullptr;
Rect16 tileDrawRect = {0, 0, 0, 0};
int16_t tileDrawShift = 0;

int16_t currentMapNum = 0;

void setCurrentMap(int16_t mapNum) {
    currentMapNum = mapNum;
}

void updateMainDisplay() {}
void drawMainDisplay() {}
