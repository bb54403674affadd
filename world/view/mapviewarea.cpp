/*
 * Ties auto-walk to the mouse area's events: a press or a deactivation ends it before the base
 * class acts, and releases stop here while it is on.
 */
#include "world/view/mapviewarea.h"

#include "core/panels/builtinimages.h"
#include "core/panels/mouseptr.h"

MapViewArea::MapViewArea(gPanelList& list, const Rect16& extent, uint16_t id, AppFunc command)
    : gMouseArea(list, extent, id, command) {}

void MapViewArea::endAutoWalk() {
    // An ordinary press must leave the pointer image alone.
    if (autoWalk)
        setMouseImage(arrowImage, 0, 0);
    autoWalk = 0;
}

bool MapViewArea::pointerHit(PanelInput& input) {
    endAutoWalk();
    return gMouseArea::pointerHit(input);
}

void MapViewArea::pointerRelease(PanelInput& input) {
    if (!autoWalk)
        gMouseArea::pointerRelease(input);
}

void MapViewArea::deactivate() {
    endAutoWalk();
    gMouseArea::deactivate();
}
