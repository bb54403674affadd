/*
 * Checks the save game format byte for byte, and what becomes of a slot when reading or saving
 * goes wrong. A `SaveGameWriter` takes chunks and replaces the slot's file only on `commit`; a
 * `SaveGameReader` then walks them with `seekFirstChunk` and `seekNextChunk`. The fixture points
 * the global saves folder at a temporary directory and catches error text in a scripted console.
 * Damaged files come from `SaveFileBuilder`, as the writer refuses to make them.
 */
#include "core/files/savefile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "core/errors/errors.h"
#include "core/files/settings.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/screen/scripted_console.h"
#include "tools/lib/world/savebuilder.h"

namespace {

class SaveFileTest : public ::testing::Test {
protected:
    // The settings are global and `SlotFileNames` changes the folder, so it is set again before
    // each test. The name ends in a backslash, as `readSettings` leaves it.
    void SetUp() override { setSaves(".\\"); }
    static void setSaves(const char* folder) {
        std::snprintf(settings.saves, sizeof settings.saves, "%s", folder);
    }
    // A complete save of one chunk.
    static void save(int16_t slot, const char* description, const std::string& data) {
        SaveGameWriter writer(slot, description);
        writer.putChunk(chunkId("DATA"), data.data(), uint32_t(data.size()));
        // Without this call the slot would keep its earlier contents.
        writer.commit();
    }
    // Reads every chunk whole; the identifiers and data seen.
    static std::string readAll(SaveGameReader& reader) {
        std::string seen;
        uint32_t id, size;
        for (bool more = reader.seekFirstChunk(id, size); more;
             more = reader.seekNextChunk(id, size)) {
            std::string data(size, '\0');
            EXPECT_EQ(reader.read(data.data(), size), size);
            // The identifier goes in as its four little-endian bytes, so a chunk "AAAA" holding
            // "1234" reads as "AAAA1234".
            seen += le32(id) + data;
        }
        return seen;
    }

    // Walks the chunks without reading any.
    static void skipAll(SaveGameReader& reader) {
        uint32_t id, size;
        // The body does the advancing, and no data is read, so any damage has to be noticed by the
        // seeks themselves.
        for (bool more = reader.seekFirstChunk(id, size); more;)
            more = reader.seekNextChunk(id, size);
    }

    // Saves are flushed to their medium; in memory that costs nothing.
    ScopedTempDir dir{ScopedTempDir::Storage::kMemory};
    ScriptedConsole console;
};

// Slot numbers are padded with zeros to three digits: 7 gives 007 and 12 gives 012.
TEST_F(SaveFileTest, SlotFileNames) {
    EXPECT_EQ(saveFileName(7), ".\\007.SAV");
    EXPECT_EQ(saveFileName(999), ".\\999.SAV");
    setSaves("SAVES\\");
    EXPECT_EQ(saveFileName(12), "SAVES\\012.SAV");
    // The saves folder is matched without regard to case.
    std::filesystem::create_directory("saves");
    save(12, "", "x");
    EXPECT_TRUE(std::filesystem::exists("saves/012.SAV"));
}

TEST_F(SaveFileTest, HeaderHoldsMagicAndAtMost39CharactersOfDescription) {
    const std::string long50(50, 'd');
    const struct Case {
        std::string description, stored;
    } cases[] = {
        {"Before the bridge", "Before the bridge"},
        {"", ""},
        {long50, long50.substr(0, 39)},
    };
    for (const Case& c : cases) {
        save(3, c.description.c_str(), "");
        const std::string file = dir.read("003.SAV");
        // The 128-byte header is followed by one empty chunk, which is just its 4-byte identifier
        // and 4-byte size.
        ASSERT_EQ(file.size(), 128u + 8u);
        // Padding the expected text with zeros checks the unused header bytes too. For the
        // 50-character description, 4 + 39 = 43 bytes are used and the other 85 must be zero.
        std::string expected = "QZV2" + c.stored;
        expected.resize(128, '\0');
        EXPECT_EQ(file.substr(0, 128), expected);
        SaveGameReader reader(3);
        EXPECT_EQ(reader.description(), c.stored);
    }
}

TEST_F(SaveFileTest, ChunksAreFramedAndReadsStayInsideTheirChunk) {
    {
        SaveGameWriter writer(5, "framing");
        writer.putChunk(chunkId("TIME"), "abcd", 4);
        writer.putChunk(chunkId("ZERO"), nullptr, 0);
        // The size is declared before the data, which may then come in pieces. After "123" there
        // is room for 3 of the 6 bytes offered next, and the return value tells how many were
        // taken.
        writer.beginChunk(chunkId("PART"), 6);
        EXPECT_EQ(writer.write("123", 3), 3u);
        EXPECT_EQ(writer.write("456789", 6), 3u) << "bytes past the declared size are not written";
        writer.commit();
    }
    // Chunks follow one another without padding: identifier, little-endian size, data.
    EXPECT_EQ(dir.read("005.SAV").substr(128),
              "TIME" + le32(4) + "abcd" + "ZERO" + le32(0) + "PART" + le32(6) + "123456");

    SaveGameReader reader(5);
    uint32_t id, size;
    char buffer[16] = {};
    ASSERT_TRUE(reader.seekFirstChunk(id, size));
    EXPECT_EQ(id, chunkId("TIME"));
    EXPECT_EQ(reader.read(buffer, 2), 2u);
    ASSERT_TRUE(reader.seekNextChunk(id, size)) << "the unread rest is skipped";
    EXPECT_EQ(id, chunkId("ZERO"));
    EXPECT_EQ(size, 0u);
    // The chunk is empty, so the read gives nothing rather than running on into "PART".
    EXPECT_EQ(reader.read(buffer, 4), 0u);
    ASSERT_TRUE(reader.seekNextChunk(id, size));
    EXPECT_EQ(reader.getChunkSize(), 6u);
    EXPECT_EQ(reader.read(buffer, sizeof buffer), 6u);
    EXPECT_EQ(std::string(buffer, 6), "123456");
    // A file ending exactly after a chunk is a normal end, reported by false and not by an
    // exception.
    EXPECT_FALSE(reader.seekNextChunk(id, size));
}

TEST_F(SaveFileTest, HeaderAloneHasNoChunks) {
    dir.write("000.SAV", SaveFileBuilder("empty").bytes());
    SaveGameReader reader(0);
    uint32_t id, size;
    EXPECT_FALSE(reader.seekFirstChunk(id, size));
}

TEST_F(SaveFileTest, DamagedFilesFailToRead) {
    // The whole file is 128 + 12 + 12 = 152 bytes, each chunk being 8 bytes of header and 4 of
    // data. Cutting at 145 leaves 5 bytes of the second chunk's header; cutting at 151 loses the
    // last data byte. The 4 GB size would wrap round if added to a 32-bit position: 136 +
    // 0xFFFFFFFF gives 135, which looks like a place inside the file.
    const SaveFileBuilder whole =
        SaveFileBuilder("x").chunk(chunkId("AAAA"), "1234").chunk(chunkId("BBBB"), "5678");
    const struct Case {
        const char* what;
        std::string file;
        const char* text;
    } cases[] = {
        {"missing", "", "Cannot open save game file \".\\000.SAV\""},
        {"short header", whole.cutTo(100), "Error reading save game header: \".\\000.SAV\""},
        {"cut in a chunk header", whole.cutTo(128 + 12 + 5), "Error reading save game data"},
        {"cut in the last chunk's data", whole.cutTo(whole.bytes().size() - 1),
         "Error reading save game data"},
        {"size past the end", SaveFileBuilder().chunkDeclaring(chunkId("AAAA"), 100, "12").bytes(),
         "Error reading save game data"},
        {"size of 4 GB", SaveFileBuilder().chunkDeclaring(chunkId("AAAA"), 0xFFFFFFFF, "").bytes(),
         "Error reading save game data"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("000.SAV");
        // An empty string stands for no file at all, which is why the previous case's file is
        // removed first.
        if (!c.file.empty())
            dir.write("000.SAV", c.file);
        console.clearText();
        // Walking the chunks without reading them: damage in a chunk that
        // nobody reads is found too.
        EXPECT_THROW(
            {
                SaveGameReader reader(0);
                skipAll(reader);
            },
            SaveGameReadError)
            << c.what;
        EXPECT_EQ(console.text(), c.text) << c.what;
    }
    // The uncut file reads to its end, so the failures above come from the damage and not from the
    // builder.
    dir.write("000.SAV", whole.bytes());
    SaveGameReader reader(0);
    EXPECT_EQ(readAll(reader), "AAAA1234BBBB5678");
}

TEST_F(SaveFileTest, ChunkLeftShortFailsTheSave) {
    save(4, "old", "old data");
    {
        SaveGameWriter writer(4, "new");
        writer.beginChunk(chunkId("PART"), 10);
        writer.write("12345", 5);
        // Only 5 of the 10 declared bytes were written. Starting another chunk fails, and so does
        // the commit after it, so swallowing the first error cannot put a broken file in the slot.
        EXPECT_THROW(writer.putChunk(chunkId("NEXT"), "x", 1), EngineError);
        EXPECT_THROW(writer.commit(), EngineError);
    }
    SaveGameReader reader(4);
    EXPECT_EQ(reader.description(), "old");
}

// The new save is built in 004.TMP, so spoiling that name makes the save fail. Writes to /dev/full
// fail for lack of space, and a folder of that name cannot be opened as a file.
TEST_F(SaveFileTest, FailedSaveKeepsTheSlotsPreviousSave) {
    const struct Case {
        const char* what;
        std::function<void()> spoil;  // prepares the failure
        bool commit;                  // the save runs to its end
    } cases[] = {
        {"a chunk writer fails", [] {}, false},
        {"the disc is full", [] { std::filesystem::create_symlink("/dev/full", "004.TMP"); }, true},
        {"the file cannot be made", [] { std::filesystem::create_directory("004.TMP"); }, true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all("004.SAV");
        std::filesystem::remove_all("004.TMP");
        save(4, "old", "old data");
        const std::string old = dir.read("004.SAV");
        // The good save must come first, as it would itself fail on the spoilt 004.TMP.
        c.spoil();
        EXPECT_ANY_THROW({
            SaveGameWriter writer(4, "new");
            writer.putChunk(chunkId("DATA"), "new data", 8);
            if (!c.commit)
                throw EngineError("a chunk writer failed");
            writer.commit();
        }) << c.what;
        EXPECT_EQ(dir.read("004.SAV"), old) << c.what;
        std::filesystem::remove("004.TMP");  // the symlink or folder the test made
        EXPECT_FALSE(std::filesystem::exists("004.TMP")) << c.what;
    }

    // A slot that cannot be replaced fails the save, and no file is left.
    std::filesystem::remove("004.SAV");
    // A folder with something in it cannot be replaced by a file, so the failure comes only at the
    // last step of the commit.
    std::filesystem::create_directories("004.SAV/keep");
    SaveGameWriter writer(4, "new");
    console.clearText();
    EXPECT_THROW(writer.commit(), SaveGameWriteError);
    EXPECT_EQ(console.text(), "Cannot create save game file \".\\004.SAV\"");
    // The writer is still alive here, so the failed commit itself has to remove the temporary
    // file, not the destructor.
    EXPECT_FALSE(std::filesystem::exists("004.TMP"));
}

}  // namespace
