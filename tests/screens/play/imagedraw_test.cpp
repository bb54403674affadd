// Interface images drawn into a memory port: plain and packed images give
// the same pixels, the ghosted look clears a checkerboard of a copy, and a
// damaged image is not drawn. Packed rows are decoded in the scratch heap.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/graphics/drawport.h"
#include "core/memory/rmem.h"
#include "core/services/screens.h"
#include "world/map/quickmem.h"

namespace {

class ImageDrawTest : public ::testing::Test {
protected:
    ImageDrawTest() : heapBlock(1 << 18) {
        heap = RMemCreateHeap(heapBlock.data(), uint32_t(heapBlock.size()));
        quickMem.init();
        EXPECT_EQ(port.allocMap(8, 4), 0);
        port.setColor(9);
        port.clear();
    }
    ~ImageDrawTest() override {
        port.freeMap();
        quickMem.term();
        RMemRemoveHeap(heap);
    }
    std::vector<uint8_t> row(int y) {
        std::vector<uint8_t> pixels;
        for (int16_t x = 0; x < 8; ++x)
            pixels.push_back(port.getPixel(x, int16_t(y)));
        return pixels;
    }

    std::vector<uint8_t> heapBlock;
    RMemHeap* heap;
    gDrawPort port;
};

// 3 x 2: rows 1 2 3 and 4 0 6 (0 is transparent).
const std::vector<uint8_t> kPlain = {3, 0, 2, 0, 0, 0, 1, 2, 3, 4, 0, 6};
// The same packed: each row holds 4 bytes (the width raised to even), the
// first a literal run of four, the second two literals of one and a run of
// two sixes.
const std::vector<uint8_t> kPacked = {3, 0, 2, 0, 1, 0, 3, 1, 2, 3, 7, 0, 4, 0, 0, 0xFF, 6};

TEST_F(ImageDrawTest, PlainAndPackedImagesDrawTheSamePixelsWithZeroTransparent) {
    for (const auto* image : {&kPlain, &kPacked}) {
        port.setColor(9);
        port.clear();
        drawCompressedImage(port, {2, 1}, image->data());
        EXPECT_EQ(row(0), (std::vector<uint8_t>{9, 9, 9, 9, 9, 9, 9, 9}));
        EXPECT_EQ(row(1), (std::vector<uint8_t>{9, 9, 1, 2, 3, 9, 9, 9}));
        EXPECT_EQ(row(2), (std::vector<uint8_t>{9, 9, 4, 9, 6, 9, 9, 9}));
    }
}

TEST_F(ImageDrawTest, TheGhostedLookClearsACheckerboardOfACopy) {
    const std::vector<uint8_t> before = kPlain;
    drawCompressedImageGhosted(port, {0, 0}, kPlain.data());
    // Row 0 loses columns 0 and 2, row 1 column 1.
    EXPECT_EQ(row(0), (std::vector<uint8_t>{9, 2, 9, 9, 9, 9, 9, 9}));
    EXPECT_EQ(row(1), (std::vector<uint8_t>{4, 9, 6, 9, 9, 9, 9, 9}));
    EXPECT_EQ(kPlain, before);
    drawCompressedImageGhosted(port, {4, 0}, kPacked.data());
    EXPECT_EQ(row(0), (std::vector<uint8_t>{9, 2, 9, 9, 9, 2, 9, 9}));
}

TEST_F(ImageDrawTest, AnImageWhosePixelsRunPastItsBlockIsNotDrawn) {
    // A block read from resources that claims 40 x 40 pixels but holds 2.
    auto* damaged = static_cast<uint8_t*>(RMemAllocPtr(8, nullptr, "damaged image"));
    ASSERT_NE(damaged, nullptr);
    const uint8_t bytes[8] = {40, 0, 40, 0, 0, 0, 5, 5};
    std::memcpy(damaged, bytes, sizeof bytes);
    ASSERT_LT(RMemPtrSize(damaged), 6u + 1600u);
    drawCompressedImage(port, {0, 0}, damaged);
    drawCompressedImageGhosted(port, {0, 0}, damaged);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(row(y), (std::vector<uint8_t>(8, 9)));
    RMemFreePtr(damaged);
}

}  // namespace
