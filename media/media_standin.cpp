// Stand-in for the speech lines until they land: no speech.
#include "world/neighbours.h"

void updateSpeech() {}
