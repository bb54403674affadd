// Composites are put together in a buffer of the scratch heap whose left
// edge lies on a multiple of 32 pixels, the alignment of the tile drawing,
// so that the masking lines up with the tiles and the ghost pattern stays
// fixed to the screen.
#include "world/sprites/composite.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "world/map/quickmem.h"
#include "world/sprites/spriteblitters.h"
#include "world/view/roofs.h"

namespace {

constexpr int32_t kAlignment = 32;
// With the hide test, a sprite showing this many pixels or fewer counts as hidden.
constexpr int32_t kMostHiddenPixels = 10;

struct Box {
    int32_t left, top, right, bottom;
};

// Where a part's sprite lies: a mirrored sprite is turned about its anchor.
Box partBox(const Sprite& sprite, Point16 anchor, Point16 offset, bool mirrored) {
    const int32_t x = anchor.x + offset.x;
    const int32_t left = mirrored ? x - sprite.size.x - sprite.offset.x : x + sprite.offset.x;
    const int32_t top = anchor.y + offset.y + sprite.offset.y;
    return {left, top, left + sprite.size.x, top + sprite.size.y};
}

bool drawn(const SpriteComponent& part) {
    return part.sp != nullptr && !part.sp->empty();
}

bool inPlane(const Box& box) {
    return box.left >= INT16_MIN && box.top >= INT16_MIN && box.right <= INT16_MAX &&
           box.bottom <= INT16_MAX;
}

// A composite of the box, its sides moved out to multiples of 32, in the
// scratch heap and cleared. One too large for a pixel buffer fails like
// one too large for the scratch heap.
class Canvas {
public:
    explicit Canvas(const Box& box)
        : left_(box.left & ~(kAlignment - 1)),
          top_(box.top),
          width_(((box.right + kAlignment - 1) & ~(kAlignment - 1)) - left_),
          height_(box.bottom - box.top),
          pixels_(width_ <= INT16_MAX && height_ <= INT16_MAX ? bytes() : SIZE_MAX) {
        std::memset(pixels_.data(), 0, bytes());
    }

    int32_t left() const { return left_; }
    int32_t top() const { return top_; }
    size_t bytes() const { return size_t(width_) * size_t(height_); }
    gPixelBuffer buffer() const { return {{int16_t(width_), int16_t(height_)}, pixels_.data()}; }
    Point16 corner() const { return {int16_t(left_), int16_t(top_)}; }

private:
    int32_t left_, top_, width_, height_;
    QuickBuffer pixels_;
};

// Decodes the part's sprite and copies it mapped into the canvas.
void paint(Canvas& canvas, const Sprite& sprite, Point16 anchor, Point16 offset, bool mirrored,
           const uint8_t* colorTable) {
    QuickBuffer pixels(size_t(sprite.size.x) * size_t(sprite.size.y));
    gPixelBuffer decoded{sprite.size, pixels.data()};
    gPixelBuffer target = canvas.buffer();
    unpackSprite(decoded, sprite.data, sprite.dataSize);
    const int32_t x = anchor.x - canvas.left() + offset.x;
    const int32_t y = anchor.y - canvas.top() + offset.y + sprite.offset.y;
    if (mirrored)
        blitColorMappedMirrored(target, decoded, x - sprite.offset.x, y, colorTable);
    else
        blitColorMapped(target, decoded, x + sprite.offset.x, y, colorTable);
}

// The nonzero pixels, counted up to `limit`.
int32_t countPixels(const gPixelBuffer& buffer, int32_t limit) {
    int32_t count = 0;
    const int32_t total = buffer.bytes();
    for (int32_t i = 0; i < total && count < limit; ++i)
        count += buffer.data[i] != 0;
    return count;
}

// Keeps the pixels whose port coordinates x + y are even.
void ghost(gPixelBuffer& buffer, int32_t left, int32_t top) {
    for (int32_t y = 0; y < buffer.size.y; ++y) {
        uint8_t* row = buffer.data + size_t(y) * size_t(buffer.size.x);
        for (int32_t x = (left + top + y + 1) & 1; x < buffer.size.x; x += 2)
            row[x] = 0;
    }
}

}  // namespace

void drawCompositeSprite(gDrawPort& port, const SpriteComponent* parts, int16_t count,
                         Point16 anchor, const TilePoint& location, int16_t mode, int16_t* hidden,
                         SceneryMasker mask) {
    Box box = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int16_t i = 0; i < count; ++i) {
        if (!drawn(parts[i]))
            continue;
        const Box part = partBox(*parts[i].sp, anchor, parts[i].offset, parts[i].mirrored != 0);
        box = {std::min(box.left, part.left), std::min(box.top, part.top),
               std::max(box.right, part.right), std::max(box.bottom, part.bottom)};
    }
    const Rect16& clip = port.clip;
    if (port.map == nullptr || box.right <= box.left || !inPlane(box) || box.right <= clip.x ||
        box.bottom <= clip.y || box.left >= clip.x + clip.width || box.top >= clip.y + clip.height)
        return;

    Canvas canvas(box);
    gPixelBuffer composite = canvas.buffer();
    for (int16_t i = 0; i < count; ++i)
        if (drawn(parts[i]))
            paint(canvas, *parts[i].sp, anchor, parts[i].offset, parts[i].mirrored != 0,
                  parts[i].colorTable);

    if (mode & kCompositeMask) {
        if (mode & kCompositeHideTest) {
            QuickBuffer whole(canvas.bytes());
            std::memcpy(whole.data(), composite.data, canvas.bytes());
            mask(canvas.corner(), composite, location, ripRoofID);
            const bool isHidden =
                countPixels(composite, kMostHiddenPixels + 1) <= kMostHiddenPixels;
            if (isHidden) {
                std::memcpy(composite.data, whole.data(), canvas.bytes());
                mode |= kCompositeGhost;
            }
            if (hidden != nullptr)
                *hidden = isHidden ? 1 : 0;
        } else {
            mask(canvas.corner(), composite, location, ripRoofID);
        }
    }
    // What lies below the water line is not drawn.
    if (location.z < 0)
        composite.size.y = int16_t(std::max<int32_t>(0, composite.size.y + location.z));
    if (mode & kCompositeGhost)
        ghost(composite, canvas.left(), canvas.top());
    blitTransparentClipped(*port.map, composite, canvas.left(), canvas.top());
}

int32_t visiblePixelsInSprite(const Sprite& sprite, bool mirrored, const uint8_t* colorTable,
                              Point16 anchor, const TilePoint& location, uint16_t roofID,
                              SceneryMasker mask) {
    if (sprite.empty())
        return 0;
    const Box box = partBox(sprite, anchor, {0, 0}, mirrored);
    if (!inPlane(box))
        return 0;
    Canvas canvas(box);
    paint(canvas, sprite, anchor, {0, 0}, mirrored, colorTable);
    gPixelBuffer composite = canvas.buffer();
    mask(canvas.corner(), composite, location, roofID);
    return countPixels(composite, INT32_MAX);
}
