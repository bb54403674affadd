// Stand-in for the control panel's container views until the game screens
// land: the views are the screens' ready container views, so none is built
// yet.
#include "objects/panelviews.h"

void initObjectImages() {}
void cleanupObjectImages() {}
