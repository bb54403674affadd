/*
 * Each test writes a settings file in a fresh temporary folder, calls writeProfileInt,
 * writeProfileString or writeSettings, and compares the whole file with the exact bytes expected.
 * Together they fix the rules of a rewrite: which section and key match, where a new key goes, and
 * how other lines are tidied. Listing the folder afterwards shows whether the temporary copy was
 * left behind. The last tests make a step fail and expect false with the old contents untouched.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/files/settings.h"
#include "tests/support/process/tempdir.h"

namespace {

// The set makes the comparison independent of the order in which the folder is listed. Subfolders
// count as names too, but are not entered.
std::set<std::string> filesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(ProfileWriteTest, AppendsAMissingSection) {
    ScopedTempDir dir;
    dir.write("QZV2.INI", "[Sound]\nMusicVolume=90\n");
    EXPECT_TRUE(writeProfileInt("Options", "AutoWeapon", 1, kSettingsFile));
    EXPECT_EQ(dir.read("QZV2.INI"), "[Sound]\nMusicVolume=90\n[Options]\nAutoWeapon=1\n");
    EXPECT_EQ(filesIn(dir.path()), std::set<std::string>{"QZV2.INI"});
}

TEST(ProfileWriteTest, AKeyWrittenTwiceHasOneLineBelowItsHeader) {
    ScopedTempDir dir;
    dir.write("QZV2.INI", "[Options]\nNight=1\nAutoWeapon=0\n[Paths]\nSaves=C:\\OLD\n");
    EXPECT_TRUE(writeProfileInt("Options", "AutoWeapon", 1, kSettingsFile));
    // Section and key match without regard to case. The header keeps the spelling in the file
    // while the key takes the caller's, and the line moves up to just below the header, ahead of
    // Night.
    EXPECT_TRUE(writeProfileInt("options", "AUTOWEAPON", -5, kSettingsFile));
    EXPECT_TRUE(writeProfileString("Paths", "Saves", "D:\\NEW\\", kSettingsFile));
    EXPECT_EQ(dir.read("QZV2.INI"),
              "[Options]\nAUTOWEAPON=-5\nNight=1\n[Paths]\nSaves=D:\\NEW\\\n");
}

TEST(ProfileWriteTest, RewriteNormalisesEveryLine) {
    ScopedTempDir dir;
    // Only [sound] and the unclosed [Sound count as the section. "[ Sound ]" has blanks inside its
    // brackets, so its MusicVolume = 90 must survive.
    dir.write("QZV2.INI",
              "  Orphan = 1 \r\n"
              "\r\n"
              "[ Sound ]junk\r\n"
              "MusicVolume = 90\r\n"
              "noequals\r\n"
              ";comment=x\r\n"
              "[sound]  \r\n"
              "musicvolume=5\r\n"
              "Voice=0\r\n"
              "musicVolume=6\r\n"
              "[Sound\r\n"
              "MusicVolume=7");
    EXPECT_TRUE(writeProfileInt("Sound", "MusicVolume", 70, kSettingsFile));
    // Outer blanks and carriage returns go, as does junk after a closing bracket. A line without
    // an equals sign gains a blank, so an empty line becomes " ". Under [sound] both old spellings
    // of the key, 5 and 6, give way to one line with 70.
    EXPECT_EQ(dir.read("QZV2.INI"),
              "Orphan = 1\n"
              " \n"
              "[ Sound ]\n"
              "MusicVolume = 90\n"
              "noequals \n"
              ";comment=x\n"
              "[sound]\n"
              "MusicVolume=70\n"
              "Voice=0\n"
              "[Sound]\n"  // a section met twice gets the key twice
              "MusicVolume=70\n");
}

TEST(ProfileWriteTest, LongLinesSurviveARewrite) {
    ScopedTempDir dir;
    // The line is 609 characters before its newline, so a rewrite that copied through a short
    // fixed buffer would cut or split it.
    const std::string line = "DataFile=" + std::string(600, 'd') + "\n";
    dir.write("QZV2.INI", "[Paths]\n" + line + "[Options]\nNight=1\n");
    EXPECT_TRUE(writeProfileInt("Options", "Night", 0, kSettingsFile));
    EXPECT_EQ(dir.read("QZV2.INI"), "[Paths]\n" + line + "[Options]\nNight=0\n");
}

TEST(ProfileWriteTest, WriteSettingsWritesTheVolumesAndOptions) {
    ScopedTempDir dir;
    // The file has to exist, even if empty, because writeSettings does not create one.
    dir.write("QZV2.INI", "");
    settings.musicVolume = 200;
    settings.soundVolume = 2;
    settings.voiceVolume = 3;
    settings.autoAggression = -1;
    settings.autoWeapon = 1;
    settings.speechText = 1;
    settings.night = 0;
    EXPECT_TRUE(writeSettings());
    // Each new key goes directly below its header, so the keys stand in the reverse of the order
    // they were written. The -1 comes out as 65535, its unsigned 16-bit value, whereas
    // writeProfileInt given -5 writes -5.
    EXPECT_EQ(dir.read("QZV2.INI"),
              "[Sound]\nVoiceVolume=3\nSoundVolume=2\nMusicVolume=200\n"
              "[Options]\nNight=0\nSpeechText=1\nAutoWeapon=1\nAutoAggression=65535\n");
}

TEST(ProfileWriteTest, TheSettingsFileIsFoundWhateverTheCaseOfItsName) {
    ScopedTempDir dir;
    dir.write("qzv2.ini", "[Options]\nNight=1\n");
    EXPECT_TRUE(writeProfileInt("Options", "Night", 0, kSettingsFile));
    // The rewritten file keeps the name found on disk, and no second file in capitals appears
    // beside it.
    EXPECT_EQ(filesIn(dir.path()), std::set<std::string>{"qzv2.ini"});
    EXPECT_EQ(dir.read("qzv2.ini"), "[Options]\nNight=0\n");
}

TEST(ProfileWriteTest, AMissingSettingsFileIsNotCreated) {
    ScopedTempDir dir;
    EXPECT_FALSE(writeProfileInt("Options", "Night", 0, kSettingsFile));
    EXPECT_FALSE(writeSettings());
    EXPECT_TRUE(filesIn(dir.path()).empty());
}

TEST(ProfileWriteTest, AFailedRewriteLeavesTheOldFileWhole) {
    const std::string old = "[Options]\nNight=1\n";

    {  // the temporary file cannot be created
        ScopedTempDir dir;
        dir.write("QZV2.INI", old);
        // A directory holding the temporary file's name blocks its creation. It must still be
        // there afterwards.
        std::filesystem::create_directory("temp.ini");
        EXPECT_FALSE(writeProfileInt("Options", "Night", 0, kSettingsFile));
        EXPECT_FALSE(writeSettings());
        EXPECT_EQ(dir.read("QZV2.INI"), old);
        EXPECT_TRUE(std::filesystem::is_directory("temp.ini"));
    }
    {  // the settings file cannot be read
        ScopedTempDir dir;
        std::filesystem::create_directory("QZV2.INI");
        EXPECT_FALSE(writeProfileInt("Options", "Night", 0, kSettingsFile));
        EXPECT_TRUE(std::filesystem::is_directory("QZV2.INI"));
        EXPECT_EQ(filesIn(dir.path()), std::set<std::string>{"QZV2.INI"});
    }
    if (::access("/dev/full", W_OK) == 0) {  // writing the copy fails: the disk is full
        ScopedTempDir dir;
        dir.write("QZV2.INI", old);
        // /dev/full can be opened but refuses every write with "no space left", so the failure
        // comes after the temporary file was opened. The link must then be removed.
        std::filesystem::create_symlink("/dev/full", "TEMP.INI");
        EXPECT_FALSE(writeProfileInt("Options", "Night", 0, kSettingsFile));
        EXPECT_EQ(dir.read("QZV2.INI"), old);
        EXPECT_EQ(filesIn(dir.path()), std::set<std::string>{"QZV2.INI"});
    }
}

}  // namespace
