// The window manager: input dispatch to windows and panels.
#pragma once

#include <cstdint>

#include "core/platform/mouse.h"

class gDrawPort;

class gWindowManager {
public:
    void handleMouse(MouseState& state, uint32_t time);
    void handleKey(int16_t key, int16_t qualifier);
    void handleTimer(int32_t tick);

    // Set once a pointer text was set through the formatted form.
    int16_t pointerTextSet = 0;
};

extern gWindowManager windowManager;

// The interface's start-up: the panel port and the mouse for the screen;
// answers the mouse driver's result.
int16_t initPanels(gDrawPort& port);
