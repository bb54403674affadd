// Chunk SENS: saved, loaded and saved again alike; damaged chunks refused.
#include <string>
#include <vector>

#include "actors/actorstate.h"
#include "actors/senses/sensorchecks.h"
#include "tests/actors/sensorfixture.h"
#include "tests/support/core/chunkfixture.h"
#include "tests/support/core/failed_check.h"

namespace {

// Writes the low byte first, so 0x0102 is stored as 02 01. The string must already reach past at +
// 1, since nothing here makes it longer.
void put16(std::string& data, size_t at, uint16_t value) {
    data[at] = char(value & 0xFF);
    data[at + 1] = char(value >> 8);
}

// Shared through count() and not reset by the fixture, so a test sets it to 0 before its first
// checkSensors(count).
int heardCount = 0;
void count(GameObject*, int16_t, ObjectID) {
    heardCount++;
}

// Tests turn the live sensors into bytes with saved(), clear them, and feed the bytes, whole or
// altered, back through loadSensors. A failed ASSERT_TRUE in addSensors() leaves only that helper,
// and the test calling it goes on.
class SensorChunkTest : public SensorFixture {
protected:
    // Sensors of every type on a rock (4) and an actor, in that order of
    // creation, and a key (5) for them to seek.
    void addSensors() {
        GameObject* rock = place(4, kRock, kWorld, {100, 100, 0});
        GameObject* a = actor(1, {200, 100, 0});
        place(5, kKey, kWorld, {120, 100, 0});
        ASSERT_TRUE(rock->addProtagonistSensor(1, 40));
        ASSERT_TRUE(a->addSpecificObjectSensor(2, 0, 5));
        ASSERT_TRUE(rock->addObjectPropertySensor(3, 100, kKeyProperty));
        ASSERT_TRUE(rock->addSpecificActorSensor(4, 0, kActors + 1));
        ASSERT_TRUE(a->addActorPropertySensor(5, 10, 2));
        ASSERT_TRUE(rock->addEventSensor(6, 0, 9));
    }
    static std::string saved() { return ChunkFixture().written(saveSensors); }

    ChunkFixture io;
};

TEST_F(SensorChunkTest, SavedLoadedAndSavedAgainIsTheSame) {
    EXPECT_EQ(saved(), std::string(4, '\0'));
    addSensors();
    const std::string first = saved();
    // Two 16-bit counts, two owner ids, 10 bytes for the protagonist sensor, which seeks no stored
    // id, and 12 for each of the other five: 78 bytes.
    ASSERT_EQ(first.size(), 4u + 2 * 2 + 10 + 5 * 12);
    // The loader refuses a second list for an owner, so the saved lists must go before they are
    // read back.
    cleanupSensors();
    EXPECT_EQ(sensorCount(), 0);
    io.read(chunkId("SENS"), first, loadSensors);
    EXPECT_EQ(sensorListCount(), 2);
    EXPECT_EQ(sensorCount(), 6);
    EXPECT_EQ(saved(), first);
}

TEST_F(SensorChunkTest, ALoadedSensorChecksAfterItsSavedCount) {
    place(4, kRock, kWorld, {100, 100, 0});
    place(5, kKey, kWorld, {120, 100, 0});
    std::string data(4 + 2 + 12, '\0');
    put16(data, 0, 1);
    put16(data, 2, 1);
    put16(data, 4, 4);
    // The first word is the count to the next check, here 2; type and owner 4 follow, and the
    // sought object 5 comes last.
    const uint16_t record[] = {2, Sensor::specificObject, 4, 7, 0, 5};
    for (size_t i = 0; i < 6; i++)
        put16(data, 6 + 2 * i, record[i]);
    io.read(chunkId("SENS"), data, loadSensors);
    heardCount = 0;
    checkSensors(count);
    EXPECT_EQ(heardCount, 0);
    // The first call took the count from 2 to 1. This one brings it to 0, so the sensor checks, is
    // heard and starts again from 5.
    checkSensors(count);
    EXPECT_EQ(heardCount, 1);
    EXPECT_EQ(firstSensor()->checkCtr(), 5);
}

TEST_F(SensorChunkTest, DamagedChunksFailAndLeaveNoSensors) {
    addSensors();
    const std::string good = saved();
    cleanupSensors();
    const char* kWhole = "bufferPtr == &( (uint8 *)archiveBuffer )[ saveGame.getChunkSize() ]";
    // Owners at 4 and 6; the protagonist sensor at 8, the specific object
    // sensor at 18, the specific actor sensor at 42.
    struct Case {
        const char* what;
        std::string data;
        const char* text;
    } cases[] = {
        {"short of the counts", good.substr(0, 3), kWhole},
        {"one byte short", good.substr(0, good.size() - 1), kWhole},
        {"one byte long", good + "x", kWhole},
        {"negative count", good, kWhole},
        {"owner a world", good, "isObject( *bufferPtr ) || isActor( *bufferPtr )"},
        {"two lists of one owner", good, "getSensorList(owner) == nullptr"},
        {"sensor owner without list", good, "sensorList != NULL"},
        {"type beyond the event sensor", good, "sensor != NULL"},
        {"count to the check of 0", good, "checkCtr > 0"},
        {"sought actor not an actor", good, "isActor( *bufferPtr )"},
        {"sought object none", good, "soughtObjID != Nothing"},
        {"sought object a world", good, "isObject( soughtObjID ) || isActor( soughtObjID )"},
        {"more lists than the pool", std::string(4 + 2 * 65, '\0'), "sensorList != NULL"},
    };
    // As a signed 16-bit number this sensor count is -1.
    put16(cases[3].data, 2, 0xFFFF);
    put16(cases[4].data, 4, kWorld);
    // The first list already belongs to the rock, 4, so the second now repeats it.
    put16(cases[5].data, 6, 4);
    put16(cases[6].data, 8 + 4, 6);
    put16(cases[7].data, 8 + 2, 6);
    put16(cases[8].data, 8, 0);
    put16(cases[9].data, 42 + 10, 5);
    put16(cases[10].data, 18 + 10, Nothing);
    put16(cases[11].data, 18 + 10, kWorld);
    // Only the list count is raised; the sensor count stays 0. The owners must all differ, or the
    // check for two lists of one owner would fail before the pool runs out.
    put16(cases[12].data, 0, 65);
    // The 64 objects of the fixture, then an actor.
    for (int16_t i = 0; i < 64; i++)
        put16(cases[12].data, 4 + 2 * i, static_cast<uint16_t>(i));
    put16(cases[12].data, 4 + 2 * 64, kActors);
    for (const Case& c : cases) {
        // The expected text holds the checked expression character for character, so rewording or
        // respacing a check in the loader means changing it here too.
        EXPECT_EQ(failedCheckText([&] { io.read(chunkId("SENS"), c.data, loadSensors); }),
                  std::string("VERIFY failed in sensor, line N: (") + c.text + ")\n")
            << c.what;
        // No cleanup runs between cases, so whatever a refused load left behind would also spoil
        // the next one.
        EXPECT_EQ(sensorCount() + sensorListCount(), 0) << c.what;
    }
}

}  // namespace
