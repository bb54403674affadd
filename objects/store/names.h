// The name list: one resource of 16-bit offsets, each to a zero-terminated
// name text inside the same resource. Loaded with the prototypes.
#pragma once

#include <cstdint>

#include "core/memory/rmem.h"

extern RMemHandle nameList;
extern uint32_t nameListSize;
extern int16_t nameCount;

// The text of a name index; "Bad Name Index" for an index, offset or text
// that does not lie inside the list.
const char* nameText(uint16_t index);
