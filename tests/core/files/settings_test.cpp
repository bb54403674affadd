#include "core/files/settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/errors/errors.h"
#include "core/files/savefile.h"

#include "tests/support/process/tempdir.h"

namespace {

// Lines end in CR LF as a DOS editor leaves them.
constexpr const char* kProfile =
    "Orphan=5\r\n"
    "[Sound]\r\n"
    "MusicVolume = 90\r\n"
    "SoundVolume=300\r\n"
    "Music=yes\r\n"
    "Voice=\r\n"
    "  Loops=  12abc  \r\n"
    "Long=00000000000000001\r\n"
    "Negative=-42\r\n"
    "[ Options ]\r\n"
    "Night=0\r\n"
    "[oPtIoNs]\r\n"
    "autoaggression=0\r\n"
    "AutoAggression=1\r\n"
    ";Night=0\r\n"
    "[Paths\r\n"
    "Saves=C:\\SAVES\r\n"
    "ImageFile=\r\n"
    "VideoPath= ..\\video\\\r\n";

TEST(ProfileReadTest, IntegersFollowTheLineGrammar) {
    ScopedTempDir dir;
    dir.write("TEST.INI", kProfile);
    const struct Case {
        const char* section;
        const char* key;
        int32_t defaultValue;
        int32_t value;
    } cases[] = {
        {"Sound", "MusicVolume", 127, 127},  // the key text ends in a space
        {"Sound", "SoundVolume", 127, 300},
        {"Sound", "Music", 1, 0},   // not a number
        {"Sound", "Voice", 1, 1},   // empty value
        {"Sound", "Loops", 1, 12},  // leading spaces, stops at a non-digit
        {"Sound", "Long", 7, 0},    // only the first 16 characters count
        {"Sound", "Negative", 7, -42},
        {"SOUND", "soundvolume", 127, 300},   // names without regard to case
        {"OPTIONS", "AUTOAGGRESSION", 1, 0},  // the first match wins
        {"Options", "Night", 1, 1},           // "[ Options ]" is another section
        {"Options", ";Night", 1, 0},          // no comments
        {"", "Orphan", 7, 7},                 // before any header: no section
        {"Debug", "Status0", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readProfileInt(c.section, c.key, c.defaultValue, "test.ini"), c.value)
            << c.section << "/" << c.key;
    EXPECT_EQ(readProfileInt("Sound", "SoundVolume", 127, "MISSING.INI"), 127);
}

TEST(ProfileReadTest, StringsKeepEmptyValuesAndFitTheBuffer) {
    ScopedTempDir dir;
    dir.write("TEST.INI", kProfile);
    const struct Case {
        const char* key;
        int32_t size;
        const char* text;
    } cases[] = {
        {"Saves", 260, "C:\\SAVES"},
        {"Saves", 4, "C:\\"},
        {"Saves", 1, ""},
        {"ImageFile", 260, ""},  // empty stays empty
        {"VideoPath", 260, " ..\\video\\"},
        {"Missing", 260, "default"},
        {"Missing", 3, "de"},
    };
    for (const Case& c : cases) {
        char buffer[260];
        std::memset(buffer, '#', sizeof buffer);
        const int32_t length =
            readProfileString("paths", c.key, "default", buffer, c.size, "TEST.INI");
        EXPECT_STREQ(buffer, c.text) << c.key << " in " << c.size;
        EXPECT_EQ(length, static_cast<int32_t>(std::strlen(c.text))) << c.key;
    }

    char untouched = '#';
    EXPECT_EQ(readProfileString("Paths", "Saves", "default", &untouched, 0, "TEST.INI"), 0);
    EXPECT_EQ(untouched, '#');
}

TEST(ProfileReadTest, LongLinesAreReadWhole) {
    ScopedTempDir dir;
    const std::string path(600, 'p');
    // Split after 255 characters, the tail of the line would read as a key
    // line "Night=0" of its own.
    const std::string decoy = "Decoy=" + std::string(249, 'x') + "Night=0";
    dir.write("QZV2.INI", "[Options]\n" + decoy + "\n[Paths]\nDataFile=" + path + "\nSaves=S\\\n");

    EXPECT_EQ(readProfileInt("Options", "Night", 1, kSettingsFile), 1);
    char buffer[1000];
    EXPECT_EQ(readProfileString("Paths", "DataFile", "", buffer, sizeof buffer, kSettingsFile),
              600);
    EXPECT_EQ(buffer, path);
    readProfileString("Paths", "Saves", "", buffer, sizeof buffer, kSettingsFile);
    EXPECT_STREQ(buffer, "S\\");
}

TEST(ProfileReadTest, TrimRemovesSpacesAndControlCharactersAtBothEnds) {
    const struct Case {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {"\t  Night = 1 \r\n", "Night = 1"},
        {"\x7f\x01x\x1b", "x"},
        {" \r\n", ""},
        {"", ""},
        {"a\xe9", "a\xe9"},
    };
    for (const Case& c : cases) {
        char text[32];
        std::strcpy(text, c.text);
        profileTrim(text);
        EXPECT_STREQ(text, c.trimmed);
    }
}

TEST(ReadSettingsTest, MissingFileGivesTheDefaults) {
    ScopedTempDir dir;
    settings.musicVolume = 1;
    std::strcpy(settings.dataFile, "elsewhere");
    readSettings();
    EXPECT_EQ(settings.musicVolume, 127);
    EXPECT_EQ(settings.soundVolume, 127);
    EXPECT_EQ(settings.voiceVolume, 127);
    EXPECT_EQ(settings.autoAggression, 1);
    EXPECT_EQ(settings.autoWeapon, 0);
    EXPECT_EQ(settings.speechText, 1);
    EXPECT_EQ(settings.night, 1);
    EXPECT_STREQ(settings.dataFile, ".\\");
    EXPECT_STREQ(settings.saves, ".\\");
}

TEST(ReadSettingsTest, ReadsVolumesOptionsAndDirectories) {
    ScopedTempDir dir;
    dir.write("qzv2.ini",
              "[Sound]\nMusicVolume=300\nSoundVolume=0\nVoiceVolume=255\n"
              "[Options]\nAutoAggression=0\nAutoWeapon=1\nSpeechText=0\nNight=70000\n"
              "[Paths]\nSoundFile=A\nVoiceFile=B\nImageFile=\nVideoPath=D\\\nMainResFile=E\n"
              "DataFile=F\nScriptFile=G\nSaves=C:\\SAVES\n");
    readSettings();
    EXPECT_EQ(settings.musicVolume, 44);  // the low 8 bits of 300
    EXPECT_EQ(settings.soundVolume, 0);
    EXPECT_EQ(settings.voiceVolume, 255);
    EXPECT_EQ(settings.autoAggression, 0);
    EXPECT_EQ(settings.autoWeapon, 1);
    EXPECT_EQ(settings.speechText, 0);
    EXPECT_EQ(settings.night, 4464);  // the low 16 bits of 70000
    EXPECT_STREQ(settings.soundFile, "A");
    EXPECT_STREQ(settings.voiceFile, "B");
    EXPECT_STREQ(settings.imageFile, "");
    EXPECT_STREQ(settings.videoPath, "D\\");
    EXPECT_STREQ(settings.mainResFile, "E");
    EXPECT_STREQ(settings.dataFile, "F");
    EXPECT_STREQ(settings.scriptFile, "G");
    EXPECT_STREQ(settings.saves, "C:\\SAVES\\");
}

TEST(ReadSettingsTest, SavesAlwaysEndsWithOneBackslash) {
    const struct Case {
        std::string value;
        std::string saves;
    } cases[] = {
        {"SAVES\\", "SAVES\\"},
        {"SAVES", "SAVES\\"},
        {"\\", "\\"},  // the root, when asked for
        {std::string(258, 's'), std::string(258, 's') + "\\"},
        {std::string(258, 's') + "\\", std::string(258, 's') + "\\"},
    };
    for (const Case& c : cases) {
        ScopedTempDir dir;
        dir.write("QZV2.INI", "[Paths]\nSaves=" + c.value + "\n");
        readSettings();
        EXPECT_EQ(settings.saves, c.saves) << c.value;
    }
}

// A backslash closing an empty value would be the root of the drive: run as
// root, the game wrote its saves there. An empty value is the game's folder,
// where the saves then land. A key line without "=" is the key with an empty
// value (nothing to copy, and nowhere to copy it from: the sanitizers see any
// read of it).
TEST(ReadSettingsTest, AnEmptySavesDirectoryIsTheGamesFolder) {
    for (const char* line : {"Saves=", "Saves", "Saves=  "}) {
        ScopedTempDir dir;
        dir.write("QZV2.INI", std::string("[Paths]\nImageFile\n") + line + "\n");
        readSettings();
        EXPECT_STREQ(settings.imageFile, "") << line;
        EXPECT_STREQ(settings.saves, ".\\") << line;
        EXPECT_EQ(saveFileName(999), ".\\999.SAV") << line;
        SaveGameWriter writer(999, "start");
        writer.commit();
        EXPECT_EQ(dir.read("999.SAV").substr(0, 4), "QZV2") << line;
    }
}

// Cut to fit, the directory would name another folder.
TEST(ReadSettingsTest, ASavesDirectoryTooLongForItsBufferIsRefused) {
    for (const std::string& value :
         {std::string(259, 's'), std::string(259, 's') + "\\", std::string(100000, 's')}) {
        ScopedTempDir dir;
        dir.write("QZV2.INI", "[Paths]\nSaves=" + value + "\n");
        try {
            readSettings();
            ADD_FAILURE() << "taken: " << settings.saves;
        } catch (const GameError& error) {
            EXPECT_EQ(error.code, 33);
            EXPECT_NE(std::string(error.text).find(std::strerror(ENAMETOOLONG)), std::string::npos)
                << error.text;
        }
    }
}

void setModified(const char* path, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path, times, 0), 0);
}

// Start-up reads the file for every key; it is taken from disc once, and
// read again only when it changed.
TEST(ProfileReadTest, AnUnchangedFileIsReadOnceAndAChangedOneAgain) {
    ScopedTempDir dir;
    dir.write("QZV2.INI", "[Sound]\nMusicVolume=90\n");
    setModified("QZV2.INI", 1000000);
    EXPECT_EQ(readProfileInt("Sound", "MusicVolume", 127, kSettingsFile), 90);

    // The same file, its length and time as they were: the text read first.
    dir.write("QZV2.INI", "[Sound]\nMusicVolume=80\n");
    setModified("QZV2.INI", 1000000);
    EXPECT_EQ(readProfileInt("Sound", "MusicVolume", 127, kSettingsFile), 90);

    // Any other time is a change.
    setModified("QZV2.INI", 1000001);
    EXPECT_EQ(readProfileInt("Sound", "MusicVolume", 127, kSettingsFile), 80);

    // A file changed just now could change again within its time stamp's
    // granularity: it is read every time.
    dir.write("QZV2.INI", "[Sound]\nMusicVolume=70\n");
    EXPECT_EQ(readProfileInt("Sound", "MusicVolume", 127, kSettingsFile), 70);
    dir.write("QZV2.INI", "[Sound]\nMusicVolume=60\n");
    EXPECT_EQ(readProfileInt("Sound", "MusicVolume", 127, kSettingsFile), 60);

    // A rewrite is seen at once.
    setModified("QZV2.INI", 1000000);
    EXPECT_EQ(readProfileInt("Sound", "MusicVolume", 127, kSettingsFile), 60);
    ASSERT_TRUE(writeProfileInt("Sound", "MusicVolume", 50, kSettingsFile));
    EXPECT_EQ(readProfileInt("Sound", "MusicVolume", 127, kSettingsFile), 50);
}

// The file is read whole up to its bound. One that cannot be read so (a
// link to a device without an end, a folder, a file past the bound) is taken
// as missing: every read gives its default, every write fails and leaves it.
TEST(ProfileReadTest, AFileReadOnlyPastItsBoundIsTakenAsMissing) {
    ScopedTempDir dir;
    const std::string key = "[Sound]\nMusicVolume=90\n";
    const std::string atBound = key + std::string(kMostProfileBytes - key.size(), '\n');
    dir.write("BOUND.INI", atBound);
    EXPECT_EQ(readProfileInt("Sound", "MusicVolume", 127, "BOUND.INI"), 90);

    dir.write("PAST.INI", atBound + "\n");
    std::filesystem::create_symlink("/dev/zero", "ZERO.INI");
    std::filesystem::create_directory("FOLDER.INI");
    for (const char* name : {"PAST.INI", "ZERO.INI", "FOLDER.INI"}) {
        const auto type = std::filesystem::symlink_status(name).type();
        EXPECT_EQ(readProfileInt("Sound", "MusicVolume", 127, name), 127) << name;
        EXPECT_FALSE(writeProfileInt("Sound", "MusicVolume", 50, name)) << name;
        EXPECT_EQ(std::filesystem::symlink_status(name).type(), type) << name;
    }
    EXPECT_EQ(dir.read("PAST.INI").size(), kMostProfileBytes + 1);
    EXPECT_FALSE(std::filesystem::exists("TEMP.INI"));
}

}  // namespace
