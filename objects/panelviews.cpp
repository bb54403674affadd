/*
 * Defines the object display's preparation step as an empty function, so calling it changes
 * nothing.
 */
#include "objects/panelviews.h"

void prepareObjectDisplay() {}
