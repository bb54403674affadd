// What the game objects use of the world's map, which the world provides: the
// ground and blocking at a place, the terrain's damage and kinds, the
// directions, the active items, and the map view's current map and pick.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

struct TileSurface;  // world/map/tile.h

// Makes a map current when the world store is built or loaded.
void setCurrentMap(int16_t mapNum);
// Tile mode: forgets its note of the object under the pointer when it is `obj`.
void forgetPickedObject(ObjectID obj);

// The ground height under a point of the object's world, for its prototype's
// height; the surface there and its platform layer go to the out values (a
// cleared surface when there is none).
int16_t objTileSlopeHeight(const TilePoint& p, GameObject* obj, TileSurface* surface = nullptr,
                           uint8_t* layer = nullptr);
// The ground height under a point of a map for the object, with the surface
// and layer as `objTileSlopeHeight`; whether the object is blocked at a point
// of a map: 0 free, 1 by the terrain, 2 by another object (given out).
int16_t mapTileSlopeHeight(const TilePoint& p, int16_t mapNum, GameObject* obj,
                           TileSurface* surface = nullptr, uint8_t* layer = nullptr);
int16_t checkBlockedInMap(GameObject* obj, int16_t mapNum, const TilePoint& p,
                          GameObject** blockObj = nullptr);
// Terrain damage of an object under water and on the four hazard terrains.
void submergedDamage(GameObject* obj);
void hazardDamageA(GameObject* obj);
void hazardDamageB(GameObject* obj);
void hazardDamageC(GameObject* obj);
void hazardDamageD(GameObject* obj);
// The terrain kinds (as bits) met on the line between two points of a map,
// up to the first tile that has a kind in `stopMask`.
int32_t lineTerrain(int16_t mapNum, const TilePoint& from, const TilePoint& to, int32_t stopMask);

// The eight directions of the world, 0 (+u+v) counting round to 7 (+u), as
// unit steps.
constexpr TilePoint kDirectionVectors[8] = {{1, 1, 0},   {0, 1, 0},  {-1, 1, 0}, {-1, 0, 0},
                                            {-1, -1, 0}, {0, -1, 0}, {1, -1, 0}, {1, 0, 0}};
// The direction (0 to 7) of a vector of u and v.
int16_t vectorDirection(const TilePoint& vector);

// Active items: an object entering or leaving an item; whether a key code
// toggles an item's lock (non-zero when it does).
bool activeItemTriggerEnter(ActiveItemID item, ObjectID enactor, ObjectID obj);
void activeItemTriggerLeave(ActiveItemID item, ObjectID enactor, ObjectID obj);
int16_t activeItemAcceptLockToggle(ActiveItemID item, ObjectID enactor, uint8_t keyCode);
