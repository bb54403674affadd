// Stand-in for what object deletion asks of the tile mode until it lands:
// the tile mode notes no object under the pointer.
#include "objects/neighbours.h"

void forgetPickedObject(ObjectID) {}
