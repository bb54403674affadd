// Interface images as plain pixels, for the controls that work on an
// image's pixels rather than drawing it (the drawing is in
// core/services/screens.h).
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry.h"

// The image's size and its pixels, row by row, unpacked when it is packed;
// false, with both left empty, when it cannot be drawn.
bool imagePixels(const void* image, Point16& size, std::vector<uint8_t>& pixels);
