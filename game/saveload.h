// The save and load driver: builds the state of a new game in every module,
// writes it into a saved game chunk by chunk, reads it back and tears it
// down. The game clock stands still while any of these runs.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/files/chunkfields.h"

// Builds the state of a new game in every subsystem.
void startNewGameState();
// Tears the game state down.
void clearGameState();
// Writes the whole state into a slot. A failure throws GameError code 33
// ("Writing saved game") and leaves the slot's previous save as it was.
void writeSavedGame(int16_t slot, const char* description);
// The same for the player's save in play. A file that cannot be written (a
// full disc, a folder in the slot's place) throws nothing: the clock runs
// again and the message for the player is returned, "A saved game file could
// not be written" and the reason in brackets on a line of its own; empty when
// the game was saved. Any other failure throws as above.
std::string writeSavedGameInPlay(int16_t slot, const char* description);
// Tears the running game down and restores the state from a slot. A module
// whose chunk the file lacks starts as in a new game. A damaged file throws
// GameError code 32 ("Reading saved game"); a file without a required chunk
// throws EngineError with that chunk's text. A refused load leaves the clock
// as it found it.
void readSavedGame(int16_t slot);
// The fields that the last save written whole wrote otherwise than the game
// held them, so that its load accepts them: a place off the map its load
// checks it against, held onto it, and an id that names no record of its
// kind, written as none. In play nothing tells of them; a save the game made
// by itself that needed one shows a writer that stores what the load
// refuses, and the suite's sweeps fail on it (describeHeldFields names them).
std::span<const HeldField> fieldsHeldInLastSave();
void readStartSnapshot();
// Keeps the start snapshot current: writes it when it is missing, older than
// the program file, or damaged so that it could not be loaded. The program
// is `programPath` when that names a file, else the running executable
// (argv[0] may be a bare name found through the search path). A snapshot
// that cannot be written throws as writeSavedGame does.
void writeStartSnapshot(const char* programPath);
