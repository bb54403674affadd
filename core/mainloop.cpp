/*
 * Holds the run's flags and repeats main-loop passes for modal waits.
 */
#include "core/mainloop.h"

int16_t gameRunning = 1;
int16_t runSucceeded = 1;
int16_t gameStarted = 0;
int16_t endingRequested = 0;

void runModalLoop(int16_t* flag) {
    while (*flag && gameRunning)
        runMainLoopPass();
}
