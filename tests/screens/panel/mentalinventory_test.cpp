// The individual view's mental inventory button: its thirds, their texts,
// the window its press opens, and that window following the centre brother.
#include <gtest/gtest.h>

#include "core/errors/errors.h"
#include "core/panels/gevent.h"
#include "core/panels/panel.h"
#include "objects/grabinfo.h"
#include "objects/mindselector.h"
#include "objects/neighbours/screens.h"
#include "screens/containers/containernode.h"
#include "screens/containers/containerview.h"
#include "screens/containers/containerwindow.h"
#include "screens/containers/panelviews.h"
#include "screens/panel/controlpanel.h"
#include "screens/panel/panelactions.h"
#include "tests/screens/panel/panelgame.h"

namespace {

class MentalInventoryTest : public PanelGameTest {
protected:
    void TearDown() override {
        mouseInfo.setText(nullptr);
        chosenMentalInventory = mentalIdeas;
        PanelGameTest::TearDown();
    }

    // The button, at 485, 265 on the individual view.
    static gPanel* button() {
        for (gPanel* p = gPanelList::first(indivControls->contents); p; p = gPanelList::next(p))
            if (p->getExtent().x == 485 && p->getExtent().y == 265)
                return p;
        return nullptr;
    }
    static void send(uint8_t type, int16_t x, int32_t value) {
        gPanel* b = button();
        gEvent event = {b, type, {x, 20}, value, b->window};
        mentalInventoryCallback(event);
    }
    static ContainerNode* mindOf(ObjectID brother) {
        return globalContainerList.findByType(brother, ContainerNode::mentalType);
    }
};

// The button is 44 wide: x * 3 / 44 gives the third, the ends stretched.
TEST_F(MentalInventoryTest, EachThirdOfTheButtonNamesItsKind) {
    toggleIndividualView();
    ASSERT_NE(button(), nullptr);
    ASSERT_EQ(button()->getExtent().width, 44);
    const struct {
        int16_t x;
        const char* text;
    } cases[] = {
        {-3, "Mental Inventory: Ideas"},  {0, "Mental Inventory: Ideas"},
        {14, "Mental Inventory: Ideas"},  {15, "Mental Inventory: Spells"},
        {29, "Mental Inventory: Spells"}, {30, "Mental Inventory: Skills"},
        {43, "Mental Inventory: Skills"}, {60, "Mental Inventory: Skills"},
    };
    for (const auto& c : cases) {
        send(eventMove, c.x, 0);
        EXPECT_STREQ(mouseInfo.text, c.text) << c.x;
    }
    send(eventMove, 20, 2);
    EXPECT_STREQ(mouseInfo.text, "");
}

// A press opens the shown brother's mental window on the kind of its third,
// through his mind of ideas.
TEST_F(MentalInventoryTest, APressOpensTheShownBrothersMentalWindowOnItsKind) {
    toggleIndividualView();
    EXPECT_EQ(individualViewContainer(), kTamrel);
    send(eventNewValue, 15, 1);
    EXPECT_EQ(chosenMentalInventory, mentalSpells);
    updateContainerNodes();
    ContainerNode* node = mindOf(kTamrel);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->mindType, mentalSpells);
    EXPECT_NE(node->window, nullptr);

    setCenterBrother(1);
    EXPECT_EQ(individualViewContainer(), kOsgarth);
    send(eventNewValue, 30, 1);
    EXPECT_EQ(chosenMentalInventory, mentalSkills);
    updateContainerNodes();
    ASSERT_NE(mindOf(kOsgarth), nullptr);
    EXPECT_EQ(mindOf(kOsgarth)->mindType, mentalSkills);
}

// In the trio view the button's list takes no input; the two individual
// views must show the same brother.
TEST_F(MentalInventoryTest, TheButtonActsOnlyForTheIndividualViewsOneBrother) {
    EXPECT_FALSE(controlPanelEnabled());
    send(eventMove, 30, 1);
    EXPECT_STREQ(mouseInfo.text, "");
    send(eventNewValue, 30, 1);
    EXPECT_EQ(chosenMentalInventory, mentalIdeas);

    toggleIndividualView();
    EXPECT_TRUE(controlPanelEnabled());
    indivCviewTop->setContainer(brother(2));
    EXPECT_THROW(send(eventNewValue, 30, 1), EngineError);
}

// A new centre closes the old centre's mental window and rebinds the
// individual view's node; the old centre's window comes back where it was
// left when he is the centre again.
TEST_F(MentalInventoryTest, TheMentalWindowFollowsTheCentreBrother) {
    toggleIndividualView();
    send(eventNewValue, 0, 1);
    updateContainerNodes();
    ContainerNode* node = mindOf(kTamrel);
    ASSERT_NE(node->window, nullptr);
    node->window->extent.x = 300;
    setCenterBrother(1);
    EXPECT_EQ(node->window, nullptr);
    EXPECT_EQ(individualViewContainer(), kOsgarth);
    setCenterBrother(0);
    updateContainerNodes();
    ASSERT_NE(node->window, nullptr);
    EXPECT_EQ(node->window->extent.x, 300);
    EXPECT_EQ(node->mindType, mentalIdeas);
}

}  // namespace
