/*
 * Checks that the saved-game chunks of actors, bands and faction tallies come back unchanged from
 * a round trip, and that damaged chunks make their loaders throw. The fixture fills the game state
 * with distinctive values; the tests write it to strings, clear the state and load the strings
 * again, whole or edited. Bands refer to actors, so a band chunk can load only after the actor
 * chunk, and the tests keep to that order except where they check that it is required.
 */
#include <cstring>
#include <string>

#include "actors/actorstate.h"
#include "actors/party/player.h"
#include "core/files/lebytes.h"
#include "core/files/savefile.h"
#include "tests/actors/actorstore_fixture.h"
#include "tests/support/core/chunkfixture.h"

namespace {

class ActorChunksTest : public ActorStoreTest {
protected:
    // Fields of every kind set away from their start values, a band of two
    // and the tallies, so that a round trip has something to lose.
    void SetUp() override {
        ActorStoreTest::SetUp();
        Actor* beast = actorAt(kBeast);
        beast->scriptByte = 7;
        beast->scriptWords[2] = -3;
        beast->scriptBytes[3] = 0xAB;
        beast->knowledge[15] = 12;
        beast->poseInfo.rightObjectOffset = {-5, 6};
        // Sets the highest and the lowest bit, so that losing either half of the 32-bit field
        // would show after loading.
        beast->enchantmentFlags = 0x80000001;
        beast->effStats.mana[manaIDViolet] = 9;
        beast->armorObjects[6] = 5;
        beast->scriptVars[3] = -1;
        beast->bubbleCounter = 3;
        beast->setCombatTarget(actorAt(0));
        // Two followers under one leader give the band chunk one record with two members, which
        // the size check and the edited offsets below count on.
        actorAt(kVillager)->bandWith(beast);
        actorAt(kVillager + 1)->bandWith(beast);
        addFactionTally(63, 2, -77);
        addFactionTally(0, 0, 5);
    }

    ChunkFixture io;
};

TEST_F(ActorChunksTest, ActrBandAndFactSaveLoadAndSaveAgainIdentical) {
    // All three chunks are taken before clearGameState, after which there are no actors left to
    // write.
    const std::string actors = io.written(saveActors);
    const std::string bands = io.written(saveBands);
    const std::string tallies = io.written(saveFactionTallies);
    // No actor has an assignment: 179 bytes each.
    EXPECT_EQ(actors.size(), 2u + 179u * static_cast<size_t>(actorCount));
    // A count word, then the band's id, leader and member count at offsets 2, 4 and 6, then two
    // member ids of 2 bytes: 12 bytes in all.
    EXPECT_EQ(bands.size(), 2u + 6u + 2u * 2u);
    EXPECT_EQ(tallies.size(), 384u);

    clearGameState();
    EXPECT_FALSE(actorsLoaded());
    io.read(chunkId("ACTR"), actors, loadActors);
    io.read(chunkId("BAND"), bands, loadBands);
    io.read(chunkId("FACT"), tallies, loadFactionTallies);
    // Saving again and comparing bytes finds a field that is written but not restored, without a
    // separate check for each one.
    EXPECT_EQ(io.written(saveActors), actors);
    EXPECT_EQ(io.written(saveBands), bands);
    EXPECT_EQ(io.written(saveFactionTallies), tallies);

    // The beast is looked up again after the load, and the checks then follow its links: the
    // target, the followers and the leader must lead to the loaded actors, not merely carry the
    // right numbers.
    const Actor* beast = actorAt(kBeast);
    EXPECT_EQ(beast->getCombatTarget(), actorAt(0));
    ASSERT_NE(beast->getFollowers(), nullptr);
    EXPECT_EQ(beast->getFollowers()->memberCount, 2);
    EXPECT_EQ(actorAt(kVillager)->getLeader(), beast);
    EXPECT_EQ(getFactionTally(63, 2), -77);
}

// A chunk edited at a byte offset, as a little-endian word.
std::string withWord(std::string chunk, size_t at, uint16_t value) {
    // The chunk was passed by value, so the caller's good copy stays intact for the other cases.
    // The offset is not checked: both bytes must lie inside the chunk. Writing 32 at offset 2 puts
    // 0x20 there and 0x00 at offset 3.
    putLE16(reinterpret_cast<uint8_t*>(chunk.data()) + at, value);
    return chunk;
}

TEST_F(ActorChunksTest, CorruptChunksAreRefusedAsReadErrors) {
    const std::string actors = io.written(saveActors);
    const std::string bands = io.written(saveBands);
    const std::string tallies = io.written(saveFactionTallies);
    // With one size for all records, actor n starts at 2 + n * 179, after the count word; actor 3
    // would start at 539. This holds only while no actor has an assignment, which would lengthen
    // its record.
    constexpr size_t kActor = 179;
    // The beast's actor fields: its hands at 16 and 18, its leader, band and
    // armour at 123, 125 and 127.
    const size_t beastFields = 2 + kBeast * kActor + GameObject::kArchiveSize;
    // Each row spoils one thing in an otherwise good chunk, so that a refusal can be put down to
    // that thing.
    const struct {
        const char* what;
        uint32_t id;
        std::string bytes;
        void (*load)(SaveGameReader&);
    } cases[] = {
        {"actors cut short", chunkId("ACTR"), actors.substr(0, actors.size() - 1), loadActors},
        {"actors too long", chunkId("ACTR"), actors + "x", loadActors},
        {"fewer than three actors", chunkId("ACTR"), withWord(actors, 0, 2), loadActors},
        {"a negative count", chunkId("ACTR"), withWord(actors, 0, 0x8000), loadActors},
        {"a leader that is no actor", chunkId("ACTR"), withWord(actors, beastFields + 123, 5),
         loadActors},
        {"a band beyond the slots", chunkId("ACTR"), withWord(actors, beastFields + 125, 32),
         loadActors},
        {"a disposition past the player actors'", chunkId("ACTR"),
         [&] {
             // Changed as a single byte, because withWord would also overwrite the byte after it.
             std::string c = actors;
             c[beastFields + 8] = static_cast<char>(dispositionPlayer + playerActors);
             return c;
         }(),
         loadActors},
        {"a prototype beyond the actors'", chunkId("ACTR"),
         withWord(actors, 2 + kBeast * kActor, 3), loadActors},
        // Read alone, before any object store: the actor chunk's own check
        // of what the hands hold and the armour, which the object chunk's
        // would otherwise repeat.
        {"a hand holding the kept-aside limbo record", chunkId("ACTR"),
         withWord(actors, beastFields + 16, ImportantLimbo), loadActors},
        {"a hand holding an actor", chunkId("ACTR"), withWord(actors, beastFields + 18, kTamrel),
         loadActors},
        {"armour that is a world", chunkId("ACTR"),
         withWord(actors, beastFields + 127, WorldBaseID), loadActors},
        {"an assignment that cannot be read", chunkId("ACTR"),
         [&] {
             // The flag is added to the bits already there. The record then announces an
             // assignment for which no data was written.
             std::string c = actors;
             c[beastFields + 61] = static_cast<char>(c[beastFields + 61] | actorFlagHasAssignment);
             return c;
         }(),
         loadActors},
        {"a band id beyond the slots", chunkId("BAND"), withWord(bands, 2, 32), loadBands},
        {"a leader that is no actor", chunkId("BAND"), withWord(bands, 4, 5), loadBands},
        {"a leader the actors do not know", chunkId("BAND"), withWord(bands, 4, kTamrel),
         loadBands},
        {"too many members", chunkId("BAND"), withWord(bands, 6, 33), loadBands},
        {"a member cut short", chunkId("BAND"), bands.substr(0, bands.size() - 1), loadBands},
        {"a band counted twice", chunkId("BAND"),
         withWord(bands, 0, 2) + bands.substr(2) + bands.substr(2), loadBands},
        {"tallies of another size", chunkId("FACT"), tallies + "xx", loadFactionTallies},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from a cleared state, so whatever a refused load left behind cannot
        // affect the next row.
        clearGameState();
        // Without actors, a band chunk is refused whatever it holds, and the row would pass
        // without reaching the damage it is meant to test.
        if (c.id == chunkId("BAND"))
            io.read(chunkId("ACTR"), actors, loadActors);
        EXPECT_ANY_THROW(io.read(c.id, c.bytes, c.load));
    }
}

TEST_F(ActorChunksTest, BandsNeedTheActorsFirstAndAnEmptyChunkFreesEverySlot) {
    const std::string actors = io.written(saveActors);
    const std::string bands = io.written(saveBands);
    clearGameState();
    // These are good bands, so the missing actors are the only reason to refuse them; the same
    // state must still accept the actors afterwards.
    EXPECT_ANY_THROW(io.read(chunkId("BAND"), bands, loadBands));
    io.read(chunkId("ACTR"), actors, loadActors);
    // A chunk of no bytes is accepted as a game without bands, unlike one that is cut short.
    io.read(chunkId("BAND"), "", loadBands);
    EXPECT_EQ(bandsInUse(), 0);
}

}  // namespace
