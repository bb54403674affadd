#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "tests/world/roofworld.h"
#include "world/view/riptables.h"
#include "world/view/roofs.h"

namespace {

class RipTableTest : public RoofWorldTest {
protected:
    using Slots = std::map<std::pair<int16_t, int16_t>, int16_t>;

    // The slot of every metatile of the map, by its coordinates.
    Slots slots() {
        Slots found;
        for (int16_t u = 0; u < kMapSize; u++)
            for (int16_t v = 0; v < kMapSize; v++)
                found[{u, v}] = meta(int16_t(metaAt(u, v)))->ripTableIDRef(0);
        return found;
    }
    // Moves the centre actor; builds the tables when its metatile is no
    // longer the one they were built around, as the map view does.
    void moveCentreTo(const TilePoint& at) {
        actor()->location = at;
        const TilePoint m = at >> kMetaTileShift;
        if (m.u != ripTableCoords.u || m.v != ripTableCoords.v)
            buildRipTables();
    }
    RipTable* table(int16_t u, int16_t v) { return meta(int16_t(metaAt(u, v)))->ripTable(0); }
};

// The house's roof begins 72 units up (1 + 8 steps) under the roof, 96 under
// the upper floor beside it; its walls lie below the roof's layer.
TEST_F(RipTableTest, TheTablesAroundTheCentreTellWhereTheRoofLeftOutBegan) {
    makeCentre();
    actor()->location = {576, 576, 0};
    ripRoofID = 7;
    buildRipTables();
    EXPECT_EQ(ripTableCoords, (TilePoint{4, 4, 0}));

    int16_t next = 0;
    for (int16_t u = 2; u < 7; u++) {
        for (int16_t v = 2; v < 7; v++) {
            RipTable* t = table(u, v);
            ASSERT_NE(t, nullptr) << u << "," << v;
            EXPECT_EQ(ripTableIndex(t), next++);
            EXPECT_EQ(t->metaID, (MetaTileID{0, int16_t(metaAt(u, v))}));
            EXPECT_EQ(t->ripID, 7);
        }
    }
    EXPECT_EQ(table(1, 4), nullptr);
    const RipTable* house = table(4, 4);
    EXPECT_EQ(house->heights[0][0], 72);
    EXPECT_EQ(house->heights[5][3], 72);
    EXPECT_EQ(house->heights[7][5], 96);
    EXPECT_EQ(house->heights[0][5], kNoRipHeight);
    EXPECT_EQ(house->heights[3][7], kNoRipHeight);
    EXPECT_EQ(table(2, 2)->heights[4][4], kNoRipHeight);
}

// Moving one metatile along u: the 20 metatiles that stay keep their slots,
// the 5 that come take the slots of the 5 that left, which lose theirs.
TEST_F(RipTableTest, MovingOneMetaTileKeepsTheTablesOfTheMetaTilesThatStay) {
    makeCentre();
    ripRoofID = 7;
    moveCentreTo({576, 576, 0});
    const Slots before = slots();
    moveCentreTo({600, 620, 0});
    EXPECT_EQ(slots(), before);

    moveCentreTo({704, 576, 0});
    EXPECT_EQ(ripTableCoords, (TilePoint{5, 4, 0}));
    const Slots after = slots();
    for (int16_t v = 2; v < 7; v++) {
        for (int16_t u = 3; u < 7; u++)
            EXPECT_EQ(after.at({u, v}), before.at({u, v})) << u << "," << v;
        EXPECT_EQ(after.at({7, v}), before.at({2, v}));
        EXPECT_EQ(after.at({2, v}), -1);
    }
}

// A table built for a roof that is no longer left out is none, also where
// a metatile away from the centre was not built again.
TEST_F(RipTableTest, AChangedRoofRebuildsTheTablesAndLeavesNoneForTheOldRoof) {
    makeCentre();
    ripRoofID = 7;
    moveCentreTo({576, 576, 0});
    const int16_t cornerSlot = meta(int16_t(metaAt(6, 6)))->ripTableIDRef(0);

    // The centre steps out from under the roof, to a place with four by four
    // metatiles around it (2 to 5).
    ripRoofID = 0;
    EXPECT_EQ(table(4, 4), nullptr);
    actor()->location = {512, 512, 0};
    buildRipTables();
    ASSERT_NE(table(4, 4), nullptr);
    EXPECT_EQ(table(4, 4)->ripID, 0);
    EXPECT_EQ(table(4, 4)->heights[0][0], kNoRipHeight);
    EXPECT_EQ(meta(int16_t(metaAt(6, 6)))->ripTableIDRef(0), cornerSlot);
    EXPECT_EQ(table(6, 6), nullptr);
}

TEST_F(RipTableTest, WithoutACentreActorNothingIsBuilt) {
    // A new game's centre is the first actor: with no actors there is none.
    actorCount = 0;
    ripRoofID = 7;
    buildRipTables();
    EXPECT_EQ(ripTableCoords, NowherePoint);
    EXPECT_EQ(table(4, 4), nullptr);
}

}  // namespace
