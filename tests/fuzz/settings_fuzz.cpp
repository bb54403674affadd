// Fuzzes the settings-file reader and rewriter with arbitrary file contents.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/errors/errors.h"
#include "core/files/settings.h"
#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/scratch.h"

namespace {

constexpr const char* kRead = "a settings file read";
const FuzzPromises promises{kRead};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    if (std::FILE* file = std::fopen(kSettingsFile, "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    try {
        readSettings();
        fuzzReached(kRead);
    } catch (const GameError&) {
        // A saves directory too long for its buffer is refused.
    }
    char value[64];
    readProfileString("Paths", "Saves", ".\\", value, sizeof value, kSettingsFile);
    writeProfileInt("Options", "AutoWeapon", 1, kSettingsFile);
    readProfileInt("Options", "AutoWeapon", 0, kSettingsFile);
    return 0;
}
