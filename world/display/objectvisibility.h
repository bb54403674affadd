// What the motions ask of the display when an object's motion ends.
#pragma once

#include "objects/store/objects.h"

// Whether the object, where it stopped, is obscured: scenery in front of it
// leaves at most 10 of its sprite's pixels visible in the map view. An
// object outside the map in view, or with no prototype, is not.
bool motionEndUpdate(GameObject* obj);
