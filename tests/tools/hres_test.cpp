// The packer and the lister: a description packed and listed back through
// the engine's reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/support/process/tempdir.h"
#include "tools/lib/resources/hresdesc.h"
#include "tools/lib/resources/hreslist.h"
#include "tools/lib/resources/residtext.h"
#include "tools/lib/toolheap.h"

namespace {

// A refused file puts the lister's own message into the failure, and the caller still gets
// whatever was listed before it.
std::string list(const std::string& path) {
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_TRUE(listResourceFile(path, out, errors)) << errors.str();
    return out.str();
}

// The message of the HresError that packing throws, or an empty string when it succeeds. The
// folder is new for each call and holds only d.txt, so a file that a description names beside it
// is missing.
std::string packError(const std::string& description) {
    ScopedTempDir dir;
    dir.write("d.txt", description);
    try {
        packResourceFile("d.txt", "OUT.HRS");
    } catch (const HresError& error) {
        return error.what();
    }
    return "";
}

}  // namespace

// A space is written \x20 and a backslash is doubled; bytes such as 1 and 0xFF become \x and two
// hex digits. The last case ors 0xFF into the top byte, which is the identifier's fourth
// character.
TEST(ResIdTextTest, IdentifiersReadBackAsWritten) {
    struct Case {
        RES_ID id;
        const char* text;
    } cases[] = {
        {MAKE_ID('T', 'I', 'L', 'E'), "TILE"},
        {MAKE_ID('M', 'A', 'P', 1), "MAP\\x01"},
        {MAKE_ID('_', 'E', 'X', 'P'), "_EXP"},
        {MAKE_ID('A', ' ', '\\', 0) | 0xFF000000u, "A\\x20\\\\\\xFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatResId(c.id), c.text);
        EXPECT_EQ(parseResId(c.text), c.id) << c.text;
    }
    // Empty, too short, too long, one hex digit instead of two, an unknown escape, and a backslash
    // with nothing after it.
    for (const char* bad : {"", "ABC", "ABCDE", "AB\\x1", "AB\\q12", "ABC\\"})
        EXPECT_EQ(parseResId(bad), std::nullopt) << bad;
}

TEST(ResourcePackTest, ADescriptionPacksAndListsBackThroughTheReader) {
    ScopedTempDir dir;
    // Made before list() goes through the engine's reader; the tests that only pack do without a
    // heap.
    ToolHeap heap(1u << 20);
    // The lengths give the offsets below: image.bin's 10 bytes run from 12 to 22 and the 3 of IMPO
    // to 25. For voice.raw the size listed is the file's, 6, but the offset is that of its name
    // record. At 12 bytes a table entry, TILE's two fill 36 to 60 and VOIC's one 60 to 72.
    dir.write("image.bin", "0123456789");
    dir.write("voice.raw", "spoken");
    dir.write("d.txt",
              "# two groups\n"
              "group TILE\n"
              "  data MAP\\x00 image.bin\n"
              "  bytes IMPO 0100 ff\n"
              "\n"
              "group VOIC\n"
              "  external VOC\\x01 \"V 001.RAW\" voice.raw\n"
              "group EMPT\n");
    packResourceFile("d.txt", "OUT.HRS");
    // Data from 12, the name record at 25, the group tables from 36 and the
    // top directory after G's word at 72.
    EXPECT_EQ(list("OUT.HRS"),
              "OUT.HRS: 3 groups\n"
              "group TILE offset 36 size 24\n"
              "  MAP\\x00 offset 12 size 10\n"
              "  IMPO offset 22 size 3\n"
              "group VOIC offset 60 size 12\n"
              "  VOC\\x01 offset 25 size 6 external V 001.RAW\n"
              "group EMPT offset 72 size 0\n");
}

TEST(ResourcePackTest, MistakesInADescriptionNameTheLine) {
    struct Case {
        const char* description;
        const char* error;
    } cases[] = {
        {"bytes IMPO 00\n", "d.txt:1: resource IMPO comes before any group"},
        {"group TILE\n\nbytes IMP 00\n", "d.txt:3: \"IMP\" is not a four-character identifier"},
        {"group TILE\nbytes IMPO 0g\n", "d.txt:2: \"0g\" is not hexadecimal bytes"},
        {"group TILE\ndata IMPO none.bin\n", "d.txt:2: none.bin: cannot read the resource"},
        {"group TILE\ndata IMPO .\n", "d.txt:2: .: the resource is a folder"},
        {"group TILE\ndata IMPO /dev/zero\n",
         "d.txt:2: /dev/zero: the resource is larger than 16777215 bytes"},
        {"group TILE\nexternal IMPO\n", "d.txt:2: expected \"external <id> <name> <file>\""},
        // External names the engine would refuse to open.
        {"group VOIC\nexternal VOC1 /V001.RAW voice.raw\n",
         "d.txt:2: the external name \"/V001.RAW\" does not stay below its folder"},
        {"group VOIC\nexternal VOC1 ..\\V001.RAW voice.raw\n",
         "d.txt:2: the external name \"..\\V001.RAW\" does not stay below its folder"},
        {"group VOIC\nexternal VOC1 voices/../../V001.RAW voice.raw\n",
         "d.txt:2: the external name \"voices/../../V001.RAW\" does not stay below its folder"},
        {"group VOIC\nexternal VOC1 C:V001.RAW voice.raw\n",
         "d.txt:2: the external name \"C:V001.RAW\" does not stay below its folder"},
        {"group VOIC\nexternal VOC1 \"\" voice.raw\n",
         "d.txt:2: the external name \"\" does not stay below its folder"},
        {"grope TILE\n", "d.txt:1: unknown line \"grope\""},
        {"group \"TILE\n", "d.txt:1: a quote is not closed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(packError(c.description), c.error);
}

// The description's own limit is 2^24 bytes, one more than a resource may have.
TEST(ResourcePackTest, ADescriptionThatIsNoTextFileWritesNothing) {
    ScopedTempDir dir;
    const struct {
        const char* path;
        const char* error;
    } cases[] = {
        {".", ".: the description is a folder"},
        {"/dev/zero", "/dev/zero: the description is larger than 16777216 bytes"},
    };
    for (const auto& c : cases) {
        try {
            packResourceFile(c.path, "OUT.HRS");
            ADD_FAILURE() << c.path;
        } catch (const HresError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
        EXPECT_FALSE(std::filesystem::exists("OUT.HRS"));
    }
}

// Beginning with HRES does not make a resource file: the lister returns false and names the file
// on the error stream.
TEST(ResourceListTest, FilesTheReaderRefusesAreReported) {
    ScopedTempDir dir;
    ToolHeap heap(1u << 20);
    dir.write("BAD.HRS", "HRES but nothing more fits");
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_FALSE(listResourceFile("BAD.HRS", out, errors));
    EXPECT_EQ(errors.str(), "BAD.HRS: not a resource file\n");
}
