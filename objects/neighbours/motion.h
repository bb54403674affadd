// What the game objects use of the motions, which provide it: freeing a stuck
// object, where a thing set down rests, throws and falls, the active item an object stands on, and
// the motions of fights.
#pragma once

#include "objects/store/objects.h"

struct TileSurface;  // world/map/tile.h

// Moves an object that does not fit where it stands to a free spot nearby;
// starts a ballistic motion (with no velocity the object falls); updates the
// active item the object stands on.
void unstickObject(GameObject* obj, TileSurface* surface);
// Where a thing set down at a place of a world rests: the place itself on
// ground (`hasGround`), else the nearest tile centre round it of ground
// where it fits, at that ground's height, within a step up or a fall down
// (the place itself when there is none).
TilePoint groundedPlace(GameObject* obj, const Location& at);
void throwObject(GameObject* obj, const TilePoint& velocity);
void updateObjectTAG(GameObject* obj, TileSurface& surface);

// A throw of an object toward a location, and the motions of fights.
void throwObjectTo(GameObject* obj, const Location& target);
enum class CombatMotion {
    oneHandedSwing,
    twoHandedSwing,
    oneHandedParry,
    twoHandedParry,
    shieldParry,
    fireProjectile,
    useWand
};
// `actor` attacks or defends itself against `other`; a defence names the
// object it defends with.
void startCombatMotion(CombatMotion motion, ObjectID actor, ObjectID other,
                       ObjectID defensiveObj = Nothing);
