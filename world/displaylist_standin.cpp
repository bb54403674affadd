// Stand-in for the display list until display nodes land: nothing is
// collected, animated or drawn over the tiles.
#include "world/displaylist.h"

void buildDisplayList() {}
void updateDisplayList(int32_t) {}
void drawDisplayList() {}
