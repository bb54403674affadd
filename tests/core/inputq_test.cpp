/*
 * Feeds the input queue with mouse states posted by hand and with moves, buttons and keys put in
 * at the device level, then checks what lands in the mouse event ring. A state is queued when it
 * differs from lastPostedState; polling turns the device's state into such posts. Ring, last
 * state, pointer and key buffer are globals, so the fixture resets or restores them around each
 * test. The last test follows a key event to the handler of the top game mode.
 */
#include "core/inputq.h"

#include <gtest/gtest.h>

#include "core/gamemode.h"
#include "core/mainloop.h"
#include "core/panels/gevent.h"
#include "core/panels/gpointer.h"
#include "core/platform/keyboard.h"
#include "tests/support/core/core_state.h"
#include "world/display/display.h"

namespace {

class InputQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetCoreState();
        resetInputQueue();
        ResetKeyboard();
        setMouseDriverInstalled(true);
        ResetMouseDevice();
        pointerStart = pointerAt();
    }
    void TearDown() override {
        pointer.move(pointerStart);
        resetCoreState();
        resetInputQueue();
        ResetKeyboard();
        ResetMouseDevice();
    }

    static int queued() {
        // The mask brings a head that has wrapped below the tail back into range, which needs
        // kSize to be a power of two. A ring holding kSize events would read as 0 here, the same
        // as an empty one.
        return (mouseEventRing.head - mouseEventRing.tail) & (MouseEventRing::kSize - 1);
    }
    static Point16 pointerAt() {
        return {int16_t(pointer.drawPos.x - pointer.hotOffset.x),
                int16_t(pointer.drawPos.y - pointer.hotOffset.y)};
    }

    // The pointer outlives the test, so its place is kept here for TearDown to put back.
    Point16 pointerStart = {0, 0};
};

TEST_F(InputQueueTest, AFullRingDropsChangesButThePointerFollowsAndTheChangeComesAgain) {
    // Needed for the pointer checks below: with the display disabled the pointer would not follow
    // the posts.
    setDisplayFlags(-1, 1);
    for (int16_t i = 1; i <= 100; ++i)
        postMouseEvent({i, int16_t(2 * i), 0, 0});
    EXPECT_EQ(queued(), 63);
    EXPECT_EQ(pointerAt().x, 100);
    EXPECT_EQ(pointerAt().y, 200);
    // The last change queued was the 63rd; the ones after it were not taken.
    EXPECT_EQ(lastPostedState.x, 63);

    pollVideoSkip();  // drains the ring
    EXPECT_EQ(queued(), 0);
    postMouseEvent({100, 200, 0, 0});
    ASSERT_EQ(queued(), 1);
    const MouseEvent& event = mouseEventRing.events[mouseEventRing.tail];
    EXPECT_EQ(event.state.x, 100);
    EXPECT_EQ(event.state.y, 200);

    // The same state again queues nothing.
    postMouseEvent({100, 200, 0, 0});
    EXPECT_EQ(queued(), 1);
}

TEST_F(InputQueueTest, WhileTheDisplayIsDisabledThePointerStays) {
    const Point16 before = pointerAt();
    postMouseEvent({300, 100, 0, 0});
    EXPECT_EQ(queued(), 1);
    EXPECT_EQ(pointerAt().x, before.x);
    EXPECT_EQ(pointerAt().y, before.y);
}

TEST_F(InputQueueTest, DispatchPollsAndEmptiesTheRing) {
    MouseDriverMove(40, 30);
    MouseDriverButton(0, true);
    dispatchMouseEvents();
    EXPECT_EQ(queued(), 0);
    // Move and press arrive as one event, so the head has advanced by a single slot.
    EXPECT_EQ(mouseEventRing.head, 1);
    EXPECT_EQ(currentMouseState.x, 40);
    EXPECT_EQ(currentMouseState.y, 30);
    EXPECT_NE(currentMouseState.left, 0);
}

TEST_F(InputQueueTest, FlushWhileAButtonIsHeldQueuesOnlyItsRelease) {
    BiosStoreKey(0x1E61, 0);
    MouseDriverButton(0, true);
    // The press is thrown away but remembered as posted, so a poll with the button still down
    // finds no change and the release is the next difference.
    flushInput();
    int16_t key, qualifier;
    EXPECT_FALSE(ReadKey(key, qualifier));
    EXPECT_EQ(queued(), 0);
    EXPECT_NE(lastPostedState.left, 0);

    pollMouse();  // still held
    EXPECT_EQ(queued(), 0);
    MouseDriverButton(0, false);
    pollMouse();
    ASSERT_EQ(queued(), 1);
    EXPECT_EQ(mouseEventRing.events[mouseEventRing.tail].state.left, 0);
}

TEST_F(InputQueueTest, VideoSkipConsumesClicksAndOneKeyACall) {
    MouseDriverButton(1, true);
    BiosStoreKey(0x1E61, 0);
    BiosStoreKey(0x3062, 0);
    // Takes 0x1E61, whose low byte is 'a', and leaves 0x3062, 'b', for the ReadKey below.
    pollVideoSkip();
    EXPECT_EQ(queued(), 0);
    int16_t key, qualifier;
    ASSERT_TRUE(ReadKey(key, qualifier));
    EXPECT_EQ(key, 'b');
    EXPECT_FALSE(ReadKey(key, qualifier));
}

int16_t seenKey, seenQualifier, keyCalls;
void recordKey(int16_t key, int16_t qualifier) {
    seenKey = key;
    seenQualifier = qualifier;
    ++keyCalls;
}

TEST_F(InputQueueTest, KeyEventsReachTheTopModesKeyHandler) {
    GameMode mode = {};
    mode.key = recordKey;
    GameMode::push(&mode);
    keyCalls = 0;

    gEvent event = {};
    event.eventType = eventKey;
    // The key is the low 16 bits and the qualifier the high 16; as an int16_t the key 0xFF00 is
    // negative, hence the cast in the check.
    event.value = int32_t(0x0002FF00);  // qualifier Ctrl, key 0xFF00
    forwardKeyToMode(event);
    EXPECT_EQ(keyCalls, 1);
    EXPECT_EQ(seenKey, int16_t(0xFF00));
    EXPECT_EQ(seenQualifier, qualifierCtrl);

    event.eventType = eventHit;
    forwardKeyToMode(event);
    EXPECT_EQ(keyCalls, 1);
    // The mode is a local, so it has to leave the mode stack before the test returns.
    GameMode::popTo(0);
}

}  // namespace
