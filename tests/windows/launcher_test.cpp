/*
 * Checks the launcher's decisions without a registry or a started program: raw value bytes go into
 * gameLocation, the launcher's own path into installerPath, and a result number into
 * launchErrorText. The path functions also take a lead byte test, so one run covers both
 * single-byte and double-byte code pages. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/windows/sjis.h"
#include "windows/launcher/launcherrors.h"
#include "windows/launcher/programs.h"

namespace {

using namespace std::string_literals;

TEST(LauncherTest, TheInstallPathValueGivesTheGamesDirectoryAndProgram) {
    const std::string dir = "C:\\GAMES\\QZV2\\";
    // The two ones taken off are the ending zero and the backslash that gets added. With kMaxPath
    // 260 and the eight letters of QZV2.EXE this gives 250, and 250 + 1 + 8 + 1 fills the 260
    // bytes exactly.
    const std::string longest(kMaxPath - 1 - kGameProgram.size() - 1, 'A');  // program fits exactly
    const struct {
        std::string data;
        bool isString;
        std::string directory;  // empty: not installed
    } cases[] = {
        {"C:\\GAMES\\QZV2\0"s, true, dir},
        {"C:\\GAMES\\QZV2\\\0"s, true, dir},
        // Registry data need not end with a zero; it ends with its size.
        {"C:\\GAMES\\QZV2", true, dir},
        {"C:\\GAMES\\QZV2\0D:\\ELSE\0"s, true, dir},
        {"D:\\", true, "D:\\"},
        {"", true, ""},
        {"\0C:\\GAMES\\QZV2"s, true, ""},
        {"C:\\GAMES\\QZV2\0"s, false, ""},  // no string
        {longest, true, longest + "\\"},
        // One byte more and the program's path would not fit: never cut.
        {longest + "B", true, ""},
        {std::string(5000, 'A'), true, ""},
    };
    for (const auto& c : cases) {
        const auto location = gameLocation(c.isString, c.data, noLeadBytes);
        // An empty expected directory stands for no location at all. A mismatch here ends the
        // whole test, so the cases after it are not tried.
        ASSERT_EQ(location.has_value(), !c.directory.empty()) << c.data;
        if (location) {
            EXPECT_EQ(location->directory, c.directory);
            EXPECT_EQ(location->program, c.directory + "QZV2.EXE");
        }
    }
}

TEST(LauncherTest, ADoubleByteCharacterEndingInABackslashsValueIsNoSeparator) {
    // The value ends in byte 0x5C, but that byte is the second half of a character, so a separator
    // must still be added before the program's name.
    const auto location = gameLocation(true, "C:\\\x95\x5c", shiftJisLeadByte);
    // Must stop the test on failure, since the next line reads through the optional.
    ASSERT_TRUE(location);
    EXPECT_EQ(location->program, "C:\\\x95\x5c\\QZV2.EXE");
}

TEST(LauncherTest, TheInstallerIsTheOneBesideTheLauncher) {
    EXPECT_EQ(installerPath("E:\\DISCMENU.EXE", noLeadBytes), "E:\\SETUP.EXE");
    EXPECT_EQ(installerPath("C:\\COPY OF DISC\\DISCMENU.EXE", noLeadBytes),
              "C:\\COPY OF DISC\\SETUP.EXE");
    // The pair stays whole in the directory, and the real backslash after it is where the
    // launcher's name is cut off.
    EXPECT_EQ(installerPath("C:\\\x95\x5c\\DISCMENU.EXE", shiftJisLeadByte),
              "C:\\\x95\x5c\\SETUP.EXE");
}

TEST(LauncherTest, EachLaunchFailureHasItsText) {
    const struct {
        std::intptr_t result;
        const char* text;
    } cases[] = {
        {0, "The operating system is out of memory or resources."},
        {2, "The specified file was not found."},
        {3, "The specified path was not found."},
        {5, "The operating system denied access to the specified file."},
        {8, "There was not enough memory to complete the operation."},
        {11, "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)."},
        {26, "A sharing violation occurred."},
        {27, "The filename association is incomplete or invalid."},
        {28, "The DDE transaction could not be completed because the request timed out."},
        {29, "The DDE transaction failed."},
        {30,
         "The DDE transaction could not be completed because other DDE transactions were being "
         "processed."},
        {31, "There is no application associated with the given filename extension."},
        {32, "The specified dynamic-link library was not found."},
        {1, "Completely unexpected error occurred."},
        {4, "Completely unexpected error occurred."},
        {-1, "Completely unexpected error occurred."},
    };
    // Compares the characters, not the pointers. The last three results, 1, 4 and -1, have no text
    // of their own and must get the general one.
    for (const auto& c : cases)
        EXPECT_STREQ(launchErrorText(c.result), c.text) << c.result;
}

}  // namespace
