/*
 * Holds the one set of pointer variables and clears it to three depths: a press renews the orders
 * but keeps the pick flag, ending the orders drops that flag too, and a full reset covers
 * everything.
 */
#include "world/view/pointerstate.h"

Point32 pointerPos = {0, 0};
int16_t pointerNearEdge = 0;
TilePoint pickedSurface = {};
TilePoint pickedHit = {};
ActiveItem* pickedInstance = nullptr;
ObjectID objUnderPointer = Nothing;
TilePoint objPickPoint = {};
ObjectID lastHoverObject = Nothing;
Countdown hoverCountdown;
TilePoint walkTarget = {};
int16_t heldAction = 0;
// Starts at 1, as if a press were already used up; resetPointerState must match.
int16_t pressConsumed = 1;
int16_t doubleClicked = 0;
Countdown pressCountdown;
Countdown directWalkCountdown;
PointerOrders pointerOrders;

void replacePointerOrders() {
    // Saved first, because the assignment below returns every member to its default.
    const int16_t judged = pointerOrders.pickCurrent;
    pointerOrders = {};
    pointerOrders.pickCurrent = judged;
}

void endPointerOrders() {
    pointerOrders = {};
}

void resetPointerState() {
    pointerPos = {0, 0};
    pointerNearEdge = 0;
    pickedSurface = pickedHit = objPickPoint = walkTarget = {};
    pickedInstance = nullptr;
    objUnderPointer = lastHoverObject = Nothing;
    hoverCountdown = pressCountdown = directWalkCountdown = {};
    heldAction = doubleClicked = 0;
    pressConsumed = 1;
    endPointerOrders();
}
