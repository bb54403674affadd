// Stand-in for the game screens' game state until they land: UIST keeps its
// two 16-bit values (the new game's: 0 and 0).
#include <cstdint>

#include "core/files/chunkio.h"
#include "core/interim/standinchunks.h"
#include "screens/screenstate.h"

namespace {
int16_t uiState[2] = {0, 0};
}  // namespace

void initUIState() {
    uiState[0] = uiState[1] = 0;
}
void saveUIState(SaveGameWriter& writer) {
    uint8_t bytes[4];
    ChunkWriter out({bytes, sizeof bytes});
    out.array(uiState);
    writer.putChunk(chunkId("UIST"), bytes, sizeof bytes);
}
void loadUIState(SaveGameReader& saveGame) {
    uint8_t bytes[4];
    readFixedChunk(saveGame, bytes, sizeof bytes);
    ChunkReader in({bytes, sizeof bytes});
    in.array(uiState);
}
void cleanupUIState() {}
