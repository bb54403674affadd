// Stand-in for the task stacks that the centre change ends until tasks land:
// no actor has a task stack, so there is none to abort.
#include "actors/playerneighbours.h"

void abortActorTask(Actor*) {}
