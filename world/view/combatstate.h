// The combat state of the tile mode: a watch turns combat on and off, and
// while combat is on the world stands still as long as the centre actor is
// idle and the interface is free. The switches themselves are the tile
// mode's state (world/view/tilemode.h), saved in its chunk.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

// A fight between two objects; noted when a player actor is in it.
void noteCombat(ObjectID attacker, ObjectID defender);
// Calendar frames since the last noted fight, cut to 16 bits; 0xFFFF when
// none was noted.
uint16_t framesSinceLastFight();
bool isCombatPaused();
// The combat watch: combat is on while a fight is recent and a living
// hostile is about.
void watchCombat();
// While combat is on: the world pauses when the centre actor (none counts
// as idle) and the interface are idle, and goes on when they are not.
void followCentre(GameObject* centre);
// The combat pause: the world stops round the idle centre actor, and goes on.
void pauseWorld();
void resumeWorld();
// The combat switches of the combat watch.
void beginCombat();
void endCombat();
// A living hostile actor stands in one of the three active regions.
bool anyHostileInActiveRegions();
// Counts the hostile actors round the centre actor for the music selection.
void scanForMusic();
// Whether the actor is a player actor who is aggressive.
bool aggressivePlayer(const GameObject* actor);
