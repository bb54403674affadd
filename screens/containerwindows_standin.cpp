// Stand-in for the container windows that object deletion closes until the
// game screens land: none is open.
#include "objects/neighbours.h"

void closeContainerWindows(ObjectID) {}
