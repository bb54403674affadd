/*
 * Tests what an actor's prototype allows when the actor is used as a container: how much it
 * carries, what fits, how part of a stack goes in, and how death changes opening and dropping. The
 * tests go through the beast. Limits come partly from the prototype (bulk) and partly from the
 * actor's own current attributes (brawn, vitality), so each test sets both before it asks.
 */
#include "objects/prototypes/protoclasses.h"
#include "tests/actors/actorstore_fixture.h"

namespace {

class ActorProtoTest : public ActorStoreTest {
protected:
    static ObjectID beastID() { return actorIDOf(kBeast); }
    static ProtoObj* beastProto() { return actorAt(kBeast)->proto(); }
};

TEST_F(ActorProtoTest, AnActorCarriesByBrawnInAThreeByThreeGrid) {
    ProtoObj* proto = beastProto();
    Actor* beast = actorAt(kBeast);
    // The figures fit 110 plus 10 for each whole five points of brawn: 4 adds nothing, 5 gives
    // 120, and 100 gives 110 + 200 = 310.
    const struct {
        uint8_t brawn;
        uint16_t capacity;
    } cases[] = {{0, 110}, {4, 110}, {5, 120}, {100, 310}};
    for (const auto& c : cases) {
        beast->effStats.skills[skillIDBrawn] = c.brawn;
        EXPECT_EQ(proto->massCapacity(beastID()), c.capacity) << int(c.brawn);
    }
    EXPECT_EQ(proto->getMaxRows(), 3);
    EXPECT_EQ(proto->getMaxCols(), 3);
    // The capacity is four times the prototype's bulk, 4 x 25 = 100; the next test builds on the
    // same 25.
    proto->bulk = 25;
    EXPECT_EQ(proto->bulkCapacity(), 100);
    // Actors hold no actors.
    EXPECT_FALSE(proto->canContain(beastID(), kTamrel));
    EXPECT_TRUE(proto->canContain(beastID(), kRock));
}

// A load that comes exactly to the actor's capacity still fits, in mass and
// in bulk; one unit more does not.
TEST_F(ActorProtoTest, ALoadExactlyAtCapacityFits) {
    ProtoObj* proto = beastProto();
    ProtoObj* rock = GameObject::protoAddress(kRock);
    Actor* beast = actorAt(kBeast);
    beast->effStats.skills[skillIDBrawn] = 0;
    proto->bulk = 25;
    const int32_t heldMass = beast->totalContainedMass();
    const int32_t heldBulk = beast->totalContainedBulk();
    // What the beast already holds must leave room, or the subtractions below would go negative
    // and wrap in uint8_t. With 30 held, for example, the rock weighs 80 and fits, then 81 and
    // does not.
    ASSERT_LT(heldMass, 110);
    ASSERT_LT(heldBulk, 100);
    for (const int32_t over : {0, 1}) {
        SCOPED_TRACE(over);
        rock->mass = uint8_t(110 - heldMass + over);
        rock->bulk = uint8_t(100 - heldBulk + over);
        EXPECT_EQ(proto->canFitMass(beastID(), kRock), over == 0);
        EXPECT_EQ(proto->canFitBulk(beastID(), kRock), over == 0);
    }
}

// Three of a stack of ten go into the actor, the other seven stay; when the
// three are too heavy the ten are whole again where they were.
TEST_F(ActorProtoTest, InsertingPartOfAStackLeavesTheRestOrNothing) {
    ProtoObj* rock = GameObject::protoAddress(kRock);
    rock->flags |= protoMergeable;
    rock->mass = 10;
    // At four times the bulk this gives room for 400, so that mass alone decides here: 3 x 10 = 30
    // is well under 110.
    beastProto()->bulk = 100;
    actorAt(kBeast)->effStats.skills[skillIDBrawn] = 0;
    GameObject* stack = GameObject::objectAddress(kRock);
    stack->massCount = 10;
    const Location ground = stack->getFullLocation();

    ASSERT_TRUE(beastProto()->acceptInsertionAt(beastID(), beastID(), kRock, {1, 1, 0}, 3));
    EXPECT_EQ(+stack->parentID, beastID());
    EXPECT_EQ(stack->massCount, 3);
    GameObject* rest = nullptr;
    // The call does not say which object holds the seven. The original rock has moved into the
    // beast, so another object at exactly the old place must be the rest.
    for (ObjectID id = 0; id < objectCount; id++) {
        GameObject* o = GameObject::objectAddress(id);
        if (id != kRock && o->getFullLocation() == ground)
            rest = o;
    }
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->massCount, 7);

    rest->massCount = 10;
    rock->mass = 40;  // 3 x 40 = 120 over the 110 of brawn 0, with 3 x 10 held already
    const ObjectID restID = rest->thisID();
    EXPECT_FALSE(beastProto()->acceptInsertionAt(beastID(), beastID(), restID, {2, 2, 0}, 3));
    EXPECT_EQ(rest->massCount, 10);
    EXPECT_EQ(rest->getFullLocation(), ground);
}

TEST_F(ActorProtoTest, OnlyADeadActorOpensAndClosesLikeAContainer) {
    ProtoObj* proto = beastProto();
    Actor* beast = actorAt(kBeast);
    EXPECT_FALSE(proto->canOpen(beastID(), kTamrel));
    EXPECT_FALSE(proto->useAction(beastID(), kTamrel));
    // Vitality is all that changes between the refusals and the consent, so the prototype has to
    // look at the actor's present state on each call.
    beast->effStats.vitality = 0;
    EXPECT_TRUE(proto->canOpen(beastID(), kTamrel));
    EXPECT_TRUE(proto->openAction(beastID(), kTamrel));
    EXPECT_TRUE(beast->objectFlags & isOpen);
}

TEST_F(ActorProtoTest, WhatIsDroppedOnADeadActorFallsBesideIt) {
    actorAt(kBeast)->effStats.vitality = 0;
    EXPECT_TRUE(beastProto()->acceptDropAction(beastID(), kTamrel, kKey, 1));
    const GameObject* key = GameObject::objectAddress(kKey);
    // The drop is accepted, but the key gets the beast's own parent and not the beast: it lies
    // next to the body, not inside it.
    EXPECT_EQ(+key->parentID, +actorAt(kBeast)->parentID);
}

}  // namespace
