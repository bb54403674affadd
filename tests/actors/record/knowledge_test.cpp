/*
 * Tests the small stores that scripts and missions work with: an actor's knowledge entries, mana
 * payment, the faction tallies and the random range. Much of it concerns the edges: full or empty
 * places, refused payments, sums beyond 16 bits and indexes out of range. Several calls are tried
 * both on the actor itself and through the free functions that stand in front of it.
 */
#include "actors/actorstate.h"
#include "objects/neighbours/actors.h"
#include "script/neighbours/actors.h"
#include "tests/actors/actorstore_fixture.h"

namespace {

using KnowledgeTest = ActorStoreTest;

TEST_F(KnowledgeTest, SixteenPlacesFilledInOrderAndEmptiedByValue) {
    Actor* beast = actorAt(kBeast);
    // Odd entries are stored as 5, so the places hold 5, 2, 5, 4 and so on up to 16. With 5 there
    // several times, the removal below shows that one place is emptied and the others do not move
    // up.
    for (int16_t entry = 1; entry <= kKnowledgeEntries; entry++)
        EXPECT_TRUE(beast->addKnowledge(entry % 2 ? 5 : entry));
    EXPECT_FALSE(beast->addKnowledge(99));
    EXPECT_EQ(+beast->knowledge[kKnowledgeEntries - 1], 16);
    // The first place holding an entry is emptied.
    EXPECT_TRUE(beast->removeKnowledge(5));
    EXPECT_EQ(+beast->knowledge[0], 0);
    EXPECT_EQ(+beast->knowledge[2], 5);
    EXPECT_FALSE(beast->removeKnowledge(99));
    // Entry 0 names the empty places.
    EXPECT_TRUE(beast->removeKnowledge(0));
    // Removing 0 found an empty place and changed nothing; the new entry goes into the first empty
    // place, the one the 5 left.
    EXPECT_TRUE(beast->addKnowledge(7));
    EXPECT_EQ(+beast->knowledge[0], 7);
    beast->clearKnowledge();
    EXPECT_TRUE(beast->removeKnowledge(0));
    EXPECT_FALSE(beast->removeKnowledge(7));

    // The missions' calls reach the actor and nothing else.
    EXPECT_TRUE(addKnowledge(beast->thisID(), 42));
    EXPECT_EQ(+beast->knowledge[0], 42);
    removeKnowledge(beast->thisID(), 42);
    EXPECT_EQ(+beast->knowledge[0], 0);
    // Object 4 is not an actor, so the call reports failure.
    EXPECT_FALSE(addKnowledge(4, 42));
}

TEST_F(KnowledgeTest, WithNothingToConsultTheAnswerIsNothingToSay) {
    int16_t args[15] = {};
    args[7] = 9;
    EXPECT_EQ(actorAt(kBeast)->consultKnowledge(args), 0);
    // The answer comes back in the last of the 15 words, while the return value stays 0. The 9 is
    // a marker showing that its word is left alone.
    EXPECT_EQ(args[14], 2);
    EXPECT_EQ(args[7], 9);
}

TEST_F(KnowledgeTest, PlayerActorsPayForManaOthersNever) {
    Actor* brother = actorAt(0);
    brother->effStats.mana[manaIDRed] = 5;
    EXPECT_FALSE(brother->hasMana(manaIDRed, 6));
    // A refused payment takes nothing: all 5 are still there for the exact payment that follows.
    EXPECT_FALSE(brother->takeMana(manaIDRed, 6));
    EXPECT_TRUE(brother->hasMana(manaIDRed, 5));
    EXPECT_TRUE(brother->takeMana(manaIDRed, 5));
    EXPECT_EQ(+brother->effStats.mana[manaIDRed], 0);
    Actor* beast = actorAt(kBeast);
    EXPECT_TRUE(actorTakeMana(beast, manaIDViolet, 127));
    EXPECT_TRUE(actorHasMana(beast, 17, 127));
    EXPECT_EQ(+beast->effStats.mana[manaIDViolet], 0);
}

TEST_F(KnowledgeTest, FactionTalliesClampToSixteenBits) {
    const struct {
        int16_t start, amount, result;
    } cases[] = {
        {32767, 1, 32767}, {-32768, -1, -32768}, {0, 1, 1}, {100, -32767, -32667}, {5, 0, 5},
    };
    for (const auto& c : cases) {
        // Needed for each case, since the start value is itself added to the tally and would
        // otherwise pile onto the last result.
        initFactionTallies();
        addFactionTally(17, 1, c.start);
        addFactionTally(17, 1, c.amount);
        // In 16 bits 32767 + 1 would wrap to -32768; the tally stays at 32767 instead. 100 - 32767
        // = -32667 is in range and is kept exactly.
        EXPECT_EQ(getFactionTally(17, 1), c.result) << c.start << " + " << c.amount;
        EXPECT_EQ(getFactionTally(17, 0), 0);
        EXPECT_EQ(getFactionTally(16, 1), 0);
    }
    // Outside the 64 factions and 3 tallies nothing is kept.
    addFactionTally(64, 0, 1);
    addFactionTally(0, 3, 1);
    addFactionTally(-1, -1, 1);
    EXPECT_EQ(getFactionTally(64, 0), 0);
    EXPECT_EQ(getFactionTally(0, 3), 0);
    EXPECT_EQ(getFactionTally(0, 0), 0);
}

TEST_F(KnowledgeTest, RandomBetweenStaysInItsRange) {
    EXPECT_EQ(randomBetween(3, 3), 3);
    for (int i = 0; i < 200; i++) {
        EXPECT_EQ(randomBetween(0, 1), 0);
        // The second bound is left out: 2 and 6 give 2 to 5. With the bounds swapped the distance
        // of 4 still counts upwards from the first, so 6 and 2 give 6 to 9.
        const int16_t up = randomBetween(2, 6);
        EXPECT_TRUE(up >= 2 && up <= 5) << up;
        const int16_t down = randomBetween(6, 2);
        EXPECT_TRUE(down >= 6 && down <= 9) << down;
    }
}

}  // namespace
