// Object searches for the terrain and the senses: the object that a box
// would run into, the lines of sight between objects and places, and whether
// the scenery hides an object.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

// The first object other than `obj` whose box meets obj's box placed at
// `point` of the world; actors count only while alive. Null when none.
GameObject* checkObjectCollision(GameObject* obj, GameWorld* world, const TilePoint& point);

// The point an object sees from: the place of its outermost holder in a
// world, raised to the object's eye. False for an object in no world.
bool objectEyePoint(const GameObject* obj, Location& eye);

// The terrain kinds an actor sees through, for its senses, its spells' aim
// and the pointer's offers.
constexpr uint32_t kSightTransparent = 0x2CF87;

// Whether the line between the eyes, or from the eye to a place of the
// eye's world, meets only terrain kinds in `transparent` (a mask of kinds).
bool lineOfSight(const GameObject* obj1, const GameObject* obj2, uint32_t transparent);
bool lineOfSightToLocation(const GameObject* obj, const Location& loc, uint32_t transparent);

// Whether an object lying in the world is hidden behind the scenery; never
// for actors and worlds.
bool objectIsObscured(const GameObject* obj);
