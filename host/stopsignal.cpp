/*
 * The SIGTERM handler only sets a flag that stopSignalled reads later, leaving the actual stopping
 * to ordinary code outside the signal handler.
 */
#include "host/stopsignal.h"

#include <csignal>

namespace host {

namespace {

volatile std::sig_atomic_t signalled = 0;

void onStopSignal(int) {
    signalled = 1;
}

}  // namespace

void catchStopSignal() {
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
}

bool stopSignalled() {
    return signalled != 0;
}

}  // namespace host
