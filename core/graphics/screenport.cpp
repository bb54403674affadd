/*
 * Sends a drawing port's operations to a screen page. Most drawing calls first cut to `clip` in
 * port coordinates, then add `origin` to reach page coordinates; the page may cut once more.
 * setScreenPage has to bind a page first: until then drawing does nothing and getPixel answers 0.
 */
#include "core/graphics/screenport.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "core/errors/errors.h"
#include "core/graphics/linewalk.h"
#include "core/graphics/screenpage.h"

gScreenDrawPort screenPort;
DisplayMap displayMap = {{0, 0}, nullptr};

// The buffer is ignored: this port draws to the page given to setScreenPage.
void gScreenDrawPort::setMap(gPixelBuffer*, bool) {}

// The page must not be null and must already have its size, which is copied into the clip here.
// `origin` keeps its value.
void gScreenDrawPort::setScreenPage(ScreenPage* newPage) {
    page = newPage;
    clip = {0, 0, newPage->width, newPage->height};
}

void gScreenDrawPort::clear() {
    if (page)
        page->fillRect(clip, fgPen);
}

void gScreenDrawPort::setPixel(int16_t x, int16_t y, uint8_t colour) {
    if (page && clip.contains(Point32{x, y}))
        page->setPixel(int16_t(x + origin.x), int16_t(y + origin.y), colour);
}

// No clip test here: a point outside the clip is still asked of the page.
uint8_t gScreenDrawPort::getPixel(int16_t x, int16_t y) {
    return page ? page->getPixel(int16_t(x + origin.x), int16_t(y + origin.y)) : 0;
}

uint8_t gScreenDrawPort::getPixel(Point16 point) {
    return getPixel(point.x, point.y);
}

void gScreenDrawPort::fillRect(const Rect16& rect) {
    const Rect16 r = Rect16::intersect(rect, clip);
    if (!page || r.isEmpty())
        return;
    // Complement is the one mode that changes a fill; in the others the pen is written as it is.
    if (drawMode == kDrawComplement)
        page->complementRect(r.movedBy(origin), fgPen);
    else
        page->fillRect(r.movedBy(origin), fgPen);
}

void gScreenDrawPort::hLine(int16_t x, int16_t y, int16_t width) {
    const Rect16 r = Rect16::intersect({x, y, width, 1}, clip);
    if (page && !r.isEmpty())
        page->hLine(int16_t(r.x + origin.x), int16_t(r.y + origin.y), r.width, fgPen);
}

void gScreenDrawPort::vLine(int16_t x, int16_t y, int16_t height) {
    const Rect16 r = Rect16::intersect({x, y, 1, height}, clip);
    if (page && !r.isEmpty())
        page->vLine(int16_t(r.x + origin.x), int16_t(r.y + origin.y), r.height, fgPen);
}

// With an end outside the clip, the walk passes without drawing up to the
// first pixel inside and stops at the first pixel outside after it.
void gScreenDrawPort::line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const Rect16& c = clip;
    if (!page || c.isEmpty())
        return;
    const int32_t right = c.x + c.width, bottom = c.y + c.height;
    // With both ends beyond the same edge no pixel can fall inside. A line that just misses a
    // corner gets through and is walked to its end without drawing.
    if ((x1 < c.x && x2 < c.x) || (x1 >= right && x2 >= right) || (y1 < c.y && y2 < c.y) ||
        (y1 >= bottom && y2 >= bottom)) {
        return;
    }
    bool entered = false;
    walkLine(x1, y1, x2, y2, true, [&](int32_t x, int32_t y) {
        // x and y each move one way only, so the pixels inside form a single stretch. With a clip
        // of columns 0 to 9, a level line from -3 to 20 passes three pixels, draws ten and stops
        // at 10.
        if (!c.contains(Point32{x, y}))
            return !entered;
        entered = true;
        const auto px = int16_t(x + origin.x), py = int16_t(y + origin.y);
        // The pixel is read back and XORed one at a time, so drawing the same line twice restores
        // the screen.
        const uint8_t pixel =
            drawMode == kDrawComplement ? uint8_t(page->getPixel(px, py) ^ fgPen) : fgPen;
        page->setPixel(px, py, pixel);
        return true;
    });
}

void gScreenDrawPort::bltPixels(const gPixelBuffer& buffer, int16_t sx, int16_t sy, int16_t x,
                                int16_t y, int16_t width, int16_t height) {
    Rect16 d = {x, y, width, height};
    if (!page || !clipCopy(clip, buffer.size, sx, sy, d))
        return;
    // The step is the full width of the source buffer, however narrow the copied part is.
    const int32_t step = buffer.size.x;
    const uint8_t* src = buffer.data + std::ptrdiff_t(sy) * step + sx;
    const Rect16 onPage = d.movedBy(origin);
    switch (drawMode) {
        case kDrawTransparent:
            page->putPixelsTransparent(onPage, src, step);
            break;
        case kDrawColour:
            page->putPixelsColour(onPage, src, step, fgPen);
            break;
        case kDrawOpaque:
            page->putPixels(onPage, src, step);
            break;
        case kDrawComplement:
            page->putPixelsComplement(onPage, src, step, fgPen);
            break;
        default:
            break;
    }
}

// Through a buffer from the system allocator: the source rectangle is read,
// then put at the destination.
void gScreenDrawPort::scroll(const Rect16& rect, int16_t dx, int16_t dy) {
    if (dx == 0 && dy == 0)
        return;
    const Rect16 r = Rect16::intersect(rect, clip);
    if (!page || r.isEmpty())
        return;
    // Only the part that stays within the rectangle moves: 100 columns scrolled by 10 move 90. The
    // strip left behind keeps its old pixels.
    const int32_t width = r.width - std::abs(dx), height = r.height - std::abs(dy);
    if (width <= 0 || height <= 0)
        return;
    // A shift of dx = -10 reads from column 10 of the rectangle and writes at 0; dx = 10 does the
    // reverse.
    const Rect16 from = {int16_t(r.x + origin.x + std::max(0, -int(dx))),
                         int16_t(r.y + origin.y + std::max(0, -int(dy))), int16_t(width),
                         int16_t(height)};
    const Rect16 to = {int16_t(r.x + origin.x + std::max(0, int(dx))),
                       int16_t(r.y + origin.y + std::max(0, int(dy))), int16_t(width),
                       int16_t(height)};
    auto* buffer = static_cast<uint8_t*>(std::malloc(size_t(width) * size_t(height)));
    if (!buffer) {
        AbortToConsole("Out of memory.\n");
        return;
    }
    // Everything is read before anything is written, so the two rectangles may overlap. The
    // buffer's rows are packed, hence the step of `width`.
    page->readPixels(from, buffer, width);
    page->putPixels(to, buffer, width);
    std::free(buffer);
}
