// The text of a failed check, for tables that name the exact text a check
// prints: its line number is written "N", so a row holds wherever the check
// moves within its file.
#pragma once

#include <functional>
#include <string>

// Runs `trigger` with the engine message buffer holding what it is given and
// answers the text its EngineError left there, line numbers written "N";
// empty when it throws none. The buffer is left empty and buffering on.
std::string failedCheckText(const std::function<void()>& trigger);
