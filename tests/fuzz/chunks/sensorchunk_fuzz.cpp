// Fuzzes the reader of the sensor chunk, and what follows a load: a SENS
// chunk of arbitrary bytes must load or fail with the reader's error, and the
// sensors it leaves must run their checks and take events without crash or
// hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "actors/actorstate.h"
#include "actors/senses/sensorchecks.h"
#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/fuzzstores.h"
#include "tests/fuzz/scratch.h"

namespace {

constexpr const char* kFileName = "FUZZ.SAV";

void ignoreText(const char*) {}

void ignoreSensed(GameObject*, int16_t, ObjectID) {}
void ignoreEvent(GameObject*, int16_t, const GameEvent&) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!enterScratchFolder())
        std::abort();
    SetMessageHook(ignoreText);
    makeFuzzStores();
    FuzzSave().chunk("SENS", data, size).write(kFileName);
    try {
        SaveGameReader reader{std::string(kFileName)};
        uint32_t id, chunkSize;
        if (reader.seekFirstChunk(id, chunkSize)) {
            loadSensors(reader);
            for (int step = 0; step < 5; step++)
                checkSensors(ignoreSensed);
            for (int16_t type = 0; type < 4; type++)
                broadcastEventToSensors({type, &objectList[10], nullptr}, ignoreEvent);
        }
    } catch (const SaveGameReadError&) {
    } catch (const EngineError&) {
    }
    cleanupSensors();
    return 0;
}
