/*
 * Checks how segment numbers, offsets, export entries and string numbers are turned into pointers,
 * and how the script globals are reset, saved and loaded. The tests load small programs, with the
 * data segment as 0, the exports as 1 and the other segments from 2 on, and call the lookup
 * functions directly. A bad reference has to end in an EngineError. Its text is read from
 * engineMessage() afterwards, so a message check belongs to the error thrown last.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "script/scriptstate.h"
#include "tests/script/scriptfixture.h"

namespace {

class ScriptResTest : public ScriptTest {};

TEST_F(ScriptResTest, ExportEntriesLieWholeInsideTheTable) {
    // 10 bytes: entries 1 and 2; exportCount counts a third that is not there.
    loadAsm(R"(
export 2, 4
export -1, 8
data
    word 0
segment s
    word 0, 1, 2, 3, 4, 5
)");
    EXPECT_EQ(exportCount, 3u);
    ScriptRef second = lookupExport(2);
    EXPECT_EQ(second.seg, -1);
    EXPECT_EQ(second.off, 8);
    EXPECT_EQ(resolveReference(-3, 1).data, resolveReference(2, 4).data);
    for (int32_t entry : {0, 3, 4}) {
        EXPECT_THROW(lookupExport(entry), EngineError) << entry;
    }
    // This is the message for entry 4, the last one tried. Entry 3 equals exportCount and passes
    // this condition, so another check has to refuse it.
    EXPECT_NE(engineMessage().find("entry <= exportCount"), std::string::npos);
    EXPECT_THROW(resolveReference(-3, 0), EngineError);
    EXPECT_NE(engineMessage().find("index > 0"), std::string::npos);
}

// An entry may name another entry; a chain that comes back to an entry it
// passed would never end and is refused, wherever the reference is resolved.
TEST_F(ScriptResTest, ExportEntriesThatNameEntriesEndOrAreRefused) {
    // Entry 1 leads to entry 2, and that to segment 2, offset 0, so both lookups must end at the
    // same address.
    loadAsm("export -3, 2\nexport s\ndata\n word 0\nsegment s\n word 5");
    EXPECT_EQ(resolveReference(-3, 1).data, resolveReference(2, 0).data);
    EXPECT_EQ(methodTable(1).data, resolveReference(2, 0).data);
    unload();

    // The third case runs 1, 2, 3, 2: the circle doesn't contain entry 1, so comparing with the
    // starting entry alone would never stop it. The fourth case is no circle; it ends at entry 0,
    // which the index check refuses.
    const std::string circle = "Invalid builtin object segment number: -3\n";
    struct Case {
        const char* exports;
        std::string message;
    } cases[] = {
        {"export -3, 1", circle},
        {"export -3, 2\nexport -3, 1", circle},
        {"export -3, 2\nexport -3, 3\nexport -3, 2", circle},
        {"export -3, 0", "index > 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exports);
        loadAsm(std::string(c.exports) +
                "\ndata\n word 0\ncode main\nf:\n enter 0\n pushword ref[-3, 1]\n retval");
        EXPECT_THROW(resolveReference(-3, 1), EngineError);
        EXPECT_NE(engineMessage().find(c.message), std::string::npos) << engineMessage();
        EXPECT_THROW(methodTable(1), EngineError);
        // The instruction that reads through the entry stops on the same error.
        start(2, 6);
        EXPECT_THROW(runSlice(thread), EngineError);
        EXPECT_NE(engineMessage().find(c.message), std::string::npos) << engineMessage();
        // Releases the lock that start() took on the code segment before the next case loads.
        unload();
    }
}

TEST_F(ScriptResTest, ReferencesStayInsideTheirSegments) {
    // The segments a and s are 2 and 3, so 4 is the first number without a segment. The elements
    // of a fill bytes 2 to 5, so offset 7 lies outside.
    loadAsm("data\n word 0\narray a 2\n word 10, 20\nsegment s\n word 0");
    EXPECT_EQ(resolveArrayElement(2, 1).size, 2u);
    EXPECT_EQ(resolveArrayElement(2, 1).data[0], 20);
    EXPECT_THROW(resolveArrayElement(2, 2).from(1), EngineError);
    EXPECT_THROW(resolveReference(2, 7), EngineError);
    EXPECT_THROW(resolveReference(4, 0), EngineError);
    EXPECT_THROW(resolveReference(-1, 700), EngineError);
    EXPECT_NE(engineMessage().find("Invalid object ID: 700!\n"), std::string::npos);
    EXPECT_THROW(resolveReference(-5, 0), EngineError);
    EXPECT_NE(engineMessage().find("Invalid builtin object segment number: -5\n"),
              std::string::npos);
}

TEST_F(ScriptResTest, PurgedSegmentsReloadWhileTheRunningCodeStays) {
    loadAsm("data\n word 0\ncode c\narray a 2\n word 10, 20");
    // Locks the code in segment 2. The array in segment 3 stays unlocked, so it can be purged.
    start(2, 6);
    EXPECT_EQ(resolveArrayElement(3, 1).data[0], 20);
    // The largest block the heap can give purges every unlocked segment.
    RMemHandle big = nullptr;
    // Steps down from 1 MiB by 4096 bytes until an allocation succeeds.
    for (size_t size = 1u << 20; big == nullptr && size > 4096; size -= 4096) {
        big = RMemAllocHandle(size, nullptr, "filler");
    }
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(*scriptGroup->slot(3), nullptr);
    EXPECT_NE(*thread.codeHandle, nullptr);
    // Gives the memory back, so that the lookup below has room to load segment 3 again.
    RMemFreeHandle(big);
    EXPECT_EQ(resolveArrayElement(3, 1).data[0], 20);
}

TEST_F(ScriptResTest, ScriptStringsComeFromTheCodeSegmentsTable) {
    // The string table at byte 8 of segment 3: offsets 4 and 7, then texts.
    std::vector<uint8_t> strings = words({0, 0, 0, 0, 4, 7});
    // The length 7 keeps the zero inside the literal and the one at its end. Counted from the
    // table at byte 8, offset 4 is byte 12, "ab", and offset 7 is byte 15, "cde".
    for (char c : std::string("ab\0cde", 7)) {
        strings.push_back(static_cast<uint8_t>(c));
    }
    strings.pop_back();  // the last text has no terminator
    load(words({0}), words({0}), {Vasm(3, 8).bytes, strings});
    start(2, 6);
    EXPECT_STREQ(getScriptString(thread, 0), "ab");
    EXPECT_THROW(getScriptString(thread, 1), EngineError);
    EXPECT_THROW(getScriptString(thread, 9), EngineError);
    // The word just before the table still lies inside the segment, so a check against the
    // segment's bounds alone would let this number through.
    EXPECT_THROW(getScriptString(thread, -1), EngineError);
}

TEST_F(ScriptResTest, GlobalsResetForANewGameAndRoundTripThroughSdta) {
    loadAsm("data\n word 1, 2, 3");
    // This pointer is used again after the reload and the load below, so both have to write into
    // the same memory.
    uint8_t* globals = dataSpan().data;
    ASSERT_EQ(dataSegmentSize, 6u);
    globals[0] = 42;
    {
        SaveGameWriter writer(4, "globals");
        saveScriptData(writer);
        writer.commit();
    }
    // Brings back the 1 from the resource, so the 42 seen later can only come from the save file.
    reloadScriptData();
    EXPECT_EQ(globals[0], 1);
    {
        SaveGameReader reader(4);
        uint32_t id = 0;
        uint32_t size = 0;
        ASSERT_TRUE(reader.seekFirstChunk(id, size));
        EXPECT_EQ(id, MAKE_ID('S', 'D', 'T', 'A'));
        EXPECT_EQ(size, 6u);
        loadScriptData(reader);
    }
    EXPECT_EQ(globals[0], 42);
    EXPECT_EQ(globals[4], 3);
}

TEST_F(ScriptResTest, AnSdtaChunkOfAnotherSizeIsRefused) {
    loadAsm("data\n word 1, 2, 3");
    // One word less and one word more than the 6 bytes of globals: a short chunk is not filled up
    // and a long one not cut off.
    for (uint32_t size : {4u, 8u}) {
        {
            SaveGameWriter writer(4, "globals");
            std::vector<uint8_t> bytes(size, 9);
            writer.putChunk(MAKE_ID('S', 'D', 'T', 'A'), bytes.data(), size);
            writer.commit();
        }
        SaveGameReader reader(4);
        uint32_t id = 0;
        uint32_t chunkSize = 0;
        ASSERT_TRUE(reader.seekFirstChunk(id, chunkSize));
        EXPECT_THROW(loadScriptData(reader), SaveGameReadError) << size;
    }
}

TEST_F(ScriptResTest, AMissingDataSegmentStopsTheStart) {
    // Written by hand, because the fixture's load() adds a data segment.
    HresWriter writer;
    writer.addGroup(MAKE_ID('V', 'A', 'S', 'K'));
    writer.addResource(MAKE_ID('_', 'E', 'X', 'P'), words({0}));
    file = open(writer, "SCRIPTS.HRS");
    scriptResFile = file.get();
    EXPECT_THROW(initScripts(), EngineError);
    EXPECT_NE(engineMessage().find("Unable to load the VASK data segment"), std::string::npos);
    termScripts();
}

}  // namespace
