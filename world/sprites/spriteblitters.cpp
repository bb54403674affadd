/*
 * Copies 8-bit pixel rows between buffers, leaving the destination alone wherever the value to
 * write is 0. The two mapped copies check that the source lies wholly inside the destination and
 * then write without clipping, while the third trims the rectangle first and hands the rows to
 * CopyPixelRowsTransparent. Rows are found by multiplying by each buffer's own width.
 */
#include "world/sprites/spriteblitters.h"

#include <algorithm>

#include "core/errors/errors.h"
#include "core/graphics/blitters.h"

namespace {

bool holds(const gPixelBuffer& dest, const gPixelBuffer& source, int32_t left, int32_t top) {
    return left >= 0 && top >= 0 && left + source.size.x <= dest.size.x &&
           top + source.size.y <= dest.size.y;
}

}  // namespace

void blitColorMapped(gPixelBuffer& dest, const gPixelBuffer& source, int32_t x, int32_t y,
                     const uint8_t* table) {
    VERIFY(holds(dest, source, x, y));
    const int32_t width = source.size.x;
    for (int32_t row = 0; row < source.size.y; ++row) {
        const uint8_t* from = source.data + size_t(row) * size_t(width);
        uint8_t* to = dest.data + size_t(y + row) * size_t(dest.size.x) + size_t(x);
        for (int32_t i = 0; i < width; ++i)
            if (const uint8_t pixel = table[from[i]])
                to[i] = pixel;
    }
}

// The check is made on the left edge, x - width. Each row is written leftwards from column x - 1:
// a source 3 wide with x = 10 fills columns 9, 8, 7 from source columns 0, 1, 2.
void blitColorMappedMirrored(gPixelBuffer& dest, const gPixelBuffer& source, int32_t x, int32_t y,
                             const uint8_t* table) {
    const int32_t width = source.size.x;
    VERIFY(holds(dest, source, x - width, y));
    for (int32_t row = 0; row < source.size.y; ++row) {
        const uint8_t* from = source.data + size_t(row) * size_t(width);
        uint8_t* to = dest.data + size_t(y + row) * size_t(dest.size.x) + size_t(x - 1);
        for (int32_t i = 0; i < width; ++i)
            if (const uint8_t pixel = table[from[i]])
                *(to - i) = pixel;
    }
}

void blitTransparentClipped(gPixelBuffer& dest, const gPixelBuffer& source, int32_t x, int32_t y) {
    const int32_t left = std::max(x, 0);
    const int32_t top = std::max(y, 0);
    const int32_t right = std::min<int32_t>(x + source.size.x, dest.size.x);
    const int32_t bottom = std::min<int32_t>(y + source.size.y, dest.size.y);
    // Leaves before any pointer is formed when nothing overlaps, which also covers an empty
    // source.
    if (right <= left || bottom <= top)
        return;
    // The source start moves by as much as was cut off: a source 20 wide at x = -5 starts at its
    // column 5 and 15 columns are copied.
    CopyPixelRowsTransparent(source.data + size_t(top - y) * size_t(source.size.x) + (left - x),
                             source.size.x,
                             dest.data + size_t(top) * size_t(dest.size.x) + size_t(left),
                             dest.size.x, right - left, bottom - top);
}
