// The script assembler: turns the assembly language of docs/scripts.md into
// the segments of a script program.
#pragma once

#include <string>
#include <string_view>

#include "tools/lib/scripts/scriptgroup.h"

// Throws ScriptToolError "<sourceName>:<line>: <what is wrong>".
ScriptProgram assembleScript(std::string_view text, const std::string& sourceName = "script");
ScriptProgram assembleScriptFile(const std::string& path);
