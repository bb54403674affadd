// The script assembler on any text, and the disassembler on any group: each
// either throws ScriptToolError or succeeds, and a disassembly assembles to
// the bytes it came from.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/scratch.h"
#include "tools/lib/scripts/scriptasm.h"
#include "tools/lib/scripts/scriptdis.h"

namespace {

constexpr const char* kAssembled = "a text assembled";
constexpr const char* kRoundTrip = "a group with code disassembled and assembled back";
const FuzzPromises promises{kAssembled, kRoundTrip};

// The bytes as a group: __DA, _EXP, then segments, each a length byte and
// that many bytes.
ScriptProgram groupOf(const uint8_t* data, size_t size) {
    ScriptProgram program;
    size_t at = 0;
    while (at < size) {
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        const RES_ID id = program.empty()       ? kDataSegmentId
                          : program.size() == 1 ? kExportTableId
                                                : defaultSegmentId(program.size());
        program.push_back({id, std::vector<uint8_t>(data + at + 1, data + at + 1 + length)});
        at += 1 + length;
    }
    return program;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    try {
        assembleScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
        fuzzReached(kAssembled);
    } catch (const ScriptToolError&) {
    }
    const ScriptProgram program = groupOf(data, size);
    std::string text;
    try {
        text = disassembleScript(program);
    } catch (const ScriptToolError&) {
        return 0;
    }
    const ScriptProgram again = assembleScript(text, "disassembly");
    for (size_t s = 0; s < program.size(); ++s)
        if (again.size() != program.size() || again[s].bytes != program[s].bytes)
            std::abort();
    if (program.size() > 2)
        fuzzReached(kRoundTrip);
    return 0;
}
