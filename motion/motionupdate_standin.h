// Stand-in for what the action motions share with the per-frame motion
// update, until that update lands with them: the long step of each
// direction and the turns of an actor, by the names the update gives them.
#pragma once

#include <cstdint>

#include "world/tilegeometry.h"

class Actor;

// The long step of each direction, 0 (+u+v) round to 7 (+u).
constexpr TilePoint kDirectionSteps[8] = {{2, 2, 0},   {0, 3, 0},  {-2, 2, 0}, {-3, 0, 0},
                                          {-2, -2, 0}, {0, -3, 0}, {2, -2, 0}, {3, 0, 0}};

// Turns the actor one eighth toward `dir`, the shorter way (four eighths
// apart turn downward); false when it already faces it.
bool turnOneEighth(Actor* actor, uint8_t dir);
// Eighths between two directions, 0 to 4.
int16_t turnDistance(uint8_t from, uint8_t to);
