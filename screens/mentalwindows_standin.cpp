// Stand-in for the mental container windows and the control panel until the
// game screens land: no window opens, so there is none to close.
#include "objects/neighbours/screens.h"

void requestMentalContainerOpen(ObjectID) {}
bool requestMentalContainerClose(ObjectID) {
    return false;
}

// The control panel takes input and its individual views show nothing.
bool controlPanelEnabled() {
    return true;
}
ObjectID individualViewContainer() {
    return Nothing;
}
