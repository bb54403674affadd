// Whether scenery hides an object: the pixels of its sprite that the
// scenery in front of its place leaves visible in the map view, with the
// removed roof left out.
#include "world/display/objectvisibility.h"

#include "objects/neighbours/display.h"
#include "objects/prototypes/protos.h"
#include "world/map/tile.h"
#include "world/sprites/composite.h"
#include "world/sprites/spritesets.h"
#include "world/view/mapview.h"
#include "world/view/roofs.h"

namespace {

// This many visible pixels or fewer hide an object from sight; the drawing
// marks an object obscured at this many or fewer.
constexpr int32_t kHiddenPixels = 5;
constexpr int32_t kObscuredPixels = 10;

// The object's visible pixels; only an object of the map in view with a
// prototype can be measured, and any other counts as wholly seen (-1).
int32_t visiblePixels(const GameObject* obj) {
    GameWorld* world = const_cast<GameObject*>(obj)->world();
    if (!mapList || !world || world->mapNum != currentMapNum)
        return -1;
    ProtoObj* proto = obj->proto();
    if (!proto)
        return -1;
    Sprite sprite{};
    const OrientedSprite which = proto->getOrientedSprite(obj, 0, -1);
    if (!orientedSprite(which, sprite))
        return -1;
    uint8_t colors[256];
    proto->getColorTable(colors);
    Point16 screen;
    tileToScreenCoords(obj->location, screen);
    const Point16 anchor = {int16_t(screen.x + (tileScroll.x & 31)), screen.y};
    return visiblePixelsInSprite(sprite, which.mirrored, colors, anchor, obj->location,
                                 uint16_t(ripRoofID));
}

bool hiddenAt(const GameObject* obj, int32_t most) {
    const int32_t pixels = visiblePixels(obj);
    return pixels >= 0 && pixels <= most;
}

}  // namespace

bool isObjectHidden(const GameObject* obj) {
    return hiddenAt(obj, kHiddenPixels);
}

bool motionEndUpdate(GameObject* obj) {
    return hiddenAt(obj, kObscuredPixels);
}
