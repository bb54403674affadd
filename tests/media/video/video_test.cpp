// The video player on a video library of the tests' own: the frame sequence,
// the close with its wait and black palette, the file names and folders.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "core/files/settings.h"
#include "core/mainloop.h"
#include "core/memory/rmem.h"
#include "core/platform/vgaports.h"
#include "media/video/video.h"
#include "media/video/videomem.h"
#include "tests/media/fakevideokit.h"
#include "tests/support/core/core_state.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/screen/scripted_console.h"

namespace {

// One write of 0 to the read index port is enough: the DAC moves on by itself after each read of
// the data port, so 768 reads give the red, green and blue of colours 0 to 255 in order.
std::vector<uint8_t> dacColours() {
    std::vector<uint8_t> colours(768);
    outp(kDacReadIndexPort, 0);
    for (uint8_t& c : colours)
        c = inp(kDacDataPort);
    return colours;
}

bool dacBlack() {
    const std::vector<uint8_t> colours = dacColours();
    return std::all_of(colours.begin(), colours.end(), [](uint8_t c) { return c == 0; });
}

// Gives each test a player of its own on a 1 MB heap and a fake kit that knows INTRO.SMK. TearDown
// runs before the members are destroyed, so the player and the heap are gone while the bytes under
// the heap and the kit still exist.
class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetCoreState();
        heapFreesEnabled = 1;
        // The heap lives inside this vector, so the vector must not be resized again before
        // TearDown has removed the heap.
        heapSpace.resize(1 << 20);
        heap = RMemCreateHeap(heapSpace.data(), heapSpace.size());
        ASSERT_NE(heap, nullptr);
        settings.videoPath[0] = '\0';
        // The default entry stands for a video of three frames, which the replacement test counts
        // on.
        kit.videos["INTRO.SMK"] = {};
        createVideoPlayer();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the player goes while the heap it was made under is still
        // there.
        deleteVideoPlayer();
        RMemRemoveHeap(heap);
        resetCoreState();
    }

    // Services the video until it ends; the number of calls that said it
    // played.
    int playToEnd() {
        // The call that returns false is not counted, so with nothing playing the result is 0.
        int calls = 0;
        while (serviceVideo())
            ++calls;
        return calls;
    }

    ScopedTempDir dir;
    std::vector<uint8_t> heapSpace;
    RMemHeap* heap = nullptr;
    FakeVideoKit kit;
};

// Case is ignored in the comparison and kept in the result. The ending counts only after at least
// one other character: "X.SMK" stays as it is, while ".SMK" alone becomes ".SMK.SMK".
TEST(VideoFileNameTest, SmkIsAppendedUnlessTheNameEndsWithIt) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"INTRO", "INTRO.SMK"},         {"intro.smk", "intro.smk"}, {"END_1.Smk", "END_1.Smk"},
        {"ABCD", "ABCD.SMK"},           {".SMK", ".SMK.SMK"},       {"X.SMK", "X.SMK"},
        {"MOVIE.AVI", "MOVIE.AVI.SMK"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(videoFileName(c.name), c.file) << c.name;
    // A long name is cut to 259 characters before the ending is added, so 300 letters give 263
    // characters in all.
    const std::string longName(300, 'A');
    EXPECT_EQ(videoFileName(longName.c_str()), std::string(259, 'A') + ".SMK");
}

TEST_F(VideoPlayerTest, FramesAreShownInTurnWithTheirPalettesAndTheEndWaitsForTheLastFrame) {
    // Three frames, new palettes on frames 1 and 3, one wait a frame. The first DAC value is the
    // number of the frame that brought the palette, so the draws see 1, 1 and 3.
    kit.videos["INTRO.SMK"] = {3, {1, 3}, 1, [](uint32_t frame) {
                                   // A new palette is on the DAC as its frame is
                                   // drawn; frame 2 keeps frame 1's.
                                   EXPECT_EQ(dacColours()[0], frame == 2 ? 1u : frame);
                               }};
    ASSERT_TRUE(playVideo("INTRO", 0, 0));
    // Only a lower bound, since calls that merely wait for a frame's time also return true.
    EXPECT_GE(playToEnd(), 3);
    const std::vector<std::string> drawing = {"draw INTRO.SMK 1", "next INTRO.SMK",
                                              "draw INTRO.SMK 2", "next INTRO.SMK",
                                              "draw INTRO.SMK 3"};
    // Waits and other entries are left out, so the comparison holds just the order of draws and
    // advances; no advance follows the last draw.
    std::vector<std::string> seen;
    for (const std::string& entry : kit.log)
        if (entry.starts_with("draw") || entry.starts_with("next"))
            seen.push_back(entry);
    EXPECT_EQ(seen, drawing);
    // After the last frame the player waited until the kit said its time was up.
    const auto lastDraw = std::find(kit.log.begin(), kit.log.end(), "draw INTRO.SMK 3");
    const auto close = std::find(kit.log.begin(), kit.log.end(), "close INTRO.SMK");
    ASSERT_NE(close, kit.log.end());
    EXPECT_EQ(std::count(lastDraw, close, "wait INTRO.SMK"), 2);
    EXPECT_EQ(*(close + 1), "leave");
    EXPECT_EQ(videoPlayer->stoppedEarly, 0);
    EXPECT_EQ(videoPlayer->type, kVideoNone);
    EXPECT_TRUE(dacBlack());
    EXPECT_FALSE(serviceVideo());
}

TEST_F(VideoPlayerTest, AVideoStoppedFromOutsideClosesAtOnceAndBlack) {
    // So many waits keep the first frame from running out, so the video is still playing when it
    // is stopped.
    kit.videos["INTRO.SMK"].waitsPerFrame = 1000;
    ASSERT_TRUE(playVideo("INTRO", 0, 0));
    EXPECT_TRUE(serviceVideo());
    kit.log.clear();
    abortVideo();
    EXPECT_EQ(kit.log, (std::vector<std::string>{"close INTRO.SMK", "leave"}));
    EXPECT_EQ(videoPlayer->stoppedEarly, 1);
    EXPECT_TRUE(dacBlack());
    EXPECT_FALSE(serviceVideo());
}

TEST_F(VideoPlayerTest, AVideoStartedWhileAnotherPlaysReplacesItWithoutWaiting) {
    kit.videos["MOLBERY.SMK"] = {5, {1}, 1000, nullptr};
    ASSERT_TRUE(playVideo("MOLBERY", 0, 0));
    EXPECT_TRUE(serviceVideo());
    kit.log.clear();
    ASSERT_TRUE(playVideo("INTRO", 156, 92));
    // The old video is closed and its screen left before the new file is opened. No wait stands
    // between them, though the old frame had up to 1000 to go.
    EXPECT_EQ(kit.log, (std::vector<std::string>{"close MOLBERY.SMK", "leave", "open INTRO.SMK",
                                                 "screen 156,92"}));
    EXPECT_TRUE(dacBlack());
    playToEnd();
    EXPECT_EQ(kit.entries("draw INTRO.SMK").size(), 3u);
}

TEST_F(VideoPlayerTest, AFileThatCannotBeOpenedPlaysNothing) {
    EXPECT_FALSE(playVideo("MISSING", 0, 0));
    EXPECT_EQ(videoPlayer->type, kVideoNone);
    EXPECT_EQ(videoPlayer->open, 0);
    EXPECT_FALSE(serviceVideo());
    endVideo();
    // A failed open leaves nothing to undo: neither serviceVideo nor endVideo adds a close or a
    // leave to the log.
    EXPECT_EQ(kit.log, (std::vector<std::string>{"open MISSING.SMK"}));
}

// The folder matches in either case, and a backslash it already ends with is not doubled. INTRO is
// not in VIDS, so the very first open the kit sees is the bare name, not a failed try in the
// folder.
TEST_F(VideoPlayerTest, TheVideoFolderIsTriedFirstThenTheCurrentOne) {
    std::filesystem::create_directory("VIDS");
    dir.write("VIDS/END_1.SMK", "x");
    const struct {
        const char* videoPath;
        const char* name;
        const char* opened;
    } cases[] = {
        {"VIDS", "END_1", "open VIDS\\END_1.SMK"},
        {"vids\\", "END_1", "open vids\\END_1.SMK"},
        {"VIDS", "INTRO", "open INTRO.SMK"},
        {"", "END_1", "open END_1.SMK"},
    };
    for (const auto& c : cases) {
        // The player is made anew after each change of the setting, so that every case starts from
        // its own folder.
        deleteVideoPlayer();
        std::strcpy(settings.videoPath, c.videoPath);
        createVideoPlayer();
        kit.log.clear();
        playVideo(c.name, 0, 0);
        ASSERT_FALSE(kit.log.empty());
        EXPECT_EQ(kit.log[0], c.opened) << c.videoPath;
    }
    // The last case left the setting empty, which the player holds as the current folder, though
    // the name it opened carried no such prefix.
    EXPECT_STREQ(videoPlayer->videoDirectory, ".\\");
}

TEST_F(VideoPlayerTest, VideoMemoryThatCannotBeHadEndsTheRunOnlyWhenItMustBeHad) {
    ScriptedConsole console;
    void* block = allocVideoMemory(100, nullptr, true, true);
    EXPECT_NE(block, nullptr);
    freeVideoMemory(block, true);
    freeVideoMemory(nullptr, true);
    // 4 << 20 is 4194304 bytes, four times the whole test heap, so the request must fail. The
    // third argument decides what follows: with false the caller just gets null, with true the
    // message is printed and gameRunning drops to 0.
    EXPECT_EQ(allocVideoMemory(4 << 20, "Smacker", false, true), nullptr);
    EXPECT_EQ(gameRunning, 1);
    EXPECT_EQ(allocVideoMemory(4 << 20, "Smacker", true, true), nullptr);
    EXPECT_NE(console.text().find("Video : could not allocate 4194304 bytes"), std::string::npos);
    EXPECT_EQ(gameRunning, 0);
}

}  // namespace
