/*
 * Checks the party of three brothers: who is the centre, who follows him, who is aggressive, and
 * what a death or a move of the party does to that. The party keeps its own flags by player index,
 * while the leader and the aggressive flag sit on the actors. The tests therefore change one side
 * and read the other, to show that the two stay in step. Vitality is often set directly, which
 * makes a brother dead or weak without running the death handling; that is called separately where
 * it matters.
 */
#include "actors/actorstate.h"
#include "core/mainloop.h"
#include "core/resources/resfile.h"
#include "objects/neighbours/actors.h"
#include "objects/store/objectstate.h"
#include "screens/containers/containernode.h"
#include "tests/actors/party_fixture.h"
#include "tests/support/screen/shown_status_line.h"
#include "world/map/tilegeometry.h"

namespace {

TEST_F(PartyTest, ANewGameOnTheDemoWorldHasItsSixActorsInTheirPlaces) {
    const struct {
        ObjectID id;
        const char* name;
        int16_t u, v;
        uint8_t disposition, colorScheme;
    } actors[] = {
        {kTamrel, "Tamrel", 440, 232, 2, 0},           {kOsgarth, "Osgarth", 456, 232, 3, 1},
        {kFenwic, "Fenwic", 440, 216, 4, 2},           {kVillager, "villager", 344, 360, 0, 4},
        {kSecondVillager, "villager", 600, 408, 0, 5}, {kBeast, "beast", 920, 552, 1, 3},
    };
    for (const auto& expected : actors) {
        SCOPED_TRACE(expected.name);
        const Actor* a = actorAddress(expected.id);
        ASSERT_NE(a, nullptr);
        EXPECT_STREQ(a->objName(), expected.name);
        EXPECT_EQ(a->IDParent(), WorldBaseID);
        EXPECT_EQ(a->getLocation(), (TilePoint{expected.u, expected.v, 0}));
        EXPECT_EQ(a->disposition, expected.disposition);
        EXPECT_EQ(a->colorScheme, expected.colorScheme);
        EXPECT_EQ(+a->appearanceID, MAKE_ID('T', 'R', 'V', 0));
        EXPECT_GT(+a->effStats.vitality, 0);
    }
    EXPECT_EQ(getCenterActorID(), kTamrel);
    EXPECT_EQ(getCenterActor(), brother(0));
    // The centre leads the band and has no leader himself; leaderOf() turns that null into
    // Nothing.
    EXPECT_EQ(leaderOf(0), Nothing);
    for (int16_t i = 0; i < playerActors; i++) {
        EXPECT_TRUE(isBanded(i));
        EXPECT_FALSE(isAggressive(i));
        // The brothers' base attributes come from their prototype.
        EXPECT_EQ(+playerList[i].baseStats.vitality, 30);
    }
    EXPECT_EQ(leaderOf(1), kTamrel);
    EXPECT_EQ(leaderOf(2), kTamrel);
}

// Walks the whole list of container nodes and counts the ready nodes of one actor; the comparison
// adds 1 or 0.
int readyNodesOf(ObjectID actor) {
    int count = 0;
    for (ContainerNode* node = ContainerList::first(); node; node = ContainerList::next(node))
        count += node->type == ContainerNode::readyType && node->object == actor;
    return count;
}

TEST_F(PartyTest, TheCentreChangeTakesTheNewCentreOutOfTheBandAndTheOthersJoinHis) {
    ASSERT_EQ(readyNodesOf(kTamrel), 2);
    setAggression(1, true);
    // Brother 1 is aggressive only in the party's flags, as he is not the centre. The old centre
    // gets just the actor flag, with no party flag behind it, so the change must clear it on him
    // and set it on brother 1.
    brother(0)->flags |= actorFlagAggressive;
    setCenterActor(1);
    EXPECT_EQ(centerActor, 1);
    EXPECT_EQ(getCenterActorID(), kOsgarth);
    EXPECT_EQ(leaderOf(1), Nothing);
    EXPECT_EQ(leaderOf(0), kOsgarth);
    EXPECT_EQ(leaderOf(2), kOsgarth);
    // The aggression mirror goes with the centre.
    EXPECT_FALSE(brother(0)->flags & actorFlagAggressive);
    EXPECT_TRUE(brother(1)->flags & actorFlagAggressive);
    // The individual view's ready node follows him: he has two, his own
    // and that one, and the old centre keeps his own.
    EXPECT_EQ(readyNodesOf(kOsgarth), 2);
    EXPECT_EQ(readyNodesOf(kTamrel), 1);
}

TEST_F(PartyTest, AnUnbandedBrotherStaysAloneAndADeadOneCannotBeTheCentre) {
    setBanded(2, false);
    EXPECT_EQ(leaderOf(2), Nothing);
    setCenterActor(1);
    EXPECT_EQ(leaderOf(2), Nothing);
    EXPECT_EQ(leaderOf(0), kOsgarth);

    brother(2)->effStats.vitality = 0;
    // A dead brother is refused quietly and the centre stays, whereas an index out of range
    // throws.
    setCenterActor(2);
    EXPECT_EQ(centerActor, 1);
    // Nor can he be made aggressive or banded.
    setAggression(2, true);
    setBanded(2, true);
    EXPECT_FALSE(isAggressive(2));
    EXPECT_FALSE(isBanded(2));
    // Once alive he can be banded again, and he joins the present centre, Osgarth, not the one he
    // followed before.
    brother(2)->effStats.vitality = 5;
    setBanded(2, true);
    EXPECT_EQ(leaderOf(2), kOsgarth);
}

TEST_F(PartyTest, WithBrotherBandingOffNoBrotherJoinsTheCentre) {
    // The brothers start out banded to Tamrel, so the change of centre must also drop those old
    // leaders, not just add no new ones.
    partyBanding = 0;
    setCenterActor(2);
    for (int16_t i = 0; i < playerActors; i++)
        EXPECT_EQ(leaderOf(i), Nothing) << i;
}

TEST_F(PartyTest, AggressionSetsTheActorFlagOfTheCentreOnly) {
    setAggression(0, true);
    setAggression(2, true);
    EXPECT_TRUE(isAggressive(0));
    EXPECT_TRUE(isAggressive(2));
    EXPECT_TRUE(brother(0)->flags & actorFlagAggressive);
    // Brother 2 is aggressive for the party, but his actor is not marked while another is the
    // centre.
    EXPECT_FALSE(brother(2)->flags & actorFlagAggressive);
    setAggression(0, false);
    EXPECT_FALSE(brother(0)->flags & actorFlagAggressive);
}

// Valid indexes are 0 to 2. The cases take the first value past each end, and a pointer one past
// the last player for the call that takes a pointer.
TEST_F(PartyTest, BadPlayerIndexesAreFatal) {
    EXPECT_THROW(setCenterActor(3), EngineError);
    EXPECT_THROW(setAggression(-1, true), EngineError);
    EXPECT_THROW(setBanded(3, true), EngineError);
    EXPECT_THROW(getPlayerActorAddress(3), EngineError);
    EXPECT_THROW(handlePlayerActorDeath(3), EngineError);
    EXPECT_THROW(setCenterPlayerActor(playerList + 3), EngineError);
}

TEST_F(PartyTest, AutoAggressionFollowsAHostileActorInTheRegion) {
    // The regions must be brought up to date before the search for hostile actors, which looks
    // inside them.
    updateActiveRegions();
    // The beast waits in the forest, out of the brothers' regions.
    updateAutoAggression();
    EXPECT_FALSE(isAggressive(0));
    Actor* beast = actorAddress(kBeast);
    // This spot is 30 by 18 units from Tamrel, who does not move, so the regions need no second
    // update.
    beast->move({{470, 250, 0}, WorldBaseID});
    // An unbanded brother other than the centre is left alone, and one too
    // weak does not fight.
    setBanded(1, false);
    brother(2)->effStats.vitality = 4;
    updateAutoAggression();
    EXPECT_TRUE(isAggressive(0));
    EXPECT_FALSE(isAggressive(1));
    EXPECT_FALSE(isAggressive(2));
    // With the disposition the villagers have, the beast is no longer hostile though still near,
    // and the aggression is taken back.
    beast->disposition = 0;
    updateAutoAggression();
    EXPECT_FALSE(isAggressive(0));
}

// The rules are tried from 7 downwards. The first row is also asleep and aggressive, yet death
// wins. At vitality 11, 3 x 11 is 33, above the base of 30, so state 5 does not hold, and the
// effect gives 4 before the wound can give 3. At 20, 2 x 30 is not above 3 x 20, so state 3 fails
// and the lesser effects or aggression decide.
TEST_F(PartyTest, ThePortraitShowsTheFirstStateWhoseRuleHolds) {
    const struct {
        int16_t vitality;
        uint32_t effects;
        bool aggressive;
        int16_t state;
    } cases[] = {
        {0, 0x400, true, 7},                        // dead before all
        {30, 0x400, false, 6},                      // asleep
        {10, 0x2000, false, 5},                     // base 30 >= 3 x 10
        {11, 0x4000, false, 4}, {19, 0, false, 3},  // 60 > 57
        {20, 0x8000, false, 2}, {20, 0x0800, false, 2}, {20, 0, true, 1}, {30, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        brother(1)->effStats.vitality = c.vitality;
        brother(1)->enchantmentFlags = c.effects;
        // The assignment replaces all the flags, so nothing from the row before is left.
        playerList[1].flags = c.aggressive ? playerAggressive : 0;
        recalcPortraitType(1);
        EXPECT_EQ(getPortraitType(1), c.state);
    }
}

TEST_F(PartyTest, TheUnderAttackNoticeIsShownOnceUntilCleared) {
    handlePlayerActorAttacked(2);
    EXPECT_EQ(playerList[2].underAttackNotice, 1);
    // The call takes no index: the notices are cleared for the party together.
    clearAttackNotices();
    EXPECT_EQ(playerList[2].underAttackNotice, 0);
}

TEST_F(PartyTest, ADeadCentreHandsOverToTheFirstLivingBrotherAndTheLastDeathEndsTheGame) {
    setAggression(1, true);
    brother(1)->effStats.vitality = 0;
    handlePlayerActorDeath(1);
    EXPECT_EQ(centerActor, 0);
    // Brother 1 was aggressive, and his death leaves no flag at all. He was not the centre, so the
    // centre stays.
    EXPECT_EQ(playerList[1].flags, 0);
    EXPECT_EQ(endingRequested, 0);

    brother(0)->effStats.vitality = 0;
    handlePlayerActorDeath(0);
    // Brother 1 is already dead, so the search for a living brother passes over him and reaches 2.
    EXPECT_EQ(centerActor, 2);
    EXPECT_EQ(leaderOf(2), Nothing);
    // The iterator needs no starting value: the first call sets it, and the next call goes on from
    // there.
    int16_t iter;
    EXPECT_EQ(firstLivingPlayerActor(iter), &playerList[2]);
    EXPECT_EQ(nextLivingPlayerActor(iter), nullptr);
    EXPECT_EQ(endingRequested, 0);

    // A vitality below 0 counts as dead, just as 0 does.
    brother(2)->effStats.vitality = -3;
    handlePlayerActorDeath(2);
    // With no living brother to take over, the centre stays on the dead one and the end of the
    // game is requested.
    EXPECT_EQ(centerActor, 2);
    EXPECT_EQ(endingRequested, 1);
    EXPECT_EQ(firstLivingPlayerActor(), nullptr);
}

// A brother dies as any actor does, and his death reaches the party: the
// centre passes to the first living brother, the dead one is neither
// aggressive nor banded any more, and the status line tells of it.
TEST_F(PartyTest, ABrothersDeathPassesTheCentreOnClearsHisFlagsAndIsTold) {
    // The status line must be there before the death, or the message would have nowhere to be
    // shown.
    ShownStatusLine shown;
    setAggression(0, true);
    ASSERT_TRUE(isBanded(0));
    brother(0)->effStats.vitality = 0;
    // Goes through the actor's own death, not the party's handler, so it also checks that the one
    // calls the other.
    brother(0)->die();
    EXPECT_EQ(centerActor, 1);
    EXPECT_FALSE(isAggressive(0));
    EXPECT_FALSE(isBanded(0));
    // The message waits until the line is updated, so the text is read after that.
    shown.line.update();
    EXPECT_STREQ(shown.line.getText(), "Tamrel has died!");
}

TEST_F(PartyTest, MovingThePartyTakesTheBandedLivingBrothersOfTheCentresWorld) {
    const Location there{{200, 600, 0}, WorldBaseID};
    // Osgarth is left out of the band, so he stays where he is.
    setBanded(1, false);
    transportCenterBand(there);
    EXPECT_EQ(brother(0)->getLocation(), there);
    EXPECT_EQ(brother(1)->getLocation(), (TilePoint{456, 232, 0}));
    // A free tile centre one to three tiles from the spot.
    const TilePoint site = brother(2)->getLocation();
    // A tile is 16 units wide, so its centre has 8 in the low four bits; shifting right by 4 gives
    // the tile number, as 200 >> 4 is 12.
    EXPECT_EQ(site.u & 15, 8);
    EXPECT_EQ(site.v & 15, 8);
    const int32_t tiles =
        quickMagnitude32((site.u >> 4) - (there.u >> 4), (site.v >> 4) - (there.v >> 4));
    EXPECT_GE(tiles, 1);
    EXPECT_LE(tiles, 3);
    EXPECT_EQ(leaderOf(2), kTamrel);

    const Location back{{440, 232, 0}, WorldBaseID};
    // He is still banded but dead, so the move back leaves him at the site he reached before.
    brother(2)->effStats.vitality = 0;
    transportCenterBand(back);
    EXPECT_EQ(brother(0)->getLocation(), back);
    EXPECT_EQ(brother(2)->getLocation(), site);
    // The party can go only to a place in a world; here the parent ID is 5 instead of a world's.
    EXPECT_THROW(transportCenterBand({{0, 0, 0}, 5}), EngineError);
}

}  // namespace
