// The video sequences and the video box in a new game of the demo world, on a
// video library of the tests' own.
#include <gtest/gtest.h>

#include <cstring>

#include "core/files/settings.h"
#include "core/mainloop.h"
#include "core/platform/keyboard.h"
#include "media/video/video.h"
#include "media/video/videoseq.h"
#include "screens/dialogs/saveloaddialog.h"
#include "script/builtins/globalbuiltins.h"
#include "tests/media/fakevideokit.h"
#include "tests/support/demo/demo_game_test.h"
#include "world/display/display.h"

namespace {

constexpr uint16_t kSpaceKey = 0x3920;

class VideoSequenceTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        // The copy of the demo world has the videos off; these tests have
        // the intro's file, and switch them back on by taking the line out.
        dir.write("QZV2.INI", "[Options]\nVideos=1\n");
        dir.write("INTRO.SMK", "x");
        settings.videoPath[0] = '\0';
        resetVideoSequences();
        for (const char* name : {"MOLBERY.SMK", "INTRO.SMK", "END_1.SMK", "END_2.SMK", "END_3A.SMK",
                                 "END_3B.SMK", "END_4.SMK"})
            kit.videos[name] = {4, {1}, 1, nullptr};
    }
    void TearDown() override {
        resetVideoSequences();
        DemoGameTest::TearDown();
    }

    std::vector<std::string> opened() const { return kit.entries("open"); }

    FakeVideoKit kit;
};

TEST_F(VideoSequenceTest, AKeyDuringLoadingSkipsBothIntroVideos) {
    skipVideo();
    playIntroVideos();
    EXPECT_TRUE(kit.log.empty());
}

TEST_F(VideoSequenceTest, AKeyDuringTheLogoSkipsOnlyTheLogo) {
    kit.videos["MOLBERY.SMK"].onDraw = [](uint32_t frame) {
        if (frame == 2)
            BiosStoreKey(kSpaceKey, 0);
    };
    playIntroVideos();
    EXPECT_EQ(opened(), (std::vector<std::string>{"open MOLBERY.SMK", "open INTRO.SMK"}));
    EXPECT_EQ(kit.entries("draw MOLBERY.SMK").size(), 2u);
    EXPECT_EQ(kit.entries("draw INTRO.SMK").size(), 4u);
    // The skipped logo was closed by the intro's start, the intro at its end.
    EXPECT_EQ(kit.entries("close").size(), 2u);
    EXPECT_FALSE(BiosKeyWaiting());
    EXPECT_EQ(videoActive, 0);
    EXPECT_TRUE(displayEnabled(kDisplayVideo));
}

TEST_F(VideoSequenceTest, AnIntroThatFailsToStartCountsAsSkipped) {
    kit.videos.erase("INTRO.SMK");
    playIntroVideos();
    EXPECT_EQ(opened(), (std::vector<std::string>{"open MOLBERY.SMK", "open INTRO.SMK"}));
    EXPECT_EQ(videoSkipRequested, 1);
}

TEST_F(VideoSequenceTest, EachEndingNumberPlaysItsVideoThenTheOptionsDialogOpens) {
    const struct {
        int32_t ending;
        const char* video;
    } cases[] = {{-1, "open END_4.SMK"},
                 {-7, "open END_4.SMK"},
                 {0, "open END_1.SMK"},
                 {1, "open END_2.SMK"},
                 {2, "open END_3A.SMK"},
                 {3, "open END_3B.SMK"},
                 {4, nullptr}};
    for (const auto& c : cases) {
        kit.log.clear();
        loadSlot = 7;
        requestEnding(c.ending);
        EXPECT_EQ(endingRequested, 1);
        playRequestedEnding();
        EXPECT_EQ(opened(),
                  c.video ? std::vector<std::string>{c.video} : std::vector<std::string>{})
            << c.ending;
        if (c.video) {
            EXPECT_EQ(kit.entries("draw").size(), 4u) << c.ending;
        }
        EXPECT_EQ(endingNumber, -1);
        EXPECT_EQ(endingRequested, 0);
        // The options dialog was called: it cleared the load request.
        EXPECT_EQ(loadSlot, 0) << c.ending;
    }
}

TEST_F(VideoSequenceTest, TheScriptsBuiltInAsksForAnEndingThatTheMainLoopPlays) {
    int16_t args[] = {2};
    EXPECT_EQ(scriptRequestEnding(args), 0);
    EXPECT_EQ(endingNumber, 2);
    EXPECT_EQ(endingRequested, 1);
    runMainLoopPass();
    EXPECT_EQ(opened(), std::vector<std::string>{"open END_3A.SMK"});
    EXPECT_EQ(endingRequested, 0);
}

TEST_F(VideoSequenceTest, WithVideosOffNoIntroPlaysAndAnEndingOpensTheOptionsAtOnce) {
    dir.write("QZV2.INI", "[Options]\nVideos=0\n");
    EXPECT_FALSE(locateVideos("INTRO.SMK"));
    playIntroVideos();
    loadSlot = 7;
    requestEnding(0);
    playRequestedEnding();
    EXPECT_TRUE(kit.log.empty());
    EXPECT_EQ(loadSlot, 0);
}

// An empty [Paths] VideoPath is the current folder, where the player looks
// too: the intro there is found without a question.
TEST_F(VideoSequenceTest, AnEmptyVideoPathFindsTheVideosInTheCurrentFolder) {
    EXPECT_TRUE(locateVideos("INTRO.SMK"));
    EXPECT_EQ(videoSkipRequested, 0);
    std::filesystem::create_directory("VIDEOS");
    dir.write("VIDEOS/INTRO.SMK", "x");
    std::strcpy(settings.videoPath, "VIDEOS");
    EXPECT_TRUE(locateVideos("INTRO.SMK"));
}

TEST_F(VideoSequenceTest, TheBoxPlaysItsVideoToTheEndWithoutTakingInput) {
    BiosStoreKey(kSpaceKey, 0);
    kit.videos["VISION.SMK"] = {6, {1}, 2, nullptr};
    playVideoInBox("VISION");
    EXPECT_EQ(kit.entries("screen"), std::vector<std::string>{"screen 156,92"});
    EXPECT_EQ(kit.entries("draw VISION.SMK").size(), 6u);
    EXPECT_EQ(kit.entries("close VISION.SMK").size(), 1u);
    // The key pressed before is still waiting for the game.
    EXPECT_TRUE(BiosKeyWaiting());
    EXPECT_EQ(videoSkipRequested, 0);
}

}  // namespace
