// Fuzzes the sprite decoders: the input is a sprite set, every sprite of
// which is drawn singly, as a composite of three parts (mirrored and with
// offsets, masked, cut at the water line, ghosted) and picked; the input is
// also decoded as a PackBits image. The only failure allowed is the scratch
// heap's error for a sprite too large for it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/errors/errors.h"
#include "core/graphics/drawport.h"
#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/scratch.h"
#include "tools/lib/toolheap.h"
#include "world/map/quickmem.h"
#include "world/sprites/composite.h"
#include "world/sprites/sprite.h"

namespace {

constexpr const char* kDrawn = "a sprite drawn";
const FuzzPromises promises{kDrawn};

constexpr int32_t kMostSprites = 64;

// Clears every other row: scenery that hides half the sprite.
void stripes(Point16, gPixelBuffer& buffer, const TilePoint&, uint16_t) {
    for (int32_t y = 0; y < buffer.size.y; y += 2)
        for (int32_t x = 0; x < buffer.size.x; ++x)
            buffer.data[y * buffer.size.x + x] = 0;
}

void drawAll(const SpriteSet& set, const uint8_t* table) {
    std::vector<uint8_t> pixels(96 * 64);
    gPixelBuffer screen{{96, 64}, pixels.data()};
    gDrawPort port;
    port.setMap(&screen);
    const int32_t count = std::min<int32_t>(int32_t(set.count()), kMostSprites);
    for (int32_t i = 0; i < count; ++i) {
        Sprite sprite;
        if (!set.sprite(i, sprite))
            continue;
        try {
            drawColorMappedSprite(port, {48, 40}, sprite, table);
            spritePixel(sprite, i & 1, {int16_t(i), 3});
            visiblePixelsInSprite(sprite, i & 1, table, {40, 60}, {0, 0, 0}, 0, stripes);
            const SpriteComponent parts[3] = {{&sprite, {0, 0}, table, 0},
                                              {&sprite, {int16_t(i - 8), -4}, table, 1},
                                              {&sprite, {3, int16_t(-i)}, table, uint8_t(i & 1)}};
            int16_t hidden = 0;
            drawCompositeSprite(port, parts, 3, {48, 50}, {0, 0, int16_t(-i)}, int16_t(i & 7),
                                &hidden, stripes);
            fuzzReached(kDrawn);
        } catch (const EngineError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    static ToolHeap heap(4u << 20);
    static const bool ready = [] {
        quickMem.init();
        return true;
    }();
    (void)ready;
    uint8_t table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = uint8_t(i * 7);
    drawAll(SpriteSet(data, uint32_t(size)), table);

    if (size >= 2) {
        std::vector<uint8_t> pixels(61 * 17);
        gPixelBuffer image{{61, 17}, pixels.data()};
        try {
            unpackImage(image, int16_t(data[0] % 80), int16_t(data[1] % 24), data + 2,
                        uint32_t(size - 2));
        } catch (const EngineError&) {
        }
    }
    return 0;
}
