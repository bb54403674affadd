// Patrol routes: fixed paths of waypoints that actors walk when they are told
// to patrol, read once at start from the PTRL group of the data file, one
// resource of routes for each world that has any; and the iterator that walks
// a route's waypoints.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

// The routes of one world: the resource's data, and where each route's
// waypoint count lies in it (a byte offset from the start of the data).
struct PatrolRouteList {
    uint8_t* routeData;
    int32_t* offsets;
    int16_t routeCount;

    // The number of waypoints of a route, and one waypoint of it.
    int16_t waypointCount(int16_t route) const;
    TilePoint waypoint(int16_t route, int16_t index) const;
};

// One entry per world, by map number; null until the routes are read.
extern PatrolRouteList* patrolRouteList;
extern uint8_t** patrolRouteData;
// The route list of a world, or null when it has no routes or no such world.
const PatrolRouteList* patrolRoutesOf(int16_t mapNum);

enum PatrolRouteFlags : uint8_t {
    patrolRouteReverse = 1 << 0,    // walk from the last waypoint down
    patrolRouteAlternate = 1 << 1,  // turn at the ends
    patrolRouteRepeat = 1 << 2,     // go on for ever
    patrolRouteRandom = 1 << 3,     // jump to random waypoints
    // The iterator's own: set while walking against the main direction.
    patrolRouteInAlternate = 1 << 4,
    kPatrolRouteCallerFlags = 0x0F,
};

#pragma pack(push, 1)
// Kept inside tasks and assignments and saved with them, 6 bytes.
class PatrolRouteIterator {
public:
    PatrolRouteIterator() = default;
    // Starts on a random waypoint with patrolRouteRandom, on the last one
    // with patrolRouteReverse, else on the first.
    PatrolRouteIterator(uint8_t map, int16_t route, uint8_t flags);
    // Starts on `start`, clamped into the route.
    PatrolRouteIterator(uint8_t map, int16_t route, uint8_t flags, int16_t start);

    // The current waypoint; NowherePoint once the walk has ended.
    TilePoint operator*() const;
    // One step along the route by the flags.
    PatrolRouteIterator& operator++();

    // The single moves, each ending the walk or turning at an end by the
    // flags: forward and backward in the main direction, and the two moves
    // against it.
    void incrementForward();
    void incrementBackward();
    void incrementAltForward();
    void incrementAltBackward();

    int16_t routeNo = 0;
    int16_t waypoint = 0;
    uint8_t mapNum = 0;
    uint8_t flags = 0;

private:
    // The route walked; null for a world or route that does not exist.
    const PatrolRouteList* list() const;
    int16_t count() const;
    void turnAtTop(int16_t n);
    void turnAtBottom(int16_t n);
};
#pragma pack(pop)
static_assert(sizeof(PatrolRouteIterator) == 6);
