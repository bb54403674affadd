/*
 * Drives push, toggle, state and multi-state buttons and the image control, checking the image
 * shown and the events sent. Input comes either through the window manager, which tests pointer
 * capture too, or straight into a control's own methods. Events are logged as pairs of type and
 * value, and takeValues() hands over those since the last call. In these pairs type 9 is a
 * control's report and type 5 a pointer crossing.
 */
#include "core/panels/controls/compbutton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/panels/controls_fixture.h"
#include "tests/support/screen/fake_host.h"

namespace {

// Images are only compared by address here: nothing is drawn while the
// screen is closed.
uint8_t normal[6], pressed[6], dim[6], states[4][6];
// For push buttons and toggles the first image is the released look and the second the pressed
// one.
gImage pair[2] = {normal, pressed};
gImage stateImages[4] = {states[0], states[1], states[2], states[3]};

class CompButtonTest : public ControlsTest {};

// Through the window manager: the window lies at (100, 50), the button at
// (10, 10) in it.
TEST_F(CompButtonTest, PushButtonReportsAReleaseInside) {
    struct Case {
        const char* name;
        // An empty list means that the pointer is released where it was pressed.
        std::vector<bool> drags;  // inside or not, after the press
        Events events;
    };
    const Case cases[] = {
        {"press and release", {}, {{9, 1}}},
        {"dragged out", {false}, {}},
        {"dragged out and back", {false, true}, {{9, 1}}},
    };
    window.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gCompButton button(window, {10, 10, 40, 20}, pair, 2, 7, logEvent);
        // Screen (115, 65) is (5, 5) within the button. The pointer first arrives with no button
        // down, then presses.
        mouse(115, 65);
        mouse(115, 65, 1);
        // The pointer over the button: a crossing notice on each event.
        EXPECT_EQ(takeValues(), (Events{{5, 1}, {5, 0}}));
        EXPECT_EQ(windowManager.activePanel, &button);
        EXPECT_EQ(button.getImage(), pressed);
        for (bool inside : c.drags) {
            // x 116 is 6 pixels into the button, while x 200 is 90 pixels in, past its width of
            // 40. The button keeps the capture while dragged out, so coming back shows it pressed
            // again.
            mouse(inside ? 116 : 200, 65, 1);
            EXPECT_EQ(button.getImage(), inside ? pressed : normal);
        }
        // The last drag decides whether the release counts. With no drags it happens inside.
        const bool inside = c.drags.empty() || c.drags.back();
        mouse(inside ? 116 : 200, 65, 0);
        EXPECT_FALSE(button.isSelected());
        EXPECT_EQ(windowManager.activePanel, nullptr);
        EXPECT_EQ(takeValues(), c.events);
        // Every change of look redraws the button's rectangle.
        EXPECT_EQ(window.updates.back().x, 10);
    }
}

TEST_F(CompButtonTest, AcceleratorShowsThePressFor200MillisecondsThenReports) {
    FakeHost host;
    // Each pass moves the clock on by 10,000 microseconds, so the 200 milliseconds take 20 passes.
    host.passStep = 10000;
    gCompButton button(window, {10, 10, 40, 20}, pair, 2, 7, logEvent);
    std::vector<bool> pressedDuringWait;
    // Samples the button at the end of each pass, while activate() is still waiting.
    host.onEndPass = [&] { pressedDuringWait.push_back(button.isSelected()); };
    // By the time this returns, the button has been released and its report sent, so there is no
    // capture to ask for.
    EXPECT_FALSE(button.activate(8));
    EXPECT_EQ(pressedDuringWait, std::vector<bool>(20, true));
    EXPECT_FALSE(button.isSelected());
    EXPECT_EQ(takeValues(), (Events{{9, 1}}));
}

TEST_F(CompButtonTest, DimmedButtonShowsItsDimImageAndRefusesPresses) {
    gCompButton button(window, {10, 10, 40, 20}, pair, 2, dim, true, 7, logEvent);
    EXPECT_EQ(button.getImage(), dim);
    PanelInput input = at(5, 5, true, PanelInput::entered);
    // While dimmed the button turns down the press and sends no crossing notice either. The same
    // input gives its notice once the dimming is lifted.
    EXPECT_FALSE(button.pointerHit(input));
    button.pointerMove(input);
    EXPECT_TRUE(takeValues().empty());
    button.setDimmed(false);
    button.pointerMove(input);
    EXPECT_EQ(takeValues(), (Events{{5, 1}}));

    // Without a dim image a dimmed button shows nothing; it does not fall back to the normal
    // image.
    gCompButton noDim(window, {10, 10, 40, 20}, pair, 2, nullptr, true, 7, logEvent);
    EXPECT_EQ(noDim.getImage(), nullptr);
}

TEST_F(CompButtonTest, APairOfOneGivesNoImages) {
    // The two looks need two images, so a count of 1 leaves the button without any, even though
    // the array holds a pair.
    gCompButton button(window, {10, 10, 40, 20}, pair, 1, 7, logEvent);
    EXPECT_EQ(button.getImage(), nullptr);
}

TEST_F(CompButtonTest, ToggleFlipsAndStateReportsWithoutCapturing) {
    gToggleCompButton toggle(window, {0, 0, 20, 20}, pair, 2, 1, logEvent);
    PanelInput input = at(5, 5);
    // The toggle acts on the press itself and returns false, so it does not wait for a release.
    EXPECT_FALSE(toggle.pointerHit(input));
    EXPECT_EQ(toggle.getImage(), pressed);
    EXPECT_FALSE(toggle.pointerHit(input));
    EXPECT_FALSE(toggle.activate(8));
    EXPECT_FALSE(toggle.activate(0));  // only the pointer and the key act
    // Two presses and the key give three reports, on, off and on; activate(0) adds none.
    EXPECT_EQ(takeValues(), (Events{{9, 1}, {9, 0}, {9, 1}}));
    toggle.selectIndex(2);
    EXPECT_FALSE(toggle.isSelected());

    gStateCompButton state(window, {0, 0, 20, 20}, pair, 2, 2, logEvent);
    // A state button reports the index it holds and does not change it: 0 at first, then 1 for
    // both key and press once selectIndex has set it.
    EXPECT_FALSE(state.pointerHit(input));
    state.selectIndex(1);
    EXPECT_FALSE(state.activate(8));
    EXPECT_FALSE(state.pointerHit(input));
    EXPECT_EQ(takeValues(), (Events{{9, 0}, {9, 1}, {9, 1}}));
    EXPECT_EQ(windowManager.activePanel, nullptr);
}

TEST_F(CompButtonTest, MultiStateButtonCyclesOrReportsItsState) {
    struct Case {
        bool cycles;
        int first;
        std::vector<int> reported;
    };
    // A cycling button steps on before it reports: starting at 2 with three images, the first
    // press wraps to 0. One that does not cycle repeats its state.
    const Case cases[] = {
        {true, 2, {0, 1, 2, 0}},
        {false, 2, {2, 2}},
    };
    for (const Case& c : cases) {
        // Only three of the four images are handed over, so a wrap that came too late would show
        // the fourth.
        gMultCompButton button(window, {0, 0, 20, 20}, stateImages, 3, int16_t(c.first), c.cycles,
                               3, logEvent);
        Events expected;
        for (int state : c.reported) {
            PanelInput input = at(1, 1);
            EXPECT_FALSE(button.pointerHit(input));
            EXPECT_EQ(button.getImage(), stateImages[state]);
            expected.push_back({9, state});
        }
        EXPECT_EQ(takeValues(), expected);
    }
    gMultCompButton button(window, {0, 0, 20, 20}, stateImages, 3, 7, 3, logEvent);
    EXPECT_EQ(button.getImage(), nullptr);  // a first state past the images
    // Setting a state later is held to the last image, 2, unlike a first state out of range, which
    // leaves the button without an image.
    button.setState(9);
    EXPECT_EQ(button.state, 2);
}

TEST_F(CompButtonTest, ImageControlHoldsItsIndexAndTellsCrossings) {
    // The first index, 9, is held to the last of the four images, as 5 is below; -1 is held to 0.
    gCompImage image(window, {0, 0, 20, 20}, stateImages, 4, 9, 1, logEvent);
    EXPECT_EQ(image.getImage(), stateImages[3]);
    image.selectIndex(5);
    EXPECT_EQ(image.getImage(), stateImages[3]);
    image.selectIndex(-1);
    EXPECT_EQ(image.getImage(), stateImages[0]);
    PanelInput enter = at(1, 1, true, PanelInput::entered);
    PanelInput leave = at(1, 1, false, PanelInput::leaving);
    image.pointerMove(enter);
    image.pointerMove(leave);
    // A press on a plain image is not captured and sends nothing, so just the two crossings are
    // logged.
    EXPECT_FALSE(image.pointerHit(enter));
    EXPECT_EQ(takeValues(), (Events{{5, 1}, {5, 2}}));

    // Another array takes the first one's place, a null one changes nothing;
    // an index and an extent set at once hold the index to the valid ones.
    gImage others[4] = {normal, pressed, states[1], states[2]};
    image.setImageArray(others);
    EXPECT_EQ(image.getImage(), others[0]);
    image.setImageArray(nullptr);
    EXPECT_EQ(image.getImage(), others[0]);
    // Index 7 is held to 3, the last image of the array set just before.
    image.setIndexAndExtent(7, {30, 40, 16, 12});
    EXPECT_EQ(image.getImage(), others[3]);
    EXPECT_EQ(image.extent.x, 30);
    EXPECT_EQ(image.extent.y, 40);
    EXPECT_EQ(image.extent.width, 16);
    EXPECT_EQ(image.extent.height, 12);
}

}  // namespace
