// Stand-in for the play screen until the game screens land.
#include <cstring>

#include "core/graphics/drawport.h"
#include "core/services/screens.h"
#include "objects/neighbours/screens.h"
#include "world/neighbours/screens.h"

void statusMsg(const char*, ...) {}
void updateIndicators() {}
// No back buffer and no control panel to draw.
void refreshFullScreen() {}
void updateAllUserControls() {}
void dialogsAvailable() {}
void cleanupDialogs() {}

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

// Unpacked images only; packed ones are left out until the image unpacker
// lands with the game screens.
void drawCompressedImage(gDrawPort& port, Point16 position, const void* image) {
    const auto* header = static_cast<const uint8_t*>(image);
    int16_t size[3];
    std::memcpy(size, header, sizeof size);
    if (size[2] != 0)
        return;
    gPixelBuffer pixels{{size[0], size[1]}, const_cast<uint8_t*>(header + sizeof size)};
    const int8_t mode = port.drawMode;
    port.setMode(kDrawTransparent);
    port.bltPixels(pixels, 0, 0, position.x, position.y, size[0], size[1]);
    port.setMode(mode);
}
