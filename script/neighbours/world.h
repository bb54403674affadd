// What the script engine uses of the world, which provides it.
#pragma once

#include <cstdint>

#include "script/scriptres.h"

// The engine record of active item `id` as scripts address it (segment -2);
// empty for an id that names no item.
ScriptSpan activeItemSpan(uint16_t id);
