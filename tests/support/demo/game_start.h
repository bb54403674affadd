// The game's start-up run up to the new-game step, on a copy of the demo
// world in the current folder: every store that a new game builds from the
// resources can then be made. The steps are undone when the object goes.
#pragma once

#include <filesystem>

#include "tools/lib/world/newgame.h"

class StartedUpToNewGame {
public:
    StartedUpToNewGame();

private:
    struct DemoCopy {
        DemoCopy();
    } copy_;
    NewGame game_{NewGame::StartUpOnly{}};
};
