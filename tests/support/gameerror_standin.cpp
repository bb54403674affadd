/*
 * Formats each GameError's description into one shared string, which the next GameError
 * overwrites; text beyond 255 characters is cut off.
 */
#include "tests/support/gameerror_standin.h"

#include <cstdarg>
#include <cstdio>

#include "core/errors.h"

namespace {
std::string description;
}

const std::string& lastGameErrorDescription() {
    return description;
}

GameError::GameError(int8_t errorCode, const char* format, ...) : code(errorCode) {
    char formatted[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(formatted, sizeof formatted, format, args);
    va_end(args);
    description = formatted;
}
