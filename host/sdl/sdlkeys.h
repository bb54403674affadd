// The PC key behind each physical key SDL reports. Scan codes, not key
// symbols, so that a key types what it would on a PC keyboard whatever the
// layout the desktop uses.
#pragma once

#include "host/keymap.h"

namespace host {

// The PC key of an SDL scan code; null for keys a PC keyboard lacks.
const Key* pcKey(int sdlScancode);

}  // namespace host
