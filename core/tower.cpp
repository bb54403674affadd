#include "core/tower.h"

#include "core/errors/errors.h"
#include "core/errors/msgout.h"
#include "core/inputq.h"

int32_t towerStep = 0;

namespace {

// No table has run yet: no step to undo.
constexpr TowerTable kNoSteps = {0, nullptr};
const TowerTable* activeTable = &kNoSteps;

void reportOnce(GameError& error) {
    if (error.reported)
        return;
    printToMessager("%s", error.text);
    error.reported = 1;
}

}  // namespace

int32_t findTowerRecord(int32_t id) {
    for (int32_t r = 0; r < activeTable->count; ++r)
        if (activeTable->records[r].id == id)
            return r;
    return 0;
}

int32_t runTower(const TowerTable& table) {
    activeTable = &table;
    towerStep = 0;
    while (towerStep < table.count) {
        const int32_t r = findTowerRecord(towerStep);
        pollVideoSkip();
        int32_t ok = 0;
        try {
            ok = table.records[r].init();
        } catch (GameError& error) {
            reportOnce(error);
            return 0;
        } catch (...) {
            // Engine failures, and any other exception, fail the step; their
            // text (if any) is in the engine message buffer.
            ok = 0;
        }
        if (!ok) {
            GameError failure(table.records[r].errorCode,
                              "Tower Initialization Step %d Failed (record %d)", towerStep, r);
            reportOnce(failure);
            return 0;
        }
        ++towerStep;
    }
    return 1;
}

void shutdownInitTower() {
    // The count goes down before the term runs, so a term that ends the
    // program or throws is never run twice.
    while (towerStep > 0) {
        --towerStep;
        try {
            activeTable->records[findTowerRecord(towerStep)].term();
        } catch (...) {
            // A failing term does not stop the shutdown.
        }
    }
}
