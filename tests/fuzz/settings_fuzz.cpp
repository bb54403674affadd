// Fuzzes the settings-file reader and rewriter with arbitrary file contents.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/settings.h"

namespace {

bool enterScratchFolder() {
    static bool entered = false;
    if (entered)
        return true;
    char pattern[] = "/tmp/qzv2-fuzz-XXXXXX";
    entered = mkdtemp(pattern) && chdir(pattern) == 0;
    return entered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!enterScratchFolder())
        std::abort();
    if (std::FILE* file = std::fopen(kSettingsFile, "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    readSettings();
    char value[64];
    readProfileString("Paths", "Saves", ".\\", value, sizeof value, kSettingsFile);
    writeProfileInt("Options", "AutoWeapon", 1, kSettingsFile);
    readProfileInt("Options", "AutoWeapon", 0, kSettingsFile);
    return 0;
}
