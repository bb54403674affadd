// The settings file QZV2.INI: the profile routines every module uses and the
// settings record of volumes, options and data directories.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr const char* kSettingsFile = "QZV2.INI";
// The default of every [Paths] directory: the game's own folder.
constexpr const char* kCurrentDirectory = ".\\";
// A profile file is read whole, up to this many bytes; a longer one (a link
// to a device without an end) is taken as missing. Real ones hold a few
// hundred bytes.
constexpr size_t kMostProfileBytes = 1 << 20;

struct Settings {
    uint8_t musicVolume;
    uint8_t soundVolume;
    uint8_t voiceVolume;
    int16_t autoAggression;
    int16_t autoWeapon;
    int16_t speechText;
    int16_t night;
    char soundFile[260];
    char voiceFile[260];
    char imageFile[260];
    char videoPath[260];
    char mainResFile[260];
    char dataFile[260];
    char scriptFile[260];
    char saves[260];
};

extern Settings settings;

int32_t readProfileInt(const char* section, const char* key, int32_t defaultValue,
                       const char* fileName);
int32_t readProfileString(const char* section, const char* key, const char* defaultText,
                          char* buffer, int32_t size, const char* fileName);
bool writeProfileInt(const char* section, const char* key, int32_t value, const char* fileName);
bool writeProfileString(const char* section, const char* key, const char* text,
                        const char* fileName);
void profileTrim(char* text);

// A [Paths] directory as the start of a file's path: closed by a backslash,
// and the game's own folder when empty, where the backslash alone would name
// the root of the drive.
std::string directoryPrefix(std::string_view directory);

void readSettings();
bool writeSettings();
