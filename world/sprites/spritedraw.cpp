// The single-sprite operations: each decodes its sprite into the scratch
// heap and gives the buffer back before it returns.
#include "core/errors/errors.h"
#include "world/map/quickmem.h"
#include "world/sprites/sprite.h"
#include "world/sprites/spriteblitters.h"

namespace {

// Callers must turn away empty sprites first, as a negative side would become a huge size_t.
size_t pixelCount(const Sprite& sprite) {
    return size_t(sprite.size.x) * size_t(sprite.size.y);
}

// The returned buffer only points at `pixels`, so the caller's QuickBuffer has to outlive its use.
gPixelBuffer decoded(const Sprite& sprite, uint8_t* pixels) {
    gPixelBuffer buffer{sprite.size, pixels};
    unpackSprite(buffer, sprite.data, sprite.dataSize);
    return buffer;
}

}  // namespace

void drawSprite(gDrawPort& port, Point16 anchor, const Sprite& sprite) {
    if (sprite.empty())
        return;
    QuickBuffer pixels(pixelCount(sprite));
    const gPixelBuffer buffer = decoded(sprite, pixels.data());
    // The port is left in this mode afterwards; the former one is not put back.
    port.setMode(kDrawTransparent);
    port.bltPixels(buffer, 0, 0, int16_t(anchor.x + sprite.offset.x),
                   int16_t(anchor.y + sprite.offset.y), sprite.size.x, sprite.size.y);
}

void drawColorMappedSprite(gDrawPort& port, Point16 anchor, const Sprite& sprite,
                           const uint8_t* colorTable) {
    if (sprite.empty())
        return;
    QuickBuffer pixels(pixelCount(sprite));
    gPixelBuffer buffer = decoded(sprite, pixels.data());
    // Remaps in place, which touches only the scratch copy and not the set's bytes. It comes
    // before the block copy, so the port's transparency works on mapped values rather than raw
    // ones.
    RemapPixels(buffer, buffer, colorTable);
    port.setMode(kDrawTransparent);
    port.bltPixels(buffer, 0, 0, int16_t(anchor.x + sprite.offset.x),
                   int16_t(anchor.y + sprite.offset.y), sprite.size.x, sprite.size.y);
}

void drawSpriteToMap(gPixelBuffer& map, const Sprite& sprite, const uint8_t* colorTable) {
    if (sprite.empty())
        return;
    // Checked before scratch memory is taken. Entries mapped to 0 leave the map's pixels as they
    // were, so the caller decides what lies beneath.
    VERIFY(map.size.x >= sprite.size.x && map.size.y >= sprite.size.y);
    QuickBuffer pixels(pixelCount(sprite));
    blitColorMapped(map, decoded(sprite, pixels.data()), 0, 0, colorTable);
}

// The whole sprite is decoded for one pixel, since the runs cross row ends and the stream has no
// index to a row. Each call costs a full decode.
uint8_t spritePixel(const Sprite& sprite, bool mirrored, Point16 point) {
    if (sprite.empty() || point.x < 0 || point.y < 0 || point.x >= sprite.size.x ||
        point.y >= sprite.size.y)
        return 0;
    QuickBuffer pixels(pixelCount(sprite));
    const gPixelBuffer buffer = decoded(sprite, pixels.data());
    // In a mirrored sprite 10 wide, point 2 reads column 7.
    const int32_t x = mirrored ? sprite.size.x - 1 - point.x : point.x;
    return buffer.data[size_t(point.y) * size_t(sprite.size.x) + size_t(x)];
}
