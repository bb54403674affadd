// Stand-in for the container views until the game screens land.
#include "objects/neighbours/screens.h"

// No container views are open.
void updateContainerViews(ObjectID) {}
