// The active item an object stands on follows the surface under it: it
// enters a pressure plate once, and leaves it when the surface is no
// longer the plate's.
#include "objects/neighbours/motion.h"
#include "tests/world/activeevents.h"
#include "world/map/tile.h"

namespace {

using ObjectTagTest = ActiveEventTest;

TEST_F(ObjectTagTest, AnObjectEntersAndLeavesTheItemUnderIt) {
    GameObject* r = place(5, rock, kWorld, {324, 324, 0});
    TileSurface onPlate{};
    onPlate.instance = item(plate);
    TileSurface offPlate{};
    updateObjectTAG(r, onPlate);
    EXPECT_EQ(+r->currentTAG, id(plate));
    EXPECT_EQ(item(plate)->getState(), 1);
    updateObjectTAG(r, onPlate);
    EXPECT_EQ(data(arrivals), 1);
    updateObjectTAG(r, offPlate);
    EXPECT_EQ(+r->currentTAG, NoActiveItem);
    EXPECT_EQ(data(departures), 1);
    EXPECT_EQ(item(plate)->getState(), 0);
}

}  // namespace
