#include "tests/support/demo/play_states.h"

#include <stdexcept>

#include "actors/assignments/assignment.h"
#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "actors/tasks/hunttasks.h"
#include "actors/tasks/task.h"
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
#include "script/missions.h"
#include "tests/support/demo/demo_ids.h"
#include "tests/support/motion/ground.h"
#include "world/activeitems/tileactivity.h"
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

Actor* osgarth() {
    return actorAddress(DemoIds::kOsgarth);
}
Actor* fenwic() {
    return actorAddress(DemoIds::kFenwic);
}

Actor* villager() {
    return actorAddress(DemoIds::kVillager);
}
Actor* secondVillager() {
    return actorAddress(DemoIds::kSecondVillager);
}

// The actor stood on tile (u, v) of the village.
void standAt(Actor* a, int u, int v) {
    a->move({onGround(u, v, a), WorldBaseID});
}

// The task at the bottom of the actor's stack, or null.
Task* bottomTask(const Actor* a) {
    const TaskStack* stack = actorTaskStack(a);
    return stack ? activeTask(stack->stackBottomID) : nullptr;
}
bool bottomTaskIs(const Actor* a, int16_t type) {
    const Task* task = bottomTask(a);
    return task && task->getType() == type;
}

// An assignment given to an actor who may have one from his schedule.
template <class Assign>
void assign(Actor* a, Assign give, const char* what) {
    deleteAssignment(a);
    expect(give(a, uint16_t(assignmentTimeOfDay() + 200)), what);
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

// Tamrel drops his potion on the ground beside him; saved while he bends.
void dropMotion() {
    const TilePoint at = tamrel()->getLocation();
    const Location beside{onGround(at.u / 16 + 1, at.v / 16, tamrel()), WorldBaseID};
    expect(MotionTask::dropObject(tamrel(), GameObject::objectAddress(DemoIds::kPotion), beside,
                                  1) != nullptr,
           "no drop");
    playTicks(2);
    const MotionTask* drop = actorMoveTask(tamrel());
    expect(drop && drop->motionType == motionDropObject, "the drop is over");
}

// Tamrel uses the rock by the chest, whose script starts an errand: a
// mission that keeps the new rock it lays beside it.
void mission() {
    standAt(tamrel(), 18, 19);
    expect(MotionTask::useObject(tamrel(), GameObject::objectAddress(DemoIds::kRock)), "no use");
    playUntil(
        64, [] { return findMission(DemoIds::kRock) >= 0; }, "no errand");
    const ActiveMission* errand = ActiveMission::missionAddress(findMission(DemoIds::kRock));
    expect(errand->objectCount == 1, "the errand made no rock");
}

// The house's door in the village's wall along u at tile (27, 17); its
// spot, on the same tile, takes whoever walks onto it into the house.
ActiveItem* frontDoor() {
    const MapInfo& map = mapList[0];
    for (int16_t i = 0; i < map.activeCount; i++) {
        ActiveItem& item = map.activeItemList[i];
        if (item.itemType == activeTypeInstance && item.instance.u == 27 && item.instance.v == 17 &&
            item.instance.flags >> ActiveItem::kKindShift == ActiveItem::kindDoor)
            return &item;
    }
    throw std::runtime_error("no door");
}

// The house's door opening, a step at a time.
void tileActivity() {
    ActiveItem* door = frontDoor();
    TileActivityTask::openTAG(door);
    playTicks(8);
    expect(TileActivityTask::find(door) != nullptr, "the door is not opening");
}

// The house's door unlocked and open, Tamrel in front of it with his
// brothers beside him.
void beforeOpenDoor() {
    openHouseDoor();
    standAt(tamrel(), 27, 14);
    standAt(osgarth(), 26, 13);
    standAt(fenwic(), 28, 13);
}

// A place inside the house, on its floor.
Location inHouse(int u, int v) {
    return {{int16_t(u * 16 + 8), int16_t(v * 16 + 8), 0}, DemoIds::kHouse};
}

// Tamrel walks through the open door onto its spot, his brothers banded
// behind him; saved as he crosses the doorway, before the spot takes him
// in.
void doorwayCrossing() {
    beforeOpenDoor();
    expect(MotionTask::walkTo(tamrel(), onGround(27, 17, tamrel())), "no walk");
    playUntil(
        200, [] { return tamrel()->getLocation().v >= 17 * 16 - 6; },
        "Tamrel does not reach the doorway");
    expect(tamrel()->IDParent() == DemoIds::kVillage && actorMoveTask(tamrel()) != nullptr,
           "Tamrel is not crossing the doorway");
}

// Tamrel goes into the house; his brothers, banded with him but far off by
// the pond, cannot follow and stay in the village, their band tasks after a
// leader in another world.
void bandSplit() {
    standAt(tamrel(), 27, 16);
    standAt(osgarth(), 6, 22);
    standAt(fenwic(), 7, 22);
    transportCenterBand(inHouse(11, 9));
    playTicks(32);
    expect(tamrel()->IDParent() == DemoIds::kHouse && osgarth()->IDParent() == DemoIds::kVillage &&
               fenwic()->IDParent() == DemoIds::kVillage && isBanded(1) && isBanded(2),
           "the band is not split");
}

// Tamrel throws his flame burst at the village past the house's width (512
// units) and walks into the house while it burns there.
void spellBurnsAsCasterWalksIn() {
    beforeOpenDoor();
    standAt(tamrel(), 27, 16);
    castSpellAtLocation(DemoIds::kTamrel, {onGround(36, 15, tamrel()), DemoIds::kVillage},
                        DemoIds::kFlameBurst);
    playUntil(
        800, [] { return activeSpells.count > 0 && activeSpells.get(0)->phase != 0; },
        "the flame burst does not burn");
    expect(MotionTask::walkTo(tamrel(), onGround(27, 17, tamrel())), "no walk");
    playUntil(
        200, [] { return tamrel()->IDParent() == DemoIds::kHouse; }, "Tamrel does not walk in");
    expect(activeSpells.count > 0, "the flame burst burnt out");
}

// The first villager hunts the second to kill him, and the second is
// deleted while the hunt still has him in its sights.
void huntPreyDeleted() {
    const TilePoint at = tamrel()->getLocation();
    standAt(villager(), at.u / 16 + 3, at.v / 16);
    standAt(secondVillager(), at.u / 16 + 6, at.v / 16);
    assign(
        villager(),
        [](Actor* a, uint16_t end) {
            return newHuntToKillAssignment(a, end, SpecificActorTarget(DemoIds::kSecondVillager),
                                           true, true);
        },
        "no hunt");
    playUntil(
        400,
        [] {
            const Task* hunt = bottomTask(villager());
            return hunt && hunt->getType() == huntToKillTask &&
                   static_cast<const HuntActorTask*>(hunt)->currentTarget ==
                       DemoIds::kSecondVillager;
        },
        "the villager hunts no one");
    secondVillager()->deleteObject();
    // The deletion ends the order to hunt him, and with it the hunt.
    const Task* hunt = bottomTask(villager());
    expect(
        secondVillager()->IDParent() == ActorLimbo &&
            !(hunt && hunt->getType() == huntToKillTask &&
              static_cast<const HuntActorTask*>(hunt)->currentTarget == DemoIds::kSecondVillager),
        "the prey is not deleted mid-hunt");
}

// The first villager wanders tethered to a patch of the village, near
// Tamrel.
void tetheredWander() {
    const TilePoint at = tamrel()->getLocation();
    standAt(villager(), at.u / 16 + 4, at.v / 16 + 4);
    const TilePoint home = villager()->getLocation();
    const TileRegion tether{{int16_t(home.u - 48), int16_t(home.v - 48), 0},
                            {int16_t(home.u + 48), int16_t(home.v + 48), 0}};
    assign(
        villager(),
        [tether](Actor* a, uint16_t end) { return newTetheredWanderAssignment(a, end, tether); },
        "no tether");
    playUntil(
        400, [] { return bottomTaskIs(villager(), tetheredWanderTask); },
        "the villager does not wander");
    playTicks(40);
    expect(bottomTaskIs(villager(), tetheredWanderTask), "the wander ended");
}

// The first villager follows the second, but stands far from him: his band
// task walks him back.
void followerOutsideBand() {
    const TilePoint at = tamrel()->getLocation();
    standAt(secondVillager(), at.u / 16 + 2, at.v / 16);
    standAt(villager(), at.u / 16 + 12, at.v / 16 + 6);
    villager()->bandWith(secondVillager());
    playUntil(
        400, [] { return bottomTaskIs(villager(), bandTask); }, "the villager does not follow");
    expect(villager()->getLeader() == secondVillager(), "the villager follows no one");
}

// The second villager deleted: his record back in limbo, his prototype kept.
void actorDeleted() {
    secondVillager()->deleteObject();
    playTicks(16);
    expect(secondVillager()->IDParent() == ActorLimbo && secondVillager()->protoNum >= 0,
           "the villager is not deleted");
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
    {"dropMotion", dropMotion},
    {"mission", mission},
    {"tileActivity", tileActivity},
    {"huntPreyDeleted", huntPreyDeleted},
    {"tetheredWander", tetheredWander},
    {"followerOutsideBand", followerOutsideBand},
    {"actorDeleted", actorDeleted},
    {"doorwayCrossing", doorwayCrossing},
    {"bandSplit", bandSplit},
    {"spellBurnsAsCasterWalksIn", spellBurnsAsCasterWalksIn},
};

}  // namespace

std::span<const PlayState> demoPlayStates() {
    return kStates;
}

void openHouseDoor() {
    ActiveItem* door = frontDoor();
    door->instance.flags &= uint16_t(~ActiveItem::kLocked);
    TileActivityTask::openTAG(door);
    playUntil(
        200, [door] { return door->getState() >= 2 && !TileActivityTask::find(door); },
        "the door does not open");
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
