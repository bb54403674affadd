// The book in the house read in a whole headless run: the door unlocked, the
// band walks in and the centre brother uses the book (a double click); its
// first pages show the picture and the text under it, the right arrow turns
// to the pages after the page breaks, and Esc closes it. The screenshots
// are written into the run's folder.
#include <gtest/gtest.h>

#include "tests/e2e/game_run.h"

namespace {

// The open book on the screen, its left page's text, and the page picture
// centred at the top of the left page (the house by the pond: sky over
// grass).
constexpr Box kBook{123, 76, 517, 321};
constexpr Box kLeftPage{163, 102, 298, 300};
constexpr Box kPicture{199, 103, 261, 141};
constexpr Box kUnderPicture{163, 143, 298, 300};
constexpr unsigned kSkyX = 205, kSkyY = 108, kGrassX = 205, kGrassY = 135;

// The pages' cream, and the text's near-black greys on it.
int cream(const Picture& p, Box b) {
    return countPixels(p, b, [](int r, int g, int bl) { return r > 200 && g > 190 && bl > 140; });
}
int ink(const Picture& p, Box b) {
    return countPixels(p, b, [](int r, int g, int bl) { return r < 70 && g < 70 && bl < 70; });
}

TEST(DocumentsTest, TheBookInTheHouseIsReadPageByPage) {
    UnlockedDoorDir dir;
    ASSERT_TRUE(dir.built);
    // In the house the centre brother walks toward the book, whose place the
    // view then shows at (193, 236), and uses it.
    dir.write("book.txt",
              "1500 move 180 222\n+500 click left\n+3000 move 209 232\n+500 click left\n"
              "+100 click left\n+1500 click left\n+5000 move 120 225\n+300 click left\n"
              "+4000 screenshot in-house.png\n+100 move 193 236\n+300 click left\n"
              "+100 click left\n+3000 screenshot book.png\n"
              "+100 key right\n+1000 screenshot turned.png\n"
              "+100 key esc\n+1000 screenshot closed.png\n+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=book.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture house = shot(dir, "in-house.png");
    const Picture book = shot(dir, "book.png");
    const Picture turned = shot(dir, "turned.png");
    const Picture closed = shot(dir, "closed.png");
    for (const Picture* shot : {&house, &book, &turned, &closed})
        ASSERT_EQ(shot->width, 640u);

    // The open book covers the view: cream pages, the picture's sky and
    // grass at the top of the left page, and lines of text below it.
    EXPECT_LT(cream(house, kBook), 1000);
    EXPECT_GT(cream(book, kBook), 40000);
    const uint32_t sky = book.colour(kSkyX, kSkyY), grass = book.colour(kGrassX, kGrassY);
    EXPECT_GT(int(sky & 0xFF), int(sky >> 16) + 40) << std::hex << sky;
    EXPECT_GT(int(grass >> 8 & 0xFF), int(grass >> 16) + 40) << std::hex << grass;
    EXPECT_GT(ink(book, kUnderPicture), 300);

    // Turned on: the left page now begins with text where the picture was.
    EXPECT_GT(differingPixels(book, turned, kPicture), 1000);
    EXPECT_GT(ink(turned, kPicture), 60);
    EXPECT_GT(differingPixels(book, turned, kLeftPage), 2000);

    // Esc closes it: the house's room again.
    EXPECT_LT(cream(closed, kBook), 1000);
}

}  // namespace
