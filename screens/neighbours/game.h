// What the game screens use of the program's save and load driver, which the
// game provides.
#pragma once

#include <cstdint>
#include <string>

// Writes the whole state into a slot. A file that cannot be written throws
// nothing: the message for the player is returned (empty when the game was
// saved). Any other failure throws GameError "Writing saved game".
std::string writeSavedGameInPlay(int16_t slot, const char* description);
// Tears the game state down, and restores it from a slot or from the
// new-game snapshot; a damaged file throws GameError "Reading saved game".
void clearGameState();
void readSavedGame(int16_t slot);
void readStartSnapshot();
