// A frame of the play screen on a new game of the demo village, in frames a
// second: the map view drawn and copied to the screen alone, and with the
// control panel's per-frame update after it, in the trio and in the
// individual view, and that update by itself. With nothing changed the
// panel keeps its pictures and draws nothing, so it should add little;
// beside them, the same frame with the first brother's health or the centre
// brother's mana changed every frame, which redraws a gauge or composes the
// mana picture anew.
#include <benchmark/benchmark.h>

#include <optional>

#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "core/gamemode.h"
#include "core/services/screens.h"
#include "core/services/world.h"
#include "game/saveload.h"
#include "objects/store/objects.h"
#include "tests/support/core/core_state.h"
#include "tests/support/demo/game_start.h"
#include "tests/support/process/tempdir.h"
#include "world/display/display.h"
#include "world/neighbours/screens.h"
#include "world/view/mapview.h"

namespace {

void ignoreText(const char*) {}

// A new game of the demo world with the play screen and the tile view on
// the mode stack and the display on, as the program shows it after its
// start; the view in the trio view or the individual view of Tamrel.
class PlayScreen {
public:
    explicit PlayScreen(bool individual) {
        resetCoreState();
        SetMessageHook(ignoreText);
        game_.emplace();
        startNewGameState();
        GameMode::setStack(&playMode, &tileMode, nullptr);
        GameMode::update();
        enableDisplay();
        if (individual)
            toggleIndividualView();
        // The first frame brings every indicator in line.
        drawMainDisplay();
        updateIndicators();
    }
    ~PlayScreen() {
        GameMode::popTo(0);
        disableDisplay();
        clearGameState();
        game_.reset();
        viewCenterObject = Nothing;
        SetMessageHook(nullptr);
    }
    PlayScreen(const PlayScreen&) = delete;
    PlayScreen& operator=(const PlayScreen&) = delete;

private:
    ScopedTempDir dir_{ScopedTempDir::Storage::kMemory};
    std::optional<StartedUpToNewGame> game_;
};

void framesPerSecond(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MapViewAlone(benchmark::State& state) {
    const PlayScreen screen(false);
    for (auto _ : state)
        drawMainDisplay();
    framesPerSecond(state);
}
BENCHMARK(BM_MapViewAlone);

// Argument: 0 the trio view, 1 the individual view.
void BM_PlayFramePanelUnchanged(benchmark::State& state) {
    const PlayScreen screen(state.range(0) != 0);
    for (auto _ : state) {
        drawMainDisplay();
        updateIndicators();
    }
    framesPerSecond(state);
}
BENCHMARK(BM_PlayFramePanelUnchanged)->Arg(0)->Arg(1);

// The panel's per-frame update by itself, nothing changed: the health
// gauges', the pies' and the mana picture's checks.
void BM_PanelUpdateUnchanged(benchmark::State& state) {
    const PlayScreen screen(state.range(0) != 0);
    for (auto _ : state)
        updateIndicators();
    framesPerSecond(state);
}
BENCHMARK(BM_PanelUpdateUnchanged)->Arg(0)->Arg(1);

// Tamrel's health swings between full and a third, so his gauge changes
// its picture every frame.
void BM_PlayFrameGaugeChanging(benchmark::State& state) {
    const PlayScreen screen(false);
    Actor* tamrel = getPlayerActorAddress(0)->getActor();
    const int16_t full = tamrel->effStats.vitality;
    bool wounded = false;
    for (auto _ : state) {
        wounded = !wounded;
        tamrel->effStats.vitality = int16_t(wounded ? full / 3 : full);
        drawMainDisplay();
        updateIndicators();
    }
    tamrel->effStats.vitality = full;
    framesPerSecond(state);
}
BENCHMARK(BM_PlayFrameGaugeChanging);

// Tamrel's red mana swings by one, so the individual view composes its mana
// picture every frame.
void BM_PlayFrameManaChanging(benchmark::State& state) {
    const PlayScreen screen(true);
    Actor* tamrel = getPlayerActorAddress(0)->getActor();
    const int16_t red = tamrel->effStats.mana[0];
    bool spent = false;
    for (auto _ : state) {
        spent = !spent;
        tamrel->effStats.mana[0] = int16_t(spent ? red - 1 : red);
        drawMainDisplay();
        updateIndicators();
    }
    tamrel->effStats.mana[0] = red;
    framesPerSecond(state);
}
BENCHMARK(BM_PlayFrameManaChanging);

}  // namespace
