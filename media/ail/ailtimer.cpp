// The sound library's timers: clocks that tell their callback when they
// start and stop.
#include "media/ail/ailstate.h"

using namespace ail;

namespace {

Timer* timerAt(int32_t handle) {
    if (handle < 0 || static_cast<size_t>(handle) >= kMaxTimers)
        return nullptr;
    Timer& timer = library().timers[handle];
    return timer.callback ? &timer : nullptr;
}

void setRunning(Timer& timer, bool running) {
    if (timer.running == running)
        return;
    timer.running = running;
    timer.callback(running);
}

}  // namespace

int32_t AIL_register_timer(AilTimerCallback callback) {
    auto& timers = library().timers;
    for (size_t i = 0; i < kMaxTimers; ++i) {
        if (!timers[i].callback) {
            timers[i] = Timer{callback, false};
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// The clock a timer drives counts at its own rate (the game clock's 72 a
// second), so the frequency asked for changes nothing.
void AIL_set_timer_frequency(int32_t, uint32_t) {}

void AIL_start_timer(int32_t handle) {
    if (Timer* timer = timerAt(handle))
        setRunning(*timer, true);
}

void AIL_stop_timer(int32_t handle) {
    if (Timer* timer = timerAt(handle))
        setRunning(*timer, false);
}

void AIL_stop_all_timers() {
    for (Timer& timer : library().timers) {
        if (timer.callback)
            setRunning(timer, false);
    }
}

void AIL_release_all_timers() {
    library().timers = {};
}
