/*
 * Checks the lists that turn an error code into a text, and the game's own list, which adds a kind
 * to each code and composes the message to show. A list finds a code either by using it as the
 * index or by searching a table of codes, and both fall back to the same unknown text. The library
 * error number and the message buffer are state outside the lists, so the tests set them before
 * the calls that depend on them.
 */
#include "core/errors/errbase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "core/errors/errors.h"

using ::testing::EndsWith;
using ::testing::StartsWith;

TEST(GameErrorListTest, TextsAndKindsOfTheCodes) {
    struct Case {
        int code;
        const char* text;
        GameErrorKind kind;
    } cases[] = {
        {0, "No Error", kReportError},
        {11, "You should run DAZOVADU before running this program for the first time",
         kReportError},
        {22, "A program file cannot be opened", kRetryCancelError},
        {24, "The game CD is required to play a video.", kRetryCancelError},
        {25, "Sound driver not detected. Continue anyway?", kYesNoError},
        {29, "A program file could not be read", kReportError},
        {34, "The display is in use by another program", kRetryCancelError},
        {35, "An internal program error has been detected", kReportError},
        {36, "Are you sure you want to exit", kYesNoError},
        {37,
         "Direct X does not recognize your display. You may have inappropriate drivers. "
         "Emulation will allow you to continue, but perfomance will be severly degraded. Do you "
         "want to continue?",
         kYesNoError},
        {38, "Game heap overflowed continue?", kYesNoError},
        {39, "Unknown error", kSilentError},
        {40, "Unknown error", kReportError},
        {-1, "Unknown error", kReportError},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(gameErrorText(c.code), c.text) << c.code;
        EXPECT_EQ(gameErrorKind(c.code), c.kind) << c.code;
    }
    // The valid indexes are 0 to 38. Code 39 is the first past them, so its text is the fallback,
    // yet its kind is silent where 40 and -1 give a plain report.
    EXPECT_EQ(gameErrorList().errCount, 39);
}

TEST(GameErrorListTest, MessageNamesTheLibraryErrorOnlyForFileCodes) {
    char message[256];
    // Set before composing, because the second line in parentheses is made from this number. Code
    // 27 gets that line and code 34 does not, though the number is the same for both.
    setLibraryErrorNumber(ENOENT);
    composeGameErrorMessage(27, message, sizeof message);
    EXPECT_STREQ(message,
                 "A program file is in use and cannot be opened\n(No such file or directory)\n");
    composeGameErrorMessage(34, message, sizeof message);
    EXPECT_STREQ(message, "The display is in use by another program\n");
    EXPECT_EQ(libraryErrorNumber(), ENOENT);  // composing leaves it for the reporter
    // With no library error pending, the message is the code's own line alone.
    setLibraryErrorNumber(0);
    composeGameErrorMessage(33, message, sizeof message);
    EXPECT_STREQ(message, "A saved game file could not be written\n");
}

TEST(ErrorListTest, IndexedAndSearchedLookups) {
    const char* texts[] = {"zero", "one", "two"};
    // The count of 2 hides the third text: index 2 is out of range and gives the fallback, not
    // "two".
    const IndexedErrorList counted(2, texts);
    EXPECT_STREQ(counted.textOf(1), "one");
    EXPECT_STREQ(counted.textOf(2), "Unknown error");
    EXPECT_EQ(counted.indexOf(-1), -1);

    const int32_t codes[] = {7, -3, 7};
    const SearchedErrorList searched(3, codes, texts);
    EXPECT_STREQ(searched.textOf(7), "zero");  // the first match wins
    EXPECT_STREQ(searched.textOf(-3), "one");
    // Code 0 would be a valid position, but the search compares codes, and 0 is not among 7, -3
    // and 7.
    EXPECT_STREQ(searched.textOf(0), "Unknown error");

    const ErrorList::Pair pairs[] = {{100, "hundred"}, {5, "five"}};
    const SearchedErrorList fromPairs(2, pairs);
    EXPECT_EQ(fromPairs.indexOf(5), 1);
    EXPECT_STREQ(fromPairs.textOf(100), "hundred");
}

TEST(ErrorListTest, SettingAPairOutsideTheListFailsItsCheck) {
    // Buffering is turned on before the failing call so that the text of the check can be read
    // back afterwards.
    SetMessageBufferSize(128);
    SetMessageBuffering(true);
    const char* texts[] = {"a", "b", ""};
    IndexedErrorList list(texts);
    // The last array entry is not counted, so the valid indexes are 0 and 1, and the 2 passed
    // below is the first one outside.
    ASSERT_EQ(list.errCount, 2);
    EXPECT_THROW(list.setPair(2, 2, "c"), EngineError);
    const std::string text = MessageBufferText();
    // Only the two ends are compared, which leaves the line number between them free to change.
    EXPECT_THAT(text, StartsWith("VERIFY failed in errbase, line "));
    EXPECT_THAT(text, EndsWith(": (i>=0 && i<errCount)\n"));
    SetMessageBufferSize(128);
    SetMessageBuffering(false);
}
