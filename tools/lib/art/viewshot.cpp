/*
 * Renders one map view and copies it, with the noon palette, into a ViewShot. shootMapView loads
 * the world and hands it to draw, whose NewGameView sets up the engine's global view state for as
 * long as the drawing lasts. Tiles are drawn first and objects after them, then the visible part
 * is cut out of tileDrawMap.
 */
#include "tools/lib/art/viewshot.h"

#include <cstring>
#include <stdexcept>

#include "core/errors/errors.h"
#include "core/graphics/drawport.h"
#include "core/platform/vgaports.h"
#include "core/services/display.h"
#include "tools/lib/world/loadedworld.h"
#include "world/display/dispnode.h"
#include "world/display/vpal.h"
#include "world/map/tile.h"
#include "world/map/tilegeometry.h"
#include "world/view/mapview.h"
#include "world/view/roofs.h"
#include "world/worldstate.h"

namespace {

void draw(const LoadedWorld& world, int16_t map, const TilePoint& centre, ViewShot& shot) {
    // Its destructor frees tileDrawMap, so the pixels have to be copied out before this function
    // ends.
    NewGameView view;
    centreMapView(map, centre);
    // A world read without its objects has none to draw, and no sprites.
    if (world.hasObjects()) {
        setCurrentWorld(ObjectID(WorldBaseID + map));
        buildDisplayList();
    }
    drawMapTiles();
    if (world.hasObjects())
        drawDisplayList();

    shot.width = mapViewRect.width;
    shot.height = mapViewRect.height;
    shot.pixels.resize(size_t(shot.width) * size_t(shot.height));
    // The view begins up to 31 pixels inside the buffer's rows: at a scroll of 70, the first 70 &
    // 31 = 6 pixels of each are skipped.
    const int shift = tileScroll.x & 31;
    for (int y = 0; y < shot.height; y++)
        std::memcpy(&shot.pixels[size_t(y) * size_t(shot.width)],
                    tileDrawMap->data + y * tileDrawMap->size.x + shift, size_t(shot.width));
    const auto* noon = static_cast<const uint8_t*>(*noonPalette);
    shot.palette.resize(256);
    for (size_t i = 0; i < shot.palette.size(); i++)
        shot.palette[i] = {widenDacComponent(noon[i * 3]), widenDacComponent(noon[i * 3 + 1]),
                           widenDacComponent(noon[i * 3 + 2])};
}

}  // namespace

NewGameView::NewGameView() {
    try {
        loadPalettes();
        initActiveItemStates();
        initTileCycling();
        resetMapView();
        if (!allocTileDrawMap())
            throw std::runtime_error("no room for the view's buffer");
    } catch (...) {
        // A constructor that throws gets no destructor call, so what was set up so far is undone
        // here.
        close();
        throw;
    }
}

void NewGameView::close() {
    // Undoes the constructor's steps in reverse order, and may run after only some of them were
    // done.
    freeTileDrawMap();
    ripRoofID = 0;
    cleanupTileCycling();
    cleanupActiveItemStates();
    cleanupPalettes();
}

bool shootMapView(const std::string& dataFolder, int16_t map, const TilePoint& centre,
                  ViewShot& shot, std::ostream& errors) {
    return useLoadedWorld(dataFolder, map, errors,
                          [&](LoadedWorld& world) { draw(world, map, centre, shot); });
}
