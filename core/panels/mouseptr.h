// The pointer image as the object held on the pointer composes it: the base
// image and its hot-spot offset, handed on to the mouse pointer.
#pragma once

#include <cstdint>

struct gPixelBuffer;

// The pointer as the game sees it: the object held on it, what a click
// means, the text and gauge shown while nothing is held.
class GrabInfo {
public:
    // Drops the held object and returns to the plain pointer.
    void replaceObject();
    void clearGauge();
    // The text shown while nothing is held; null or empty for none.
    void setText(const char* text);
    // What a click means (1 the plain pointer); answers it.
    int16_t setIntent(int16_t intent);
};
extern GrabInfo mouseInfo;

void setMouseImage(const gPixelBuffer& image, int16_t offsetX, int16_t offsetY);
void cleanupMouseImage();
// Whether a pointer image is set (for tests of the start-up step).
bool mouseImageSet();
