/*
 * Runs a slider through a press, a drag, a move, a release and its accelerator key, checking
 * value, thumb position, thumb image and events after them. The pointer positions are relative to
 * the slider, and its start value is 64.
 */
#include "core/panels/controls/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/core/panels/controls_fixture.h"

namespace {

uint8_t thumbs[4][6];
gImage thumbImages[4] = {thumbs[0], thumbs[1], thumbs[2], thumbs[3]};

class SliderTest : public ControlsTest {
protected:
    // 168 pixels wide at x 15, over 0 to 127.
    gSlider slider{window,  {15, 100, 168, 12}, {15, 0, 10, 12}, 0, 127, thumbImages, 4, 64, 4,
                   logEvent};
};

TEST_F(SliderTest, StartsAtItsValue) {
    // 64 of 127 over 168 pixels is 84. With four images a step covers 31 values, so 64 falls to
    // image 2.
    EXPECT_EQ(slider.thumbX, 84);
    EXPECT_EQ(slider.getImage(), thumbImages[2]);
    EXPECT_EQ(slider.range(), 127);
}

TEST_F(SliderTest, PressDragAndReleaseReportTheValue) {
    PanelInput press = at(40, 3);
    EXPECT_TRUE(slider.pointerHit(press));
    EXPECT_TRUE(slider.isSelected());
    EXPECT_EQ(slider.thumbX, 42);
    EXPECT_EQ(slider.getImage(), thumbImages[1]);

    PanelInput drag = at(150, 3);
    slider.pointerDrag(drag);
    // While pressed, a plain move also follows the pointer, but reports with type 5 where press,
    // drag and release use 9.
    PanelInput move = at(8, 3, true, 0);
    slider.pointerMove(move);
    PanelInput release = at(8, 3, true, 0);
    slider.pointerRelease(release);
    EXPECT_FALSE(slider.isSelected());
    // Not pressed: moving changes nothing.
    PanelInput later = at(160, 3, true, 0);
    slider.pointerMove(later);
    EXPECT_EQ(slider.value, 6);
    EXPECT_EQ(slider.getImage(), thumbImages[0]);
    EXPECT_EQ(takeValues(), (Events{{9, 31}, {9, 116}, {5, 6}, {9, 6}}));
    // Each step redraws the slider's rectangle.
    for (const Rect16& r : window.updates)
        EXPECT_EQ(r.x, 15);
}

TEST_F(SliderTest, AcceleratorReportsWithoutCapturingAndStaysPressed) {
    // The key reports the present value, 64, and returns false so that the pointer is not
    // captured.
    EXPECT_FALSE(slider.activate(8));
    EXPECT_TRUE(slider.isSelected());
    EXPECT_EQ(windowManager.activePanel, nullptr);
    EXPECT_FALSE(slider.activate(0));
    EXPECT_EQ(takeValues(), (Events{{9, 64}}));
}

}  // namespace
