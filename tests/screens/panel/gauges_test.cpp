#include <gtest/gtest.h>

#include "screens/containers/containernode.h"
#include "screens/panel/controlpanel.h"
#include "screens/panel/encumbrance.h"
#include "screens/panel/healthgauges.h"
#include "tests/screens/panel/panelgame.h"

namespace {

// index = trunc(trunc(sqrt(current) x n) / sqrt(base)), n = base / 10 + 14
// up to 23.
TEST(HealthGaugeTest, TheScaleIsTheSquareRootOfTheVitalityUpToTheBasesTop) {
    const struct {
        int16_t base, current, index;
    } cases[] = {
        {40, 10, 8},  {40, 40, 17}, {40, 0, 0},    {40, -5, 0},    {39, 39, 16},
        {89, 89, 21}, {90, 90, 22}, {99, 99, 22},  {100, 100, 23}, {250, 250, 22},
        {0, 0, 0},    {0, 1, 14},   {40, 160, 35},
    };
    for (const auto& c : cases)
        EXPECT_EQ(healthGaugeIndex(c.base, c.current), c.index) << c.base << "/" << c.current;
    EXPECT_THROW(healthGaugeIndex(-1, 10), EngineError);
}

// With a capacity from 15 up the value is divided by capacity / 15, below
// it multiplied by 15 / capacity; the index stops at 15.
TEST(PieScaleTest, TheValueIsScaledToTheSixteenPies) {
    const struct {
        uint32_t value;
        uint16_t capacity;
        int16_t pie;
    } cases[] = {
        {45, 100, 7}, {89, 100, 14}, {90, 100, 15}, {95, 100, 15},  {0, 100, 0},  {7, 10, 7},
        {14, 10, 14}, {15, 10, 15},  {40, 10, 15},  {14, 15, 14},   {15, 20, 15}, {16, 20, 15},
        {1, 1, 15},   {0, 0, 0},     {1, 0, 15},    {70000, 7, 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pieScale(c.value, c.capacity, 15), c.pie) << c.value << "/" << c.capacity;
}

using PanelGaugeTest = PanelGameTest;

TEST_F(PanelGaugeTest, TheGaugesFollowTheShownViewAndRedrawOnlyOnAChange) {
    HealthIndicators& health = *healthIndicators;
    brother(1)->effStats.vitality = 10;  // base 30: n = 17, sqrt 10 x 17 = 53, / sqrt 30 = 9
    updateIndicators();
    EXPECT_EQ(health.gauges[1]->currentImage, 9);
    EXPECT_EQ(health.lastIndex[kIndividualId], -1);

    // An unchanged index leaves the picture alone.
    health.gauges[1]->currentImage = 0;
    updateIndicators();
    EXPECT_EQ(health.gauges[1]->currentImage, 0);

    getPlayerActorAddress(2)->baseStats.vitality = 100;
    brother(2)->effStats.vitality = 100;
    setCenterBrother(2);
    toggleIndividualView();
    updateIndicators();
    EXPECT_EQ(health.gauges[kIndividualId]->currentImage, 22);
    EXPECT_EQ(health.lastIndex[kIndividualId], 23);
}

TEST_F(PanelGaugeTest, ThePanelsPiesShowTheCentreBrothersLoad) {
    // Tamrel carries 7 of the 160 he can, in mass and in bulk: a pie
    // stands for 160 / 15 = 10, so 7 shows none.
    Actor* a = brother(0);
    ASSERT_EQ(a->proto()->massCapacity(a->thisID()), 160);
    ASSERT_EQ(a->totalContainedMass(), 7);
    ASSERT_EQ(a->proto()->bulkCapacity(), 160);
    ASSERT_EQ(a->totalContainedBulk(), 7);
    panelPies->pieMass->currentImage = panelPies->pieBulk->currentImage = 15;
    encumbranceDirty = 1;
    updateIndicators();
    EXPECT_EQ(encumbranceDirty, 0);
    EXPECT_EQ(panelPies->pieMass->currentImage, 0);
    EXPECT_EQ(panelPies->pieBulk->currentImage, 0);
}

// A brother's ready items redrawn bring the pies up to date only when they
// show his load: in the individual view, for the centre brother.
TEST_F(PanelGaugeTest, AReadyNodeUpdatesThePiesOnlyForTheShownCentreBrother) {
    const struct {
        bool individual;
        int16_t owner;
        bool recomputed;
    } cases[] = {{false, 0, false}, {true, 0, true}, {true, 1, false}};
    ASSERT_EQ(getCenterActorPlayerID(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.individual << " " << c.owner);
        if (isIndividualView() != c.individual)
            toggleIndividualView();
        ContainerNode* node = globalContainerList.findByType(
            getPlayerActorAddress(c.owner)->actorID, ContainerNode::readyType);
        ASSERT_NE(node, nullptr);
        encumbranceDirty = 1;
        node->update();
        EXPECT_EQ(encumbranceDirty, c.recomputed ? 0 : 1);
    }
    encumbranceDirty = 0;
}

}  // namespace
