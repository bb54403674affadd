#include "windows/winpath/winpath.h"

#include <gtest/gtest.h>

#include "tests/windows/sjis.h"

namespace {

TEST(WinPathTest, SplitsAtTheLastBackslashThatIsACharacter) {
    const struct {
        const char* path;
        LeadByteTest leadBytes;
        const char *directory, *fileName;
    } cases[] = {
        {"C:\\GAMES\\QZV2\\QZV2.EXE", noLeadBytes, "C:\\GAMES\\QZV2\\", "QZV2.EXE"},
        {"QZV2.EXE", noLeadBytes, "", "QZV2.EXE"},
        {"D:\\", noLeadBytes, "D:\\", ""},
        {"", noLeadBytes, "", ""},
        // The second byte of 0x95 0x5C is no backslash in a double-byte code
        // page, and is one in a single-byte page.
        {"C:\\Q\\\x95\x5c.DLL", shiftJisLeadByte, "C:\\Q\\", "\x95\x5c.DLL"},
        {"C:\\Q\\\x95\x5c.DLL", noLeadBytes, "C:\\Q\\\x95\x5c", ".DLL"},
        // A lead byte at the end stands alone; a pair does not start there.
        {"C:\\Q\x95", shiftJisLeadByte, "C:\\", "Q\x95"},
    };
    for (const auto& c : cases) {
        const SplitPath split = splitPath(c.path, c.leadBytes);
        EXPECT_EQ(split.directory, c.directory) << c.path;
        EXPECT_EQ(split.fileName, c.fileName) << c.path;
    }
}

TEST(WinPathTest, AddsABackslashUnlessTheLastCharacterIsOne) {
    EXPECT_EQ(withFinalBackslash("C:\\QZV2", noLeadBytes), "C:\\QZV2\\");
    EXPECT_EQ(withFinalBackslash("C:\\QZV2\\", noLeadBytes), "C:\\QZV2\\");
    EXPECT_EQ(withFinalBackslash("C:\\\x95\x5c", shiftJisLeadByte), "C:\\\x95\x5c\\");
    EXPECT_EQ(withFinalBackslash("C:\\\x95\x5c", noLeadBytes), "C:\\\x95\x5c");
}

TEST(WinPathTest, FileNamesCompareWithoutCaseOfLetters) {
    EXPECT_TRUE(sameFileName("qzv2.exe", "QZV2.EXE"));
    EXPECT_FALSE(sameFileName("QZV2.EXE ", "QZV2.EXE"));
    EXPECT_FALSE(sameFileName("QZV2.EX_", "QZV2.EXE"));
}

}  // namespace
