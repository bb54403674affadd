// The mental-inventory selector: the third of the selector under the
// pointer, the pointer's text over a mental view, and the choice made in an
// individual view.
#include "objects/mindselector.h"
#include "core/errors/errors.h"
#include "objects/grabinfo.h"
#include "screens/containers/containernode.h"
#include "tests/screens/panel/panelgame.h"

namespace {

// The selector answers only while the control panel's individual view
// takes input: the tests show it.
class MindSelectorTest : public PanelGameTest {
protected:
    void SetUp() override {
        PanelGameTest::SetUp();
        toggleIndividualView();
    }
    void TearDown() override {
        mouseInfo.setText(nullptr);
        chosenMentalInventory = mentalIdeas;
        PanelGameTest::TearDown();
    }
};

TEST_F(MindSelectorTest, TheThirdUnderThePointerNamesItsKind) {
    const struct {
        int16_t y, height, mentalKind;
        const char* text;
    } cases[] = {{0, 30, 0, "Mental Inventory: Ideas"},
                 {9, 30, 1, "Mental Inventory: Ideas"},
                 {10, 30, 0, "Mental Inventory: Spells"},
                 {29, 30, 0, "Mental Inventory: Skills"},
                 {-5, 30, 0, "Mental Inventory: Ideas"},   // clamped
                 {90, 30, 0, "Mental Inventory: Skills"},  // clamped
                 {15, 0, 0, "Mental Inventory: Ideas"},    // a selector of no height
                 {15, 30, 2, ""}};
    for (const auto& c : cases) {
        mindSelectorCallback({MindSelectorView::mentalView, c.mentalKind, Nothing, c.y, c.height});
        EXPECT_STREQ(mouseInfo.text, c.text) << c.y << " of " << c.height;
    }
}

TEST_F(MindSelectorTest, AnIndividualViewChoosesTheKindForItsOwnContainerOnly) {
    // The individual views show Tamrel, whose mind of ideas opens his
    // mental window on the kind.
    mindSelectorCallback({MindSelectorView::individualView, 0, kTamrel, 25, 30});
    EXPECT_EQ(chosenMentalInventory, mentalSkills);
    const ContainerNode* node = globalContainerList.findByType(kTamrel, ContainerNode::mentalType);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->mindType, mentalSkills);
    EXPECT_THROW(mindSelectorCallback({MindSelectorView::individualView, 0, 6, 12, 30}),
                 EngineError);
}

// With the trio view shown the panel takes no input: nothing is chosen and
// no text shown.
TEST_F(MindSelectorTest, TheTrioViewLeavesTheSelectorIdle) {
    toggleIndividualView();
    mindSelectorCallback({MindSelectorView::individualView, 0, kTamrel, 25, 30});
    mindSelectorCallback({MindSelectorView::mentalView, 0, Nothing, 15, 30});
    EXPECT_EQ(chosenMentalInventory, mentalIdeas);
    EXPECT_STREQ(mouseInfo.text, "");
    EXPECT_EQ(globalContainerList.findByType(kTamrel, ContainerNode::mentalType), nullptr);
}

}  // namespace
