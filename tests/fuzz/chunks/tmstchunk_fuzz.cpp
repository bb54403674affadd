// Fuzzes the reader of the tile mode's chunk: a TMST chunk of arbitrary
// bytes must load or fail with the reader's error, and what it loads must
// give a fight's age without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/scratch.h"
#include "world/view/combatstate.h"
#include "world/view/tilemode.h"
#include "world/worldstate.h"

namespace {

constexpr const char* kFileName = "FUZZ.SAV";

void ignoreText(const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!enterScratchFolder())
        std::abort();
    SetMessageHook(ignoreText);
    FuzzSave().chunk("TMST", data, size).write(kFileName);
    resetTileModeState();
    try {
        SaveGameReader reader{std::string(kFileName)};
        uint32_t id, chunkSize;
        if (reader.seekFirstChunk(id, chunkSize))
            loadTileModeState(reader);
    } catch (const SaveGameReadError&) {
    } catch (const EngineError&) {
    }
    (void)framesSinceLastFight();
    return 0;
}
