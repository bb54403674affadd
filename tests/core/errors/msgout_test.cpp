/*
 * Covers the two ways the program speaks to the user: questions that wait for a hot key, and error
 * texts sent to a selected output. Questions are answered from keys queued on the scripted
 * console, whose text and count of keys read show what was asked. The selected output, its held
 * texts and the errorTextWritten flag persist between calls, so the fixture resets them together
 * with the display state on both sides of a test.
 */
#include "core/errors/msgout.h"

#include <gtest/gtest.h>

#include <string>

#include "core/services/display.h"
#include "tests/support/screen/scripted_console.h"
#include "world/display/display.h"

namespace {

class MessageOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetMessageOutputs();
        resetDisplayState();
    }
    void TearDown() override {
        resetMessageOutputs();
        resetDisplayState();
    }
    ScriptedConsole console;
};

}  // namespace

TEST_F(MessageOutputTest, PromptWithoutTwoAnswersDoesNotWait) {
    EXPECT_EQ(textPrompt("msg", nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(console.text(), "msg\n    ");
    console.clearText();
    // "1" and "_" are shown but offer no letter to press. That leaves one real answer, so the
    // prompt returns -1 without reading a key.
    EXPECT_EQ(textPrompt("msg", "_Ok", "1", "_"), -1);
    EXPECT_EQ(console.text(), "msg\n_Ok 1 _  ");
    EXPECT_EQ(console.keysRead(), 0);
}

TEST_F(MessageOutputTest, PromptAnswersByHotKey) {
    struct Case {
        const char* keys;
        // The position of the chosen answer, or -1 for Esc and for ended input. Keys that fit no
        // answer are skipped: "q7 n" passes over three keys before n gives 1.
        int answer;
    } cases[] = {
        {"y", 0}, {"Y", 0}, {"n", 1}, {"N", 1}, {"\x1b", -1}, {"q7 n", 1}, {"xy", 0}, {"", -1},
    };
    for (const Case& c : cases) {
        console.clearText();
        console.queueKeys(c.keys);
        EXPECT_EQ(textPrompt("Quit?", "_Yes", "_No", nullptr), c.answer) << c.keys;
        EXPECT_EQ(console.text(), "Quit?\n_Yes _No  ?\n") << c.keys;
    }
    // Hot keys come from the letter after the underscore, else the first one.
    console.queueKeys("c");
    EXPECT_EQ(textPrompt("?", "Save", "Dis_card", "Abort"), 1);
    // A console whose input has ended answers like Esc, after any keys left.
    console.queueKeys("z");
    EXPECT_EQ(textPrompt("?", "_Retry", "_Cancel", nullptr), -1);
}

TEST_F(MessageOutputTest, QuestionsGoToTheConsoleUntilTheScreenRuns) {
    console.queueKeys("y");
    // The question comes from the code, and the formatted detail "sound driver none" is not part
    // of what the user sees.
    EXPECT_TRUE(errorPrompt(25, "sound driver %s", "none"));
    EXPECT_EQ(console.text(), "Sound driver not detected. Continue anyway?\n\n_Yes _No  ?\n");
    console.queueKeys("n");
    EXPECT_FALSE(errorPrompt(25, "again"));

    console.clearText();
    console.queueKeys("c");
    EXPECT_FALSE(errorPrompt(22, "opening %s", "QZV.HRS"));
    EXPECT_EQ(console.text(), "A program file cannot be opened\n\n_Retry _Cancel  ?\n");

    console.clearText();
    // Code 35 and kind 0 have no question, so both calls return false without any text or key.
    EXPECT_FALSE(errorPrompt(35, "nothing to ask"));
    EXPECT_FALSE(askUser("no kind", 0));
    EXPECT_EQ(console.text(), "");
    // The keys y, n and c from the three questions above. Questions do not count as error texts,
    // so the flag below stays 0.
    EXPECT_EQ(console.keysRead(), 3);
    EXPECT_EQ(errorTextWritten, 0);
}

TEST_F(MessageOutputTest, QuestionsGoToTheBoxOnceTheScreenRuns) {
    setDisplayFlags(kDisplayScreenClosed, 1);
    console.queueKeys("y");
    EXPECT_TRUE(errorPrompt(36, "quit"));
    EXPECT_EQ(console.text(), "Are you sure you want to exit\n\n_Yes _No  ?\n");
}

TEST_F(MessageOutputTest, BufferedTextsAppearOnceWhenTheBufferIsReplaced) {
    ASSERT_TRUE(selectMessageOutput(kBufferOutput));
    printToMessager("one");
    printToMessager("%s", "two 100%");
    printToMessager("three\n");
    EXPECT_EQ(console.text(), "");
    // The flag is set when a text is printed, even though the buffer has not shown it yet.
    EXPECT_EQ(errorTextWritten, 1);

    ASSERT_TRUE(selectMessageOutput(kMessageBoxOutput));
    // The held texts come out in the plain prompt form without the OK button, although a message
    // box is being selected.
    EXPECT_EQ(console.text(), "one\ntwo 100%\nthree\n\n    ");
    console.clearText();
    ASSERT_TRUE(selectMessageOutput(kMessageBoxOutput));
    ASSERT_TRUE(selectMessageOutput(kNoOutput));
    EXPECT_EQ(console.text(), "");
}

TEST_F(MessageOutputTest, SilencedBufferKeepsOnlyWhatItHeld) {
    selectMessageOutput(kBufferOutput);
    printToMessager("before");
    silenceMessageBuffer();
    printToMessager("after");
    // Replacing the buffer still shows what it held before it was silenced; "after" was dropped on
    // printing.
    selectMessageOutput(kNoOutput);
    EXPECT_EQ(console.text(), "before\n\n    ");
}

TEST_F(MessageOutputTest, OutputsShowTheirTexts) {
    printToMessager("nowhere");
    EXPECT_EQ(errorTextWritten, 1);
    // An unknown kind is accepted and behaves as no output.
    EXPECT_TRUE(selectMessageOutput(7));
    printToMessager("still nowhere");
    EXPECT_EQ(console.text(), "");

    selectMessageOutput(kTextPromptOutput);
    printToMessager("prompt %d", 1);
    selectMessageOutput(kMessageBoxOutput);
    printToMessager("box");
    EXPECT_EQ(console.text(), "prompt 1\n\n    box\n\nOK    ");
}
