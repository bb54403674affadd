/*
 * Checks the images compiled into the panels by size, by the exact set of colour indices they use,
 * and by whether index 0 shows at their edges. One table drives the test: the sizes are confirmed
 * first, then used to walk the pixels.
 */
#include "core/panels/builtinimages.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(BuiltInImagesTest, SizesAndColours) {
    struct Case {
        const char* name;
        const gPixelBuffer& image;
        int width, height;
        // The whole set is compared, so a stray index fails as surely as a missing one.
        std::set<int> colours;
        bool opaque;
    };
    const Case cases[] = {
        {"box", boxImage, 12, 12, {24, 10}, true},
        {"crossed box", crossedBoxImage, 12, 12, {24, 123, 130}, true},
        {"use target", useTargetImage, 15, 15, {0, 24, 10}, false},
        {"forbidden", forbiddenImage, 15, 15, {0, 24, 129, 130, 132}, false},
        {"arrow", arrowImage, 11, 17, {0, 24, 73, 76, 78}, false},
        {"hand", handImage, 16, 13, {0, 24, 59, 60, 61, 62, 64}, false},
        {"attack", attackImage, 23, 23, {0, 24, 90}, false},
        {"marker", markerImage, 9, 9, {0, 24, 10}, false},
        {"up", arrowUpImage, 16, 16, {0, 24, 10}, false},
        {"down", arrowDownImage, 16, 16, {0, 24, 10}, false},
        {"left", arrowLeftImage, 16, 16, {0, 24, 10}, false},
        {"right", arrowRightImage, 16, 16, {0, 24, 10}, false},
        {"aim", aimImage, 15, 15, {0, 24, 222, 224}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fatal on a mismatch, because the frame walk below indexes the data by the expected width
        // and height.
        ASSERT_EQ(c.image.size.x, c.width);
        ASSERT_EQ(c.image.size.y, c.height);
        std::set<int> used;
        for (int i = 0; i < c.image.bytes(); ++i)
            used.insert(c.image.data[i]);
        EXPECT_EQ(used, c.colours);
        // The shapes have index 0 around them: their frame has some.
        bool clearFrame = false;
        // One pixel of index 0 on the outermost rows or columns is enough. For a 12 by 12 box that
        // frame is 44 pixels, none of which may be 0.
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const bool frame = x == 0 || y == 0 || x == c.width - 1 || y == c.height - 1;
                clearFrame |= frame && c.image.data[y * c.width + x] == 0;
            }
        }
        EXPECT_EQ(clearFrame, !c.opaque);
    }
    // The arrow's tip is its top left pixel.
    EXPECT_EQ(arrowImage.data[0], 24);
}

}  // namespace
