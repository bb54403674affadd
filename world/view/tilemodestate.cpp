// The tile mode's state and its chunk TMST: the fight flags, and the
// calendar at the last noted fight only when a fight was noted.
#include <cstdint>

#include "core/errors/errors.h"
#include "core/files/bytestream.h"
#include "core/files/savefile.h"
#include "core/services/world.h"
#include "objects/store/archive.h"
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

void saveTileModeState(SaveGameWriter& writer) {
    VERIFY(uiKeysEnabled);
    uint8_t bytes[kFlagBytes + kCalenderBytes];
    ByteWriter out(bytes, sizeof bytes);
    out.u16(uint16_t(lastFightNoted));
    out.u16(uint16_t(combatActive));
    out.u16(uint16_t(combatPaused));
    if (lastFightNoted)
        putCalender(out, lastFightTime);
    writer.putChunk(chunkId("TMST"), bytes, lastFightNoted ? sizeof bytes : kFlagBytes);
}

// The chunk's size must agree with its fight flag. Loading neither pauses
// nor resumes the world: the next world step brings the pause in line with
// the centre actor.
void loadTileModeState(SaveGameReader& saveGame) {
    VERIFY(uiKeysEnabled);
    ArchiveBuffer buffer(saveGame);
    ByteReader in(buffer.data(), buffer.size());
    const int16_t noted = in.s16();
    const int16_t active = in.s16();
    const int16_t paused = in.s16();
    const uint32_t expected = noted ? kFlagBytes + kCalenderBytes : kFlagBytes;
    if (!in.ok() || buffer.size() != expected)
        badSavedChunk();
    const Calender fightTime = noted ? getCalender(in) : lastFightTime;
    lastFightNoted = noted;
    combatActive = active;
    combatPaused = paused;
    lastFightTime = fightTime;
    worldStepSuspended = 0;
}
