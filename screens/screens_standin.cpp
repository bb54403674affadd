// Stand-in for the control panel and the container views until the game
// screens land.
#include "core/services/screens.h"
#include "objects/neighbours/screens.h"
#include "world/neighbours/screens.h"

void updateIndicators() {}
// No control panel to draw.
void updateAllUserControls() {}

// No container views are open.
void updateContainerViews(ObjectID) {}

namespace {
bool uiDrawing = true;
}  // namespace

void enableUIDrawing() {
    uiDrawing = true;
}
void disableUIDrawing() {
    uiDrawing = false;
}
bool isUIDrawingEnabled() {
    return uiDrawing;
}
