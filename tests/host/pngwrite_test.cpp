#include "host/pngwrite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "tests/host/pngfile.h"
#include "tests/support/process/tempdir.h"

namespace host {
namespace {

constexpr unsigned kWidth = 4, kHeight = 3;

class PngWriteTest : public testing::Test {
protected:
    PngWriteTest() : pixels_(kWidth * kHeight, 1), palette_(256, Colour{10, 20, 30}) {}

    bool write(const char* path) const {
        return writePalettePng(path, kWidth, kHeight, pixels_.data(), palette_.data());
    }

    ScopedTempDir dir_;
    std::vector<uint8_t> pixels_;
    std::vector<Colour> palette_;
};

std::vector<std::filesystem::path> folderEntries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        entries.push_back(entry.path().filename());
    return entries;
}

// The picture replaces what was at the path, and nothing else is left in
// its folder.
TEST_F(PngWriteTest, ReplacesTheFileWhole) {
    dir_.write("shot.png", "an older picture");
    ASSERT_TRUE(write("shot.png"));
    const PngFile png = readPng("shot.png");
    ASSERT_TRUE(png.readOk);
    EXPECT_EQ(png.width, kWidth);
    EXPECT_EQ(png.rgb[0], 10);
    EXPECT_EQ(folderEntries(dir_.path()), std::vector<std::filesystem::path>{"shot.png"});
}

// A path that cannot take the picture fails, and what was there stays as it
// was: a device is written in place and never removed, a folder is kept, and
// beside a missing folder nothing is made.
TEST_F(PngWriteTest, AFailedWriteLeavesWhatWasThere) {
    std::filesystem::create_directory("folder.png");
    const struct Case {
        const char* path;
        mode_t type;  // of what is at the path before and after; 0: nothing
    } cases[] = {
        {"/dev/full", S_IFCHR},
        {"folder.png", S_IFDIR},
        {"missing/shot.png", 0},
    };
    for (const Case& c : cases) {
        struct stat before {};
        if (c.type == S_IFCHR && (stat(c.path, &before) != 0 || !S_ISCHR(before.st_mode))) {
            ADD_FAILURE() << c.path << " is not a character device here";
            continue;
        }
        testing::internal::CaptureStderr();
        EXPECT_FALSE(write(c.path)) << c.path;
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << c.path;
        struct stat after {};
        const bool there = stat(c.path, &after) == 0;
        EXPECT_EQ(there, c.type != 0) << c.path;
        if (there) {
            EXPECT_EQ(after.st_mode & S_IFMT, c.type) << c.path;
            EXPECT_EQ(after.st_rdev, before.st_rdev) << c.path;
        }
    }
    EXPECT_EQ(folderEntries(dir_.path()), std::vector<std::filesystem::path>{"folder.png"});
    EXPECT_TRUE(std::filesystem::is_empty("folder.png"));
}

}  // namespace
}  // namespace host
