// The actor record: a GameObject followed by what makes it act, fight and
// talk, in the byte layout that scripts address in place. The actor store is
// one array of these (objects.h: `actorList`, `actorCount`); actor i has the
// id ActorBaseID + i, and the first three are the player actors.
//
// Where the record held a pointer it holds a 32-bit reference instead, so
// that the layout stays the same on a 64-bit machine: an ObjectID for the
// leader and the combat target, a band id + 1 for the followers, and the
// handles of the appearance, the motion task and the task stack (0: none).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "objects/neighbours/actors.h"
#include "objects/prototypes/protos.h"
#include "objects/store/objects.h"
#include "world/sprites/appearance.h"

constexpr int kSkillCount = 13;
enum SkillID : uint8_t {
    skillIDArchery = 0,
    skillIDSwordcraft = 1,
    skillIDShieldcraft = 2,
    skillIDBludgeon = 3,
    skillIDSpellcraft = 5,
    skillIDAgility = 7,
    skillIDBrawn = 8,
};
enum ManaID : int16_t {
    manaIDRed = 0,
    manaIDOrange,
    manaIDYellow,
    manaIDGreen,
    manaIDBlue,
    manaIDViolet,
    numManaTypes
};
// Base vitality stays below this.
constexpr int16_t vitalityLimit = 256;

#pragma pack(push, 1)
struct ActorAttributes {
    uint8_t skills[kSkillCount];
    uint8_t spare;
    int16_t vitality;
    int16_t mana[numManaTypes];
};
static_assert(sizeof(ActorAttributes) == 28);
static_assert(offsetof(ActorAttributes, vitality) == 14);
static_assert(offsetof(ActorAttributes, mana) == 16);

// The actor part of an actor prototype's resource record, which ActorProto
// (objects/prototypes/protos.h) carries as `actorPart`.
struct ActorProtoPart {
    ActorAttributes baseStats;
    uint8_t combatBehavior;
    uint8_t hurtSound;
    uint32_t baseEffectFlags;
};
static_assert(sizeof(ActorProtoPart) == kActorPartSize);
#pragma pack(pop)

inline const ActorProtoPart& actorProtoPart(const ActorProto* proto) {
    return *reinterpret_cast<const ActorProtoPart*>(proto->actorPart);
}

enum ActorDisposition : uint8_t {
    dispositionFriendly = 0,
    dispositionEnemy = 1,
    dispositionPlayer = 2,  // 2 to 4: player actor 0 to 2
};

// An action counter that the end of the actor's motion clears, not time.
constexpr uint8_t kBusyUntilMotionEnds = 255;

enum ActorFlags : uint8_t {
    actorFlagDisabled = 0x01,
    actorFlagTemporary = 0x02,
    actorFlagAfraid = 0x04,
    actorFlagHasAssignment = 0x08,
    actorFlagAttackCue = 0x10,
    actorFlagAggressive = 0x20,
};

// What an actor is about: its assignment or schedule, keeping away from
// enemies, fighting, following its leader (and keeping away from enemies).
enum ActorMode : uint8_t {
    modeNormal,
    modeAvoidEnemies,
    modeAttack,
    modeFollowLeader,
    modeFollowLeaderAvoidEnemies,
};

enum ActorAnimationFlags : uint8_t {
    animLoop = 0x01,
    animReverse = 0x02,
    animPingPong = 0x04,
    animRandom = 0x08,
    animKeepPose = 0x10,
    animNoAppearanceLoop = 0x20,
    animEnded = 0x40,
    animFramePending = 0x80,
};

constexpr int ARMOR_COUNT = 7;
constexpr int kKnowledgeEntries = 16;
constexpr int kAssignmentBufSize = 24;
constexpr int kActorScriptVars = 4;
// The records behind the resource actors that start empty in a new game.
constexpr int16_t kSpareActors = 64;
// The size of an actor's resource record.
constexpr int32_t kActorResourceSize = 91;

class Assignment;
struct Band;

// The armour an actor has, its own and worn: what is taken off each blow of
// the physical kinds, what the blow is divided by (at least 1), and the
// points taken off an attacker's chance to hit.
struct ArmorAttributes {
    uint8_t absorption;
    uint8_t divisor;
    uint8_t defenseBonus;
};

#pragma pack(push, 1)
class Actor : public GameObject {
public:
    uint8_t faction;
    uint8_t colorScheme;
    uint32_t appearanceID;
    uint8_t idleStyle;
    uint8_t scriptByte;
    uint8_t disposition;
    uint8_t currentFacing;
    int16_t scriptWords[3];
    StoredID leftHandObject;
    StoredID rightHandObject;
    int16_t knowledge[kKnowledgeEntries];
    int16_t schedule;
    uint8_t scriptBytes[4];
    uint8_t currentAnimation;
    uint8_t currentPose;
    uint8_t animationFlags;
    uint8_t flags;
    ActorPose poseInfo;
    uint32_t appearance;  // handle, 0 none; not saved
    int16_t idleCountdown;
    int16_t bubbleCounter;
    uint32_t enchantmentFlags;
    uint32_t moveTask;  // handle, 0 none; not saved here
    uint32_t curTask;   // task stack id + 1, 0 none; saved in TSTK
    uint8_t mode;
    uint8_t deactivationCounter;
    uint8_t assignmentBuf[kAssignmentBufSize];
    ActorAttributes effStats;
    // World steps before the actor may act again; kBusyUntilMotionEnds while
    // a motion holds it.
    uint8_t actionCounter;
    uint16_t effectiveResistance;
    uint16_t effectiveImmunity;
    int16_t recoveryRate;
    int16_t recoveryPoints;
    Stored<uint32_t> leader;  // ObjectID of the leader, 0 none
    uint32_t followers;       // band id + 1, 0 none
    StoredID armorObjects[ARMOR_COUNT];
    Stored<uint32_t> combatTarget;  // ObjectID, 0 none
    int16_t scriptVars[kActorScriptVars];

    ActorProto* actorProto() const { return static_cast<ActorProto*>(proto()); }
    bool isDead() const { return effStats.vitality <= 0; }
    bool isPermanent() const { return !(flags & actorFlagTemporary); }
    // Whether the actor is deleted once it has stayed inactive for its
    // deactivation count: a temporary actor, and the dead.
    bool expiresInactive() const { return !isPermanent() || isDead(); }
    bool hasEffect(int16_t n) const { return (enchantmentFlags >> n) & 1; }
    // The attributes the actor recovers toward: a player actor's own, else
    // its prototype's.
    const ActorAttributes& getBaseStats() const;
    // What the current effect flags, resistances, immunities and recovery
    // rate are rebuilt from before the enchantments act: the prototype's,
    // and a recovery of 1.
    uint32_t baseEffectFlags() const;
    uint16_t baseResistances() const;
    uint16_t baseImmunities() const;
    int16_t baseRecovery() const { return 1; }
    // Spells ask after their own resistance roll; the actor never saves.
    bool makeSavingThrow() const { return false; }

    // The leader, the band led, the opponent: null for none.
    Actor* getLeader() const;
    void setLeader(Actor* a);
    Band* getFollowers() const;
    void setFollowers(Band* band);
    Actor* getCombatTarget() const;
    void setCombatTarget(Actor* a);

    // Life and switching.
    void deleteActor();
    void deactivate();
    void enable();
    void disable();
    void resurrect();
    Assignment* getAssignment();
    // Part of the actor's interface, though the game itself never calls it.
    void interruptMotion();
    // 0: no motion; 1: the motion waits for a path; 2: it moves.
    int16_t motionState() const;

    // Bands.
    bool addFollower(Actor* member);
    void removeFollower(Actor* member);
    void bandWith(Actor* newLeader);
    void disband();
    bool followersCanSenseProtagonist(ObjectID& sensed, int16_t range);
    bool followersCanSenseSpecificActor(ObjectID& sensed, int16_t range, ObjectID actor);
    bool followersCanSenseSpecificObject(ObjectID& sensed, int16_t range, ObjectID obj);
    bool followersCanSenseActorProperty(ObjectID& sensed, int16_t range, int16_t property);
    // Part of the band's senses, though no task asks this one.
    bool followersCanSenseObjectProperty(ObjectID& sensed, int16_t range, int16_t property);

    // Modes (actormodes.cpp): the mode re-decided from the actor's
    // disposition, band, senses and fear; a change drops the task stack.
    void evaluateMode();
    void setMode(uint8_t m);

    // Animation (actoranimation.cpp). The frames of animation n in a facing
    // are those the appearance gives, 0 without one.
    int16_t animationFrames(int16_t n, int16_t facing) const;
    bool isAnimationAvailable(int16_t n, bool anyFacing = false) const;
    // Starts animation n; its frame count, 0 (nothing changed) without frames.
    int16_t setAnimation(int16_t n, uint8_t flags);
    // The first of the animations that has frames; false when none has.
    bool trySetAnimation(uint8_t flags, std::initializer_list<int16_t> animations);
    // One step of the animation; true once it has ended.
    bool nextAnimationFrame();
    // The stand, stance and idle animations of a displayed actor at rest.
    void updateAppearance();

    // Combat queries (actorcombat.cpp).
    bool isIncapacitated() const;
    GameObject* offensiveObject();
    GameObject* defensiveObjects(GameObject** secondary);
    bool canBlockFrom(GameObject* defensiveObj, int16_t relativeDir);
    // Part of the actor's interface, though the game itself never calls it.
    bool hasBlocker();
    GameObject* blockingObject(GameObject* attacker);
    void totalArmorAttributes(ArmorAttributes& out) const;
    int16_t offenseScore();
    int16_t defenseScore();
    bool inReach(const TilePoint& loc) const;
    bool inUseRange(const TilePoint& loc, GameObject* obj) const;
    bool inAttackRange(const TilePoint& loc);

    // Combat actions (actorfight.cpp).
    void attack(GameObject* target);
    // Part of the actor's interface, though the game itself never calls it.
    void stopAttack(GameObject* target);
    void defendAgainst(Actor* attacker);
    void handleOffensiveAct(Actor* attacker);
    // A hit of D points that the actor survived may frighten it.
    void checkFear(int16_t damage);
    void die();
    void dropInventory();
    void holdInRightHand(ObjectID obj);
    void holdInLeftHand(ObjectID obj);
    void wear(ObjectID obj, int place);

    // Knowledge and mana.
    bool addKnowledge(int16_t entry);
    bool removeKnowledge(int16_t entry);
    void clearKnowledge();
    int16_t consultKnowledge(int16_t* args);
    bool takeMana(int16_t manaID, int8_t amount);
    bool hasMana(int16_t manaID, int8_t amount) const;
};
#pragma pack(pop)

// The record is addressed by byte offset; a base class makes it non-standard
// layout, where offsetof still holds for this packed, non-virtual record.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(Actor) == kActorRecordSize);
static_assert(offsetof(Actor, faction) == 32);
static_assert(offsetof(Actor, colorScheme) == 33);
static_assert(offsetof(Actor, appearanceID) == 34);
static_assert(offsetof(Actor, idleStyle) == 38);
static_assert(offsetof(Actor, scriptByte) == 39);
static_assert(offsetof(Actor, disposition) == 40);
static_assert(offsetof(Actor, currentFacing) == 41);
static_assert(offsetof(Actor, scriptWords) == 42);
static_assert(offsetof(Actor, leftHandObject) == 48);
static_assert(offsetof(Actor, rightHandObject) == 50);
static_assert(offsetof(Actor, knowledge) == 52);
static_assert(offsetof(Actor, schedule) == 84);
static_assert(offsetof(Actor, scriptBytes) == 86);
static_assert(offsetof(Actor, currentAnimation) == 90);
static_assert(offsetof(Actor, currentPose) == 91);
static_assert(offsetof(Actor, animationFlags) == 92);
static_assert(offsetof(Actor, flags) == 93);
static_assert(offsetof(Actor, poseInfo) == 94);
static_assert(offsetof(Actor, appearance) == 108);
static_assert(offsetof(Actor, idleCountdown) == 112);
static_assert(offsetof(Actor, bubbleCounter) == 114);
static_assert(offsetof(Actor, enchantmentFlags) == 116);
static_assert(offsetof(Actor, moveTask) == 120);
static_assert(offsetof(Actor, curTask) == 124);
static_assert(offsetof(Actor, mode) == 128);
static_assert(offsetof(Actor, deactivationCounter) == 129);
static_assert(offsetof(Actor, assignmentBuf) == 130);
static_assert(offsetof(Actor, effStats) == 154);
static_assert(offsetof(Actor, actionCounter) == 182);
static_assert(offsetof(Actor, effectiveResistance) == 183);
static_assert(offsetof(Actor, effectiveImmunity) == 185);
static_assert(offsetof(Actor, recoveryRate) == 187);
static_assert(offsetof(Actor, recoveryPoints) == 189);
static_assert(offsetof(Actor, leader) == 191);
static_assert(offsetof(Actor, followers) == 195);
static_assert(offsetof(Actor, armorObjects) == 199);
static_assert(offsetof(Actor, combatTarget) == 213);
static_assert(offsetof(Actor, scriptVars) == 217);
#pragma GCC diagnostic pop
static_assert(sizeof(ActorPose) == 14);

// Ids and records of the store. The records are packed at odd addresses:
// reach their fields through the record, never by a pointer to a field.
inline ObjectID actorIDOf(int32_t index) {
    return static_cast<ObjectID>(ActorBaseID + index);
}
inline int32_t actorIndexOf(ObjectID id) {
    return id - ActorBaseID;
}
inline Actor* actorAt(int32_t index) {
    return reinterpret_cast<Actor*>(actorList + index * kActorRecordSize);
}
// The actor of an id; null when the id names no actor.
inline Actor* actorAddress(ObjectID id) {
    return actorList && isActor(id) ? actorAt(actorIndexOf(id)) : nullptr;
}
// The actor of an id the caller knows to name one (an actor prototype's own
// object, an enactor checked before): a cast, with no check.
inline Actor* actorCast(ObjectID id) {
    return static_cast<Actor*>(GameObject::objectAddress(id));
}
inline Actor* asActor(GameObject* obj) {
    return obj && isActor(obj) ? static_cast<Actor*>(obj) : nullptr;
}

// The store: whether it exists; a new actor of actor prototype `protoIndex`,
// which the caller has checked, from a reused record (flags bit 0:
// permanent), null when no record is free; the free-actor count is
// `actorLimboCount` (objects.h).
bool actorsLoaded();
Actor* newActor(int16_t protoIndex, uint16_t nameIndex, uint16_t script, uint32_t appearanceID,
                uint8_t colorScheme, uint8_t faction, uint8_t flags);

// The periodic state update of one actor: its expiry away from the active
// area, calming down, recovery; false when it expired and is gone.
bool actorUpdateState(GameObject* actor);

// The faction tallies: 64 factions of 3 tallies, clamped to 16 bits.
constexpr int kFactionCount = 64;
constexpr int kFactionTallyTypes = 3;
void addFactionTally(int16_t faction, int8_t tally, int16_t amount);
int16_t getFactionTally(int16_t faction, int8_t tally);
