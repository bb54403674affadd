/*
 * Checks how container windows are saved and restored, by building the chunk's bytes by hand and
 * comparing or loading them. A chunk is a count followed by 15-byte records. Loading makes nodes
 * only; a node marked to show gets its window from the next updateContainerNodes. Since nodes live
 * in one global list, the tests look at that list after each load.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/files/lebytes.h"
#include "objects/mindselector.h"
#include "screens/containers/containerview.h"
#include "screens/containers/containerwindow.h"
#include "screens/screenstate.h"
#include "tests/screens/containers/containerfixture.h"
#include "tests/support/core/chunkfixture.h"
#include "world/neighbours/screens.h"

namespace {

// One saved node: object, type, owner, window rectangle, kind, window word.
std::string record(ObjectID object, uint8_t type, uint8_t owner, Rect16 r, uint8_t kind,
                   uint16_t hadWindow) {
    // Numbers are stored low byte first without padding: object at 0, type at 2, owner at 3, the
    // rectangle at 4 to 11, kind at 12 and the window word at 13.
    std::string bytes(15, '\0');
    auto* b = reinterpret_cast<uint8_t*>(bytes.data());
    putLE16(b, object);
    b[2] = type;
    b[3] = owner;
    putLE16(b + 4, uint16_t(r.x));
    putLE16(b + 6, uint16_t(r.y));
    putLE16(b + 8, uint16_t(r.width));
    putLE16(b + 10, uint16_t(r.height));
    b[12] = kind;
    putLE16(b + 13, hadWindow);
    return bytes;
}

// The number is signed, so count(-1) gives the bytes FF FF for the damaged case.
std::string count(int16_t n) {
    std::string bytes(2, '\0');
    putLE16(reinterpret_cast<uint8_t*>(bytes.data()), uint16_t(n));
    return bytes;
}

int savedNodes() {
    int n = 0;
    // Ready nodes stand in the same list but are never written to the chunk, so they are left out
    // of the count.
    for (ContainerNode* node = ContainerList::first(); node; node = ContainerList::next(node))
        n += node->type != ContainerNode::readyType;
    return n;
}

class ContainerChunkTest : public ContainerTest {
protected:
    void load(const std::string& data) { chunks.read(chunkId("CONT"), data, loadContainerNodes); }
    ChunkFixture chunks;
};

// A rectangle that fits the screen, so a record using it can be refused only for its other fields.
constexpr Rect16 kPhysical = {250, 60, 268, 320};

// An open chest window at a moved place and a closed mental node: two
// records, in list order, that come back in the reverse order with the
// chest's window reopening at the next world step where it was.
TEST_F(ContainerChunkTest, OpenWindowsComeBackWhereTheyWereAtTheNextWorldStep) {
    ContainerNode* chestNode = openChest();
    chestNode->window->setPos({100, 50});
    // Closing the window keeps its moved place in the node, and asking for it again makes the
    // record carry that place with a window word of 1.
    chestNode->setAction(ContainerNode::actionHide);
    updateContainerNodes();
    chestNode->setAction(ContainerNode::actionShow);
    openMindContainer(1, 1, mentalSkills);

    const std::string data = chunks.written(saveContainerNodes);
    const ObjectID chestID = chest()->thisID();
    // The newest node leads the list, so Osgarth's mental node is written before the chest. Its
    // window word is 0 because it has no window while Tamrel is the centre.
    EXPECT_EQ(data, count(2) +
                        record(kOsgarth, ContainerNode::mentalType, 1, {478, 114, 158, 215},
                               mentalSkills, 0) +
                        record(chestID, ContainerNode::physicalType, ContainerNode::noOwner,
                               {100, 50, 268, 320}, 0, 1));

    // The list must be empty before loading, or the old nodes would mix with the restored ones.
    cleanupContainerNodes();
    EXPECT_EQ(savedNodes(), 0);
    load(data);
    ASSERT_EQ(savedNodes(), 2);
    ContainerNode* first = ContainerList::first();
    EXPECT_EQ(first->object, chestID);
    // The window word has become a pending action: 1 gives actionShow and 0 gives none. The window
    // itself appears only after the update below.
    EXPECT_EQ(first->action, ContainerNode::actionShow);
    EXPECT_EQ(ContainerList::next(first)->mindType, mentalSkills);
    EXPECT_EQ(ContainerList::next(first)->action, 0);
    updateContainerNodes();
    ASSERT_NE(first->window, nullptr);
    EXPECT_EQ(first->window->extent.x, 100);
    EXPECT_EQ(first->window->extent.y, 50);
}

// No operation of play makes an enchantment node, but a saved game may hold
// one: its window opens with its button, at the next world step.
TEST_F(ContainerChunkTest, AnEnchantmentNodeOpensItsWindow) {
    load(count(1) + record(kRing, ContainerNode::enchantType, ContainerNode::noOwner,
                           {262, 92, 116, 202}, 0, 1));
    ASSERT_EQ(savedNodes(), 1);
    updateContainerNodes();
    ContainerWindow* window = ContainerList::first()->window;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->extent.x, 262);
    // The window shows the ring itself, the object named in the record.
    EXPECT_EQ(window->view->containerObject, object(kRing));
}

TEST_F(ContainerChunkTest, AnEmptyChunkRestoresNothing) {
    load(count(0));
    EXPECT_EQ(savedNodes(), 0);
}

// A damaged chunk makes no node at all.
TEST_F(ContainerChunkTest, ADamagedChunkIsRefused) {
    const ObjectID chestID = chest()->thisID();
    // One node for each object and actor is the most a chunk may claim.
    const int16_t stores = int16_t(objectCount + actorCount);
    const std::string good = record(chestID, ContainerNode::physicalType, 255, kPhysical, 0, 1);
    // In order: a negative count, a count too high, no object, an id one past the last object, a
    // ready node, an unknown type, a mind kind of 3, an owner of 3, a missing second record, a
    // record one byte short, and one byte too many.
    const std::string cases[] = {
        count(-1),
        count(int16_t(stores + 1)) + good,
        count(1) + record(Nothing, ContainerNode::physicalType, 255, kPhysical, 0, 1),
        count(1) + record(ObjectID(objectCount), ContainerNode::physicalType, 255, kPhysical, 0, 1),
        count(1) + record(chestID, ContainerNode::readyType, 255, kPhysical, 0, 1),
        count(1) + record(chestID, 5, 255, kPhysical, 0, 1),
        count(1) + record(kTamrel, ContainerNode::mentalType, 0, kPhysical, 3, 1),
        count(1) + record(kTamrel, ContainerNode::mentalType, 3, kPhysical, 2, 1),
        count(2) + good,
        count(1) + good.substr(0, 14),
        count(1) + good + "x",
    };
    for (const std::string& data : cases) {
        EXPECT_ANY_THROW(load(data)) << data.size();
        // Nothing is cleaned up between cases, so a node left by one failed load would show here
        // and in those after it.
        EXPECT_EQ(savedNodes(), 0);
    }
    // The mental record with owner 0 and kind 2 loads, so the two refused above failed for kind 3
    // and owner 3 alone.
    load(count(1) + record(kTamrel, ContainerNode::mentalType, 0, kPhysical, 2, 1));
    EXPECT_EQ(savedNodes(), 1);
}

struct Placement {
    Rect16 saved;
    Point16 placed;
};

class ContainerPlacementTest : public ContainerChunkTest,
                               public ::testing::WithParamInterface<Placement> {};

// A window off the screen is put back on it, at its layout's size.
TEST_P(ContainerPlacementTest, AWindowOffTheScreenIsPutBackOnIt) {
    // The window word is 0, so no window opens; the place is already corrected in the node by the
    // load.
    load(count(1) +
         record(chest()->thisID(), ContainerNode::physicalType, 255, GetParam().saved, 0, 0));
    const Rect16 at = ContainerList::first()->position;
    EXPECT_EQ(at.x, GetParam().placed.x);
    EXPECT_EQ(at.y, GetParam().placed.y);
    EXPECT_EQ(at.width, 268);
    EXPECT_EQ(at.height, 320);
}

// On a 640 x 480 screen the last corner that fits is (640 - 268, 480 - 320) = (372, 160): it is
// kept, and (373, 161) is pulled back to it. Negative places become 0. In the last case only the
// size is wrong, so the corner stays at (10, 10).
INSTANTIATE_TEST_SUITE_P(Rectangles, ContainerPlacementTest,
                         ::testing::Values(Placement{{250, 60, 268, 320}, {250, 60}},
                                           Placement{{372, 160, 268, 320}, {372, 160}},
                                           Placement{{373, 161, 268, 320}, {372, 160}},
                                           Placement{{-1, -32768, 268, 320}, {0, 0}},
                                           Placement{{10, 10, 32767, -5}, {10, 10}}));

}  // namespace
