#include "host/sdl/sdlhost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/host/pngfile.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/screen/virtual_display.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace host {
namespace {

// Points SDL at a display of the test's own for the life of the object, and
// puts the settings back afterwards.
//
// SDL and the desktop libraries it loads keep some memory until they are
// unloaded, after which LeakSanitizer can no longer name them; what is
// allocated meanwhile is not looked at (leaks are looked for in the headless
// tests).
class OwnDisplay {
public:
    OwnDisplay() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        if (display_.started())
            setenv("DISPLAY", display_.name().c_str(), 1);
    }
    ~OwnDisplay() {
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    const VirtualDisplay& display() const {
        return display_;
    }

private:
    static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::optional<std::string>> saved_;
    VirtualDisplay display_;
};

TEST(SdlHostTest, ShowsFramesAndPlaysAScript) {
    OwnDisplay own;
    if (!own.display().started())
        GTEST_SKIP() << "no virtual display: " << own.display().failure();
    std::string error;
    std::optional<InputScript> script = parseInputScript("0 key y\n+10 end", error);
    ASSERT_TRUE(script) << error;
    std::unique_ptr<SdlHost> host = SdlHost::create(*script, error);
    ASSERT_TRUE(host) << "SDL video did not start on " << own.display().name() << ": " << error;
    ScopedTempDir dir;

    const std::vector<uint8_t> pixels(kScreenWidth * kScreenHeight, 3);
    std::vector<Colour> palette(256, Colour{0, 0, 0});
    palette[3] = {200, 100, 50};
    host->present(pixels.data(), palette.data());
    EXPECT_FALSE(host->inputClosed());
    EXPECT_FALSE(host->stopRequested());

    bool sawKey = false;
    const uint64_t start = host->clockMicros();
    while (!host->inputClosed() && host->clockMicros() - start < 2'000'000) {
        host->endPass(false);
        for (Event event; host->pollEvent(event);) {
            sawKey |= event.type == Event::Type::KeyDown && event.key == 0x1579;
        }
    }
    EXPECT_TRUE(sawKey);
    EXPECT_TRUE(host->inputClosed());
    EXPECT_GE(host->clockMicros(), 10'000u);  // the script runs from the host's start
    // The window can always type: the end of the script does not stop the run.
    EXPECT_FALSE(host->stopRequested());

    ASSERT_TRUE(host->writeScreenshot("sdl.png"));
    PngFile png = readPng("sdl.png");
    ASSERT_TRUE(png.readOk);
    EXPECT_EQ(png.rgb[0], 200);
    EXPECT_EQ(png.rgb[1], 100);
}

// An idle loop makes one pass a frame time, as often as the video card
// looks at its picture.
TEST(SdlHostTest, AnIdlePassWaitsForTheNextFrameTime) {
    OwnDisplay own;
    if (!own.display().started())
        GTEST_SKIP() << "no virtual display: " << own.display().failure();
    std::string error;
    std::unique_ptr<SdlHost> host = SdlHost::create({}, error);
    ASSERT_TRUE(host) << error;
    // Each pass ends in a later frame time than the one before it.
    host->endPass(false);
    const uint64_t first = host->clockMicros() / kFrameMicros;
    constexpr int kPasses = 5;
    for (int pass = 0; pass < kPasses; ++pass)
        host->endPass(false);
    EXPECT_GE(host->clockMicros() / kFrameMicros, first + kPasses - 1);
}

}  // namespace
}  // namespace host
