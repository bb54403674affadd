// Stand-in for the control panel until the game screens land.
#include "objects/neighbours/screens.h"

// The control panel takes input and its individual views show nothing.
bool controlPanelEnabled() {
    return true;
}
ObjectID individualViewContainer() {
    return Nothing;
}
