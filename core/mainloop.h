// The program's spine: the main-loop pass, the modal loop and the display frame.
#pragma once

#include <cstdint>

extern int16_t gameRunning;
extern int16_t runSucceeded;
extern int16_t gameStarted;
extern int16_t endingRequested;

void runMainLoopPass();
// Runs passes while *flag and gameRunning are both nonzero.
void runModalLoop(int16_t* flag);
void runDisplayFrame();
