// Fuzzes the XMIDI conversion of music resources with arbitrary data.
#include <cstddef>
#include <cstdint>
#include <string>

#include "media/front/xmidi.h"
#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/scratch.h"

namespace {

constexpr const char* kConverted = "a sequence converted";
const FuzzPromises promises{kConverted};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    MidiSequence sequence;
    std::string error;
    // Numbers 0 and 1 are both tried on the same bytes, and share `sequence` and `error`, so the
    // second conversion starts with whatever the first left there.
    for (int number = 0; number < 2; ++number)
        if (convertXmidi(data, size, number, sequence, error))
            fuzzReached(kConverted);
    // A conversion that returns false is a normal end too, and `error` is not looked at.
    return 0;
}
