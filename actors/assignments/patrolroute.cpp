// The patrol route iterator: where a patrolling actor goes next.
#include "actors/assignments/patrol.h"
#include "core/files/lebytes.h"
#include "core/random.h"

// Decodes waypoints straight from the raw route data and walks an iterator over them. A step
// enters at operator++, which picks a random jump or one of four moves from the flags; the moves
// change the waypoint index and the bit that marks walking back, the only state kept between
// steps. The route is looked up again by its numbers on each use. A walk has ended when the index
// lies outside the route: dereferencing then gives NowherePoint and stepping changes nothing.
int16_t PatrolRouteList::waypointCount(int16_t route) const {
    return static_cast<int16_t>(getLE16(routeData + offsets[route]));
}

TilePoint PatrolRouteList::waypoint(int16_t route, int16_t index) const {
    // Skips the route's two-byte count, then six bytes per waypoint: with the route at offset 10,
    // waypoint 2 starts at 10 + 2 + 12 = 24. The index is not checked here; operator* does that
    // first.
    const uint8_t* p = routeData + offsets[route] + 2 + 6 * index;
    return {static_cast<int16_t>(getLE16(p)), static_cast<int16_t>(getLE16(p + 2)),
            static_cast<int16_t>(getLE16(p + 4))};
}

// The mask drops patrolRouteInAlternate, so a new walk begins in its main direction whatever the
// caller passes.
PatrolRouteIterator::PatrolRouteIterator(uint8_t map, int16_t route, uint8_t startFlags)
    : routeNo(route), mapNum(map), flags(startFlags & kPatrolRouteCallerFlags) {
    const int16_t n = count();
    if (n <= 0)
        waypoint = 0;
    else if (flags & patrolRouteRandom)
        waypoint = static_cast<int16_t>(qzv2::rand() % n);
    else if (flags & patrolRouteReverse)
        waypoint = static_cast<int16_t>(n - 1);
    else
        waypoint = 0;
}

PatrolRouteIterator::PatrolRouteIterator(uint8_t map, int16_t route, uint8_t startFlags,
                                         int16_t start)
    : routeNo(route), mapNum(map), flags(startFlags & kPatrolRouteCallerFlags) {
    const int16_t n = count();
    waypoint = start < 0 || n <= 0 ? 0 : start >= n ? static_cast<int16_t>(n - 1) : start;
}

// Scripts and saved games name the route: one that does not exist has no
// waypoints, so its walk has ended before it began.
const PatrolRouteList* PatrolRouteIterator::list() const {
    const PatrolRouteList* routes = patrolRoutesOf(mapNum);
    return routes && routeNo >= 0 && routeNo < routes->routeCount ? routes : nullptr;
}

int16_t PatrolRouteIterator::count() const {
    const PatrolRouteList* routes = list();
    return routes ? routes->waypointCount(routeNo) : 0;
}

TilePoint PatrolRouteIterator::operator*() const {
    // A missing route counts 0 waypoints, so this test also keeps the null list from being used
    // below.
    if (waypoint < 0 || waypoint >= count())
        return NowherePoint;
    return list()->waypoint(routeNo, waypoint);
}

// Turning at an end never stands twice on the end waypoint.
void PatrolRouteIterator::turnAtTop(int16_t n) {
    // The index has just run past the end: with 5 waypoints it is 5, the actor stands on 4, and
    // the next is 3.
    waypoint = static_cast<int16_t>(n > 2 ? n - 2 : 0);
}
void PatrolRouteIterator::turnAtBottom(int16_t n) {
    waypoint = static_cast<int16_t>(n >= 3 ? 1 : n - 1);
}

void PatrolRouteIterator::incrementForward() {
    const int16_t n = count();
    if (++waypoint < n)
        return;
    // With neither flag the index stays at n, which marks the end of the walk.
    if (flags & patrolRouteAlternate) {
        flags |= patrolRouteInAlternate;
        turnAtTop(n);
    } else if (flags & patrolRouteRepeat) {
        waypoint = 0;
    }
}

void PatrolRouteIterator::incrementBackward() {
    const int16_t n = count();
    if (--waypoint >= 0)
        return;
    if (flags & patrolRouteAlternate) {
        flags |= patrolRouteInAlternate;
        turnAtBottom(n);
    } else if (flags & patrolRouteRepeat) {
        waypoint = static_cast<int16_t>(n - 1);
    }
}

void PatrolRouteIterator::incrementAltForward() {
    const int16_t n = count();
    if (++waypoint < n || !(flags & patrolRouteRepeat))
        return;
    flags &= ~patrolRouteInAlternate;
    turnAtTop(n);
}

void PatrolRouteIterator::incrementAltBackward() {
    const int16_t n = count();
    // Without repeat the walk ends after coming back: three waypoints with alternate alone give 0,
    // 1, 2, 1, 0, then -1. With repeat the bit is cleared and the walk turns to 1 again.
    if (--waypoint >= 0 || !(flags & patrolRouteRepeat))
        return;
    flags &= ~patrolRouteInAlternate;
    turnAtBottom(n);
}

PatrolRouteIterator& PatrolRouteIterator::operator++() {
    const int16_t n = count();
    if (waypoint < 0 || waypoint >= n)
        return *this;
    const bool reverse = flags & patrolRouteReverse;
    // Random is tested first, so it overrides the direction flags and never ends the walk. The
    // check above guarantees that n is not zero here.
    if (flags & patrolRouteRandom)
        waypoint = static_cast<int16_t>(qzv2::rand() % n);
    else if (flags & patrolRouteInAlternate)
        reverse ? incrementAltForward() : incrementAltBackward();
    else
        reverse ? incrementBackward() : incrementForward();
    return *this;
}
