// What the game objects use of the subsystems above them: the actors, the
// game screens and the display. Those subsystems provide these.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "objects/objects.h"

struct OrientedSprite;
struct gPixelBuffer;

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
// Fills a colour-remap block (256 entries) for a sprite from four
// colour-scheme entries.
void buildColorTable(uint8_t* block, const uint8_t* colorMap, int16_t count);
// Display: the width and height of a sprite, and unpacking it into a
// cleared map of that size, every pixel remapped through a colour table.
Point16 spriteSize(const OrientedSprite& sprite);
void drawSpriteToMap(gPixelBuffer& map, const OrientedSprite& sprite, const uint8_t* colorTable);
// Makes a map current when the world store is built or loaded.
void setCurrentMap(int16_t mapNum);

// Magic: binds a skill prototype to the spell of its number.
void registerSpellProto(ProtoObj* proto, int16_t spell);

// Actors: the record of player actor 0 to 2.
ObjectID getPlayerActorID(int16_t index);
// Display: forgets its display nodes, which refer to objects.
void clearDisplayNodeList();

// The world's terrain under a point: the mask of the tile's sixteen sub-tiles
// that have the first kind of terrain (the others have the second), and the
// active item there.
struct TileInfo {
    uint16_t mask;
    uint8_t terrainA;
    uint8_t terrainB;
    ActiveItemID item;
};
// Ground height under a point of the object's world, for its prototype's
// height; `info` is set to the terrain there, or null when there is none.
int16_t objTileSlopeHeight(const TilePoint& p, GameObject* obj, TileInfo** info);
// Terrain damage of an object under water and on the four hazard terrains.
void submergedDamage(GameObject* obj);
void hazardDamageA(GameObject* obj);
void hazardDamageB(GameObject* obj);
void hazardDamageC(GameObject* obj);
void hazardDamageD(GameObject* obj);

// Motion: moves an object that does not fit where it stands to a free spot
// nearby; starts a ballistic motion (with no velocity the object falls);
// updates the active item the object stands on.
void unstickObject(GameObject* obj, TileInfo* info);
void throwObject(GameObject* obj, const TilePoint& velocity);
void updateObjectTAG(GameObject* obj, TileInfo* info);
