// The table of the game state's modules, one row for each chunk of a saved
// game, in the order in which chunks are written. The same order is the
// order of the new-game set-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class SaveGameReader;
class SaveGameWriter;

struct SavedChunk {
    uint32_t id;
    // The module's new-game set-up, chunk writer and chunk reader.
    void (*init)();
    void (*write)(SaveGameWriter& writer);
    void (*read)(SaveGameReader& saveGame);
    // The chunks that must be loaded before this one, as bits of the
    // loaded-chunk set (bit n is row n), and the text when one is not.
    uint32_t needs;
    const char* prematureText;
    // The text when a saved game lacks this chunk; null when it is optional.
    const char* missingText;
};

std::span<const SavedChunk> savedChunks();
// The row of a chunk identifier; null when the table has none.
const SavedChunk* findSavedChunk(uint32_t id);
// The bit of a row in the loaded-chunk set.
uint32_t chunkBit(const SavedChunk& row);
// The required chunks in the order in which a load checks them.
std::span<const SavedChunk* const> requiredChunks();
