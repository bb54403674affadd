#include "core/panels/controls/holdpressed.h"

#include <cstdint>

#include "core/platform/host.h"
#include "core/platform/machine.h"

void holdPressed() {
    constexpr uint64_t kPressedMicros = 200000;
    host::Host* machine = host::current();
    if (!machine)
        return;
    const uint64_t start = machine->clockMicros();
    // The machine takes in its input and shows the pressed look meanwhile;
    // a clock that stands still ends the wait.
    for (uint64_t now = start; now - start < kPressedMicros;) {
        endHostPass(true);
        const uint64_t later = machine->clockMicros();
        if (later == now)
            break;
        now = later;
    }
}
