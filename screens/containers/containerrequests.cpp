// What the game objects ask of the container windows: requests that the
// next world step carries out, and redraws after an object changed.
#include "objects/neighbours/screens.h"
#include "screens/containers/containernode.h"

void requestContainerOpen(ObjectID obj) {
    if (ContainerNode* node = createContainerNode(obj, false))
        node->setAction(ContainerNode::actionShow);
}

bool requestContainerClose(ObjectID obj) {
    const uint8_t type = isActor(obj) ? ContainerNode::bodyType : ContainerNode::physicalType;
    ContainerNode* node = globalContainerList.findByType(obj, type);
    if (!node)
        return false;
    node->setAction(ContainerNode::actionDelete);
    return true;
}

void requestMentalContainerOpen(ObjectID actor) {
    requestContainerOpen(actor);
}

// The brother's mental window shows the container that his actor holds.
bool requestMentalContainerClose(ObjectID container) {
    const ObjectID brother = GameObject::objectAddress(container)->IDParent();
    ContainerNode* node = globalContainerList.findByType(brother, ContainerNode::mentalType);
    if (!node)
        return false;
    node->setAction(ContainerNode::actionDelete);
    return true;
}

// Every node of the object goes but a brother's ready node, which the control
// panel's ready view shows and which goes with the panel's views.
void closeContainerWindows(ObjectID obj) {
    for (ContainerNode* node = ContainerList::first(); node;) {
        ContainerNode* next = ContainerList::next(node);
        if (node->object == obj && node->type != ContainerNode::readyType)
            delete node;
        node = next;
    }
}

void updateContainerViews(ObjectID holder) {
    globalContainerList.updateObject(holder);
}
