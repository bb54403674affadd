#include "tests/support/game_start.h"

#include <filesystem>
#include <stdexcept>

#include "core/gameclock.h"
#include "tests/support/demo_world.h"

namespace {
// The new-game step; the steps before it are the ones run here.
constexpr int32_t kNewGameStep = 36;
}  // namespace

StartedUpToNewGame::StartedUpToNewGame() {
    copyDemoWorld(std::filesystem::current_path());
    for (int32_t r = 0; r < towerTable.count; ++r)
        if (towerTable.records[r].id < kNewGameStep)
            records_.push_back(towerTable.records[r]);
    table_ = {static_cast<int32_t>(records_.size()), records_.data()};
    if (!runTower(table_))
        throw std::runtime_error("the start-up failed");
}

StartedUpToNewGame::~StartedUpToNewGame() {
    shutdownInitTower();
    // The audio system's shutdown stopped the game clock's timer; the tests
    // after this one find the clock running, as at program start.
    gameTime = GameClock();
}
