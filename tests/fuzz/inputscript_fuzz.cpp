// Fuzzes the input-script parser with arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/inputscript.h"
#include "tests/fuzz/fuzzreach.h"

namespace {

constexpr const char* kParsed = "an input script parsed";
const FuzzPromises promises{kParsed};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    // The view carries its own length, so the input needs no terminating zero and may hold zeros;
    // a refused script is no finding, and its error text is dropped.
    if (host::parseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), error))
        fuzzReached(kParsed);
    return 0;
}
