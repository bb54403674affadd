// The display list of the objects in view, as the map view drives it once
// a world step: collected round the view centre, their animations advanced,
// and drawn over the tiles.
#pragma once

#include <cstdint>

void buildDisplayList();
void updateDisplayList(int32_t ticks);
void drawDisplayList();
