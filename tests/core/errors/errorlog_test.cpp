/*
 * Runs fatal reports, logged errors, quit requests and log deletion against real files in a
 * temporary directory and a scripted console. The fixture builds the debug log afresh, so a report
 * can be followed to ERRORS.LOG, the console, the log's own buffer and the run flags. The flags
 * and the debug log are globals, which is why the core state is reset before and after.
 */
#include "core/errors/errorlog.h"

#include <gtest/gtest.h>

#include "core/errors/breakkeys.h"
#include "core/errors/messager.h"
#include "core/errors/msgout.h"
#include "core/mainloop.h"
#include "tests/support/core/core_state.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/screen/scripted_console.h"

namespace {

class ErrorLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetCoreState();
        setConsole(&console);
        ASSERT_EQ(createDebugLog(), 1);
    }
    void TearDown() override {
        // The log goes while the console is still set, because a BufferMessager shows its text
        // when it is destroyed.
        deleteDebugLog();
        resetCoreState();
        setConsole(nullptr);
    }
    ScopedTempDir dir;
    ScriptedConsole console;
};

TEST_F(ErrorLogTest, FatalReportsAppendToTheLogShowADialogAndFailTheRun) {
    fatalQuit("Handle has invalid data pointer");
    fatalQuit("VMM Locking failed at %d%%\n", 50);
    // The first report gains the newline it lacks, while the second keeps its own and gets no
    // other.
    EXPECT_EQ(dir.read("ERRORS.LOG"),
              "Handle has invalid data pointer\nVMM Locking failed at 50%\n");
    EXPECT_NE(console.text().find("VMM Locking failed at 50%"), std::string::npos);
    EXPECT_NE(console.text().find("OK"), std::string::npos);
    EXPECT_EQ(gameRunning, 0);
    EXPECT_EQ(runSucceeded, 0);
    // The cast is unchecked and holds as long as createDebugLog makes a BufferMessager.
    auto* log = static_cast<BufferMessager*>(debugLog);
    EXPECT_STREQ(log->text(), "Handle has invalid data pointer\nVMM Locking failed at 50%\n");
}

TEST_F(ErrorLogTest, LoggedErrorsGoToTheLogWithoutEndingTheRun) {
    dir.write("ERRORS.LOG", "from an earlier run\n");
    logError("a %s with %%", "path");
    EXPECT_EQ(dir.read("ERRORS.LOG"), "from an earlier run\na path with %\n");
    EXPECT_EQ(gameRunning, 1);
    EXPECT_EQ(console.text(), "");
}

TEST_F(ErrorLogTest, QuitWhenTheGameIsNoLongerRunningDoesNotAsk) {
    gameRunning = 0;
    requestQuit();
    EXPECT_EQ(console.text(), "");
}

TEST_F(ErrorLogTest, OldLogsAreDeleted) {
    dir.write("ERRORS.LOG", "x");
    dir.write("MEMORY.LOG", "x");
    dir.write("KEEP.LOG", "x");
    deleteOldLogs();
    EXPECT_FALSE(std::filesystem::exists("ERRORS.LOG"));
    EXPECT_FALSE(std::filesystem::exists("MEMORY.LOG"));
    EXPECT_TRUE(std::filesystem::exists("KEEP.LOG"));
}

}  // namespace
