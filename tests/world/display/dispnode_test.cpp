/*
 * Tests the path of an object from the map to the screen and back to a click. buildDisplayList
 * collects the objects near the view centre into mainDisplayList, nearest first, and links the
 * nodes from displayListHead in drawing order, by sort key. Drawing a frame then gives each node
 * its hit rectangle and its object the on-screen flag. pickDisplayedObject relies on that result,
 * so a frame must be drawn before a pick. The tests share global lists, prototypes and roof
 * tables, and some put back by hand what they changed.
 */
#include "world/display/dispnode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/display.h"
#include "objects/neighbours/display.h"
#include "tests/support/world/pixelart.h"
#include "tests/support/world/spritesets.h"
#include "tests/world/dispnodefixture.h"
#include "world/display/objectvisibility.h"
#include "world/map/quickmem.h"
#include "world/map/tile.h"
#include "world/sprites/spritesets.h"
#include "world/view/mapview.h"
#include "world/view/riptables.h"
#include "world/view/roofs.h"

namespace {

// Inserts nodes one at a time and reads the list from its head. For equal keys the type decides:
// an object goes before what is there, an effect after it. So 'a' with key 1, 'b' with 9 and then
// effect 'e' with 4 read "aeb".
TEST(DisplayNodeOrderTest, NodesGoInTheirPlacesOfTheDrawList) {
    // Nodes are named by a letter; 'o' nodes are objects, 'e' nodes effects.
    struct Insert {
        char name;
        uint8_t type;
        int16_t key;
    };
    const struct {
        const char* what;
        std::vector<Insert> inserts;
        const char* order;
    } cases[] = {
        {"keys ascending", {{'a', 0, 5}, {'b', 0, 1}, {'c', 0, 3}}, "bca"},
        {"equal object keys: the later first", {{'a', 0, 2}, {'b', 0, 2}}, "ba"},
        {"an effect after an object of its key", {{'a', 0, 2}, {'e', 1, 2}}, "ae"},
        {"an effect after earlier effects of its key", {{'e', 1, 2}, {'f', 1, 2}}, "ef"},
        {"an effect after a single smaller node", {{'a', 0, 1}, {'e', 1, 4}}, "ae"},
        {"an effect before a larger key", {{'a', 0, 1}, {'b', 0, 9}, {'e', 1, 4}}, "aeb"},
        {"an effect alone", {{'e', 1, 4}}, "e"},
        {"an object before an effect of its key", {{'e', 1, 2}, {'a', 0, 2}}, "ae"},
    };
    for (const auto& c : cases) {
        // Sized before the first insert, because the list links the nodes by address and a vector
        // that grew would move them.
        std::vector<DisplayNode> nodes(c.inserts.size());
        displayListHead = nullptr;
        for (size_t i = 0; i < nodes.size(); ++i) {
            nodes[i] = {};
            nodes[i].type = c.inserts[i].type;
            nodes[i].sortKey = c.inserts[i].key;
            nodes[i].insert();
        }
        std::string order;
        // A node's index in the vector is also its index in the inserts, which gives back its
        // letter.
        for (const DisplayNode* n = displayListHead; n; n = n->next)
            order += c.inserts[size_t(n - nodes.data())].name;
        EXPECT_EQ(order, c.order) << c.what;
    }
    // The nodes are gone by now, so the global head must not go on pointing at them.
    displayListHead = nullptr;
}

TEST_F(DisplayNodeTest, TheHundredNearestAreKeptAndANearerOnePushesTheFarthestOut) {
    // Objects 1 to 101 at distances 2, 4, ... 202 from the view centre.
    for (ObjectID id = 1; id <= 101; ++id)
        place(id, 0, kWorld, {int16_t(100 + id), int16_t(100 + id), 0});
    // The list holds 100 nodes, so object 101, at distance 202, finds no room.
    buildDisplayList();
    ASSERT_EQ(mainDisplayList.count, kMaxDisplayed);
    EXPECT_EQ(displayed().front(), 1);
    EXPECT_EQ(displayed().back(), 100) << "the 101st nearest is left out";

    // Placed last but nearest, it comes to the front of the rebuilt list. The 100 places now go to
    // 102 and 1 to 99, and object 100 drops out.
    place(102, 0, kWorld, {100, 101, 0});  // distance 1
    buildDisplayList();
    EXPECT_EQ(displayed().front(), 102);
    EXPECT_EQ(displayed().back(), 99);
}

TEST_F(DisplayNodeTest, ObjectsAreDrawnByScreenDepthTheFartherFirstOnATie) {
    place(1, 0, kWorld, {100, 100, 0});  // distance 0, key 10
    place(2, 0, kWorld, {98, 99, 3});    // distance 3, key 10 + 3 / 2
    place(3, 0, kWorld, {104, 96, 0});   // distance 8, key 10
    // Nodes are inserted nearest first: 1, 2, 3. Object 3 has the same key as object 1 and comes
    // later, so it goes before it and is drawn first. Object 2, with key 11, is drawn last, over
    // the others.
    buildDisplayList();
    std::vector<ObjectID> order;
    for (const DisplayNode* n = displayListHead; n; n = n->next)
        order.push_back(n->object->thisID());
    EXPECT_EQ(order, (std::vector<ObjectID>{3, 1, 2}));
    // Index 1 is the second nearest, object 2: the array keeps the order of distance, not that of
    // drawing.
    EXPECT_EQ(mainDisplayList.displayList[1].sortKey, 11);
}

TEST_F(DisplayNodeTest, ObjectsNeverDisplayedAreNotCollected) {
    place(1, 0, kWorld, {100, 100, 0});
    place(2, 0, kWorld, {101, 100, 0})->objectFlags |= isInvisible;
    place(3, 1, kWorld, {102, 100, 0});
    // Object 3 is the one with prototype 1. All three are well within reach, so the flags alone
    // keep two of them out: one on the object itself, one on its prototype.
    objectProto(1)->flags |= protoNoDisplay;
    buildDisplayList();
    EXPECT_EQ(displayed(), (std::vector<ObjectID>{1}));
}

TEST_F(DisplayNodeTest, AnObjectLeavingTheViewIsNoLongerOnScreen) {
    InstalledSpriteSet sprites(objectSprites, {pictureOf({"1"})});
    GameObject* o = place(1, 0, kWorld, {104, 100, 0});
    frame();
    EXPECT_TRUE(o->objectFlags & isOnScreen);
    o->location = {800, 100, 0};  // 700 away
    // No frame is drawn after the move: building the list is enough to clear the flag of an object
    // that has dropped out.
    buildDisplayList();
    EXPECT_FALSE(o->objectFlags & isOnScreen);
    EXPECT_EQ(mainDisplayList.count, 0);
}

TEST_F(DisplayNodeTest, AnObjectIsDrawnAtItsPlaceAndPickedByItsPixels) {
    // A thin post 1 pixel wide and a mirrored flag, anchored at their foot.
    InstalledSpriteSet sprites(objectSprites,
                               {pictureOf({"1", "1", "1"}, 0, -3), pictureOf({"11", "1."}, 0, -2)});
    // Prototype 1 takes the second picture, the flag. Mirroring turns it about its anchor at
    // column 2, so it covers columns 0 and 1 instead of 2 and 3, and its single lower pixel lands
    // in column 1.
    objectProto(1)->groundSprite = 1;
    objectProto(1)->flags |= protoMirrored;
    place(1, 0, kWorld, {104, 100, 0});  // at (8, 6)
    place(2, 1, kWorld, {101, 100, 0});  // at (2, 9)
    frame();
    EXPECT_EQ(view.text(), art({
                               "................",
                               "................",
                               "................",
                               "........a.......",
                               "........a.......",
                               "........a.......",
                               "................",
                               "aa..............",
                               ".a..............",
                               "................",
                               "................",
                               "................",
                           }));
    // The post is at distance 4 and the flag at 1, so the post is the second node.
    const Rect16 post = mainDisplayList.displayList[1].hitRect;
    EXPECT_EQ(post.x, 8);
    EXPECT_EQ(post.y, 3);
    EXPECT_EQ(post.width, 1);
    EXPECT_EQ(post.height, 3);

    // z is the height of the clicked row above the object's anchor row: the post is anchored at
    // row 6, so a click in row 3 gives 3; the flag is anchored at row 9, so row 7 gives 2.
    const struct {
        Point16 at;
        ObjectID picked;
        int16_t z;
    } cases[] = {
        {{8, 3}, 1, 3},  // the post's top pixel, 3 above its anchor
        {{8, 5}, 1, 1},  // its lowest
        {{1, 7}, 2, 2},  // the flag's top row as drawn
        {{0, 8}, 2, 1},  // opaque only before the mirror: the pixel beside it hits
        {{3, 3}, 0, 0},  // outside both
    };
    for (const auto& c : cases) {
        TilePoint where = {0, 0, 0};
        EXPECT_EQ(pickDisplayedObject(c.at, where), c.picked) << c.at.x << "," << c.at.y;
        if (c.picked != Nothing) {
            // The picked point's height is the object's own height plus that of the clicked row.
            EXPECT_EQ(where.z, GameObject::objectAddress(c.picked)->location.z + c.z);
        }
    }
}

// With nothing hit, a transparent pixel up to 6 columns beside an opaque one
// of the same row still picks the object.
TEST_F(DisplayNodeTest, AClickSixPixelsBesideASpritePicksItAndSevenDoNot) {
    InstalledSpriteSet sprites(objectSprites, {pictureOf({"1......."}, 0, -1)});
    place(1, 0, kWorld, {104, 100, 0});  // at (8, 6)
    frame();
    // The rectangle spans all 8 columns, transparent ones included. All three clicks therefore
    // fall inside it, and the miss at 7 comes from the limit of 6 columns, not from the rectangle.
    const Rect16 rect = mainDisplayList.displayList[0].hitRect;
    ASSERT_EQ(rect.x, 8);
    ASSERT_EQ(rect.width, 8);
    for (const int16_t beside : {1, 6, 7}) {
        TilePoint where = {0, 0, 0};
        EXPECT_EQ(pickDisplayedObject({int16_t(8 + beside), rect.y}, where), beside <= 6 ? 1 : 0)
            << beside;
    }
}

TEST_F(DisplayNodeTest, AGhostedObjectKeepsEveryOtherPixelAndTheNearerObjectIsPicked) {
    InstalledSpriteSet sprites(objectSprites, {pictureOf({"11", "11", "11"}, 0, -3)});
    place(1, 0, kWorld, {104, 100, 0});                           // at (8, 6)
    place(2, 0, kWorld, {103, 99, 0})->objectFlags |= isGhosted;  // at (8, 8), nearer
    frame();
    // The two overlap in row 5: object 1's pixel shows through at column 8, where the ghost leaves
    // a gap. Rows 6 and 7 show the ghost alone, in a chequered pattern.
    EXPECT_EQ(view.text(), art({
                               "................",
                               "................",
                               "................",
                               "........aa......",
                               "........aa......",
                               "........aa......",
                               "........a.......",
                               ".........a......",
                               "................",
                               "................",
                               "................",
                               "................",
                           }));
    TilePoint where = {0, 0, 0};
    // Column 8 of row 5 is such a gap, yet the ghost is picked: picking goes by the sprite, not by
    // what was drawn. Row 4 lies above the ghost's top row, so object 1 is found there.
    EXPECT_EQ(pickDisplayedObject({8, 5}, where), 2) << "the nearer, by its sprite's pixel";
    EXPECT_EQ(pickDisplayedObject({8, 4}, where), 1);
}

TEST_F(DisplayNodeTest, AnObjectOutsideTheDrawnAreaHasNoHitRectangle) {
    InstalledSpriteSet sprites(objectSprites, {pictureOf({"1"})});
    // x = 2 * (u - v): 40 units of v put it 80 pixels left of the view.
    GameObject* o = place(1, 0, kWorld, {100, 140, 0});
    // At distance 40 the object is still collected. Its node stays in the list, with width -1 to
    // say that it was not drawn.
    frame();
    EXPECT_EQ(mainDisplayList.displayList[0].hitRect.width, -1);
    EXPECT_FALSE(o->objectFlags & isOnScreen);
    TilePoint where = {0, 0, 0};
    // A click at the very place where its sprite would be finds nothing.
    EXPECT_EQ(pickDisplayedObject({-80, -30}, where), Nothing);
}

TEST_F(DisplayNodeTest, WhatStandsAtOrAboveTheRoofLeftOutIsNotDrawn) {
    InstalledSpriteSet sprites(objectSprites, {pictureOf({"1"})});
    initRipTables();
    // The table carries the ID of the roof left out, and the map's list of table numbers is
    // pointed at it below. The drawing needs both to find the height at which the roof starts.
    ripRoofID = 5;
    RipTable& table = *ripTableAddress(0);
    table.ripID = 5;
    // The cell (6, 6) of the metatile outside the map.
    table.heights[6][6] = 10;
    static_cast<int16_t*>(*mapList->ripTableIDList)[1] = 0;
    // Objects 1, 2 and 3 at heights 9, 10 and 11 in that cell.
    for (ObjectID id = 1; id <= 3; ++id)
        place(id, 0, kWorld, {104, 100, int16_t(8 + id)});
    frame();
    for (uint16_t i = 0; i < mainDisplayList.count; ++i) {
        const DisplayNode& node = mainDisplayList.displayList[i];
        // The limit itself is cut off: height 9 is drawn, 10 and 11 are not. The two left out keep
        // their nodes, with width -1.
        const bool drawn = node.object->location.z < 10;
        EXPECT_EQ(node.hitRect.width, drawn ? 1 : -1) << node.object->location.z;
        EXPECT_EQ((node.object->objectFlags & isOnScreen) != 0, drawn);
    }
    // The tables and the roof ID are global; left set, they would cut objects out of later tests
    // too.
    initRipTables();
    ripRoofID = 0;
}

}  // namespace

namespace {

// With no scenery in front, an object counts as hidden only when its sprite
// shows 5 pixels or fewer.
TEST_F(DisplayNodeTest, AnObjectIsHiddenWhenFiveOrFewerOfItsPixelsShow) {
    // Sprites of 5 and 6 pixels stand on either side of the limit. They are placed where they do
    // not overlap, and no frame is drawn before the question is asked.
    InstalledSpriteSet sprites(objectSprites,
                               {pictureOf({"11111"}, 0, -1), pictureOf({"111111"}, 0, -1)});
    objectProto(1)->groundSprite = 1;
    EXPECT_TRUE(isObjectHidden(place(1, 0, kWorld, {104, 100, 0})));
    EXPECT_FALSE(isObjectHidden(place(2, 1, kWorld, {101, 100, 0})));
}

// A motion that ends marks its object obscured, as the drawing does, when
// 10 pixels or fewer show.
TEST_F(DisplayNodeTest, AMotionsEndMarksItsObjectObscuredWhenTenOrFewerPixelsShow) {
    InstalledSpriteSet sprites(
        objectSprites, {pictureOf({"1111111111"}, 0, -1), pictureOf({"11111111111"}, 0, -1)});
    objectProto(1)->groundSprite = 1;
    // The 10 pixels that still count as obscured here would not count as hidden in the test above,
    // whose limit is 5. With 11 pixels the second object is seen.
    EXPECT_TRUE(motionEndUpdate(place(1, 0, kWorld, {104, 100, 0})));
    EXPECT_FALSE(motionEndUpdate(place(2, 1, kWorld, {101, 100, 0})));
    // An object with no prototype cannot be measured: it counts as seen.
    EXPECT_FALSE(motionEndUpdate(place(3, 30000, kWorld, {104, 100, 0})));
}

}  // namespace
