/*
 * Checks the slider's arithmetic by itself, with no window or events: pointer to value and thumb,
 * value to thumb, and value to image. The tables cover both ends, positions outside the slider,
 * and a slider with no width.
 */
#include "core/panels/controls/sliderscale.h"

#include <gtest/gtest.h>

namespace {

// A slider 168 pixels wide at x 15 whose thumb stops 15 short of the right,
// over 0 to 127 with 4 thumb images.
constexpr SliderScale kSlider = {15, 168, 15, 0, 127};

TEST(SliderScaleTest, PointerGivesValueAndThumb) {
    struct Case {
        int x, value, thumbX;
    };
    const Case cases[] = {
        {0, 0, 15},      {5, 0, 15},      {8, 6, 15},      {40, 31, 42}, {80, 64, 85},
        {150, 116, 153}, {160, 127, 153}, {167, 127, 153}, {-20, 0, 15}, {400, 127, 153},
    };
    for (const Case& c : cases) {
        // Starts at a position that no case expects, so a thumb left unset shows up.
        int16_t thumbX = -1;
        EXPECT_EQ(kSlider.valueAt(c.x, thumbX), c.value) << c.x;
        EXPECT_EQ(thumbX, c.thumbX) << c.x;
    }
}

TEST(SliderScaleTest, ValueGivesThumb) {
    // The thumb lies at value * 168 / 127, held to 15 to 153: 31 gives 41, 10 gives 13 and so 15,
    // and 124 gives 164 and so 153.
    const std::pair<int, int> cases[] = {{0, 15},  {1, 15},    {10, 15},  {31, 41},
                                         {64, 84}, {124, 153}, {127, 153}};
    for (auto [value, thumbX] : cases)
        EXPECT_EQ(kSlider.thumbFor(value), thumbX) << value;
}

TEST(SliderScaleTest, ValueGivesImage) {
    // Each image covers 127 / 4 = 31 values. 127 / 31 would be 4, which is held to the last image,
    // 3.
    const std::pair<int, int> cases[] = {{0, 0},  {30, 0}, {31, 1},  {61, 1}, {62, 2},
                                         {92, 2}, {93, 3}, {127, 3}, {-5, 0}};
    for (auto [value, image] : cases)
        EXPECT_EQ(kSlider.imageFor(value, 4), image) << value;
}

TEST(SliderScaleTest, ASliderWithoutWidthDoesNotDivideByZero) {
    constexpr SliderScale empty = {0, 0, 0, 0, 10};
    int16_t thumbX;
    EXPECT_EQ(empty.valueAt(50, thumbX), 1000);
    // No images means no step to divide by; the index is then 0.
    EXPECT_EQ(empty.imageFor(5, 0), 0);
}

}  // namespace
