// Stand-in for the stand and idle animations of displayed actors until the
// actors' behaviour lands: an actor keeps the animation and frame its record
// holds.
#include "world/neighbours.h"

void updateActorAppearance(GameObject*, int16_t) {}
