#include "core/files/cmdline.h"

#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/errors/errors.h"
#include "core/platform/dospath.h"

namespace {

enum SwitchId : int8_t { kCheat, kW, kS, kT, kHeapSize, kI };
enum SwitchKind : uint8_t { kFlag, kNumber };

// An integer with a C base prefix (0x hexadecimal, leading 0 octal, else
// decimal). Text that is no number, or a number beyond 32 bits, is refused:
// a size taken as the default or cut to fit would not be the one asked for.
int32_t parseNumber(const char* text) {
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 0);
    if (end == text || *end != '\0' || errno == ERANGE || value > INT32_MAX || value < INT32_MIN)
        throw GameError(1, "Argument expected.\n");
    return static_cast<int32_t>(value);
}

int32_t switchValue(const SwitchRecord* table, int8_t id) {
    for (; table->id != -1; ++table)
        if (table->id == id)
            return table->value;
    return 0;
}

}  // namespace

SwitchRecord switchTable[] = {
    {kCheat, kFlag, "cheat", 0},  {kW, kFlag, "W", 0}, {kS, kFlag, "S", 0},     {kT, kFlag, "T", 0},
    {kHeapSize, kNumber, "M", 0}, {kI, kFlag, "I", 0}, {-1, kFlag, nullptr, 0},
};

int16_t cheatFlag = 0, wFlag = 0, sFlag = 0, tFlag = 0, iFlag = 0;
int32_t heapSizeSetting = kDefaultHeapSize;
char programDirectory[260] = {};

void processCommandLine(int argc, char** argv) {
    // Every switch starts unset, so a second reading sees only its own line.
    for (SwitchRecord* entry = switchTable; entry->id != -1; ++entry)
        entry->value = 0;

    setProgramDirectory(argc > 0 ? argv[0] : "");
    parseCommandLine(switchTable, argc, argv);

    cheatFlag = static_cast<int16_t>(switchValue(switchTable, kCheat));
    wFlag = static_cast<int16_t>(switchValue(switchTable, kW));
    sFlag = static_cast<int16_t>(switchValue(switchTable, kS));
    tFlag = static_cast<int16_t>(switchValue(switchTable, kT));
    iFlag = static_cast<int16_t>(switchValue(switchTable, kI));

    // A negative size would reach the heap as an enormous unsigned one; it is
    // refused like a missing value, so the player sees the usage text.
    const int32_t heapSize = switchValue(switchTable, kHeapSize);
    if (heapSize < 0)
        throw GameError(1, "Argument expected.\n");
    heapSizeSetting = heapSize != 0 ? heapSize : kDefaultHeapSize;
}

void parseCommandLine(SwitchRecord* table, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        const char* equals = std::strchr(argument, '=');
        // The name as given, slash included, is what an error names.
        const std::string given = equals ? std::string(argument, equals) : std::string(argument);
        const char* name = given.c_str();
        if (*name == '/')
            ++name;

        SwitchRecord* entry = table;
        while (entry->id != -1 && ::strcasecmp(entry->name, name) != 0)
            ++entry;
        if (entry->id == -1)
            throw GameError(1, "Unrecogized option '%s'.\n", given.c_str());

        if (entry->kind == kFlag) {
            entry->value = 1;
            continue;
        }
        const char* valueText = equals ? equals + 1 : nullptr;
        if (!valueText) {
            if (i + 1 >= argc)
                throw GameError(1, "Argument expected.\n");
            valueText = argv[++i];
        }
        entry->value = parseNumber(valueText);
    }
}

void setProgramDirectory(const char* programPath) {
    std::strncpy(programDirectory, programPath, sizeof programDirectory - 1);
    programDirectory[sizeof programDirectory - 1] = '\0';
    // The host's program path separates with '/', a DOS one with '\'.
    const size_t cut = std::string_view(programDirectory).find_last_of("\\/");
    if (cut != std::string_view::npos)
        programDirectory[cut] = '\0';
}

void returnToProgramDirectory() {
    dosChangeDirectory(programDirectory);
}
