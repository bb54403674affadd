// What the world uses of the actors, which provide it: their immunities, the
// centre band's transport, what the display holds and reads of an actor's
// appearance, the per-step updates, and the player actors' aggression.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"
#include "world/sprites/appearance.h"

// The damage types an actor ignores now, bit n for type n.
uint16_t actorImmunity(const GameObject* actor);
// Moves the centre actor and the player actors banded with him to a place, in
// another world too.
void transportCenterBand(const Location& loc);

// An actor's appearance as the display holds it: given one (its first bank
// requested) when it has none, given back when it leaves the view; and its
// idle animation, advanced by the elapsed ticks.
void holdActorAppearance(GameObject* actor);
void releaseActorAppearance(GameObject* actor);
void updateActorAppearance(GameObject* actor, int16_t ticks);
// What the drawing of an actor reads and keeps in its record: its appearance
// (null when it has none), facing (0 to 7), animation and frame, the pose
// last drawn, the flag that holds its animation while the bank of its next
// pose loads, the bubble frame while it is under water, and the colour table
// of its scheme. The records lie packed at odd addresses, so their fields are
// read and written by value.
ActorAppearance* actorAppearance(const GameObject* actor);
uint8_t actorFacing(const GameObject* actor);
int16_t actorAnimation(const GameObject* actor);
int16_t actorPose(const GameObject* actor);
ActorPose actorPoseInfo(const GameObject* actor);
void setActorPoseInfo(GameObject* actor, const ActorPose& pose);
void setActorFramePending(GameObject* actor, bool pending);
int16_t actorBubbleCounter(const GameObject* actor);
void setActorBubbleCounter(GameObject* actor, int16_t counter);
void actorColorTranslation(const GameObject* actor, uint8_t* table);

// The per-step actor update, the task update, their pause switches, and the
// player actors' combat mode.
void updateActors();
void pauseActors();
void resumeActors();
void setCombatMode(bool on);
void updateActorTasks();
void pauseActorTasks();
void resumeActorTasks();
// The updates until an actor can be interrupted (0 when it can); whether it
// is afraid.
uint8_t actorActionCounter(const GameObject* actor);
bool actorIsAfraid(const GameObject* actor);
// Player actors: whether player 0 to 2 is aggressive; the aggression of the
// brothers from the hostiles near them; the under-attack notice of a player
// and the clearing of all three.
bool isAggressive(int16_t player);
void updateAutoAggression();
void handlePlayerActorAttacked(int16_t player);
void clearAttackNotices();
