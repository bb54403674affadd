#include "core/graphics/screenpage.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/screen/svga_screen.h"

namespace {

using Switches = std::vector<SvgaScreen::Switch>;

TEST(SvgaPageTest, RowsAreSplitWhereTheyCrossABank) {
    SvgaScreen screen;
    // Row 102 starts at offset 65,280: 256 pixels in bank 0, 384 in bank 1.
    svgaPage.fillRect({0, 102, 640, 1}, 7);
    EXPECT_EQ(SvgaScreen::switches(), (Switches{{0, 0}, {0, 1}}));
    EXPECT_EQ(screen.pixels()[65279], 0);
    EXPECT_EQ(screen.pixels()[65280], 7);
    EXPECT_EQ(screen.pixels()[65535], 7);
    EXPECT_EQ(screen.pixels()[65536], 7);
    EXPECT_EQ(screen.pixels()[65919], 7);
    EXPECT_EQ(screen.pixels()[65920], 0);

    // A column at x = 256 reaches offset 65,536 exactly on row 102.
    SvgaScreen::switches().clear();
    svgaPage.vLine(256, 100, 4, 9);
    EXPECT_EQ(SvgaScreen::switches(), (Switches{{0, 0}, {0, 1}}));
    EXPECT_EQ(screen.pixel(256, 101), 9);
    EXPECT_EQ(screen.pixels()[65536], 9);

    // The last pixel lies in bank 4 at window offset 45,055.
    SvgaScreen::switches().clear();
    svgaPage.setPixel(639, 479, 3);
    EXPECT_EQ(SvgaScreen::switches(), (Switches{{0, 4}}));
    EXPECT_EQ(screen.pixels()[4 * 65536 + 45055], 3);
    // One window reads and writes: a read in the same bank does not switch.
    EXPECT_EQ(svgaPage.getPixel(639, 479), 3);
    EXPECT_EQ(SvgaScreen::switches().size(), 1u);
}

TEST(SvgaPageTest, SeparateWindowsSwitchApartAndGranularityScalesPositions) {
    SvgaScreen screen({.granularityKB = 4,
                       .windowAAttributes = 0x03,
                       .windowBAttributes = 0x05,
                       .windowBSegment = 0xA000});
    svgaPage.setPixel(0, 102, 8);  // offset 65,280: bank 0 through window B
    svgaPage.complementRect({255, 102, 2, 1}, 1);
    // Bank 1 is position 16 in 4 KB units; the complement moves both windows.
    EXPECT_EQ(SvgaScreen::switches(), (Switches{{1, 0}, {0, 0}, {1, 1 << 4}, {0, 1 << 4}}));
    EXPECT_EQ(screen.pixels()[65280], 8);
    EXPECT_EQ(screen.pixels()[65535], 1);
    EXPECT_EQ(screen.pixels()[65536], 1);
    EXPECT_EQ(svgaPage.getPixel(0, 102), 8);
}

TEST(SvgaPageTest, CopiesCrossBanksAndStayOnThePage) {
    SvgaScreen screen;
    std::vector<uint8_t> source(20 * 20);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = uint8_t(i % 3 == 0 ? 0 : i);
    // Rows 101 to 103 at x = 250 straddle the bank boundary on row 102.
    svgaPage.fillRect({250, 101, 20, 3}, 200);
    svgaPage.putPixelsTransparent({250, 101, 20, 3}, source.data(), 20);
    std::vector<uint8_t> back(20 * 3);
    svgaPage.readPixels({250, 101, 20, 3}, back.data(), 20);
    for (size_t i = 0; i < back.size(); ++i)
        EXPECT_EQ(back[i], source[i] ? source[i] : 200) << i;

    // Requests past the page's edges are cut to it.
    svgaPage.fillRect({600, 470, 100, 100}, 5);
    svgaPage.putPixels({-10, -10, 20, 20}, source.data(), 20);
    svgaPage.vLine(639, 478, 10, 6);
    svgaPage.setPixel(640, 20, 1);
    EXPECT_EQ(screen.pixel(639, 479), 6);
    EXPECT_EQ(screen.pixel(600, 470), 5);
    EXPECT_EQ(screen.pixel(0, 0), source[10 * 20 + 10]);
    EXPECT_EQ(screen.pixel(0, 21), 0);  // (640, 20) is not (0, 21)
    EXPECT_EQ(svgaPage.getPixel(-1, 5), 0);
    for (size_t i = 640 * 480; i < VideoMemorySize(); ++i)
        ASSERT_EQ(screen.pixels()[i], 0) << i;
}

}  // namespace
