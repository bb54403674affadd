// The sprite resources of the imagery file: the four groups, and the sprite
// sets loaded at start and kept locked until the end (objects, mental
// icons, the 40 weapon sets, missiles).
#pragma once

#include <cstdint>

#include "core/resources/resfile.h"
#include "objects/prototypes/protos.h"
#include "world/sprites/sprite.h"

constexpr int kWeaponSpriteSets = 40;

// Open from the sprites' start-up step to its term, else null.
extern ResourceContext* spriteRes;  // SPRI: sprite sets
extern ResourceContext* frameRes;   // FRML: frame lists, opened and closed only
extern ResourceContext* poseRes;    // POSE: pose lists
extern ResourceContext* schemeRes;  // SCHM: colour schemes

extern RMemHandle objectSprites;
extern RMemHandle mentalSprites;
extern RMemHandle missileSprites;                    // null when the file has none
extern RMemHandle weaponSprites[kWeaponSpriteSets];  // null where the file has none

// The sprite set a handle holds; an empty set for null or a purged handle.
SpriteSet spriteSetOf(RMemHandle handle);
// The sprite an object's prototype names, from the object, missile or
// mental set; false when there is no such sprite.
bool orientedSprite(const OrientedSprite& which, Sprite& out);
// Frame `frame` of weapon set `set`; false when there is no such sprite.
bool weaponSprite(int16_t set, int16_t frame, Sprite& out);
