#include "tests/support/play_states.h"

#include <stdexcept>

#include "actors/record/actor.h"
#include "core/mainloop.h"
#include "core/time/calender.h"
#include "core/time/gameclock.h"
#include "magic/spelcast.h"
#include "magic/speldata.h"
#include "media/speech/speech.h"
#include "motion/motion.h"
#include "objects/neighbours/magic.h"
#include "objects/neighbours/screens.h"
#include "screens/containers/containernode.h"
#include "tests/support/demo_ids.h"
#include "tests/support/ground.h"
#include "world/neighbours/screens.h"
#include "world/view/tilemode.h"

namespace {

Actor* tamrel() {
    return actorAddress(DemoIds::kTamrel);
}
Actor* beast() {
    return actorAddress(DemoIds::kBeast);
}

void expect(bool reached, const char* what) {
    if (!reached)
        throw std::runtime_error(what);
}

// Ticks until `done` holds, at most `limit`.
template <class Done>
void playUntil(uint32_t limit, Done done, const char* what) {
    for (uint32_t tick = 0; tick < limit && !done(); tick++)
        playTicks(1);
    expect(done(), what);
}

void start() {}

// Tamrel walks toward the forest, his brothers banded behind him; saved
// halfway.
void walk() {
    expect(MotionTask::walkTo(tamrel(), onGround(24, 4, tamrel())), "no walk");
    playTicks(40);
    expect(actorMoveTask(tamrel()) != nullptr, "the walk ended early");
}

// Tamrel stands at the chest and opens it.
void chestOpen() {
    tamrel()->move({onGround(18, 19, tamrel()), WorldBaseID});
    requestContainerOpen(DemoIds::kChest);
    playTicks(16);
    expect(globalContainerList.find(DemoIds::kChest) != nullptr, "the chest is not open");
}

// The beast stands beside Tamrel and he swings at it; saved while his blow
// is on its way.
void blowMidStrike() {
    beast()->move({onGround(20, 20, beast()), WorldBaseID});
    tamrel()->move({onGround(19, 20, tamrel()), WorldBaseID});
    expect(MotionTask::oneHandedSwing(tamrel(), beast()) != nullptr, "no swing");
    playTicks(3);
    const MotionTask* swing = actorMoveTask(tamrel());
    expect(swing && swing->isMelee(), "the blow is over");
}

// Tamrel throws his flame burst at the beast.
void spellInFlight() {
    castSpellAtLocation(DemoIds::kTamrel, beast()->getWorldLocation(), DemoIds::kFlameBurst);
    playUntil(
        400, [] { return activeSpells.count > 0; }, "the flame burst is not thrown");
}

void spellBurst() {
    spellInFlight();
    playUntil(
        800, [] { return activeSpells.count > 0 && activeSpells.get(0)->phase != 0; },
        "the flame burst does not burn");
}

// The first villager speaks, a line with two choices.
void spokenLine() {
    Actor* villager = actorAddress(DemoIds::kVillager);
    const TilePoint at = tamrel()->getLocation();
    villager->move({onGround(at.u / 16 + 1, at.v / 16, villager), WorldBaseID});
    SpeechTask* line = speechList.newSpeech(DemoIds::kVillager, 0);
    expect(line != nullptr, "no speech record");
    line->appendText("Well met, brothers.@Farewell.", 0);
    line->activate();
    playTicks(4);
    const SpeechTask* spoken = speechList.current();
    expect(spoken && spoken->speechFlags & kSpeakStarted, "the line is not spoken");
}

// The beast dies at Tamrel's feet and he opens its body.
void beastDeadBodyOpen() {
    beast()->move({onGround(20, 20, beast()), WorldBaseID});
    tamrel()->move({onGround(19, 20, tamrel()), WorldBaseID});
    // The blow that kills: no vitality left, then the death.
    beast()->effStats.vitality = 0;
    beast()->die();
    playTicks(64);
    requestContainerOpen(DemoIds::kBeast);
    playTicks(16);
    expect(globalContainerList.find(DemoIds::kBeast) != nullptr, "the body is not open");
}

// An hour before midnight, the palette darkened.
void night() {
    calender.hour = 23;
    playTicks(64);
}

constexpr PlayState kStates[] = {
    {"start", start},
    {"walk", walk},
    {"chestOpen", chestOpen},
    {"blowMidStrike", blowMidStrike},
    {"spellInFlight", spellInFlight},
    {"spellBurst", spellBurst},
    {"spokenLine", spokenLine},
    {"beastDeadBodyOpen", beastDeadBodyOpen},
    {"night", night},
};

}  // namespace

std::span<const PlayState> demoPlayStates() {
    return kStates;
}

void playTicks(uint32_t ticks) {
    for (uint32_t tick = 0; tick < ticks; tick++) {
        gameTime = gameTime + 1;
        const int32_t steps = worldStepCount;
        runDisplayFrame();
        if (worldStepCount != steps)
            updateAllUserControls();
    }
}
