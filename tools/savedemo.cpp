// savedemo DIR OUT STEPS: starts a new game of the game in folder DIR on the
// headless host and writes its saved games into folder OUT: 001.SAV as the
// new game stands, 002.SAV after STEPS world steps of play, and 003.SAV
// written again from 002.SAV once loaded, which a faithful load and save
// leave equal to it. The random source is seeded and the host's clock moves
// only when told, so the same build writes the same bytes on every run; two
// builds that play alike write the same files. The saves are made in the
// game's own folder of saved games and moved to OUT. The game's messages go
// to the standard error stream, as the program's do.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "core/platform/dospath.h"
#include "core/platform/machine.h"
#include "core/random.h"
#include "core/time/gameclock.h"
#include "game/saveload.h"
#include "host/headless/headlesshost.h"
#include "motion/motionstate.h"
#include "tools/lib/world/newgame.h"
#include "world/view/mapview.h"
#include "world/view/tilemode.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kSeed = 1;
constexpr int16_t kSlots[] = {1, 2, 3};
// A step follows every eighth tick, unless a script holds the world still:
// past this many ticks for each step asked for, the play gives up.
constexpr uint32_t kTicksPerStepLimit = 64;

// Frames of the tile mode, a frame a tick followed by the display frame's
// path search and the host's pass, until `steps` world steps have run.
void play(host::HeadlessHost& machine, long steps) {
    const int32_t last = worldStepCount + int32_t(steps);
    const uint32_t limit = gameTime + uint32_t(steps) * kTicksPerStepLimit;
    for (uint32_t tick = gameTime + 1; worldStepCount < last; ++tick) {
        if (tick > limit)
            throw std::runtime_error("the world stopped stepping");
        gameTime = tick;
        tileModeFrame();
        runPathFinder();
        machine.endPass(false);
    }
}

void saveGames(host::HeadlessHost& machine, long steps) {
    if (!allocTileDrawMap())
        throw std::runtime_error("no room for the view's buffer");
    writeSavedGame(kSlots[0], "new game");
    play(machine, steps);
    writeSavedGame(kSlots[1], "played");
    readSavedGame(kSlots[1]);
    writeSavedGame(kSlots[2], "played");
    freeTileDrawMap();
}

// Moves the slots' files from the game's folder of saved games into `out`,
// so that the game's folder is left as it was.
void moveSaves(const fs::path& out) {
    for (int16_t slot : kSlots) {
        const fs::path made = hostPath(saveFileName(slot));
        fs::copy_file(made, out / made.filename(), fs::copy_options::overwrite_existing);
        fs::remove(made);
    }
}

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    const long steps = argc == 4 ? std::strtol(argv[3], &end, 10) : -1;
    if (argc != 4 || end == argv[3] || *end != '\0' || steps < 0 || steps > 100000) {
        std::fprintf(stderr, "usage: savedemo DIR OUT STEPS\n");
        return 2;
    }
    try {
        const fs::path out = fs::absolute(argv[2]);
        fs::create_directories(out);
        fs::current_path(argv[1]);
        host::HeadlessHost machine;
        host::setCurrent(&machine);
        initMachine();
        {
            qzv2::srand(kSeed);
            NewGame game;
            saveGames(machine, steps);
        }
        host::setCurrent(nullptr);
        moveSaves(out);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "savedemo: %s\n", error.what());
        return 1;
    } catch (const EngineError&) {
        std::fprintf(stderr, "savedemo: the game failed\n");
        return 1;
    }
    return 0;
}
