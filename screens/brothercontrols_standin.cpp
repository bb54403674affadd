// Stand-in for the container windows that follow the centre brother until
// they land: each ask is noted.
#include "actors/neighbours/screens.h"
#include "objects/standincalls.h"

void followCenterBrother(int16_t index) {
    noteStandinCall("followCenterBrother", {index});
}
