// What the game objects use of the subsystems above them: the actors, the
// game screens and the display. Those subsystems provide these.
#pragma once

#include <cstdint>

#include "objects/objects.h"

// Actors: fields of an actor record (0 neutral, 1 hostile, 2 to 4 player
// actors), and the actor at the centre of the view.
uint8_t actorDisposition(const GameObject* actor);
int16_t actorVitality(const GameObject* actor);
GameObject* getCenterActor();
// a + a random number modulo |b - a|; a when the two are equal.
int16_t randomBetween(int16_t a, int16_t b);
// Clears the hand that holds `obj` (the left hand first), then takes it off
// the first armour place that holds it.
void actorLetGo(GameObject* actor, ObjectID obj);

// Game screens: refreshes the container views and ready panels showing `holder`.
void updateContainerViews(ObjectID holder);

// Display: whether 5 or fewer pixels of the object's sprite are visible at
// its place in the map view.
bool isObjectHidden(const GameObject* obj);
// Fills a colour-remap block for a sprite from four colour-scheme entries.
void buildColorTable(uint8_t* block, const uint8_t* colorMap, int16_t count);
// Makes a map current when the world store is built or loaded.
void setCurrentMap(int16_t mapNum);

// Magic: binds a skill prototype to the spell of its number.
void registerSpellProto(ProtoObj* proto, int16_t spell);

// Actors: the record of player actor 0 to 2.
ObjectID getPlayerActorID(int16_t index);
// Display: forgets its display nodes, which refer to objects.
void clearDisplayNodeList();
