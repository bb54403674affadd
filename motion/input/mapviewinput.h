// Map-view input: the pointer over the map view turned into orders for the
// centre actor. The world step picks what lies under the pointer and chooses
// the pointer's intent (motion/input/pointerintent.cpp); the map view panel's
// callback acts on presses, releases, double clicks and the other button
// (motion/input/mapviewmouse.cpp). The pointer state is the tile mode's
// (world/view/pointerstate.h); the callback, the pick, the deferred walk and the
// end of an auto-walk are declared for the tile mode in world/neighbours/motion.h.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "objects/store/objects.h"

class Actor;
class MotionTask;

// Spells in a containment set, beside the skill bit.
constexpr uint16_t kSpellBit = 0x0800;

// Chooses the intent and its doable flag from what is under the pointer and
// what is held on it, and carries out a held button's walk or attack.
void updatePointerIntent();
// What a press judges: unless the last pick looked at `at` (map-view
// coordinates) and the pointer has not moved since, the pick there and the
// intent chosen from it, with no held action carried out.
void lookUnderPointer(const Point32& at);
// Deactivates the map view panel (which ends auto-walk) and lets go of the
// held button; for the speech and the script lock of the interface.
void releaseMapViewMouse();
// The two walk orders of the centre actor: straight to a target (running
// or not), with the re-aim countdown started; and along a searched path, a
// new path target when he already walks. Nothing without a centre actor.
void walkCentreDirect(const TilePoint& target, bool run);
void walkCentreTo(const TilePoint& target);

// What the orders share. The centre actor, null when there is none.
Actor* centreActor();
// The object under the pointer, null for none.
GameObject* objectUnderPointer();
// The actor's walking motion, null when he is not walking.
MotionTask* walkOf(const Actor* actor);
// Whether `actor` is within 8 units of a place or sees it (the object or
// place form of the line-of-sight test).
bool nearOrSeen(const Actor* actor, const GameObject* obj);
bool nearOrSeen(const Actor* actor, const Location& loc);
// Whether the centre player actor is aggressive.
bool centreAggressive();
// Whether what lies under the pointer takes the use of the held object from
// where the centre actor stands, ready or not: a spell's target test, or the
// held object's use range and his sight.
bool heldUseTakes(Actor* centre, GameObject* held);
// The doable flag, with the pointer image updated when it changes.
void setPointerDoable(bool doable);
