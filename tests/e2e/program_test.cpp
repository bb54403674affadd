// Runs the real program, headless or in an SDL window under a virtual
// display, with input scripts, and checks what it shows and how it ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/graphics/drawport.h"
#include "core/graphics/font.h"
#include "screens/dialogs/centredtext.h"
#include "screens/dialogs/gamedialog.h"
#include "tests/e2e/game_process.h"
#include "tests/e2e/game_run.h"
#include "tests/support/demo/demo_world.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/screen/virtual_display.h"
#include "world/view/mapview.h"
#include "world/view/tilemode.h"

namespace {

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

constexpr const char* kQuestion = "Are you sure you want to exit";

TEST(ProgramTest, BadArgumentGivesTheUsageAndFails) {
    ScopedTempDir dir;
    const Outcome run = runGame(dir, {"QZV2_HOST=sdl", "DISPLAY=:none"}, {"/X"});
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.errors,
              "Syntax : QZV2 [/M bbbb] \n  /M : have the game run in a heap of size 'bbbb' (in "
              "bytes)\n\n    ");
}

// The quit question's message box: 374 x 146 pixels at (133, 111), its
// message centred in it, the buttons "Yes" and "No" along the bottom.
constexpr unsigned kBoxX = 133, kBoxY = 111;
constexpr const char* kClickYes = "click left 207 223";
constexpr const char* kClickNo = "click left 426 223";
// The old requester's area inside the box, left as the box found it once the
// question is closed.
constexpr unsigned kRequestX = 220, kRequestY = 126;

// The question is on the screen: every pixel of its text, drawn with the
// dialogs' small font where the box centres it, has the text's colour, which
// differs from the box's plate around it.
void expectQuestionShown(const Picture& shot) {
    ASSERT_EQ(shot.width, 640u);
    CentredText block;
    block.layout((std::string(kQuestion) + "\n").c_str(), smallFont, {0, 0, 368, 146});
    ASSERT_GE(block.lineCount, 1);
    const int16_t width = smallFont.measureText(kQuestion, -1, 0);
    gDrawPort text;
    ASSERT_EQ(text.allocMap(width, int16_t(smallFont.height)), 0);
    text.setColor(0);
    text.clear();
    text.setFont(&smallFont);
    text.setColor(1);
    text.moveTo(0, 0);
    text.drawText(kQuestion);
    const unsigned left = kBoxX + unsigned(block.positions[0].x);
    const unsigned top = kBoxY + unsigned(block.positions[0].y);
    uint32_t ink = 0;
    int inked = 0;
    for (int y = 0; y < smallFont.height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (text.getPixel(int16_t(x), int16_t(y)) == 0)
                continue;
            if (inked++ == 0)
                ink = shot.colour(left + x, top + y);
            ASSERT_EQ(shot.colour(left + x, top + y), ink) << x << ", " << y;
        }
    }
    EXPECT_GT(inked, 50);
    const uint32_t face = shot.colour(kBoxX + 20, kBoxY + 60);
    EXPECT_NE(face, ink);
    const uint32_t frame = shot.colour(kBoxX, kBoxY);
    EXPECT_NE(frame, face);
    EXPECT_NE(shot.colour(kBoxX - 1, kBoxY), frame);  // the map view beside it
}

TEST(ProgramTest, CtrlCAsksOnTheScreenAndYesQuitsCleanly) {
    DemoDir dir;
    dir.write("quit.txt", std::string("500 key ctrl+c\n+1000 screenshot asked.png\n+100 ") +
                              kClickYes + "\n+3000 end\n");
    const Outcome run =
        runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=quit.txt", "QZV2_SCREENSHOT=last.png"},
                {"/M", "4000000"});
    EXPECT_EQ(run.status, 0) << run.errors;
    // Asked on the screen, not on the console.
    EXPECT_EQ(count(run.errors, kQuestion), 0u) << run.errors;
    expectQuestionShown(shot(dir, "asked.png"));
    // The last frame lands where the game was started, though it ends in its
    // own folder.
    EXPECT_EQ(dir.read("last.png").substr(0, 4), "\x89PNG");
}

TEST(ProgramTest, NoKeepsTheGameRunningUntilTheNextQuestion) {
    DemoDir dir;
    // No by a click; a click where Yes was then finds nothing there but the
    // map, where it walks the centre brother. The next question is answered
    // yes by its hot key.
    dir.write("quit.txt", std::string("2500 screenshot before.png\n+100 key ctrl+c\n+1000 ") +
                              kClickNo + "\n+500 screenshot running.png\n+100 " + kClickYes +
                              "\n+500 key ctrl+c\n"
                              "+1000 screenshot again.png\n+100 key y\n+3000 end\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=quit.txt"});
    EXPECT_EQ(run.status, 0) << run.errors;
    // Screenshots are taken only while the game runs. The question, closed,
    // has left the screen as it found it: the map view, but for the pointer.
    const Picture before = shot(dir, "before.png");
    const Picture running = shot(dir, "running.png");
    ASSERT_EQ(before.width, 640u);
    ASSERT_EQ(running.width, 640u);
    for (unsigned y = kRequestY; y < kRequestY + 100; ++y) {
        for (unsigned x = kRequestX; x < kRequestX + 200; ++x) {
            if (y < 215 || x < 274) {
                ASSERT_EQ(running.colour(x, y), before.colour(x, y)) << x << ", " << y;
            }
        }
    }
    expectQuestionShown(shot(dir, "again.png"));
}

TEST(ProgramTest, ThePointerFollowsTheMouse) {
    DemoDir dir;
    dir.write("move.txt",
              "500 move 612 30\n+300 screenshot moved.png\n+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=move.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Picture moved = shot(dir, "moved.png");
    ASSERT_EQ(moved.width, 640u);
    ASSERT_EQ(moved.height, 480u);
    // The arrow's tip is at the pointer, on a bare spot of the panel beside
    // the first brother's health gauge.
    EXPECT_FALSE(moved.dark(612, 30));
    EXPECT_FALSE(moved.dark(612, 40));
    EXPECT_FALSE(moved.dark(617, 38));
    EXPECT_TRUE(moved.dark(611, 30));
    EXPECT_TRUE(moved.dark(613, 30));
    EXPECT_TRUE(moved.dark(0, 0));
    EXPECT_TRUE(moved.dark(630, 470));
}

TEST(ProgramTest, NoMouseFailsTheStartWithTheMouseMessage) {
    DemoDir dir;
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_NO_MOUSE=1"});
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.errors.find("This game requires a mouse. No mouse driver was detected."),
              std::string::npos)
        << run.errors;
}

// Without a terminal no one can answer the drivers' questions: the game
// starts without what is missing and says so once.
TEST(ProgramTest, WithoutSoundDriversAndATerminalTheGameStartsSilent) {
    const struct {
        const char* digital;
        const char* told;
    } cases[] = {
        {"[Digital]\nDevice=none\n", "No sound or music driver: running silent\n"},
        {"[Digital]\nDevice=host\n", "No music driver: running without music\n"},
    };
    for (const auto& [digital, told] : cases) {
        SCOPED_TRACE(told);
        DemoDir dir;
        dir.write("DRIVERS/DIG.INI", digital);
        dir.write("DRIVERS/MDI.INI", "[Music]\nDevice=synth\nSoundFont=nothing.sf2\n");
        const Outcome run = runGame(dir, {"QZV2_HOST=headless"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(count(run.errors, told), 1u) << run.errors;
        EXPECT_EQ(run.errors.find("Continue anyway?"), std::string::npos) << run.errors;
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "999.SAV"));  // the start was whole
    }
}

// No one at a terminal can answer, and the script's Retry is not taken: it
// is the game's key. The question is asked once and ends the start as Cancel.
TEST(ProgramTest, AMissingResourceFileIsAskedForAndCancelEndsTheStart) {
    DemoDir dir;
    std::filesystem::remove(dir.path() / "QZVSOUND.HRS");
    dir.write("retry.txt", "500 key r\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=retry.txt"});
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(
        count(run.errors, "A necessary file can't be found. You may need to insert the game CD"),
        1u)
        << run.errors;
    EXPECT_NE(run.errors.find("A program file cannot be opened"), std::string::npos) << run.errors;
    // The path looked at, which names the data folder, reaches the console
    // through the debug log as the program ends.
    const std::string looked = (std::filesystem::canonical(dir.path()) / "QZVSOUND.HRS").string();
    EXPECT_NE(run.errors.find("A program file cannot be opened: " + looked), std::string::npos)
        << run.errors;
}

// The README's look.txt on a folder without the game's files: its
// screenshot waits for the first frame, which the question about the
// missing file keeps from being shown, so no key can answer it. The question
// gives up as at the end of the input, and the start fails.
TEST(ProgramTest, AQuestionBeforeTheFirstFrameDoesNotWaitForAHeldScript) {
    ScopedTempDir empty;
    empty.write("look.txt",
                "100 key space\n+100 key space\n+3000 screenshot village.png\n"
                "+100 key ctrl+c\n+1000 key y\n");
    const Outcome run = runGame(empty, {"QZV2_HOST=headless", "QZV2_INPUT=look.txt"});
    EXPECT_EQ(run.status, 255) << run.errors;
    EXPECT_EQ(
        count(run.errors, "A necessary file can't be found. You may need to insert the game CD"),
        1u)
        << run.errors;
    const std::string looked = (std::filesystem::canonical(empty.path()) / "QZVIMAGE.HRS").string();
    EXPECT_NE(run.errors.find("A program file cannot be opened: " + looked), std::string::npos)
        << run.errors;
}

// Without the intro video the start asks for the game CD on the console, in
// no frame: a script cannot answer it. The question gives up at once, the
// videos are skipped, and the script's keys all reach the game.
TEST(ProgramTest, AQuestionOnTheConsoleLeavesTheScriptsKeysToTheGame) {
    DemoDir dir;
    copyDemoVideos(dir.path());
    std::filesystem::remove(dir.path() / "INTRO.SMK");
    dir.write("quit.txt", "500 key ctrl+c\n+1000 screenshot asked.png\n+100 key y\n+3000 end\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=quit.txt"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(count(run.errors, "The game CD is required to play a video."), 1u) << run.errors;
    EXPECT_EQ(count(run.errors, kQuestion), 0u) << run.errors;
    expectQuestionShown(shot(dir, "asked.png"));
}

TEST(ProgramTest, AHeapTooSmallForTheGameFailsTheStartWithTheHeapsMessage) {
    DemoDir dir;
    const Outcome run = runGame(dir, {"QZV2_HOST=headless"}, {"/M", "100"});
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.errors.find("You do not have sufficient virtual memory available"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(run.errors.find("An internal program error"), std::string::npos) << run.errors;
}

// An object in the village without a prototype in the data file ends the
// start on the new game's step, with the internal error and the store's own
// text, and the program exits as a failure rather than on a signal.
TEST(ProgramTest, ADamagedWorldRecordEndsTheStartWithItsText) {
    DemoDir dir;
    ASSERT_TRUE(packDemoRecords(dir.path(), {{"OBJE", 4, 0, 0xFFFF}}));
    const Outcome run = runGame(dir, {"QZV2_HOST=headless"});
    EXPECT_EQ(run.status, 255) << run.errors;
    EXPECT_NE(run.errors.find("An internal program error has been detected"), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("Unable to load Objects"), std::string::npos) << run.errors;
}

TEST(ProgramTest, AHeapSizeThatIsNoNumberOrDoesNotFitGivesTheUsage) {
    ScopedTempDir dir;
    for (const char* size : {"lots", "4000000abc", "4294967296"}) {
        const Outcome run = runGame(dir, {"QZV2_HOST=headless"}, {"/M", size});
        EXPECT_EQ(run.status, 255) << size;
        EXPECT_EQ(run.errors.find("Syntax : QZV2 [/M bbbb]"), 0u) << size << run.errors;
    }
}

time_t modified(const std::filesystem::path& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
}

void setModified(const std::filesystem::path& path, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(ProgramTest, TheStartSnapshotIsWrittenWhenMissingOrOlderThanTheProgram) {
    DemoDir dir;
    dir.write("quit.txt", "500 key ctrl+c\n1000 key y\n");
    const std::filesystem::path snapshot = dir.path() / "999.SAV";
    Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=quit.txt"});
    EXPECT_EQ(run.status, 0) << run.errors;
    ASSERT_TRUE(std::filesystem::exists(snapshot));
    EXPECT_EQ(dir.read("999.SAV").substr(0, 4), "QZV2");

    // Newer than the program: left alone.
    setModified(snapshot, 4000000000);
    run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=quit.txt"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(modified(snapshot), 4000000000);

    // Older, with the program started by a bare name through the search
    // path: written again.
    setModified(snapshot, 1000);
    const std::string folder = std::filesystem::path(QZV2_BINARY).parent_path().string();
    const std::string name = std::filesystem::path(QZV2_BINARY).filename().string();
    const std::string command = "cd '" + dir.path().string() + "' && PATH='" + folder +
                                "':\"$PATH\" QZV2_DATA=. QZV2_HOST=headless QZV2_INPUT=quit.txt " +
                                name + " </dev/null >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_GT(modified(snapshot), 1000);
}

TEST(ProgramTest, TheDataFolderIsFoundWhilePathsOfTheUserStayWhereTheUserIs) {
    DemoDir data;
    ScopedTempDir here;
    here.write("quit.txt", "500 key ctrl+c\n+1000 screenshot asked.png\n+100 key y\n");
    const std::string folder = data.path().lexically_relative(here.path()).string();
    const Outcome run = runGame(here, {"QZV2_DATA=" + folder, "QZV2_HOST=headless",
                                       "QZV2_INPUT=quit.txt", "QZV2_SCREENSHOT=last.png"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(here.read("asked.png").substr(0, 4), "\x89PNG");
    EXPECT_EQ(here.read("last.png").substr(0, 4), "\x89PNG");
    EXPECT_EQ(data.read("999.SAV").substr(0, 4), "QZV2");
    EXPECT_FALSE(std::filesystem::exists(here.path() / "999.SAV"));
}

// A final screenshot that cannot be written fails the run, and a device
// named as its file stays where it was.
TEST(ProgramTest, AFinalScreenshotThatCannotBeWrittenFailsTheRun) {
    DemoDir dir;
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_SCREENSHOT=/dev/full"});
    EXPECT_EQ(run.status, 255) << run.errors;
    EXPECT_NE(run.errors.find("QZV2_SCREENSHOT: could not write /dev/full\n"), std::string::npos)
        << run.errors;
    struct stat device {};
    ASSERT_EQ(stat("/dev/full", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode));
}

TEST(ProgramTest, AFolderThatIsNotThereIsNoDataFolder) {
    ScopedTempDir here;
    const Outcome run = runGame(here, {"QZV2_DATA=missing", "QZV2_HOST=headless"});
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.errors, "QZV2_DATA: no folder named missing\n");
}

TEST(ProgramTest, TheBuildTreesProgramPlaysTheDemoWorldItBuilt) {
    ScopedTempDir here;
    here.write("quit.txt", "500 key ctrl+c\n+1000 key y\n");
    const Outcome run = runGame(here, {"QZV2_DATA=", "QZV2_HOST=headless", "QZV2_INPUT=quit.txt",
                                       "QZV2_SCREENSHOT=last.png"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(here.read("last.png").substr(0, 4), "\x89PNG");
    EXPECT_FALSE(std::filesystem::exists(here.path() / "999.SAV"));
}

// The pointer's arrow has its tip at (x, y) on a bare spot of the panel.
void expectPointerAt(const Picture& shot, unsigned x, unsigned y) {
    ASSERT_EQ(shot.width, 640u);
    EXPECT_FALSE(shot.dark(x, y));
    EXPECT_FALSE(shot.dark(x, y + 10));
    EXPECT_TRUE(shot.dark(x - 1, y));
}

// A headless run stops by itself once its input has closed: after the last
// action of a script, at once without one. Its terms run, it ends as after a
// quit, and the last frame shows where it stopped.
TEST(ProgramTest, AHeadlessRunEndsWithItsInput) {
    Picture moved;
    for (const char* script : {"500 move 612 30\n", ""}) {
        SCOPED_TRACE(script);
        DemoDir dir;
        std::vector<std::string> settings = {"QZV2_HOST=headless", "QZV2_SCREENSHOT=last.png"};
        if (*script) {
            dir.write("input.txt", script);
            settings.push_back("QZV2_INPUT=input.txt");
        }
        GameProcess game(dir.path(), settings, kRunLimitSeconds);
        EXPECT_EQ(game.wait(), 0) << (game.timedOut() ? "did not end" : game.errors());
        EXPECT_EQ(game.errors(), "");
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "999.SAV"));  // the start was whole
        const Picture last = shot(dir, "last.png");
        if (*script) {
            expectPointerAt(last, 612, 30);
            moved = last;
        } else {
            // The game's first frame: the same arrow in the middle of the view.
            ASSERT_EQ(last.width, 640u);
            EXPECT_EQ(last.colour(320, 240), moved.colour(612, 30));
            EXPECT_EQ(last.colour(320, 250), moved.colour(612, 40));
        }
    }
}

// The play screen opens on the demo village around the start place: with the
// Night option off the map view shows, pixel for pixel, what mapshot draws
// of the same place at noon.
TEST(ProgramTest, ThePlayScreenShowsTheVillageAsMapshotDrawsIt) {
    DemoDir dir;
    std::string ini = dir.read("QZV2.INI");
    const size_t night = ini.find("Night=1");
    ASSERT_NE(night, std::string::npos);
    ini.replace(night, 7, "Night=0");
    dir.write("QZV2.INI", ini);
    dir.write("view.txt",
              "300 move 600 300\n+1500 screenshot game.png\n+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=view.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;

    // The view follows the centre brother, who starts before the house's door.
    const std::string place = "440 232 0";
    const std::string mapshot = std::string(QZV2_MAPSHOT) + " " + dir.path().string() + " 0 " +
                                place + " " + (dir.path() / "mapshot.png").string();
    ASSERT_EQ(std::system(mapshot.c_str()), 0) << mapshot;

    const Picture game = shot(dir, "game.png");
    const Picture drawn = shot(dir, "mapshot.png");
    ASSERT_EQ(game.width, 640u);
    ASSERT_EQ(drawn.width, unsigned(mapViewRect.width));
    ASSERT_EQ(drawn.height, unsigned(mapViewRect.height));
    // The two other brothers walk to their places in the band as the game
    // starts, away from where mapshot draws them: the screen round the
    // party is left out.
    const auto nearParty = [](unsigned x, unsigned y) {
        return x >= 200 && x < 330 && y >= 180 && y < 310;
    };
    int differ = 0;
    for (unsigned y = 0; y < drawn.height; ++y)
        for (unsigned x = 0; x < drawn.width; ++x) {
            const unsigned sx = x + mapViewRect.x, sy = y + mapViewRect.y;
            differ += !nearParty(sx, sy) && game.colour(sx, sy) != drawn.colour(x, y);
        }
    EXPECT_EQ(differ, 0);
}

// The day-night palette follows the calendar, which the world step moves on:
// the game starts at five in the morning in full light, and with the Night
// option on the village is darker some seventeen game hours later.
TEST(ProgramTest, TheVillageDarkensAsTheGameTimeRunsIntoTheNight) {
    DemoDir dir;
    dir.write("night.txt",
              "300 move 600 300\n+700 screenshot morning.png\n"
              "+1450000 screenshot night.png\n+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=night.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Picture morning = shot(dir, "morning.png");
    const Picture night = shot(dir, "night.png");
    ASSERT_EQ(morning.width, 640u);
    ASSERT_EQ(night.width, 640u);
    // The brightness of the view, the three components summed.
    const auto light = [](const Picture& shot) {
        uint64_t sum = 0;
        for (unsigned y = mapViewRect.y; y < unsigned(mapViewRect.y + mapViewRect.height); ++y)
            for (unsigned x = mapViewRect.x; x < unsigned(mapViewRect.x + mapViewRect.width); ++x)
                for (int c = 0; c < 3; ++c)
                    sum += shot.rgb[(y * shot.width + x) * 3 + c];
        return sum;
    };
    EXPECT_LT(light(night) * 10, light(morning) * 9);
}

// Without a display the default host is headless, and says so.
TEST(ProgramTest, WithoutADisplayTheGameSaysItRunsHeadless) {
    DemoDir dir;
    GameProcess game(dir.path(), {"QZV2_HOST=", "DISPLAY=", "WAYLAND_DISPLAY="}, kRunLimitSeconds);
    EXPECT_EQ(game.wait(), 0) << game.timedOut();
    EXPECT_EQ(game.errors(),
              "No window: no display (DISPLAY and WAYLAND_DISPLAY are not set); running "
              "headless\n");
}

// A script that waits about 49 days after its first screenshot, which tells
// that the game runs.
constexpr const char* kRunsForDays = "1000 screenshot up.png\n4294967295 end\n";

TEST(ProgramTest, SigtermStopsAHeadlessRunThatStillHasInput) {
    DemoDir dir;
    dir.write("input.txt", kRunsForDays);
    GameProcess game(dir.path(),
                     {"QZV2_HOST=headless", "QZV2_INPUT=input.txt", "QZV2_SCREENSHOT=last.png"},
                     kRunLimitSeconds);
    ASSERT_TRUE(game.waitForFile("up.png", kRunLimitSeconds)) << game.errors();
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(), 0) << (game.timedOut() ? "did not end" : game.errors());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "last.png"));
}

// The settings of a game in an SDL window on a display of the test's own.
std::vector<std::string> windowSettings(const VirtualDisplay& display) {
    // The desktop libraries SDL loads keep memory to the end of the process;
    // leaks are looked for in the headless runs.
    return {"QZV2_HOST=sdl",       "DISPLAY=" + display.name(), "WAYLAND_DISPLAY=",
            "SDL_VIDEODRIVER=",    "SDL_AUDIODRIVER=dummy",     "ASAN_OPTIONS=detect_leaks=0",
            "QZV2_INPUT=input.txt"};
}

// The window's script runs on the real clock from the window's opening,
// however long the start takes: a slow start may take in several lines at
// once. So the quit question and its answer are repeated, a second apart.
std::string windowQuitScript() {
    std::string script = "500 key ctrl+c\n+1000 key y\n";
    for (int i = 0; i < 20; ++i)
        script += "+1000 key ctrl+c\n+1000 key y\n";
    return script;
}

TEST(ProgramTest, SdlWindowQuitsWithTheSameInput) {
    VirtualDisplay display;
    if (!display.started())
        GTEST_SKIP() << "no virtual display: " << display.failure();
    DemoDir dir;
    dir.write("input.txt", windowQuitScript());
    GameProcess game(dir.path(), windowSettings(display), kRunLimitSeconds);
    EXPECT_EQ(game.wait(), 0) << (game.timedOut() ? "did not end" : game.errors());
}

// On SDL's ALSA back end, where the machine has no sound device, the game
// says in its one line that it runs without sound: the ALSA library's own
// complaints while the device is opened stay off stderr. With a device
// there is no line at all. On a loaded machine a Ctrl-C can come before
// play starts, and the quit question is then asked on the console: its
// lines are the game's own.
TEST(ProgramTest, TheWindowSaysInOneLineThatItHasNoSoundDevice) {
    VirtualDisplay display;
    if (!display.started())
        GTEST_SKIP() << "no virtual display: " << display.failure();
    DemoDir dir;
    dir.write("input.txt", windowQuitScript());
    std::vector<std::string> settings = windowSettings(display);
    settings.push_back("SDL_AUDIODRIVER=alsa");
    GameProcess game(dir.path(), settings, kRunLimitSeconds);
    EXPECT_EQ(game.wait(), 0) << (game.timedOut() ? "did not end" : game.errors());
    std::string errors = game.errors();
    const std::string asked = std::string(kQuestion) + "\n\n_Yes _No  ?\n";
    for (size_t at = errors.find(asked); at != std::string::npos; at = errors.find(asked))
        errors.erase(at, asked.size());
    EXPECT_LE(count(errors, "\n"), 1u) << game.errors();
}

// A shutdown ends the game in its window too, without the question that
// closing the window asks.
TEST(ProgramTest, SigtermStopsTheGameInItsWindow) {
    VirtualDisplay display;
    if (!display.started())
        GTEST_SKIP() << "no virtual display: " << display.failure();
    DemoDir dir;
    dir.write("input.txt", kRunsForDays);
    std::vector<std::string> settings = windowSettings(display);
    settings.push_back("QZV2_SCREENSHOT=last.png");
    GameProcess game(dir.path(), settings, kRunLimitSeconds);
    ASSERT_TRUE(game.waitForFile("up.png", kRunLimitSeconds)) << game.errors();
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(), 0) << (game.timedOut() ? "did not end" : game.errors());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "last.png"));
}

}  // namespace
