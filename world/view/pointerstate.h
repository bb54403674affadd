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
// The last pick looked where the pointer is: no move of the pointer since.
extern int16_t pickCurrent;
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
// Where the held button's last direct walk set off from: one that ended
// there found its first step blocked.
extern TilePoint heldWalkStart;
// Where the held button's searched walk was last aimed: the ground under
// the pointer flickers between a trunk and the ground behind it as the
// walker passes, so the walk is aimed anew only once that ground lies a
// tile's width from there.
extern TilePoint heldWalkAim;
// The pointer has not moved since that walk was aimed (cleared by a move
// and by a press): the view, following the walker round, has moved the
// ground under it, not the player, and the held walk keeps to its aim.
extern int16_t heldWalkAimKept;
// Where the centre actor stood at the walk press, in his world (Nowhere
// once he has gone back there, or after any other press), and the ground
// pressed: while he is in that world and the ground under the held pointer
// stays within a tile's width of the ground pressed, a searched walk that
// finds no way from where the direct walks took him goes back there once
// and searches from there.
extern Location heldWalkOrigin;
extern TilePoint heldWalkPressed;
// Where a quick click's straight walk goes, in the world it was ordered in
// (Nowhere when none is under way), and who walks: one that ends short of
// it searches its way there.
extern Location quickWalkTarget;
extern ObjectID quickWalker;
// A walk that waits before it starts: its target in the world it was
// ordered in, who walks, whether it searches a path, its wait and whether
// it is pending.
extern Location deferredWalkTarget;
extern ObjectID deferredWalker;
extern int16_t deferredWalkPathed;
extern Countdown deferredWalkCountdown;
extern int16_t deferredWalkPending;

// The map input's waits, in game ticks.
constexpr uint32_t kPointerWaitTicks = 36;

// The state of a fresh program.
void resetPointerState();
