// The save and load driver.
#pragma once

// Builds the state of a new game in every subsystem.
void startNewGameState();
// Tears the game state down.
void clearGameState();
// Keeps the start snapshot, slot 999, current.
void writeStartSnapshot(const char* programPath);
