/*
 * Draws into 8-bit buffers through a port that has its own origin and clip. Drawing calls first
 * cut their area to bufferClip, which is empty without a buffer, and only then ask address for a
 * pointer, which checks nothing itself. Rows are stepped by rowMod, whose sign hides whether the
 * buffer is addressed top-down or bottom-up. Copies between buffers pass through clipCopy, so the
 * source is bounded as well, and the row work is left to the blitters.
 */
#include "core/graphics/drawport.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/graphics/blitters.h"
#include "core/graphics/linewalk.h"

// Each edge is the tightest of three limits: the request, the clip and the source buffer. When
// nothing is left, the arguments are unchanged.
bool clipCopy(const Rect16& clip, Point16 sourceSize, int16_t& sx, int16_t& sy, Rect16& dest) {
    // In destination coordinates, the source buffer starts at (x - sx, y - sy).
    const int32_t left = std::max({int32_t(dest.x), int32_t(clip.x), dest.x - sx});
    const int32_t top = std::max({int32_t(dest.y), int32_t(clip.y), dest.y - sy});
    const int32_t right =
        std::min({dest.x + dest.width, clip.x + clip.width, dest.x - sx + sourceSize.x});
    const int32_t bottom =
        std::min({dest.y + dest.height, clip.y + clip.height, dest.y - sy + sourceSize.y});
    if (right <= left || bottom <= top)
        return false;
    // The source start moves by what was cut at the left and top. With dest.x = -10, sx = 0, width
    // 30 and a clip starting at 0, left is 0, sx becomes 10 and the width 20.
    sx = int16_t(sx + left - dest.x);
    sy = int16_t(sy + top - dest.y);
    dest = {int16_t(left), int16_t(top), int16_t(right - left), int16_t(bottom - top)};
    return true;
}

// Pixels are paired by byte offset, not by row, so the picture keeps its shape only if both widths
// are equal. The table is indexed by any source byte and needs an entry for each value that
// occurs.
void RemapPixels(const gPixelBuffer& source, gPixelBuffer& destination, const uint8_t* table) {
    const int32_t count = std::min(source.bytes(), destination.bytes());
    for (int32_t i = 0; i < count; ++i)
        destination.data[i] = table[source.data[i]];
}

Rect16 gDrawPort::bufferClip() const {
    if (!map)
        return {0, 0, 0, 0};
    // The origin is added to reach the buffer, so in port coordinates the buffer starts at its
    // negative: with origin.x = 10, a buffer 320 wide covers x from -10 to 309.
    const Rect16 buffer = {int16_t(-origin.x), int16_t(-origin.y), map->size.x, map->size.y};
    return Rect16::intersect(clip, buffer);
}

// The point must already lie inside the buffer. The row product is signed and pointer-wide because
// rowMod may be negative.
uint8_t* gDrawPort::address(int32_t x, int32_t y) const {
    return baseRow + std::ptrdiff_t(y + origin.y) * rowMod + (x + origin.x);
}

void gDrawPort::setMap(gPixelBuffer* buffer, bool bottomUp) {
    map = buffer;
    clip = {0, 0, buffer->size.x, buffer->size.y};
    if (bottomUp) {
        // For 320 x 200, row 0 starts at byte 199 * 320 and each further row lies 320 bytes
        // earlier.
        baseRow = buffer->data + std::ptrdiff_t(buffer->size.y - 1) * buffer->size.x;
        rowMod = int16_t(-buffer->size.x);
    } else {
        baseRow = buffer->data;
        rowMod = buffer->size.x;
    }
}

void gDrawPort::clear() {
    // The buffer's rows are contiguous, so one run from its first byte covers it in either row
    // direction; the draw mode plays no part.
    if (map)
        FillPixelRow(map->data, map->bytes(), fgPen);
}

void gDrawPort::setPixel(int16_t x, int16_t y, uint8_t colour) {
    if (bufferClip().contains(Point32{x, y}))
        *address(x, y) = colour;
}

uint8_t gDrawPort::getPixel(int16_t x, int16_t y) {
    if (!map)
        return 0;
    // Tested against the buffer rather than bufferClip, because reading ignores the clip.
    const int32_t bx = x + origin.x, by = y + origin.y;
    if (bx < 0 || by < 0 || bx >= map->size.x || by >= map->size.y)
        return 0;
    return *address(x, y);
}

uint8_t gDrawPort::getPixel(Point16 point) {
    return getPixel(point.x, point.y);
}

void gDrawPort::fillRect(const Rect16& rect) {
    const Rect16 r = Rect16::intersect(rect, bufferClip());
    if (r.isEmpty())
        return;
    uint8_t* row = address(r.x, r.y);
    // Only mode 3 differs for fills; in the other modes the pen is written plainly.
    if (drawMode == kDrawComplement) {
        for (int i = 0; i < r.height; ++i, row += rowMod)
            XorPixelRow(row, row, r.width, fgPen);
    } else {
        FillPixelRows(row, rowMod, r.width, r.height, fgPen);
    }
}

void gDrawPort::frameRect(const Rect16& rect, int16_t thickness) {
    const int t = thickness;
    // The edge strips would meet or cross, so the frame is the full rectangle.
    if (2 * t >= rect.width || 2 * t >= rect.height) {
        fillRect(rect);
        return;
    }
    // The side strips leave out the top and bottom ones. Overlapping corners would be XORed twice
    // in mode 3 and so come back unchanged.
    const int16_t inner = int16_t(rect.height - 2 * t);
    fillRect({rect.x, rect.y, rect.width, thickness});
    fillRect({rect.x, int16_t(rect.y + rect.height - t), rect.width, thickness});
    fillRect({rect.x, int16_t(rect.y + t), thickness, inner});
    fillRect({int16_t(rect.x + rect.width - t), int16_t(rect.y + t), thickness, inner});
}

void gDrawPort::hLine(int16_t x, int16_t y, int16_t width) {
    // The qualified call keeps this on the memory version of fillRect even if a derived port
    // overrides it.
    gDrawPort::fillRect({x, y, width, 1});
}

void gDrawPort::vLine(int16_t x, int16_t y, int16_t height) {
    gDrawPort::fillRect({x, y, 1, height});
}

void gDrawPort::line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const Rect16 c = bufferClip();
    if (c.isEmpty())
        return;
    const int32_t right = c.x + c.width, bottom = c.y + c.height;
    // Both ends beyond the same edge means no point can be visible. Lines that pass a corner
    // outside still get through and are sorted out pixel by pixel.
    if ((x1 < c.x && x2 < c.x) || (x1 >= right && x2 >= right) || (y1 < c.y && y2 < c.y) ||
        (y1 >= bottom && y2 >= bottom)) {
        return;
    }
    // The clip is convex, so a line with both ends inside never leaves it and needs no test per
    // pixel.
    const bool clipping = !c.contains(Point32{x1, y1}) || !c.contains(Point32{x2, y2});
    walkLine(x1, y1, x2, y2, false, [&](int32_t x, int32_t y) {
        if (!clipping || c.contains(Point32{x, y})) {
            uint8_t* pixel = address(x, y);
            *pixel = drawMode == kDrawComplement ? uint8_t(*pixel ^ fgPen) : fgPen;
        }
        return true;
    });
}

void gDrawPort::bltPixels(const gPixelBuffer& buffer, int16_t sx, int16_t sy, int16_t x, int16_t y,
                          int16_t width, int16_t height) {
    Rect16 d = {x, y, width, height};
    if (!clipCopy(bufferClip(), buffer.size, sx, sy, d))
        return;
    const int32_t step = buffer.size.x;
    // Source rows are read top-down, while the destination follows rowMod, so a bottom-up port
    // needs no special case.
    const uint8_t* src = buffer.data + std::ptrdiff_t(sy) * step + sx;
    uint8_t* dest = address(d.x, d.y);
    switch (drawMode) {
        case kDrawTransparent:
            CopyPixelRowsTransparent(src, step, dest, rowMod, d.width, d.height);
            break;
        case kDrawColour:
            for (int i = 0; i < d.height; ++i, src += step, dest += rowMod)
                ColourPixelRow(src, dest, d.width, fgPen);
            break;
        case kDrawOpaque:
            CopyPixelRows(src, step, dest, rowMod, d.width, d.height);
            break;
        case kDrawComplement:
            for (int i = 0; i < d.height; ++i, src += step, dest += rowMod)
                XorColourPixelRow(src, dest, dest, d.width, fgPen);
            break;
        // An unknown mode draws nothing.
        default:
            break;
    }
}

void gDrawPort::maskedBlt(const gPixelBuffer& source, const gPixelBuffer& mask, int16_t sx,
                          int16_t sy, int16_t x, int16_t y, int16_t width, int16_t height) {
    // Source and mask may differ in size; the copy is held to the area both have, and each is
    // stepped by its own width.
    const Point16 both = {std::min(source.size.x, mask.size.x),
                          std::min(source.size.y, mask.size.y)};
    Rect16 d = {x, y, width, height};
    if (!clipCopy(bufferClip(), both, sx, sy, d))
        return;
    for (int row = 0; row < d.height; ++row) {
        const uint8_t* src = source.data + std::ptrdiff_t(sy + row) * source.size.x + sx;
        const uint8_t* bits = mask.data + std::ptrdiff_t(sy + row) * mask.size.x + sx;
        uint8_t* dest = address(d.x, d.y + row);
        for (int i = 0; i < d.width; ++i) {
            if (bits[i])
                dest[i] = src[i];
        }
    }
}

void gDrawPort::scroll(const Rect16& rect, int16_t dx, int16_t dy) {
    if (dx == 0 && dy == 0)
        return;
    const Rect16 r = Rect16::intersect(rect, bufferClip());
    if (r.isEmpty())
        return;
    // Only pixels that land inside the rectangle again are moved; a shift as large as the
    // rectangle leaves none.
    const int32_t width = r.width - std::abs(dx), height = r.height - std::abs(dy);
    if (width <= 0 || height <= 0)
        return;
    // The source start moves in for negative shifts, the target start for positive ones: with r.x
    // = 10, width 100 and dx = 20, 80 pixels go from x 10 to x 30.
    const int32_t fromX = r.x + std::max(0, -int(dx)), fromY = r.y + std::max(0, -int(dy));
    const int32_t toX = r.x + std::max(0, int(dx)), toY = r.y + std::max(0, int(dy));
    // Rows are taken in the order that reads each before it is overwritten;
    // within a row the move copes with the overlap.
    const bool downward = toY < fromY || (toY == fromY && toX < fromX);
    for (int32_t i = 0; i < height; ++i) {
        const int32_t row = downward ? i : height - 1 - i;
        std::memmove(address(toX, toY + row), address(fromX, fromY + row), size_t(width));
    }
}

int16_t gDrawPort::allocMap(int16_t width, int16_t height) {
    const size_t pixels = size_t(std::max<int16_t>(width, 0)) * std::max<int16_t>(height, 0);
    // Header and pixels share one block, so a single free releases both. The pixels are not
    // initialised; call clear or draw over them.
    void* block = std::malloc(sizeof(gPixelBuffer) + pixels);
    if (!block)
        return 2;
    // The old buffer goes only after the new block is secured, which keeps the port intact on
    // failure.
    freeMap();
    auto* buffer = new (block) gPixelBuffer{{width, height}, nullptr};
    buffer->data = reinterpret_cast<uint8_t*>(buffer + 1);
    setMap(buffer);
    ownMap = buffer;
    return 0;
}

void gDrawPort::freeMap() {
    if (!ownMap)
        return;
    // setMap may have attached another buffer since; the port then keeps drawing on that one and
    // only the owned block is released.
    if (map == ownMap) {
        map = nullptr;
        baseRow = nullptr;
    }
    std::free(ownMap);
    ownMap = nullptr;
}

gDrawPort::~gDrawPort() {
    freeMap();
}

void gDrawPort::setPenState(const PenState& state) {
    fgPen = state.fgPen;
    bgPen = state.bgPen;
    olPen = state.olPen;
    shPen = state.shPen;
    drawMode = state.drawMode;
}

void gDrawPort::getPenState(PenState& state) const {
    state = {fgPen, bgPen, olPen, shPen, drawMode};
}
