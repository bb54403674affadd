// The walk sweep's check of where the brothers stand: on ground, never on
// ground of no floor (the dark round the house's room).
#pragma once

#include <string>

// The brothers standing on no ground, as "Fenwic at (184, 122) of map 1",
// joined by "; "; empty when there are none.
std::string brothersOffTheGround();
