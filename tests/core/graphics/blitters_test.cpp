#include "core/graphics/blitters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The transparent copy decides eight bytes at a time; every mix of zero and
// non-zero bytes, at every width and alignment, must match byte-wise copying.
TEST(BlittersTest, TransparentCopyKeepsTheBytesUnderZeros) {
    for (int width = 0; width <= 21; ++width) {
        for (int shift = 0; shift < 3; ++shift) {
            std::vector<uint8_t> src(32), dest(32), expected(32);
            for (size_t i = 0; i < src.size(); ++i) {
                // Zeros, small values and values with the top bit set.
                src[i] = uint8_t((i * 37 + width * 11 + shift) % 5 == 0 ? 0 : (i * 91) & 0xFF);
                dest[i] = expected[i] = uint8_t(200 + i);
            }
            for (int i = 0; i < width; ++i) {
                if (src[shift + i])
                    expected[shift + i] = src[shift + i];
            }
            CopyPixelRowsTransparent(src.data() + shift, 0, dest.data() + shift, 0, width, 1);
            EXPECT_EQ(dest, expected) << "width " << width << " shift " << shift;
        }
    }
}

TEST(BlittersTest, RowsFollowTheirSteps) {
    uint8_t image[3 * 4] = {};
    FillPixelRows(image + 8, -4, 3, 2, 7);  // bottom-up: rows 2 and 1
    const uint8_t source[] = {1, 0, 2, 0, 0, 3};
    CopyPixelRows(source, 3, image, 4, 2, 1);
    XorColourPixelRow(source + 3, image + 4, image + 4, 3, 1);
    EXPECT_EQ(std::vector<uint8_t>(image, image + 12),
              (std::vector<uint8_t>{1, 0, 0, 0, 7, 7, 6, 0, 7, 7, 7, 0}));
}

}  // namespace
