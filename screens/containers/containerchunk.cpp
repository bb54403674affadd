// Chunk CONT: every container node but the ready nodes, so that a loaded
// game reopens the windows that were open, where they were last closed.
// The ready nodes belong to the control panel and outlive a load.
#include <vector>

#include "core/files/archive.h"
#include "core/files/savefile.h"
#include "objects/store/objects.h"
#include "objects/store/references.h"
#include "screens/containers/containerlayout.h"
#include "screens/containers/containernode.h"
#include "screens/screenstate.h"

namespace {

constexpr const char* kNoBuffer = "Unable to allocate ContainerNode archive buffer\n";
constexpr Rect16 kScreen = {0, 0, 640, 480};

// A node as it is saved: 15 bytes.
struct SavedNode {
    StoredID object{Nothing};
    uint8_t type = 0;
    uint8_t owner = 0;
    Rect16 position = {0, 0, 0, 0};
    uint8_t mindType = 0;
    uint16_t hadWindow = 0;
};

void describe(ChunkIO& io, SavedNode& n) {
    n.object = io.ref(FieldKind::Thing, n.object);
    io.field(n.type);
    n.owner = io.ref(FieldKind::PlayerSlot, n.owner, ContainerNode::noOwner);
    io.field(n.position.x);
    io.field(n.position.y);
    io.field(n.position.width);
    io.field(n.position.height);
    io.field(n.mindType);
    io.field(n.hadWindow);
}

// A node that names no object of the store, a brother that is none, or a
// type or kind the interface has no window for, makes the saved game
// damaged.
void check(ChunkIO& io, const SavedNode& n) {
    io.require(isObjectOrActor(n.object) &&
               GameObject::objectAddress(n.object)->proto() != nullptr);
    io.require(n.owner < playerActors || n.owner == ContainerNode::noOwner);
    io.require(n.type >= ContainerNode::bodyType && n.type <= ContainerNode::enchantType);
    io.require(n.type != ContainerNode::mentalType || n.mindType <= 2);
}

// Windows are never resized, so a window keeps its layout's size; one
// partly or wholly off the screen is moved back onto it.
Rect16 onScreen(Rect16 rect, uint8_t type) {
    const Rect16& fallback = containerLayouts[type].defaultWindowPos;
    rect.width = fallback.width;
    rect.height = fallback.height;
    rect.x = int16_t(LimitValue(kScreen.x, rect.x, kScreen.width - rect.width));
    rect.y = int16_t(LimitValue(kScreen.y, rect.y, kScreen.height - rect.height));
    return rect;
}

void describeNodes(ChunkIO& io, std::vector<SavedNode>& saved) {
    auto count = int16_t(saved.size());
    io.field(count);
    io.require(count >= 0 && count <= objectCount + actorCount);
    if (io.reading())
        saved.resize(size_t(io.ok() && count > 0 ? count : 0));
    for (SavedNode& n : saved) {
        describe(io, n);
        check(io, n);
    }
}

}  // namespace

void saveContainerNodes(SaveGameWriter& writer) {
    globalContainerList.update();
    std::vector<SavedNode> saved;
    for (ContainerNode* node = ContainerList::first(); node; node = ContainerList::next(node))
        if (node->type != ContainerNode::readyType)
            saved.push_back({StoredID(node->object), node->type, node->owner, node->position,
                             node->mindType, uint16_t(node->window ? 1 : 0)});
    saveChunk(writer, chunkId("CONT"), kNoBuffer,
              [&saved](ChunkIO& io) { describeNodes(io, saved); });
}

// The whole chunk is checked before any node is made; each node is linked
// first, so the restored nodes stand before the ready nodes in the reverse
// of the chunk's order. Their windows open at the next world step.
void loadContainerNodes(SaveGameReader& saveGame) {
    std::vector<SavedNode> saved;
    loadChunk(saveGame, ArchiveBuffer::kAnySize, kNoBuffer,
              [&saved](ChunkIO& io) { describeNodes(io, saved); });
    for (const SavedNode& n : saved) {
        auto* node = new ContainerNode(n.object, n.type);
        node->owner = n.owner;
        node->position = onScreen(n.position, n.type);
        node->mindType = n.mindType;
        if (n.hadWindow)
            node->setAction(ContainerNode::actionShow);
    }
}
