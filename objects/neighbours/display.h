// What the game objects use of the world's display and sprites, which the
// world provides: an object's visibility, the drawing of object sprites, and
// the display nodes that refer to objects.
#pragma once

#include <cstdint>

#include "core/geometry.h"

class GameObject;
struct OrientedSprite;
struct gPixelBuffer;

// Whether 5 or fewer pixels of the object's sprite are visible at its place
// in the map view.
bool isObjectHidden(const GameObject* obj);
// Fills a colour-remap block (256 entries) for a sprite from four
// colour-scheme entries.
void buildColorTable(uint8_t* block, const uint8_t* colorMap, int16_t count);
// The width and height of a sprite, and unpacking it into a cleared map of
// that size, every pixel remapped through a colour table.
Point16 spriteSize(const OrientedSprite& sprite);
void drawSpriteToMap(gPixelBuffer& map, const OrientedSprite& sprite, const uint8_t* colorTable);
// The frame of a weapon sprite bank of a sprite set.
int16_t weaponSpriteFrame(int16_t spriteSet, int16_t frame);
// Forgets the display nodes, which refer to objects.
void clearDisplayNodeList();
