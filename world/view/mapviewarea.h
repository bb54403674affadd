// The map view panel: an invisible mouse area over the map view whose
// command callback turns pointer events into orders for the centre actor.
// While its auto-walk is on the centre actor follows the pointer without a
// held button: releases are not reported, and the next press or the area's
// deactivation ends it.
#pragma once

#include <cstdint>

#include "core/panels/control.h"

class MapViewArea : public gMouseArea {
public:
    MapViewArea(gPanelList& list, const Rect16& extent, uint16_t id, AppFunc command);

    bool pointerHit(PanelInput& input) override;
    void pointerRelease(PanelInput& input) override;
    void deactivate() override;

    int16_t autoWalk = 0;

private:
    // Ends auto-walk with the normal pointer image back.
    void endAutoWalk();
};
