// What a record of the object store lets go of when it leaves play.
#pragma once

#include "objects/store/objects.h"

// What lies outside the record lets go of it: its timers and sensors, the
// sensors that seek it, the windows and the count selection that show it,
// the spells, its holder's hands and armour, its pile, the pointer and every
// other owner of a reference (forgetDeletedRecord). Run when the record is
// deleted and when it is recycled for a new object or actor.
void releaseReferences(GameObject* obj);
