// The initialisation tower's runner: a table of steps, each an init run at
// start and a term run at exit, undone last first for exactly the steps that
// finished.
#pragma once

#include <cstdint>

struct TowerRecord {
    int32_t id;         // the step number; steps run in this order
    int32_t (*init)();  // nonzero when done
    void (*term)();
    int8_t errorCode;  // the game error reported when init fails
};

struct TowerTable {
    int32_t count;
    const TowerRecord* records;
};

// Finished steps, which is also the id of the step to run next.
extern int32_t towerStep;

// Runs every step of the table (the game's own is game/towersteps.h); 1
// when all have finished. shutdownInitTower then undoes the steps of that
// table.
int32_t runTower(const TowerTable& table);
// Exit handler: undoes the finished steps.
void shutdownInitTower();
// Index of the first record with the given id, 0 when there is none.
int32_t findTowerRecord(int32_t id);
