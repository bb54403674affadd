/*
 * Ties each chunk identifier to the functions that set up, write and read its module, in one table
 * fixed at compile time. A row's position serves twice: it gives the order of set-up and writing,
 * and it is the row's bit number in the set of loaded chunks. The `needs` masks are built from
 * `Row` through `bit`, while `chunkBit` finds the same bit from a row's address, so the enum and
 * the table must agree; the static assertions refuse a build where they do not. Callers get views
 * of the table or pointers into it, which stay valid for the whole run.
 */
#include "game/chunktable.h"

#include <array>

#include "actors/actorstate.h"
#include "core/files/savefile.h"
#include "core/time/calender.h"
#include "core/time/gameclock.h"
#include "core/time/timers.h"
#include "game/globals.h"
#include "magic/magicstate.h"
#include "media/speech/speech.h"
#include "motion/motionstate.h"
#include "objects/store/objectstate.h"
#include "screens/screenstate.h"
#include "script/scriptstate.h"
#include "world/display/vpal.h"
#include "world/worldstate.h"

namespace {

// Each value is the index of a row in `kChunks`. A new chunk goes in at the same place here, in
// `kChunks` and in the names of `rowsInOrder`; `kRowCount` stays last, as it sizes the table.
enum Row {
    kGLOB,
    kTIME,
    kCALE,
    kWRLD,
    kACTR,
    kOBJS,
    kBAND,
    kPLYR,
    kCNTR,
    kTAGS,
    kCYCL,
    kSDTA,
    kVASK,
    kMOTN,
    kTSTK,
    kTASK,
    kTACT,
    kSPCH,
    kAREG,
    kTIMR,
    kSENS,
    kACNT,
    kMISS,
    kFACT,
    kTMST,
    kSPEL,
    kAMAP,
    kUIST,
    kPALE,
    kCONT,
    kRowCount
};

// `kACTR` is 4, so its bit is 16; with `kOBJS`, 5, the mask is 16 | 32 = 48. A mask may name just
// the nearest need: `kPLYR` asks for `kBAND`, which itself asks for `kACTR`, so the actors are in
// by then too.
constexpr uint32_t bit(Row row) {
    return uint32_t(1) << row;
}

// Timers find their owners in the object store as well as the actor store,
// so they wait for both.
constexpr std::array<SavedChunk, kRowCount> kChunks = {{
    {chunkId("GLOB"), initGlobals, writeGlobalsChunk, readGlobalsChunk, 0, nullptr,
     "Globals not loaded"},
    {chunkId("TIME"), resetGameClock, writeClockChunk, readClockChunk, 0, nullptr,
     "Timer not loaded"},
    {chunkId("CALE"), resetCalender, writeCalenderChunk, readCalenderChunk, 0, nullptr,
     "Game calender not loaded"},
    {chunkId("WRLD"), initWorlds, saveWorlds, loadWorlds, 0, nullptr, "Worlds not loaded"},
    {chunkId("ACTR"), initActors, saveActors, loadActors, 0, nullptr, "Actors not loaded"},
    {chunkId("OBJS"), initObjects, saveObjects, loadObjects, 0, nullptr, "Objects not loaded"},
    {chunkId("BAND"), initBands, saveBands, loadBands, bit(kACTR), "Bands loaded prematurely",
     nullptr},
    {chunkId("PLYR"), initPlayerActors, savePlayerActors, loadPlayerActors, bit(kBAND),
     "PlayerActors loaded prematurely", "Player actors not loaded"},
    {chunkId("CNTR"), initCenterActor, saveCenterActor, loadCenterActor, 0, nullptr,
     "Center actor not loaded"},
    {chunkId("TAGS"), initActiveItemStates, saveActiveItemStates, loadActiveItemStates, 0, nullptr,
     "Active item states not loaded"},
    {chunkId("CYCL"), initTileCycling, saveTileCycling, loadTileCycling, 0, nullptr,
     "Tile cycling states not loaded"},
    {chunkId("SDTA"), reloadScriptData, saveScriptData, loadScriptData, 0, nullptr,
     "VASK data segment not loaded"},
    {chunkId("VASK"), initThreadList, saveThreads, loadThreads, 0, nullptr,
     "VASK threads not loaded"},
    {chunkId("MOTN"), initMotionTasks, saveMotionTasks, loadMotionTasks, bit(kACTR) | bit(kOBJS),
     "MotionTasks loaded prematurely", nullptr},
    {chunkId("TSTK"), initTaskStacks, saveTaskStacks, loadTaskStacks, bit(kACTR),
     "TaskStacks loaded prematurely", nullptr},
    {chunkId("TASK"), initTasks, saveTasks, loadTasks, bit(kTSTK), "Tasks loaded prematurely",
     nullptr},
    {chunkId("TACT"), initTileActivityTasks, saveTileActivityTasks, loadTileActivityTasks,
     bit(kWRLD), "TileActivityTasks loaded prematurely", nullptr},
    {chunkId("SPCH"), initSpeechTasks, saveSpeechTasks, loadSpeechTasks, bit(kACTR) | bit(kOBJS),
     "SpeechTasks loaded prematurely", nullptr},
    {chunkId("AREG"), initActiveRegions, saveActiveRegions, loadActiveRegions, 0, nullptr,
     "Active Regions not loaded"},
    {chunkId("TIMR"), initTimers, writeTimersChunk, readTimersChunk, bit(kACTR) | bit(kOBJS),
     "Timers loaded prematurely", nullptr},
    {chunkId("SENS"), initSensors, saveSensors, loadSensors, bit(kACTR),
     "Sensors loaded prematurely", nullptr},
    {chunkId("ACNT"), initActorCounts, saveActorCounts, loadActorCounts, 0, nullptr, nullptr},
    {chunkId("MISS"), clearActiveMissions, saveActiveMissions, loadActiveMissions, 0, nullptr,
     nullptr},
    {chunkId("FACT"), initFactionTallies, saveFactionTallies, loadFactionTallies, 0, nullptr,
     nullptr},
    {chunkId("TMST"), initTileModeState, saveTileModeState, loadTileModeState, bit(kACTR),
     "TileMode state loaded prematurely", nullptr},
    {chunkId("SPEL"), initActiveSpells, saveActiveSpells, loadActiveSpells, 0, nullptr, nullptr},
    {chunkId("AMAP"), initAutoMap, saveAutoMap, loadAutoMap, bit(kWRLD),
     "Auto map loaded prematurely", nullptr},
    {chunkId("UIST"), initUIState, saveUIState, loadUIState, bit(kPLYR),
     "UI state loaded prematurely", nullptr},
    {chunkId("PALE"), initPaletteState, savePaletteState, loadPaletteState, 0, nullptr, nullptr},
    {chunkId("CONT"), initContainerNodes, saveContainerNodes, loadContainerNodes, bit(kOBJS),
     "ContainerNodes loaded prematurely", nullptr},
}};
// Shifting a 32-bit value by 32 or more is undefined, so the last row may be number 31 at most.
static_assert(kRowCount <= 32, "the loaded-chunk set has 32 bits");

// The rows stand in the order of their names in `Row`.
constexpr bool rowsInOrder() {
    constexpr char kNames[] =
        "GLOBTIMECALEWRLDACTROBJSBANDPLYRCNTRTAGSCYCLSDTAVASKMOTNTSTKTASKTACTSPCHAREGTIMR"
        "SENSACNTMISSFACTTMSTSPELAMAPUISTPALECONT";
    // A row moved in the table but not in the enum would give other rows' `needs` the wrong bits,
    // with nothing to show for it before a load went wrong.
    for (int row = 0; row < kRowCount; ++row) {
        // Four letters to a name: row 4 starts at letter 16, which is ACTR.
        const char* name = kNames + 4 * row;
        // The closing zero gives the array the five characters of a literal such as "ACTR", the
        // form in which the table calls `chunkId`.
        if (kChunks[size_t(row)].id != chunkId({name[0], name[1], name[2], name[3], '\0'}))
            return false;
    }
    return true;
}
static_assert(rowsInOrder());

// Objects are checked before actors, unlike the order of the table.
constexpr std::array<const SavedChunk*, 13> kRequired = {
    &kChunks[kGLOB], &kChunks[kTIME], &kChunks[kCALE], &kChunks[kWRLD], &kChunks[kOBJS],
    &kChunks[kACTR], &kChunks[kPLYR], &kChunks[kCNTR], &kChunks[kTAGS], &kChunks[kCYCL],
    &kChunks[kSDTA], &kChunks[kVASK], &kChunks[kAREG],
};

}  // namespace

// A new game walks this to set up every module, a save to write every chunk, and a load to set up
// the modules whose chunks the file lacked.
std::span<const SavedChunk> savedChunks() {
    return kChunks;
}

// The load skips a chunk for which this returns null, so an unknown chunk in a file does no harm
// to the rest.
const SavedChunk* findSavedChunk(uint32_t id) {
    for (const SavedChunk& row : kChunks)
        if (row.id == id)
            return &row;
    return nullptr;
}

// `row` must be an element of the table itself, not a copy, because its index comes from its
// address: the row of `kOBJS` lies 5 places in and gives 32.
uint32_t chunkBit(const SavedChunk& row) {
    return uint32_t(1) << (&row - kChunks.data());
}

// These are the rows that have a `missingText`, which the load throws when the chunk is absent; a
// row given such a text belongs in `kRequired` as well. BAND is not among them, yet a file without
// it is still refused, since PLYR needs it.
std::span<const SavedChunk* const> requiredChunks() {
    return kRequired;
}
