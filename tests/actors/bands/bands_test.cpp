#include <cstddef>
#include <vector>

#include "actors/actorstate.h"
#include "core/files/savefile.h"
#include "tests/actors/actorstore_fixture.h"
#include "tests/support/core/chunkfixture.h"

namespace {

class BandTest : public ActorStoreTest {
protected:
    // Permanent spares, enough for a full band and more.
    void SetUp() override {
        ActorStoreTest::SetUp();
        while (actorLimboCount > 0)
            spares.push_back(newActor(2, 0, 0, 0, 0, 0, 1));
    }
    std::vector<Actor*> spares;
};

TEST_F(BandTest, TheThirtyThirdBandCannotBeMadeAndAFreedSlotGoesLast) {
    std::vector<Band*> bands;
    for (int16_t i = 0; i < numBands; i++)
        bands.push_back(newBand());
    EXPECT_EQ(newBand(), nullptr);
    for (int16_t i = 0; i < numBands; i++)
        EXPECT_EQ(getBandID(bands[i]), i);
    // An actor without a band slot stays alone.
    spares[1]->bandWith(spares[0]);
    EXPECT_EQ(+spares[1]->leader, 0u);

    deleteBand(bands[3]);
    deleteBand(bands[7]);
    EXPECT_EQ(getBandID(newBand()), 3);
    deleteBand(bands[3]);
    EXPECT_EQ(getBandID(newBand()), 7);
    EXPECT_EQ(getBandID(newBand()), 3);
}

TEST_F(BandTest, ABandOfThirtyTwoRefusesMoreAndKeepsItsOrderThroughASave) {
    Actor* leader = spares[0];
    for (int i = 1; i <= maxBandMembers; i++)
        spares[i]->bandWith(leader);
    spares[33]->bandWith(leader);
    EXPECT_EQ(+spares[33]->leader, 0u);
    const Band* band = leader->getFollowers();
    ASSERT_EQ(band->memberCount, maxBandMembers);

    std::vector<ObjectID> ids;
    for (Actor* a : spares)
        ids.push_back(a->thisID());
    ChunkFixture io;
    const std::string actors = io.written(saveActors);
    const std::string bands = io.written(saveBands);
    clearGameState();
    io.read(chunkId("ACTR"), actors, loadActors);
    io.read(chunkId("BAND"), bands, loadBands);
    band = actorAddress(ids[0])->getFollowers();
    ASSERT_NE(band, nullptr);
    for (int i = 0; i < maxBandMembers; i++)
        EXPECT_EQ(band->members[i]->thisID(), ids[i + 1]) << i;
    EXPECT_EQ(io.written(saveBands), bands);
}

TEST_F(BandTest, BandWithALeaderMovesHisWholeBandToTheNewOne) {
    Actor* oldLeader = spares[0];
    Actor* newLeader = spares[5];
    for (int i = 1; i <= 3; i++)
        spares[i]->bandWith(oldLeader);
    spares[6]->bandWith(newLeader);
    // Joining a follower joins his leader.
    oldLeader->bandWith(spares[6]);
    EXPECT_EQ(oldLeader->getFollowers(), nullptr);
    const Band* band = newLeader->getFollowers();
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->memberCount, 5);
    EXPECT_EQ(band->members[1], oldLeader);
    for (int i = 1; i <= 3; i++)
        EXPECT_EQ(spares[i]->getLeader(), newLeader);
    EXPECT_EQ(bandsInUse(), 1);
}

TEST_F(BandTest, LeavingAndDisbanding) {
    Actor* leader = spares[0];
    spares[1]->bandWith(leader);
    spares[2]->bandWith(leader);
    spares[1]->disband();
    EXPECT_EQ(+spares[1]->leader, 0u);
    EXPECT_EQ(leader->getFollowers()->members[0], spares[2]);
    // The last member leaving frees the band.
    spares[2]->disband();
    EXPECT_EQ(leader->getFollowers(), nullptr);
    EXPECT_EQ(bandsInUse(), 0);

    spares[1]->bandWith(leader);
    spares[2]->bandWith(leader);
    leader->disband();
    EXPECT_EQ(leader->getFollowers(), nullptr);
    EXPECT_EQ(+spares[1]->leader, 0u);
    EXPECT_EQ(+spares[2]->leader, 0u);
    spares[3]->disband();  // in no band: nothing
    EXPECT_EQ(bandsInUse(), 0);
}

// A leader senses by property what a member of his band senses, the first
// member that does in member order; without a band, nothing.
TEST_F(BandTest, ALeaderSensesAnObjectPropertyThroughHisBand) {
    constexpr int16_t kAnObject = 0, kAWorld = 2, kRange = 200;
    Actor* leader = spares[0];
    Actor* beast = actorAt(kBeast);
    Actor* villager = actorAt(kVillager);
    ObjectID seen = Nothing;
    ASSERT_TRUE(villager->canSenseObjectProperty(seen, kRange, kAnObject));
    ObjectID sensed = Nothing;
    ASSERT_FALSE(beast->canSenseObjectProperty(sensed, kRange, kAnObject));
    EXPECT_FALSE(leader->followersCanSenseObjectProperty(sensed, kRange, kAnObject));

    // The beast, in the forest, senses nothing; the villager does.
    beast->bandWith(leader);
    EXPECT_FALSE(leader->followersCanSenseObjectProperty(sensed, kRange, kAnObject));
    villager->bandWith(leader);
    EXPECT_TRUE(leader->followersCanSenseObjectProperty(sensed, kRange, kAnObject));
    EXPECT_EQ(sensed, seen);
    // No world lies in a world's sectors.
    EXPECT_FALSE(leader->followersCanSenseObjectProperty(sensed, kRange, kAWorld));
}

// Of the members left fighting, the loss frightens those whose roll comes
// under their behaviour's chance, lessened by the band's size.
TEST_F(BandTest, ALossMayFrightenTheFightersLeft) {
    Actor* leader = spares[0];
    for (int i = 1; i <= 3; i++)
        spares[i]->bandWith(leader);
    spares[2]->mode = 2;  // the beast's prototype panics most easily
    spares[3]->mode = 0;
    // One member left after the loss of one of two: w = 4096, chance
    // 0x4000 - 4096 * 0x4000 / 65536 = 15360.
    seedNextRoll([](int r) { return r <= 15360; });
    spares[1]->disband();
    EXPECT_TRUE(spares[2]->flags & actorFlagAfraid);
    EXPECT_FALSE(spares[3]->flags & actorFlagAfraid);

    spares[2]->flags &= ~actorFlagAfraid;
    spares[1]->bandWith(leader);
    // Two left: w = 4096 + 3840 = 7936, chance 16384 - 1984 = 14400.
    seedNextRoll([](int r) { return r > 14400; });
    spares[1]->disband();
    EXPECT_FALSE(spares[2]->flags & actorFlagAfraid);
}

// The base chance by behaviour: 0x4000 for 1, 0x2000 for 3, 0x1000 for any
// other, none for 0; one member left makes it 15/16 of that.
TEST_F(BandTest, EachCombatBehaviourHasItsOwnChanceOfFear) {
    uint8_t& behaviour =
        spares[2]->actorProto()->actorPart[offsetof(ActorProtoPart, combatBehavior)];
    const uint8_t kept = behaviour;
    const struct {
        uint8_t behaviour;
        int chance;
    } cases[] = {{0, -1}, {1, 15360}, {2, 3840}, {3, 7680}, {4, 3840}, {200, 3840}};
    for (const auto& c : cases) {
        behaviour = c.behaviour;
        for (const bool under : {true, false}) {
            SCOPED_TRACE(testing::Message() << int(c.behaviour) << (under ? " under" : " over"));
            spares[1]->bandWith(spares[0]);
            spares[2]->bandWith(spares[0]);
            spares[2]->mode = 2;
            spares[2]->flags &= ~actorFlagAfraid;
            // Behaviour 0 is never frightened, even by the lowest rolls.
            const int chance = c.chance < 0 ? 15360 : c.chance;
            seedNextRoll([&](int r) {
                return under ? r <= chance && r > chance - 200 : r > chance && r <= chance + 200;
            });
            spares[1]->disband();
            EXPECT_EQ((spares[2]->flags & actorFlagAfraid) != 0, under && c.chance >= 0);
            spares[2]->disband();
        }
    }
    behaviour = kept;
}

TEST_F(BandTest, LoadedBandsKeepTheOrderOfTheChunk) {
    spares[1]->bandWith(spares[0]);
    spares[3]->bandWith(spares[2]);
    // Slots 5 and 2 hold them, in that order.
    const ObjectID firstLeader = spares[0]->thisID();
    ChunkFixture io;
    std::string bands = io.written(saveBands);
    std::string actors = io.written(saveActors);
    const auto putID = [](std::string& bytes, size_t at, int16_t id) {
        bytes[at] = static_cast<char>(id);
        bytes[at + 1] = 0;
    };
    putID(bands, 2, 5);
    putID(bands, 2 + 8, 2);
    const size_t fields = GameObject::kArchiveSize + 125;
    putID(actors, 2 + actorIndexOf(spares[0]->thisID()) * 179 + fields, 5);
    putID(actors, 2 + actorIndexOf(spares[2]->thisID()) * 179 + fields, 2);
    clearGameState();
    io.read(chunkId("ACTR"), actors, loadActors);
    io.read(chunkId("BAND"), bands, loadBands);
    ASSERT_EQ(bandsInUse(), 2);
    EXPECT_EQ(getBandID(bandInUse(0)), 5);
    EXPECT_EQ(getBandID(bandInUse(1)), 2);
    EXPECT_EQ(actorAddress(firstLeader)->getFollowers(), getBandAddress(5));
    // The free slots are the other 30.
    for (int i = 0; i < 30; i++) {
        Band* b = newBand();
        ASSERT_NE(b, nullptr);
        EXPECT_NE(getBandID(b), 5);
        EXPECT_NE(getBandID(b), 2);
    }
    EXPECT_EQ(newBand(), nullptr);
}

}  // namespace
