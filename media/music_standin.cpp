// Stand-in for the speech text until it lands: no speech is shown; each
// call is noted so that a test can check what the tile mode told it.
#include "objects/standincalls.h"
#include "world/neighbours.h"

void skipSpeech() {
    noteStandinCall("skipSpeech", {});
}
int16_t speechTextLines() {
    return 0;
}
