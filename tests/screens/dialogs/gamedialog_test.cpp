/*
 * Pins down which control events count as an activation, and follows one through a button's
 * closing action into the result its window holds. A user dialog asked for before the game has
 * started gives -1 instead of opening.
 */
#include "screens/dialogs/gamedialog.h"

#include <gtest/gtest.h>

#include "core/mainloop.h"
#include "core/panels/control.h"
#include "core/panels/gevent.h"
#include "core/services/screens.h"
#include "tests/support/screen/panel_fixture.h"

namespace {

using GameDialogTest = PanelTest;

TEST_F(GameDialogTest, OnlyANewValueOrAKeyActivatesAndClosersWantAValue) {
    const struct {
        uint8_t type;
        int32_t value;
        bool closes;   // the test of the actions that close or open
        bool toggles;  // the test of the toggles, by the type alone
    } cases[] = {
        {eventNewValue, 1, true, true},  {eventKey, 1, true, true},
        {eventNewValue, 0, false, true}, {eventKey, 0, false, true},
        {eventHit, 1, false, false},     {eventMove, 1, false, false},
        {eventRelease, 1, false, false},
    };
    for (const auto& c : cases) {
        gEvent event{};
        event.eventType = c.type;
        event.value = c.value;
        // By default the value counts too: eventKey with 0 gives false here, but true below, where
        // passing false leaves only the type to decide.
        EXPECT_EQ(isActivation(event), c.closes) << int(c.type) << " " << c.value;
        EXPECT_EQ(isActivation(event, false), c.toggles) << int(c.type) << " " << c.value;
    }
}

TEST_F(GameDialogTest, TheClosingActionEndsTheDialogWithTheButtonsIdOnlyOnAnActivation) {
    TestWindow window({100, 100, 200, 100}, 0);
    gControl button(window, {10, 10, 50, 20}, "OK", 11, closeDialogAction);
    DialogResult pair;
    // The button's action reaches the result through its window, so this must be set before an
    // event activates the button.
    window.userData = &pair;

    // The first event fails by its type, the second by its value 0, so the result keeps its
    // starting 1 and -1.
    button.notify(eventHit, 1);
    button.notify(eventNewValue, 0);
    EXPECT_EQ(pair.running, 1);
    EXPECT_EQ(pair.result, -1);

    button.notify(eventNewValue, 1);
    EXPECT_EQ(pair.running, 0);
    EXPECT_EQ(pair.result, 11);
}

TEST_F(GameDialogTest, TheDialogsAreAvailableButTheUserDialogWaitsForTheStart) {
    EXPECT_TRUE(dialogsAvailable());
    // With the dialogs available, the -1 below comes from this flag being 0.
    ASSERT_EQ(gameStarted, 0);
    EXPECT_EQ(userDialog("Title", "Message", "_Yes", "_No", nullptr), -1);
}

}  // namespace
