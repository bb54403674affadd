// Stand-in for the interface toolkit until it lands: keys go straight to the
// top game mode, as the main window passes on the keys that no panel used,
// and mouse events are dropped.
#include "core/gamemode.h"
#include "core/panels/window.h"
#include "core/panels/winmgr.h"
#include "core/platform/mouse.h"

bool gWindow::open() {
    return true;
}
gPanelList::gPanelList(gWindow& owner) : window(owner) {}

gWindowManager windowManager;

void gWindowManager::handleMouse(MouseState&, uint32_t) {}

void gWindowManager::handleKey(int16_t key, int16_t qualifier) {
    if (GameMode* mode = GameMode::top(); mode && mode->key)
        mode->key(key, qualifier);
}

void gWindowManager::handleTimer(int32_t) {}

int16_t initPanels(gDrawPort&) {
    return InitMouse(640, 480);
}
