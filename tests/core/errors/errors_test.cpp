/*
 * Follows error texts from the place they are raised to the place they are shown, and checks how
 * the program ends. Engine messages are formatted into one global buffer, which is held while
 * buffering is on and otherwise passed to a hook or, without one, to the console. GameError
 * reports go through the selected message output instead. The exit guards run in child processes,
 * since they end the process that calls them. The buffer, hook, library error number and selected
 * output are shared state that the fixtures put back around a test.
 */
#include "core/errors/errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/errors/msgout.h"
#include "tests/support/screen/scripted_console.h"

namespace {

std::vector<std::string> hookTexts;
void recordHook(const char* text) {
    hookTexts.emplace_back(text);
}

// As the tower arranges it: a buffer of 4000 bytes whose hook prints through
// the message output, buffering from its third step until its term.
void towerHook(const char* text) {
    // The text is an argument and not the format, because a message such as "50% done" would
    // otherwise be read for conversions again.
    printToMessager("%s", text);
}

// The engine message buffer as the program starts, the console scripted.
class EngineMessageTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override {
        reset();
        resetMessageOutputs();
    }
    // Setting the size empties the buffer, and the hook is removed before buffering ends, so no
    // old text reaches recordHook at that point. The recorded texts are cleared after these steps,
    // which also drops anything they passed on.
    static void reset() {
        SetMessageBuffering(true);
        SetMessageBufferSize(128);
        SetMessageHook(nullptr);
        SetMessageBuffering(false);
        hookTexts.clear();
        setLibraryErrorNumber(0);
    }
    ScriptedConsole console;
};

}  // namespace

TEST_F(EngineMessageTest, VerifyFormatsWithAndWithoutMessage) {
    SetMessageBuffering(true);
    // This must stay directly above the VERIFY line, as the expected text holds the line number
    // that the macro reports.
    const int line = __LINE__ + 1;
    EXPECT_THROW(VERIFY(1 + 1 == 3), EngineError);
    EXPECT_EQ(MessageBufferText(),
              "VERIFY failed in errors_test, line " + std::to_string(line) + ": (1 + 1 == 3)\n");

    SetMessageBufferSize(128);
    const int line2 = __LINE__ + 1;
    // The message is taken as plain text, so its lone percent sign comes through unchanged.
    EXPECT_THROW(VERIFY(false, "100% bad"), EngineError);
    EXPECT_EQ(MessageBufferText(),
              "Error in errors_test, line " + std::to_string(line2) + ": 100% bad\n");
}

TEST_F(EngineMessageTest, BufferKeepsWhatFitsAndStaysTerminated) {
    SetMessageBuffering(true);
    MessagePrintf("%s", std::string(100, 'a').c_str());
    MessagePrintf("%s", std::string(100, 'b').c_str());
    MessagePrintf("more");
    const std::string held = MessageBufferText();
    // Of the 128 bytes one is kept for the terminator. The 100 a's leave room for 27 b's, and
    // "more" finds no room at all.
    EXPECT_EQ(held, std::string(100, 'a') + std::string(27, 'b'));

    // One text is at most 255 characters, however long its arguments are.
    SetMessageBufferSize(4000);
    MessagePrintf("%s", std::string(1000, 'c').c_str());
    EXPECT_EQ(std::string(MessageBufferText()), std::string(255, 'c'));
}

TEST_F(EngineMessageTest, BufferingHoldsTextsForTheHook) {
    SetMessageHook(recordHook);
    MessagePrintf("one %d\n", 1);
    // With buffering off the hook gets the text at once.
    EXPECT_EQ(hookTexts, std::vector<std::string>{"one 1\n"});

    SetMessageBuffering(true);
    MessagePrintf("two\n");
    MessagePrintf("three\n");
    EXPECT_EQ(hookTexts.size(), 1u);
    MessagePrintf("%s", "");  // an empty text is held too
    SetMessageBuffering(false);
    // The held texts arrive joined in a single call when buffering ends.
    EXPECT_EQ(hookTexts, (std::vector<std::string>{"one 1\n", "two\nthree\n"}));
    // Nothing is held any more, so a further flush must not call the hook with an empty text.
    FlushMessageBuffer();
    EXPECT_EQ(hookTexts.size(), 2u);

    // Without a hook the text goes to the console.
    SetMessageHook(nullptr);
    MessagePrintf("four\n");
    EXPECT_EQ(console.text(), "four\n");
    EXPECT_STREQ(MessageBufferText(), "");
}

TEST_F(EngineMessageTest, EngineFailureReachesTheConsoleWhenBufferingEnds) {
    selectMessageOutput(kTextPromptOutput);
    SetMessageBufferSize(4000);
    SetMessageHook(towerHook);
    SetMessageBuffering(true);
    EXPECT_THROW(endProgram("%d%% done", 50), EngineError);
    // The text is complete when endProgram throws, but it stays in the buffer until buffering ends
    // and the hook hands it to the text prompt.
    EXPECT_EQ(console.text(), "");
    SetMessageBuffering(false);
    EXPECT_EQ(console.text(), "Program ended : 50% done\n\n    ");
}

TEST_F(EngineMessageTest, ReadyMadeAndFileSystemTexts) {
    SetMessageBuffering(true);
    EngineError::allocationFailed(48);
    EngineError::memoryFailed();
    // Both calls return to the caller, and their texts are added one after the other.
    EXPECT_STREQ(MessageBufferText(),
                 "Attempt to allocate object size 48 failed.\nMemory allocation failed.\n");

    SetMessageBufferSize(4000);
    setLibraryErrorNumber(ENOENT);
    FileSystemError("Error opening %s", "QZV.HRS");
    EXPECT_STREQ(MessageBufferText(), "Error opening QZV.HRS: No such file or directory.\n");

    // The caller's part is cut to 127 characters.
    SetMessageBufferSize(4000);
    // The library error number is still ENOENT here: FileSystemError reads it without clearing it,
    // unlike a GameError with a file code.
    FileSystemError("%s", std::string(300, 'p').c_str());
    EXPECT_EQ(std::string(MessageBufferText()),
              std::string(127, 'p') + ": No such file or directory.\n");
}

// Adds a text prompt as the selected output, so that a GameError shows on the console as soon as
// it is constructed.
class GameErrorTest : public EngineMessageTest {
protected:
    void SetUp() override {
        EngineMessageTest::SetUp();
        resetMessageOutputs();
        selectMessageOutput(kTextPromptOutput);
    }
};

TEST_F(GameErrorTest, ReportsOnceWithTheLibraryTextForFileCodes) {
    setLibraryErrorNumber(ENOENT);
    GameError error(29, "reading a program file");
    EXPECT_STREQ(error.text, "A program file could not be read\n(No such file or directory)\n");
    EXPECT_EQ(error.reported, 1);
    EXPECT_EQ(errorTextWritten, 1);
    // Taking the library text also clears the number, so a later error cannot show the same cause
    // again. The second GameError below has the same code but lacks the line in parentheses.
    EXPECT_EQ(libraryErrorNumber(), 0);
    const std::string shown = console.text();
    EXPECT_EQ(shown, "A program file could not be read\n(No such file or directory)\n\n    ");
    // The constructor has already reported, and with reported at 1 a second call adds nothing to
    // the console.
    error.report();
    EXPECT_EQ(console.text(), shown);

    GameError again(29, "reading a program file");
    EXPECT_STREQ(again.text, "A program file could not be read\n");
}

TEST_F(GameErrorTest, OtherCodesLeaveTheLibraryErrorAlone) {
    setLibraryErrorNumber(EACCES);
    GameError error("Required allocation failed");
    // An error made from a text alone gets code 35. The text passed in does not appear in
    // error.text, and EACCES stays because this is not a file code.
    EXPECT_EQ(error.code, 35);
    EXPECT_STREQ(error.text, "An internal program error has been detected\n");
    EXPECT_EQ(libraryErrorNumber(), EACCES);
}

TEST_F(GameErrorTest, CodeThirtyNineIsSilent) {
    GameError error(39, "quiet");
    EXPECT_STREQ(error.text, "Unknown error\n");
    EXPECT_EQ(error.reported, 0);
    EXPECT_EQ(errorTextWritten, 0);
    EXPECT_EQ(console.text(), "");
}

TEST(ExitGuardTest, FirstCallEndsTheProgramLaterCallsReturn) {
    // Each EXPECT_EXIT runs its statement in a child process, so the guard is still unused in the
    // next one.
    EXPECT_EXIT(exitWithSuccess(), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(exitWithFailure(), ::testing::ExitedWithCode(255), "");
    EXPECT_EXIT(AbortToConsoleIfNull(nullptr), ::testing::ExitedWithCode(255), "");
    // An exit handler that calls a guard again: it returns, the status stays.
    EXPECT_EXIT(
        {
            std::atexit([] {
                exitWithFailure();
                // This is reached if the guard call above returns, and the expected stderr text
                // depends on it.
                std::fputs("returned", stderr);
            });
            exitWithSuccess();
        },
        ::testing::ExitedWithCode(0), "returned");
}

// The last outputs are written once, by the first guard, before the exit
// handlers; outputs that cannot be written turn a success into a failure.
TEST(ExitGuardTest, LastOutputsThatCannotBeWrittenFailTheRun) {
    // Pairs both results of the output callback with both guards. Status 0 needs a true result and
    // exitWithSuccess together; the other three pairs end with 255.
    const struct Case {
        bool (*outputs)();
        void (*guard)();
        int status;
    } cases[] = {
        {[] { return true; }, exitWithSuccess, 0},
        {[] { return false; }, exitWithSuccess, 255},
        {[] { return true; }, exitWithFailure, 255},
        {[] { return false; }, exitWithFailure, 255},
    };
    for (const Case& c : cases) {
        // The callback is set before the guard is called, because the guard runs it. Matching
        // "handlers" shows that the exit handlers still run when the outputs fail.
        EXPECT_EXIT(
            {
                std::atexit([] { std::fputs(" handlers", stderr); });
                setExitOutputs(c.outputs);
                c.guard();
            },
            ::testing::ExitedWithCode(c.status), "handlers");
    }
    // Written before the handlers, and only once.
    EXPECT_EXIT(
        {
            std::atexit([] { std::fputs(" handlers", stderr); });
            setExitOutputs([] {
                std::fputs("outputs", stderr);
                // This nested guard call has to return so that the callback can reach its true
                // result. The status then stays 0, and " handlers" follows "outputs" directly.
                exitWithFailure();
                return true;
            });
            exitWithSuccess();
        },
        ::testing::ExitedWithCode(0), "outputs handlers");
}
