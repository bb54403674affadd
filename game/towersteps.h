// The game's initialisation tower: its forty steps, run at start and undone
// at exit by the generic runner (core/tower.h).
#pragma once

#include <cstdint>

#include "core/tower.h"

// The game's own table (stored in record order, not in step order).
extern const TowerTable towerTable;

// Runs every step of the game's table; 1 when all have finished.
int32_t runInitTower();
