// The terrain of the maps as the rest of the game asks for it: the kinds of
// terrain met inside a box, along a line or in one tile; the ground height
// under a point for an object of some height; whether an object may stand at
// a point; and the damage that hazards, deep water and hard landings do.
//
// Every tile carries two terrain kinds and a 4 by 4 grid of sixteenths
// telling which covers which part of it. A terrain mask has bit k for kind k.
// The ground height under an object, the blocking test of the object drops,
// the terrain along a line and the terrain damage of the per-step object
// update are declared for the game objects in objects/neighbours/world.h.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"
#include "world/map/tile.h"
#include "world/map/tilegeometry.h"

// The kinds, grouped by how the queries treat them.
constexpr int32_t terrainOpen = 0x00001;        // kind 0: what a raised block is from on top
constexpr int32_t terrainTooHigh = 0x00008;     // kind 3: added for a floor too high to step on
constexpr int32_t terrainFloor = 0x20607;       // kinds 0, 1, 2, 9, 10, 17
constexpr int32_t terrainRaised = 0x80018;      // kinds 3, 4, 19: the cell height plus the tile's
constexpr int32_t terrainSolid = 0x80078;       // kinds 3, 4, 5, 6, 19: block an object
constexpr int32_t terrainSunken = 0x00080;      // kind 7: the cell height less the tile's
constexpr int32_t terrainNotGround = 0x0C900;   // kinds 8, 11, 14, 15
constexpr int32_t terrainUnwalkable = 0x80000;  // kind 19
// Hazards to actors: kind 18, kinds 16 and 17, kind 14, kind 15.
constexpr int32_t terrainHazardA = 0x40000;
constexpr int32_t terrainHazardB = 0x30000;
constexpr int32_t terrainHazardC = 0x04000;
constexpr int32_t terrainHazardD = 0x08000;
constexpr int32_t terrainHazards = 0x7C000;
// Not a kind: a cell whose flags byte has bit 0x08, which triggers.
constexpr int32_t terrainTrigger = 0x02000;

// The mask bit of a terrain kind.
constexpr int32_t terrainKindBit(uint8_t kind) {
    return static_cast<int32_t>(1u << (kind & 31));
}
// The bit of the sixteenth of its tile that a point falls into.
constexpr uint16_t subTileBit(const TilePoint& p) {
    return static_cast<uint16_t>(1u << (((p.u & 15) >> 2) * 4 + ((p.v & 15) >> 2)));
}
// The kind of a tile under that sixteenth, as a mask bit; 0 for no tile.
inline int32_t pointTerrain(const TileInfo* tile, const TilePoint& p) {
    if (!tile)
        return 0;
    return terrainKindBit((tile->terrainMask & subTileBit(p)) ? tile->terrainA : tile->terrainB);
}

// The terrain of the selected sixteenths of one tile (in tile coordinates),
// over every platform layer whose surface meets the heights minZ to maxZ.
int32_t tileTerrain(int16_t mapNum, const TilePoint& tile, uint16_t subTileMask, int16_t minZ,
                    int16_t maxZ);
// The terrain inside a box of units: u and v from min up to max (exclusive),
// z from min.z to max.z.
int32_t volumeTerrain(int16_t mapNum, const TileRegion& box);
// The box of half-widths around a centre, from its z up by `height`.
int32_t rectTerrain(int16_t mapNum, const TilePoint& centre, int16_t halfU, int16_t halfV,
                    int16_t height);
int32_t squareTerrain(int16_t mapNum, const TilePoint& centre, int16_t halfWidth, int16_t height);

// The surface a layer's tile gives a point `inside` its tile (in units,
// 0 to 15), of terrain kind `kind` (a mask bit), the cell's surface at
// `height`: a raised block's top stands the tile's height above the cell, a
// sunken tile's top and base lie that far below it, any other ground's top
// follows the tile's slope at the point. False for a kind never taken as
// ground (`terrainNotGround`).
struct GroundSpan {
    int32_t top, base;
};
bool groundSpan(const TileInfo& tile, int32_t kind, int32_t height, TileCoords inside,
                GroundSpan& span);

// The ground under a point for an object `objHeight` high: the highest
// surface of a layer whose base lies below the object's top, else the lowest
// surface above it, else 0. The surface's record and layer go to the out
// values (a cleared record and layer 0 when there is none).
int16_t tileSlopeHeight(const TilePoint& pt, int16_t mapNum, int16_t objHeight,
                        TileSurface* surface = nullptr, uint8_t* layer = nullptr);

// Whether a point stands on ground: the ground height finds a surface
// there. A tile whose layers hold only kinds never taken as ground (the
// dark round the demo house's room, kind 8, kept so that the view paints
// it) is none, nor is a place off the map: nothing walks there, and no
// search of a place to walk or stand chooses it.
bool hasGround(int16_t mapNum, const TilePoint& pt);
// Whether the footprint of an object `objHeight` high and `radius` wide at
// the point stands on a transport spot: a triggering cell of a transport
// instance (a doorway's), which carries the centre actor's band elsewhere
// and where a follower keeps out of the way.
bool meetsTransportSpot(int16_t mapNum, const TilePoint& pt, int16_t radius, int16_t objHeight);

// Whether an object may be at a point: free, blocked by the terrain, or
// blocked by another object (given out).
enum Blockage : int16_t { blockageNone = 0, blockageTerrain = 1, blockageObject = 2 };
// In the map of the object's world. The box is tested from z 8 at the
// lowest, so that low things underfoot are stepped over; actors that pass
// through terrain are blocked only by objects.
int16_t checkBlocked(GameObject* obj, const TilePoint& pt, GameObject** blockObj = nullptr);
// As `checkBlocked`, and there must be ground (`hasGround`), no more than 64
// below the point and not of an unwalkable kind.
int16_t checkWalkable(GameObject* obj, const TilePoint& pt, GameObject** blockObj = nullptr);
// Whether the object's box at the point touches terrain, the ground or
// another object: a motion's test for landing and hitting.
int16_t checkContact(GameObject* obj, const TilePoint& pt, GameObject** blockObj = nullptr);

// The terrain of the object's footprint where it is, the trigger bit kept
// only when it really stands on a triggering instance cell. The ground's
// record goes to `surface`.
int32_t terrainUnderObject(GameObject* obj, TileSurface& surface);

// A landing at `speed`: an actor takes twice the speed beyond 16.
void fallingDamage(GameObject* obj, int16_t speed);
