/*
 * Runs a trigger with messages buffered, copies the buffer while handling the EngineError, and
 * only then sets the size again, which empties it.
 */
#include "tests/support/core/failed_check.h"

#include <regex>

#include "core/errors/errors.h"

std::string failedCheckText(const std::function<void()>& trigger) {
    SetMessageBuffering(true);
    SetMessageBufferSize(4000);
    std::string text;
    try {
        trigger();
    } catch (const EngineError&) {
        text = MessageBufferText();
    }
    SetMessageBufferSize(4000);
    static const std::regex line(", line [0-9]+: ");
    return std::regex_replace(text, line, ", line N: ");
}
