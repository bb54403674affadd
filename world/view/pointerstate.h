// What the tile mode keeps of the pointer over the map view: where it is,
// what the last pick (a world step's or a press's) found under it, where a
// walk order goes, the button held down, and a walk that waits before it
// starts. The map-view input reads and writes it; one instance lives for
// the whole run.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "core/time/gameclock.h"
#include "objects/store/objects.h"

struct ActiveItem;

// The pointer's last position in map-view coordinates.
extern Point32 pointerPos;
// Within 32 pixels of the map view's edge; the run flag of direct walks.
extern int16_t pointerNearEdge;
// The surface point under the pointer, the point where the pick met it, and
// the active item instance there (null for none).
extern TilePoint pickedSurface;
extern TilePoint pickedHit;
extern ActiveItem* pickedInstance;
// The object or actor under the pointer and the point on it that the
// display list reported.
extern ObjectID objUnderPointer;
extern TilePoint objPickPoint;
// The object whose name the hover waits for or shows, and the wait.
extern ObjectID lastHoverObject;
extern Countdown hoverCountdown;
// Where a walk order goes.
extern TilePoint walkTarget;
// The left button is held in the map view (or auto-walk is on); the last
// press started an action, so holding it does nothing more; a double click
// happened and the next release is ignored.
extern int16_t heldAction;
extern int16_t pressConsumed;
extern int16_t doubleClicked;
// From a walk press: a release after it ran out ends the walk.
extern Countdown pressCountdown;
// Between re-aims of a direct walk while the button is held.
extern Countdown directWalkCountdown;
// The orders a press gives through the pointer, with the pick it judged.
// They belong to one press, one game and one centre brother: every press
// replaces what the last one left (the pick it judged stays), and a load, a
// new game and a change of the centre end them. A walk one of them starts
// keeps its brother and world.
struct PointerOrders {
    // The last pick looked where the pointer is: no move of the pointer
    // since, nor a change of the centre whose intent it chose.
    int16_t pickCurrent = 0;
    // Where the held button's last direct walk set off from: one that ended
    // there found its first step blocked.
    TilePoint heldWalkStart = NowherePoint;
    // Where the held button's searched walk was last aimed (Nowhere while
    // the hold has aimed none): the ground under the pointer flickers
    // between a trunk and the ground behind it as the walker passes, so the
    // walk is aimed anew only once that ground lies a tile's width from
    // there.
    TilePoint heldWalkAim = NowherePoint;
    // Where the centre actor stood at the walk press, in his world (Nowhere
    // once he has gone back there), and the ground pressed: while he is in
    // that world and the ground under the held pointer stays within a tile's
    // width of the ground pressed, a searched walk that finds no way from
    // where the direct walks took him goes back there once and searches from
    // there.
    Location heldWalkOrigin = Nowhere;
    TilePoint heldWalkPressed = NowherePoint;
    // Where a quick click's straight walk goes, in the world it was ordered
    // in (Nowhere when none is under way), and who walks: one that ends
    // short of it searches its way there.
    Location quickWalkTarget = Nowhere;
    ObjectID quickWalker = Nothing;
    // A walk that waits before it starts: its target in the world it was
    // ordered in, who walks, whether it searches a path, its wait and
    // whether it is pending.
    Location deferredWalkTarget = Nowhere;
    ObjectID deferredWalker = Nothing;
    int16_t deferredWalkPathed = 0;
    Countdown deferredWalkCountdown;
    int16_t deferredWalkPending = 0;
};
extern PointerOrders pointerOrders;

// A press replaces the orders the last one left; the pick it judged stays.
void replacePointerOrders();
// A load, a new game or a change of the centre: no order given before
// acts after it, and the next press judges the pick anew.
void endPointerOrders();

// The map input's waits, in game ticks.
constexpr uint32_t kPointerWaitTicks = 36;

// The state of a fresh program.
void resetPointerState();
