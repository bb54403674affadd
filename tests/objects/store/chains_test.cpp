/*
 * Exercises the parent, child and sibling links that hold objects together, in holders and in the
 * sectors of a world. The tests put an object under a parent with place(), then move or unlink it
 * and read the order back through chain(), starting from a holder's childID or a sector's first.
 * Moves are checked on three things that must agree afterwards: the location, the parent and the
 * chain the object hangs in. The demo game test moves an actor over a rock instead, and the last
 * test builds its own actor list and must take it down again.
 */
#include <string>

#include "core/errors/errors.h"
#include "objects/prototypes/protos.h"
#include "tests/objects/objfixture.h"
#include "tests/support/demo/demo_game_test.h"

using Chain = std::vector<ObjectID>;

TEST_F(ObjectTest, ChainsListNewestFirstAndUnlinkFromAnyPlace) {
    place(4, 1, kWorld, {100, 100, 0});
    place(5, 0, 4, {0, 0, 1});
    place(6, 0, 4, {0, 1, 1});
    place(7, 0, 4, {0, 2, 1});
    // Each new object goes in at the head, so 7, placed last, is read first.
    EXPECT_EQ(chain(obj(4)->childID), (Chain{7, 6, 5}));
    obj(6)->unlinkFromParent();
    EXPECT_EQ(chain(obj(4)->childID), (Chain{7, 5}));
    EXPECT_EQ(obj(6)->parentID, Nothing);
    // 7 is the head, so this unlink has to change the holder's childID; 6 above sat between two
    // siblings.
    obj(7)->unlinkFromParent();
    EXPECT_EQ(chain(obj(4)->childID), (Chain{5}));
    // Only the sibling is given: 8 goes in behind 5, not at the head, and takes its parent 4 from
    // it.
    obj(8)->linkAfter(5);
    EXPECT_EQ(chain(obj(4)->childID), (Chain{5, 8}));
    EXPECT_EQ(obj(8)->parentID, 4);
}

TEST_F(ObjectTest, LinkingIntoNothingChangesNothing) {
    place(4, 0, 5, {0, 0, 0});
    obj(4)->linkIntoParent(Nothing);
    EXPECT_EQ(obj(4)->parentID, 5);
}

TEST_F(ObjectTest, BrokenChainIsFatalAndNamesBothObjects) {
    GameObject* o = place(4, 0, 5, {0, 0, 0});
    // Now 4 still names 5 as its parent while 5's chain is empty, so unlinking cannot find 4 where
    // it should be.
    obj(5)->childID = Nothing;
    EXPECT_THROW(o->unlinkFromParent(), EngineError);
    EXPECT_NE(std::string(MessageBufferText())
                  .find("Inconsistant Object Chain! ('Bad Name Index#4' not on parent "
                        "Bad Name Index#5 chain)"),
              std::string::npos);
}

TEST_F(ObjectTest, MovesInAWorldRelinkOnlyAcrossSectors) {
    place(4, 0, kWorld, {10, 10, 0});
    place(5, 0, kWorld, {20, 20, 0});
    Sector* first = world()->getSector(0, 0);
    EXPECT_EQ(chain(first->first), (Chain{5, 4}));
    // 500 is still in the first sector, which is 512 units wide. A relink would have put 4 at the
    // head and given 4, 5, so the unchanged order shows that the chain was left alone.
    obj(4)->move({{500, 30, 0}, kWorld});
    EXPECT_EQ(chain(first->first), (Chain{5, 4}));
    // 520 / 512 = 1, so 5 changes sector, here through the move that keeps the parent.
    obj(5)->moveWithinParent({520, 30, 0});
    EXPECT_EQ(chain(first->first), (Chain{4}));
    EXPECT_EQ(chain(world()->getSector(1, 0)->first), (Chain{5}));
    obj(4)->move({{600, 30, 0}, kWorld});
    EXPECT_EQ(chain(world()->getSector(1, 0)->first), (Chain{4, 5}));
}

// A point of a world lies on its map (2048 units square here): a move, into
// the world or within it, toward a point past an edge stops at the edge, in
// the sector there; a point inside a holder is no place of a map.
TEST_F(ObjectTest, AMoveInAWorldPastTheMapsEdgeStopsAtTheEdge) {
    const struct {
        const char* edge;
        TilePoint to, held;
    } cases[] = {
        {"u below 0", {-1, 30, 5}, {0, 30, 5}},
        {"v below 0", {30, -300, 0}, {30, 0, 0}},
        {"u past the last", {2048, 30, 0}, {2047, 30, 0}},
        {"both far past the last", {32767, 32767, 0}, {2047, 2047, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edge);
        // Starting inside holder 5 makes the first move an entry into the world; the moves after
        // it cover a move within the world.
        place(4, 0, 5, {0, 0, 0});
        obj(4)->move({c.to, kWorld});
        EXPECT_EQ(obj(4)->location, c.held);
        EXPECT_EQ(chain(world()->sectorOf(c.held)->first), (Chain{4}));
        // (1000, 1000) lies in sector (1, 1) and no case ends there, so the next move has to
        // relink as well as stop at the edge.
        obj(4)->moveWithinParent({1000, 1000, 0});
        obj(4)->moveWithinParent(c.to);
        EXPECT_EQ(obj(4)->location, c.held);
        EXPECT_EQ(chain(world()->sectorOf(c.held)->first), (Chain{4}));
        // In a holder even -1 or 32767 is kept as given.
        obj(4)->move({c.to, 5});
        EXPECT_EQ(obj(4)->location, c.to);
        obj(4)->unlinkFromParent();
    }
}

TEST_F(ObjectTest, MoveIntoAnActiveSectorActivatesOnce) {
    // The object lands at (600, 600), in sector (1, 1), so this count makes the sector active
    // before the object arrives.
    world()->getSector(1, 1)->activationCount = 1;
    place(4, 0, kWorld, {10, 10, 0});
    // Set beforehand, so that finding it clear shows that the move judged it again.
    obj(4)->objectFlags |= isObscured;
    obj(4)->move({{600, 600, 0}, kWorld});
    EXPECT_TRUE(obj(4)->objectFlags & isActivated);
    EXPECT_FALSE(obj(4)->objectFlags & isObscured);
    obj(4)->move({{0, 0, 1}, 5});
    EXPECT_EQ(obj(4)->parentID, 5);
    EXPECT_EQ(chain(world()->getSector(1, 1)->first), Chain{});
}

// A move into a world judges the obscured bit again, but not for an object
// in motion, whose bit stays as it was; a move out of the world clears it.
TEST_F(ObjectTest, AMovingObjectKeepsItsObscuredBit) {
    const struct {
        const char* what;
        bool moving;
        ObjectID to;
        bool obscured;
    } cases[] = {
        {"at rest, into the world", false, kWorld, false},
        {"moving, into the world", true, kWorld, true},
        {"moving, into a holder", true, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        place(4, 0, kWorld, {10, 10, 0});
        // The bit starts set in each case; a false result can only come from the move clearing it.
        obj(4)->objectFlags = uint16_t(isObscured | (c.moving ? isMoving : 0));
        obj(4)->move({{20, 10, 0}, c.to});
        EXPECT_EQ((obj(4)->objectFlags & isObscured) != 0, c.obscured);
        obj(4)->unlinkFromParent();
    }
}

TEST_F(ObjectTest, WalksUpThroughHolders) {
    place(4, 1, kWorld, {100, 200, 10});
    place(5, 1, 4, {0, 0, 1});
    place(6, 0, 5, {1, 1, 1});
    objectProto(1)->height = 20;
    objectProto(0)->height = 6;
    EXPECT_EQ(obj(6)->world(), world());
    // The chain is 6 in 5 in 4 in the world, with no actor on the way up, so nobody possesses 6.
    EXPECT_EQ(obj(6)->possessor(), Nothing);
    // The point comes from 4, the outermost holder, and not from 6's own place (1, 1, 1) in its
    // container. The height is centred: 10 + (20 - 6) / 2 = 17.
    Location loc = obj(6)->getWorldLocation();
    EXPECT_EQ(loc.u, 100);
    EXPECT_EQ(loc.v, 200);
    EXPECT_EQ(loc.z, 10 + (20 - 6) / 2);
    EXPECT_EQ(loc.context, kWorld);
    EXPECT_TRUE(obj(4)->isContaining(obj(6)));
    EXPECT_FALSE(obj(5)->isContaining(obj(4)));
    EXPECT_EQ(obj(4)->findContentByClass(21), obj(5));
    EXPECT_EQ(obj(4)->findContentByClass(14), nullptr);
    // Starts true so that the false below must have been written by the call; 7 was never placed
    // in a world.
    bool found = true;
    Location limbo = obj(7)->getWorldLocation(found);
    EXPECT_FALSE(found);
    EXPECT_EQ(limbo.context, Nothing);
    EXPECT_EQ(TilePoint(limbo), NowherePoint);
}

TEST_F(ObjectTest, InRangeMeasuresFromTheNearestPointOfTheBox) {
    // The box spans 96 to 104 in u and v and 0 to 8 in z. A point within those spans on an axis
    // adds nothing for that axis; two distances on the ground count as the larger plus half the
    // smaller. From (114, 114) that is 10 + 5 = 15, so range 15 reaches it and 14 does not.
    GameObject* o = place(4, 0, kWorld, {100, 100, 0});  // radius 4, height 8
    struct Case {
        TilePoint p;
        int16_t range;
        bool in;
    } cases[] = {
        {{102, 98, 4}, 0, true},                                  // inside the box
        {{114, 104, 0}, 10, true},                                // 10 beyond the edge in u
        {{115, 104, 0}, 10, false},                               // 11
        {{114, 114, 0}, 15, true},                                // 10 + 10 / 2
        {{114, 114, 0}, 14, false},  {{100, 100, 18}, 10, true},  // 10 above the top
        {{100, 100, 19}, 10, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(o->inRange(c.p, c.range), c.in) << c.p.u << "," << c.p.v << "," << c.p.z;
}

TEST_F(ObjectTest, CurrentWorldMustBeAWorld) {
    // 4 is an object's id, not a world's; the call throws and leaves currentWorld as it was.
    EXPECT_THROW(setCurrentWorld(4), EngineError);
    EXPECT_EQ(currentWorld, world());
    // With no object to centre on, the coordinates passed in stay untouched.
    viewCenterObject = Nothing;
    TilePoint p{1, 2, 3};
    getCenterObjectCoords(p);
    EXPECT_EQ(p, (TilePoint{1, 2, 3}));
}

TEST_F(ObjectTest, MoveRandomIsBlockedByAnOverlappingBox) {
    GameObject* o = place(4, 0, kWorld, {100, 100, 0});  // radius 4, height 8
    place(5, 0, kWorld, {300, 300, 0});
    // Equal lower and upper limits leave a single point to choose, which makes the outcome
    // certain.
    EXPECT_FALSE(o->moveRandom({300, 300, 0}, {300, 300, 0}));
    EXPECT_EQ(o->location, (TilePoint{100, 100, 0}));
    // The mover's box starts at 308 - 4 = 304, just where the other ends at 300 + 4.
    EXPECT_TRUE(o->moveRandom({308, 300, 0}, {308, 300, 0}));  // boxes only touch
    EXPECT_EQ(o->location, (TilePoint{308, 300, 0}));
    EXPECT_TRUE(o->moveRandom({700, 700, 0}, {700, 700, 0}));
    EXPECT_EQ(chain(world()->getSector(1, 1)->first), (std::vector<ObjectID>{4}));
}

// An actor's box leaves out his lowest 8 units: the villager moves over the
// rock whose top lies 8 above his feet, and not over one 9 above.
TEST_F(DemoGameTest, MoveRandomLeavesAnActorsLowest8UnitsOutOfHisBox) {
    const TilePoint target{500, 500, 0};
    const int16_t height = object(kRock)->proto()->height;
    for (const int16_t top : {8, 9}) {
        SCOPED_TRACE(top);
        // Put back for each case, since the move that succeeds leaves him on the target.
        object(kVillager)->move({{344, 360, 0}, kVillage});
        // The rock's z is its wanted top less its height, so the case holds whatever height the
        // prototype has.
        object(kRock)->move({{target.u, target.v, int16_t(top - height)}, kVillage});
        EXPECT_EQ(object(kVillager)->moveRandom(target, target), top == 8);
    }
}

TEST_F(ObjectTest, ActorRecordsAtOddAddressesChainLikeAnyOther) {
    actorCount = 2;
    actorListSize = 2 * kActorRecordSize;
    actorList = static_cast<uint8_t*>(RMemAllocPtrClear(actorListSize, nullptr, "actors"));
    // The records lie kActorRecordSize bytes apart, and a GameObject is built at the start of each
    // one in the raw memory.
    for (int i = 0; i < 2; i++)
        new (actorList + i * kActorRecordSize) GameObject();
    const ObjectID second = ActorBaseID + 1;
    ASSERT_TRUE(isActor(second));
    EXPECT_EQ(obj(second)->thisID(), second);
    place(second, -1, kWorld, {50, 50, 0});
    place(4, 0, second, {0, 0, 1});
    place(5, 0, second, {0, 1, 1});
    EXPECT_EQ(chain(obj(second)->childID), (Chain{5, 4}));
    EXPECT_EQ(obj(4)->possessor(), second);
    obj(5)->unlinkFromParent();
    // The actor must leave the sector's chain before the list is freed, or the chain would lead
    // into freed memory.
    obj(second)->unlinkFromParent();
    EXPECT_EQ(chain(world()->getSector(0, 0)->first), Chain{});
    RMemFreePtr(actorList);
    // The pointer and both counts are cleared together, so that no later lookup takes an id for a
    // record in the freed list.
    actorList = nullptr;
    actorCount = 0;
    actorListSize = 0;
}
