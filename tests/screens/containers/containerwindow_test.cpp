#include "screens/containers/containerwindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/graphics/drawport.h"
#include "core/panels/controls/compimage.h"
#include "core/panels/windows/floating.h"
#include "core/resources/resfile.h"
#include "screens/containers/containerview.h"
#include "screens/panel/encumbrance.h"
#include "screens/screenstate.h"
#include "tests/screens/containers/containerfixture.h"
#include "tests/support/core/failed_check.h"
#include "tools/lib/resources/hreswriter.h"
#include "world/sprites/sprite.h"
#include "world/sprites/spritesets.h"

namespace {

using ContainerWindowTest = ContainerTest;

constexpr int16_t kCoinsProto = 17;

// The chest's pies show its load against its capacity: on the ground its
// weight has no limit (the empty pie); of its bulk of 80 the key (1), a
// rock (4), twelve coins (12) and the bag (6) take 23, what the bag holds
// counting in the bag's own bulk. The refresh follows the load when the
// coins are taken out. A pie step is 80 / 15 = 5 units of bulk.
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
    EXPECT_EQ(pies.pieBulk->currentImage, 4);

    GameObject* coins = nullptr;
    for (ObjectID id = chest()->childID; id != Nothing; id = object(id)->siblingID)
        if (object(id)->getProtoNum() == kCoinsProto)
            coins = object(id);
    ASSERT_NE(coins, nullptr);
    coins->move({{0, 0, 0}, ObjectLimbo});
    node->update();
    EXPECT_EQ(pies.pieBulk->currentImage, 2);
}

// The chest's own picture, its sprite in the container view, stands
// centred on the icon point of its window, (131, 50), whatever the sprite's
// size; the frame shows around it.
TEST_F(ContainerWindowTest, TheChestsPictureStandsCentredOnTheIconPoint) {
    ContainerNode* node = openChest();
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->window, nullptr);
    ProtoObj* proto = chest()->proto();
    Sprite sprite{};
    ASSERT_TRUE(orientedSprite(proto->getOrientedSprite(chest(), 1, -1), sprite));
    uint8_t colors[256];
    proto->getColorTable(colors);
    std::vector<uint8_t> pixels(size_t(sprite.size.x) * size_t(sprite.size.y));
    gPixelBuffer picture{sprite.size, pixels.data()};
    drawSpriteToMap(picture, sprite, colors);

    gDrawPort port;
    port.allocMap(640, 480);
    drawWindowsOverMap(port, {0, 0}, {0, 0, 640, 480});
    const Rect16& window = node->window->extent;
    const Point16 corner = {int16_t(window.x + 131 - sprite.size.x / 2),
                            int16_t(window.y + 50 - sprite.size.y / 2)};
    int shown = 0;
    for (int16_t y = 0; y < sprite.size.y; ++y)
        for (int16_t x = 0; x < sprite.size.x; ++x) {
            const uint8_t pixel = pixels[size_t(y) * size_t(sprite.size.x) + size_t(x)];
            if (pixel == 0)
                continue;
            ++shown;
            EXPECT_EQ(int(port.getPixel(int16_t(corner.x + x), int16_t(corner.y + y))), int(pixel))
                << x << "," << y;
        }
    EXPECT_GT(shown, 0);
}

// The dead beast's window shows what it carried, five coins, and has
// neither pies nor picture.
TEST_F(ContainerWindowTest, TheDeadBeastsWindowShowsItsCoinsWithoutPies) {
    actor(kBeast)->effStats.vitality = 0;
    ContainerNode* node = createContainerNode(kBeast, true);
    ASSERT_NE(node, nullptr);
    auto* window = dynamic_cast<ObjectWindow*>(node->window);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->bodyWindow);
    EXPECT_EQ(window->massBulkIndicator, nullptr);
    window->view->totalObjects();
    EXPECT_EQ(window->view->numObjects, 1);
    EXPECT_EQ(window->view->totalBulk, 5);
}

// The scroll button's lower part scrolls down one row a press until the
// last rows show, its upper part up to the first row.
TEST_F(ContainerWindowTest, ScrollingStopsAtTheFirstAndTheLastRows) {
    ContainerNode* node = openChest();
    ASSERT_NE(node, nullptr);
    auto* window = dynamic_cast<ObjectWindow*>(node->window);
    ASSERT_NE(window, nullptr);
    ContainerView& view = *window->view;
    view.visibleRows = 3;
    view.totalRows = 5;
    view.scrollPosition = 0;
    gCompButton& button = *window->scrollCompButton;
    auto press = [&](Point16 at) {
        gEvent event{&button, eventNewValue, at, 1, window};
        button.command(event);
        return view.scrollPosition;
    };
    constexpr Point16 kDown = {20, 30}, kUp = {20, 10};
    EXPECT_EQ(press(kDown), 1);
    EXPECT_EQ(press(kDown), 2);  // rows 2 to 4: the last shows
    EXPECT_EQ(press(kDown), 2);
    EXPECT_EQ(press(kUp), 1);
    EXPECT_EQ(press(kUp), 0);
    EXPECT_EQ(press(kUp), 0);
}

// The chest's window made over a group of window images of the test's own,
// which, unlike the demo's, has the frames of all four background kinds.
class BackgroundKindTest : public ContainerTest {
protected:
    void SetUp() override {
        ContainerTest::SetUp();
        HresWriter writer;
        writer.addGroup(MAKE_ID('C', 'O', 'N', 'T'));
        const std::vector<uint8_t> dot = {1, 0, 1, 0, 0, 0, 1};
        for (const char* letters : {"PCL", "PSL"})
            for (int n : {0, 1})
                writer.addResource(imageId(letters, n), dot);
        for (int n = 3; n <= 14; ++n)
            writer.addResource(imageId("FRM", n), dot);
        writer.write("FRAMES.HRS");
        file = std::make_unique<ResourceFile>("FRAMES.HRS", ".\\", "frames");
        group = file->openGroup(MAKE_ID('C', 'O', 'N', 'T'), "frames");
        demoGroup = containerRes;
        containerRes = group;
        savedKind = chest()->proto()->bgndType;
    }
    void TearDown() override {
        // The windows give their images back before the group goes.
        cleanupContainerNodes();
        chest()->proto()->bgndType = savedKind;
        containerRes = demoGroup;
        file->closeGroup(group);
        file.reset();
        ContainerTest::TearDown();
    }

    std::unique_ptr<ResourceFile> file;
    ResourceContext* group = nullptr;
    ResourceContext* demoGroup = nullptr;
    int16_t savedKind = 0;
};

// Each of the four kinds k frames the window with the images FRM 3 + 3k to
// 5 + 3k; a fifth kind stops the game on its check.
TEST_F(BackgroundKindTest, TheChestsBackgroundKindChoosesItsFrame) {
    for (int16_t kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        chest()->proto()->bgndType = kind;
        ContainerNode* node = openChest();
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->window, nullptr);
        ASSERT_EQ(node->window->decorationCount, 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(node->window->decorations[i].number, 3 + 3 * kind + i);
            EXPECT_NE(node->window->decorations[i].image, nullptr);
        }
        node->window->closeCompButton->notify(eventNewValue, 1);
        ASSERT_EQ(globalContainerList.find(chest()->thisID()), nullptr);
    }
    chest()->proto()->bgndType = 4;
    EXPECT_NE(failedCheckText([] { openChest(); }).find("bgndType < 4"), std::string::npos);
}

}  // namespace
