// Whether scenery hides an object: the pixels of its sprite that the
// scenery in front of its place leaves visible in the map view, with the
// removed roof left out.
#include "objects/neighbours.h"
#include "objects/protos.h"
#include "world/composite.h"
#include "world/mapview.h"
#include "world/roofs.h"
#include "world/spritesets.h"
#include "world/tile.h"

namespace {

// This many visible pixels or fewer hide an object.
constexpr int32_t kHiddenPixels = 5;

}  // namespace

// Only an object of the map in view can be measured; any other counts as
// seen.
bool isObjectHidden(const GameObject* obj) {
    GameWorld* world = const_cast<GameObject*>(obj)->world();
    if (!mapList || !world || world->mapNum != currentMapNum)
        return false;
    ProtoObj* proto = obj->proto();
    Sprite sprite{};
    const OrientedSprite which = proto->getOrientedSprite(obj, 0, -1);
    if (!orientedSprite(which, sprite))
        return false;
    uint8_t colors[256];
    proto->getColorTable(colors);
    Point16 screen;
    tileToScreenCoords(obj->location, screen);
    const Point16 anchor = {int16_t(screen.x + (tileScroll.x & 31)), screen.y};
    return visiblePixelsInSprite(sprite, which.mirrored, colors, anchor, obj->location,
                                 uint16_t(ripRoofID)) <= kHiddenPixels;
}
