// A script program as the group "VASK" of the script resource file holds it:
// its resources in directory order, so that a resource's place is its
// segment number (0 the data segment "__DA", 1 the export table "_EXP").
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/resources/resfile.h"
#include "tools/lib/resources/hreswriter.h"

struct ScriptSegment {
    RES_ID id;
    std::vector<uint8_t> bytes;
};
using ScriptProgram = std::vector<ScriptSegment>;

constexpr RES_ID kScriptGroupId = MAKE_ID('V', 'A', 'S', 'K');
constexpr RES_ID kDataSegmentId = MAKE_ID('_', '_', 'D', 'A');
constexpr RES_ID kExportTableId = MAKE_ID('_', 'E', 'X', 'P');

// A program that the assembler or the disassembler cannot take: the text's
// "<source>:<line>: <what is wrong>", or what is wrong with a group.
class ScriptToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The identifier the assembler gives segment n when the source names none.
RES_ID defaultSegmentId(size_t n);

void addScriptGroup(HresWriter& writer, const ScriptProgram& program);
// The group of a script resource file, read through the engine's reader;
// needs a main heap (ToolHeap). Throws ScriptToolError.
ScriptProgram readScriptGroup(const std::string& path);
