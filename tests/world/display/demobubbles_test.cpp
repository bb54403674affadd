// An actor deep in water, in a new game of the demo world: drawn as the
// bubbles of the spell sprite set, one of its eight frames a draw.
#include <gtest/gtest.h>

#include "actors/record/actor.h"
#include "tests/support/demo/demo_game_test.h"
#include "world/display/dispnode.h"
#include "world/display/dispnodedraw.h"
#include "world/neighbours/actors.h"
#include "world/view/mapview.h"

namespace {

constexpr int16_t kFirstBubble = 111;

class DemoBubblesTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        allocTileDrawMap();
        centreMapView(0, object(kTamrel)->getWorldCoords());
    }
    void TearDown() override {
        freeTileDrawMap();
        DemoGameTest::TearDown();
    }

    // The villager beside Tamrel, the view's centre, at the depth given.
    static void sinkTheVillager(int16_t z) { object(kVillager)->move({{456, 250, z}, kVillage}); }
    // One frame of the map view: its nodes drawn; the villager's node.
    static const DisplayNode& drawFrame() {
        buildDisplayList();
        updateDisplayList(0);
        drawDisplayList();
        for (uint16_t i = 0; i < mainDisplayList.count; i++)
            if (mainDisplayList.displayList[i].object == object(kVillager))
                return mainDisplayList.displayList[i];
        ADD_FAILURE() << "the villager is not in the view";
        return mainDisplayList.displayList[0];
    }
    static Point16 spriteSize(int16_t n) {
        Sprite sprite{};
        EXPECT_TRUE(spellSprites().sprite(n, sprite)) << n;
        return sprite.size;
    }
};

TEST_F(DemoBubblesTest, BelowItsHeightAndEightMoreTheVillagerIsDrawnAsBubbles) {
    // The villager stands 40 high: at 48 under the surface he is still drawn
    // as himself, at 49 as bubbles.
    const int16_t height = object(kVillager)->proto()->height;
    ASSERT_EQ(height, 40);
    sinkTheVillager(int16_t(-height - 8));
    const DisplayNode& body = drawFrame();
    EXPECT_GT(body.hitRect.height, 20);
    EXPECT_EQ(actorBubbleCounter(object(kVillager)), 0);
    sinkTheVillager(int16_t(-height - 9));
    // The frames go round from the one after the counter's, 0 after 7.
    for (int draw = 1; draw <= 9; draw++) {
        const DisplayNode& bubbles = drawFrame();
        const int16_t frame = int16_t(draw % 8);
        EXPECT_EQ(actorBubbleCounter(object(kVillager)), frame);
        const Point16 size = spriteSize(int16_t(kFirstBubble + frame));
        EXPECT_EQ(bubbles.hitRect.width, size.x) << draw;
        EXPECT_EQ(bubbles.hitRect.height, size.y) << draw;
    }
}

TEST_F(DemoBubblesTest, TheDemosSpellSpritesHoldEightBubblesThatSwellAndBurst) {
    const Point16 sizes[8] = {{3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {8, 6}, {6, 3}};
    for (int16_t i = 0; i < 8; i++) {
        const Point16 size = spriteSize(int16_t(kFirstBubble + i));
        EXPECT_EQ(size.x, sizes[i].x) << i;
        EXPECT_EQ(size.y, sizes[i].y) << i;
    }
    Sprite beyond{};
    EXPECT_FALSE(spellSprites().sprite(kFirstBubble + 8, beyond));
}

}  // namespace
