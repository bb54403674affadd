// The walk sweep's play: the main loop run pass by pass (a tick of the game
// clock each) on a start saved in a slot, a click of the player's on the map
// view and where it took the leader, and the lone walker's path search that
// says whether the ground clicked can be reached at all.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

class FakeHost;

// Runs the main loop `passes` passes.
void playPasses(int passes);

enum class ClickKind : uint8_t { quick, held };

struct ClickOutcome {
    // The pointer fell within the map view, away from its edges.
    bool inView = false;
    // What the world step found under the pointer before the press: an
    // object or actor (which a press would act on, not walk to), and an
    // active item.
    ObjectID under = Nothing;
    bool onItem = false;
    // The frame pixel pressed, the ground it picked (the walk's target),
    // where the leader stood at the press, and where he came nearest to
    // that ground until he got there or 20 s had passed, in which world.
    int16_t x = 0, y = 0;
    TilePoint clicked, from, closest;
    ObjectID startWorld = Nothing, closestWorld = Nothing;
    // He came into the tile clicked or within 8 units of its ground, or
    // into another world, within 20 s of the press, the button held on.
    bool arrived = false;
    // The ground clicked is no ground: the dark round the house's room.
    bool offTheGround = false;
    // A brother fought at the press or after it, before the leader got
    // there.
    bool inAFight = false;
    // How near to the ground clicked the nearest of his brothers stood at
    // the press.
    int16_t brotherApart = 0;
};

// Plays from the start in `slot`: the pointer rests on the ground at
// `aimed` (its height is the ground's there), then the left button goes
// down for a quick click, or is held on that ground (the pointer moving
// with it as the view follows the leader) until he stands there; whether he
// got there within 20 s of the press, and where he came nearest to it.
ClickOutcome playClick(FakeHost& machine, int16_t slot, TilePoint aimed, ClickKind kind);

// Whether the leader of the start in `slot`, his brothers taken away, finds
// a path that reaches `target` (its tile, at its ground's height).
bool loneWalkerReaches(int16_t slot, const TilePoint& target);
