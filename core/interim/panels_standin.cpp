// Stand-in for the interface toolkit, the input queue and the mouse pointer
// until they land: keys go straight to the top game mode, as the main
// window passes on the keys that no panel used.
#include "core/gamemode.h"
#include "core/inputq.h"
#include "core/panels/mouseptr.h"
#include "core/panels/window.h"
#include "core/panels/winmgr.h"
#include "core/platform/mouse.h"

namespace {
const uint8_t builtInArrow[1] = {0};
const uint8_t* currentImage = nullptr;
}  // namespace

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

gMousePointer pointer;
const uint8_t* arrowImage = builtInArrow;

bool gMousePointer::init(int16_t width, int16_t height) {
    return InitMouse(width, height) != 3;
}

void setMouseImage(const uint8_t* image, int16_t, int16_t) {
    currentImage = image;
}
void cleanupMouseImage() {
    currentImage = nullptr;
}
bool mouseImageSet() {
    return currentImage != nullptr;
}

void dispatchMouseEvents() {
    MouseState state;
    ReadMouse(state);
}

void pollVideoSkip() {}
void flushInput() {}
