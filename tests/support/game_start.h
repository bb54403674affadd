// The game's start-up run up to the new-game step, on a copy of the demo
// world in the current folder: every store that a new game builds from the
// resources can then be made. The steps are undone when the object goes.
#pragma once

#include <vector>

#include "core/tower.h"

class StartedUpToNewGame {
public:
    StartedUpToNewGame();
    ~StartedUpToNewGame();
    StartedUpToNewGame(const StartedUpToNewGame&) = delete;
    StartedUpToNewGame& operator=(const StartedUpToNewGame&) = delete;

private:
    std::vector<TowerRecord> records_;
    TowerTable table_;
};
