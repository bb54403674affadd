#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/errors/errors.h"
#include "core/graphics/font.h"
#include "core/panels/builtinimages.h"
#include "core/panels/gpointer.h"
#include "core/panels/mouseptr.h"
#include "core/panels/windows/winmgr.h"
#include "tests/support/world/pixelart.h"
#include "tools/lib/toolheap.h"

namespace {

// The composed pointer image as text. Small indices are written as pixel art
// writes them; the gauge's colours have letters of their own: e, E, f, F, g
// for the empty part and m, M, n, N for the middle table.
std::string composedText() {
    static const std::map<int, char> legend = {
        {20, 'e'}, {18, 'E'}, {22, 'f'}, {23, 'F'}, {14, 'g'},
        {92, 'm'}, {90, 'M'}, {94, 'n'}, {96, 'N'},
    };
    const gPixelBuffer& image = *pointer.image;
    std::string text;
    for (int y = 0; y < image.size.y; ++y) {
        for (int x = 0; x < image.size.x; ++x) {
            const uint8_t pixel = image.data[y * image.size.x + x];
            const auto found = legend.find(pixel);
            text += found != legend.end() ? std::string(1, found->second)
                                          : pixelText(&pixel, 1, 1, 1).substr(0, 1);
        }
        text.push_back('\n');
    }
    return text;
}

uint8_t composedPixel(int x, int y) {
    return pointer.image->data[y * pointer.image->size.x + x];
}

class MouseImageTest : public ::testing::Test {
protected:
    MouseImageTest() : base({"12321", "1...1", "12321"}) {
        SetMessageBufferSize(256);
        SetMessageBuffering(true);
        pointer.move({100, 100});
    }
    ~MouseImageTest() override {
        cleanupMouseImage();
        windowManager.pointerTextSet = 0;
        SetMessageBuffering(false);
    }

    // Marks the composed image, to see whether a call rebuilds it.
    static void mark() { pointer.image->data[0] = 35; }
    static bool marked() { return pointer.image->data[0] == 35; }

    ToolHeap heap{1u << 20};
    PixelArt base;
};

TEST_F(MouseImageTest, BaseTextAndGaugeAreStackedOnTheirMiddles) {
    setMouseImage(base.buffer(), -2, -1);
    setMouseText("Hi");
    setMouseGauge(5, 10);
    EXPECT_EQ(composedText(), art({
                                  "......................12321.....................",
                                  "......................1...1.....................",
                                  "......................12321.....................",
                                  "................................................",
                                  "................................................",
                                  "....................ooo.ooooo...................",
                                  "....................obo.obobo...................",
                                  "....................obo.obooo...................",
                                  "....................obooobobo...................",
                                  "....................obbbbbobo...................",
                                  "....................obooobobo...................",
                                  "....................obo.obobo...................",
                                  "....................obo.obobo...................",
                                  "....................obo.obobo...................",
                                  "....................ooo.ooooo...................",
                                  "................................................",
                                  "................................................",
                                  "................................................",
                                  ".oooooooooooooooooooooooooooooooooooooooooooooo.",
                                  "onmmmmmmmmmmmmmmmmmmmmmmeeeeeeeeeeeeeeeeeeeeeeeo",
                                  "onMMMMMMMMMMMMMMMMMMMMMMEEEEEEEEEEEEEEEEEEEEEgeo",
                                  "oNnnnnnnnnnnnnnnnnnnnnnnfffffffffffffffffffffffo",
                                  ".oooooooooooooooooooooooooooooooooooooooooooooo.",
                              }));
    // The base image's hot spot stays where it was asked to be.
    EXPECT_EQ(pointer.hotOffset.x, -2 - (24 - 2));
    EXPECT_EQ(pointer.hotOffset.y, -1);
}

TEST_F(MouseImageTest, TheGaugeFillPicksItsColourTable) {
    // Row 2 of the gauge (3 + 1 + 2 rows down) shows pattern index 3 from
    // column 2 to 44: the filled table's up to the fill, then the empty one's.
    constexpr int kRow = 6;
    struct Case {
        int32_t numerator, denominator;
        int fill;
        uint8_t filled;
    };
    const Case cases[] = {
        {15, 46, 15, 129},
        {16, 46, 16, 90},
        {30, 46, 30, 90},
        {31, 46, 31, 209},
    };
    setMouseImage(base.buffer(), 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numerator);
        setMouseGauge(c.numerator, c.denominator);
        EXPECT_EQ(composedPixel(2, kRow), c.filled);
        EXPECT_EQ(composedPixel(c.fill, kRow), c.filled);
        EXPECT_EQ(composedPixel(c.fill + 1, kRow), 18);
    }
    // 0 of 10 colours only the first column, which looks the same in every
    // table.
    setMouseGauge(0, 10);
    EXPECT_EQ(composedPixel(0, kRow), 24);
    EXPECT_EQ(composedPixel(1, kRow), 22);
    // 10 of 10 fills up to column 46; column 47 is the empty table's.
    setMouseGauge(10, 10);
    EXPECT_EQ(composedPixel(45, kRow), 201);
    EXPECT_EQ(composedPixel(46, kRow), 226);
    EXPECT_EQ(composedPixel(47, kRow), 24);
}

// A long name near the right edge ends at x 635, near the left edge it
// starts at x 5; so does a text that replaces another in place.
TEST_F(MouseImageTest, TheTextLineStaysOnTheScreen) {
    const char* const names[] = {"A rather long name of an object", "Another long name of a thing"};
    for (const char* first : {static_cast<const char*>(nullptr), names[1]}) {
        SCOPED_TRACE(first ? "replacing a text" : "the first text");
        const char* name = names[0];
        const int width = systemFont.measureText(name, -1, 0) + 2;
        pointer.move({630, 100});
        setMouseImage(base.buffer(), 0, 0);
        setMouseText(first);
        setMouseText(name);
        EXPECT_EQ(pointer.image->size.x, width);
        EXPECT_EQ(pointer.drawPos.x + width, 635);
        cleanupMouseImage();
        pointer.move({0, 100});
        setMouseImage(base.buffer(), 0, 0);
        setMouseText(first);
        setMouseText(name);
        EXPECT_EQ(pointer.drawPos.x, 0);
        EXPECT_EQ(pointer.image->size.x, 5 + width);
        cleanupMouseImage();
    }
}

// The pointer placed so that the centred text would start at x 4, 5 or 6, or
// end at 634, 635 or 636: only a text past a margin is moved, and then just
// onto it. The base is 5 wide, so the text's middle is the pointer's x + 2.
TEST_F(MouseImageTest, TheTextLineIsMovedOnlyPastTheMargins) {
    const char* const name = "A rather long name of an object";
    const int width = systemFont.measureText(name, -1, 0) + 2;
    const struct {
        int naturalStart;
        int start;
    } cases[] = {{4, 5},
                 {5, 5},
                 {6, 6},
                 {634 - width, 634 - width},
                 {635 - width, 635 - width},
                 {636 - width, 635 - width}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.naturalStart);
        pointer.move({int16_t(c.naturalStart - 2 + width / 2), 100});
        setMouseImage(base.buffer(), 0, 0);
        setMouseText(name);
        // The text is the image's widest part, so the image starts with it.
        ASSERT_EQ(pointer.image->size.x, width);
        EXPECT_EQ(pointer.drawPos.x, c.start);
        cleanupMouseImage();
    }
}

TEST_F(MouseImageTest, UnchangedPartsDoNotRebuild) {
    setMouseImage(base.buffer(), 0, 0);
    mark();
    setMouseImage(base.buffer(), 0, 0);
    setMouseText(nullptr);
    EXPECT_TRUE(marked());
    setMouseText("Hi");
    mark();
    setMouseText("Hi");
    EXPECT_TRUE(marked());
    setMouseGauge(3, 4);
    mark();
    setMouseGauge(3, 4);
    EXPECT_TRUE(marked());
    setMouseImage(base.buffer(), 0, 1);
    EXPECT_FALSE(marked());
    // Removing the parts leaves the base image alone.
    setMouseText(nullptr);
    clearMouseGauge();
    EXPECT_EQ(pixelText(pointer.image->data, 5, 3, 5), base.text());
    EXPECT_EQ(pointer.image->size.y, 3);
}

TEST_F(MouseImageTest, TheFormattedFormIsCutToTheLineAndNotesTheText) {
    setMouseImage(base.buffer(), 0, 0);
    setMouseTextF("%s", std::string(100, 'W').c_str());
    EXPECT_EQ(windowManager.pointerTextSet, 1);
    EXPECT_EQ(pointer.image->size.x,
              systemFont.measureText(std::string(79, 'W').c_str(), -1, 0) + 2);
}

TEST_F(MouseImageTest, TheArrowOfStartUpIsComposedThoughItIsTheFirstImage) {
    setMouseImage(arrowImage, 0, 0);
    ASSERT_TRUE(mouseImageSet());
    EXPECT_EQ(pixelText(pointer.image->data, 11, 17, pointer.image->size.x),
              pixelText(arrowImage.data, 11, 17, 11));
}

TEST_F(MouseImageTest, BadGaugesAndTheTermFunction) {
    setMouseImage(base.buffer(), 0, 0);
    EXPECT_THROW(setMouseGauge(1, 0), EngineError);
    EXPECT_THROW(setMouseGauge(11, 10), EngineError);
    EXPECT_TRUE(mouseImageSet());
    cleanupMouseImage();
    EXPECT_FALSE(mouseImageSet());
}

}  // namespace
