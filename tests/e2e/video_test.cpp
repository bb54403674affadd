// The intro on the headless host: a frame of it is shown as the demo's video
// tool drew it, and a key skips it into the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/e2e/game_run.h"
#include "tools/lib/sound/videosource.h"

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Frame n of a video source as the screen shows it, 8 bits a component.
uint32_t frameColour(const VideoSource& source, const std::vector<uint8_t>& pixels,
                     const std::array<uint8_t, 768>& palette, unsigned x, unsigned y) {
    const uint8_t index = pixels[y * unsigned(source.width) + x];
    auto widen = [](uint8_t six) { return uint32_t(six << 2 | six >> 4); };
    return widen(palette[3u * index]) << 16 | widen(palette[3u * index + 1]) << 8 |
           widen(palette[3u * index + 2]);
}

TEST(VideoRunTest, TheIntroShowsItsFramesAndAKeySkipsIntoTheGame) {
    DemoDir dir;
    copyDemoVideos(dir.path());
    // The logo lasts 2.5 seconds; the intro then runs for 3.5.
    dir.write("intro.txt",
              "4500 screenshot intro.png\n+100 key space\n+1500 screenshot game.png\n"
              "+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=intro.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;

    const std::string colours = fileText(std::string(QZV2_ART_DIR) + "/noon.pal");
    std::array<uint8_t, 768> noon{};
    ASSERT_EQ(colours.size(), noon.size());
    std::copy(colours.begin(), colours.end(), noon.begin());
    const VideoSource source =
        readVideoSource(fileText(std::string(QZV2_SOURCE_DIR) + "/demo/videos/INTRO.txt"), noon);
    const Picture intro = shot(dir, "intro.png");
    ASSERT_EQ(intro.width, 640u);
    // The screenshot is one of the intro's frames with its title, pixel for
    // pixel in its palette.
    int matching = -1;
    for (int n = 12; n < source.frames && matching < 0; ++n) {
        const std::vector<uint8_t> pixels = drawVideoFrame(source, n);
        const std::array<uint8_t, 768> palette = videoFramePalette(source, n);
        int differ = 0;
        for (unsigned y = 0; y < 480 && differ == 0; ++y)
            for (unsigned x = 0; x < 640; ++x)
                differ += intro.colour(x, y) != frameColour(source, pixels, palette, x, y);
        if (differ == 0)
            matching = n;
    }
    EXPECT_GE(matching, 12);

    // The play screen: the map view lit, and beside it the control panel
    // with the first brother's face.
    const Picture game = shot(dir, "game.png");
    ASSERT_EQ(game.width, 640u);
    int lit = 0, total = 0;
    for (unsigned y = 40; y < 420; y += 4)
        for (unsigned x = 40; x < 440; x += 4, ++total)
            lit += !game.dark(x, y);
    EXPECT_GT(lit, total * 9 / 10);
    EXPECT_FALSE(game.dark(520, 60));
}

}  // namespace
