// The centre brother's walks in whole headless runs of the demo village: a
// click on the ground behind the house walks him round it. The screenshots
// are written into the run's folder.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/game_run.h"

namespace {

// The demo world by day, for pictures that show something.
struct DaylightDemoDir : DemoDir {
    DaylightDemoDir() {
        std::string ini = read("QZV2.INI");
        const size_t night = ini.find("Night=1");
        if (night != std::string::npos)
            ini.replace(night, 7, "Night=0");
        write("QZV2.INI", ini);
    }
};

struct Box {
    unsigned x0, y0, x1, y1;
};

// Pixels in the box whose colour passes the test.
template <class Test>
int count(const Picture& p, Box b, Test test) {
    int n = 0;
    for (unsigned y = b.y0; y < b.y1; ++y)
        for (unsigned x = b.x0; x < b.x1; ++x) {
            const uint32_t c = p.colour(x, y);
            n += test(int(c >> 16), int(c >> 8 & 0xFF), int(c & 0xFF));
        }
    return n;
}
// The centre brother's blue coat: nothing else in the village is blue but
// the pond, which lies out of these views.
int blueCoat(const Picture& p, Box b) {
    return count(p, b, [](int r, int g, int bl) { return bl > r + 30 && bl > g + 20; });
}
// The house's red roof tiles.
int roof(const Picture& p, Box b) {
    return count(p, b, [](int r, int g, int bl) { return r > g + 60 && r > bl + 60; });
}

// Open ground at (500, 380), behind the house's far corner: the straight way
// from the brothers' place before the door runs through the house (tiles
// 25..30, 17..21). The centre brother walks round it, and the view, which
// follows him, shows him above the house, the house now between him and
// the viewer.
TEST(WalkthroughTest, AClickBehindTheHouseWalksTheCentreBrotherRoundIt) {
    DaylightDemoDir dir;
    dir.write("behind.txt",
              "1500 screenshot start.png\n+100 move 64 44\n+500 click left\n"
              "+6000 screenshot behind.png\n+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=behind.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture start = readPng((dir.path() / "start.png").string());
    const Picture behind = readPng((dir.path() / "behind.png").string());
    ASSERT_EQ(start.width, 640u);
    ASSERT_EQ(behind.width, 640u);
    const Box centre{200, 210, 260, 265}, above{20, 20, 460, 200}, below{20, 265, 460, 440};
    EXPECT_GT(blueCoat(start, centre), 10);
    EXPECT_GT(roof(start, above), 5000) << "the house beyond the brothers at the start";
    EXPECT_GT(blueCoat(behind, centre), 10) << "the view follows him";
    EXPECT_GT(roof(behind, below), 5000) << "the house between him and the viewer";
    EXPECT_LT(roof(behind, above), 100);
}

}  // namespace
