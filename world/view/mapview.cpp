#include "world/view/mapview.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/graphics/drawport.h"
#include "core/memory/rmem.h"
#include "core/services/display.h"
#include "core/time/gameclock.h"
#include "objects/store/objects.h"
#include "world/display/dispnode.h"
#include "world/map/tile.h"
#include "world/map/tilebanks.h"
#include "world/map/tilecycles.h"
#include "world/neighbours/sound.h"
#include "world/view/automap.h"
#include "world/view/riptables.h"
#include "world/view/roofs.h"

Point32 tileScroll = {0, 0};
Point32 tileScrollTarget = {0, 0};
TilePoint viewCenterPoint = {0, 0, 0};
int16_t currentMapNum = 0;
int16_t lastMapNum = 0;
uint32_t lastDisplayTime = 0;

gPixelBuffer* tileDrawMap = nullptr;
Rect16 tileDrawRect = {0, 0, 0, 0};
int16_t tileDrawShift = 0;

namespace {

// A jump of the centre this far in u or v drops the tile pictures kept.
constexpr int kJumpUnits = 1024;
// The view trails a moving centre by this many pixels and jumps to one
// farther than kSnapPixels.
constexpr int32_t kLagPixels = 16;
constexpr int32_t kSnapPixels = 400;
// The centre stands this many rows above the middle of the view.
constexpr int32_t kCentreRaise = 32;

// Each side of the view plus a margin, cut to a multiple of 32.
constexpr int16_t bufferSide(int16_t viewSide) {
    return int16_t((viewSide + 63) & ~31);
}

gPixelBuffer viewBuffer = {{0, 0}, nullptr};
TilePoint lastCentre = {0, 0, 0};

int32_t mapHeight() {
    return mapList[currentMapNum].mapHeight;
}

// The view centre actor when he stands in a world: a script may have put
// him in a container.
GameObject* viewCentreInWorld() {
    GameObject* viewActor =
        isActor(viewCenterObject) ? GameObject::objectAddress(viewCenterObject) : nullptr;
    return viewActor && isWorld(viewActor->IDParent()) ? viewActor : nullptr;
}

// Switches to the view centre actor's world, marks the auto map round him,
// scrolls toward him and leaves out the roof over him. A view centre that is
// not an actor in a world leaves the view where it is.
void followViewCentre() {
    GameObject* viewActor = viewCentreInWorld();
    if (!viewActor)
        return;
    if (!currentWorld || viewActor->IDParent() != currentWorld->thisID()) {
        setCurrentWorld(viewActor->IDParent());
        setCurrentMap(currentWorld->mapNum);
    }
    if (currentMapNum < 0 || currentMapNum >= worldCount)
        return;
    const TilePoint c = viewActor->getLocation();
    if (std::abs(c.u - lastCentre.u) > kJumpUnits || std::abs(c.v - lastCentre.v) > kJumpUnits)
        purgeTileBanks();
    lastCentre = c;

    markAutoMap(c);
    scrollTowards(c);
    viewCenterPoint = pictureToGround(tileScroll.x + mapViewRect.width / 2,
                                      tileScroll.y + mapViewRect.height / 2, mapHeight());

    const int16_t roof = objRoofID(viewActor);
    const TilePoint metaTile = {int16_t(c.u >> kMetaTileShift), int16_t(c.v >> kMetaTileShift), 0};
    if (roof != ripRoofID) {
        ripRoofID = roof;
        buildRipTables();
    } else if (ripTableCoords != metaTile) {
        buildRipTables();
    }
}

}  // namespace

bool allocTileDrawMap() {
    if (tileDrawMap)
        return true;
    const Point16 size = {bufferSide(mapViewRect.width), bufferSide(mapViewRect.height)};
    auto* pixels = static_cast<uint8_t*>(
        RMemAllocPtrClear(size_t(size.x) * size_t(size.y), nullptr, "tile display map"));
    if (!pixels)
        return false;
    viewBuffer = {size, pixels};
    tileDrawMap = &viewBuffer;
    tileDrawRect = mapViewRect;
    tileDrawShift = int16_t(tileScroll.x & 31);
    return true;
}

void freeTileDrawMap() {
    if (!tileDrawMap)
        return;
    RMemFreePtr(viewBuffer.data);
    viewBuffer = {{0, 0}, nullptr};
    tileDrawMap = nullptr;
    tileDrawRect = {0, 0, 0, 0};
}

void resetMapView() {
    tileScroll = tileScrollTarget = {0, 0};
    tileDrawShift = 0;
    viewCenterPoint = lastCentre = {0, 0, 0};
    currentMapNum = lastMapNum = 0;
    lastDisplayTime = 0;
}

void setCurrentMap(int16_t mapNum) {
    currentMapNum = mapNum;
    if (mapNum != lastMapNum) {
        lastMapNum = mapNum;
        purgeTileBanks();
        setMusicMapFlag(mapNum);
    }
    lastDisplayTime = gameTime;
}

void tileToScreenCoords(const TilePoint& point, Point16& screen) {
    screen = projectToView(point, mapHeight(), tileScroll.x, tileScroll.y);
}

void scrollTowards(const TilePoint& c) {
    const int32_t height = mapHeight();
    tileScrollTarget = {height + 2 * (c.u - c.v) - mapViewRect.width / 2,
                        height - (c.u + c.v) - c.z - mapViewRect.height / 2 - kCentreRaise};
    const int32_t du = tileScrollTarget.x - tileScroll.x;
    const int32_t dv = tileScrollTarget.y - tileScroll.y;
    const int32_t distance = quickMagnitude32(du, dv);
    if (distance <= kLagPixels)
        return;
    if (distance > kSnapPixels) {
        tileScroll = tileScrollTarget;
        return;
    }
    const int32_t step = distance - kLagPixels;
    tileScroll.x += du * step / distance;
    tileScroll.y += dv * step / distance;
}

void centreMapView(int16_t mapNum, const TilePoint& centre) {
    setCurrentMap(mapNum);
    scrollTowards(centre);
    tileScroll = tileScrollTarget;
    viewCenterPoint = pictureToGround(tileScroll.x + mapViewRect.width / 2,
                                      tileScroll.y + mapViewRect.height / 2, mapHeight());
    ripRoofID = locRoofID(mapNum, centre);
}

void centreMapViewOnLoad() {
    tileScroll = tileScrollTarget = {0, 0};
    viewCenterPoint = lastCentre = {0, 0, 0};
    lastDisplayTime = gameTime;
    GameObject* viewActor = viewCentreInWorld();
    if (!viewActor)
        return;
    setCurrentWorld(viewActor->IDParent());
    setCurrentMap(currentWorld->mapNum);
    if (currentMapNum < 0 || currentMapNum >= worldCount)
        return;
    lastCentre = viewActor->getLocation();
    centreMapView(currentMapNum, lastCentre);
}

void updateMainDisplay() {
    if (!tileDrawMap || !mapList)
        return;
    const int32_t elapsed = int32_t(uint32_t(gameTime) - lastDisplayTime);
    lastDisplayTime = gameTime;
    followViewCentre();
    buildDisplayList();
    updateDisplayList(static_cast<int16_t>(std::min<int32_t>(elapsed, INT16_MAX)));
    drawMainDisplay();
    cycleTiles(elapsed);
}
