#include "tools/lib/world/newgame.h"

#include <stdexcept>

#include "core/time/gameclock.h"
#include "game/saveload.h"
#include "game/towersteps.h"

namespace {
// The new-game step; the steps before it are the ones run here.
constexpr int32_t kNewGameStep = 36;
}  // namespace

NewGame::NewGame() {
    startUp();
    startNewGameState();
    newGame_ = true;
}

NewGame::NewGame(StartUpOnly) {
    startUp();
}

void NewGame::startUp() {
    for (int32_t r = 0; r < towerTable.count; ++r)
        if (towerTable.records[r].id < kNewGameStep)
            records_.push_back(towerTable.records[r]);
    table_ = {static_cast<int32_t>(records_.size()), records_.data()};
    if (!runTower(table_))
        throw std::runtime_error("the start-up failed");
}

NewGame::~NewGame() {
    if (newGame_)
        clearGameState();
    shutdownInitTower();
    // The audio system's shutdown stopped the game clock's timer; whatever
    // runs next finds the clock running, as at program start.
    gameTime = GameClock();
}
