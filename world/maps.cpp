// The maps of the world: their records, loaded at the start.
#include "world/tile.h"

MapInfo* mapList = nullptr;
ActiveItemStates* stateArray = nullptr;
