// Sprites: compressed 8-bit pictures of objects, actors, spell effects and
// panels, held in sprite sets, decoded into the scratch heap for each draw.
//
// A sprite set is a uint32 count, that many uint32 byte offsets from the
// set's start, and the sprites. A sprite is its width and height, the offset
// of its top-left corner from its anchor point (four int16), then its pixel
// stream: groups of a transparent-run byte S and, unless those S pixels
// complete the image, a copy-run byte C and C pixel bytes. Runs fill the
// image row after row and carry on across row ends; transparent pixels
// decode as 0, copied ones are colour-table indices.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "core/graphics/drawport.h"
#include "objects/store/objects.h"

// One sprite of a set, as its drawing needs it: the header's size and
// offset, and the pixel stream with the bytes of the set that follow it.
struct Sprite {
    Point16 size{};    // width, height in pixels
    Point16 offset{};  // top-left corner from the anchor point
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;

    bool empty() const { return size.x <= 0 || size.y <= 0; }
};

// A sprite set in memory: its bytes, checked for each sprite looked up.
class SpriteSet {
public:
    static constexpr uint32_t kSpriteHeaderSize = 8;

    SpriteSet() = default;
    SpriteSet(const uint8_t* bytes, uint32_t size) : bytes_(bytes), size_(size) {}

    bool valid() const { return bytes_ != nullptr && size_ >= 4; }
    // The set's count, as far as its offsets lie inside the set.
    uint32_t count() const;
    // Sprite `index`; false when the set has no such sprite or its header
    // does not lie inside the set.
    bool sprite(int32_t index, Sprite& out) const;

private:
    const uint8_t* bytes_ = nullptr;
    uint32_t size_ = 0;
};

// Decodes a pixel stream into a buffer of the sprite's size. Runs that
// would pass the image's end stop at it; a stream that ends early leaves
// the rest transparent.
void unpackSprite(gPixelBuffer& buffer, const uint8_t* stream, uint32_t streamSize);

// Decodes a PackBits image of `rows` rows `width` pixels wide into the
// buffer: each row holds the width raised to an even number of bytes, of
// which the first `width` land in the buffer's row; the buffer's own width
// separates its rows. A control byte k 0..127 copies k + 1 bytes, -1..-127
// repeats the next byte 1 - k times, -128 does nothing. Rows beyond the
// buffer and bytes beyond the data are left out.
void unpackImage(gPixelBuffer& buffer, int16_t width, int16_t rows, const uint8_t* data,
                 uint32_t dataSize);

// The single-sprite operations. Each decodes in the scratch heap and gives
// it back before it returns.
//
// Draws the sprite through the port's block copy at anchor + the sprite's
// offset, the port's draw mode set to transparent.
void drawSprite(gDrawPort& port, Point16 anchor, const Sprite& sprite);
// The same with every pixel mapped through a colour table first.
void drawColorMappedSprite(gDrawPort& port, Point16 anchor, const Sprite& sprite,
                           const uint8_t* colorTable);
// Copies the sprite mapped into the buffer's top-left corner, whatever its
// offset. The buffer must hold the sprite.
void drawSpriteToMap(gPixelBuffer& map, const Sprite& sprite, const uint8_t* colorTable);
// The decoded pixel at a point of the sprite as drawn (mirrored: the column
// drawn there); 0 outside the sprite.
uint8_t spritePixel(const Sprite& sprite, bool mirrored, Point16 point);
