// Input scripts: timed keys, mouse moves and clicks, break keys, window
// closes and screenshots, written as text (format in docs/input-script.md).
// Both back ends play them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/host.h"

namespace host {

struct ScriptAction {
    enum class Kind : uint8_t {
        Event,       // deliver `event`
        Screenshot,  // write the last frame presented to `path`
        End,         // input is closed from here on
    };
    uint64_t millis;  // since the host started
    Kind kind;
    Event event{};
    std::string path{};
};

// The actions of a script in the order they happen; their times never go back.
struct InputScript {
    std::vector<ScriptAction> actions;
};

// Keys of a typed text follow one another, and a click's button comes up,
// this many milliseconds apart, so that a game reading one key or one button
// state a pass sees each of them.
constexpr uint64_t kStrokeMillis = 50;

// Parses the text of a script. On a fault: nothing, and `error` says where
// and what ("line 3: unknown key \"f13\"").
std::optional<InputScript> parseInputScript(std::string_view text, std::string& error);
// Reads and parses a script file; `error` starts with the path.
std::optional<InputScript> loadInputScript(const std::string& path, std::string& error);

}  // namespace host
