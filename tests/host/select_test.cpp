/*
 * Checks how environment variables choose and set up the host, and what is written at the end of a
 * run. createFromEnvironment reads the QZV2_ settings and gives a host, falling back to headless
 * when no window can be had, or null when a setting is wrong. writeFinalScreenshot and
 * writeFinalAudio work on whatever host setCurrent was last given, so a test has to set that
 * first. The fixture gives each test a known environment and a folder of its own, and undoes both
 * afterwards.
 */
#include "host/select.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/headless/headlesshost.h"
#include "tests/host/pngfile.h"
#include "tests/support/process/tempdir.h"

namespace host {
namespace {

// Sets or clears environment variables for the life of the object.
class ScopedEnvironment {
public:
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string because the pointer from getenv need not survive
        // the setenv below.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // Undone from last to first, since a name may be set more than once. When the fixture sets
        // QZV2_HOST and a test sets it again, the value from before the fixture is restored last
        // and stays.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class SelectTest : public testing::Test {
protected:
    // Clears settings that the person running the tests may have in their shell, so each test
    // starts headless with no script and no output files.
    SelectTest() {
        env_.set("QZV2_HOST", "headless");
        env_.set("QZV2_INPUT", nullptr);
        env_.set("QZV2_SCREENSHOT", nullptr);
        env_.set("QZV2_AUDIO_OUT", nullptr);
    }
    // The current host is shared by the whole process and the hosts end with the test body, so the
    // next test must not find the pointer still set.
    ~SelectTest() override { setCurrent(nullptr); }

    ScopedTempDir dir_;
    ScopedEnvironment env_;
};

TEST_F(SelectTest, HeadlessWhenAskedFor) {
    std::unique_ptr<Host> host = createFromEnvironment();
    ASSERT_NE(dynamic_cast<HeadlessHost*>(host.get()), nullptr);
    // Without a script there is no input left to come, so it is closed from the start.
    EXPECT_TRUE(host->inputClosed());
}

// Running without a window is always told, with the reason.
TEST_F(SelectTest, HeadlessByDefaultWithoutADisplaySaysSo) {
    env_.set("QZV2_HOST", nullptr);
    env_.set("DISPLAY", nullptr);
    env_.set("WAYLAND_DISPLAY", nullptr);
    testing::internal::CaptureStderr();
    EXPECT_NE(dynamic_cast<HeadlessHost*>(createFromEnvironment().get()), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "No window: no display (DISPLAY and WAYLAND_DISPLAY are not set); running "
              "headless\n");
}

TEST_F(SelectTest, FallsBackToHeadlessWhenSdlCannotStart) {
    env_.set("WAYLAND_DISPLAY", nullptr);
    env_.set("DISPLAY", ":987");  // no server there
    // An empty QZV2_HOST counts as not set, so its message begins like the default one; asking for
    // sdl by name puts the setting in front instead.
    for (const char* choice : {"", "sdl"}) {
        SCOPED_TRACE(choice);
        env_.set("QZV2_HOST", choice);
        testing::internal::CaptureStderr();
        std::unique_ptr<Host> host = createFromEnvironment();
        const std::string message = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(host);
        if (!dynamic_cast<HeadlessHost*>(host.get()))
            GTEST_SKIP() << "SDL started without a display";
        // *choice is the first character, which is zero for the empty choice and so picks "No
        // window: ".
        EXPECT_THAT(message, testing::StartsWith(*choice ? "QZV2_HOST=sdl: " : "No window: "));
        EXPECT_THAT(message, testing::EndsWith("; running headless\n"));
    }
}

TEST_F(SelectTest, PlaysTheInputScript) {
    dir_.write("input.txt", "0 key ctrl+c\n");
    env_.set("QZV2_INPUT", "input.txt");
    std::unique_ptr<Host> host = createFromEnvironment();
    ASSERT_TRUE(host);
    Event event;
    // The script's key is due at time 0, so the first poll delivers it without a pass in between.
    ASSERT_TRUE(host->pollEvent(event));
    EXPECT_EQ(event.type, Event::Type::BreakKey);
    EXPECT_EQ(event.key, 0x2E03);
}

// A wrong setting is not replaced by a default: no host is made, and the message names the
// variable at fault. This differs from a display that cannot be opened, which still ends in a
// headless host.
TEST_F(SelectTest, RefusesBadSettings) {
    struct Case {
        const char* hostName;
        const char* script;  // written to input.txt when not null
        const char* input;
        const char* message;
    } cases[] = {
        {"window", nullptr, nullptr, "QZV2_HOST: no host named \"window\" (sdl or headless)\n"},
        {"headless", "0 key a\n5 hop\n", "input.txt",
         "QZV2_INPUT: input.txt: line 2: unknown action \"hop\"\n"},
        {"headless", nullptr, "missing.txt",
         "QZV2_INPUT: missing.txt: cannot read the input script\n"},
    };
    for (const Case& c : cases) {
        if (c.script)
            dir_.write("input.txt", c.script);
        env_.set("QZV2_HOST", c.hostName);
        // A null input clears the variable again, so a row does not inherit the script of the row
        // before it.
        env_.set("QZV2_INPUT", c.input);
        testing::internal::CaptureStderr();
        EXPECT_EQ(createFromEnvironment(), nullptr) << c.message;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
}

TEST_F(SelectTest, FinalScreenshotGoesThroughTheCurrentHost) {
    // With nothing asked for there is nothing to fail, so the answer is true.
    EXPECT_TRUE(writeFinalScreenshot());  // not asked for
    env_.set("QZV2_SCREENSHOT", "final.png");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeFinalScreenshot());  // no host
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "QZV2_SCREENSHOT: could not write final.png\n");

    HeadlessHost host;
    // Every pixel uses index 1 and all colours are alike, so the first byte of the picture is the
    // red 10 and the last one the blue 30.
    const std::vector<uint8_t> pixels(kScreenWidth * kScreenHeight, 1);
    const std::vector<Colour> palette(256, Colour{10, 20, 30});
    host.present(pixels.data(), palette.data());
    setCurrent(&host);
    ASSERT_TRUE(writeFinalScreenshot());
    PngFile png = readPng("final.png");
    ASSERT_TRUE(png.readOk);
    EXPECT_EQ(png.rgb[0], 10);
    EXPECT_EQ(png.rgb[3 * kScreenWidth * kScreenHeight - 1], 30);
}

TEST_F(SelectTest, FinalAudioIsTheHeadlessMixAsWav) {
    EXPECT_TRUE(writeFinalAudio());  // not asked for
    env_.set("QZV2_HOST", "headless");
    env_.set("QZV2_AUDIO_OUT", "mix.wav");
    std::unique_ptr<Host> made = createFromEnvironment();
    ASSERT_NE(made, nullptr);
    auto* headless = dynamic_cast<HeadlessHost*>(made.get());
    ASSERT_NE(headless, nullptr);
    // A source that answers every frame with (1000, -1000).
    headless->setAudioSource(
        [](int16_t* samples, std::size_t frames, void*) {
            // Samples are interleaved, left then right, so a frame takes two entries and the
            // buffer holds 2 * frames of them.
            for (std::size_t i = 0; i < frames; ++i) {
                samples[2 * i] = 1000;
                samples[2 * i + 1] = -1000;
            }
        },
        nullptr);
    // The pass makes the host fetch sound from the source; it has to come before the file is
    // written for there to be samples in it.
    headless->endPass(false);
    setCurrent(made.get());
    ASSERT_TRUE(writeFinalAudio());
    const std::string file = dir_.read("mix.wav");
    // The header takes 44 bytes and a frame 4, so this also makes sure the substr calls below stay
    // within the file.
    ASSERT_GT(file.size(), 48u);
    EXPECT_EQ(file.substr(0, 4), "RIFF");
    EXPECT_EQ(file.substr(36, 4), "data");
    // audio() counts single samples, two to a frame, and a frame is 4 bytes: 10 samples would give
    // 44 + 4 * 10 / 2 = 64.
    EXPECT_EQ(file.size(), 44 + 4 * headless->audio().size() / 2);
    // Samples are stored low byte first: 1000 is 0x03E8, written e8 03, and -1000 is 0xFC18,
    // written 18 fc.
    EXPECT_EQ(file.substr(44, 4), std::string("\xe8\x03\x18\xfc", 4));
    // made is destroyed at the end of this body, before the fixture's destructor runs, so the
    // pointer is cleared while the host still exists.
    setCurrent(nullptr);
}

}  // namespace
}  // namespace host
