#include "core/settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/platform/dospath.h"

namespace {

// The file a rewrite builds before it takes the settings file's place.
constexpr const char* kTempFile = "TEMP.INI";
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

// Reads one line, however long, without its line feed; false at the end of
// the file. A fixed buffer would split a long line into several, and a
// rewrite would then store the pieces as separate lines.
bool readLine(std::FILE* file, std::string& line) {
    line.clear();
    int c;
    while ((c = std::getc(file)) != EOF && c != '\n')
        line += static_cast<char>(c);
    return c != EOF || !line.empty();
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

// The value of the first line of `key` in `section`; false when the file or
// the key is missing.
bool findValue(const char* section, const char* key, const char* fileName, std::string& value) {
    std::FILE* file = dosOpen(fileName, "r");
    if (!file)
        return false;
    // Key lines before the first header belong to no section.
    bool inSection = false;
    std::string text;
    bool found = false;
    while (!found && readLine(file, text)) {
        const ProfileLine line = parseLine(text);
        if (line.isSection) {
            inSection = equalsIgnoringCase(line.name, section);
        } else if (inSection && equalsIgnoringCase(line.name, key)) {
            value = line.value;
            found = true;
        }
    }
    std::fclose(file);
    return found;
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
    std::FILE* in = dosOpen(fileName, "r");
    if (!in)
        return false;
    std::FILE* out = dosOpen(kTempFile, "w");
    if (!out) {
        std::fclose(in);
        return false;
    }

    // Every line is written back from its parts, which normalises the file.
    const std::string keyLine = std::string(key) + '=' + value + '\n';
    auto put = [out](std::string_view text) {
        if (!text.empty())
            std::fwrite(text.data(), 1, text.size(), out);
    };
    bool inSection = false;
    bool sectionMet = false;
    std::string text;
    while (readLine(in, text)) {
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

    bool ok = !std::ferror(in);
    std::fclose(in);
    ok = !std::ferror(out) && ok;
    ok = std::fclose(out) == 0 && ok;
    ok = ok && dosRename(kTempFile, fileName);
    if (!ok)
        dosRemove(kTempFile);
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
    std::string value;
    if (!findValue(section, key, fileName, value) || value.empty())
        return defaultValue;
    return decimalValue(std::string_view(value).substr(0, kNumberLength));
}

int32_t readProfileString(const char* section, const char* key, const char* defaultText,
                          char* buffer, int32_t size, const char* fileName) {
    if (size <= 0)
        return 0;
    std::string value;
    const std::string_view text =
        findValue(section, key, fileName, value) ? std::string_view(value) : defaultText;
    const size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), length);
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
        readProfileString("Paths", path.key, ".\\", path.buffer, sizeof settings.soundFile,
                          kSettingsFile);

    // One character is held back so that the closing backslash always fits.
    const int32_t length = readProfileString("Paths", "Saves", ".\\", settings.saves,
                                             sizeof settings.saves - 1, kSettingsFile);
    if (length == 0 || settings.saves[length - 1] != '\\') {
        settings.saves[length] = '\\';
        settings.saves[length + 1] = '\0';
    }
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
