// The checks of a saved game's typed fields, run once every chunk is in:
// each id must name a record of its field's kind, each place lie on the map
// of its world.
#pragma once

#include <cstdint>

#include "core/files/chunkfields.h"

// Whether every reference and place the load read is sound.
bool deferredChecksPass(const DeferredFieldChecks& checks);
