/*
 * Checks the reader of resource files against bytes laid out by hand, so that a mistake shared by
 * the tools' writer and the reader cannot hide. handMadeFile gives a small valid file; the tests
 * for damaged files overwrite one field of it or cut it short, then expect a particular refusal.
 * Damage is met at different stages: when the file is opened, when a group is opened, or when a
 * resource is sought. The remaining tests cover external files, reading in pieces and the layout
 * of identifiers.
 */
#include "core/resources/resfile.h"

#include <dirent.h>

#include <cerrno>
#include <cstring>

#include "core/files/lebytes.h"
#include "tests/core/resfixture.h"

namespace {

constexpr RES_ID kGroupA = MAKE_ID('G', 'R', 'P', 'A');
constexpr RES_ID kGroupB = MAKE_ID('G', 'R', 'P', 'B');
constexpr RES_ID kHello = MAKE_ID('H', 'E', 'L', 'O');
constexpr RES_ID kWorld = MAKE_ID('W', 'R', 'L', 'D');
constexpr RES_ID kExternal = MAKE_ID('E', 'X', 'T', '1');
constexpr RES_ID kSprites = MAKE_ID('S', 'P', 'R', 0);

// Writes four bytes, lowest first, over what is there. If they would pass the end, the vector
// first grows, filled with zeros.
void put(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    if (bytes.size() < at + 4)
        bytes.resize(at + 4);
    putLE32(bytes.data() + at, value);
}

// An entry is 12 bytes: identifier, offset, size. Changing only the offset of the entry at 52
// therefore means writing at 56.
void putEntry(std::vector<uint8_t>& bytes, size_t at, RES_ID id, uint32_t offset, uint32_t size) {
    put(bytes, at, id);
    put(bytes, at + 4, offset);
    put(bytes, at + 8, size);
}

// A file laid out by hand after the format's tables:
//   12 "hello", 17 "world!", 23 the external-name record of "E.X",
//   28 the table of GRPA (3 entries), 64 the table of GRPB (3 entries),
//   100 G = 28, 104 the top directory (2 entries).
std::vector<uint8_t> handMadeFile() {
    std::vector<uint8_t> bytes = bytesOf("HRES");
    put(bytes, 4, 104);
    put(bytes, 8, 0xAB000018);  // 24 bytes; the top byte is ignored
    const std::string data = "helloworld!";
    bytes.insert(bytes.end(), data.begin(), data.end());
    // The record holds the name's length, 3 and a zero byte, then the name without a terminator.
    const uint8_t record[] = {3, 0, 'E', '.', 'X'};
    bytes.insert(bytes.end(), record, record + sizeof record);
    putEntry(bytes, 28, kHello, 12, 5);
    putEntry(bytes, 40, kWorld, 0x70000000 | 17, 6);  // bits 28-30 are ignored
    // The top bit marks an external resource. The offset then leads to the record with the file's
    // name, and the size, 4, is that of the data in that file.
    putEntry(bytes, 52, kExternal, 0x80000000 | 23, 4);
    putEntry(bytes, 64, numberedId(kSprites, 0), 12, 1);
    // An entry between the two sprites that belongs to no numbered family, so a count of the
    // family must pass over it and go on.
    putEntry(bytes, 76, 0xFFFFFFFF, 0, 0);
    putEntry(bytes, 88, numberedId(kSprites, 7), 13, 2);
    put(bytes, 100, 28);
    putEntry(bytes, 104, kGroupA, 28, 36);
    putEntry(bytes, 116, kGroupB, 64, 36);
    return bytes;
}

// The count includes "." and ".." and the descriptor opendir itself uses. These are the same at
// each call, so only differences between two counts mean anything.
int openDescriptors() {
    int count = 0;
    if (DIR* fds = opendir("/proc/self/fd")) {
        while (readdir(fds))
            ++count;
        closedir(fds);
    }
    return count;
}

using ResourceFileTest = ResourceTest;

}  // namespace

TEST_F(ResourceFileTest, AFileLaidOutByHandReadsAsTheFormatSays) {
    dir.write("E.X", "ext!");
    auto file = openBytes(handMadeFile());
    ASSERT_TRUE(file->valid());
    EXPECT_EQ(file->entryCount(), 2);

    Group a = openGroup(*file, kGroupA);
    EXPECT_EQ(a->entryCount(), 3);
    EXPECT_EQ(a->groupId(), kGroupA);
    EXPECT_EQ(a->size(kHello), 5);
    EXPECT_EQ(a->size(MAKE_ID('N', 'O', 'N', 'E')), 0);
    char buffer[8] = {};
    // A size of -1 reads the whole resource; a smaller one, such as the 3 below, reads just its
    // beginning.
    ASSERT_TRUE(a->readResource(kWorld, buffer, -1));
    EXPECT_EQ(textOf(buffer, 6), "world!");
    ASSERT_TRUE(a->readResource(kHello, buffer, 3));
    EXPECT_EQ(textOf(buffer, 3), "hel");
    ASSERT_TRUE(a->readResource(kExternal, buffer, -1));
    EXPECT_EQ(textOf(buffer, 4), "ext!");
    EXPECT_FALSE(a->readResource(MAKE_ID('N', 'O', 'N', 'E'), buffer, -1));

    // Members of a numbered family share their low three bytes.
    Group b = openGroup(*file, kGroupB);
    // Number 200 is not in the group; only its low three bytes are compared, which matches numbers
    // 0 and 7.
    EXPECT_EQ(b->countPrefix(numberedId(kSprites, 200)), 2);
    ASSERT_TRUE(b->readResource(numberedId(kSprites, 7), buffer, -1));
    // Sprite 7 lies at offset 13 with size 2, inside "hello", hence "el".
    EXPECT_EQ(textOf(buffer, 2), "el");

    EXPECT_THROW(file->openGroup(MAKE_ID('G', 'R', 'P', 'C'), "absent"), EngineError);
    EXPECT_EQ(engineMessage(), "Error accessing resource group.\n");
}

TEST_F(ResourceFileTest, HeadersThatDoNotFitTheFileLeaveItInvalid) {
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    } cases[] = {
        {"magic", 0, 0x48524553},  // "SERH"
        {"directory offset before G's word", 4, 8},
        {"directory size not whole entries", 8, 23},
        {"directory of more than 32,767 entries", 8, 0x00FFFFF0},
        {"group tables before the data", 100, 4},
        {"group tables past the directory", 100, 101},
    };
    // Each case damages a fresh copy in one field. The constructor must not throw here, unlike for
    // a file that ends too soon: the object exists but reports itself invalid.
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = handMadeFile();
        put(bytes, c.at, c.value);
        std::unique_ptr<ResourceFile> file;
        EXPECT_NO_THROW(file = openBytes(bytes)) << c.what;
        EXPECT_FALSE(file && file->valid()) << c.what;
        // Nothing can be had from an invalid file.
        EXPECT_THROW(file->openGroup(kGroupA, "x"), EngineError) << c.what;
    }

    // A missing file cannot be opened.
    try {
        ResourceFile missing("NONE.HRS", nullptr, "x");
        ADD_FAILURE();
    } catch (const GameError& error) {
        EXPECT_EQ(error.code, 22);
        EXPECT_STREQ(error.detail, "opening file 'NONE.HRS'");
    }
}

// A file that ends before the bytes its header names, cut anywhere or with a
// directory placed past its end, opened but could not be read: "A program
// file could not be read", with no library error, for none was met.
TEST_F(ResourceFileTest, AFileEndingBeforeItsDirectoryCannotBeRead) {
    const std::vector<uint8_t> whole = handMadeFile();
    // The directory starts at 104 and has two entries of 12 bytes, so the file ends at 128. The
    // lengths in the cases below rest on this.
    ASSERT_EQ(whole.size(), 128u);
    ASSERT_TRUE(openBytes(whole)->valid());
    struct Case {
        const char* what;
        size_t length;
        size_t at = 0;
        uint32_t value = 0;
    };
    // Where a case gives a position, that header word is changed as well. Offset 0xFFFFFFF0 plus
    // 24 wraps to 8 in 32 bits, which would look inside the file; a directory of 36 bytes at 104
    // would need 140.
    const Case cases[] = {
        {"empty", 0},
        {"in the magic", 3},
        {"in the header", 8},
        {"header alone", 12},
        {"in the data", 20},
        {"in the group tables", 64},
        {"before G's word", 100},
        {"at the directory", 104},
        {"in the directory", 116},
        {"one byte short", 127},
        {"directory past the end", 128, 4, 120},  // 120 + 24 > 128
        {"directory offset wraps", 128, 4, 0xFFFFFFF0},
        {"directory larger than the file", 128, 8, 36},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = whole;
        // Position 0 means no change. The cut comes after the change, since put could otherwise
        // make the file longer again.
        if (c.at)
            put(bytes, c.at, c.value);
        bytes.resize(c.length);
        // The stale number must be cleared by the failing read, or the message would blame an
        // error that did not occur.
        setLibraryErrorNumber(ENOENT);  // left over from an earlier call
        try {
            openBytes(bytes);
            ADD_FAILURE() << c.what;
        } catch (const GameError& error) {
            EXPECT_EQ(error.code, 29) << c.what;
            EXPECT_STREQ(error.detail, "reading a program file") << c.what;
            EXPECT_EQ(libraryErrorNumber(), 0) << c.what;
        }
    }
}

TEST_F(ResourceFileTest, GroupTablesOutsideTheGroupTablesCannotBeOpened) {
    struct Case {
        const char* what;
        uint32_t offset;
        uint32_t size;
    } cases[] = {
        {"before G", 16, 12},
        {"over G's word", 64, 48},
        {"wrapping", 0x0FFFFFFF, 0x00FFFFFF},
        {"part of an entry", 28, 13},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = handMadeFile();
        // Only the directory entry of GRPA is spoiled. The file stays valid and GRPB still opens,
        // since a group's table is checked when that group is opened.
        putEntry(bytes, 104, kGroupA, c.offset, c.size);
        auto file = openBytes(bytes);
        ASSERT_TRUE(file->valid()) << c.what;
        EXPECT_THROW(file->openGroup(kGroupA, "x"), EngineError) << c.what;
        EXPECT_NO_THROW(openGroup(*file, kGroupB)) << c.what;
    }
}

TEST_F(ResourceFileTest, ResourcesBeyondTheFileAreRefusedBeforeAnyRead) {
    std::vector<uint8_t> bytes = handMadeFile();
    putEntry(bytes, 28, kHello, 120, 9);                  // runs past the end (128)
    putEntry(bytes, 40, kWorld, 0x0FFFFFFF, 0x00FFFFFF);  // far beyond it
    // One byte is left at 127, too few for even the length of the name. This fails as a read
    // error, 29, and not as the 28 of data placed beyond the file.
    put(bytes, 56, 0x80000000 | 127);                     // name record cut short
    auto file = openBytes(bytes);
    Group a = openGroup(*file, kGroupA);
    for (RES_ID id : {kHello, kWorld}) {
        try {
            a->seek(id);
            ADD_FAILURE();
        } catch (const GameError& error) {
            EXPECT_EQ(error.code, 28);
        }
        EXPECT_THROW(a->load(id, "x"), GameError);
        // A refused load must leave no handle in the entry's slot.
        EXPECT_EQ(a->slot(id == kHello ? 0 : 1), nullptr);
    }
    try {
        a->seek(kExternal);
        ADD_FAILURE();
    } catch (const GameError& error) {
        EXPECT_EQ(error.code, 29);
    }
}

TEST_F(ResourceFileTest, ExternalResourcesOpenOnlyBelowThePrefix) {
    dir.write("E.X", "ext!");
    std::filesystem::create_directory("SUB");
    dir.write("SUB/E.X", "sub!");
    const int before = openDescriptors();
    {
        auto file = openBytes(handMadeFile());
        Group a = openGroup(*file, kGroupA);
        ASSERT_TRUE(a->seek(kExternal));
        // The bytes are read with read: nothing is streamed from the file.
        EXPECT_TRUE(a->atEnd());
        char buffer[4];
        EXPECT_EQ(a->readWithRetry(buffer, 4), 0);
        EXPECT_TRUE(a->read(buffer, 4));
        EXPECT_EQ(textOf(buffer, 4), "ext!");
        // One descriptor is the resource file's and the other the external file's, which seek
        // opened. finishRead closes only the second.
        EXPECT_EQ(openDescriptors(), before + 2);
        a->finishRead();
        EXPECT_EQ(openDescriptors(), before + 1);
    }
    EXPECT_EQ(openDescriptors(), before);

    struct Case {
        const char* name;
        bool opens;
    } cases[] = {
        {"E.X", true},       {"sub\\e.x", true}, {"..\\E.X", false}, {"SUB\\..\\E.X", false},
        {"\\etc\\x", false}, {"C:E.X", false},   {"GONE.X", false},  {"", false},
    };
    for (const Case& c : cases) {
        HresWriter writer;
        writer.addGroup(kGroupA);
        writer.addExternal(kExternal, c.name, 4);
        auto file = open(writer);
        Group a = openGroup(*file, kGroupA);
        if (c.opens) {
            EXPECT_TRUE(a->seek(kExternal)) << c.name;
            a->finishRead();
            continue;
        }
        try {
            a->seek(kExternal);
            ADD_FAILURE() << c.name;
        } catch (const GameError& error) {
            EXPECT_EQ(error.code, 22) << c.name;
            // The message shows the prefix followed by the name as stored, also when that name is
            // empty.
            EXPECT_EQ(std::string(error.detail), std::string("opening file '.\\") + c.name + "'");
        }
    }
}

TEST_F(ResourceFileTest, ReadWithRetryStreamsTheCurrentResourceInPieces) {
    HresWriter writer;
    writer.addGroup(kGroupA);
    writer.addResource(kHello, bytesOf("0123456789"));
    writer.addResource(kWorld, bytesOf("abc"));
    auto file = open(writer);
    Group a = openGroup(*file, kGroupA);
    ASSERT_TRUE(a->seek(kHello));
    char buffer[16] = {};
    EXPECT_EQ(a->readWithRetry(buffer, 4), 4);
    EXPECT_TRUE(a->skip(2));
    // Four digits were read and two skipped, so 16 are asked for but only "6789" remain. The
    // result is the number of bytes delivered.
    EXPECT_EQ(a->readWithRetry(buffer + 4, 16), 4);  // only what is left
    EXPECT_EQ(textOf(buffer, 8), "01236789");
    EXPECT_TRUE(a->atEnd());
    EXPECT_EQ(a->readWithRetry(buffer, 4), 0);

    // The position is kept by the context: another read of the same file in
    // between does not disturb it.
    ASSERT_TRUE(a->seek(kHello));
    EXPECT_EQ(a->readWithRetry(buffer, 3), 3);
    Group again = openGroup(*file, kGroupA);
    EXPECT_TRUE(again->readResource(kWorld, buffer + 3, -1));
    // The first context goes on at its own position, 3, although the second has moved about in the
    // same file.
    EXPECT_EQ(a->readWithRetry(buffer + 3, 3), 3);
    EXPECT_EQ(textOf(buffer, 6), "012345");
}

TEST(ResourceIdTest, IdentifiersAreFourCharactersFirstInTheLowestByte) {
    // 'T' is 0x54 and lands in the lowest byte, 'E' is 0x45 and lands in the highest.
    EXPECT_EQ(MAKE_ID('T', 'I', 'L', 'E'), 0x454C4954u);
    // The number replaces the fourth character, whatever it was.
    EXPECT_EQ(numberedId(MAKE_ID('M', 'A', 'P', 'x'), 3), MAKE_ID('M', 'A', 'P', 3));
    EXPECT_STREQ(resIdText(MAKE_ID('I', 'M', 'P', 'O')).data(), "IMPO");
    // Always exactly four characters and a terminator.
    const auto text = resIdText(numberedId(MAKE_ID('S', 'P', 'R', 0), 'Z'));
    EXPECT_EQ(std::string(text.data(), 5), std::string("SPRZ\0", 5));
}
