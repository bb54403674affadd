// What the game objects use of the program, which the game provides: the
// owners of references to a record, in every subsystem, let go of it.
#pragma once

#include "objects/store/objects.h"

// A record that is being deleted, or recycled for a new object or actor, is
// named by nothing that outlives it: the tasks, assignments, missions,
// motions and speech lines that name it let go of it (each as its owner
// says), so that no later step follows it into limbo or into its next use,
// and no saved game holds it.
void forgetDeletedRecord(ObjectID gone);

// An object that has moved from one world into another (or into a world from
// none, or out of every world) takes no place of the world it left along:
// its motion ends, an actor's task stack ends and so does an assignment whose
// order is places of that world, and a spell of another world aimed at it
// lets go of it. Spells it cast burn on in their own world.
void leaveWorldBehind(GameObject* moved);
