/*
 * Tests the headless host by driving it pass by pass and checking what it hands back. Each endPass
 * moves a simulated clock by a fixed step, and that clock decides when scripted input falls due,
 * when scripted screenshots are written and how much audio is pulled. Input tests step the clock
 * and then poll, because a due event still counts as open input until it is taken. Picture tests
 * present generated frames and read the PNG back from disk to compare colours.
 */
#include "host/headless/headlesshost.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "tests/host/pngfile.h"
#include "tests/support/process/tempdir.h"

namespace host {
namespace {

InputScript script(const char* text) {
    std::string error;
    // A script that does not parse fails the test with the parser's message, and an empty script
    // is returned so that the empty optional is not dereferenced.
    std::optional<InputScript> parsed = parseInputScript(text, error);
    EXPECT_TRUE(parsed) << error;
    return parsed ? *parsed : InputScript{};
}

std::vector<Event> pollAll(Host& host) {
    std::vector<Event> events;
    // Polling consumes events, so a second call at the same clock time returns just what the first
    // could not get.
    for (Event event; host.pollEvent(event);)
        events.push_back(event);
    return events;
}

// A frame whose pixels and palette both vary, so a mix-up shows.
struct TestFrame {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kScreenWidth * kScreenHeight);
    std::array<Colour, 256> palette;
    explicit TestFrame(uint8_t seed) {
        for (size_t i = 0; i < pixels.size(); ++i) {
            // One column on adds 1 and one row down adds 3, cut to 8 bits, so a shifted or
            // transposed picture gives other values.
            pixels[i] = static_cast<uint8_t>(i % kScreenWidth + i / kScreenWidth * 3 + seed);
        }
        for (int i = 0; i < 256; ++i) {
            // Red rises, green falls and blue steps by 7, so swapped channels show. With seed 40,
            // pixel 5 has index 45 and the colour 45, 210, 99 (355 cut to 8 bits).
            palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7 + seed)};
        }
    }
    void presentTo(Host& host) const { host.present(pixels.data(), palette.data()); }
    // The colour the PNG should hold at a pixel.
    std::array<uint8_t, 3> rgb(size_t pixel) const {
        const Colour& c = palette[pixels[pixel]];
        return {c.r, c.g, c.b};
    }
};

void expectPngShows(const std::string& path, const TestFrame& frame) {
    PngFile png = readPng(path);
    EXPECT_TRUE(png.signatureOk);
    // The colour checks below index the decoded pixels, so an unreadable file must stop here. The
    // ASSERT leaves this helper alone; the calling test runs on.
    ASSERT_TRUE(png.readOk);
    EXPECT_TRUE(png.palette);
    EXPECT_EQ(png.width, unsigned(kScreenWidth));
    EXPECT_EQ(png.height, unsigned(kScreenHeight));
    for (size_t pixel : {size_t(0), size_t(641), size_t(kScreenWidth * kScreenHeight - 1)}) {
        const std::array<uint8_t, 3> expected = frame.rgb(pixel);
        EXPECT_EQ(png.rgb[pixel * 3], expected[0]) << pixel;
        EXPECT_EQ(png.rgb[pixel * 3 + 1], expected[1]) << pixel;
        EXPECT_EQ(png.rgb[pixel * 3 + 2], expected[2]) << pixel;
    }
}

TEST(HeadlessHostTest, ClockMovesOneStepAPass) {
    HeadlessHost host;
    EXPECT_EQ(host.clockMicros(), 0u);
    for (int i = 0; i < 70; ++i)
        host.endPass(i % 2 == 0);
    EXPECT_EQ(host.clockMicros(), 70 * HeadlessHost::kPassMicros);
    EXPECT_NEAR(double(host.clockMicros()), 1e6, 100);
}

// Without a script nothing can happen: the run is to stop at once.
TEST(HeadlessHostTest, NoScriptMeansInputClosedAndAStop) {
    HeadlessHost host;
    Event event;
    EXPECT_TRUE(host.inputClosed());
    EXPECT_TRUE(host.stopRequested());
    EXPECT_FALSE(host.pollEvent(event));
}

TEST(HeadlessHostTest, EventsComeWhenTheClockReachesThem) {
    // The plus sign counts from the line before, so the click is due at 100 + 100 = 200 ms.
    HeadlessHost host(script("100 key a\n+100 click left 5 6"));
    // 100 ms is reached on the seventh pass (7 x 14,286 us).
    for (int pass = 0; pass < 6; ++pass) {
        EXPECT_TRUE(pollAll(host).empty()) << pass;
        host.endPass(false);
    }
    // Six passes make 85,716 us, still short of 100 ms; the next brings 100,002.
    EXPECT_TRUE(pollAll(host).empty());
    host.endPass(false);
    std::vector<Event> events = pollAll(host);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Event::Type::KeyDown);
    EXPECT_EQ(events[0].key, 0x1E61);
    EXPECT_EQ(events[1].type, Event::Type::KeyUp);
    EXPECT_FALSE(host.inputClosed());

    while (host.clockMicros() < 200'000)
        host.endPass(false);
    events = pollAll(host);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Event::Type::MouseMove);
    EXPECT_EQ(events[1].type, Event::Type::MouseButton);
    EXPECT_TRUE(events[1].pressed);
    EXPECT_FALSE(host.inputClosed());  // the button is still down

    // The release is polled after pass 18, at 257,148 us.
    while (host.clockMicros() < 250'000)
        host.endPass(false);
    EXPECT_FALSE(host.inputClosed());  // due but not yet taken
    EXPECT_FALSE(host.stopRequested());
    events = pollAll(host);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].pressed);
    EXPECT_TRUE(host.inputClosed());
    EXPECT_TRUE(host.stopRequested());
}

TEST(HeadlessHostTest, EndKeepsTheInputOpenUntilItsTime) {
    HeadlessHost host(script("0 key y\n1000 end"));
    EXPECT_EQ(pollAll(host).size(), 2u);
    // Stops one pass short of the end: 69 passes are 985,734 us, and the 70th gives 1,000,020.
    while (host.clockMicros() + HeadlessHost::kPassMicros < 1'000'000)
        host.endPass(false);
    EXPECT_FALSE(host.inputClosed());
    EXPECT_FALSE(host.stopRequested());
    host.endPass(false);
    EXPECT_TRUE(host.inputClosed());
    EXPECT_TRUE(host.stopRequested());
}

TEST(HeadlessHostTest, KeepsFramesAndWritesThemAsPng) {
    ScopedTempDir dir;
    HeadlessHost host;
    EXPECT_FALSE(host.writeScreenshot("early.png"));  // nothing shown yet
    EXPECT_FALSE(std::filesystem::exists("early.png"));

    const TestFrame first(0), second(40);
    first.presentTo(host);
    second.presentTo(host);
    EXPECT_EQ(host.frameCount(), 2u);
    ASSERT_NE(host.lastFrame().pixels(), nullptr);
    // Pixel 5 is 5 in the first frame and 45 in the second, so this proves that the later one is
    // kept.
    EXPECT_EQ(host.lastFrame().pixels()[5], second.pixels[5]);

    ASSERT_TRUE(host.writeScreenshot("shot.png"));
    expectPngShows("shot.png", second);
    EXPECT_FALSE(host.writeScreenshot("no/such/folder/shot.png"));
}

TEST(HeadlessHostTest, ScriptScreenshotsShowTheLastFrameAtTheirTime) {
    ScopedTempDir dir;
    HeadlessHost host(script("30 screenshot timed.png"));
    const TestFrame early(1), late(2);
    early.presentTo(host);
    host.endPass(true);
    // No frame follows this one, so the third pass must write it from what the host kept.
    late.presentTo(host);
    host.endPass(true);  // 28.6 ms: not yet
    EXPECT_FALSE(std::filesystem::exists("timed.png"));
    EXPECT_FALSE(host.inputClosed());
    host.endPass(true);  // 42.9 ms: written without a poll
    expectPngShows("timed.png", late);
    EXPECT_TRUE(host.inputClosed());
}

// A screenshot due before anything is shown is taken with the first frame,
// and the script's later actions wait for it.
TEST(HeadlessHostTest, AScreenshotDueBeforeTheFirstFrameWaitsForIt) {
    ScopedTempDir dir;
    HeadlessHost host(script("0 key a\n20 screenshot first.png\n20 key space"));
    host.endPass(true);
    host.endPass(true);
    EXPECT_FALSE(pollAll(host).empty());  // the key a
    EXPECT_FALSE(std::filesystem::exists("first.png"));
    // The space key is due too, at 28.6 ms against 20, but the screenshot ahead of it holds it
    // back.
    EXPECT_TRUE(pollAll(host).empty());
    EXPECT_FALSE(host.inputClosed());
    const TestFrame first(3);
    first.presentTo(host);
    // This pass writes the waiting screenshot, which frees the space key for the poll below.
    host.endPass(true);
    expectPngShows("first.png", first);
    EXPECT_FALSE(pollAll(host).empty());
}

// A source that counts its stereo frames in its samples.
void countingSource(int16_t* samples, std::size_t frames, void* context) {
    // The counter belongs to the caller and runs on from one pull to the next, so a lost or
    // repeated frame breaks the sequence.
    auto& next = *static_cast<int16_t*>(context);
    for (std::size_t i = 0; i < frames; ++i, ++next) {
        samples[2 * i] = next;
        samples[2 * i + 1] = static_cast<int16_t>(-next);
    }
}

TEST(HeadlessHostTest, PullsTheAudioOfTheElapsedTime) {
    HeadlessHost host;
    EXPECT_EQ(host.audioRate(), 22050);
    int16_t next = 0;
    host.keepAudio(true);
    host.setAudioSource(countingSource, &next);
    // A pass is worth 14,286 x 22,050 / 1,000,000, or about 315.006 frames, so 70 passes give
    // 22,050.
    for (int i = 0; i < 70; ++i)
        host.endPass(false);
    // 70 passes are 1,000,020 us: 22,050 whole frames.
    const std::vector<int16_t>& audio = host.audio();
    // Two samples a frame make 44,100. The loop below relies on this size.
    ASSERT_EQ(audio.size(), 2u * 22050);
    for (size_t i = 0; i < audio.size() / 2; ++i) {
        ASSERT_EQ(audio[2 * i], static_cast<int16_t>(i)) << i;
        ASSERT_EQ(audio[2 * i + 1], static_cast<int16_t>(-audio[2 * i])) << i;
    }

    host.setAudioSource(nullptr, nullptr);
    for (int i = 0; i < 70; ++i)
        host.endPass(false);
    EXPECT_EQ(audio.size(), 2u * 22050);  // silence is not kept
}

}  // namespace
}  // namespace host
