// The attacks: melee swings chosen by the target's height, shots from a
// launcher and a wand's spell. Each turns the attacker toward its target
// and acts once, in the frame in which its counter reaches 0.
#include <span>

#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "core/random.h"
#include "motion/actionmotions.h"
#include "motion/actionsteps.h"
#include "motion/motionupdate.h"
#include "objects/neighbours/screens.h"
#include "objects/neighbours/world.h"
#include "objects/prototypes/protoclasses.h"
#include "world/view/combatstate.h"
#include "world/view/tilemode.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "motion"

namespace {

// The swings (0 to 5 two-handed, 0 and 1 one-handed) that reach a target
// level with the attacker's middle, above it or below it.
constexpr uint8_t kTwoHandedLevel[] = {0, 1, 2, 3, 4, 5};
constexpr uint8_t kTwoHandedHigh[] = {0, 2, 4};
constexpr uint8_t kTwoHandedLow[] = {1, 3, 5};
constexpr uint8_t kOneHandedLevel[] = {0, 1};
constexpr uint8_t kOneHandedHigh[] = {0};
constexpr uint8_t kOneHandedLow[] = {1};

std::span<const uint8_t> swingChoices(bool twoHanded, const Actor* a, const GameObject* target) {
    const int16_t middle = int16_t(a->getLocation().z + a->proto()->height / 2);
    const int16_t bottom = target->getLocation().z;
    if (middle < bottom)
        return twoHanded ? std::span<const uint8_t>(kTwoHandedHigh) : kOneHandedHigh;
    if (bottom + target->proto()->height < middle)
        return twoHanded ? std::span<const uint8_t>(kTwoHandedLow) : kOneHandedLow;
    return twoHanded ? std::span<const uint8_t>(kTwoHandedLevel) : kOneHandedLevel;
}

// The attack's first frame: the fight is noted and the attacker aims at the
// target; it is busy until it has turned and struck.
void aimAttack(MotionTask& task, Actor* a) {
    noteCombat(a->thisID(), task.targetObj->thisID());
    task.direction = directionToward(a, task.targetObj->getLocation());
}

void busyUntilStrike(MotionTask& task, Actor* a) {
    a->actionCounter = uint8_t(turnDistance(a->currentFacing, task.direction) + 10);
    task.flags &= uint16_t(~motionReset);
}

// An attack on a target that is gone ends.
bool targetGone(MotionTask& task) {
    if (task.targetObj)
        return false;
    task.remove(motionInterrupted);
    return true;
}

}  // namespace

void meleeSwingMotion(MotionTask& task) {
    Actor* a = actingActor(task);
    if (!a || targetGone(task))
        return;
    const bool twoHanded = task.motionType == motionTwoHandedSwing;
    if (task.flags & motionReset) {
        aimAttack(task, a);
        if (Actor* defender = asActor(task.targetObj))
            defender->defendAgainst(a);
        const std::span<const uint8_t> choices = swingChoices(twoHanded, a, task.targetObj);
        task.combatChoice = choices[size_t(qzv2::rand()) % choices.size()];
        const int16_t animation =
            int16_t((twoHanded ? animTwoHandedSwing : animOneHandedSwing) + task.combatChoice);
        if (openAnimation(task, a, animation))
            task.counter = int16_t(framesToward(task, a, animation) - 2);
        else
            task.counter = twoHanded ? 2 : 1;
        busyUntilStrike(task, a);
        return;
    }
    if (turnOneEighth(a, task.direction))
        return;
    if (task.counter == 0) {
        GameObject* weapon = a->offensiveObject();
        weapon->proto()->strike(weapon->thisID(), a->thisID(), task.targetObj->thisID());
    }
    endTimedAction(task, a);
}

namespace {

// One missile of the launcher's choice, put before the actor and shot at
// the target; nothing when the actor carries none, or when the launcher
// left his hand since the shot began (the check at its start does not run
// again for a shot a saved game holds mid-way).
void shootMissile(MotionTask& task, Actor* a) {
    if (a->leftHandObject == Nothing)
        return;
    GameObject* launcher = GameObject::objectAddress(a->leftHandObject);
    const ObjectID chosen = launcher->proto()->selectMissile(launcher->thisID(), a->thisID());
    GameObject* missile = chosen == Nothing ? nullptr : GameObject::objectAddress(chosen);
    if (!missile)
        return;
    const int16_t reach = int16_t(a->proto()->radius + missile->proto()->radius);
    const TilePoint step = kDirectionVectors[a->currentFacing & 7];
    const TilePoint at = a->getLocation();
    const Location where{{int16_t(at.u + step.u * reach), int16_t(at.v + step.v * reach),
                          int16_t(at.z + a->proto()->height * 7 / 8)},
                         a->IDParent()};
    const ObjectID shot = missile->moveCount(where, 1);
    updateContainerViews(a->thisID());
    if (shot != Nothing)
        MotionTask::shootAt(GameObject::objectAddress(shot), a, task.targetObj, 16);
}

}  // namespace

void fireProjectileMotion(MotionTask& task) {
    Actor* a = actingActor(task);
    if (!a || targetGone(task))
        return;
    if (task.flags & motionReset) {
        VERIFY_TEXT(a->leftHandObject != Nothing, "a->leftHandObject != Nothing");
        aimAttack(task, a);
        if (openAnimation(task, a, animFireLauncher))
            task.counter = int16_t(framesToward(task, a, animFireLauncher) - 1);
        else
            task.counter = 1;
        busyUntilStrike(task, a);
        turnOneEighth(a, task.direction);
        return;
    }
    if (turnOneEighth(a, task.direction))
        return;
    if (task.counter == 0)
        shootMissile(task, a);
    endTimedAction(task, a);
}

void useWandMotion(MotionTask& task) {
    Actor* a = actingActor(task);
    if (!a || targetGone(task))
        return;
    if (task.flags & motionReset) {
        aimAttack(task, a);
        if (openAnimation(task, a, animWandAttack))
            task.counter = int16_t(framesToward(task, a, animWandAttack) - 1);
        else
            task.counter = 3;
        busyUntilStrike(task, a);
        return;
    }
    if (turnOneEighth(a, task.direction))
        return;
    if (task.counter == 0) {
        GameObject* wand = a->offensiveObject();
        GameObject* spell =
            wand->childID == Nothing ? nullptr : GameObject::objectAddress(wand->childID);
        auto* skill = spell ? dynamic_cast<SkillProto*>(spell->proto()) : nullptr;
        VERIFY_TEXT(skill && (skill->containmentSet() & isSkill),
                    "spellProto->containmentSet() & ProtoObj::isSkill");
        skill->implementAction(wand->thisID(), task.targetObj->thisID());
    }
    endTimedAction(task, a);
}
