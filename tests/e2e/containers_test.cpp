// The demo's chest handled by clicks alone in a whole headless run: opened
// by its use (the first use shows its plate), its key dragged onto the
// second brother's ready items, its coins split with the right button, the
// window shut by its close button; then the key opens the house, which the
// band enters. And a game saved with the chest's window open loads with it
// open where it stood.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/game_run.h"

namespace {

// The chest moved from (300, 300) to (416, 232), left of the band's place
// and off its way to the house's door, within the centre brother's reach.
constexpr const char* kChestPlace = "a001e800";
constexpr const char* kChest = "192 272";
// The chest's window at its layout's place (250, 60): its frame, the cells
// of its first two rows (origin (284, 155), 54 pixels apart, 32 square) and
// its close button.
constexpr Box kWindow = {263, 62, 505, 376};
constexpr Box kKeyCell = {284, 155, 316, 187};
constexpr Box kCoinsCell = {392, 155, 424, 187};
constexpr Box kSecondRow = {284, 209, 316, 241};
constexpr const char* kKeyAt = "300 171";
constexpr const char* kCoinsAt = "408 171";
constexpr const char* kSecondRowAt = "300 225";
constexpr const char* kCloseButton = "293 118";
// Osgarth's ready items on the control panel: the third cell, the one the
// window leaves uncovered (the centre brother's are all taken).
constexpr Box kReadyCell = {583, 270, 615, 302};
constexpr const char* kReadyAt = "599 286";
// The ground before the house's door, the door, and a place for the pointer
// away from everything that is compared.
constexpr const char* kBeforeDoor = "180 222";
constexpr const char* kDoor = "209 232";
constexpr const char* kAside = "100 420";
// The status line under the map view, which tells that the door is unlocked.
constexpr Box kStatusLine = {50, 444, 455, 460};

// The fewest pixels of a picture of a thing in a cell: the key's and a
// single coin's are the smallest.
constexpr int kSmallestItem = 15;

std::string doubleClick(const char* place) {
    return std::string("+100 move ") + place + "\n+100 click left\n+100 click left\n";
}

std::string screenshot(const char* name) {
    return std::string("+100 move ") + kAside + "\n+800 screenshot " + name + "\n";
}

// The chest's first use and its plate answered, then the use that opens it.
std::string openChest() {
    return "1500 move 300 300\n" + doubleClick(kChest) + "+1500 key r\n" + click(kAside, 800) +
           doubleClick(kChest) + screenshot("open.png");
}

TEST(ContainersTest, TheChestsThingsAreHandledByClicksAndItsKeyOpensTheHouse) {
    DaylightDemoDir dir;
    ASSERT_TRUE(dir.moveChest(kChestPlace));
    dir.write("chest.txt",
              "1500 screenshot start.png\n" + openChest() + click(kKeyAt) + "+300 move " +
                  kReadyAt + "\n+100 click left\n" + screenshot("readied.png") + "+100 move " +
                  kCoinsAt + "\n+100 press right\n+200 release right\n" + click(kSecondRowAt) +
                  screenshot("split.png") + click(kCloseButton) + screenshot("closed.png") +
                  click(kBeforeDoor) + "+3000 move " + kReadyAt +
                  "\n+100 click left\n+100 click left\n" + click(kDoor, 500) +
                  "+1500 screenshot unlocked.png\n" + doubleClick(kDoor) +
                  "+1500 screenshot door-open.png\n+100 click left\n"
                  "+5000 screenshot in-house.png\n+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=chest.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture start = shot(dir, "start.png");
    const Picture open = shot(dir, "open.png");
    const Picture readied = shot(dir, "readied.png");
    const Picture split = shot(dir, "split.png");
    const Picture closed = shot(dir, "closed.png");
    const Picture unlocked = shot(dir, "unlocked.png");
    const Picture inside = shot(dir, "in-house.png");
    for (const Picture* picture : {&start, &open, &readied, &split, &closed, &unlocked, &inside})
        ASSERT_EQ(picture->width, 640u);
    EXPECT_GT(differingPixels(start, open, kWindow), area(kWindow) / 2) << "the window opened";
    // The key (a rod of some 20 pixels) left its cell for the ready cell.
    EXPECT_GT(differingPixels(open, readied, kKeyCell), kSmallestItem);
    EXPECT_GT(differingPixels(open, readied, kReadyCell), kSmallestItem);
    // One coin split off into the second row; the first stack stays.
    EXPECT_GT(differingPixels(readied, split, kSecondRow), kSmallestItem);
    EXPECT_LT(differingPixels(readied, split, kCoinsCell), area(kCoinsCell) / 2);
    EXPECT_LT(differingPixels(start, closed, kWindow), area(kWindow) / 10) << "the window shut";
    EXPECT_GT(differingPixels(closed, unlocked, kStatusLine), 100) << "the unlock is told";
    // The house has no roof: the view inside differs from the village's.
    EXPECT_GT(differingPixels(closed, inside, {20, 20, 460, 440}), 20000) << "in the house";
}

TEST(ContainersTest, AGameSavedWithTheChestOpenLoadsWithItOpen) {
    DaylightDemoDir dir;
    ASSERT_TRUE(dir.moveChest(kChestPlace));
    dir.write("save.txt", openChest() + click(kOptionsButton) + click(kSaveButton) +
                              "+500 key c\n" + click(kFormActionButton) + click(kResumeButton) +
                              screenshot("saved.png") + "+100 key ctrl+c\n+500 key y\n");
    const Outcome saved = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=save.txt"});
    ASSERT_EQ(saved.status, 0) << saved.errors;
    EXPECT_EQ(saved.errors, "");

    dir.write("load.txt", "1500 move " + std::string(kAside) + "\n+100 screenshot new.png\n" +
                              click(kOptionsButton) + click(kLoadButton) +
                              click(kFormActionButton, 500) + screenshot("loaded.png") +
                              "+100 key ctrl+c\n+500 key y\n");
    const Outcome loaded = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=load.txt"});
    ASSERT_EQ(loaded.status, 0) << loaded.errors;
    EXPECT_EQ(loaded.errors, "");

    const Picture open = shot(dir, "open.png");
    const Picture atSave = shot(dir, "saved.png");
    const Picture fresh = shot(dir, "new.png");
    const Picture back = shot(dir, "loaded.png");
    for (const Picture* picture : {&open, &atSave, &fresh, &back})
        ASSERT_EQ(picture->width, 640u);
    EXPECT_LT(differingPixels(open, atSave, kWindow), area(kWindow) / 20);
    EXPECT_GT(differingPixels(atSave, fresh, kWindow), area(kWindow) / 2);
    EXPECT_LT(differingPixels(atSave, back, kWindow), area(kWindow) / 20);
}

}  // namespace
