// The proximity objects' trigger: now and then, the nearer a player actor
// is, the object's script is told that the player came near.
#pragma once

#include <span>

#include "objects/store/objects.h"

// Tries the living player actors (in player order) against the proximity
// object `obj`; the first in its world decides: out of range ends the try,
// else by chance (twice as likely for the centre actor) the object's script
// method 41 runs for it. Whether it ran.
bool proximityTrigger(ObjectID obj, std::span<GameObject* const> players, const GameObject* center);
