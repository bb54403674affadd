/*
 * Checks how DOS names become host paths: backslashes turn into slashes, a drive prefix is
 * dropped, and a component takes the spelling of an existing entry whatever its case. The dos file
 * calls find their files by the same matching. Relative names start from the process's directory,
 * which is the scoped temporary one, until an emulated current directory is set.
 */
#include "core/platform/dospath.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/process/tempdir.h"

TEST(DosPathTest, MatchesExistingNamesWithoutRegardToCaseAndKeepsNewOnes) {
    ScopedTempDir dir;
    std::filesystem::create_directories("ResFile/Sub");
    dir.write("ResFile/Sub/Qzv.hrs", "x");

    // ResFile lies inside the temporary directory, so after .. nothing matches and the name stays
    // as typed. NEW.SAV does not exist either and keeps its case, while the directories before it
    // take theirs from disk.
    struct Case {
        const char* dos;
        const char* host;
    } cases[] = {
        {"..\\resfile\\", "../resfile/"},
        {".\\RESFILE\\SUB\\QZV.HRS", "./ResFile/Sub/Qzv.hrs"},
        {"resfile\\sub\\NEW.SAV", "ResFile/Sub/NEW.SAV"},
        {"C:RESFILE", "ResFile"},
        {".\\", "./"},
        {"NEWDIR\\007.SAV", "NEWDIR/007.SAV"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hostPath(c.dos), c.host) << c.dos;
}

TEST(DosPathTest, FileCallsGoThroughTheNameMatching) {
    ScopedTempDir dir;
    dir.write("QZV2.INI", "[Sound]\n");
    EXPECT_TRUE(dosExists("qzv2.ini"));
    std::FILE* f = dosOpen("Qzv2.Ini", "r");
    ASSERT_NE(f, nullptr);
    std::fclose(f);

    dir.write("TEMP.INI", "new");
    // Both names are matched, so the new text replaces the existing QZV2.INI.
    EXPECT_TRUE(dosRename("temp.ini", "qzv2.ini"));
    EXPECT_EQ(dir.read("QZV2.INI"), "new");
    EXPECT_FALSE(dosExists("TEMP.INI"));
    EXPECT_TRUE(dosRemove("QZV2.ini"));
    EXPECT_FALSE(dosRemove("QZV2.ini"));
}

TEST(DosPathTest, RelativeNamesAreFoundInTheEmulatedCurrentDirectory) {
    ScopedTempDir dir;
    std::filesystem::create_directories("Data/Saves");
    dir.write("Data/QZV2.INI", "[Sound]\n");
    const std::string data = std::filesystem::canonical("Data").string();
    setDosCurrentDirectory(data);

    EXPECT_EQ(hostPath("qzv2.ini"), data + "/QZV2.INI");
    EXPECT_EQ(hostPath(".\\SAVES\\001.SAV"), data + "/./Saves/001.SAV");
    // A leading backslash makes the name absolute, so the emulated directory is not put before it.
    EXPECT_EQ(hostPath("\\tmp"), "/tmp");
    EXPECT_TRUE(dosExists("QZV2.INI"));

    // DOS function 3Bh moves the emulated directory, never the process's.
    EXPECT_TRUE(dosChangeDirectory("saves"));
    EXPECT_EQ(dosCurrentDirectory(), data + "/Saves");
    EXPECT_TRUE(dosChangeDirectory(".."));
    EXPECT_EQ(dosCurrentDirectory(), data);
    EXPECT_FALSE(dosChangeDirectory("QZV2.INI"));
    EXPECT_FALSE(dosChangeDirectory("missing"));
    EXPECT_FALSE(dosChangeDirectory(""));
    EXPECT_EQ(dosCurrentDirectory(), data);
    EXPECT_EQ(std::filesystem::current_path(), dir.path());
    setDosCurrentDirectory("");
}
