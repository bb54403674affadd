// The pointer image as the object held on the pointer composes it: the base
// image and its hot-spot offset, handed on to the mouse pointer.
#pragma once

#include <cstdint>

struct gPixelBuffer;

void setMouseImage(const gPixelBuffer& image, int16_t offsetX, int16_t offsetY);
void cleanupMouseImage();
// Whether a pointer image is set (for tests of the start-up step).
bool mouseImageSet();
