#include "game/saveload.h"

#include <string>
#include <vector>

#include "actors/actorstate.h"
#include "core/errors/errbase.h"
#include "core/errors/errors.h"
#include "core/files/archive.h"
#include "core/files/savefile.h"
#include "core/time/gameclock.h"
#include "core/time/timers.h"
#include "game/chunktable.h"
#include "game/loadchecks.h"
#include "magic/magicstate.h"
#include "media/speech/speech.h"
#include "motion/motionstate.h"
#include "objects/grabinfo.h"
#include "objects/store/objectstate.h"
#include "screens/neighbours/game.h"
#include "screens/screenstate.h"
#include "script/scriptstate.h"
#include "world/view/pointerstate.h"
#include "world/worldstate.h"

namespace {

// The game clock paused for a scope, resumed however the scope ends.
struct ClockPause {
    ClockPause() { pauseGameClock(); }
    ~ClockPause() { resumeGameClock(); }
    ClockPause(const ClockPause&) = delete;
    ClockPause& operator=(const ClockPause&) = delete;
};

constexpr int8_t kReadingSavedGame = 32;
constexpr int8_t kWritingSavedGame = 33;

// Reads every chunk of the file; the set of chunks read.
uint32_t readChunks(SaveGameReader& reader) {
    uint32_t loaded = 0;
    uint32_t id, size;
    for (bool more = reader.seekFirstChunk(id, size); more; more = reader.seekNextChunk(id, size)) {
        const SavedChunk* row = findSavedChunk(id);
        if (!row)
            continue;
        if ((loaded & row->needs) != row->needs)
            throw EngineError("%s", row->prematureText);
        // A store read a second time would be built over the first.
        if (loaded & chunkBit(*row))
            throw SaveGameReadError("Error reading save game data");
        row->read(reader);
        loaded |= chunkBit(*row);
    }
    // The regions meet the sectors' counts once both are in, whichever of the
    // two the file holds first.
    const auto has = [loaded](uint32_t id) {
        return (loaded & chunkBit(*findSavedChunk(id))) != 0;
    };
    if (has(chunkId("WRLD")) && has(chunkId("AREG")) && !activeRegionsAgreeWithSectors())
        badSavedChunk();
    if (!motionsAgreeWithObjects())
        badSavedChunk();
    return loaded;
}

// The report of code 32. Its reason line is the system's error only when a
// system call failed; the error number left over from some earlier call
// would name a reason for a file that opened and is merely damaged.
[[noreturn]] void refuseSavedGame(int systemError) {
    setLibraryErrorNumber(systemError);
    throw GameError(kReadingSavedGame, "Reading saved game");
}

// The fields the last save held, which a save the game made by itself
// never needs: a writer that stores what the load refuses.
std::vector<HeldField> lastSaveHolds;

void writeChunks(int16_t slot, const char* description) {
    lastSaveHolds.clear();
    LoadRuleHolds holds;
    SaveGameWriter writer(slot, description);
    for (const SavedChunk& row : savedChunks()) {
        holds.beginChunk(row.id);
        row.write(writer);
    }
    writer.commit();
    lastSaveHolds = holds.held();
}

// The report of code 33 with its reason on the second line, as the game's
// error reports give a library text: the run-time library's text, else the
// writer's own, which then leaves the engine's buffer, as the failure is
// dealt with.
std::string saveFailureText(const SaveGameWriteError& error) {
    const std::string reason =
        error.libraryError ? libraryErrorText(error.libraryError) : MessageBufferText();
    ClearMessageBuffer();
    return std::string(gameErrorText(kWritingSavedGame)) + "\n(" + reason + ")";
}

}  // namespace

// A new game that cannot be built (a damaged data file) leaves none of its
// stores behind: their memory goes with the heap when the start is undone.
void startNewGameState() {
    pauseGameClock();
    try {
        for (const SavedChunk& row : savedChunks())
            row.init();
    } catch (...) {
        clearGameState();
        resumeGameClock();
        throw;
    }
    resumeGameClock();
}

void clearGameState() {
    // The pointer lets go of what it holds while its store is still there:
    // a pointer to it would outlive the store, and a press after a load
    // would use or drop an object of the game gone.
    mouseInfo.replaceObject();
    // Nor may an order the pointer gave in it: a walk clicked just before a
    // load would walk the brother the load set down.
    endPointerOrders();
    cleanupContainerNodes();
    cleanupUIState();
    cleanupActiveSpells();
    cleanupActorCounts();
    cleanupSensors();
    cleanupTimers();
    cleanupSpeechTasks();
    cleanupTileActivityTasks();
    cleanupTasks();
    cleanupTaskStacks();
    cleanupMotionTasks();
    cleanupThreads();
    cleanupTileCycling();
    cleanupActiveItemStates();
    cleanupPlayerActors();
    cleanupBands();
    cleanupObjects();
    cleanupActors();
    cleanupWorlds();
}

void writeSavedGame(int16_t slot, const char* description) {
    pauseGameClock();
    try {
        writeChunks(slot, description);
    } catch (...) {
        // The run ends on the report, so the clock stays paused.
        throw GameError(kWritingSavedGame, "Writing saved game");
    }
    resumeGameClock();
}

std::string writeSavedGameInPlay(int16_t slot, const char* description) {
    pauseGameClock();
    std::string failure;
    try {
        writeChunks(slot, description);
    } catch (const SaveGameWriteError& error) {
        // The running game is whole: ending the run on the report would lose
        // everything since the last save for a file that could not be made.
        failure = saveFailureText(error);
    } catch (...) {
        throw GameError(kWritingSavedGame, "Writing saved game");
    }
    resumeGameClock();
    return failure;
}

void readSavedGame(int16_t slot) {
    // The clock stands still while the file is read and runs again after,
    // whether the load succeeds or is refused: the game that handles a
    // refusal finds the clock as it was.
    const ClockPause paused;
    // Nothing of the running game may outlive the load: a module whose chunk
    // the file lacks must start afresh, not carry on the previous game.
    clearGameState();
    // The ids and places the chunks hold are checked by their kinds once all
    // of them are in and the file has every chunk it needs; so are the
    // actors' bands, which a file may lack or hold empty.
    DeferredFieldChecks checks;
    uint32_t loaded;
    try {
        SaveGameReader reader(slot);
        loaded = readChunks(reader);
    } catch (const SaveGameReadError& error) {
        refuseSavedGame(error.libraryError);
    } catch (...) {
        refuseSavedGame(0);
    }
    for (const SavedChunk* row : requiredChunks())
        if (!(loaded & chunkBit(*row)))
            throw EngineError("%s", row->missingText);
    if (!deferredChecksPass(checks) || !bandsAgreeWithActors())
        refuseSavedGame(0);
    for (const SavedChunk& row : savedChunks())
        if (!(loaded & chunkBit(row)))
            row.init();
}

std::span<const HeldField> fieldsHeldInLastSave() {
    return lastSaveHolds;
}

void readStartSnapshot() {
    readSavedGame(kStartSnapshotSlot);
}
