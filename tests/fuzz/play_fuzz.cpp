// Fuzzes play: each input is a player's actions (played_actions.h) played
// headless into the demo game from one of its play states, from the
// brothers at the map's corner or from Fenwic among the trunks: clicks, held
// presses, double clicks and drags anywhere in the frame (past the map's
// edge too, onto the map and onto the panel), keys of the play screen, its
// windows and the options dialog, waits, and at the points the input
// chooses a save of the game and a load of that save; a save and load end
// every input. The game's own save refused by its load or needing a field
// held so that its load accepts it (the field is named), a save not written,
// an engine error in play or a fatal report is a finding, and so is a
// signal. Each input starts from its state's save, with the clock running,
// the random source seeded afresh, the pointer's buttons up and what the
// inputs before it left outside the game cleared, so that it ends in the
// same save alone and after any others (the seed replay checks it in both
// orders). The states are saved before the first input, under the guard of
// an input (the suite's replay of the seeds calls no initializer: its first
// input saves them); the passes of an input's load are no player's and are
// not watched. The seeds must reach actions saved and loaded after, a save
// and load between actions, a take, a drag, a cast, the save dialog's own
// Save and Load, the automap and a walk through the house's doorway that
// carries a brother along.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <span>
#include <string>

#include "core/files/settings.h"
#include "core/gamemode.h"
#include "core/services/display.h"
#include "core/services/screens.h"
#include "core/services/world.h"
#include "tests/fuzz/fuzzgame.h"
#include "tests/fuzz/fuzzreach.h"
#include "tests/support/demo/played_actions.h"
#include "world/display/display.h"
#include "world/neighbours/screens.h"
#include "world/view/tilemode.h"

namespace {

constexpr const char* kPlayed = "actions played and the game saved and loaded after them";
constexpr const char* kSavedBetween = "a save and load between actions";
// What a player gets to, by the player's marks.
constexpr const char* kReachMarks[] = {"an object taken",
                                       "a taken object dragged elsewhere",
                                       "a brother's cast",
                                       "the save dialog's own Save",
                                       "the save dialog's own Load",
                                       "the automap",
                                       "a brother carried through a doorway into another world",
                                       "a brother carried along with the centre brother"};
static_assert(std::size(kReachMarks) == size_t(PlayReach::count));
const FuzzPromises promises{kPlayed,        kSavedBetween,  kReachMarks[0], kReachMarks[1],
                            kReachMarks[2], kReachMarks[3], kReachMarks[4], kReachMarks[5],
                            kReachMarks[6], kReachMarks[7]};

// A new game on the start-up, made once, whose saves are in the scratch
// folder, with the play screen and the map view up; and its player.
ActionPlayer& player() {
    static ActionPlayer& started = []() -> ActionPlayer& {
        startDemoPlayScreen();
        static ActionPlayer actions(fuzzMachine());
        return actions;
    }();
    return started;
}

}  // namespace

// The states are reached and saved before the fuzzing starts, out of the
// first input's time.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string failure;
    {
        const FuzzInput start = startFuzzInput();
        failure = player().saveStates();
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ActionPlayer& actions = player();
    const FuzzInput input = startFuzzInput();
    const PlayInput played = decodePlayInput(std::span(data, size));
    const std::string finding = actions.play(played);
    if (!finding.empty()) {
        std::fprintf(stderr, "%s\n", finding.c_str());
        std::abort();
    }
    if (actions.savedAfterActions())
        fuzzReached(kPlayed);
    if (actions.savedBetweenActions())
        fuzzReached(kSavedBetween);
    for (size_t what = 0; what < size_t(PlayReach::count); ++what)
        if (actions.reached(PlayReach(what)))
            fuzzReached(kReachMarks[what]);
    fuzzEndedIn(actions.lastSave());
    return 0;
}
