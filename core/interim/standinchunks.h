// Stand-in helpers for the chunks of modules not built yet: a chunk of fixed
// size kept as plain bytes, and an empty chunk that keeps a required chunk's
// place in a saved game.
#pragma once

#include <cstdint>

#include "core/errors/errors.h"
#include "core/files/savefile.h"

inline void writeEmptyChunk(SaveGameWriter& writer, uint32_t id) {
    writer.putChunk(id, nullptr, 0);
}

inline void readFixedChunk(SaveGameReader& saveGame, void* bytes, uint32_t size) {
    VERIFY(saveGame.getChunkSize() == size);
    saveGame.read(bytes, size);
}
