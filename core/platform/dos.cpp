#include "core/platform/dos.h"

#include <atomic>
#include <csignal>

namespace {

// DOS knows drives; the host has one tree of files. It is offered as drive C:,
// the drive a DOS game is normally installed on, and it is always the current
// drive, so the probe that DOS needed (select each drive, see whether it took)
// has nothing to change here.
constexpr int kHostDrive = 3;

uint8_t breakCheck = 0;

// Read by the SIGINT handler, hence atomic; a function pointer is lock-free.
std::atomic<InterruptHandler> vectors[256];
static_assert(std::atomic<InterruptHandler>::is_always_lock_free);

struct sigaction previousSigint;

void onSigint(int) {
    if (InterruptHandler handler = vectors[kCtrlCInterrupt].load()) {
        handler();
    }
}

// While int 23h holds a handler, SIGINT from the terminal is the Ctrl-C that
// DOS would have sent there; otherwise SIGINT keeps the action it had.
void followCtrlCVector(InterruptHandler previous, InterruptHandler handler) {
    if (previous == nullptr && handler != nullptr) {
        struct sigaction action = {};
        action.sa_handler = onSigint;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previousSigint);
    } else if (previous != nullptr && handler == nullptr) {
        sigaction(SIGINT, &previousSigint, nullptr);
    }
}

}  // namespace

int driveExists(int drive) {
    return (drive & 31) == kHostDrive ? 1 : 0;
}

uint32_t existingDrives() {
    return 1u << (kHostDrive - 1);
}

int currentDrive() {
    return kHostDrive;
}

uint8_t getBreakCheck() {
    return breakCheck;
}

void setBreakCheck(uint8_t state) {
    breakCheck = state;
}

InterruptHandler getInterruptVector(int number) {
    if (number < 0 || number > 255) {
        return nullptr;
    }
    return vectors[number].load();
}

void setInterruptVector(int number, InterruptHandler handler) {
    if (number < 0 || number > 255) {
        return;
    }
    InterruptHandler previous = vectors[number].exchange(handler);
    if (number == kCtrlCInterrupt) {
        followCtrlCVector(previous, handler);
    }
}
