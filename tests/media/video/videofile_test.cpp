// Video files as the video library reads them: videos written by the demo's
// video tool come back frame by frame with their palettes, and files it
// cannot show are failed opens.
#include <gtest/gtest.h>

#include <filesystem>

#include "media/video/videofile.h"
#include "tests/media/audio_fixture.h"
#include "tests/support/core_state.h"
#include "tests/support/screen/svga_screen.h"
#include "tests/support/tempdir.h"
#include "tools/lib/sound/videosource.h"

namespace {

class VideoFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetCoreState();
        std::array<uint8_t, 768> greys{};
        for (size_t i = 0; i < greys.size(); ++i)
            greys[i] = uint8_t(i / 3 / 4);
        // Five frames of 64x48: a square moving right over grey 40, faded in
        // over the first two.
        source = readVideoSource(
            "video 64 48 10 5\nfade 2 0\nbackground a0a0a0\nrect 4 8 10 10 fcfcfc dx=6\n", greys);
        writeVideoFile(source, (dir.path() / "TEST.SMK").string());
    }
    void TearDown() override { resetCoreState(); }

    std::unique_ptr<FileVideo> open(const char* name) {
        return FileVideo::open((dir.path() / name).c_str(), nullptr);
    }

    ScopedTempDir dir;
    VideoSource source;
};

TEST_F(VideoFileTest, FramesComeBackWithTheirPalettesAndPixels) {
    SvgaScreen screen;
    std::unique_ptr<FileVideo> video = open("TEST.SMK");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->frameCount(), 5u);
    video->moveTo(100, 200);
    for (int n = 0; n < 5; ++n) {
        const std::array<uint8_t, 768> palette = videoFramePalette(source, n);
        EXPECT_EQ(std::vector<uint8_t>(video->palette(), video->palette() + 768),
                  std::vector<uint8_t>(palette.begin(), palette.end()))
            << n;
        // The fade changes the palette on frames 0 to 2 only.
        EXPECT_EQ(video->paletteIsNew(), n <= 2) << n;
        video->decodeFrame();
        const std::vector<uint8_t> pixels = drawVideoFrame(source, n);
        for (int y = 0; y < 48; y += 3)
            for (int x = 0; x < 64; x += 3)
                ASSERT_EQ(screen.pixel(100 + x, 200 + y), pixels[size_t(y * 64 + x)]) << n;
        if (n < 4)
            video->nextFrame();
    }
    // Without a host every frame is due at once.
    EXPECT_EQ(video->wait(), 0);
}

TEST_F(VideoFileTest, AVideoAtTheScreensEdgeIsCut) {
    SvgaScreen screen;
    std::unique_ptr<FileVideo> video = open("TEST.SMK");
    ASSERT_NE(video, nullptr);
    video->moveTo(600, 450);
    video->decodeFrame();
    const std::vector<uint8_t> pixels = drawVideoFrame(source, 0);
    EXPECT_EQ(screen.pixel(639, 479), pixels[size_t(29 * 64 + 39)]);
}

TEST_F(VideoFileTest, FilesThatCannotBeShownAreFailedOpens) {
    dir.write("EMPTY.SMK", "");
    dir.write("NOISE.SMK", std::string(4096, '\x5a'));
    std::string cut = dir.read("TEST.SMK");
    cut.resize(cut.size() / 3);
    dir.write("CUT.SMK", cut);
    std::string headerOnly = dir.read("TEST.SMK");
    headerOnly.resize(200);
    dir.write("HEADER.SMK", headerOnly);
    for (const char* name : {"MISSING.SMK", "EMPTY.SMK", "NOISE.SMK", "HEADER.SMK"})
        EXPECT_EQ(open(name), nullptr) << name;
    // A file cut short shows the frames it holds.
    std::unique_ptr<FileVideo> video = open("CUT.SMK");
    if (video != nullptr) {
        EXPECT_LT(video->frameCount(), 5u);
    }
}

}  // namespace

namespace {

class VideoSoundTest : public AudioTest {};

TEST_F(VideoSoundTest, TheSoundTrackPlaysThroughTheDigitalDriverFromTheFirstFrame) {
    makeAudio(nullptr);
    ASSERT_NE(audio->digitalDriver, nullptr);
    SvgaScreen screen;
    std::array<uint8_t, 768> greys{};
    const VideoSource source =
        readVideoSource("video 32 32 10 10\ntone square 440 440 1000 12000 none\n", greys);
    writeVideoFile(source, (dir->path() / "BEEP.SMK").string());
    std::unique_ptr<FileVideo> video =
        FileVideo::open((dir->path() / "BEEP.SMK").c_str(), audio->digitalDriver);
    ASSERT_NE(video, nullptr);
    passes(5);
    EXPECT_EQ(peakOfLastPasses(5), 0);
    video->decodeFrame();
    passes(5);
    EXPECT_GT(peakOfLastPasses(5), 1000);
    // Closing ends the sound; what was mixed before may still play out.
    video.reset();
    passes(2);
    passes(5);
    EXPECT_EQ(peakOfLastPasses(5), 0);
}

// Frame n is due n frame times after the first was shown: at 10 frames a
// second each frame waits 100,000 microseconds, seven passes of the host.
TEST_F(VideoSoundTest, EachFrameIsDueAFullFrameTimeAfterThePrevious) {
    SvgaScreen screen;
    std::array<uint8_t, 768> greys{};
    writeVideoFile(readVideoSource("video 32 32 10 3\n", greys),
                   (dir->path() / "STILL.SMK").string());
    std::unique_ptr<FileVideo> video =
        FileVideo::open((dir->path() / "STILL.SMK").c_str(), nullptr);
    ASSERT_NE(video, nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        video->decodeFrame();
        int waits = 1;
        while (video->wait() != 0 && waits < 100)
            ++waits;
        EXPECT_EQ(waits, 7);
        if (frame < 2)
            video->nextFrame();
    }
}

}  // namespace
