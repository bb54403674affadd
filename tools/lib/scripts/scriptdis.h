// The script disassembler: turns the segments of a script program back into
// the assembly language, so that assembling the text gives the same bytes.
#pragma once

#include <string>

#include "tools/lib/scripts/scriptgroup.h"

// Code segments become instructions and strings, classes (segments that an
// export entry names at their start and that hold only method entries)
// become method lines, the rest words. A segment that would not assemble to
// its own bytes is written as plain words. Throws ScriptToolError when the
// group does not start with the data segment and an export table of whole
// entries.
std::string disassembleScript(const ScriptProgram& program);
