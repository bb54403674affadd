// The control panel's part of the game state (chunk UIST): which view the
// strip shows and which brother the individual view holds.
#include "core/files/archive.h"
#include "core/files/savefile.h"
#include "objects/store/references.h"
#include "screens/dialogs/statusline.h"
#include "screens/panel/controlpanel.h"
#include "screens/screenstate.h"
#include "world/neighbours/screens.h"

namespace {

constexpr uint32_t kUIStateSize = 4;

constexpr const char* kNoBuffer = "Unable to allocate UI state archive buffer";

struct UIState {
    int16_t active;
    int16_t brother;
};

// A saved value out of range would index past the brothers' controls, so
// the reader refuses it as a damaged game.
void describeUIState(ChunkIO& io, UIState& state) {
    io.field(state.active);
    state.brother = io.ref(FieldKind::PlayerSlot, state.brother);
    io.require(state.active == 0 || state.active == 1);
    io.require(state.brother >= 0 && state.brother < playerActors);
}

}  // namespace

void initUIState() {
    indivViewActive = 0;
    indivBrother = 0;
}

void saveUIState(SaveGameWriter& writer) {
    UIState state = {indivViewActive, indivBrother};
    saveChunk(writer, chunkId("UIST"), kNoBuffer, [&](ChunkIO& io) { describeUIState(io, state); });
}

void loadUIState(SaveGameReader& saveGame) {
    UIState state = {};
    loadChunk(saveGame, kUIStateSize, kNoBuffer, [&](ChunkIO& io) { describeUIState(io, state); });
    indivViewActive = state.active;
    indivBrother = state.brother;
    updateAllUserControls();
}

void cleanupUIState() {
    if (statusLine)
        statusLine->clear();
}
