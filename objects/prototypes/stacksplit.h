// Moving part of a stack: the items that stay are split off as an object of
// their own first, and join the moved ones again when the move does not
// happen.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

class ProtoObj;

// Leaves all but `count` items of a stack at `restPlace`, as a new object;
// `rest` is that object, or null when the whole thing moves. False when the
// split fails (no items asked for, or no record to hold the rest).
bool splitOff(GameObject* obj, int16_t count, const Location& restPlace, GameObject*& rest);

// Moves a thing into the container at `to` when the container's prototype
// has room for it, measured with the thing out of both places; otherwise
// back to `kept`, merged into `rest` (what a split left there) if any.
bool moveInWhereRoom(GameObject* obj, ProtoObj& container, const Location& to, const Location& kept,
                     GameObject* rest);
