// The starts of the walk sweep: the band of brothers settled round a leader
// on some kind of ground of the demo world, as play leaves it. The band is
// set down by hand on open ground a few tiles off (for the room in the
// house, before its door, and the door's transport takes the band in), then
// the leader walks to the spot by the game's own searched walk and his
// brothers follow by their band tasks until all three stand still (or 40 s
// have passed); the start is then saved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "objects/store/objects.h"

class FakeHost;

enum class StartKind : uint8_t {
    lawn,         // open lawn, nothing solid within two tiles
    path,         // the path to the house
    forestEdge,   // beside one or two trunks at the forest's edge
    amongTrunks,  // trunks on three sides or more
    doorClosed,   // before the house's door, shut and locked
    doorOpen,     // before the house's door, open
    inHouse,      // on the floor of the room inside
    count
};
const char* startKindName(StartKind kind);

struct WalkStart {
    StartKind kind;
    int16_t leader;  // the brother who leads: 0 Tamrel, 1 Osgarth, 2 Fenwic
    uint32_t seed;   // shuffles the spots of its kind
    int16_t pick;    // the spot taken, in that order
};

// What a start came to: the spot aimed at, where the leader and his
// brothers stand, and whether the band stood still at last.
struct ReachedStart {
    TilePoint spot;
    TilePoint leader, followers[2];
    bool settled = false;
};

// Plays the start from the new game saved in `newGameSlot` and, when play
// got there (the leader on the spot's map, within 16 units of it or on
// another spot of its kind), saves it in `slot`; nothing when it did not.
// A band that never stands still is saved after 40 s as it stands.
std::optional<ReachedStart> reachStart(FakeHost& machine, int16_t newGameSlot,
                                       const WalkStart& start, int16_t slot);

// An entry into the house: the band set down a few tiles up the path from
// the house's open door, and the leader sent on the game's searched walk to
// a tile before the door (`before` 0 to 5: the three tiles along u in front
// of the door's, then the three behind those); the game is saved in `slot`
// `ticks` passes after he stands there (while his brothers settle round
// him), or once the band has stood still a while when `ticks` is below 0.
// False when the walk was not started.
bool startEntry(FakeHost& machine, int16_t newGameSlot, int16_t leader, int before, int ticks,
                int16_t slot);

// "lawn seed 1000 pick 3, Tamrel leading at (u, v), Osgarth at (u, v),
// Fenwic at (u, v)".
std::string describeStart(const WalkStart& start, const ReachedStart& reached);
