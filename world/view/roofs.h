// Roofs: a platform drawn with a roof id (bits 0..11 of its flags, not 0)
// belongs to that roof. While the centre actor stands under a roof the map
// view leaves that roof out of the picture, from its lowest platform up, and
// the rip tables (world/view/riptables.h) tell the sprite drawing where it began.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"
#include "world/map/tile.h"

// The roof left out of the picture now, 0 for none; the map view sets it to
// the roof over the centre actor.
extern int16_t ripRoofID;

// The platforms of a metatile of map `mapNum` that the picture shows with roof
// `roofID` left out (0 for none), lowest first: the drawn ones below that
// roof's lowest platform. Drawing, picking and masking all take them from
// here, so that the pointer meets only what the view shows. Returns their
// count; a null follows the last.
int shownPlatforms(MetaTile& meta, int16_t mapNum, uint16_t roofID,
                   Platform* (&list)[maxPlatforms + 1]);

// The roof over a point of a map, 0 for none. The point stands for the tiles
// under the units from 4 before it to 3 after it in u and in v; in each of
// them the lowest roof platform whose tile there lies more than 32 units above
// the point counts. A tile without one gives 0; otherwise the roof of the
// highest of those platforms wins, the first one met on a tie.
int16_t locRoofID(int16_t mapNum, const TilePoint& loc);
// The same for an object at its place in its world; 0 for one in no world.
int16_t objRoofID(GameObject* obj);
// Whether the object's roof is the one left out; so while none is, whether
// it stands under no roof. False for an object in no world.
bool objRoofRipped(GameObject* obj);
// Whether both objects have the same roof, none included.
bool underSameRoof(GameObject* obj1, GameObject* obj2);
