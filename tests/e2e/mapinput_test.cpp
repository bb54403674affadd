// The pointer over the demo village in a whole headless run: clicks on open
// ground and on the house's door go to the map view, and a brother under the
// pointer shows his name and health once the hover time has passed.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/game_run.h"

namespace {

// Frame pixels of the start view: open ground on the path, the house's
// door, and the third brother, Fenwic.
constexpr const char* kScript =
    "300 move 300 330\n+500 click left\n+300 screenshot ground.png\n"
    "+100 move 160 198\n+500 click left\n+100 click left\n+300 screenshot door.png\n"
    "+100 move 272 245\n+1500 screenshot brother.png\n"
    "+100 key ctrl+c\n+500 key y\n";

int differingPixels(const Picture& a, const Picture& b, unsigned x0, unsigned y0, unsigned x1,
                    unsigned y1) {
    int differ = 0;
    for (unsigned y = y0; y < y1; ++y)
        for (unsigned x = x0; x < x1; ++x)
            differ += a.colour(x, y) != b.colour(x, y);
    return differ;
}

TEST(MapInputTest, ClicksOnTheVillageAreTakenAndABrotherUnderThePointerIsNamed) {
    DemoDir dir;
    std::string ini = dir.read("QZV2.INI");
    const size_t night = ini.find("Night=1");
    ASSERT_NE(night, std::string::npos);
    ini.replace(night, 7, "Night=0");
    dir.write("QZV2.INI", ini);
    dir.write("clicks.txt", kScript);
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=clicks.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture ground = readPng((dir.path() / "ground.png").string());
    const Picture door = readPng((dir.path() / "door.png").string());
    const Picture brother = readPng((dir.path() / "brother.png").string());
    for (const Picture* shot : {&ground, &door, &brother})
        ASSERT_EQ(shot->width, 640u);
    // The arrow over the door, where the ground shot shows the bare door.
    EXPECT_GT(differingPixels(door, ground, 160, 198, 168, 210), 10);
    // The name and the gauge below the arrow over the brother.
    EXPECT_GT(differingPixels(brother, door, 245, 262, 305, 284), 100);
}

}  // namespace
