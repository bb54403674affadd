#include "core/platform/biosclock.h"

#include <chrono>

#include "core/platform/host.h"

namespace {
constexpr uint64_t kTimerHz = 1193182;
constexpr uint64_t kTimerCountsPerTick = 65536;

uint32_t biosTicksAt(uint64_t micros) {
    // Whole seconds and the rest apart, so that the product stays in 64 bits
    // for any clock value the hosts give.
    uint64_t seconds = micros / 1000000;
    uint64_t rest = micros % 1000000;
    uint64_t counts = seconds * kTimerHz + rest * kTimerHz / 1000000;
    return uint32_t(counts / kTimerCountsPerTick);
}

}  // namespace

uint32_t ReadBiosTicks() {
    if (host::Host* machine = host::current()) {
        return biosTicksAt(machine->clockMicros());
    }
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return biosTicksAt(
        uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

bool ticksWithin(uint32_t t) {
    return ReadBiosTicks() - t < 9;
}
