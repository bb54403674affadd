#include "host/sdl/sdlhost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/host/pngfile.h"
#include "tests/support/tempdir.h"

namespace host {
namespace {

// Runs only where a display is there; CI has none.
TEST(SdlHostTest, ShowsFramesAndPlaysAScript) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display";
    std::string error;
    std::optional<InputScript> script = parseInputScript("0 key y\n+10 end", error);
    ASSERT_TRUE(script) << error;
    std::unique_ptr<SdlHost> host = SdlHost::create(*script, error);
    if (!host)
        GTEST_SKIP() << "SDL video did not start: " << error;
    ScopedTempDir dir;

    const std::vector<uint8_t> pixels(kScreenWidth * kScreenHeight, 3);
    std::vector<Colour> palette(256, Colour{0, 0, 0});
    palette[3] = {200, 100, 50};
    host->present(pixels.data(), palette.data());
    EXPECT_FALSE(host->inputClosed());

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

    ASSERT_TRUE(host->writeScreenshot("sdl.png"));
    PngFile png = readPng("sdl.png");
    ASSERT_TRUE(png.readOk);
    EXPECT_EQ(png.rgb[0], 200);
    EXPECT_EQ(png.rgb[1], 100);
}

}  // namespace
}  // namespace host
