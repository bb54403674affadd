// Fuzzes the reader of the control panel's chunk: a UIST chunk of arbitrary
// bytes must load or fail with the reader's error, and what it loads must
// name a view and a brother that the panel has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "screens/panel/controlpanel.h"
#include "screens/screenstate.h"
#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/scratch.h"

namespace {

constexpr const char* kFileName = "FUZZ.SAV";

void ignoreText(const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!enterScratchFolder())
        std::abort();
    SetMessageHook(ignoreText);
    FuzzSave().chunk("UIST", data, size).write(kFileName);
    initUIState();
    try {
        SaveGameReader reader{std::string(kFileName)};
        uint32_t id, chunkSize;
        if (reader.seekFirstChunk(id, chunkSize))
            loadUIState(reader);
    } catch (const SaveGameReadError&) {
    } catch (const EngineError&) {
    }
    if (indivViewActive < 0 || indivViewActive > 1 || indivBrother < 0 || indivBrother > 2)
        std::abort();
    return 0;
}
