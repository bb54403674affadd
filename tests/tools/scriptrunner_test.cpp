/*
 * Runs small script programs through the runner and compares the texts it hands back. A request
 * names a program file, an export and either a method number, when the export is a class, or -1
 * when it is a function. In these cases a run that finishes or aborts returns true and fills only
 * the report, while a request that cannot start, or a run stopped by a fatal error, returns false
 * with its message in the errors. The last test runs the demo game's program on a new game instead
 * of the assembled one.
 */
#include "tools/lib/scripts/scriptrunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "objects/store/objects.h"
#include "tests/support/demo/demo_game_test.h"
#include "tests/support/process/tempdir.h"
#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/scripts/scriptasm.h"
#include "tools/lib/toolheap.h"

namespace {

// Segment 2 is the class, segment 3 the code; the comments give the offsets
// of the instructions that stop a run.
constexpr const char* kProgram = R"(
export answer           ; 1
export Cls              ; 2
export sum              ; 3
export divide           ; 4
export undefined        ; 5
export reserved         ; 6
export badSegment       ; 7
export pastEnd          ; 8
data
    word 0
class Cls
    method 1 answer
code main
answer:
    enter 0
    pushconst -4
    pushconst 3
    ccallv 2, 13
    pushconst 7
    retval
sum:
    enter 0
    pushword var[0]
    pushword var[2]
    add
    retval
divide:
    enter 0
    pushone
    pushzero
    div                 ; 41
undefined:
    enter 0
    byte 7              ; 45
reserved:
    enter 0
    byte 92             ; 49
badSegment:
    enter 0
    pushword ref[9, 0]  ; 53
pastEnd:
    enter 0             ; the code ends at 62
)";

class ScriptRunnerTest : public testing::Test {
protected:
    // The members exist before SetUp runs, so the program is written once dir and heap are in
    // place; each test gets a file of its own.
    void SetUp() override {
        HresWriter writer;
        addScriptGroup(writer, assembleScript(kProgram));
        writer.write("SCRIPTS.HRS");
    }

    ScopedTempDir dir;
    ToolHeap heap{1u << 20};
};

// The list must fit args.word, since std::copy checks no bound.
ScriptArgs words(std::initializer_list<int16_t> values) {
    ScriptArgs args;
    std::copy(values.begin(), values.end(), args.word);
    return args;
}

TEST_F(ScriptRunnerTest, ReportsTheAnswerAndWhereARunAborted) {
    // All four aborting cases stop in the code segment, so they share this prefix and add only the
    // offset and the cause.
    const std::string aborted = "result 1 (aborted), value 0\naborted at segment 3, offset ";
    // Class export 2 declares method 1 alone: slot 0 exists but is empty, which is a result and
    // not an error. The sums are 16-bit, so -1 + -32768 = -32769 wraps to 32767. Entry 8 has no
    // opcode to show, as offset 62 lies just after the last byte.
    struct Case {
        ScriptRunRequest request;
        std::string report;
    } cases[] = {
        {{"SCRIPTS.HRS", 1, -1, {}}, "result 2 (finished), value 7\n"},
        {{"SCRIPTS.HRS", 2, 1, {}}, "result 2 (finished), value 7\n"},
        {{"SCRIPTS.HRS", 2, 0, {}}, "result 0 (no method), value 0\n"},
        {{"SCRIPTS.HRS", 3, -1, words({5, 6})}, "result 2 (finished), value 11\n"},
        {{"SCRIPTS.HRS", 3, -1, words({-1, -32768})}, "result 2 (finished), value 32767\n"},
        {{"SCRIPTS.HRS", 4, -1, {}}, aborted + "41, opcode 56 (div): Script division by zero\n"},
        {{"SCRIPTS.HRS", 5, -1, {}}, aborted + "45, opcode 7: fatal error: undefined opcode\n"},
        {{"SCRIPTS.HRS", 6, -1, {}}, aborted + "49, opcode 92: Feature not implemented.\n"},
        {{"SCRIPTS.HRS", 8, -1, {}},
         aborted + "62, past the end of its code: Script code ran past its segment\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.entry);
        std::string report, errors;
        EXPECT_TRUE(runScriptHeadless(c.request, report, errors));
        EXPECT_EQ(report, c.report);
        EXPECT_EQ(errors, "");
    }
}

TEST_F(ScriptRunnerTest, SaysWhatIsMissingAndWhereAFatalErrorStopped) {
    // Entry 9 is one past the last export and method 2 one past the class's table, so neither run
    // starts; entry 7 does start and stops at its reference to segment 9.
    struct Case {
        ScriptRunRequest request;
        std::string errors;
    } cases[] = {
        {{"SCRIPTS.HRS", 9, -1, {}}, "SCRIPTS.HRS: no export entry 9: the program has 8\n"},
        {{"SCRIPTS.HRS", 2, 2, {}},
         "SCRIPTS.HRS: the method table of class 2 ends before method 2\n"},
        {{"SCRIPTS.HRS", 7, -1, {}},
         "SCRIPTS.HRS: stopped at segment 3, offset 53, opcode 15 (pushword)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.entry);
        std::string report, errors;
        EXPECT_FALSE(runScriptHeadless(c.request, report, errors));
        EXPECT_EQ(report, "");
        EXPECT_EQ(errors, c.errors);
    }
    std::string report, errors;
    EXPECT_FALSE(runScriptHeadless({"MISSING.HRS", 1, -1, {}}, report, errors));
    // Only part of the message is compared, so its remaining text may change freely.
    EXPECT_NE(errors.find("A program file cannot be opened"), std::string::npos);
}

}  // namespace

namespace {

using ScriptRunnerGameTest = DemoGameTest;

// On a new game of the demo world the built-ins reach the game's stores:
// a villager used says its line.
TEST_F(ScriptRunnerGameTest, RunsTheGamesProgramOnANewGame) {
    constexpr auto villager = int16_t(kVillager);
    ScriptRunRequest request{"demo", 1, 21, words({villager, -32768, -32768, villager}), true};
    std::string report, errors;
    EXPECT_TRUE(runScriptInGame(request, report, errors));
    EXPECT_EQ(report, "result 2 (finished), value 1\n");
    EXPECT_EQ(errors, "");
}

}  // namespace
