// The party: the three brothers, whose actors are the first three of the
// store. Each has a player record for what belongs to the player character
// rather than to the actor: base attributes that grow with use and their
// counters, the control panel's aggression and banding switches, the
// portrait state and the under-attack notice. One brother is the centre
// actor: the view follows him, orders go to him and the banded brothers
// follow him as members of his band.
#pragma once

#include <cstdint>

#include "actors/record/actor.h"
#include "objects/store/references.h"

class SkillProto;

enum PlayerActorFlags : int16_t {
    playerAggressive = 0x01,
    playerBanded = 0x02,
};

// Portrait states, from the first rule that holds: 7 dead, 6 asleep, 5 badly
// hurt, 4 sickly, 3 hurt, 2 dazed, 1 aggressive, 0 well.
constexpr int16_t kPortraitStates = 8;

struct PlayerActor {
    ObjectID actorID;
    int16_t portraitType;
    int16_t flags;
    ActorAttributes baseStats;
    // Mana regained and not yet turned into maximum mana, per colour.
    int16_t manaMemory[numManaTypes];
    // Per skill: steps toward restoring a lowered current skill.
    uint8_t recoveryCtr[kSkillCount];
    // Per skill: advancement points below the next whole point.
    uint8_t advanceCtr[kSkillCount];
    // Successes toward the next point of vitality.
    uint8_t vitalityCtr;
    int16_t underAttackNotice;

    Actor* getActor() const;
    ActorAttributes& getEffStats() const;

    // Practice of skill `skill`: points x uses advancement points, with a
    // chance that falls as the skill rises.
    void skillAdvance(uint8_t skill, uint8_t points, int16_t uses = 1);
    // `count` tries at one more vitality success.
    void vitalityAdvance(uint8_t count);
    // The periodic recovery of mana and of lowered skills.
    void recoveryUpdate();
    // A skill prototype's level, 0 to 19, from the base or the current
    // attributes.
    int16_t getSkillLevel(const SkillProto* skill, bool fromBase = false) const;
};

// The size of one record in the saved game.
constexpr int32_t kPlayerArchiveSize = 73;

extern PlayerActor playerList[playerActors];
// The centre actor's player index; his id is the object store's
// `viewCenterObject`, which the view follows.
extern int16_t centerActor;

PlayerActor* getPlayerActorAddress(int16_t index);
// The centre's actor is `getCenterActor` (objects/neighbours/actors.h).
ObjectID getCenterActorID();
int16_t getCenterActorPlayerID();
TilePoint getCenterActorLocation();
// Whether the actor acts for one of the player's brothers, by its disposition
// (2 to 4), and that brother's index. A loaded game gives each brother his
// own, so for a brother's record this agrees with `isBrother` (by id).
bool isPlayerActor(const Actor* actor, int16_t& index);
bool actorIDToPlayerID(ObjectID id, int16_t& index);
bool isAggressive(int16_t index);
bool isBanded(int16_t index);
int16_t getPortraitType(int16_t index);
// The living brothers in index order: the record from the iterator's index
// on whose actor lives, the iterator then behind it; null when none is left.
PlayerActor* firstLivingPlayerActor(int16_t& iter);
PlayerActor* nextLivingPlayerActor(int16_t& iter);

// The centre actor and the switches of the control panel. A dead brother
// cannot become the centre, be made aggressive or be banded.
void setCenterActor(int16_t index);
void setCenterPlayerActor(PlayerActor* player);
void setAggression(int16_t index, bool on);
void setBanded(int16_t index, bool on);
// Each brother that fights with the centre turns aggressive when a hostile
// actor stands in his active region, peaceful when none does.
void updateAutoAggression();
void recalcPortraitType(int16_t index);

// The under-attack notice, shown once until cleared; a brother's death.
void handlePlayerActorAttacked(int16_t index);
void clearAttackNotices();
void handlePlayerActorDeath(int16_t index);

// Moves the centre actor to a place of a world, and with him each banded
// brother that can walk to where the centre stood.
void transportCenterBand(const Location& loc);

// Leaves the brother's band, then joins the centre's when banding is on, he
// is banded and not the centre.
void rebandBrother(int16_t index);
