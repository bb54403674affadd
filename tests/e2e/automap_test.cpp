// The automap in a whole headless run: a click walks the centre brother
// beside the map that lies behind the brothers, a double click uses it, and
// the automap shows what he has seen of the village, the cross where he
// stands and the house's marker, whose name comes under the pointer; Esc
// closes it. The screenshots are written into the run's folder.
#include <gtest/gtest.h>

#include "tests/e2e/game_run.h"

namespace {

// The automap window on the screen, and in it (screen pixels) the village
// as far as he has seen it, his cross, and where the house's and the pond's
// markers stand: the pond lies where he has not been, so its marker is not
// drawn.
constexpr Box kWindow{52, 54, 596, 378};
constexpr Box kSeenVillage{300, 290, 345, 315};
constexpr unsigned kCrossX = 322, kCrossY = 303;
// The house's marker lies under his cross but for its upper left corner.
constexpr unsigned kHouseX = 320, kHouseY = 300;
constexpr unsigned kPondX = 309, kPondY = 303;
// Below the house's marker, where its name shows.
constexpr Box kNameBox{290, 318, 360, 332};

// The demo palette's colours of the cross's centre (entry 10) and of a
// site's marker (75).
constexpr uint32_t kCrossLight = 0xebdfc3;
constexpr uint32_t kSiteGrey = 0x8a8a96;

TEST(AutoMapTest, AfterAShortWalkTheMapShowsTheSeenVillageAndNamesItsPlaces) {
    DaylightDemoDir dir;
    dir.write("automap.txt",
              "1500 move 198 298\n+300 click left\n"
              "+3000 move 235 284\n+300 click left\n+100 click left\n"
              "+2500 screenshot walked.png\n"
              "+100 move 321 301\n+500 screenshot named.png\n"
              "+100 move 200 150\n+500 screenshot unnamed.png\n"
              "+100 key esc\n+1000 screenshot closed.png\n"
              "+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=automap.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture shown = shot(dir, "walked.png");
    const Picture named = shot(dir, "named.png");
    const Picture unnamed = shot(dir, "unnamed.png");
    const Picture closed = shot(dir, "closed.png");
    for (const Picture* shot : {&shown, &named, &unnamed, &closed})
        ASSERT_EQ(shot->width, 640u);

    // The window covers the map view, and goes again with Esc.
    EXPECT_GT(differingPixels(shown, closed, kWindow), 100000);
    // The seen metatiles in their summaries' greens, the cross over them.
    EXPECT_GT(countPixels(shown, kSeenVillage,
                          [](int r, int g, int b) { return g > r + 40 && g > b + 40; }),
              60);
    EXPECT_EQ(shown.colour(kCrossX, kCrossY), kCrossLight);
    // The house's marker has been seen, the pond's not: over the pond's place
    // lies the window's bare ground.
    EXPECT_EQ(shown.colour(kHouseX, kHouseY), kSiteGrey);
    EXPECT_EQ(shown.colour(kPondX, kPondY), shown.colour(100, 100));
    // The house's name under the pointer on its marker, and none elsewhere.
    EXPECT_GT(differingPixels(named, unnamed, kNameBox), 100);
    EXPECT_EQ(differingPixels(unnamed, shown, kNameBox), 0);
}

}  // namespace
