// Runs the real program, headless or in an SDL window under a virtual
// display, with input scripts, and checks what it shows and how it ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/demo_world.h"
#include "tests/support/tempdir.h"

namespace {

struct Outcome {
    int status;
    std::string errors;
};

// Runs qzv2 in the folder with the environment settings given; its standard
// error is captured.
Outcome runGame(const ScopedTempDir& dir, const std::string& environment, const std::string& args,
                const std::string& wrapper = "") {
    const std::string errors = (dir.path() / "stderr.txt").string();
    const std::string command = "cd '" + dir.path().string() + "' && " + environment + " " +
                                wrapper + " '" QZV2_BINARY "' " + args + " </dev/null 2>'" +
                                errors + "' >/dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, dir.read("stderr.txt")};
}

// A folder holding a copy of the demo world, the current one while it lives.
struct DemoDir : ScopedTempDir {
    DemoDir() { copyDemoWorld(path()); }
};

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

constexpr const char* kQuestion = "Are you sure you want to exit";

// A screenshot's pixels as red, green and blue bytes.
struct Picture {
    unsigned width = 0, height = 0;
    std::vector<png_byte> rgb;
    bool dark(unsigned x, unsigned y) const {
        const png_byte* p = &rgb[(y * width + x) * 3];
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    }
};

Picture readPng(const std::string& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return picture;
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        picture.width = image.width;
        picture.height = image.height;
    }
    return picture;
}

TEST(ProgramTest, BadArgumentGivesTheUsageAndFails) {
    ScopedTempDir dir;
    const Outcome run = runGame(dir, "QZV2_HOST=sdl DISPLAY=:none", "/X");
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.errors,
              "Syntax : QZV2 [/M bbbb] \n  /M : have the game run in a heap of size 'bbbb' (in "
              "bytes)\n\n    ");
}

TEST(ProgramTest, HeadlessCtrlCAndYesQuitsCleanly) {
    DemoDir dir;
    dir.write("quit.txt", "500 key ctrl+c\n1000 key y\n");
    const Outcome run = runGame(
        dir, "QZV2_HOST=headless QZV2_INPUT=quit.txt QZV2_SCREENSHOT=last.png", "/M 4000000");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(count(run.errors, kQuestion), 1u) << run.errors;
    // The last frame lands where the game was started, though it ends in its
    // own folder.
    EXPECT_EQ(dir.read("last.png").substr(0, 4), "\x89PNG");
}

TEST(ProgramTest, AnsweringNoKeepsTheGameRunningUntilTheNextQuestion) {
    DemoDir dir;
    dir.write("quit.txt", "500 key ctrl+c\n1000 key n\n2000 key ctrl+c\n2500 key y\n");
    const Outcome run = runGame(dir, "QZV2_HOST=headless QZV2_INPUT=quit.txt", "");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(count(run.errors, kQuestion), 2u) << run.errors;
}

TEST(ProgramTest, ThePointerFollowsTheMouse) {
    DemoDir dir;
    dir.write("move.txt",
              "500 move 200 150\n+300 screenshot moved.png\n+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, "QZV2_HOST=headless QZV2_INPUT=move.txt", "");
    ASSERT_EQ(run.status, 0) << run.errors;
    const Picture shot = readPng((dir.path() / "moved.png").string());
    ASSERT_EQ(shot.width, 640u);
    ASSERT_EQ(shot.height, 480u);
    // The arrow's tip is at the pointer, on a cleared screen; nothing is left
    // where it started.
    EXPECT_FALSE(shot.dark(200, 150));
    EXPECT_FALSE(shot.dark(200, 160));
    EXPECT_FALSE(shot.dark(205, 158));
    EXPECT_TRUE(shot.dark(199, 150));
    EXPECT_TRUE(shot.dark(201, 150));
    EXPECT_TRUE(shot.dark(0, 0));
    EXPECT_TRUE(shot.dark(320, 240));
}

TEST(ProgramTest, NoMouseFailsTheStartWithTheMouseMessage) {
    DemoDir dir;
    const Outcome run = runGame(dir, "QZV2_HOST=headless QZV2_NO_MOUSE=1", "");
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.errors.find("This game requires a mouse. No mouse driver was detected."),
              std::string::npos)
        << run.errors;
}

TEST(ProgramTest, AMissingResourceFileIsAskedForAndCancelEndsTheStart) {
    DemoDir dir;
    std::filesystem::remove(dir.path() / "QZVSOUND.HRS");
    dir.write("cancel.txt", "500 key c\n");
    const Outcome run = runGame(dir, "QZV2_HOST=headless QZV2_INPUT=cancel.txt", "");
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(
        count(run.errors, "A necessary file can't be found. You may need to insert the game CD"),
        1u)
        << run.errors;
    EXPECT_NE(run.errors.find("A program file cannot be opened"), std::string::npos) << run.errors;
    // The path reaches the console through the debug log as the program ends.
    EXPECT_NE(run.errors.find("A program file cannot be opened: .\\QZVSOUND.HRS"),
              std::string::npos)
        << run.errors;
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
    Outcome run = runGame(dir, "QZV2_HOST=headless QZV2_INPUT=quit.txt", "");
    EXPECT_EQ(run.status, 0) << run.errors;
    ASSERT_TRUE(std::filesystem::exists(snapshot));
    EXPECT_EQ(dir.read("999.SAV").substr(0, 4), "QZV2");

    // Newer than the program: left alone.
    setModified(snapshot, 4000000000);
    run = runGame(dir, "QZV2_HOST=headless QZV2_INPUT=quit.txt", "");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(modified(snapshot), 4000000000);

    // Older, with the program started by a bare name through the search
    // path: written again.
    setModified(snapshot, 1000);
    const std::string folder = std::filesystem::path(QZV2_BINARY).parent_path().string();
    const std::string name = std::filesystem::path(QZV2_BINARY).filename().string();
    const std::string command = "cd '" + dir.path().string() + "' && PATH='" + folder +
                                "':\"$PATH\" QZV2_HOST=headless QZV2_INPUT=quit.txt " + name +
                                " </dev/null >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_GT(modified(snapshot), 1000);
}

TEST(ProgramTest, SdlWindowQuitsWithTheSameInput) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    DemoDir dir;
    dir.write("quit.txt", "500 key ctrl+c\n1000 key y\n");
    // The desktop libraries SDL loads keep memory to the end of the process;
    // leaks are looked for in the headless runs.
    const Outcome run = runGame(
        dir, "QZV2_HOST=sdl QZV2_INPUT=quit.txt SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0",
        "", "xvfb-run -a");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(count(run.errors, kQuestion), 1u) << run.errors;
}

}  // namespace
