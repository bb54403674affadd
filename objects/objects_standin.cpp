// Stand-in for activation and piles until the active regions and the stack
// and pile operations land: activation only keeps its flag, and an object
// leaves no pile and finds no free cell: objects keep the cell they are given.
#include "objects/objects.h"

void GameObject::activate() {
    objectFlags |= isActivated;
}

void GameObject::deactivate() {
    objectFlags &= ~isActivated;
}

void GameObject::leavePile() {}

bool GameObject::placeInContainer(ObjectID, GameObject*, TilePoint&, bool, GameObject**) {
    return false;
}
