// Plays an input script against a host's clock: hands over the events that
// are due and writes the screenshots that are due.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "core/platform/host.h"
#include "host/inputscript.h"

namespace host {

class ScriptPlayer {
public:
    ScriptPlayer() = default;
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

    // Runs every action due by `micros`, in order: events go to the back of
    // `events`, screenshots are written through `host` (a failure is told on
    // stderr and the script goes on). A screenshot due before the host has
    // shown a frame, and every action after it, waits for the first frame.
    void run(uint64_t micros, std::deque<Event>& events, Host& host);

    // Every action has run (at once when there is no script).
    bool finished() const { return next_ == script_.actions.size(); }
    // An end action has run.
    bool ended() const { return ended_; }

private:
    InputScript script_;
    std::size_t next_ = 0;
    bool ended_ = false;
};

}  // namespace host
