// Stand-in for the control panel until the game screens land.
#include "core/services/screens.h"
#include "world/neighbours/screens.h"

void updateIndicators() {}
// No control panel to draw.
void updateAllUserControls() {}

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
