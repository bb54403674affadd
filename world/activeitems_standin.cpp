// Stand-in for the active items' triggers and locks and the world's
// directions until the world lands: the direction follows the 2:1 rule, the
// items accept nothing.
#include "objects/neighbours.h"
#include "objects/standincalls.h"

int16_t vectorDirection(const TilePoint& vector) {
    const int16_t u = vector.u;
    const int16_t v = vector.v;
    const auto a = int16_t(2 * u);
    const auto b = int16_t(2 * v);
    if (b > u) {
        if (v > -a)
            return a < v ? 1 : 0;
        return u <= -b ? 3 : 2;
    }
    if (v > -a)
        return u > -b ? 7 : 6;
    return a >= v ? 5 : 4;
}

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
