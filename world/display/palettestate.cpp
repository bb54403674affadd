// The palette state of a saved game, chunk PALE: the current palette and the
// fade that runs, so that a game loaded in the middle of a fade goes on with
// it.
#include "core/errors/errors.h"
#include "core/files/chunkio.h"
#include "core/files/savefile.h"
#include "world/display/vpal.h"

namespace {

// Current, source and target palettes, then the start and the duration.
constexpr uint32_t kPaletteChunkSize = 3 * kPaletteBytes + 4 + 4;
static_assert(kPaletteChunkSize == 2312);

void describePalettes(ChunkIO& io) {
    io.bytes(currentPalette, kPaletteBytes);
    io.bytes(fadeSource, kPaletteBytes);
    io.bytes(fadeTarget, kPaletteBytes);
    io.field(fadeStart);
    io.field(fadeDuration);
}

}  // namespace

void initPaletteState() {
    fadeStart = 0;
    fadeDuration = 0;
}

void savePaletteState(SaveGameWriter& writer) {
    uint8_t bytes[kPaletteChunkSize];
    ChunkWriter out({bytes, sizeof bytes});
    describePalettes(out);
    writer.putChunk(chunkId("PALE"), bytes, sizeof bytes);
}

void loadPaletteState(SaveGameReader& saveGame) {
    // Any other size would leave part of the state unread, or read past it.
    VERIFY(saveGame.getChunkSize() == kPaletteChunkSize);
    uint8_t bytes[kPaletteChunkSize];
    saveGame.read(bytes, sizeof bytes);
    ChunkReader in({bytes, sizeof bytes}, saveGame.getChunkID());
    describePalettes(in);
    applyPalette();
}
