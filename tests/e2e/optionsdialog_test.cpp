// The options dialog in a whole headless run: opened by its key, it saves
// the game through the Save form under a typed description, sets the sound
// effects' volume with its slider and switches the speech text off, and
// later loads the saved game back through the Load form after the centre
// brother has walked off; its Quit button's question, answered by its
// accelerators, first goes on and then ends the program. The screenshots of
// each are written into the run's folder.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/game_run.h"

namespace {

constexpr Box kOptionsBox = {76, 83, 76 + 487, 83 + 230};
constexpr Box kSaveLoadBox = {133, 85, 133 + 374, 85 + 223};
// The map view left of the control panel.
constexpr Box kView = {20, 20, 460, 440};

TEST(OptionsDialogTest, SavingThenLoadingThroughTheDialogRestoresTheGame) {
    DaylightDemoDir dir;
    dir.write("options.txt",
              "1500 screenshot start.png\n+100 key o\n+800 screenshot options.png\n"
              "+100 key s\n+800 screenshot save.png\n"
              "+100 key w\n+100 key e\n+100 key l\n+100 key l\n+300 screenshot typed.png\n"
              "+100 key enter\n+800 screenshot saved.png\n"
              "+100 move 92 143\n+100 click left\n+100 move 99 274\n+100 click left\n+300 key "
              "esc\n+800 screenshot resumed.png\n"
              "+100 move 300 330\n+500 click left\n+3000 screenshot walked.png\n"
              "+100 key o\n+500 key l\n+800 screenshot load.png\n+100 key enter\n"
              "+2000 screenshot loaded.png\n"
              "+100 key o\n+500 key q\n+800 screenshot quit.png\n+100 key c\n+500 screenshot "
              "continued.png\n"
              "+100 key q\n+500 key q\n");
    ASSERT_NE(dir.read("QZV2.INI").find("SpeechText=1"), std::string::npos);
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=options.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    // The slot's file holds the typed description; the slot is the last
    // game, the slider at its left end silenced the sound effects and the
    // Speech Text box was switched off.
    const std::string saved = dir.read("000.SAV");
    ASSERT_GE(saved.size(), 128u);
    EXPECT_EQ(saved.substr(0, 9), std::string("QZV2well\0", 9));
    const std::string ini = dir.read("QZV2.INI");
    EXPECT_NE(ini.find("LastGame=0"), std::string::npos) << ini;
    EXPECT_NE(ini.find("SoundVolume=0"), std::string::npos) << ini;
    EXPECT_NE(ini.find("SpeechText=0"), std::string::npos) << ini;

    const Picture start = shot(dir, "start.png");
    const Picture options = shot(dir, "options.png");
    const Picture save = shot(dir, "save.png");
    const Picture resumed = shot(dir, "resumed.png");
    const Picture walked = shot(dir, "walked.png");
    const Picture load = shot(dir, "load.png");
    const Picture loaded = shot(dir, "loaded.png");
    const Picture quit = shot(dir, "quit.png");
    const Picture continued = shot(dir, "continued.png");
    ASSERT_EQ(loaded.width, 640u);
    // Each dialog covers what lay under it.
    EXPECT_GT(differingPixels(start, options, kOptionsBox), area(kOptionsBox) * 3 / 4);
    EXPECT_GT(differingPixels(options, save, kSaveLoadBox), area(kSaveLoadBox) / 4);
    EXPECT_GT(differingPixels(walked, load, kSaveLoadBox), area(kSaveLoadBox) * 3 / 4);
    // The quit question stands over the options; "Continue" takes only the
    // question away, and the second "Quit" ends the run.
    constexpr Box kQuestion = {133, 111, 507, 257};
    EXPECT_GT(differingPixels(loaded, quit, kQuestion), area(kQuestion) / 2);
    EXPECT_GT(differingPixels(quit, continued, kQuestion), area(kQuestion) / 4);
    EXPECT_LT(differingPixels(options, continued, kOptionsBox), area(kOptionsBox) / 10);
    // The walk took the view away from the house; the load brought it back
    // to where it was saved.
    // The house's roof in the view: how much of the house the view shows,
    // which a few pixels of scrolling hardly change.
    const int roofSaved = roofPixels(resumed, kView);
    EXPECT_LT(roofPixels(walked, kView), roofSaved * 2 / 3);
    EXPECT_NEAR(roofPixels(loaded, kView), roofSaved, roofSaved / 8);
}

// Without any saved game the Load form asks at once whether to start over:
// "No" keeps the options open, "Yes" starts the game anew from its snapshot,
// which leaves LastGame unwritten.
TEST(OptionsDialogTest, WithNothingToLoadTheLoadFormOffersToStartOver) {
    DaylightDemoDir dir;
    dir.write("over.txt",
              "1500 key o\n+500 screenshot options.png\n+100 key l\n+800 screenshot asked.png\n"
              "+100 key n\n+500 screenshot kept.png\n+100 key l\n+500 key y\n"
              "+2000 screenshot anew.png\n+100 key o\n+500 key q\n+500 key q\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=over.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(dir.read("QZV2.INI").find("LastGame"), std::string::npos);

    const Picture options = shot(dir, "options.png");
    const Picture asked = shot(dir, "asked.png");
    const Picture kept = shot(dir, "kept.png");
    const Picture anew = shot(dir, "anew.png");
    ASSERT_EQ(anew.width, 640u);
    constexpr Box kQuestion = {133, 111, 507, 257};
    EXPECT_GT(differingPixels(options, asked, kQuestion), area(kQuestion) / 4);
    EXPECT_LT(differingPixels(options, kept, kOptionsBox), area(kOptionsBox) / 10);
    // The new game's view, with the options gone.
    EXPECT_GT(differingPixels(kept, anew, kOptionsBox), area(kOptionsBox) / 2);
}

// The down arrow pages by seven lines: seven pages reach the last slot, 49,
// and an eighth goes no further. A click on the list's last row then picks
// slot 49, which the typed description is saved into.
TEST(OptionsDialogTest, TheArrowsPageToTheLastSlotAndNoFurther) {
    DaylightDemoDir dir;
    std::string script = "1500 key o\n+500 key s\n+500 move 476 224\n";
    for (int page = 0; page < 8; ++page)
        script += "+100 click left\n";
    script +=
        "+300 screenshot paged.png\n+100 move 190 231\n+100 click left\n"
        "+100 key t\n+100 key o\n+100 key p\n+100 key enter\n"
        "+500 key q\n+500 key q\n";
    dir.write("pages.txt", script);
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=pages.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const std::string saved = dir.read("049.SAV");
    ASSERT_GE(saved.size(), 128u);
    EXPECT_EQ(saved.substr(4, 4), std::string("top\0", 4));
    EXPECT_NE(dir.read("QZV2.INI").find("LastGame=49"), std::string::npos);
}

}  // namespace
