#include "core/files/settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/errors/errors.h"
#include "core/files/inputfile.h"
#include "core/platform/dospath.h"

namespace {

// The file a rewrite builds before it takes the settings file's place.
constexpr const char* kTempFile = "TEMP.INI";
// The code of a saved game that cannot be written.
constexpr int8_t kSavedGameNotWritten = 33;
// An integer value is read from at most this many characters.
constexpr size_t kNumberLength = 16;

constexpr Settings kDefaultSettings = {
    127, 127, 127, 1, 1, 1, 1, ".\\", ".\\", ".\\", ".\\", ".\\", ".\\", ".\\", ".\\",
};

bool isTrimmed(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7F;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isTrimmed(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isTrimmed(text.back()))
        text.remove_suffix(1);
    return text;
}

char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerCase(a[i]) != lowerCase(b[i]))
            return false;
    return true;
}

// A file modified this recently may change again within the time stamp's
// granularity (two seconds on some file systems) and keep its stamp: its text
// is not kept.
constexpr time_t kSettledSeconds = 2;

// The text of the profile file read last, kept while the file is the same
// one, unchanged: start-up reads the settings file for every key, and the
// file is taken from disc once.
struct KeptProfile {
    bool valid = false;
    std::string path;
    struct stat identity {};
    std::string text;
};
KeptProfile kept;

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// The whole text of a profile file; null when it cannot be read, is a
// folder or is longer than kMostProfileBytes (a link to a device without an
// end), which every read takes as a missing file.
const std::string* profileText(const char* fileName) {
    const std::string path = hostPath(fileName);
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return nullptr;
    if (kept.valid && kept.path == path && sameFile(kept.identity, info))
        return &kept.text;
    kept.valid = false;
    std::string error;
    std::optional<std::string> text = readInputFile(path, "profile", kMostProfileBytes, error);
    if (!text)
        return nullptr;
    kept.text = std::move(*text);
    kept.path = path;
    kept.identity = info;
    kept.valid = info.st_mtim.tv_sec + kSettledSeconds < std::time(nullptr);
    return &kept.text;
}

// Takes the next line, however long, from `rest`, without its line feed;
// false when no text is left. A fixed line buffer would split a long line
// into several, and a rewrite would then store the pieces as separate lines.
bool nextLine(std::string_view& rest, std::string_view& line) {
    if (rest.empty())
        return false;
    const size_t end = rest.find('\n');
    line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return true;
}

// One line of the settings file taken apart: a section header, or a key
// with the value after its first "=".
struct ProfileLine {
    bool isSection = false;
    std::string_view name;  // the section, or the key as written
    bool hasEquals = false;
    std::string_view value;
};

ProfileLine parseLine(std::string_view text) {
    text = trimmed(text);
    ProfileLine line;
    if (!text.empty() && text.front() == '[') {
        line.isSection = true;
        line.name = text.substr(1, text.find(']', 1) - 1);
        return line;
    }
    const size_t equals = text.find('=');
    line.name = text.substr(0, equals);
    line.hasEquals = equals != std::string_view::npos;
    if (line.hasEquals)
        line.value = text.substr(equals + 1);
    return line;
}

// The value of the first line of `key` in `section`, valid until the next
// profile call; false when the file or the key is missing.
bool findValue(const char* section, const char* key, const char* fileName,
               std::string_view& value) {
    const std::string* text = profileText(fileName);
    if (!text)
        return false;
    // Key lines before the first header belong to no section.
    bool inSection = false;
    std::string_view rest = *text, lineText;
    while (nextLine(rest, lineText)) {
        const ProfileLine line = parseLine(lineText);
        if (line.isSection) {
            inSection = equalsIgnoringCase(line.name, section);
        } else if (inSection && equalsIgnoringCase(line.name, key)) {
            value = line.value;
            return true;
        }
    }
    return false;
}

// Decimal with leading white space and one sign, up to the first non-digit.
// At most 16 digits come in, so the sum fits 64 bits; the result keeps the
// low 32 bits, as a 32-bit conversion would.
int32_t decimalValue(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    uint64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    if (negative)
        value = 0 - value;
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// Copies the settings file into the temporary file with `key` set to `value`
// in `section`, then puts the copy in the file's place with one rename, so
// the old file stays whole until the new one is complete.
bool writeProfileValue(const char* section, const char* key, const char* value,
                       const char* fileName) {
    const std::string* in = profileText(fileName);
    if (!in)
        return false;
    std::FILE* out = dosOpen(kTempFile, "w");
    if (!out)
        return false;

    // Every line is written back from its parts, which normalises the file.
    const std::string keyLine = std::string(key) + '=' + value + '\n';
    auto put = [out](std::string_view text) {
        if (!text.empty())
            std::fwrite(text.data(), 1, text.size(), out);
    };
    bool inSection = false;
    bool sectionMet = false;
    std::string_view rest = *in, text;
    while (nextLine(rest, text)) {
        const ProfileLine line = parseLine(text);
        if (line.isSection) {
            inSection = equalsIgnoringCase(line.name, section);
            put("[");
            put(line.name);
            put("]\n");
            if (inSection) {
                put(keyLine);
                sectionMet = true;
            }
        } else if (!(inSection && equalsIgnoringCase(line.name, key))) {
            put(line.name);
            put(line.hasEquals ? "=" : " ");
            put(line.value);
            put("\n");
        }
    }
    if (!sectionMet) {
        put("[");
        put(section);
        put("]\n");
        put(keyLine);
    }

    bool ok = !std::ferror(out);
    ok = std::fclose(out) == 0 && ok;
    ok = ok && dosRename(kTempFile, fileName);
    if (!ok)
        dosRemove(kTempFile);
    kept.valid = false;
    return ok;
}

}  // namespace

Settings settings = kDefaultSettings;

void profileTrim(char* text) {
    const std::string_view kept = trimmed(text);
    std::memmove(text, kept.data(), kept.size());
    text[kept.size()] = '\0';
}

int32_t readProfileInt(const char* section, const char* key, int32_t defaultValue,
                       const char* fileName) {
    std::string_view value;
    if (!findValue(section, key, fileName, value) || value.empty())
        return defaultValue;
    return decimalValue(value.substr(0, kNumberLength));
}

int32_t readProfileString(const char* section, const char* key, const char* defaultText,
                          char* buffer, int32_t size, const char* fileName) {
    if (size <= 0)
        return 0;
    std::string_view text;
    if (!findValue(section, key, fileName, text))
        text = defaultText;
    // A key without "=" has an empty value that points nowhere: copy() takes
    // it where memcpy would read from a null pointer.
    const size_t length = text.copy(buffer, static_cast<size_t>(size - 1));
    buffer[length] = '\0';
    return static_cast<int32_t>(length);
}

bool writeProfileInt(const char* section, const char* key, int32_t value, const char* fileName) {
    char text[12];
    std::snprintf(text, sizeof text, "%d", value);
    return writeProfileValue(section, key, text, fileName);
}

bool writeProfileString(const char* section, const char* key, const char* text,
                        const char* fileName) {
    return writeProfileValue(section, key, text, fileName);
}

std::string directoryPrefix(std::string_view directory) {
    if (directory.empty())
        return kCurrentDirectory;
    std::string prefix(directory);
    if (prefix.back() != '\\')
        prefix += '\\';
    return prefix;
}

void readSettings() {
    settings = kDefaultSettings;

    // The volumes keep the low 8 bits of what the file says.
    settings.musicVolume =
        static_cast<uint8_t>(readProfileInt("Sound", "MusicVolume", 127, kSettingsFile));
    settings.soundVolume =
        static_cast<uint8_t>(readProfileInt("Sound", "SoundVolume", 127, kSettingsFile));
    settings.voiceVolume =
        static_cast<uint8_t>(readProfileInt("Sound", "VoiceVolume", 127, kSettingsFile));
    settings.autoAggression =
        static_cast<int16_t>(readProfileInt("Options", "AutoAggression", 1, kSettingsFile));
    settings.autoWeapon =
        static_cast<int16_t>(readProfileInt("Options", "AutoWeapon", 0, kSettingsFile));
    settings.speechText =
        static_cast<int16_t>(readProfileInt("Options", "SpeechText", 1, kSettingsFile));
    settings.night = static_cast<int16_t>(readProfileInt("Options", "Night", 1, kSettingsFile));

    const struct {
        const char* key;
        char* buffer;
    } paths[] = {
        {"SoundFile", settings.soundFile},     {"VoiceFile", settings.voiceFile},
        {"ImageFile", settings.imageFile},     {"VideoPath", settings.videoPath},
        {"MainResFile", settings.mainResFile}, {"DataFile", settings.dataFile},
        {"ScriptFile", settings.scriptFile},
    };
    for (const auto& path : paths)
        readProfileString("Paths", path.key, kCurrentDirectory, path.buffer,
                          sizeof settings.soundFile, kSettingsFile);

    // The saves directory always ends with a backslash; an empty one is the
    // game's folder, not the root. One that does not fit its buffer is
    // refused: cut short, it would name another folder, and the saves would
    // land there.
    std::string_view found;
    const std::string saves = directoryPrefix(
        findValue("Paths", "Saves", kSettingsFile, found) ? found : kCurrentDirectory);
    if (saves.size() >= sizeof settings.saves) {
        setLibraryErrorNumber(ENAMETOOLONG);
        throw GameError(kSavedGameNotWritten, "Saves directory too long");
    }
    std::strcpy(settings.saves, saves.c_str());
}

bool writeSettings() {
    const struct {
        const char* section;
        const char* key;
        int32_t value;
    } entries[] = {
        {"Sound", "MusicVolume", settings.musicVolume},
        {"Sound", "SoundVolume", settings.soundVolume},
        {"Sound", "VoiceVolume", settings.voiceVolume},
        {"Options", "AutoAggression", static_cast<uint16_t>(settings.autoAggression)},
        {"Options", "AutoWeapon", static_cast<uint16_t>(settings.autoWeapon)},
        {"Options", "SpeechText", static_cast<uint16_t>(settings.speechText)},
        {"Options", "Night", static_cast<uint16_t>(settings.night)},
    };
    bool ok = true;
    for (const auto& entry : entries)
        if (!writeProfileInt(entry.section, entry.key, entry.value, kSettingsFile))
            ok = false;
    return ok;
}
