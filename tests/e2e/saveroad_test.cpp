// The player's road from one run to the next: the centre brother walks off,
// the game is saved under a typed description, the player quits through the
// quit question, starts the program again and loads the game back, first by
// the dialogs' keys and then by clicks on their buttons; the loaded view is
// the one that was saved, a new game's another. Then what the save and load
// forms leave when they are cancelled or escaped, and which slot the Save
// form offers from the last game noted in the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/e2e/game_run.h"

namespace {

constexpr Box kOptionsBox = {76, 83, 76 + 487, 83 + 230};
// The map view left of the control panel.
constexpr Box kView = {20, 20, 460, 440};

// The fewest pixels that differ between a and b moved by up to kMaxShift
// pixels each way, on a grid of every fourth pixel of the view, and the
// number of pixels of that grid. The view trails the walking centre brother
// by a few pixels and a loaded game starts its view on him, so the same
// place may lie a little apart in the two pictures.
constexpr int kMaxShift = 48;
constexpr Box kGrid = {kView.x0 + kMaxShift, kView.y0 + kMaxShift, kView.x1 - kMaxShift,
                       kView.y1 - kMaxShift};
constexpr int kGridPixels = int((kGrid.x1 - kGrid.x0 + 3) / 4 * ((kGrid.y1 - kGrid.y0 + 3) / 4));

int alignedDifference(const Picture& a, const Picture& b) {
    int fewest = kGridPixels;
    for (int dy = -kMaxShift; dy <= kMaxShift; ++dy)
        for (int dx = -kMaxShift; dx <= kMaxShift; ++dx) {
            int differ = 0;
            for (unsigned y = kGrid.y0; y < kGrid.y1 && differ < fewest; y += 4)
                for (unsigned x = kGrid.x0; x < kGrid.x1; x += 4)
                    differ +=
                        a.colour(x, y) != b.colour(unsigned(int(x) + dx), unsigned(int(y) + dy));
            fewest = std::min(fewest, differ);
        }
    return fewest;
}

// The first run: a walk off the start, then the save, made with `save`,
// and the view as it stands after the options have closed; `quit` ends the
// run through the quit question.
std::string firstRun(const std::string& save, const std::string& quit) {
    return "1500 move 300 330\n+500 click left\n+5000 screenshot walked.png\n" + save +
           "+800 screenshot saved.png\n" + quit;
}

// The second run: the new game's view, the load made with `load`, and the
// view after it.
std::string secondRun(const std::string& load) {
    return "1500 screenshot new.png\n" + load +
           "+800 screenshot loaded.png\n+100 key o\n+500 key q\n+500 key q\n";
}

// Runs the two scripts one after the other in the same folder and checks the
// road's outcome.
void playTheRoad(const std::string& first, const std::string& second) {
    DaylightDemoDir dir;
    dir.write("first.txt", first);
    const Outcome quit = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=first.txt"});
    ASSERT_EQ(quit.status, 0) << quit.errors;
    EXPECT_EQ(quit.errors, "");
    const std::string saved = dir.read("000.SAV");
    ASSERT_GE(saved.size(), 128u);
    EXPECT_EQ(saved.substr(0, 8), std::string("QZV2far\0", 8));
    EXPECT_NE(dir.read("QZV2.INI").find("LastGame=0"), std::string::npos);

    dir.write("second.txt", second);
    const Outcome again = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=second.txt"});
    ASSERT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(again.errors, "");

    const Picture walked = shot(dir, "walked.png");
    const Picture atSave = shot(dir, "saved.png");
    const Picture fresh = shot(dir, "new.png");
    const Picture loaded = shot(dir, "loaded.png");
    ASSERT_EQ(loaded.width, 640u);
    // The options are gone after the save and after the load.
    EXPECT_LT(differingPixels(walked, atSave, kView), area(kView) / 10);
    // The view follows the centre brother: a new game shows him at the
    // start, far from where he was saved; the loaded game where he was.
    EXPECT_GT(alignedDifference(atSave, fresh), kGridPixels / 3);
    EXPECT_LT(alignedDifference(atSave, loaded), kGridPixels / 20);
}

TEST(SaveRoadTest, SavedQuitStartedAgainAndLoadedByKeys) {
    playTheRoad(firstRun("+100 key o\n+500 key s\n+500 key f\n+100 key a\n+100 key r\n"
                         "+100 key enter\n+500 key esc\n",
                         "+100 key o\n+500 key q\n+500 key q\n"),
                secondRun("+100 key o\n+500 key l\n+500 key enter\n"));
}

TEST(SaveRoadTest, SavedQuitStartedAgainAndLoadedByTheButtons) {
    playTheRoad(
        firstRun("+100 key o\n" + click(kSaveButton) + "+500 key f\n+100 key a\n+100 key r\n" +
                     click(kFormActionButton) + click(kResumeButton),
                 "+100 key o\n" + click(kQuitButton) + "+300 screenshot question.png\n" +
                     click(kQuestionQuitButton)),
        secondRun("+100 key o\n" + click(kLoadButton) + "+500 screenshot load.png\n" +
                  click(kFormActionButton)));
}

// Cancel and Escape leave both forms without saving or loading, back in the
// options: the Save form writes no file, and the Load form loads nothing, so
// the view stays where the brother walked after the save.
TEST(SaveRoadTest, CancelAndEscapeLeaveEitherFormForTheOptions) {
    DaylightDemoDir dir;
    dir.write("leave.txt",
              "1500 key o\n+500 screenshot options.png\n"
              "+100 key s\n+500 key x\n" +
                  click(kFormCancelButton) + "+500 screenshot cancelled.png\n" +
                  "+100 key s\n+500 key y\n+100 key esc\n+500 screenshot escaped.png\n"
                  "+100 key s\n+500 key k\n+100 key enter\n+500 key esc\n"
                  "+100 move 300 330\n+500 click left\n+6000 screenshot walked.png\n"
                  "+100 key o\n+500 key l\n" +
                  click(kFormCancelButton) + "+500 screenshot loadcancelled.png\n" +
                  "+100 key l\n+500 key esc\n+500 screenshot loadescaped.png\n"
                  "+100 key esc\n+800 screenshot resumed.png\n"
                  "+100 key o\n+500 key q\n+500 key q\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=leave.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    // Only the third visit to the Save form wrote a slot.
    EXPECT_EQ(dir.read("000.SAV").substr(0, 6), std::string("QZV2k\0", 6));
    EXPECT_EQ(dir.read("001.SAV"), "");

    const Picture options = shot(dir, "options.png");
    const Picture walked = shot(dir, "walked.png");
    const Picture resumed = shot(dir, "resumed.png");
    ASSERT_EQ(resumed.width, 640u);
    for (const char* name : {"cancelled.png", "escaped.png"}) {
        SCOPED_TRACE(name);
        EXPECT_LT(differingPixels(options, shot(dir, name), kOptionsBox), area(kOptionsBox) / 10);
    }
    // The options over the walked view, each time.
    const Picture loadCancelled = shot(dir, "loadcancelled.png");
    EXPECT_GT(differingPixels(walked, loadCancelled, kOptionsBox), area(kOptionsBox) * 3 / 4);
    EXPECT_LT(differingPixels(loadCancelled, shot(dir, "loadescaped.png"), kOptionsBox),
              area(kOptionsBox) / 10);
    EXPECT_LT(differingPixels(walked, resumed, kView), area(kView) / 10);
}

// A save whose file cannot be made, as a folder stands in slot 0's place,
// is told in a message box over the form, and the game goes on: the centre
// brother walks off, and a save into the next slot is made.
TEST(SaveRoadTest, ASaveThatCannotBeWrittenIsToldAndPlayGoesOn) {
    constexpr Box kMessageBox = {133, 111, 133 + 374, 111 + 146};
    DaylightDemoDir dir;
    std::filesystem::create_directory(dir.path() / "000.SAV");
    dir.write("play.txt",
              "1500 key o\n+500 key s\n+500 screenshot form.png\n+100 key enter\n"
              "+500 screenshot told.png\n" +
                  click(kQuestionQuitButton) +
                  "+500 key esc\n+800 screenshot before.png\n"
                  "+100 move 300 330\n+500 click left\n+3000 screenshot walked.png\n"
                  "+100 key o\n+500 key s\n+500 key down\n+100 key enter\n"
                  "+500 key q\n+500 key q\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=play.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture told = shot(dir, "told.png");
    ASSERT_EQ(told.width, 640u);
    EXPECT_GT(differingPixels(shot(dir, "form.png"), told, kMessageBox), area(kMessageBox) / 4);
    EXPECT_GT(differingPixels(shot(dir, "before.png"), shot(dir, "walked.png"), kView),
              area(kView) / 10);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "000.SAV"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "000.TMP"));
    EXPECT_EQ(dir.read("001.SAV").substr(0, 4), "QZV2");
    EXPECT_NE(dir.read("QZV2.INI").find("LastGame=1\n"), std::string::npos);
}

// The Save form offers the slot of the last game: Return at once saves into
// it. A missing key is slot 0; a slot outside the 50 is limited to them.
TEST(SaveRoadTest, TheSaveFormOffersTheLastGamesSlotWithinTheFifty) {
    const struct {
        const char* lastGame;  // null: no key
        int slot;
    } cases[] = {{nullptr, 0}, {"0", 0}, {"48", 48}, {"49", 49}, {"50", 49}, {"-1", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastGame ? c.lastGame : "missing");
        DaylightDemoDir dir;
        if (c.lastGame) {
            std::string ini = dir.read("QZV2.INI");
            ini.replace(ini.find("[Options]\n"), 10,
                        std::string("[Options]\nLastGame=") + c.lastGame + "\n");
            dir.write("QZV2.INI", ini);
        }
        dir.write("last.txt", "1500 key o\n+500 key s\n+500 key enter\n+500 key q\n+500 key q\n");
        const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=last.txt"});
        ASSERT_EQ(run.status, 0) << run.errors;
        char name[16];
        std::snprintf(name, sizeof name, "%3.3d.SAV", c.slot);
        EXPECT_GE(dir.read(name).size(), 128u);
        int written = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            written +=
                entry.path().extension() == ".SAV" && entry.path().filename().string() != "999.SAV";
        EXPECT_EQ(written, 1);
        EXPECT_NE(dir.read("QZV2.INI").find("LastGame=" + std::to_string(c.slot) + "\n"),
                  std::string::npos);
    }
}

}  // namespace
