// The program: reads the command line, starts the machine's host, runs the
// initialisation tower and turns the main loop until the game stops.
#include <cstdlib>
#include <memory>

#include "core/errors/errors.h"
#include "core/errors/msgout.h"
#include "core/files/cmdline.h"
#include "core/files/datafolder.h"
#include "core/mainloop.h"
#include "core/platform/host.h"
#include "core/platform/machine.h"
#include "core/platform/videocard.h"
#include "core/services/display.h"
#include "core/tower.h"
#include "game/saveload.h"
#include "game/towersteps.h"
#include "host/select.h"
#include "world/display/display.h"

namespace {

constexpr const char* kUsage =
    "Syntax : QZV2 [/M bbbb] \n  /M : have the game run in a heap of size 'bbbb' (in bytes)\n";

// Built before main, so it is destroyed only after the exit handlers that
// main registers, the tower's terms among them, have run.
std::unique_ptr<host::Host> machineHost;

bool readCommandLine(int argc, char** argv) {
    TextPromptOutput console;
    try {
        processCommandLine(argc, argv);
        return true;
    } catch (...) {
        console.print("%s", kUsage);
        return false;
    }
}

// What main does when an exception reaches it: the screen goes black and
// the run has failed.
void failRun() {
    blackOutDisplay();
    runSucceeded = 0;
}

}  // namespace

int main(int argc, char** argv) {
    disableDisplay();
    std::atexit(shutdownInitTower);
    if (!readCommandLine(argc, argv) || !chooseDataFolder(QZV2_BUILT_PROGRAM, QZV2_BUILT_DEMO)) {
        exitWithFailure();
        return 255;
    }

    machineHost = host::createFromEnvironment();
    if (!machineHost) {
        exitWithFailure();
        return 255;
    }
    host::setCurrent(machineHost.get());
    initMachine();
    // Written as the run ends, before the exit handlers run the tower's
    // terms, which close the screen. A screenshot asked for and not written
    // fails the run.
    setExitOutputs([] {
        PresentVideoNow();
        const bool shot = host::writeFinalScreenshot();
        host::writeFinalAudio();
        return shot;
    });

    try {
        // A fatal report during the start-up has already failed the run.
        const bool built = runInitTower();
        runSucceeded = static_cast<int16_t>(built && runSucceeded);
        if (runSucceeded) {
            if (displayEnabled())
                runDisplayFrame();
            writeStartSnapshot(argv[0]);
            gameStarted = 1;
            while (gameRunning)
                runMainLoopPass();
        }
    } catch (GameError& error) {
        if (!error.reported) {
            printToMessager("%s", error.text);
            error.reported = 1;
        }
        failRun();
    } catch (...) {
        // EngineError, whose text stays in the engine message buffer, and any
        // other exception alike.
        failRun();
    }

    returnToProgramDirectory();
    if (runSucceeded)
        exitWithSuccess();
    else
        exitWithFailure();
    return runSucceeded ? 0 : 255;
}
