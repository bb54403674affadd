/*
 * Checks that worlds, objects, active regions and actor counts come back from a save as they were,
 * and that damaged chunks are refused. The fixture builds a small known store; save() writes it to
 * a numbered slot, chunksOf() turns a file into a map from chunk id to bytes, and tests edit those
 * bytes, write them out with writeFile() and hand the file to load(). They work on the engine's
 * global store, so each load replaces the state that the following steps see. Two tests pass the
 * world chunk to its reader through ChunkFixture instead of a file.
 */
#include "objects/store/objectstate.h"

#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "core/files/savefile.h"
#include "core/files/settings.h"
#include "tests/objects/objfixture.h"
#include "tests/support/core/chunkfixture.h"
#include "tools/lib/world/savebuilder.h"

namespace {

using Chunks = std::map<uint32_t, std::string>;

class ObjectStateTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        std::snprintf(settings.saves, sizeof settings.saves, "%s", ".\\");
        place(4, 1, kWorld, {100, 100, 0});
        place(5, 0, 4, {0, 0, 1});
        place(6, 2, kWorld, {1500, 700, 3});
        for (ObjectID id = 7; id < objectCount; id++)
            place(id, -1, ObjectLimbo, {0, 0, 0});
        // Must agree with the records just put in limbo: of the fixture's 64 records, 7 to 63 are
        // free, which makes 57.
        objectLimboCount = static_cast<int16_t>(objectCount - 7);
        // The sector's count matches the one activated object in it. Object 6 at u 1500, v 700
        // lies in sector (2, 1), as 1500 / 512 = 2 and 700 / 512 = 1.
        world()->getSector(2, 1)->activationCount = 1;
        obj(6)->objectFlags |= isActivated;
        initActiveRegions();
        initActorCounts();
    }
    void TearDown() override {
        cleanupActorCounts();
        ObjectTest::TearDown();
    }

    static void save(int16_t slot) {
        SaveGameWriter writer(slot, "objects");
        saveWorlds(writer);
        saveObjects(writer);
        saveActiveRegions(writer);
        saveActorCounts(writer);
        writer.commit();
    }
    // Keyed by chunk id, so comparing two of these maps compares files by content, whatever order
    // the chunks lie in. Of two chunks with the same id the later would win.
    static Chunks chunksOf(const std::string& file) {
        SaveGameReader reader(file);
        Chunks chunks;
        uint32_t id, size;
        for (bool more = reader.seekFirstChunk(id, size); more;
             more = reader.seekNextChunk(id, size)) {
            std::string data(size, '\0');
            reader.read(data.data(), size);
            chunks[id] = data;
        }
        return chunks;
    }
    // Loads each chunk of a file through its reader, as the driver does.
    static void load(const std::string& file) {
        SaveGameReader reader(file);
        // The lookup below uses at(), which throws std::out_of_range for an id without a reader,
        // so an unexpected chunk fails the test instead of being skipped.
        const std::map<uint32_t, std::function<void(SaveGameReader&)>> readers = {
            {chunkId("WRLD"), loadWorlds},
            {chunkId("OBJS"), loadObjects},
            {chunkId("AREG"), loadActiveRegions},
            {chunkId("ACNT"), loadActorCounts},
        };
        uint32_t id, size;
        for (bool more = reader.seekFirstChunk(id, size); more;
             more = reader.seekNextChunk(id, size))
            readers.at(id)(reader);
    }
    // The map hands its chunks over in ascending id order, not in the order save() wrote them.
    void writeFile(const std::string& name, const Chunks& chunks) {
        SaveFileBuilder builder("objects");
        for (const auto& [id, data] : chunks)
            builder.chunk(id, data);
        dir.write(name, builder.bytes());
    }
};

// Stores the low byte first: 0x1234 becomes 0x34, 0x12. The string must already reach past at + 1,
// since indexing does not grow it.
void put16(std::string& data, size_t at, uint16_t value) {
    data[at] = static_cast<char>(value & 0xFF);
    data[at + 1] = static_cast<char>(value >> 8);
}

// The chunk's records grown to `count` by free records that lie on no chain.
void growTo(std::string& objects, int32_t count) {
    // All zeros but for the prototype word, where 0xFFFF is -1, the number SetUp gives to free
    // records.
    std::string free(32, '\0');
    put16(free, 0, 0xFFFF);
    // Leaves the six header bytes as they are. The count is 32 bits wide so that kMostObjects + 1,
    // 0x8000, can be asked for.
    while (objects.size() < 6 + size_t(count) * 32)
        objects += free;
}

}  // namespace

TEST_F(ObjectStateTest, SaveLoadAndSaveAgainGivesTheSameBytes) {
    save(1);
    Chunks first = chunksOf(saveFileName(1));
    EXPECT_EQ(first[chunkId("OBJS")].size(), 6u + 64 * 32);
    // The current world, its size and its map number take two bytes each; four bytes for each of
    // the 16 sectors follow.
    EXPECT_EQ(first[chunkId("WRLD")].size(), 2u + 4 + 16 * 4);
    EXPECT_EQ(first[chunkId("AREG")].size(), 66u);
    // Without this the checks below could pass on state left over from before the load.
    cleanupObjects();
    cleanupWorlds();
    load(saveFileName(1));
    EXPECT_EQ(currentWorld, world());
    EXPECT_EQ(obj(4)->childID, 5);
    EXPECT_EQ(obj(5)->proto(), objectProto(0));
    EXPECT_EQ(obj(7)->proto(), nullptr);
    save(2);
    EXPECT_EQ(chunksOf(saveFileName(2)), first);
}

// The chain cases break one end of a link. Object 5 lies in 4: naming 6 as the parent of 5 leaves
// it on the chain of 4, while clearing the child word of 4 leaves 5 with a parent whose chain
// lacks it.
TEST_F(ObjectStateTest, DamagedChunksAreReadErrors) {
    save(1);
    const Chunks good = chunksOf(saveFileName(1));
    const uint32_t OBJS = chunkId("OBJS"), WRLD = chunkId("WRLD"), AREG = chunkId("AREG");
    // The parent word of object 5 lies at 6 + 5 * 32 + 12 = 178. In a record the prototype is at
    // 0, the parent at 12, the next sibling at 14 and the first child at 16.
    auto objectField = [](ObjectID id, size_t offset) { return 6 + id * 32u + offset; };
    struct Case {
        const char* what;
        uint32_t chunk;
        std::function<void(std::string&)> damage;
    } cases[] = {
        {"size not whole records", OBJS, [](std::string& d) { d.pop_back(); }},
        {"fewer than four records", OBJS, [](std::string& d) { d.resize(6 + 3 * 32); }},
        {"negative count", OBJS, [](std::string& d) { put16(d, 0, 0xFFFF); }},
        {"prototype beyond the array", OBJS,
         [&](std::string& d) { put16(d, objectField(5, 0), 4); }},
        {"parent of no store", OBJS, [&](std::string& d) { put16(d, objectField(5, 12), 0x7000); }},
        {"sibling loops to itself", OBJS, [&](std::string& d) { put16(d, objectField(5, 14), 5); }},
        {"on a chain of another parent", OBJS,
         [&](std::string& d) { put16(d, objectField(5, 12), 6); }},
        {"parent without the chain", OBJS,
         [&](std::string& d) { put16(d, objectField(4, 16), 0); }},
        {"chain through a limbo record", OBJS,
         [&](std::string& d) { put16(d, objectField(4, 16), 2); }},
        {"one record more than the store holds", OBJS,
         [](std::string& d) { growTo(d, kMostObjects + 1); }},
        {"world chunk short", WRLD, [](std::string& d) { d.resize(d.size() - 4); }},
        {"world chunk long", WRLD, [](std::string& d) { d += "xx"; }},
        {"current world not a world", WRLD, [](std::string& d) { put16(d, 0, 4); }},
        {"world size negative", WRLD, [](std::string& d) { put16(d, 2, 0x8000); }},
        {"map number beyond the maps", WRLD, [](std::string& d) { put16(d, 4, 1); }},
        {"map number negative", WRLD, [](std::string& d) { put16(d, 4, 0xFFFF); }},
        {"region anchor not an actor", AREG, [](std::string& d) { put16(d, 0, 5); }},
        {"regions short", AREG, [](std::string& d) { d.pop_back(); }},
    };
    for (const Case& c : cases) {
        Chunks chunks = good;
        c.damage(chunks[c.chunk]);
        writeFile("BAD.SAV", chunks);
        EXPECT_THROW(load("BAD.SAV"), SaveGameReadError) << c.what;
        // Put a sound state back for the next case.
        load(saveFileName(1));
    }
}

// A saved store takes as many records as the store holds, 0x7FFF (the row
// above refuses one more).
TEST_F(ObjectStateTest, ASavedStoreOfTheMostRecordsLoads) {
    save(1);
    Chunks chunks = chunksOf(saveFileName(1));
    // The header is not touched, so the new objectCount has to follow from the chunk's size: 32767
    // records of 32 bytes after the first 6.
    growTo(chunks[chunkId("OBJS")], kMostObjects);
    writeFile("MOST.SAV", chunks);
    ASSERT_NO_THROW(load("MOST.SAV"));
    EXPECT_EQ(objectCount, kMostObjects);
    EXPECT_EQ(obj(4)->childID, 5);
}

TEST_F(ObjectStateTest, ActorCountsMustMatchThePrototypes) {
    save(1);
    Chunks chunks = chunksOf(saveFileName(1));
    chunks[chunkId("ACNT")] = "\x01\x00";
    writeFile("BAD.SAV", chunks);
    EXPECT_THROW(load("BAD.SAV"), SaveGameReadError);
}

TEST_F(ObjectStateTest, HoldersInARingAreAReadError) {
    // The chest and the rock in it hold each other, on sound chains.
    obj(4)->unlinkFromParent();
    obj(4)->location = {0, 0, 1};
    // Now each parent agrees with its child chain, so checking single links finds nothing. Only
    // following the holders upward, 4 to 5 to 4, shows that no world is ever reached.
    obj(4)->linkIntoParent(5);
    save(1);
    writeFile("BAD.SAV", chunksOf(saveFileName(1)));
    EXPECT_THROW(load("BAD.SAV"), SaveGameReadError);
}

// A mapped world narrower than a sector has a size but no sectors; its
// size is saved all the same.
TEST_F(ObjectTest, AWorldNarrowerThanASectorKeepsItsSizeThroughASave) {
    ChunkFixture io;
    GameWorld* w = world();
    RMemFreeHandle(w->sectors);
    w->sectors = nullptr;
    w->sizeU = w->sizeV = 3 * 128;
    w->sectorArraySize = 0;
    const std::string saved = io.written(saveWorlds);
    // Low bytes first: current world 0xF000, size 0x0180 = 384, map number 0. The length is passed
    // because the text contains zero bytes.
    ASSERT_EQ(saved, std::string("\x00\xF0\x80\x01\x00\x00", 6));
    io.read(chunkId("WRLD"), saved, loadWorlds);
    EXPECT_EQ(world()->sizeU, 3 * 128);
    EXPECT_EQ(world()->sizeV, 3 * 128);
    EXPECT_EQ(world()->sectors, nullptr);
    EXPECT_EQ(io.written(saveWorlds), saved);
}

// With the heap full, the block for the chunk cannot be had: the error names
// the block, not the saved game.
TEST_F(ObjectTest, AWorldChunkWithoutRoomForItsBlockNamesTheBlock) {
    ChunkFixture io;
    std::vector<void*> hog;
    // Takes blocks until the heap returns null. No run of 1024 bytes is then left, so the 4096 for
    // the chunk cannot be found.
    while (void* block = RMemAllocPtr(1024, nullptr, "hog"))
        hog.push_back(block);
    EXPECT_THROW(io.read(chunkId("WRLD"), std::string(4096, '\0'), loadWorlds), EngineError);
    EXPECT_NE(std::string(MessageBufferText()).find("Unable to allocate world data buffer"),
              std::string::npos)
        << MessageBufferText();
    for (void* block : hog)
        RMemFreePtr(block);
}

// The two reserved words of a saved record are written as 0 and ignored
// when read.
TEST_F(ObjectStateTest, ReservedBytesOfSavedObjectsAreZeroAndIgnored) {
    obj(5)->reserved[0] = obj(5)->reserved[1] = 0xAB;
    save(1);
    Chunks chunks = chunksOf(saveFileName(1));
    // A reference, so that the edits below land in the map that writeFile() stores.
    std::string& objs = chunks[chunkId("OBJS")];
    // Record 5 starts at 6 + 160 = 166, which puts the reserved words at 168 and 196.
    const size_t record = 6 + 5 * 32u;
    for (size_t at : {record + 2, record + 3, record + 30, record + 31})
        EXPECT_EQ(objs[at], '\0') << at;
    obj(5)->reserved[0] = obj(5)->reserved[1] = 0;
    const Chunks clean = chunksOf(saveFileName(1));
    put16(objs, record + 2, 0x1234);
    put16(objs, record + 30, 0x5678);
    writeFile("ODD.SAV", chunks);
    cleanupObjects();
    cleanupWorlds();
    load("ODD.SAV");
    EXPECT_EQ(obj(5)->proto(), objectProto(0));
    EXPECT_EQ(obj(5)->reserved[0], 0);
    // Equal bytes here show that the odd words were dropped on loading and not carried into the
    // next save.
    save(2);
    EXPECT_EQ(chunksOf(saveFileName(2)), clean);
}
