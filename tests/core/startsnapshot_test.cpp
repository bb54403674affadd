/*
 * Checks when writeStartSnapshot writes 999.SAV, the saved start of a new game. Each test begins
 * with a new game state and a PROGRAM file of known age in a scratch directory. Whether the
 * snapshot is rewritten depends on its own file time against the program's, so the tests set these
 * times by hand.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <string>

#include "core/errors.h"
#include "core/saveload.h"
#include "core/settings.h"
#include "tests/support/core_state.h"
#include "tests/support/game_start.h"
#include "tests/support/tempdir.h"

namespace {

// A relative path is resolved against the working directory, which must therefore be the scratch
// directory.
void setTime(const std::string& path, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

class StartSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetCoreState();
        game.emplace();
        std::snprintf(settings.saves, sizeof settings.saves, ".\\");
        startNewGameState();
        dir.write("PROGRAM", "program");
        setTime("PROGRAM", 1000000);
    }
    void TearDown() override {
        clearGameState();
        game.reset();
    }
    std::string snapshot() const { return dir.read("999.SAV"); }

    ScopedTempDir dir;
    std::optional<StartedUpToNewGame> game;
};

TEST_F(StartSnapshotTest, WrittenWhenMissingWithItsFileNameAsDescription) {
    writeStartSnapshot("PROGRAM");
    const std::string file = snapshot();
    ASSERT_GT(file.size(), 128u);
    EXPECT_EQ(file.substr(0, 4), "QZV2");
    // The description starts at byte 4 and ends at the first zero, where the std::string stops.
    EXPECT_EQ(std::string(file.c_str() + 4), ".\\999.SAV");
    readStartSnapshot();
}

TEST_F(StartSnapshotTest, RewrittenOnlyWhenOlderThanTheProgram) {
    // Equal times keep the old file; a snapshot one second older is already replaced.
    const struct {
        time_t snapshot;
        bool rewritten;
    } cases[] = {{999999, true}, {1000000, false}, {1000001, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.snapshot);
        dir.write("999.SAV", "old");
        setTime("999.SAV", c.snapshot);
        writeStartSnapshot("PROGRAM");
        EXPECT_EQ(snapshot() != "old", c.rewritten);
    }
}

TEST_F(StartSnapshotTest, AProgramNameThatIsNoFileMeansTheRunningProgram) {
    // This test program is newer than any snapshot of 1970.
    dir.write("999.SAV", "old");
    setTime("999.SAV", 1000);
    writeStartSnapshot("qzv2");
    EXPECT_NE(snapshot(), "old");
    // and older than one of the far future.
    dir.write("999.SAV", "old");
    // Beyond a signed 32-bit time, so time_t has to be wider than that here.
    setTime("999.SAV", 4000000000);
    writeStartSnapshot(nullptr);
    EXPECT_EQ(snapshot(), "old");
}

}  // namespace
