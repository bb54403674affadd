// Fuzzes the load of whole saved games: the driver's chunk order and
// required chunks, and every chunk reader it calls. Each input is the file
// of a slot; a load either succeeds or fails with the engine's errors.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/errors.h"
#include "core/savefile.h"
#include "core/saveload.h"
#include "core/settings.h"
#include "tests/fuzz/scratch.h"

namespace {

constexpr int16_t kSlot = 7;

void ignoreText(const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!enterScratchFolder())
        std::abort();
    SetMessageHook(ignoreText);
    std::snprintf(settings.saves, sizeof settings.saves, ".\\");
    if (std::FILE* file = std::fopen("007.SAV", "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    try {
        readSavedGame(kSlot);
    } catch (const EngineError&) {
    }
    return 0;
}
