#include "screens/dialogs/optionsdialog.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "core/graphics/font.h"
#include "screens/dialogs/gamedialog.h"

namespace {

// The sixteen volumes a slider can set: a step of 8 in the value, the top
// step stretched to 127.
TEST(OptionsDialogTest, ASlidersValueSetsOneOfSixteenVolumes) {
    const struct {
        int16_t value;
        uint8_t volume;
    } cases[] = {{0, 0},     {7, 0},     {8, 8},     {15, 8},   {16, 17},
                 {100, 102}, {119, 119}, {120, 127}, {127, 127}};
    for (const auto& c : cases)
        EXPECT_EQ(quantisedVolume(c.value), c.volume) << c.value;
}

// Each label is written whole in its box: the widest, "Auto-Wield Weapon",
// in the 95 pixels of a check box's label.
TEST(OptionsDialogTest, EveryLabelFitsItsBox) {
    std::vector<OptionsLabel> labels(std::begin(kSliderLabels), std::end(kSliderLabels));
    labels.insert(labels.end(), std::begin(kCheckBoxLabels), std::end(kCheckBoxLabels));
    for (const OptionsLabel& label : labels) {
        EXPECT_LE(labelFont.measureText(label.text, -1, 0), label.box.width) << label.text;
        EXPECT_LE(int(labelFont.height), label.box.height) << label.text;
    }
}

}  // namespace
