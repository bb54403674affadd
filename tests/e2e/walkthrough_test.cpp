// The centre brother's walks in whole headless runs of the demo village: a
// click on the ground behind the house walks him round it; a rock out of his
// reach is refused, and after a walk to it taken onto the pointer; and from before
// the house's door a double click opens it and a click walks the band
// through it into the house. The screenshots are written into the run's
// folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/game_run.h"
#include "world/view/mapview.h"

namespace {

// The centre brother's blue coat: nothing else in the village is blue but
// the pond, which lies out of these views.
int blueCoat(const Picture& p, Box b) {
    return countPixels(p, b, [](int r, int g, int bl) { return bl > r + 30 && bl > g + 20; });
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

    const Picture start = shot(dir, "start.png");
    const Picture behind = shot(dir, "behind.png");
    ASSERT_EQ(start.width, 640u);
    ASSERT_EQ(behind.width, 640u);
    const Box centre{200, 210, 260, 265}, above{20, 20, 460, 200}, below{20, 265, 460, 440};
    EXPECT_GT(blueCoat(start, centre), 10);
    EXPECT_GT(roofPixels(start, above), 5000) << "the house beyond the brothers at the start";
    EXPECT_GT(blueCoat(behind, centre), 10) << "the view follows him";
    EXPECT_GT(roofPixels(behind, below), 5000) << "the house between him and the viewer";
    EXPECT_LT(roofPixels(behind, above), 100);
}

// The rock's grey stone, whether it lies on the ground or hangs on the
// pointer; the name's white letters are left out.
int stone(const Picture& p, Box b) {
    return countPixels(p, b, [](int r, int g, int bl) {
        return std::abs(r - g) < 16 && std::abs(g - bl) < 16 && r > 60 && r < 235;
    });
}

// The demo's rock moved from (340, 280) to (500, 232), on the open ground
// beyond the brothers' place and out of the centre brother's reach: over
// it the pointer shows the take greyed, and a click takes nothing. Nothing
// walks him to an object he clicks on, so a click on the ground beside the
// rock walks him there first; then a click on the rock takes it, and the
// pointer carries its picture wherever it goes. (The rock itself stays put
// until the held copy is let go of.)
TEST(WalkthroughTest, ARockOutOfReachIsTakenAfterAWalkToIt) {
    DaylightDemoDir dir;
    ASSERT_TRUE(dir.moveRock("f401e800"));

    dir.write("rock.txt",
              "1500 move 360 190\n+800 screenshot far-rock.png\n+100 click left\n"
              "+100 move 380 120\n+300 screenshot refused.png\n+100 move 340 202\n+500 click left\n"
              "+3000 move 279 246\n+800 screenshot over-rock.png\n+100 click left\n"
              "+300 screenshot taken.png\n+100 move 380 120\n+300 screenshot carried.png\n"
              "+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=rock.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture far = shot(dir, "far-rock.png");
    const Picture refused = shot(dir, "refused.png");
    const Picture over = shot(dir, "over-rock.png");
    const Picture carried = shot(dir, "carried.png");
    for (const Picture* shot : {&far, &refused, &over, &carried})
        ASSERT_EQ(shot->width, 640u);
    const Box farRock{345, 178, 375, 200}, nearRock{264, 235, 294, 257}, away{366, 106, 396, 134};
    EXPECT_GT(stone(far, farRock), 100) << "the rock where the view shows it first";
    // The bare arrow has grey pixels of its own, far fewer than the rock.
    EXPECT_LT(stone(refused, away), 80) << "the refused click put nothing on the pointer";
    EXPECT_GT(stone(over, nearRock), 40) << "the view followed his walk to the rock";
    EXPECT_GT(stone(carried, away), 160) << "the pointer carries the rock's picture";
}

// The brothers' coats: Osgarth's red, brighter and redder than the wood
// and the house's cut walls; Fenwic's ochre, yellower than the boards and
// the earth and with less blue than either.
int redCoat(const Picture& p, Box b) {
    return countPixels(p, b,
                       [](int r, int g, int bl) { return r > 100 && r > 2 * g && r > 2 * bl; });
}
int ochreCoat(const Picture& p, Box b) {
    return countPixels(
        p, b, [](int r, int g, int bl) { return r > 60 && g * 100 > 72 * r && bl * 100 < 45 * g; });
}

// The pixels of the game's map view that differ from mapshot's picture of
// the same map, the picture laid where the two agree best: the view lags
// behind the centre brother it follows, so the two may lie up to `reach`
// pixels apart each way. Every eighth pixel finds the place; all are
// compared there, where the pictures overlap.
int viewPixelsUnlikeMapshot(const Picture& game, const Picture& drawn, int reach) {
    const int width = mapViewRect.width, height = mapViewRect.height;
    const auto compare = [&](int dx, int dy, int step, int& compared) {
        int differ = 0;
        compared = 0;
        for (int y = std::max(0, -dy); y < std::min(height, height - dy); y += step)
            for (int x = std::max(0, -dx); x < std::min(width, width - dx); x += step) {
                ++compared;
                differ += game.colour(unsigned(x + mapViewRect.x), unsigned(y + mapViewRect.y)) !=
                          drawn.colour(unsigned(x + dx), unsigned(y + dy));
            }
        return differ;
    };
    int bestX = 0, bestY = 0;
    double bestShare = 2;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            int compared = 0;
            const int differ = compare(dx, dy, 8, compared);
            if (compared > 0 && double(differ) / compared < bestShare) {
                bestShare = double(differ) / compared;
                bestX = dx;
                bestY = dy;
            }
        }
    int compared = 0;
    return compare(bestX, bestY, 1, compared);
}

// A click before the door walks the centre brother there, a double click on
// the door opens it, and a click on it walks him through: the transport
// spot takes him and his band into the house, whose map has no roof. As
// they arrive, just inside the doorway, all three are seen whole, as much
// of each coat as once they have walked on into the room (their facings
// differ, so a little less may show): the room's walls on the viewer's side
// are cut away low and hide none of them. Once the view has scrolled with
// them, it shows the room as mapshot draws it, the dark round it too, where
// nothing of the frames before may stay: all but the band and the pointer.
TEST(WalkthroughTest, TheOpenedDoorTakesTheBandIntoTheHouse) {
    UnlockedDoorDir dir;
    ASSERT_TRUE(dir.built);
    dir.write("door.txt",
              "1500 move 180 222\n+500 click left\n+3000 screenshot before-door.png\n"
              "+100 move 209 232\n+500 click left\n+100 click left\n"
              "+1500 screenshot door-open.png\n+100 click left\n"
              "+1500 screenshot arrived.png\n+100 move 180 200\n+100 click left\n"
              "+3000 screenshot walked.png\n+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=door.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture before = shot(dir, "before-door.png");
    const Picture open = shot(dir, "door-open.png");
    const Picture arrived = shot(dir, "arrived.png");
    const Picture walked = shot(dir, "walked.png");
    for (const Picture* shot : {&before, &open, &arrived, &walked})
        ASSERT_EQ(shot->width, 640u);
    const Box view{20, 20, 460, 440};
    EXPECT_GT(roofPixels(before, view), 20000) << "the village with the house's roof";
    EXPECT_GT(roofPixels(open, view), 20000) << "still in the village";
    EXPECT_GT(blueCoat(open, view), 10) << "the centre brother before the door";
    EXPECT_LT(roofPixels(arrived, view), 1000) << "inside the house";
    const struct {
        const char* brother;
        int (*coat)(const Picture&, Box);
    } brothers[] = {{"Tamrel", blueCoat}, {"Osgarth", redCoat}, {"Fenwic", ochreCoat}};
    for (const auto& b : brothers) {
        const int inRoom = b.coat(walked, view);
        EXPECT_GT(inRoom, 40) << b.brother;
        EXPECT_GE(b.coat(arrived, view) * 10, inRoom * 6) << b.brother << " on arrival";
    }
    const std::string mapshot = std::string(QZV2_MAPSHOT) + " " + dir.path().string() +
                                " 1 192 192 0 " + (dir.path() / "room.png").string();
    ASSERT_EQ(std::system(mapshot.c_str()), 0) << mapshot;
    const Picture room = shot(dir, "room.png");
    ASSERT_EQ(room.width, unsigned(mapViewRect.width));
    EXPECT_LT(viewPixelsUnlikeMapshot(walked, room, 48), 1500);
}

}  // namespace
