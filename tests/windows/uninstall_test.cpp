#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/windows/sjis.h"
#include "windows/uninstall/gamedirectory.h"
#include "windows/uninstall/savedgames.h"

namespace {

TEST(UninstallTest, TheGameDirectoryIsThatOfThePathAfterTheOption) {
    const std::string tooLong = "C:\\" + std::string(kMaxPath, 'A') + "\\X.DLL";
    const std::string longest = "C:\\" + std::string(kMaxPath - 10, 'A') + "\\X.DLL";  // 259
    const struct {
        std::string commandLine;
        std::string directory;
    } cases[] = {
        {R"(UNINST.EXE -c"C:\GAMES\QZV2\QZVUNINS.DLL")", "C:\\GAMES\\QZV2\\"},
        {R"(UNINST.EXE -cC:\GAMES\QZV2\QZVUNINS.DLL)", "C:\\GAMES\\QZV2\\"},
        {R"("C:\WINDOWS\UNINST.EXE" -f"C:\Program Files\QZV2\UNINST.ISU" -c"C:\Program Files\QZV2\QZVUNINS.DLL")",
         "C:\\Program Files\\QZV2\\"},
        // Unquoted, the path runs to the end of the line, spaces and all.
        {R"(UNINST.EXE -cC:\Program Files\QZV2\QZVUNINS.DLL)", "C:\\Program Files\\QZV2\\"},
        // Quoted, it ends at its closing quote, or with the line.
        {R"(UNINST.EXE -c"C:\QZV2\X.DLL" -f"C:\WINDOWS\UNINST.LOG")", "C:\\QZV2\\"},
        {R"(UNINST.EXE -c"C:\QZV2\X.DLL)", "C:\\QZV2\\"},
        {"UNINST.EXE\t-cC:\\QZV2\\X.DLL", "C:\\QZV2\\"},
        // "-c" inside a path is no option, whether quoted or not.
        {R"(UNINST.EXE -f"C:\My -cool\UNINST.LOG")", ""},
        {R"(UNINST.EXE -fC:\My-cool\UNINST.LOG -c"C:\QZV2\X.DLL")", "C:\\QZV2\\"},
        {R"(C:\-c\UNINST.EXE)", ""},
        {R"(-cC:\QZV2\UNINST.EXE)", ""},  // the program's own name
        {R"(UNINST.EXE -C"C:\QZV2\X.DLL")", ""},
        {"UNINST.EXE", ""},
        {"", ""},
        {"UNINST.EXE -c", ""},
        {R"(UNINST.EXE -c"")", ""},
        {"UNINST.EXE -cQZVUNINS.DLL", ""},
        {R"(UNINST.EXE -c"D:\QZVUNINS.DLL")", "D:\\"},
        // A path too long for Windows names nothing, where a cut one would
        // have named a parent directory.
        {"UNINST.EXE -c\"" + tooLong + "\"", ""},
        {"UNINST.EXE -c" + tooLong, ""},
        {"UNINST.EXE -c\"" + longest + "\"", longest.substr(0, longest.size() - 5)},
        {"UNINST.EXE -c\"" + std::string(100000, '\\') + "\"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getGameDirectoryFromCommandLine(c.commandLine, noLeadBytes), c.directory)
            << c.commandLine;
}

TEST(UninstallTest, DoubleByteCharactersAreWalkedWhole) {
    // 0x95 0x5C is one character: its second byte splits nothing.
    const std::string line = "UNINST.EXE -c\"C:\\QZV2\\\x95\x5c.DLL\"";
    EXPECT_EQ(getGameDirectoryFromCommandLine(line, shiftJisLeadByte), "C:\\QZV2\\");
    // A blank's value as a second byte does not end the program's name.
    EXPECT_EQ(getGameDirectoryFromCommandLine("UN\x81 -cC:\\X\\Y.DLL", shiftJisLeadByte), "");
}

TEST(UninstallTest, SavedGamesAreTheGamesOwnFileNames) {
    for (const char* name : {"000.SAV", "007.SAV", "049.SAV", "999.SAV", "012.sav"})
        EXPECT_TRUE(isSavedGameName(name)) << name;
    for (const char* name :
         {"12.SAV", "1234.SAV", "ABC.SAV", "BACKUP.SAV", "001.SAVE", "001.SA", "001 SAV",
          "001.SAV ", "001.SAV.TXT", "", ".SAV", "12X.SAV", "1X2.SAV", "X12.SAV"})
        EXPECT_FALSE(isSavedGameName(name)) << name;
}

// A file system of listed directories; every listing asked for is noted.
class FakeDirectories {
public:
    explicit FakeDirectories(std::map<std::string, std::vector<std::string>> files)
        : files_(std::move(files)) {}
    ListFiles lister() {
        return [this](const std::string& directory) {
            asked.push_back(directory);
            const auto found = files_.find(directory);
            return found == files_.end() ? std::vector<std::string>{} : found->second;
        };
    }
    std::vector<std::string> asked;

private:
    std::map<std::string, std::vector<std::string>> files_;
};

TEST(UninstallTest, OnlyTheSavedGamesOfTheGamesDirectoryAreOffered) {
    FakeDirectories disk({
        {"C:\\QZV2\\",
         {"QZV2.EXE", "000.SAV", "NOTES.TXT", "049.SAV", "BACKUP.SAV", "123.SAVE", "999.SAV",
          "001.sav"}},
        {"C:\\OLD\\", {"qzv2.exe", "003.SAV"}},
        {"D:\\", {"001.SAV", "002.SAV"}},
        {"C:\\", {"QZV2.EXE", "001.SAV"}},
    });
    const struct {
        const char* commandLine;
        std::vector<std::string> saves;
    } cases[] = {
        {R"(UNINST.EXE -c"C:\QZV2\QZVUNINS.DLL")",
         {"C:\\QZV2\\000.SAV", "C:\\QZV2\\049.SAV", "C:\\QZV2\\999.SAV", "C:\\QZV2\\001.sav"}},
        {R"(UNINST.EXE -cC:\OLD\X)", {"C:\\OLD\\003.SAV"}},
        // Another drive's root holds saves but not the game: nothing.
        {R"(UNINST.EXE -c"D:\QZVUNINS.DLL")", {}},
        // A root where the game was installed is its directory.
        {R"(UNINST.EXE -c"C:\QZVUNINS.DLL")", {"C:\\001.SAV"}},
        {R"(UNINST.EXE -c"E:\GONE\QZVUNINS.DLL")", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(savedGamesToRemove(c.commandLine, noLeadBytes, disk.lister()), c.saves)
            << c.commandLine;
    EXPECT_EQ(disk.asked,
              (std::vector<std::string>{"C:\\QZV2\\", "C:\\OLD\\", "D:\\", "C:\\", "E:\\GONE\\"}));
}

TEST(UninstallTest, ACommandLineThatNamesNoDirectoryListsNothing) {
    FakeDirectories disk({});
    const std::string tooLong = "UNINST.EXE -c\"C:\\QZV2\\" + std::string(300, 'A') + "\\X\"";
    for (const std::string& line :
         {std::string(), std::string("UNINST.EXE"), std::string("UNINST.EXE -cX.DLL"), tooLong})
        EXPECT_TRUE(savedGamesToRemove(line, noLeadBytes, disk.lister()).empty()) << line;
    EXPECT_TRUE(disk.asked.empty());
}

}  // namespace
