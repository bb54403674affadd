/*
 * Keeps the container nodes in one global list, newest first, and turns the requests set on them
 * into windows that open, redraw or close. Callers find or make a node and set action bits; the
 * list's update carries the bits out, clears them, and drops unowned containers that the centre
 * actor has left behind. A window is built from the type's layout when its node is shown and
 * destroyed when it is hidden, while the node lives on and remembers the window's place. Ready
 * nodes have no window, so their updates go to the control panel's views instead.
 */
#include "screens/containers/containernode.h"

#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "core/memory/rmem.h"
#include "core/panels/windows/winmgr.h"
#include "objects/mindselector.h"
#include "objects/neighbours/actors.h"
#include "objects/prototypes/protos.h"
#include "screens/containers/containerlayout.h"
#include "screens/containers/containerview.h"
#include "screens/containers/containerwindow.h"
#include "screens/containers/mentalwindow.h"
#include "screens/containers/panelviews.h"
#include "screens/panel/controlpanel.h"
#include "screens/panel/encumbrance.h"
#include "screens/screenstate.h"
#include "world/map/tilegeometry.h"
#include "world/neighbours/screens.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "contain"

ContainerList globalContainerList;

namespace {

// A failed lookup becomes noOwner, so the callers need to compare only one byte.
uint8_t brotherOf(ObjectID id) {
    int16_t brother;
    return actorIDToPlayerID(id, brother) ? uint8_t(brother) : ContainerNode::noOwner;
}

// The brother whose actor `id` is, else the brother who possesses it.
uint8_t ownerOf(ObjectID id) {
    const uint8_t brother = brotherOf(id);
    // The possessor is asked for only when the id is not itself a brother and names an object or
    // actor; an id that is neither comes back as noOwner without an address lookup.
    if (brother != ContainerNode::noOwner || !isObjectOrActor(id))
        return brother;
    return brotherOf(GameObject::objectAddress(id)->possessor());
}

// Whether the brother is the centre actor; none while there is no centre.
bool isCentre(uint8_t owner) {
    const GameObject* centre = getCenterActor();
    return owner != ContainerNode::noOwner && centre != nullptr &&
           getPlayerActorAddress(owner)->actorID == centre->thisID();
}

// Whether a container no brother holds is still beside the centre actor.
bool inReach(GameObject* obj) {
    // Coordinates can be compared only within one world, so a container in another world counts as
    // out of reach however close its numbers are.
    GameObject* centre = getCenterActor();
    return centre != nullptr && obj->world() == centre->world() &&
           containerDistance(obj->getWorldCoords(), centre->getWorldCoords()) <= kContainerReach;
}

// A brother's mental node: a new one takes the kind and is shown at once when
// asked and he is the centre; an open one switches to the kind.
ContainerNode* showMind(ObjectID brother, bool open, int16_t kind) {
    ContainerNode* node = globalContainerList.findByType(brother, ContainerNode::mentalType);
    if (!node) {
        node = new ContainerNode(brother, ContainerNode::mentalType);
        // The kind must be stored before show, which hands the node to the window being built; a
        // new node would otherwise still carry kind 0.
        node->mindType = uint8_t(kind);
        if (open && isCentre(node->owner))
            node->show();
    } else if (node->window && node->mindType != kind) {
        switchMindContainer(*node, kind);
    }
    return node;
}

}  // namespace

int16_t containerDistance(const TilePoint& a, const TilePoint& b) {
    // Differences of 24 and 16 give 24 + 8 = 32, which is still within kContainerReach; 24 and 18
    // give 33, which is not.
    return int16_t(quickMagnitude32(int32_t(a.u) - b.u, int32_t(a.v) - b.v));
}

ContainerNode::ContainerNode(ObjectID id, uint8_t nodeType)
    : object(id),
      type(nodeType),
      owner(ownerOf(id)),
      position(containerLayouts[nodeType].defaultWindowPos) {
    // Linking at the head keeps the newest node first for the searches. A node made while the list
    // is being walked lands before the walk and waits for the next one.
    LinkedList::insertBefore(&link, globalContainerList.nodes.head);
}

ContainerNode::~ContainerNode() {
    // The window holds a reference to this node, so it has to go before the node leaves the list
    // and its memory is freed.
    hide();
    ListNode::remove(&link);
}

void* ContainerNode::operator new(std::size_t size) {
    void* block = RMemAllocPtr(size, nullptr, "ContainerNode");
    // The throw comes before the constructor runs, so a failed allocation never touches the list.
    // Returning null is no option here, because a plain new would then construct on a null
    // pointer.
    if (!block)
        throw EngineError("Unable to allocate ContainerNode");
    return block;
}

void ContainerNode::operator delete(void* block) {
    RMemFreePtr(block);
}

ContainerNode* ContainerNode::fromLink(ListNode* node) {
    // Steps back from the embedded link to the node around it. The list's end markers lie in no
    // node, so first and next test for them before they call this.
    return reinterpret_cast<ContainerNode*>(reinterpret_cast<char*>(node) -
                                            offsetof(ContainerNode, link));
}

void ContainerNode::show() {
    if (type == readyType)
        return;
    if (!window) {
        ProtoObj* proto = getObject()->proto();
        VERIFY_TEXT(proto != nullptr, "proto");
        if (type == bodyType || type == physicalType) {
            // The layout entry is shared by all windows of the type. Overwriting it does not
            // disturb an open window, because the view copies the row and column numbers when it
            // is constructed.
            ContainerAppearance& layout = containerLayouts[type];
            layout.rows = proto->getViewableRows();
            layout.cols = proto->getViewableCols();
            layout.totalRows = proto->getMaxRows();
        }
        window = makeContainerWindow(*this);
    }
    window->open();
}

void ContainerNode::hide() {
    if (!window)
        return;
    // The next window of this node is constructed from position, so it opens where the player left
    // this one.
    position = window->extent;
    // Whatever the pointer rests on in the window hears that it left, as
    // when the pointer moves off: a button's word or a thing's name would
    // otherwise stay on the pointer over the play screen, and the name
    // come back at every world step.
    if (windowManager.hoverPanel && windowManager.hoverPanel->window == window)
        windowManager.leaveHoverPanel();
    window->close();
    delete window;
    window = nullptr;
}

void ContainerNode::update() {
    if (type == readyType) {
        updateReadyViews(owner);
        // The centre brother's own view shows his load beside his things.
        if (isIndividualView() && owner == getCenterActorPlayerID())
            updateEncumbranceIndicators();
        return;
    }
    if (window) {
        // Invalidating the view redraws the contents; refresh then brings the rest of the window
        // up to date, such as the pies of an ObjectWindow.
        window->view->invalidate();
        window->refresh();
    }
}

void ContainerNode::setOwner(int16_t brother) {
    owner = uint8_t(brother);
    // From here on searches find the node under the new brother's actor. A view already built on
    // it keeps its old containerObject until setContainer is called.
    object = getPlayerActorAddress(brother)->actorID;
}

void ContainerNode::setAction(uint8_t request) {
    // A show cancels a pending hide, but not the reverse: hide then show leaves 0x08 and shows,
    // while show then hide leaves 0x0C, and the list's update tests hide first.
    if (request & actionShow)
        action &= uint8_t(~actionHide);
    action |= request;
}

ContainerNode* ContainerList::first() {
    ListNode* head = globalContainerList.nodes.head;
    // The tail marker is the link without a successor, so a head whose next is null means an empty
    // list.
    return head->next ? ContainerNode::fromLink(head) : nullptr;
}

ContainerNode* ContainerList::next(ContainerNode* node) {
    ListNode* after = node->link.next;
    return after->next ? ContainerNode::fromLink(after) : nullptr;
}

ContainerNode* ContainerList::find(ObjectID id) {
    for (ContainerNode* node = first(); node; node = next(node))
        if (node->object == id)
            return node;
    return nullptr;
}

ContainerNode* ContainerList::findByType(ObjectID id, uint8_t type) {
    for (ContainerNode* node = first(); node; node = next(node))
        if (node->object == id && node->type == type)
            return node;
    return nullptr;
}

void ContainerList::setCenter(int16_t brother) {
    // Windows of unowned containers stay, since reach decides about them. Hidden nodes remain
    // listed with their positions, ready for when their brother is the centre again.
    for (ContainerNode* node = first(); node; node = next(node))
        if (node->window && node->owner != ContainerNode::noOwner && node->owner != brother)
            node->hide();
    for (ListNode* link = nodes.tailPred; link->prev; link = link->prev) {
        ContainerNode* node = ContainerNode::fromLink(link);
        if (node->owner == brother)
            node->setAction(ContainerNode::actionShow);
    }
}

void ContainerList::updateObject(ObjectID id) {
    // A copy: the record is packed, so its field binds to no reference.
    const ObjectID holder =
        isObjectOrActor(id) ? ObjectID(GameObject::objectAddress(id)->parentID) : Nothing;
    for (ContainerNode* node = first(); node; node = next(node))
        if (node->object == id || (node->type == ContainerNode::mentalType && holder != Nothing &&
                                   node->object == holder))
            node->update();
}

void ContainerList::update() {
    for (ContainerNode *node = first(), *following; node; node = following) {
        // The successor is fetched first because the node may be deleted below.
        following = next(node);
        // Reach is tested before any request, so an unowned container too far away goes even when
        // a show is pending. Its open flag is cleared with it, so that the object does not stay
        // marked open.
        if (node->owner == ContainerNode::noOwner && !inReach(node->getObject())) {
            node->getObject()->objectFlags &= uint16_t(~isOpen);
            delete node;
        } else if (node->action & ContainerNode::actionDelete) {
            delete node;
        } else if (node->action & ContainerNode::actionHide) {
            node->hide();
            node->action = 0;
        } else {
            if (node->action & ContainerNode::actionShow)
                node->show();
            if (node->action & ContainerNode::actionUpdate)
                node->update();
            node->action = 0;
        }
    }
}

ContainerNode* createContainerNode(ObjectID id, bool open) {
    const uint8_t owner = ownerOf(id);
    ContainerNode* node;
    if (isActor(id)) {
        // A living brother gets his mental window; a dead actor, brother or not, is treated as a
        // body to be searched.
        if (!actorAddress(id)->isDead()) {
            if (owner == ContainerNode::noOwner)
                return nullptr;
            return showMind(id, open, chosenMentalInventory);
        }
        node = globalContainerList.findByType(id, ContainerNode::bodyType);
        if (!node)
            node = new ContainerNode(id, ContainerNode::bodyType);
    } else {
        node = globalContainerList.findByType(id, ContainerNode::physicalType);
        if (!node)
            node = new ContainerNode(id, ContainerNode::physicalType);
    }
    // A chest on the ground has no owner and opens at once; a bag carried by a brother who is not
    // the centre only gets its node.
    if (open && (owner == ContainerNode::noOwner || isCentre(owner)))
        node->show();
    return node;
}

ContainerNode* createReadyContainerNode(int16_t brother) {
    // No search is made first, so each call adds another ready node. cleanupContainerNodes passes
    // over these, which leaves their deletion to the caller.
    return new ContainerNode(getPlayerActorAddress(brother)->actorID, ContainerNode::readyType);
}

void openMindContainer(int16_t player, int16_t open, int16_t kind) {
    showMind(getPlayerActorAddress(player)->actorID, open != 0, kind);
}

void updateContainerNodes() {
    globalContainerList.update();
}

void cleanupContainerNodes() {
    for (ContainerNode *node = ContainerList::first(), *following; node; node = following) {
        following = ContainerList::next(node);
        if (node->type != ContainerNode::readyType)
            delete node;
    }
}

void initContainerNodes() {}
