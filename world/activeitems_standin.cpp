// Stand-in for the active items' triggers and locks until the active items
// land: the items accept nothing.
#include "objects/neighbours.h"
#include "objects/standincalls.h"

bool activeItemTriggerEnter(ActiveItemID item, ObjectID enactor, ObjectID obj) {
    noteStandinCall("triggerEnter", {item, enactor, obj});
    return false;
}
void activeItemTriggerLeave(ActiveItemID item, ObjectID enactor, ObjectID obj) {
    noteStandinCall("triggerLeave", {item, enactor, obj});
}
int16_t activeItemAcceptLockToggle(ActiveItemID item, ObjectID enactor, uint8_t keyCode) {
    noteStandinCall("acceptLockToggle", {item, enactor, keyCode});
    return 0;
}
