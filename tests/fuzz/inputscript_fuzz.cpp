// Fuzzes the input-script parser with arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/inputscript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    host::parseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), error);
    return 0;
}
