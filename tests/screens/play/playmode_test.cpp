// The play mode's set-up on the demo world's start-up: the screen it builds,
// and its failure when the heap has no room left for the map view's buffer.
#include <gtest/gtest.h>

#include <vector>

#include "core/errors/errors.h"
#include "core/gamemode.h"
#include "core/graphics/screenport.h"
#include "core/memory/rmem.h"
#include "core/resources/resources.h"
#include "core/services/display.h"
#include "core/services/screens.h"
#include "core/services/world.h"
#include "screens/containers/containerwindow.h"
#include "screens/dialogs/gamedialog.h"
#include "screens/dialogs/statusline.h"
#include "tests/support/demo/demo_game_test.h"
#include "tests/support/demo/play_screen_test.h"
#include "world/display/display.h"
#include "world/neighbours/screens.h"
#include "world/view/mapview.h"

namespace {

class PlayModeTest : public DemoGameTest {
protected:
    PlayModeTest() : DemoGameTest({.bufferedMessages = true}) {}
};

// The group of interface images is opened first, as the set-up would; then
// the heap is filled but for less than 64 KB, room for the container
// resources that the set-up opens before the buffer, which alone finds no
// room.
TEST_F(PlayModeTest, NoRoomForTheMapBufferFailsTheSetUpWithItsOwnText) {
    imageRes = resFile->openGroup(MAKE_ID('I', 'M', 'A', 'G'), "image resources");
    const RMemFailHandler handler = RMemSetFailHandler(nullptr);
    std::vector<void*> filler;
    for (size_t size = size_t(1) << 20; size >= size_t(1) << 16; size /= 2)
        while (void* block = RMemAllocPtr(size, nullptr, "filler"))
            filler.push_back(block);
    FlushMessageBuffer();

    EXPECT_THROW(playMode.setup(), EngineError);
    EXPECT_STREQ(MessageBufferText(), "Unable to allocate memory for tile draw map\n");
    EXPECT_EQ(tileDrawMap, nullptr);

    for (void* block : filler)
        RMemFreePtr(block);
    RMemSetFailHandler(handler);
    cleanupContainerResources();
    resFile->closeGroup(imageRes);
    imageRes = nullptr;
    FlushMessageBuffer();
}

// A message shows on the bar below the map, centred in (49, 445, 407 x 15):
// every pixel of the text drawn alone in a box of that size is on the
// screen at the box's place.
TEST_F(PlayScreenTest, AMessageIsCentredInTheStatusLinesBox) {
    constexpr uint8_t kPens[6] = {24, 20, 14, 11, 23, 17};
    constexpr const char* kText = "The chest is locked.";
    ASSERT_NE(statusLine, nullptr);
    statusMsg("%s", kText);
    statusLine->update();
    ASSERT_TRUE(statusLine->isShowing());
    statusLine->draw();

    gDrawPort alone;
    ASSERT_EQ(alone.allocMap(407, 15), 0);
    alone.setColor(0);
    alone.clear();
    drawOutlinedText(alone, {0, 0, 407, 15}, &bookFont, 0, kPens, false, "%s", kText);
    int inked = 0, misplaced = 0;
    for (int16_t y = 0; y < 15; ++y) {
        for (int16_t x = 0; x < 407; ++x) {
            const uint8_t pixel = alone.getPixel(x, y);
            if (pixel == 0)
                continue;
            ++inked;
            misplaced += screenPort.getPixel(int16_t(49 + x), int16_t(445 + y)) != pixel;
        }
    }
    EXPECT_GT(inked, 100);
    EXPECT_EQ(misplaced, 0);
}

}  // namespace
