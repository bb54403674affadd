/*
 * Carries host events to the emulated keyboard and mouse and closes each pass of the main loop.
 * serviceHost drains the host until nothing waits or the keyboard refuses an event; that one is
 * held here and goes first on the next call, so events keep their order.
 */
#include "core/platform/machine.h"

#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/platform/dos.h"
#include "core/platform/host.h"
#include "core/platform/keyboard.h"
#include "core/platform/mouse.h"
#include "core/platform/videocard.h"

namespace {

constexpr uint16_t kCtrlCKey = 0x2E03;
constexpr uint16_t kCtrlBreakKey = 0x0000;

// An event the keyboard could not take yet (see BiosStoreKey); it is offered
// again before any newer one.
std::optional<host::Event> heldEvent;

// An installed handler runs at once, ahead of keys still in the buffer. Without one the break
// queues behind them, and passing the current shift flags keeps waiting keys from causing a
// refusal.
void breakKey(uint16_t key) {
    int interrupt = key == kCtrlCKey ? kCtrlCInterrupt : kCtrlBreakInterrupt;
    if (InterruptHandler handler = getInterruptVector(interrupt)) {
        handler();
    } else {
        BiosStoreKey(key == kCtrlCKey ? kCtrlCKey : kCtrlBreakKey, BiosShiftFlags());
    }
}

// False when the event has to wait.
bool route(const host::Event& event) {
    switch (event.type) {
        case host::Event::Type::KeyDown:
            return BiosStoreKey(event.key, event.shiftFlags);
        case host::Event::Type::KeyUp:
            return BiosSetShiftFlags(event.shiftFlags);
        case host::Event::Type::MouseMove:
            MouseDriverMove(event.x, event.y);
            return true;
        case host::Event::Type::MouseButton:
            MouseDriverButton(event.button, event.pressed);
            return true;
        case host::Event::Type::BreakKey:
            breakKey(event.key);
            return true;
        case host::Event::Type::WindowClose:
            breakKey(kCtrlBreakKey);
            return true;
    }
    return true;
}

}  // namespace

void initMachine() {
    // A key held from before must not reach the fresh keyboard.
    heldEvent.reset();
    ResetKeyboard();
    ResetMouseDevice();
    const char* noMouse = std::getenv("QZV2_NO_MOUSE");
    // Only the exact value 1 removes the driver; unset, empty or 0 keeps it.
    setMouseDriverInstalled(noMouse == nullptr || std::strcmp(noMouse, "1") != 0);
    ResetVideoCard();
}

void serviceHost() {
    host::Host* machine = host::current();
    if (machine == nullptr) {
        return;
    }
    for (;;) {
        host::Event event;
        if (heldEvent) {
            event = *heldEvent;
            // Emptied before routing, or an accepted event would be delivered again on the next
            // turn of the loop.
            heldEvent.reset();
        } else if (!machine->pollEvent(event)) {
            return;
        }
        if (!route(event)) {
            // Polling stops here so that nothing newer overtakes the held event. Mouse events
            // behind a refused shift change therefore also wait until the keys are read.
            heldEvent = event;
            return;
        }
    }
}

void endHostPass(bool busy) {
    serviceHost();
    // Presented before endPass, which may wait for the next frame time and would delay the
    // picture.
    PresentVideo();
    if (host::Host* machine = host::current()) {
        machine->endPass(busy);
    }
}

bool hostStopRequested() {
    const host::Host* machine = host::current();
    return machine != nullptr && machine->stopRequested();
}
