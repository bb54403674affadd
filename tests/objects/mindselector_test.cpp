// The mental-inventory selector: the third of the selector under the
// pointer, the pointer's text over a mental view, and the choice made in an
// individual view.
#include "objects/mindselector.h"
#include "core/errors/errors.h"
#include "objects/grabinfo.h"
#include "tests/objects/objfixture.h"

namespace {

class MindSelectorTest : public ObjectTest {
protected:
    void TearDown() override {
        mouseInfo.setText(nullptr);
        chosenMentalInventory = mentalIdeas;
        ObjectTest::TearDown();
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
    // The stand-in screens' individual views show nothing.
    mindSelectorCallback({MindSelectorView::individualView, 0, Nothing, 25, 30});
    EXPECT_EQ(chosenMentalInventory, mentalSkills);
    EXPECT_THROW(mindSelectorCallback({MindSelectorView::individualView, 0, 6, 12, 30}),
                 EngineError);
}

}  // namespace
