// What the actor store uses of the subsystems not built with it: the
// motions, the player actors and the control panel. Those subsystems provide these.
#pragma once

#include <cstdint>

#include "actors/record/actor.h"

// Motion: ends the actor's motion with result 0; whether the motion waits for
// its path.
void removeActorMotion(Actor* actor);
bool actorMotionWaitsForPath(const Actor* actor);
// Motion: the motions of a fight that the actors start: the death motion,
// and a dodge, a hit taken or a stagger in answer to `attacker`.
enum class ActorMotion { die, dodge, acceptHit, stagger };
void startActorMotion(ActorMotion motion, Actor* actor, GameObject* attacker = nullptr);
// Motion: what the actor's motion does: whether it dies; whether it dodges
// `attacker`; whether it is an attack aimed at `target`; the object with
// which it blocks `attacker`, null for none.
bool actorIsDying(const Actor* actor);
bool actorIsDodging(const Actor* actor, const GameObject* attacker);
bool actorIsAttacking(const Actor* actor, const GameObject* target);
GameObject* actorBlockingObject(const Actor* actor, const GameObject* attacker);

// Player actors: the base attributes of player actor 0 to 2, their
// per-update recovery, and the refresh of one's control panel.
const ActorAttributes& playerActorBaseStats(int16_t player);
void playerActorRecoveryUpdate(int16_t player);
void updateBrotherControls(ObjectID actor);
// Game screens: a player actor's armour figures on his panel.
void updateArmorDisplay(ObjectID actor);

// Sound: the pain sound of a hurt actor at its place.
void playHurtSound(uint8_t sound, const Location& where);
