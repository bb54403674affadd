/*
 * Follows actors through the store's fixed set of records: from the spares kept under ActorLimbo
 * into the world, and back by deletion, expiry or reuse. Creating and removing an actor must keep
 * the limbo count, the count per prototype, bands and combat targets in step, so the tests check
 * these together. The later tests drive actorUpdateState, which does the periodic work: expiry and
 * calming down for actors away from the active area, and recovery of vitality.
 */
#include "actors/neighbours/players.h"
#include "objects/store/objectstate.h"
#include "tests/actors/actorstore_fixture.h"

namespace {

constexpr Location kInVillage{{600, 600, 0}, WorldBaseID};

// A new temporary villager standing in the village, not active.
Actor* newVillagerInVillage() {
    // Can be null when no record is to be had; the null then goes back to the caller without a
    // move.
    Actor* a = newActor(0, 0, 0, 0, 0, 0, 0);
    if (a)
        a->move(kInVillage);
    return a;
}

// Base attributes follow the disposition: 2 to 4 are player actor 0 to 2's
// own, whichever actor holds it; any other reads the prototype's.
TEST_F(ActorStoreTest, BaseAttributesFollowTheDisposition) {
    Actor* villager = actorAt(kVillager);
    Actor* brother = actorAt(0);
    // The disposition is dispositionPlayer + 1, so player actor 1's attributes are meant.
    // Addresses are compared, not values: both must be the very same record, so a change to one is
    // seen through the other.
    villager->disposition = dispositionPlayer + 1;
    brother->disposition = dispositionFriendly;
    EXPECT_EQ(&villager->getBaseStats(), &playerActorBaseStats(1));
    EXPECT_EQ(&brother->getBaseStats(), &actorProtoPart(brother->actorProto()).baseStats);
    villager->disposition = dispositionPlayer;
    EXPECT_EQ(&villager->getBaseStats(), &playerActorBaseStats(0));
}

TEST_F(ActorStoreTest, ANewGameHasTheResourceActorsAndSixtyFourSpares) {
    ASSERT_EQ(actorCount, kResourceActors + kSpareActors);
    EXPECT_TRUE(actorsLoaded());
    EXPECT_EQ(actorLimboCount, kSpareActors);
    for (int32_t i = 0; i < 3; i++)
        EXPECT_EQ(actorAt(i)->disposition, dispositionPlayer + i);
    EXPECT_EQ(actorAt(kBeast)->disposition, dispositionEnemy);
    EXPECT_EQ(actorAddress(actorIDOf(actorCount - 1)), actorAt(actorCount - 1));
    // One past the last actor gives null, not a pointer beyond the store.
    EXPECT_EQ(actorAddress(actorIDOf(actorCount)), nullptr);
    // The villagers' prototype has no vitality: they start with 1.
    EXPECT_EQ(+actorAt(kVillager)->effStats.vitality, 1);
    // The beast's full vitality; the recovery and resurrection tests below count on this 20.
    EXPECT_EQ(+actorAt(kBeast)->effStats.vitality, 20);
    for (int32_t i = 0; i < kResourceActors; i++) {
        const Actor* a = actorAt(i);
        EXPECT_TRUE(isWorld(a->parentID)) << i;
        EXPECT_EQ(+a->recoveryRate, 1);
        EXPECT_TRUE(a->isPermanent());
        EXPECT_EQ(+a->armorObjects[ARMOR_COUNT - 1], Nothing);
    }
    // A spare has no prototype, so code that walks all actors has to expect a null proto() here.
    const Actor* spare = actorAt(kFirstSpare);
    EXPECT_EQ(+spare->parentID, ActorLimbo);
    EXPECT_EQ(spare->proto(), nullptr);
    EXPECT_EQ(spare->faction, 0);
}

TEST_F(ActorStoreTest, NewActorsTakeSparesThenInactiveTemporariesThenNone) {
    // Read before the call, because newActor takes limbo's first child and the list then starts
    // with another.
    const ObjectID firstFree = GameObject::objectAddress(ActorLimbo)->childID;
    Actor* permanent = newActor(2, 7, 1, MAKE_ID('T', 'R', 'V', 0), 3, 9, 1);
    ASSERT_NE(permanent, nullptr);
    EXPECT_EQ(permanent->thisID(), firstFree);
    EXPECT_EQ(actorLimboCount, kSpareActors - 1);
    EXPECT_TRUE(permanent->isPermanent());
    EXPECT_EQ(permanent->currentFacing, 4);
    EXPECT_EQ(permanent->faction, 9);
    EXPECT_EQ(+permanent->effStats.vitality, 20);
    // The permanent actor is not counted: its prototype's count stays 0, while the temporary
    // villagers below are counted one by one.
    EXPECT_EQ(getActorCount(2), 0);

    // The rest become temporary villagers in the village; one follows the
    // beast and holds a rock.
    std::vector<Actor*> made;
    // Ends because each new actor takes one spare. One of the 64 is already gone, so 63 villagers
    // are made.
    while (actorLimboCount > 0)
        made.push_back(newVillagerInVillage());
    EXPECT_EQ(getActorCount(0), kSpareActors - 1);
    Actor* lowest = actorAt(kFirstSpare);
    // Guards the premise of the reuse below: had the permanent actor been given this record, it
    // could not be taken again.
    ASSERT_TRUE(lowest->flags & actorFlagTemporary);
    lowest->bandWith(actorAt(kBeast));
    ASSERT_EQ(lowest->getLeader(), actorAt(kBeast));

    // With no spare left the lowest inactive temporary actor from index 3
    // is taken, freed of its band and counted once.
    Actor* reused = newActor(0, 0, 0, 0, 0, 0, 0);
    // The same record comes back as a new actor, so a pointer kept from before now shows the
    // newcomer.
    EXPECT_EQ(reused, lowest);
    EXPECT_EQ(+reused->leader, 0u);
    EXPECT_EQ(actorAt(kBeast)->getFollowers(), nullptr);
    // Still 63: the old villager is counted out and the new one in. Without the first step the
    // count would creep up with each reuse.
    EXPECT_EQ(getActorCount(0), kSpareActors - 1);

    // Active temporaries and permanent actors are never taken.
    for (int32_t i = 3; i < actorCount; i++)
        actorAt(i)->objectFlags |= isActivated;
    // With nothing to take the answer is null, which callers have to check for.
    EXPECT_EQ(newActor(0, 0, 0, 0, 0, 0, 0), nullptr);
}

TEST_F(ActorStoreTest, ADeletedActorGoesBackToTheSparesUncounted) {
    Actor* a = newVillagerInVillage();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(getActorCount(0), 1);
    a->bandWith(actorAt(kBeast));
    actorAt(kBeast)->setCombatTarget(a);
    actorAt(0)->setCombatTarget(actorAt(kBeast));
    a->deleteObject();
    // Deleting does not free the memory: the record moves to limbo and can still be read through
    // the old pointer.
    EXPECT_EQ(+a->parentID, ActorLimbo);
    EXPECT_EQ(actorLimboCount, kSpareActors);
    EXPECT_EQ(getActorCount(0), 0);
    EXPECT_EQ(actorAt(kBeast)->getFollowers(), nullptr);
    // Nobody fights it any more; other fights go on.
    EXPECT_EQ(actorAt(kBeast)->getCombatTarget(), nullptr);
    EXPECT_EQ(actorAt(0)->getCombatTarget(), actorAt(kBeast));
}

TEST_F(ActorStoreTest, AwayFromTheActiveAreaTemporaryAndDeadActorsExpireOthersStay) {
    Actor* temporary = newVillagerInVillage();
    Actor* dead = actorAt(kVillager);
    Actor* living = actorAt(kBeast);
    dead->effStats.vitality = 0;
    Actor* follower = newVillagerInVillage();
    follower->bandWith(living);
    for (Actor* a : {temporary, dead, living}) {
        // Without isActivated an actor counts as away, and the updates below then run its
        // countdown.
        a->objectFlags &= ~isActivated;
        a->deactivate();
    }
    EXPECT_EQ(temporary->deactivationCounter, 10);
    EXPECT_EQ(living->deactivationCounter, 0);
    // A living permanent actor keeps its band while away.
    EXPECT_NE(living->getFollowers(), nullptr);
    // The counter starts at 10. Ten updates return true and leave the actor in the world; the
    // eleventh returns false, and the actor is then in limbo.
    for (int update = 1; update <= 10; update++) {
        EXPECT_TRUE(actorUpdateState(temporary));
        EXPECT_TRUE(actorUpdateState(dead));
    }
    EXPECT_EQ(+temporary->parentID, WorldBaseID);
    EXPECT_FALSE(actorUpdateState(temporary));
    EXPECT_FALSE(actorUpdateState(dead));
    EXPECT_EQ(+temporary->parentID, ActorLimbo);
    EXPECT_EQ(+dead->parentID, ActorLimbo);
    // Fifty updates go far beyond the eleven that removed the others.
    for (int update = 0; update < 50; update++)
        EXPECT_TRUE(actorUpdateState(living));
    EXPECT_EQ(+living->parentID, WorldBaseID);
}

TEST_F(ActorStoreTest, AnAfraidActorAwayCalmsDownOnOneRollIn128) {
    Actor* beast = actorAt(kBeast);
    beast->objectFlags &= ~isActivated;
    beast->flags |= actorFlagAfraid;
    // Arranges only the very next roll. The calming roll must therefore be the first one the
    // update makes; another roll drawn before it would upset this test.
    seedNextRoll([](int r) { return r % 128 != 0; });
    actorUpdateState(beast);
    EXPECT_TRUE(beast->flags & actorFlagAfraid);
    seedNextRoll([](int r) { return r % 128 == 0; });
    actorUpdateState(beast);
    EXPECT_FALSE(beast->flags & actorFlagAfraid);
}

TEST_F(ActorStoreTest, RecoveryGivesAPointOnThe11thUpdateThenEveryTenUpToTheBase) {
    Actor* beast = actorAt(kBeast);
    beast->effStats.vitality = 17;
    std::vector<int> gains;
    for (int update = 1; update <= 60; update++) {
        const int16_t before = beast->effStats.vitality;
        actorUpdateState(beast);
        if (beast->effStats.vitality != before)
            gains.push_back(update);
    }
    // From 17 the three points reach the base of 20 at update 31, and the other 29 updates add
    // nothing. The figures fit tenths that pay out only above ten: the eleventh pays and leaves
    // one over, so the next point needs just ten more.
    EXPECT_EQ(gains, (std::vector<int>{11, 21, 31}));
    EXPECT_EQ(+beast->effStats.vitality, 20);
    // A whole rate with tenths recovers both; the dead recover nothing.
    beast->effStats.vitality = 10;
    beast->recoveryRate = 25;
    beast->recoveryPoints = 9;
    actorUpdateState(beast);
    // A rate of 25 is 2 points and 5 tenths. With the 9 tenths left over that makes 14, which
    // gives one more point and leaves 4: 10 + 3 = 13.
    EXPECT_EQ(+beast->effStats.vitality, 13);
    EXPECT_EQ(+beast->recoveryPoints, 4);
    beast->effStats.vitality = 0;
    actorUpdateState(beast);
    EXPECT_EQ(+beast->effStats.vitality, 0);
}

TEST_F(ActorStoreTest, SwitchingOffStopsAndResurrectionGivesOnePoint) {
    Actor* beast = actorAt(kBeast);
    beast->disable();
    EXPECT_TRUE(beast->flags & actorFlagDisabled);
    beast->enable();
    EXPECT_FALSE(beast->flags & actorFlagDisabled);
    beast->resurrect();
    EXPECT_EQ(+beast->effStats.vitality, 20);
    // Vitality can lie below 0. Resurrection sets it to 1 and does not add one, which would give
    // -3; on the living actor above it changed nothing.
    beast->effStats.vitality = -4;
    beast->resurrect();
    EXPECT_EQ(+beast->effStats.vitality, 1);
    EXPECT_EQ(beast->getAssignment(), nullptr);
    EXPECT_EQ(beast->motionState(), 0);
}

}  // namespace
