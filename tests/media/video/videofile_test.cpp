// Video files as the video library reads them: Smacker files written by the
// demo's video tool come back frame by frame as FFmpeg decodes them, their
// sound tracks play in every form they may take, streamed, and files the
// library cannot show are failed opens, each said once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/graphics/screenport.h"
#include "core/graphics/vesa.h"
#include "core/mainloop.h"
#include "media/video/videofile.h"
#include "media/video/videokit.h"
#include "tests/media/audio_fixture.h"
#include "tests/support/core/core_state.h"
#include "tests/support/media/smacker_reference.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/screen/svga_screen.h"
#include "tools/lib/sound/smackerwriter.h"
#include "tools/lib/sound/videosource.h"
#include "tools/lib/sound/wavfile.h"

namespace {

void writeMovie(const std::filesystem::path& path, const SmackerMovie& movie) {
    const std::vector<uint8_t> bytes = encodeSmacker(movie);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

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

TEST_F(VideoFileTest, FramesComeBackAsFfmpegDecodesThem) {
    SvgaScreen screen;
    const SmackerDecoding reference = decodeSmacker((dir.path() / "TEST.SMK").string());
    ASSERT_EQ(reference.frames.size(), 5u);
    std::unique_ptr<FileVideo> video = open("TEST.SMK");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->frameCount(), 5u);
    video->moveTo(100, 200);
    for (size_t n = 0; n < 5; ++n) {
        EXPECT_EQ(std::vector<uint8_t>(video->palette(), video->palette() + 768),
                  std::vector<uint8_t>(reference.palettes[n].begin(), reference.palettes[n].end()))
            << n;
        // The fade changes the palette on frames 0 to 2 only.
        EXPECT_EQ(video->paletteIsNew(), n <= 2) << n;
        video->decodeFrame();
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(screen.pixel(100 + x, 200 + y), reference.frames[n][size_t(y * 64 + x)])
                    << n;
        if (n < 4)
            video->nextFrame();
    }
    // What FFmpeg decodes is what the tool drew.
    EXPECT_EQ(reference.frames[4], drawVideoFrame(source, 4));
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

// A full-screen video opens the SVGA screen, whose mode the display has
// closed for it, and closes it after; a video in a box draws on the game's
// screen, open already, whose mode it neither sets again nor closes, and
// whose picture it leaves as it is.
TEST_F(VideoFileTest, TheKitOpensTheScreenOnlyWhenItsModeIsNotSet) {
    constexpr uint16_t kSvgaMode = 0x101;
    std::unique_ptr<FileVideo> video = open("TEST.SMK");
    ASSERT_NE(video, nullptr);
    {
        SvgaScreen screen;
        screenPort.setColor(77);
        screenPort.fillRect({0, 0, 8, 8});
        videoKit().screenOutput(*video, 100, 200);
        videoKit().leaveScreenOutput();
        EXPECT_EQ(GetVesaMode(), kSvgaMode);
        EXPECT_EQ(screen.pixel(5, 5), 77);
    }
    const uint16_t closed = GetVesaMode();
    ASSERT_NE(closed, kSvgaMode);
    videoKit().screenOutput(*video, 100, 200);
    EXPECT_EQ(GetVesaMode(), kSvgaMode);
    videoKit().leaveScreenOutput();
    EXPECT_EQ(GetVesaMode(), closed);
}

TEST_F(VideoFileTest, FilesThatCannotBeShownAreFailedOpensSaidOnce) {
    const std::string good = dir.read("TEST.SMK");
    dir.write("EMPTY.SMK", "");
    dir.write("NOISE.SMK", std::string(4096, '\x5a'));
    dir.write("HEADER.SMK", good.substr(0, 104));
    // The trees of the pictures cut off.
    dir.write("CUT.SMK", good.substr(0, 140));
    // A sound track in a form of the format's that no allowed decoder reads.
    std::string bink = good;
    bink[72] = 1;
    bink[75] = 0x48;
    dir.write("BINK.SMK", bink);
    // A sound file of another container under a video's name.
    WavAudio wav;
    wav.data.assign(4000, 0);
    writeWav((dir.path() / "WAVE.SMK").string(), wav);
    for (const char* name : {"MISSING.SMK", "EMPTY.SMK", "NOISE.SMK", "HEADER.SMK", "CUT.SMK",
                             "BINK.SMK", "WAVE.SMK"}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(open(name), nullptr) << name;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(name), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

}  // namespace

namespace {

class VideoSoundTest : public AudioTest {
protected:
    // The larger value of the left and the right channel over what was mixed
    // from frame `from` on.
    std::pair<int, int> peaks(size_t from) const {
        int left = 0, right = 0;
        for (size_t frame = from; frame < framesPulled(); ++frame) {
            left = std::max(left, std::abs(int(host.audio()[2 * frame])));
            right = std::max(right, std::abs(int(host.audio()[2 * frame + 1])));
        }
        return {left, right};
    }
};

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

TEST_F(VideoSoundTest, EightAndSixteenBitTracksPlayMonoAndStereo) {
    SvgaScreen screen;
    makeAudio(nullptr);
    struct Case {
        int bits, channels;
    };
    // A square wave at half the full scale on the left (and in mono), a
    // quarter on the right.
    std::vector<std::pair<int, int>> measured;
    for (const Case c : {Case{16, 1}, Case{8, 1}, Case{16, 2}, Case{8, 2}}) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits, " + std::to_string(c.channels) + " channels");
        SmackerMovie movie;
        movie.width = movie.height = 16;
        movie.frames.assign(5, std::vector<uint8_t>(256, 3));
        movie.palettes.assign(5, {});
        movie.sound = {22050, c.channels, c.bits, {}};
        for (int i = 0; i < 11025; ++i)
            for (int channel = 0; channel < c.channels; ++channel) {
                const int level = (i / 25 % 2 ? 1 : -1) * (channel == 0 ? 16384 : 8192);
                if (c.bits == 8) {
                    movie.sound.bytes.push_back(uint8_t(128 + level / 256));
                } else {
                    movie.sound.bytes.push_back(uint8_t(level));
                    movie.sound.bytes.push_back(uint8_t(uint16_t(level) >> 8));
                }
            }
        writeMovie(dir->path() / "TONE.SMK", movie);
        passes(3);
        const size_t from = framesPulled();
        std::unique_ptr<FileVideo> video =
            FileVideo::open((dir->path() / "TONE.SMK").c_str(), audio->digitalDriver);
        ASSERT_NE(video, nullptr);
        video->decodeFrame();
        passes(10);
        measured.push_back(peaks(from));
        video.reset();
    }
    const auto [left, right] = measured[0];
    ASSERT_GT(left, 1000);
    EXPECT_EQ(right, left);
    for (size_t i = 1; i < measured.size(); ++i) {
        EXPECT_NEAR(measured[i].first, left, left / 50) << i;
        const int expectedRight = i < 2 ? left : left / 2;
        EXPECT_NEAR(measured[i].second, expectedRight, left / 50) << i;
    }
}

TEST_F(VideoSoundTest, ALongTrackIsStreamedInLittleOfTheGameHeap) {
    SvgaScreen screen;
    makeAudio(nullptr);
    // Four minutes at 22 kHz in 16 bits: 10 MB, more than the test's game
    // heap of 4 MB holds.
    SmackerMovie movie;
    movie.width = movie.height = 16;
    movie.frames.assign(2400, std::vector<uint8_t>(256, 3));
    movie.palettes.assign(2400, {});
    movie.sound = {22050, 1, 16, {}};
    movie.sound.bytes.resize(size_t(22050) * 240 * 2);
    for (size_t i = 0; i < movie.sound.bytes.size(); i += 2)
        movie.sound.bytes[i + 1] = (i / 100) % 2 ? 0x20 : 0xE0;
    writeMovie(dir->path() / "LONG.SMK", movie);
    std::unique_ptr<FileVideo> video =
        FileVideo::open((dir->path() / "LONG.SMK").c_str(), audio->digitalDriver);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->frameCount(), 2400u);
    video->decodeFrame();
    // Played on past the halves first loaded, the track keeps sounding.
    for (int i = 0; i < 40; ++i) {
        passes(5);
        video->wait();
    }
    EXPECT_GT(peakOfLastPasses(5), 1000);
    EXPECT_EQ(runSucceeded, 1);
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
