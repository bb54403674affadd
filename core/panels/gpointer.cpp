/*
 * Draws the mouse pointer into the screen page and keeps the pixels beneath it so that they can be
 * put back. Two mechanisms hold it off the screen: the hideCount of hide() and show(), and the
 * nested brackets of hideOver() and showOver(), during which nothing is drawn. The brackets must
 * close in reverse order of opening, since each finds its record by depth.
 */
#include "core/panels/gpointer.h"

#include <cstdlib>

#include "core/errors/errors.h"
#include "core/graphics/screenpage.h"
#include "core/platform/mouse.h"

gMousePointer pointer;

namespace {

// One bracket takes one bit of the 64-bit overHid.
constexpr int kMaxBrackets = 64;

}  // namespace

gMousePointer::~gMousePointer() {
    std::free(saveMap.data);
}

bool gMousePointer::init(int16_t width, int16_t height) {
    return InitMouse(width, height) != kNoMouse;
}

// Saves the screen under the image, cut to the port's clip, and draws the
// image there with its colour-0 pixels left out.
void gMousePointer::draw() {
    // Cleared first, so that after an early return restore() has nothing to put back.
    saved = 0;
    ScreenPage* page = pointerPort->page;
    if (!image || hideCount > 0 || !saveMap.data || overDepth > 0 || !page)
        return;
    const Point16 origin = pointerPort->origin;
    saveRect = Rect16::intersect({drawPos.x, drawPos.y, image->size.x, image->size.y},
                                 pointerPort->clip.movedBy(origin));
    if (saveRect.isEmpty())
        return;
    page->readPixels(saveRect, saveMap.data, saveMap.size.x);
    {
        const PenGuard keep(*pointerPort);
        pointerPort->setMode(kDrawTransparent);
        pointerPort->bltPixels(*image, 0, 0, int16_t(drawPos.x - origin.x),
                               int16_t(drawPos.y - origin.y), image->size.x, image->size.y);
    }
    saved = 1;
}

void gMousePointer::restore() {
    if (saved && pointerPort->page)
        pointerPort->page->putPixels(saveRect, saveMap.data, saveMap.size.x);
    saved = 0;
}

void gMousePointer::hide() {
    if (hideCount++ == 0)
        restore();
}

void gMousePointer::show() {
    VERIFY(hideCount > 0);
    if (--hideCount == 0)
        draw();
}

void gMousePointer::hideOver(gDrawPort& port, Rect16& rect) {
    VERIFY(overDepth < kMaxBrackets);
    rect = rect.movedBy(port.origin);
    const bool hides = Rect16::overlaps(rect, saveRect);
    if (hides)
        hide();
    // Writes the bit in either case, since an earlier bracket at this depth may have left it set.
    overHid = (overHid & ~(uint64_t(1) << overDepth)) | (uint64_t(hides) << overDepth);
    ++overDepth;
}

void gMousePointer::showOver(gDrawPort& port, Rect16& rect) {
    VERIFY(overDepth > 0);
    rect = rect.movedBy(port.origin);
    --overDepth;
    // Lowers the count without show(), leaving the drawing to the test below. That test also
    // covers a pointer moved inside the bracket, which was erased but not redrawn.
    if (overHid & (uint64_t(1) << overDepth))
        --hideCount;
    // Drawing was held back while the bracket was open.
    if (hideCount <= 0 && !saved)
        draw();
}

void gMousePointer::move(Point16 point) {
    const Point16 position = {int16_t(point.x + hotOffset.x), int16_t(point.y + hotOffset.y)};
    if (position.x == drawPos.x && position.y == drawPos.y)
        return;
    // Must run before draw(), which overwrites the saved pixels.
    restore();
    drawPos = position;
    draw();
}

void gMousePointer::setImage(const gPixelBuffer& newImage, int16_t offsetX, int16_t offsetY) {
    if (image == &newImage && hotOffset.x == offsetX && hotOffset.y == offsetY &&
        saveMap.size.x == newImage.size.x && saveMap.size.y == newImage.size.y) {
        return;
    }
    // The pointed-at spot stays put when the offset changes: drawPos 100 with offset -4 means 104,
    // and a new offset of -8 gives drawPos 96.
    const Point16 position = {int16_t(drawPos.x - hotOffset.x), int16_t(drawPos.y - hotOffset.y)};
    hotOffset = {offsetX, offsetY};
    // Puts the screen back while the old save buffer still exists.
    hide();
    std::free(saveMap.data);
    saveMap.size = newImage.size;
    saveMap.data = newImage.bytes() > 0
                       ? static_cast<uint8_t*>(std::malloc(size_t(newImage.bytes())))
                       : nullptr;
    image = &newImage;
    drawPos = {int16_t(position.x + offsetX), int16_t(position.y + offsetY)};
    show();
}

// Returns the former hideCount, sign included: 2 gives 2 and -1 gives -1.
int16_t gMousePointer::forceShow() {
    int16_t count = 0;
    while (hideCount > 0) {
        if (--hideCount == 0)
            draw();
        ++count;
    }
    while (hideCount < 0) {
        ++hideCount;
        --count;
    }
    if (!saved)
        draw();
    return count;
}
