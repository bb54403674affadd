// The palette state of a saved game, chunk PALE: the current palette and the
// fade that runs, so that a game loaded in the middle of a fade goes on with
// it.
#include "core/errors/errors.h"
#include "core/files/bytestream.h"
#include "core/files/savefile.h"
#include "world/display/vpal.h"

namespace {

// Current, source and target palettes, then the start and the duration.
constexpr uint32_t kPaletteChunkSize = 3 * kPaletteBytes + 4 + 4;
static_assert(kPaletteChunkSize == 2312);

}  // namespace

void initPaletteState() {
    fadeStart = 0;
    fadeDuration = 0;
}

void savePaletteState(SaveGameWriter& writer) {
    uint8_t bytes[kPaletteChunkSize];
    ByteWriter out(bytes, sizeof bytes);
    out.bytes(currentPalette, kPaletteBytes);
    out.bytes(fadeSource, kPaletteBytes);
    out.bytes(fadeTarget, kPaletteBytes);
    out.u32(uint32_t(fadeStart));
    out.u32(uint32_t(fadeDuration));
    writer.putChunk(chunkId("PALE"), bytes, sizeof bytes);
}

void loadPaletteState(SaveGameReader& saveGame) {
    // Any other size would leave part of the state unread, or read past it.
    VERIFY(saveGame.getChunkSize() == kPaletteChunkSize);
    uint8_t bytes[kPaletteChunkSize];
    saveGame.read(bytes, sizeof bytes);
    ByteReader in(bytes, sizeof bytes);
    in.bytes(currentPalette, kPaletteBytes);
    in.bytes(fadeSource, kPaletteBytes);
    in.bytes(fadeTarget, kPaletteBytes);
    fadeStart = static_cast<int32_t>(in.u32());
    fadeDuration = static_cast<int32_t>(in.u32());
    applyPalette();
}
