// The copies of the sprite drawing, between pixel buffers (rows of size.x
// bytes). The two mapped copies do not clip: the source must lie inside the
// destination, which is checked.
#pragma once

#include <cstdint>

#include "core/graphics/drawport.h"

// Writes table[s] for every source pixel s whose table[s] is not 0, with
// the source's top-left corner at (x, y).
void blitColorMapped(gPixelBuffer& dest, const gPixelBuffer& source, int32_t x, int32_t y,
                     const uint8_t* table);
// The same with each row reversed; the source's right edge lies at x, so it
// fills columns x - width .. x - 1.
void blitColorMappedMirrored(gPixelBuffer& dest, const gPixelBuffer& source, int32_t x, int32_t y,
                             const uint8_t* table);
// Writes the source pixels that are not 0 at (x, y), clipped to the
// destination on all four sides.
void blitTransparentClipped(gPixelBuffer& dest, const gPixelBuffer& source, int32_t x, int32_t y);
