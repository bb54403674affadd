/*
 * Copies the demo world before start-up.
 */
#include "tests/support/demo/game_start.h"

#include "tests/support/demo/demo_world.h"

StartedUpToNewGame::DemoCopy::DemoCopy() {
    copyDemoWorld(std::filesystem::current_path());
}

// Declaration order builds copy_ before game_.
StartedUpToNewGame::StartedUpToNewGame() = default;
