// Fuzzes the reader of the tile mode's chunk: a TMST chunk of arbitrary
// bytes must load or fail with the reader's error, and what it loads must
// give a fight's age without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/errors.h"
#include "core/savefile.h"
#include "core/services/world.h"
#include "tests/fuzz/scratch.h"
#include "world/tilemode.h"

namespace {

constexpr const char* kFileName = "FUZZ.SAV";

void ignoreText(const char*) {}

void putChunkHeader(std::string& file, const char* id, size_t size) {
    file.append(id, 4);
    for (int i = 0; i < 4; i++)
        file.push_back(static_cast<char>(size >> (8 * i) & 0xFF));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!enterScratchFolder())
        std::abort();
    SetMessageHook(ignoreText);
    std::string file(kSaveHeaderSize, '\0');
    file.replace(0, 4, kSaveMagic);
    putChunkHeader(file, "TMST", size);
    file.append(reinterpret_cast<const char*>(data), size);
    if (std::FILE* out = std::fopen(kFileName, "wb")) {
        std::fwrite(file.data(), 1, file.size(), out);
        std::fclose(out);
    }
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
