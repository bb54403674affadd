// The program's spine as the core sees it: the run's flags, the modal loop,
// and the main-loop pass and display frame, which call every subsystem and
// so are the game's (game/mainloop.cpp).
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
