// The game's start-up run up to the new-game step on the game files of the
// current folder, then the state of a new game: every store is made as a
// new game makes it, and the game's script program is loaded. The state is
// torn down and the steps undone when the object goes.
#pragma once

#include <vector>

#include "core/tower.h"

class NewGame {
public:
    // Throws std::runtime_error when the start-up fails.
    NewGame();
    ~NewGame();
    NewGame(const NewGame&) = delete;
    NewGame& operator=(const NewGame&) = delete;

    // The start-up steps without the new game's state, for tests that make
    // it themselves.
    struct StartUpOnly {};
    explicit NewGame(StartUpOnly);

private:
    void startUp();

    std::vector<TowerRecord> records_;
    TowerTable table_{};
    bool newGame_ = false;
};
