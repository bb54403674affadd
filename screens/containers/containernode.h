// The container nodes: one for every container the interface shows (a chest
// or bag window, a dead actor's belongings, a brother's mental inventory, a
// brother's ready items on the control panel). Game code never opens or
// closes a window itself: it finds or makes the node and sets a request,
// and the world step carries the requests out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/geometry.h"
#include "core/memory/lists.h"
#include "objects/store/objects.h"

class ContainerWindow;

class ContainerNode {
public:
    enum Type : uint8_t {
        readyType = 0,
        bodyType = 1,
        mentalType = 2,
        physicalType = 3,
        enchantType = 4,
    };
    enum Action : uint8_t {
        actionUpdate = 0x01,
        actionDelete = 0x02,
        actionHide = 0x04,
        actionShow = 0x08,
    };
    static constexpr uint8_t noOwner = 255;

    // Linked first in `ContainerList`; the owner is the brother whose actor
    // `id` is or who possesses it; the window opens at the type's default.
    ContainerNode(ObjectID id, uint8_t type);
    // Keeps the window's extent, closes and deletes it, leaves the list.
    ~ContainerNode();
    ContainerNode(const ContainerNode&) = delete;
    ContainerNode& operator=(const ContainerNode&) = delete;

    // Nodes come from the game heap; one that cannot be had throws
    // EngineError "Unable to allocate ContainerNode", so nodes are made with a
    // plain new.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    static ContainerNode* fromLink(ListNode* link);

    // Makes the window when there is none and opens it; a ready node has
    // none.
    void show();
    // Closes and deletes the window, keeping its extent in `position`.
    void hide();
    // Redraws what shows the container.
    void update();
    void setOwner(int16_t brother);
    void setAction(uint8_t request);

    GameObject* getObject() const { return GameObject::objectAddress(object); }

    ListNode link = {nullptr, nullptr};
    ObjectID object;
    uint8_t type;
    uint8_t owner;
    Rect16 position;
    ContainerWindow* window = nullptr;
    uint8_t action = 0;
    uint8_t mindType = 0;
};

class ContainerList {
public:
    // The first node, from the newest, that shows `id`, of any type or of
    // the given one; null when there is none.
    ContainerNode* find(ObjectID id);
    ContainerNode* findByType(ObjectID id, uint8_t type);

    // Closes the windows of other brothers' possessions and reopens the new
    // centre's.
    void setCenter(int16_t brother);
    // Redraws every view of `id` and the mental windows of its holder.
    void updateObject(ObjectID id);
    // Carries out the requests and closes what the centre actor left.
    void update();

    static ContainerNode* first();
    static ContainerNode* next(ContainerNode* node);

    LinkedList nodes;
};

extern ContainerList globalContainerList;

// The planar distance of the interface: the larger axis difference plus half
// the smaller; z is ignored.
int16_t containerDistance(const TilePoint& a, const TilePoint& b);
// Within that distance a container no brother holds stays open.
constexpr int16_t kContainerReach = 32;

// The node to show for an object or actor, made when needed; none for a
// living actor who is not a brother. With `open` it is shown at once when
// it belongs to the centre brother or to nobody.
ContainerNode* createContainerNode(ObjectID id, bool open);
ContainerNode* createReadyContainerNode(int16_t brother);
