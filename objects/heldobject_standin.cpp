// Stand-in for the object held on the mouse pointer until it lands with the
// pointer: the pointer holds no object, so a deleted one needs no release.
#include "objects/neighbours.h"

void releaseObjectOnPointer(ObjectID) {}
