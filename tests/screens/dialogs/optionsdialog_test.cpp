#include "screens/dialogs/optionsdialog.h"

#include <gtest/gtest.h>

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

}  // namespace
