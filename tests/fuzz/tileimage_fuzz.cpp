// Fuzzes the drawing of tile pictures: byte 0 places the picture (bits 0-1
// pick x = 0, 32, 64 or 96 in a buffer 96 wide; bit 2 masks instead of
// drawing), byte 1 is y + 64, byte 2 the rows, and the rest is the bank from
// the picture's first byte to its end. Whatever the bytes, the drawing stays
// inside the picture's rectangle and the bank; a picture whose runs make
// whole rows draws as the tools draw it.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/scratch.h"
#include "tools/lib/art/tilepicture.h"
#include "world/view/tiledraw.h"

namespace {

constexpr int kWidth = 96, kHeight = 96;
constexpr uint8_t kFill = 0xAB;

constexpr const char* kDrawn = "a tile picture decoded and drawn";
const FuzzPromises promises{kDrawn};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    if (size < 3)
        return 0;
    const int x = (data[0] & 3) * 32, y = data[1] - 64, rows = data[2];
    const bool mask = data[0] & 4;
    // A bank of its own, so that a read past its end is caught.
    const std::vector<uint8_t> bank(data + 3, data + size);
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight, kFill);
    gPixelBuffer buffer = {{kWidth, kHeight}, pixels.data()};
    (mask ? maskTileImage : drawTileImage)(buffer, int16_t(x), int16_t(y), int16_t(rows), bank);

    for (int row = 0; row < kHeight; row++)
        for (int column = 0; column < kWidth; column++) {
            const uint8_t pixel = pixels[size_t(row) * kWidth + column];
            const bool inside = row >= y - rows && row < y && column >= x - 32 && column < x + 32;
            if (pixel != kFill && (!inside || (mask && pixel != 0)))
                std::abort();
        }
    const auto picture = decodeTilePicture(bank, rows);
    if (picture && !mask) {
        std::vector<uint8_t> expected(size_t(kWidth) * kHeight, kFill);
        drawTilePicture(expected.data(), kWidth, kHeight, x, y, *picture);
        if (expected != pixels)
            std::abort();
        fuzzReached(kDrawn);
    }
    return 0;
}
