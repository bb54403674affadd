// Stand-in for the auto map screen until the game screens land: there are no
// place markers to build.
#include "world/neighbours/screens.h"

void initMapMarkers() {}
