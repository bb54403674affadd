// Where the map view's presses land in the input tests that give its panel
// or its callback a press by hand: the window manager's pointer, in
// map-view coordinates. A pick a test fakes is one made there, so that a
// press takes it as what lies under the pointer and does not look again.
#pragma once

#include "core/panels/windows/winmgr.h"
#include "world/view/mapview.h"
#include "world/view/pointerstate.h"

inline Point16 pressedAt() {
    return {int16_t(windowManager.pointerPos.x - mapViewRect.x),
            int16_t(windowManager.pointerPos.y - mapViewRect.y)};
}

inline void pickMadeWherePressed() {
    pointerPos = {pressedAt().x, pressedAt().y};
    pointerOrders.pickCurrent = 1;
}
