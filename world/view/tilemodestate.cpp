// The tile mode's state and its chunk TMST: the fight flags, and the
// calendar at the last noted fight only when a fight was noted.
#include <cstdint>

#include "core/errors/errors.h"
#include "core/files/archive.h"
#include "core/files/savefile.h"
#include "core/services/world.h"
#include "world/view/pointerstate.h"
#include "world/view/tilemode.h"
#include "world/worldstate.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "tilemode"

int16_t uiKeysEnabled = 1;
Countdown worldStepCountdown;
int32_t worldStepCount = 0;
int16_t worldStepSuspended = 0;
int32_t taskUpdateCounter = 3;
int16_t combatActive = 0;
int16_t combatPaused = 0;
int16_t lastFightNoted = 0;
Calender lastFightTime = {};
int16_t hostilesNear = 0;
uint8_t lastKey = 0;
MapViewArea* mapViewArea = nullptr;

namespace {

constexpr uint32_t kFlagBytes = 6;

}  // namespace

void resetTileModeState() {
    uiKeysEnabled = 1;
    worldStepCountdown = {};
    worldStepCount = 0;
    worldStepSuspended = 0;
    taskUpdateCounter = 3;
    combatActive = combatPaused = 0;
    lastFightNoted = 0;
    lastFightTime = {};
    hostilesNear = 0;
    lastKey = 0;
    resetPointerState();
}

int16_t enableUIKeys(int16_t on) {
    const int16_t was = uiKeysEnabled;
    uiKeysEnabled = on;
    return was;
}

// A script's suspension of the world step outlives a new game.
void initTileModeState() {
    VERIFY(uiKeysEnabled);
    lastFightNoted = combatActive = combatPaused = 0;
}

namespace {

struct TileModeState {
    int16_t noted, active, paused;
    Calender fightTime;
};

// The three flags, then the last fight's time when one is noted.
void describeTileModeState(ChunkIO& io, TileModeState& s) {
    io.field(s.noted);
    io.field(s.active);
    io.field(s.paused);
    if (s.noted)
        describeCalender(io, s.fightTime);
}

}  // namespace

void saveTileModeState(SaveGameWriter& writer) {
    VERIFY(uiKeysEnabled);
    TileModeState state{lastFightNoted, combatActive, combatPaused, lastFightTime};
    uint8_t bytes[kFlagBytes + kCalenderBytes];
    ChunkWriter out({bytes, sizeof bytes});
    describeTileModeState(out, state);
    writer.putChunk(chunkId("TMST"), bytes, static_cast<uint32_t>(out.stream().written()));
}

// The chunk's size must agree with its fight flag. Loading neither pauses
// nor resumes the world: the next world step brings the pause in line with
// the centre actor.
void loadTileModeState(SaveGameReader& saveGame) {
    VERIFY(uiKeysEnabled);
    TileModeState state{0, 0, 0, lastFightTime};
    loadChunk(saveGame, ArchiveBuffer::kAnySize, nullptr,
              [&](ChunkIO& io) { describeTileModeState(io, state); });
    lastFightNoted = state.noted;
    combatActive = state.active;
    combatPaused = state.paused;
    lastFightTime = state.fightTime;
    worldStepSuspended = 0;
}
