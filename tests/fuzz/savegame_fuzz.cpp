// Fuzzes the load of whole saved games: the driver's chunk order and
// required chunks, and every chunk reader it calls. Each input is the file
// of a slot, loaded as a load in play does: over the start-up of the demo
// world and a new game, so that every chunk reader finds the stores it
// fills, with the play screen and the map view up. A load either succeeds or
// fails with the engine's errors. What a load lets through must run and be
// torn down: after a load that succeeds, the load ends as the game's load
// ends (the map view and the screen drawn again, the control panel and the
// enchantment indicator brought up to date), the game plays on for several
// world steps with the clock running (the actors' tasks, the spells in
// flight stepped and drawn, the sensors checked), and last its state is
// cleared as the next load clears it. An engine error there (a failed check)
// ends the run with its text. A fatal report, in the load or after it, is a
// finding (scratch.h): the machine has no input, so the report's requester
// ends at once instead of waiting for an answer.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "actors/party/player.h"
#include "core/errors/errors.h"
#include "core/errors/msgout.h"
#include "core/files/settings.h"
#include "core/gamemode.h"
#include "core/mainloop.h"
#include "core/services/display.h"
#include "core/services/screens.h"
#include "core/services/world.h"
#include "core/time/gameclock.h"
#include "game/saveload.h"
#include "magic/speldata.h"
#include "objects/store/objectstate.h"
#include "objects/updates/sensors.h"
#include "screens/dialogs/optionsdialog.h"
#include "screens/panel/enchantindicator.h"
#include "tests/fuzz/fuzzgame.h"
#include "tests/fuzz/fuzzreach.h"
#include "world/display/display.h"
#include "world/neighbours/screens.h"
#include "world/view/mapview.h"
#include "world/view/tilemode.h"

namespace {

constexpr int16_t kSlot = 7;
// The display frames played after a load, each a world step: the actors'
// tasks follow every fourth, every sensor is checked twice.
constexpr int kFrames = 12;

constexpr const char* kPlayed = "a loaded game played on and cleared";
constexpr const char* kSpellStepped = "a loaded spell stepped and drawn";
constexpr const char* kEnchanted = "the centre brother's enchantments shown";
constexpr const char* kSensed = "a loaded sensor that finds what it seeks";
const FuzzPromises promises{kPlayed, kSpellStepped, kEnchanted, kSensed};

// Each input is a run of its own. The message box of a failed load ends its
// run: the display blacked out, and the interface's drawing with it, the
// loops stopped and the error text noted. All of that is put back, and the
// drawing turned on as the first frame of play turns it on. The clock runs,
// whatever the input before left it.
void startRun() {
    while (gameTime.paused())
        resumeGameClock();
    errorTextWritten = 0;
    messageBufferSilenced = 0;
    setDisplayFlags(kDisplayBlackedOut, 1);
    enableUIDrawing();
    gameRunning = 1;
}

// The end of a load in play, as the load dialog ends it.
void endLoad() {
    showLoadedGame();
    refreshFullScreen();
    refreshDisplay();
}

bool sensorFinds() {
    for (Sensor* sensor = firstSensor(); sensor; sensor = nextSensor(sensor)) {
        ObjectID sensed;
        if (sensor->check(sensed, senseFlagsOf(sensor->getObject())))
            return true;
    }
    return false;
}

// The marks of what the loaded game holds that its frames then reach.
std::vector<const char*> marksOfLoaded() {
    std::vector<const char*> marks;
    if (activeSpells.count > 0)
        marks.push_back(kSpellStepped);
    if (enchantmentSlotsOf(getPlayerActorAddress(getCenterActorPlayerID())->getActor()) !=
        EnchantmentSlots{})
        marks.push_back(kEnchanted);
    if (sensorFinds())
        marks.push_back(kSensed);
    return marks;
}

// The frames of play, each with a world step, until the run ends.
void play() {
    for (int frame = 0; frame < kFrames && gameRunning; ++frame) {
        gameTime = uint32_t(gameTime) + kWorldStepTicks + 1;
        runDisplayFrame();
    }
}

// The start of the next load: the screen as it stands, the interface's
// drawing off, the game state cleared.
void clearLoadedGame() {
    refreshDisplay();
    disableUIDrawing();
    clearGameState();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startDemoPlayScreen();
    const FuzzInput input = startFuzzInput();
    startRun();
    if (std::FILE* file = std::fopen("007.SAV", "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    try {
        readSavedGame(kSlot);
    } catch (const EngineError&) {
        return 0;
    }
    // The engine's messages are held, so that a failure's text can be shown.
    SetMessageBuffering(true);
    ClearMessageBuffer();
    std::vector<const char*> marks;
    try {
        endLoad();
        marks = marksOfLoaded();
        play();
        clearLoadedGame();
    } catch (const EngineError&) {
        std::fprintf(stderr, "a saved game that loads fails in play: %s\n", MessageBufferText());
        std::abort();
    }
    fuzzReached(kPlayed);
    for (const char* mark : marks)
        fuzzReached(mark);
    return 0;
}
