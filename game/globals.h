// The global-state chunk GLOB: the switches and positions of other modules
// that a saved game keeps with the main module. Their owners change them
// during play; this module only sets them for a new game, saves them and
// restores them.
#pragma once

#include <cstdint>

class SaveGameReader;
class SaveGameWriter;

constexpr uint32_t kGlobalsChunkSize = 24;

// New game: every field 0, party banding on.
void initGlobals();
void writeGlobalsChunk(SaveGameWriter& writer);
void readGlobalsChunk(SaveGameReader& saveGame);
