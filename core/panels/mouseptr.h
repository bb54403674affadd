// The mouse pointer and its image.
#pragma once

#include <cstdint>

class gMousePointer {
public:
    // True unless the driver reports that no mouse is present.
    bool init(int16_t width, int16_t height);
};

extern gMousePointer pointer;
extern const uint8_t* arrowImage;

void setMouseImage(const uint8_t* image, int16_t offsetX, int16_t offsetY);
void cleanupMouseImage();
// Whether a pointer image is set (for tests of the start-up step).
bool mouseImageSet();
