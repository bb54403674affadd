// Motion tasks: every object or actor that moves by itself does so through
// one record of a pool of 48. A record holds the kind of motion, its targets,
// its path, its ballistic state and the script thread waiting for it to end.
// The starters take (or reuse) the object's record and store their
// arguments; the per-frame update moves the objects.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"
#include "world/map/tilegeometry.h"

class Actor;
struct ActiveItem;
class ProtoObj;
class PathRequest;

enum MotionType : uint8_t {
    motionThrown = 1,
    motionShot = 2,
    motionWalk = 4,
    motionClimbUp = 6,
    motionClimbDown = 7,
    motionTalk = 8,
    motionLand = 9,
    motionLandHard = 10,
    motionJump = 11,
    motionTurn = 12,
    motionTurnTowardObject = 13,
    motionRise = 14,
    motionWait = 16,
    motionUseObject = 17,
    motionUseObjectOnObject = 18,
    motionUseObjectOnTAG = 19,
    motionUseObjectOnLocation = 20,
    motionUseTAG = 21,
    motionDropObject = 22,
    motionDropObjectOnObject = 23,
    motionDropObjectOnTAG = 24,
    motionTwoHandedSwing = 25,
    motionOneHandedSwing = 26,
    motionFireProjectile = 27,
    motionCastSpell = 28,
    motionUseWand = 29,
    motionTwoHandedParry = 30,
    motionOneHandedParry = 31,
    motionShieldParry = 32,
    motionDodge = 33,
    motionAcceptHit = 34,
    motionStagger = 35,
    motionDie = 36,
};
constexpr uint8_t kLastMotionType = motionDie;

// Results handed to the thread waiting for a motion.
enum MotionResult : int16_t {
    motionInterrupted = 0,
    motionCompleted = 2,
    motionFailed = 3,
};

enum MotionFlags : uint16_t {
    motionPathFind = 0x0001,
    motionPathComplete = 0x0002,
    motionSubmerged = 0x0004,
    motionReset = 0x0008,
    motionRun = 0x0020,
    motionWander = 0x0040,
    motionTethered = 0x0080,
    motionAnimating = 0x0100,
    motionTargetTAG = 0x0400,
    motionTargetLocation = 0x0800,
    motionDirectionWalk = 0x1000,
    motionStuckWanders = 0x2000,
    motionSlowGait = 0x4000,
    motionPlayer = 0x8000,
};

constexpr int kMaxPathPoints = 16;
// The walk starters' delay before a walk may run.
constexpr int16_t kWalkRunDelay = 12;

class MotionTask {
public:
    GameObject* object = nullptr;
    TilePoint velocity{};
    TilePoint immediateLocation{};
    TilePoint finalTarget{};
    int16_t tetherMinU = 0, tetherMinV = 0, tetherMaxU = 0, tetherMaxV = 0;
    uint8_t motionType = 0;
    uint8_t resumeType = 0;
    Stored<int16_t> thread{-1};
    uint16_t flags = 0;
    uint8_t direction = 0;
    TilePoint pathList[kMaxPathPoints]{};
    int16_t pathCount = -1;
    int16_t pathIndex = 0;
    int16_t runDelay = 0;
    PathRequest* pathRequest = nullptr;
    int16_t steps = 0;
    int16_t uFraction = 0, vFraction = 0;
    int16_t uErrorTerm = 0, vErrorTerm = 0;
    uint8_t combatChoice = 0;
    GameObject* targetObj = nullptr;
    ActiveItem* targetTAG = nullptr;
    Location targetLoc{};
    ProtoObj* spellProto = nullptr;
    int16_t counter = 0;
    GameObject* directObject = nullptr;
    GameObject* indirectObject = nullptr;
    // A shot's shooter; the defences' flag byte (bit 0: at the blocking frame).
    GameObject* shooter = nullptr;
    uint8_t defenceFlags = 0;
    ActiveItem* useTAG = nullptr;

    // The object's task, reused when it has one (its waiting thread gets 0);
    // null when the pool is empty.
    static MotionTask* newTask(GameObject* obj);
    // Ends the task and hands `result` to its waiting thread.
    void remove(int16_t result = motionInterrupted);

    bool isUninterruptable() const;
    bool isDefense() const {
        return motionType >= motionTwoHandedParry && motionType <= motionDodge;
    }
    bool isAttack() const {
        return motionType >= motionTwoHandedSwing && motionType <= motionUseWand;
    }
    bool isMelee() const {
        return motionType == motionTwoHandedSwing || motionType == motionOneHandedSwing;
    }
    bool isWalking() const { return resumeType == motionWalk; }
    int16_t framesUntilStrike() const;
    GameObject* blockingObject(const GameObject* attacker) const;
    TileRegion getTether() const;

    // Turns and gestures.
    static MotionTask* turn(Actor* actor, int16_t dir);
    static MotionTask* turnTowards(GameObject* obj, const TilePoint& where);
    static MotionTask* turnTowardObject(Actor* actor, GameObject* target);
    static MotionTask* climbUp(Actor* actor);
    static MotionTask* climbDown(Actor* actor);
    static MotionTask* talk(Actor* actor);
    static MotionTask* jump(Actor* actor);
    static MotionTask* wait(Actor* actor);

    // Flights.
    static MotionTask* throwObject(GameObject* obj, const TilePoint& velocity);
    static MotionTask* throwObjectTo(GameObject* obj, const TilePoint& where);
    static MotionTask* shootAt(GameObject* missile, GameObject* shooter, GameObject* target,
                               int16_t speed);

    // Walks: false only when the pool is empty.
    static bool walkTo(Actor* actor, const TilePoint& where, bool run = false,
                       bool canWander = false);
    static bool walkToDirect(Actor* actor, const TilePoint& where, bool run = false,
                             bool canWander = false);
    static bool wander(Actor* actor, bool run = false);
    static bool tetheredWander(Actor* actor, const TileRegion& region, bool run = false);
    void changeTarget(const TilePoint& where, bool run = false);
    void changeDirectTarget(const TilePoint& where, bool run = false);
    void finishWalking();
    void finishTalking();

    // Use and drop. The player-flag starters give whether the actor is a
    // player character (true when the running motion is kept).
    static bool useObject(Actor* actor, GameObject* obj);
    static bool useObjectOnObject(Actor* actor, GameObject* obj, GameObject* target);
    static MotionTask* useObjectOnTAG(Actor* actor, GameObject* obj, ActiveItem* item);
    static MotionTask* useObjectOnLocation(Actor* actor, GameObject* obj, const Location& loc);
    static MotionTask* useTAGMotion(Actor* actor, ActiveItem* item);
    static MotionTask* dropObject(Actor* actor, GameObject* obj, const Location& loc,
                                  int16_t count);
    static bool dropObjectOnObject(Actor* actor, GameObject* obj, GameObject* target,
                                   int16_t count);
    static MotionTask* dropObjectOnTAG(Actor* actor, GameObject* obj, ActiveItem* item,
                                       const Location& loc);

    // Fights and casts.
    static MotionTask* twoHandedSwing(Actor* actor, GameObject* target);
    static MotionTask* oneHandedSwing(Actor* actor, GameObject* target);
    static MotionTask* fireProjectile(Actor* actor, GameObject* target);
    static MotionTask* useWand(Actor* actor, GameObject* target);
    static bool castSpellAtObject(Actor* actor, ProtoObj* spell, GameObject* target);
    static bool castSpellAtLocation(Actor* actor, ProtoObj* spell, const Location& where);
    static bool castSpellAtTAG(Actor* actor, ProtoObj* spell, ActiveItem* item);
    static MotionTask* twoHandedParry(Actor* defender, GameObject* defensiveObj,
                                      GameObject* attacker);
    static MotionTask* oneHandedParry(Actor* defender, GameObject* defensiveObj,
                                      GameObject* attacker);
    static MotionTask* shieldParry(Actor* defender, GameObject* defensiveObj, GameObject* attacker);
    static MotionTask* dodge(Actor* defender, GameObject* attacker);
    static MotionTask* acceptHit(Actor* actor, GameObject* attacker);
    static MotionTask* stagger(Actor* actor, GameObject* attacker);
    static MotionTask* die(Actor* actor);

    // List links: the record's index in its list's order, -1 at an end.
    int8_t prevLink = -1, nextLink = -1;
};

// The pool: the active list, the free list and the records.
class MotionTaskList {
public:
    static constexpr int kSize = 48;

    // Both lists emptied, every record free.
    void init();
    MotionTask* first() const { return at(active.head); }
    MotionTask* next(const MotionTask* task) const { return at(task->nextLink); }
    // The head of the free list moved to the end of the active list; null
    // when none is free.
    MotionTask* take();
    // An active record moved to the end of the free list.
    void release(MotionTask* task);
    int index(const MotionTask* task) const { return int(task - records); }
    MotionTask* at(int i) const { return i < 0 ? nullptr : const_cast<MotionTask*>(records + i); }
    int activeCount() const;

    // The task the update handles after the current one; `remove` moves it on.
    MotionTask* nextMT = nullptr;
    // The task whose step runs now, and whether its object moved into
    // another world during the step: that task ends once its step is over,
    // since the step may still use the record. `remove` and a new start on
    // the record in the step cancel the end.
    MotionTask* stepping = nullptr;
    bool endAfterStep = false;

private:
    struct Ends {
        int8_t head = -1, tail = -1;
    };
    void append(Ends& list, MotionTask* task);
    void unlink(Ends& list, MotionTask* task);

    MotionTask records[kSize];
    Ends active, freeList;
};

extern MotionTaskList mTaskList;

// The actor's task, null for none.
MotionTask* actorMoveTask(const Actor* actor);
// Moves an object that does not fit where it stands to free ground nearby;
// false when it fits. Whether it found a place or not, true otherwise.
bool unstickObject(GameObject* obj);
// The effort the path finder may spend on one request for the object.
int16_t pathSearchBudget(GameObject* obj);
