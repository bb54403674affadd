// Hunting to kill: how an actor fights. A hunt of actors whose target search
// is a combat choice: it re-chooses the weapon it holds, picks an opponent by
// its prototype's combat behaviour, walks to it and, in attack range, starts
// an attack one time in eight. It never ends by itself.
#pragma once

#include <cstdint>

#include "actors/tasks/hunttasks.h"

// How an actor of combat behaviour 1 to 3 rates an opponent at `dist` with
// offence and defence scores `off` and `def`; a distance or defence below 1
// counts as 1.
int16_t opponentRating(uint8_t behavior, int16_t dist, int16_t off, int16_t def);

class HuntToKillTask : public HuntActorTask {
public:
    enum : uint8_t { evalWeapon = 0x01 };

    HuntToKillTask(TaskStack* s, const Target& at, bool tracking);
    explicit HuntToKillTask(FromArchive f) : HuntActorTask(f) {}

    void describe(ChunkIO& io) override;
    int16_t getType() const override { return huntToKillTask; }
    void abortTask() override;
    TaskResult update() override;
    bool operator==(const Task& other) const override;

    // Calls until the next opponent choice and the next attack cue; bit 0:
    // choose the weapon again at the next target evaluation.
    uint8_t targetEvaluateCtr = 0;
    uint8_t attackCueCtr = 10;
    uint8_t killFlags = evalWeapon;

protected:
    void evaluateTarget() override;
    bool atTarget() override;
    void atTargetAbort() override;
    TaskResult atTargetEvaluate() override { return taskNotDone; }
    TaskResult atTargetUpdate() override;

private:
    void chooseWeapon();
    void chooseOpponent();
};
