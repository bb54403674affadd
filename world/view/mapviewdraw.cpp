// Drawing the map view: the map's metatiles from the back of the picture to
// the front, the objects over them, the windows over the map, and the copy
// of the view to the screen.
#include <algorithm>

#include "core/graphics/drawport.h"
#include "core/graphics/screenport.h"
#include "core/inputq.h"
#include "core/panels/gpointer.h"
#include "core/panels/windows/floating.h"
#include "core/services/display.h"
#include "core/time/gamerate.h"
#include "world/display/dispnode.h"
#include "world/map/tile.h"
#include "world/map/tilebanks.h"
#include "world/neighbours/sound.h"
#include "world/view/mapview.h"
#include "world/view/roofs.h"
#include "world/view/tiledraw.h"

namespace {

// How far above its reference point a metatile's tiles are taken to reach:
// a metatile whose reference point lies this far below the buffer, or
// above its top, is not drawn.
constexpr int16_t kMetaTileExtent = 608;
// Steps between metatiles in the buffer: the next one of a half-row lies at
// (u + 1, v - 1), 512 pixels right; the second half-row starts at (u - 1, v),
// 256 left and 128 down; the next row at (u - 1, v - 1), 256 down.
constexpr int kAlongHalfRow = 512;
constexpr int kHalfRowX = 256, kHalfRowY = 128;
constexpr int kRowY = 256;
// Rows go on while they may still reach into the buffer from below.
constexpr int kRowsBelow = 1024;

// The number of the metatile at (u, v) of the map, whether inside it or
// beyond its border, where the edge mode decides: 2 metatile 1, 3 the
// nearest cell of the border, 4 the map repeated, otherwise metatile 0.
int16_t metaTileNumber(const MapInfo& map, int u, int v) {
    const int size = map.mapSize;
    const int wrappedU = uint16_t(u) % size, wrappedV = uint16_t(v) % size;
    const uint16_t* cells = map.mapCells();
    int number;
    if (wrappedU == u && wrappedV == v) {
        number = cellMetaTile(cells[u * size + v]);
    } else {
        switch (map.edgeMode()) {
            case 2:
                number = 1;
                break;
            case 3:
                number = cellMetaTile(
                    cells[std::clamp(u, 0, size - 1) * size + std::clamp(v, 0, size - 1)]);
                break;
            case 4:
                number = cellMetaTile(cells[wrappedU * size + wrappedV]);
                break;
            default:
                number = 0;
                break;
        }
    }
    return int16_t(number < map.metaCount ? number : map.metaCount - 1);
}

// Draws the metatile (u, v) with its reference point at (x, y). The roof
// left out is left out from its lowest platform up.
void drawMetaTile(MapInfo& map, int u, int v, int16_t x, int16_t y) {
    const int16_t height = tileDrawMap->size.y;
    if (y <= 0 || y - kMetaTileExtent >= height)
        return;
    MetaTile& meta = map.metaTiles()[metaTileNumber(map, u, v)];
    Platform* list[maxPlatforms + 1];
    const int count = shownPlatforms(meta, currentMapNum, uint16_t(ripRoofID), list);
    for (int p = 0; p < count; p++)
        list[p]->highestPixel = kMetaTileExtent;
    if (count > 0)
        drawMetaTileTiles(list, {x, y}, {int16_t(u * platformWidth), int16_t(v * platformWidth)});
}

// Draws one half-row: from (u, v) at (x, y) to the right edge.
void drawHalfRow(MapInfo& map, int u, int v, int x, int y) {
    pollMouse();
    for (; x < tileDrawMap->size.x + kHalfRowX; x += kAlongHalfRow, u++, v--)
        drawMetaTile(map, u, v, int16_t(x), int16_t(y));
}

}  // namespace

MetaTile* viewMetaTile(int16_t mapNum, TileCoords coords) {
    const MapInfo& map = mapList[mapNum];
    return &map.metaTiles()[metaTileNumber(map, coords.u, coords.v)];
}

// The first metatile is the one whose reference point lies near the
// buffer's left edge, just above its top; the rows run down from there.
void drawMapTiles() {
    if (!tileDrawMap || !mapList || currentMapNum < 0 || currentMapNum >= worldCount)
        return;
    MapInfo& map = mapList[currentMapNum];
    const int32_t size = map.mapSize;
    const int32_t a = (tileScroll.x >> 5) - 8 * size;
    const int32_t b = 256 * size - tileScroll.y;
    const int32_t k = 2 * (b >> 5) + 8;
    int mu = int((a + k) / 16), mv = int((k - a) / 16);
    const int x = int16_t(256 * (mu - mv) - 32 * a);
    int y = int16_t(b - 128 * (mu + mv));

    updateAmbientSound();
    releaseUnneededTileBanks();
    for (; y < tileDrawMap->size.y + kRowsBelow; mu--, mv--, y += kRowY) {
        drawHalfRow(map, mu, mv, x, y);
        drawHalfRow(map, mu - 1, mv, x - kHalfRowX, y + kHalfRowY);
    }
}

void drawMainDisplay() {
    if (!tileDrawMap || !mapList)
        return;
    drawMapTiles();
    drawDisplayList();
    updateSpeech();

    const int16_t shift = int16_t(tileScroll.x & 31);
    tileDrawShift = shift;
    gDrawPort port;
    port.setMap(tileDrawMap);
    drawWindowsOverMap(port, {int16_t(mapViewRect.x - shift), mapViewRect.y}, mapViewRect);

    Rect16 covered = mapViewRect;
    pointer.hideOver(screenPort, covered);
    screenPort.setMode(kDrawOpaque);
    screenPort.bltPixels(*tileDrawMap, shift, 0, mapViewRect.x, mapViewRect.y, mapViewRect.width,
                         mapViewRect.height);
    screenPort.setMode(kDrawTransparent);
    pointer.showOver(screenPort, covered);
    updateFrameStats();
}
