#include "screens/containers/containernode.h"
#include "tests/objects/tangible.h"
#include "world/map/tilegeometry.h"

namespace {

// Chest 4 (bulk 10, room for 40, lock 5) on the ground near the actor.
class ContainerTest : public TangibleTest {
protected:
    void SetUp() override {
        TangibleTest::SetUp();
        place(4, chest, kWorld, {1010, 1000, 0});
    }
    bool dropInto(ObjectID item, ObjectID container, int16_t count) {
        return proto(item)->drop(item, kActor, {{2, 0, 1}, container}, count);
    }
};

TEST_F(ContainerTest, InsertionKeepsWithinTheBulkOfItsContents) {
    objectProto(arrow)->bulk = 1;
    objectProto(pebbles)->bulk = 2;
    struct Case {
        int16_t heldBulk;  // arrows of bulk 1 in the chest
        uint8_t rockBulk;  // a rock dropped in; or, when 0,
        int16_t pebbles;   // a stack of pebbles of bulk 2
        bool fits;
    };
    const Case cases[] = {
        {36, 4, 0, true},
        {36, 5, 0, false},
        {34, 0, 3, true},
        {35, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.heldBulk << " " << int(c.rockBulk) << " " << c.pebbles);
        stack(6, arrow, 4, {0, 0, 1}, c.heldBulk);
        objectProto(rock)->bulk = c.rockBulk;
        const int16_t count = c.pebbles > 0 ? c.pebbles : 1;
        GameObject* item = stack(7, c.pebbles > 0 ? pebbles : rock, kWorld, {1004, 1000, 0}, count);
        EXPECT_EQ(dropInto(7, 4, count), c.fits);
        EXPECT_EQ(item->parentID, c.fits ? 4 : kWorld);
        if (!c.fits) {
            EXPECT_EQ(item->getLocation(), (TilePoint{1004, 1000, 0}));
        }
        item->unlinkFromParent();
        obj(6)->unlinkFromParent();
    }
}

TEST_F(ContainerTest, APartOfAStackTooBulkyIsMergedBack) {
    objectProto(arrow)->bulk = 10;
    stack(5, arrow, kWorld, {1004, 1000, 0}, 6);
    EXPECT_FALSE(dropInto(5, 4, 5));
    EXPECT_EQ(obj(5)->massCount, 6);
    EXPECT_EQ(obj(5)->parentID, kWorld);
    EXPECT_EQ(chain(world()->getSector(1, 1)->first).size(), 3u);  // actor, chest, stack
    ASSERT_TRUE(dropInto(5, 4, 4));
    EXPECT_EQ(obj(5)->massCount, 4);
    EXPECT_EQ(obj(5)->parentID, 4);
}

TEST_F(ContainerTest, AContainerNeverGoesIntoItselfOrAnythingItHolds) {
    place(5, chest, 4, {0, 0, 1});
    place(6, chest, 5, {0, 0, 1});
    for (ObjectID into : {4, 5, 6})
        EXPECT_FALSE(proto(into)->canContain(into, 4)) << into;
    place(7, rock, kWorld, {1004, 1000, 0});
    EXPECT_TRUE(proto(6)->canContain(6, 7));
    place(8, chest, kWorld, {1020, 1000, 0});
    EXPECT_TRUE(proto(8)->canContain(8, 4));
}

TEST_F(ContainerTest, MassIsFreeOnTheGroundAndTheCarriersQuestionInAPack) {
    place(5, rock, kWorld, {1004, 1000, 0});
    EXPECT_TRUE(proto(4)->canFitMass(4, 5));
    EXPECT_EQ(proto(4)->massCapacity(4), 0xFFFF);
    place(6, chest, 4, {0, 0, 1});
    // The actor carries what its brawn allows: 110 mass units with brawn 0.
    obj(4)->move({{0, 0, 1}, kActor});
    EXPECT_EQ(proto(6)->massCapacity(6), 110);
    EXPECT_TRUE(proto(6)->canFitMass(6, 5));
    objectProto(rock)->mass = 111;
    EXPECT_FALSE(proto(6)->canFitMass(6, 5));
}

TEST_F(ContainerTest, ALockedContainerPassesTheItemOnToWhereItLies) {
    obj(4)->objectFlags = isLocked;
    place(5, rock, kActor, {0, 0, 1});
    ASSERT_TRUE(proto(4)->acceptInsertion(4, kActor, 5, 1));
    EXPECT_EQ(obj(5)->parentID, kWorld);
    EXPECT_LE(quickMagnitude32(obj(5)->location.u - 1010, obj(5)->location.v - 1000), 16);

    // Inside an open chest, the item goes to that chest.
    place(6, chest, kWorld, {1020, 1000, 0});
    obj(4)->move({{0, 0, 1}, 6});
    ASSERT_TRUE(proto(4)->acceptInsertion(4, kActor, 5, 1));
    EXPECT_EQ(obj(5)->parentID, 6);
}

TEST_F(ContainerTest, UsingOpensAndClosesAndTheRightKeyTogglesTheLock) {
    GameObject* c = obj(4);
    place(5, key, kActor, {0, 0, 1});
    struct Step {
        std::function<bool()> act;
        bool result;
        uint16_t flags;
        // The request the step leaves on the chest's window node.
        uint8_t request;
    };
    const Step steps[] = {
        {[&] { return proto(4)->use(4, kActor); }, true, isOpen, ContainerNode::actionShow},
        {[&] { return proto(5)->useOn(5, kActor, 4); }, false, isOpen, 0},  // open: no lock
        {[&] { return proto(4)->use(4, kActor); }, true, 0, ContainerNode::actionDelete},
        {[&] { return proto(5)->useOn(5, kActor, 4); }, true, isLocked, 0},
        {[&] { return proto(4)->use(4, kActor); }, false, isLocked, 0},
        {[&] { return proto(5)->useOn(5, kActor, 4); }, true, 0, 0},
        {[&] {
             objectProto(key)->lockType = 6;
             return proto(5)->useOn(5, kActor, 4);
         },
         false, 0, 0},
    };
    int i = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(s.act(), s.result) << i;
        EXPECT_EQ(c->objectFlags, s.flags) << i;
        ContainerNode* node = globalContainerList.findByType(4, ContainerNode::physicalType);
        ASSERT_NE(node, nullptr) << i;
        EXPECT_EQ(node->action, s.request) << i++;
        node->action = 0;
    }
}

TEST_F(ContainerTest, AKeyGoesOnThePointerAndOpensActiveItemsByItsOwnCode) {
    GameObject* k = place(5, key, kActor, {0, 0, 1});
    ASSERT_TRUE(proto(5)->use(5, kActor));
    EXPECT_EQ(mouseInfo.getObjectId(), 5);
    EXPECT_EQ(mouseInfo.intent, intentUseOn);
    EXPECT_EQ(mouseInfo.moveCount, 1);

    // No map is loaded: an item that is not there takes no key.
    EXPECT_FALSE(proto(5)->useOnTAI(5, kActor, 33));
    k->massCount = 7;
    EXPECT_FALSE(proto(5)->useOnTAI(5, kActor, 33));
}

// A document names its kind in its prototype: books, scrolls and
// parchments open their windows (the end-to-end tests read them); one of
// another kind is used without opening anything.
TEST_F(ContainerTest, ADocumentOfNoKnownKindOpensNothing) {
    GameObject* d = place(5, document, kActor, {0, 0, 1});
    d->massCount = 12;
    objectProto(document)->spriteSet = 3;
    EXPECT_TRUE(proto(5)->use(5, kActor));
    EXPECT_EQ(globalContainerList.find(5), nullptr);
}

}  // namespace
