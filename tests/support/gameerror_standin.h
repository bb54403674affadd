// Test stand-in for the game error's constructor until the error module is
// built. It keeps the code, as the real one does, and also the caller's
// description (format and arguments), which tests read here. Remove both
// files when core/errors.cpp arrives.
#pragma once

#include <string>

// The formatted description of the last GameError built.
const std::string& lastGameErrorDescription();
