/*
 * Checks the table of active missions: how records are taken, found and freed, what a mission may
 * record, what ending it deletes, and how the table is saved and loaded. The fixture points the
 * global object and actor lists at its own arrays, so a mission's changes can be read directly
 * from them. Tests that end a mission with recorded objects first load a program that counts
 * deletions in a script global. The save tests write the table to slot 3 and read it back, and the
 * last test reaches a mission from script code.
 */
#include "script/missions.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "script/interp/machine.h"
#include "script/scriptres.h"
#include "script/scriptstate.h"
#include "tests/script/threadfixture.h"

namespace {

// Forty objects and two actors in stores of the test's own.
class MissionTest : public ThreadTest {
public:
    void SetUp() override {
        ThreadTest::SetUp();
        // The table is global, so records left by an earlier test would shift the record numbers
        // expected here.
        std::memset(activeMissions, 0, sizeof activeMissions);
        objectList = objects.data();
        objectCount = static_cast<int16_t>(objects.size());
        actorList = actors.data();
        actorCount = 2;
    }
    void TearDown() override {
        // The lists point into members of this fixture, so they are cleared before those arrays
        // are destroyed.
        objectList = nullptr;
        objectCount = 0;
        actorList = nullptr;
        actorCount = 0;
        ThreadTest::TearDown();
    }

    static void loadChunk(const std::vector<uint8_t>& bytes) {
        {
            // The inner block ends the writer's life before a reader opens the same slot.
            SaveGameWriter writer(3, "missions");
            writer.putChunk(chunkId("MISS"), bytes.data(), static_cast<uint32_t>(bytes.size()));
            writer.commit();
        }
        SaveGameReader reader(3);
        uint32_t id = 0, size = 0;
        ASSERT_TRUE(reader.seekFirstChunk(id, size));
        // A refused chunk throws from here through to the caller, which the tests of damaged
        // chunks rely on.
        loadActiveMissions(reader);
    }

    // A program whose class (entry 1) counts the deletions of its objects in
    // global word 0; every object is of that class.
    void loadDeletionCounter() {
        loadAsm(R"(
export Made
data
deleted:    word 0
class Made
    method 47 OnDeleted
code Events
OnDeleted:
    enter 0
    inc data[deleted]
    pushconst 2
    retval
)");
        // The class must be set on the objects for their deletion to reach OnDeleted; an object
        // without it would not be counted.
        for (GameObject& o : objects) {
            o.script = 1;
        }
    }
    static uint16_t deletions() { return spanWord(dataSpan()); }

    // The highest id used is 39, the last of the 32 objects that one test records from 8 on.
    std::array<GameObject, 40> objects{};
    std::vector<uint8_t> actors = std::vector<uint8_t>(2 * kActorRecordSize);
};

TEST_F(MissionTest, MissionsTakeTheLowestFreeRecordAndOnlyRecordsInUseAreFound) {
    ActiveMission* first = ActiveMission::newMission(4, 1);
    ActiveMission* second = ActiveMission::newMission(5, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->id, 1);
    first->vars[3] = 7;
    // Ending frees record 0, so the next mission takes it rather than record 2, and finds its
    // variables cleared.
    first->end();
    EXPECT_EQ(findMission(4), -1);
    ActiveMission* again = ActiveMission::newMission(6, 2);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->id, 0);
    EXPECT_EQ(again->vars[3], 0);
    EXPECT_EQ(findMission(5), 1);
    // Records 0 and 1 are in use, so this fills the rest. Several missions may carry the same
    // number 4.
    for (int i = 2; i < kMissionCount; ++i) {
        EXPECT_NE(ActiveMission::newMission(4, 1), nullptr);
    }
    EXPECT_EQ(ActiveMission::newMission(4, 1), nullptr);
    // With the table full this still throws instead of answering null, so the argument is checked
    // before the lack of a free record is reported.
    EXPECT_THROW(ActiveMission::newMission(0x7000, 1), EngineError);
    EXPECT_THROW(ActiveMission::missionAddress(32), EngineError);
    EXPECT_NE(engineMessage().find("index < elementsof( activeMissions )"), std::string::npos);
}

TEST_F(MissionTest, ObjectsAndKnowledgePairsKeepTheirOrderWithinTheirLimits) {
    loadDeletionCounter();
    ActiveMission& mission = *ActiveMission::newMission(4, 1);
    for (ObjectID id = 8; id < 8 + kMissionObjects; ++id) {
        EXPECT_TRUE(mission.addObject(id));
    }
    EXPECT_FALSE(mission.addObject(4));
    // Removal closes the gap and keeps the order: 10 moves to index 1 and 39, the last, from index
    // 31 to 30.
    EXPECT_TRUE(mission.removeObject(9));
    EXPECT_FALSE(mission.removeObject(9));
    EXPECT_EQ(mission.objectCount, kMissionObjects - 1);
    EXPECT_EQ(mission.objects[1], 10);
    EXPECT_EQ(mission.objects[30], 39);

    EXPECT_FALSE(mission.addKnowledgePair(3, 9));  // not an actor
    // The fixture has two actors, so ActorBaseID + 2 is the first id past them.
    EXPECT_FALSE(mission.addKnowledgePair(ActorBaseID + 2, 9));
    for (uint16_t cls = 1; cls <= kMissionPairs; ++cls) {
        // Odd classes go to actor 1 and even ones to actor 0. A pair is removed only when both its
        // actor and its class match, as the two removals below show.
        EXPECT_TRUE(mission.addKnowledgePair(ActorBaseID + cls % 2, cls));
    }
    EXPECT_FALSE(mission.addKnowledgePair(ActorBaseID, 40));
    EXPECT_FALSE(mission.removeKnowledgePair(ActorBaseID, 1));  // 1 went to actor 1
    EXPECT_TRUE(mission.removeKnowledgePair(ActorBaseID + 1, 1));
    EXPECT_EQ(mission.pairs[0].classNum, 2);
    EXPECT_EQ(mission.pairCount, kMissionPairs - 1);
    mission.end();
    EXPECT_FALSE(mission.inUse());
    EXPECT_EQ(mission.objectCount + mission.pairCount, 0);
    // What it still recorded is deleted, once each; what it let go stays.
    EXPECT_EQ(deletions(), kMissionObjects - 1);
    EXPECT_EQ(objects[9].parentID, Nothing);
    for (ObjectID id = 10; id < 8 + kMissionObjects; ++id) {
        EXPECT_EQ(objects[id].parentID, ObjectLimbo) << id;
    }
}

TEST_F(MissionTest, EndingAMissionDeletesWhatItMadeWithTheirContents) {
    loadDeletionCounter();
    // 4 holds 5, which holds 6; 7 holds nothing; 8 holds 9 but was not made
    // by the mission.
    const std::pair<ObjectID, ObjectID> holds[] = {{5, 4}, {6, 5}, {9, 8}};
    // Each entry is an object and then its holder.
    for (const auto& [id, holder] : holds) {
        objects[id].linkIntoParent(holder);
    }
    // 8 is passed as the mission's number but is not added with addObject, so it and its content 9
    // must survive. The four deletions are 4 with its nested 5 and 6, and 7.
    ActiveMission& mission = *ActiveMission::newMission(8, 1);
    mission.addObject(4);
    mission.addObject(7);
    mission.end();
    EXPECT_EQ(deletions(), 4);
    for (ObjectID id : {4, 5, 6, 7}) {
        EXPECT_EQ(objects[id].parentID, ObjectLimbo) << id;
    }
    EXPECT_EQ(objects[9].parentID, 8);
    EXPECT_EQ(objects[8].childID, 9);
}

TEST_F(MissionTest, TheMissChunkReplacesTheWholeTableOrIsRefused) {
    ActiveMission::newMission(4, 1)->addObject(6);
    std::vector<uint8_t> bytes(sizeof activeMissions);
    std::memcpy(bytes.data(), activeMissions, bytes.size());
    clearActiveMissions();
    loadChunk(bytes);
    EXPECT_EQ(findMission(4), 0);
    EXPECT_EQ(activeMissions[0].objects[0], 6);

    // The size must match exactly: one byte less or one byte more is refused.
    std::vector<uint8_t> shorter(bytes.begin(), bytes.end() - 1);
    EXPECT_THROW(loadChunk(shorter), SaveGameReadError);
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_THROW(loadChunk(longer), SaveGameReadError);
    std::vector<uint8_t> overfull = bytes;
    // Record 1 was never taken, so the limit on pairs is enforced for records that are not in use
    // as well.
    overfull[sizeof(ActiveMission) + offsetof(ActiveMission, pairCount)] = kMissionPairs + 1;
    EXPECT_THROW(loadChunk(overfull), SaveGameReadError);
}

// Scripts see the records as they lie in memory, and the chunk holds them
// the same way: every field in place, none left out.
TEST_F(MissionTest, TheMissChunkIsTheTableAsItLiesInMemory) {
    auto* table = reinterpret_cast<uint8_t*>(activeMissions);
    for (size_t i = 0; i < sizeof activeMissions; ++i) {
        // The pattern repeats only after 256 bytes, so a field that is moved or left out shows up
        // in the comparison.
        table[i] = static_cast<uint8_t>(i * 7 + 1);
    }
    for (ActiveMission& mission : activeMissions) {
        // The pattern would leave arbitrary counts, and a count above its limit makes loading
        // fail, so both are set within their limits before the image is taken.
        mission.objectCount = kMissionObjects;
        mission.pairCount = 3;
    }
    const std::vector<uint8_t> image(table, table + sizeof activeMissions);
    {
        SaveGameWriter writer(3, "missions");
        saveActiveMissions(writer);
        writer.commit();
    }
    std::vector<uint8_t> chunk;
    {
        SaveGameReader reader(3);
        uint32_t id = 0, size = 0;
        ASSERT_TRUE(reader.seekFirstChunk(id, size));
        chunk.resize(size);
        reader.read(chunk.data(), size);
    }
    EXPECT_EQ(chunk, image);
    // Wiped first, so that the match below can come only from the loaded chunk.
    std::memset(activeMissions, 0, sizeof activeMissions);
    loadChunk(chunk);
    EXPECT_EQ(std::memcmp(activeMissions, image.data(), image.size()), 0);
}

TEST_F(MissionTest, ScriptsReachAMissionsVariablesAndMembersThroughSegmentMinusFour) {
    // Entry 1 answers mission 1's method 0 (77) plus its variable 0; entry
    // 2 is the mission's class, whose method 0 is member built-in 0, which
    // ends the mission and answers 0.
    function().push(77).b(op::MCALL).b(1).b(0).b(4).w(static_cast<uint16_t>(-4)).w(1);
    // The variable is read after the method has ended the mission. It still holds 40, since ending
    // leaves the variables in place and taking the record again clears them.
    code.b(op::PUSHWORD).b(5).w(static_cast<uint16_t>(-4)).w(1).w(8).b(op::ADD).b(op::RETVAL);
    // Entry 2 points to the start of segment 3, the extra segment passed to loadProgram. Its one
    // method entry is (-1, 0): segment -1 marks a built-in, and 0 is its number.
    exports.insert(exports.end(), {3, 0});
    loadProgram({words({-1, 0})});
    // Takes record 0, so that the mission under test becomes record 1, the index used in the
    // script; it must still be in use at the end.
    ActiveMission::newMission(4, 0);
    ActiveMission::newMission(4, 2)->vars[0] = 40;
    ScriptArgs args;
    ASSERT_EQ(runScript(1, args), kScriptFinished);
    EXPECT_EQ(args.word[14], 40);
    EXPECT_TRUE(activeMissions[0].inUse());
    EXPECT_FALSE(activeMissions[1].inUse());
}

}  // namespace
