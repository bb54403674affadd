// Spell targets: their kinds, the points they aim at, their checks and the
// lists they make.
#include "magic/speldefs.h"

#include <gtest/gtest.h>

#include "tests/objects/objfixture.h"
#include "tests/support/core/failed_check.h"
#include "world/activeitems/activeitem.h"
#include "world/map/tilegeometry.h"

namespace {

// Builds spell targets of the different kinds and checks the point each gives, the failed checks
// when a target is asked for something its kind lacks, and the lists linked through next. Objects
// come from the object fixture, and the list tests need no world at all. A list node is owned by
// the link before it, so the tests watch nodes through weak pointers, which do not keep them
// alive.
class SpellTargetTest : public ObjectTest {};

// An object is aimed at half its height above its feet: 6 + 8 / 2 = 10. An object's place keeps
// the point it was given, even though object 10 stands elsewhere.
TEST_F(SpellTargetTest, EachKindAimsAtItsOwnPoint) {
    // Object 10 stands at (40, 50, 6) in the world; its prototype is 8 high.
    place(10, 1, kWorld, {40, 50, 6});
    const struct {
        const char* name;
        SpellTarget target;
        TilePoint point;
    } cases[] = {
        {"new", SpellTarget(), NowherePoint},
        {"location", SpellTarget::location({1, 2, 3}), {1, 2, 3}},
        {"object's place", SpellTarget::objectLocation({7, 8, 9}, 10), {7, 8, 9}},
        {"object", SpellTarget::object(10), {40, 50, 10}},
        {"no object", SpellTarget::object(Nothing), NowherePoint},
        {"no TAG", SpellTarget::activeItem(NoActiveItem), NowherePoint},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.target.getPoint(), c.point) << c.name;
    const SpellTarget fresh;
    EXPECT_EQ(fresh.getType(), SpellTarget::spellTargetNone);
    // The stored point is zero, yet getPoint gives NowherePoint above: the kind decides, not the
    // field.
    EXPECT_EQ(fresh.loc, (TilePoint{0, 0, 0}));
    EXPECT_EQ(fresh.obj, Nothing);
    EXPECT_EQ(fresh.tag, NoActiveItem);
    EXPECT_EQ(fresh.next, nullptr);
    EXPECT_EQ(SpellTarget::object(10).getObject(), obj(10));
    // An odd height rounds down.
    objectProto(1)->height = 7;
    // 7 / 2 is 3 in whole numbers, so 6 + 3 = 9.
    EXPECT_EQ(targetPoint(obj(10)), (TilePoint{40, 50, 9}));
}

TEST_F(SpellTargetTest, ATagAimsAtItsFirstTileAndOnlyAnInstanceHasOne) {
    ActiveItem item{};
    item.itemType = activeTypeInstance;
    item.instance.u = 3;
    item.instance.v = -2;
    item.instance.z = 24;
    // Tiles become points at 16 a tile: 3 gives 48 and -2 gives -32. The height is taken as it is.
    EXPECT_EQ(targetPoint(&item), (TilePoint{48, -32, 24}));
    // The casts choose the overload, which a bare nullptr would leave ambiguous.
    EXPECT_EQ(targetPoint(static_cast<const ActiveItem*>(nullptr)), NowherePoint);
    EXPECT_EQ(targetPoint(static_cast<const GameObject*>(nullptr)), NowherePoint);
    item.itemType = activeTypeGroup;
    EXPECT_EQ(failedCheckText([&] { targetPoint(&item); }),
              "VERIFY failed in speldefs, line N: (ai->itemType==activeTypeInstance)\n");
}

TEST_F(SpellTargetTest, AskingForTheWrongKindFailsItsCheck) {
    EXPECT_EQ(failedCheckText([] {
                  SpellTarget::location({1, 2, 3}).getObject();
              }),
              "VERIFY failed in speldefs, line N: (type==spellTargetObject)\n");
    EXPECT_EQ(failedCheckText([] { SpellTarget::object(10).getTAG(); }),
              "VERIFY failed in speldefs, line N: (type==spellTargetTAG)\n");
}

TEST(SpellTargetListTest, ACopySharesTheRestAndTheLastHolderEndsIt) {
    std::weak_ptr<SpellTarget> second;
    {
        SpellTarget first = SpellTarget::location({1, 0, 0});
        first.next = std::make_shared<SpellTarget>(SpellTarget::location({2, 0, 0}));
        first.next->next = std::make_shared<SpellTarget>(SpellTarget::location({3, 0, 0}));
        second = first.next;
        {
            // The copy lives in this inner scope alone, so its end comes while the source still
            // holds the same nodes.
            const SpellTarget copy = first;
            EXPECT_EQ(copy.next, first.next);
        }
        // The copy is gone; the source's list is whole.
        ASSERT_FALSE(second.expired());
        EXPECT_EQ(first.next->next->getPoint(), (TilePoint{3, 0, 0}));
    }
    // With the head gone nothing holds the second node. Had the copy left a holder behind, it
    // would still be alive.
    EXPECT_TRUE(second.expired());
}

// Left to the default destructors, a chain of shared pointers is freed by nested calls, one level
// or more a node, and 200,000 of them can exhaust the stack. The list has to be taken apart
// without that depth.
TEST(SpellTargetListTest, ALongListEndsWithItsHead) {
    std::weak_ptr<SpellTarget> last;
    {
        SpellTarget head;
        SpellTarget* tail = &head;
        for (int i = 0; i < 200000; i++) {
            tail->next = std::make_shared<SpellTarget>();
            tail = tail->next.get();
        }
        last = head.next;
        // Walks to the end through a weak pointer, so no node is held when the head goes out of
        // scope.
        while (last.lock()->next)
            last = last.lock()->next;
    }
    EXPECT_TRUE(last.expired());
}

}  // namespace
