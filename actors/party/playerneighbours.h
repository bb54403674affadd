// What the player actors use of the subsystems above them: the control
// panel's brother controls and the container windows (game screens), and the
// walks and place searches of movement. The task stacks' part is in
// actors/neighbours.h.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

class Actor;

// Game screens: a brother's portrait state, aggression and banding buttons;
// the controls that show which brother is the centre; the centre container
// node and the container windows following a new centre brother; the
// enchantment indicator.
void updateBrotherPortrait(int16_t index, int16_t state);
void updateAggressionButton(int16_t index, bool on);
void updateBandingButton(int16_t index, bool on);
void updateCenterControls(int16_t index);
void followCenterBrother(int16_t index);
void updateEnchantmentIndicator();

// Movement: ends the actor's motion when it is a walk; whether a walker of
// the height can walk from one point of a world to another; a free tile
// centre minDist to maxDist tiles from a point of a world at its ground
// height, NowherePoint when there is none.
void finishActorWalk(Actor* actor);
bool checkPath(ObjectID world, uint8_t height, const TilePoint& from, const TilePoint& to);
TilePoint selectNearbySite(ObjectID world, const TilePoint& centre, int16_t minDist,
                           int16_t maxDist, int16_t offScreen);
