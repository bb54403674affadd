/*
 * Checks when writeStartSnapshot writes 999.SAV afresh and when it leaves the file alone. The
 * tests set modification times by hand, call it, then look at the time, size or content left on
 * disk. A rewrite shows as a changed time, because a new file gets the present time rather than
 * the staged one. The relative paths and the fixture's directory helper must therefore name the
 * same files.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "game/saveload.h"
#include "tests/support/demo/demo_game_test.h"

namespace {

// A file that cannot be examined gives 0, which differs from the times staged here, so a vanished
// snapshot would also count as changed.
time_t modified(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
}

// Sets access and modification time alike, to the whole second, so that modified() gives back
// exactly the number set. A failed assertion leaves only this helper, and the calling test runs
// on.
void setTime(const std::string& path, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

class StartSnapshotTest : public DemoGameTest {
protected:
    StartSnapshotTest() : DemoGameTest({.savesHere = true}) {}

    void SetUp() override {
        DemoGameTest::SetUp();
        dir.write("PROGRAM", "program");
        // A fixed time lets the tests place a snapshot one second to either side of the program.
        setTime("PROGRAM", 1000000);
    }
    std::string snapshot() const { return dir.read("999.SAV"); }
};

TEST_F(StartSnapshotTest, WrittenWhenMissingWithItsFileNameAsDescription) {
    writeStartSnapshot("PROGRAM");
    const std::string file = snapshot();
    ASSERT_GT(file.size(), 128u);
    EXPECT_EQ(file.substr(0, 4), "QZV2");
    EXPECT_EQ(std::string(file.c_str() + 4), ".\\999.SAV");
    readStartSnapshot();
}

TEST_F(StartSnapshotTest, RewrittenOnlyWhenOlderThanTheProgram) {
    writeStartSnapshot("PROGRAM");
    const struct {
        time_t snapshot;
        bool rewritten;
    } cases[] = {{999999, true}, {1000000, false}, {1000001, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.snapshot);
        setTime("999.SAV", c.snapshot);
        writeStartSnapshot("PROGRAM");
        // Equal times count as up to date: at 1000000 the snapshot stays, at 999999 it is
        // replaced.
        EXPECT_EQ(modified("999.SAV") != c.snapshot, c.rewritten);
    }
}

TEST_F(StartSnapshotTest, AProgramNameThatIsNoFileMeansTheRunningProgram) {
    writeStartSnapshot("PROGRAM");
    // This test program is newer than any snapshot of 1970.
    setTime("999.SAV", 1000);
    writeStartSnapshot("qzv2");
    EXPECT_NE(modified("999.SAV"), 1000);
    // and older than one of the far future.
    setTime("999.SAV", 4000000000);
    writeStartSnapshot(nullptr);
    EXPECT_EQ(modified("999.SAV"), 4000000000);
}

TEST_F(StartSnapshotTest, ASnapshotThatCouldNotBeLoadedIsWrittenAgainHoweverNew) {
    writeStartSnapshot("PROGRAM");
    const std::string whole = snapshot();
    uint32_t firstChunkSize;
    // The size is the second four bytes of the chunk's eight-byte head, copied out because the
    // position may not be aligned for a direct read. The last case below keeps the header, that
    // head and the chunk's data, and so ends cleanly after the first chunk.
    std::memcpy(&firstChunkSize, whole.data() + kSaveHeaderSize + 4, 4);
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"empty", ""},
        {"a header cut short", whole.substr(0, 100)},
        {"a chunk cut short", whole.substr(0, whole.size() - 1)},
        {"the required chunks lost", whole.substr(0, kSaveHeaderSize + 8 + firstChunkSize)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("999.SAV", c.file);
        // By its age alone this file would be kept, so only its content can cause the rewrite.
        setTime("999.SAV", 4000000000);
        writeStartSnapshot("PROGRAM");
        EXPECT_EQ(snapshot().size(), whole.size());
        readStartSnapshot();
    }
}

// The game does not start: a snapshot that cannot be written means no save
// can be, and starting over needs it.
int writeFailureCode() {
    try {
        writeStartSnapshot("PROGRAM");
    } catch (const GameError& error) {
        return error.code;
    }
    // No error was thrown; the tests expect 33, so 0 fails them.
    return 0;
}

TEST_F(StartSnapshotTest, ASnapshotThatCannotBeWrittenFailsWithCode33AndKeepsTheOldOne) {
    writeStartSnapshot("PROGRAM");
    const std::string old = snapshot();
    setTime("999.SAV", 1000);
    // A directory under the temporary name blocks the write, while the old time makes a rewrite
    // due.
    std::filesystem::create_directory("999.TMP");
    EXPECT_EQ(writeFailureCode(), 33);
    EXPECT_EQ(snapshot(), old);
    EXPECT_TRUE(std::filesystem::is_directory("999.TMP"));

    std::filesystem::remove("999.TMP");
    std::filesystem::remove("999.SAV");
    // Now the final name is blocked instead, and the temporary file must not be left behind.
    std::filesystem::create_directory("999.SAV");
    EXPECT_EQ(writeFailureCode(), 33);
    EXPECT_TRUE(std::filesystem::is_directory("999.SAV"));
    EXPECT_FALSE(std::filesystem::exists("999.TMP"));
}

}  // namespace
