// The play mode's set-up on the demo world's start-up when the heap has no
// room left for the map view's buffer.
#include <gtest/gtest.h>

#include <vector>

#include "core/errors/errors.h"
#include "core/gamemode.h"
#include "core/memory/rmem.h"
#include "core/resources/resources.h"
#include "core/services/display.h"
#include "core/services/screens.h"
#include "screens/containers/containerwindow.h"
#include "tests/support/demo_game_test.h"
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

}  // namespace
