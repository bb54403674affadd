#include "world/view/pointerstate.h"

Point32 pointerPos = {0, 0};
int16_t pointerNearEdge = 0;
TilePoint pickedSurface = {};
TilePoint pickedHit = {};
ActiveItem* pickedInstance = nullptr;
int16_t pickCurrent = 0;
ObjectID objUnderPointer = Nothing;
TilePoint objPickPoint = {};
ObjectID lastHoverObject = Nothing;
Countdown hoverCountdown;
TilePoint walkTarget = {};
int16_t heldAction = 0;
int16_t pressConsumed = 1;
int16_t doubleClicked = 0;
Countdown pressCountdown;
Countdown directWalkCountdown;
TilePoint heldWalkStart = NowherePoint;
TilePoint heldWalkAim = NowherePoint;
int16_t heldWalkAimKept = 0;
Location heldWalkOrigin = Nowhere;
TilePoint heldWalkPressed = NowherePoint;
Location quickWalkTarget = Nowhere;
ObjectID quickWalker = Nothing;
Location deferredWalkTarget = Nowhere;
ObjectID deferredWalker = Nothing;
int16_t deferredWalkPathed = 0;
Countdown deferredWalkCountdown;
int16_t deferredWalkPending = 0;

void resetPointerState() {
    pointerPos = {0, 0};
    pointerNearEdge = 0;
    pickedSurface = pickedHit = objPickPoint = walkTarget = {};
    pickedInstance = nullptr;
    objUnderPointer = lastHoverObject = Nothing;
    hoverCountdown = pressCountdown = directWalkCountdown = deferredWalkCountdown = {};
    heldAction = doubleClicked = deferredWalkPathed = deferredWalkPending = pickCurrent = 0;
    heldWalkAimKept = 0;
    heldWalkStart = heldWalkAim = heldWalkPressed = NowherePoint;
    heldWalkOrigin = quickWalkTarget = deferredWalkTarget = Nowhere;
    quickWalker = deferredWalker = Nothing;
    pressConsumed = 1;
}
