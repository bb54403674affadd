// The world builder's readers on any bytes: the bytes as a world source,
// whose tiles may name the demo world's tile pictures and palette, and as a
// tile picture. Each either throws HresError or succeeds.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/scratch.h"
#include "tools/lib/art/picturefile.h"
#include "tools/lib/world/worldsource.h"

namespace {

constexpr const char* kAccepted = "a world source accepted";
const FuzzPromises promises{kAccepted};

void writeFile(const char* path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    writeFile("w.txt", data, size);
    writeFile("fuzz.tpic", data, size);
    try {
        readWorldSource("w.txt", QZV2_ART_DIR);
        fuzzReached(kAccepted);
    } catch (const HresError&) {
    }
    try {
        readPictureFile("fuzz.tpic");
    } catch (const HresError&) {
    }
    return 0;
}
