/*
 * Checks how program arguments become the global heap size and flags, and how the program's own
 * path becomes the directory to return to. The option tests go through `process`, then read the
 * globals that `processCommandLine` leaves behind or catch the `GameError` it throws. Those
 * globals outlive a test, so the expectations rest on each reading setting them anew. The
 * directory tests call `setProgramDirectory` first, since `returnToProgramDirectory` goes by what
 * it stored.
 */
#include "core/files/cmdline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/errors/errors.h"
#include "core/platform/dospath.h"
#include "tests/support/process/tempdir.h"

namespace {

// Runs the command-line step on "qzv2" followed by `arguments`.
void process(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "qzv2");
    std::vector<char*> argv;
    // Pointers are taken only after the insert, which may move the strings. The loop variable is a
    // reference, so they point into `arguments` itself, which outlives the call.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    // The closing null is not counted in the argument count, just as `main` receives it.
    argv.push_back(nullptr);
    processCommandLine(static_cast<int>(arguments.size()), argv.data());
}

// Numbers follow the C prefixes: 0x3D0900 is 4000000 and 017 is 8 + 7 = 15. Zero asks for the
// default, and the last switch wins even when it is zero.
TEST(CommandLineTest, HeapSizeFromTheMSwitch) {
    const struct Case {
        std::vector<std::string> arguments;
        int32_t heapSize;
    } cases[] = {
        {{"/M", "4000000"}, 4000000},
        {{"/M=4000000"}, 4000000},
        {{"m=4000000"}, 4000000},
        {{"M", "4000000"}, 4000000},
        {{"/m", "0x3D0900"}, 4000000},
        {{"/M", "017"}, 15},
        {{"/M", "0"}, kDefaultHeapSize},
        {{}, kDefaultHeapSize},
        {{"/M", "2147483647"}, 2147483647},
        {{"/M=4000000", "/M", "5000000"}, 5000000},
        {{"/M=4000000", "/M", "0"}, kDefaultHeapSize},
    };
    for (const Case& c : cases) {
        process(c.arguments);
        EXPECT_EQ(heapSizeSetting, c.heapSize) << ::testing::PrintToString(c.arguments);
    }
}

TEST(CommandLineTest, FlagsAreRecordedAndEachReadingStartsAfresh) {
    process({"/cheat", "w", "/S=0", "T", "/i"});
    EXPECT_EQ(cheatFlag, 1);
    EXPECT_EQ(wFlag, 1);
    EXPECT_EQ(sFlag, 1);  // a flag ignores its value text
    EXPECT_EQ(tFlag, 1);
    EXPECT_EQ(iFlag, 1);

    // A second reading sees only its own line.
    process({"/M", "0"});
    // The first reading set these to 1, so a zero here can only come from a reset.
    EXPECT_EQ(cheatFlag, 0);
    EXPECT_EQ(wFlag, 0);
    EXPECT_EQ(iFlag, 0);
    EXPECT_EQ(heapSizeSetting, kDefaultHeapSize);
}

// The message quotes the name without its value, so "/X=5" is reported as '/X'. "08" fails because
// a leading zero means octal, which has no digit 8; 2147483648 is one more than an `int32_t`
// holds.
TEST(CommandLineTest, BadArgumentsThrowCodeOne) {
    const struct Case {
        std::vector<std::string> arguments;
        const char* description;
    } cases[] = {
        {{"/X"}, "Unrecogized option '/X'.\n"},
        {{"/X=5"}, "Unrecogized option '/X'.\n"},
        {{"//M", "5"}, "Unrecogized option '//M'.\n"},
        {{"/Mx"}, "Unrecogized option '/Mx'.\n"},
        {{"/chea"}, "Unrecogized option '/chea'.\n"},
        {{""}, "Unrecogized option ''.\n"},
        {{"/M"}, "Argument expected.\n"},
        {{"/cheat", "/M"}, "Argument expected.\n"},
        // A negative heap size is refused rather than handed to the heap.
        {{"/M", "-5"}, "Argument expected.\n"},
        {{"/M=-0x10"}, "Argument expected.\n"},
        // So is a size that is no number, or not all of one, or too big.
        {{"/M="}, "Argument expected.\n"},
        {{"/M", "lots"}, "Argument expected.\n"},
        {{"/M", "/cheat"}, "Argument expected.\n"},  // the next argument is the value
        {{"/M", "4000000abc"}, "Argument expected.\n"},
        {{"/M", "08"}, "Argument expected.\n"},
        {{"/M", "2147483648"}, "Argument expected.\n"},
        {{"/M", "99999999999999999999"}, "Argument expected.\n"},
    };
    for (const Case& c : cases) {
        const std::string shown = ::testing::PrintToString(c.arguments);
        try {
            process(c.arguments);
            ADD_FAILURE() << "no error for " << shown;
        } catch (const GameError& error) {
            EXPECT_EQ(error.code, 1) << shown;
            EXPECT_STREQ(error.detail, c.description) << shown;
        }
    }
}

// Both separators count, whichever comes last. Without one the whole path stays, and "/qzv2" is
// cut at its first character, leaving an empty string.
TEST(CommandLineTest, ProgramDirectoryIsThePathUpToItsLastSeparator) {
    const struct Case {
        const char* path;
        const char* directory;
    } cases[] = {
        {"C:\\GAMES\\QZV2\\QZV2.EXE", "C:\\GAMES\\QZV2"},
        {"/opt/qzv2/bin/qzv2", "/opt/qzv2/bin"},
        {"build\\sub/qzv2", "build\\sub"},
        {"build/sub\\qzv2", "build/sub"},
        {"qzv2", "qzv2"},
        {"/qzv2", ""},
    };
    for (const Case& c : cases) {
        setProgramDirectory(c.path);
        EXPECT_STREQ(programDirectory, c.directory) << c.path;
    }

    // The directory part is 401 characters long. Whatever is kept of it must leave room in the
    // buffer for the terminator.
    const std::string longPath = "/" + std::string(400, 'd') + "/qzv2";
    setProgramDirectory(longPath.c_str());
    EXPECT_LT(std::strlen(programDirectory), sizeof programDirectory);
}

// "GAME" has to find the folder "Game", so case is ignored. A directory that does not exist leaves
// the current one as it was.
TEST(CommandLineTest, ReturnsToTheProgramDirectoryAndIgnoresAFailure) {
    ScopedTempDir dir;
    std::filesystem::create_directory("Game");
    setProgramDirectory("GAME\\QZV2.EXE");
    returnToProgramDirectory();
    EXPECT_EQ(dosCurrentDirectory(), std::filesystem::canonical(dir.path() / "Game"));

    setProgramDirectory("missing/qzv2");
    returnToProgramDirectory();
    EXPECT_EQ(dosCurrentDirectory(), std::filesystem::canonical(dir.path() / "Game"));
    setDosCurrentDirectory("");
}

}  // namespace
