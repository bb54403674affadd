#include "screens/containers/containerwindow.h"

#include <gtest/gtest.h>

#include "screens/containers/containerview.h"
#include "screens/panel/encumbrance.h"
#include "tests/screens/containers/containerfixture.h"

namespace {

using ContainerWindowTest = ContainerTest;

constexpr int16_t kCoinsProto = 16;

// The chest's pies show its load against its capacity: on the ground its
// weight has no limit (the empty pie); its bulk of 80 holds the key (1), a
// rock (4), twelve coins (12) and the bag (6) with its potion (2). The
// refresh follows the load when the coins are taken out.
TEST_F(ContainerWindowTest, TheChestsPiesShowItsLoadAgainstItsCapacity) {
    ContainerNode* node = openChest();
    ASSERT_NE(node, nullptr);
    auto* window = dynamic_cast<ObjectWindow*>(node->window);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->massBulkIndicator, nullptr);
    const EncumbranceIndicator& pies = *window->massBulkIndicator;
    EXPECT_EQ(pies.carrier(), chest());
    node->update();
    EXPECT_EQ(pies.pieMass->currentImage, 0);
    EXPECT_EQ(pies.pieBulk->currentImage, pieScale(25, 80, kPieImages - 1));

    GameObject* coins = nullptr;
    for (ObjectID id = chest()->childID; id != Nothing; id = object(id)->siblingID)
        if (object(id)->getProtoNum() == kCoinsProto)
            coins = object(id);
    ASSERT_NE(coins, nullptr);
    coins->move({{0, 0, 0}, ObjectLimbo});
    node->update();
    EXPECT_EQ(pies.pieBulk->currentImage, pieScale(13, 80, kPieImages - 1));
}

// A dead actor's window has neither pies nor picture.
TEST_F(ContainerWindowTest, ABodysWindowHasNoPies) {
    actor(kVillager)->effStats.vitality = 0;
    ContainerNode* node = createContainerNode(kVillager, true);
    ASSERT_NE(node, nullptr);
    auto* window = dynamic_cast<ObjectWindow*>(node->window);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->bodyWindow);
    EXPECT_EQ(window->massBulkIndicator, nullptr);
}

}  // namespace
