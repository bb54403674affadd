// Fuzzes the reader of the sensor chunk, and what follows a load: a SENS
// chunk of arbitrary bytes must load or fail with the reader's error, and the
// sensors it leaves must run their checks and take events without crash or
// hang.
#include <cstddef>
#include <cstdint>

#include "actors/actorstate.h"
#include "actors/senses/sensorchecks.h"
#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/fuzzstores.h"
#include "tests/fuzz/scratch.h"

namespace {

void ignoreSensed(GameObject*, int16_t, ObjectID) {}
void ignoreEvent(GameObject*, int16_t, const GameEvent&) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    makeFuzzStores();
    loadFuzzSave(FuzzSave().chunk("SENS", data, size), [](SaveGameReader& reader) {
        loadSensors(reader);
        countFuzzRecords(size_t(sensorListCount() + sensorCount()));
        for (int step = 0; step < 5; step++)
            checkSensors(ignoreSensed);
        for (int16_t type = 0; type < 4; type++)
            broadcastEventToSensors({type, &objectList[10], nullptr}, ignoreEvent);
    });
    cleanupSensors();
    return 0;
}
