#include "tools/lib/sound/videosource.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/lib/resources/hreswriter.h"

namespace {

// "@n" draws palette entry n as it is, whatever colour the palette gives it:
// pictures of levels that the game colours itself.
TEST(VideoSourceTest, AnEntryGivenByNumberIsDrawnAsItIs) {
    const std::array<uint8_t, 768> black = {};
    const VideoSource source = readVideoSource(
        "video 4 4 1 1\nbackground clear\nrect 0 0 2 1 @17\ndisc 2 2 0 @0\n", black);
    const std::vector<uint8_t> pixels = drawVideoFrame(source, 0);
    EXPECT_EQ(pixels[0], 17);
    EXPECT_EQ(pixels[1], 17);
    EXPECT_EQ(pixels[2], 0);
    for (const char* entry : {"@256", "@", "@-1", "@1x"}) {
        try {
            readVideoSource(std::string("video 4 4 1 1\nrect 0 0 1 1 ") + entry + "\n", black);
            ADD_FAILURE() << entry;
        } catch (const HresError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("line 2: '", 0), 0u) << error.what();
        }
    }
}

}  // namespace
