/*
 * Checks that the player records (chunk PLYR) and the centre actor (chunk CNTR) come back from a
 * saved game as they went in, and that malformed ones stop the load. The fixture sends real saves
 * to disk and hands back their bytes. For the failures it takes such a file apart chunk by chunk,
 * swaps one chunk's contents and loads the result from another slot.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "core/files/savefile.h"
#include "core/files/settings.h"
#include "tests/actors/party_fixture.h"
#include "tools/lib/world/savebuilder.h"

namespace {

class PlayerChunksTest : public PartyTest {
protected:
    void SetUp() override {
        PartyTest::SetUp();
        std::snprintf(settings.saves, sizeof settings.saves, ".\\");
    }

    static std::string slotFile(int16_t slot) {
        char name[16];
        // Slot 5 becomes "005.SAV". The longest int16_t, -32768, makes 10 characters and the
        // closing zero, so 16 bytes are enough.
        std::snprintf(name, sizeof name, "%3.3d.SAV", slot);
        return name;
    }
    std::string save(int16_t slot) {
        writeSavedGame(slot, "test");
        return dir.read(slotFile(slot));
    }
    // The file with the chunk's bytes replaced; the code of the load's
    // GameError, 0 when it loaded.
    int loadWithChunk(const std::string& file, const char* name, const std::string& bytes) {
        SaveFileBuilder builder("test");
        // After the file header each chunk is a 4-byte id, a 4-byte size and that many bytes. The
        // step uses the size read from the old file, so a replacement of another length does not
        // throw the walk off.
        for (size_t at = kSaveHeaderSize; at + kChunkHeaderSize <= file.size();) {
            uint32_t id, size;
            std::memcpy(&id, file.data() + at, 4);
            std::memcpy(&size, file.data() + at + 4, 4);
            // Four bytes are compared with the whole of name, so name must have exactly four
            // characters. A name found nowhere gives a plain copy that loads.
            const bool replaced = file.compare(at, 4, name) == 0;
            builder.chunk(id, replaced ? bytes : file.substr(at + kChunkHeaderSize, size));
            at += kChunkHeaderSize + size;
        }
        dir.write(slotFile(5), builder.bytes());
        try {
            readSavedGame(5);
        } catch (const GameError& error) {
            return error.code;
        }
        return 0;
    }
};

TEST_F(PlayerChunksTest, PlayerRecordsAndTheCentreSaveLoadAndSaveAgainTheSame) {
    setCenterActor(2);
    for (int16_t i = 0; i < playerActors; i++) {
        PlayerActor& p = playerList[i];
        p.portraitType = static_cast<int16_t>(3 + i);
        p.baseStats.skills[12] = static_cast<uint8_t>(7 * i + 1);
        p.baseStats.spare = 0xA5;
        p.baseStats.vitality = static_cast<int16_t>(250 + i);
        p.baseStats.mana[manaIDViolet] = static_cast<int16_t>(-2 - i);
        p.manaMemory[manaIDRed] = static_cast<int16_t>(39 - i);
        p.recoveryCtr[0] = 10;
        p.advanceCtr[12] = static_cast<uint8_t>(4 - i);
        p.vitalityCtr = static_cast<uint8_t>(49 - i);
        p.underAttackNotice = 1;
    }
    setAggression(1, true);
    const std::string first = save(1);
    // A copy, not a reference: the live record is wiped below before the load.
    const PlayerActor saved = playerList[1];

    setCenterActor(0);
    playerList[1].baseStats = {};
    playerList[1].vitalityCtr = 0;
    readSavedGame(1);
    EXPECT_EQ(centerActor, 2);
    EXPECT_EQ(getCenterActorID(), kFenwic);
    const PlayerActor& loaded = playerList[1];
    EXPECT_EQ(loaded.actorID, kOsgarth);
    EXPECT_EQ(loaded.flags, playerAggressive | playerBanded);
    // The comparison covers every byte of the struct, so the spare byte set to 0xA5 has to survive
    // as well.
    EXPECT_EQ(std::memcmp(&loaded.baseStats, &saved.baseStats, sizeof saved.baseStats), 0);
    EXPECT_EQ(loaded.manaMemory[manaIDRed], 38);
    EXPECT_EQ(loaded.advanceCtr[12], 3);
    EXPECT_EQ(loaded.vitalityCtr, 48);
    // The whole file is compared, so anything in it that depended on the slot or the time of
    // saving would break this.
    EXPECT_EQ(save(2), first);
}

TEST_F(PlayerChunksTest, ACorruptPlayerOrCentreChunkFailsTheLoad) {
    const std::string file = save(1);
    // The 219 bytes are three records of 73, so offset 73 below starts the second and 146 the
    // third.
    const std::string players = file.substr(file.find("PLYR") + kChunkHeaderSize, 219);
    // Overwrites in place and keeps the length at 219, so these cases fail for their values and
    // not for their size.
    auto playersWith = [&](size_t at, std::string bytes) {
        return std::string(players).replace(at, bytes.size(), bytes);
    };
    const struct {
        const char* chunk;
        std::string bytes;
    } cases[] = {
        {"PLYR", players.substr(0, 218)},
        {"PLYR", players + '\0'},
        {"PLYR", playersWith(73, std::string("\x08\x00", 2))},        // no such portrait
        {"PLYR", playersWith(146 + 18, std::string("\x00\x01", 2))},  // base vitality 256
        {"CNTR", std::string("\x03\x00\x03\x80", 4)},
        {"CNTR", std::string("\x01\x00\x00\x80", 4)},
        {"CNTR", std::string("\x00\x00\x00", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chunk << " " << c.bytes.size());
        EXPECT_EQ(loadWithChunk(file, c.chunk, c.bytes), 32);
    }
    // Differs from the second failing CNTR case in the third byte alone, so the two halves have to
    // agree. That it loads also shows that rebuilding the file does not itself cause the 32s.
    EXPECT_EQ(loadWithChunk(file, "CNTR", std::string("\x01\x00\x01\x80", 4)), 0);
    EXPECT_EQ(centerActor, 1);
}

}  // namespace
