// The world lister: the small world listed through the engine's map
// readers, found as the game finds its imagery file, and damaged worlds
// that give the engine's error text and no listing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "tests/support/process/tempdir.h"
#include "tests/tools/worldfixture.h"
#include "tools/lib/toolheap.h"
#include "tools/lib/world/worldlister.h"
#include "tools/lib/world/worldsource.h"
#include "tools/lib/world/worldwriter.h"

namespace {

struct Listing {
    bool listed;
    std::string out;
    // May hold text although `listed` is true, as with the note on a world without objects.
    std::string errors;
};

// Without a place the lister gives a line for each map, with one a single metatile's stack. Both
// texts are returned whatever the result, so a test can read the errors of a refused listing.
Listing list(const std::string& folder, std::optional<MetaTilePlace> place = {}) {
    std::ostringstream out;
    std::ostringstream errors;
    const bool listed = listWorld(folder, place, out, errors);
    return {listed, out.str(), errors.str()};
}

// The small world with a change, written as data/QZVIMAGE.HRS.
void writeChangedWorld(const std::function<void(WorldData&)>& change) {
    writeTestPictures("pics");
    std::ofstream("world.txt") << kSmallWorldSource;
    // Read afresh at each call, so one case's damage does not carry over to the next. The change
    // comes after the reading, so the source text stays as it is.
    WorldData world = readWorldSource("world.txt", "pics");
    change(world);
    HresWriter writer;
    addTileGroup(writer, world);
    std::filesystem::create_directory("data");
    writer.write("data/QZVIMAGE.HRS");
}

}  // namespace

TEST(WorldListTest, TheSmallWorldListsItsMapsAndAMetaTilesStack) {
    ScopedTempDir dir;
    ToolHeap heap(8u << 20);
    buildSmallWorld();
    std::filesystem::create_directory("data");
    std::filesystem::rename("world.hrs", "data/QZVIMAGE.HRS");

    // The seven active items are field's two groups, door and trigger, and its five instances;
    // hall has neither.
    Listing listing = list("data");
    EXPECT_TRUE(listing.listed) << listing.errors;
    EXPECT_EQ(listing.out,
              ".\\QZVIMAGE.HRS: 2 maps\n"
              "map 0: size 2, edge mode 2, 2 metatiles, 2 platforms, 7 active items\n"
              "map 1: size 1, edge mode 0, 2 metatiles, 1 platforms, 0 active items\n");

    // Cell (0, 1) of field's grid is `wood`, with the layers `-,ground,-,roof`: only layers 1 and
    // 3 are filled, so only they are listed.
    listing = list("data", MetaTilePlace{0, 0, 1});
    EXPECT_TRUE(listing.listed) << listing.errors;
    const std::string empty =
        " 0000:00:0 0000:00:0 0000:00:0 0000:00:0 0000:00:0 0000:00:0 "
        "0000:00:0 0000:00:0\n";
    std::string grass;
    for (int v = 0; v < 8; ++v)
        grass += " 0001:00:0";
    // An entry reads tile, flags, height. Grass, the first tile declared, lists as 0001 and pond,
    // the fourth, as 0004.
    std::string expected =
        ".\\QZVIMAGE.HRS: map 0 metatile (0, 1): metatile 1, ambient sound 0\n"
        "layer 1: platform 0, height 0, flags 0x8000, roof 0\n"
        "  u 0:" +
        grass + "\n  u 1:" + grass +
        "\n"
        "  u 2: 0001:00:0 0001:00:0 0004:00:0 0001:00:0 0001:00:0 0001:00:0 "
        "0001:00:0 0001:00:0\n";
    for (int u = 3; u < 7; ++u)
        expected += "  u " + std::to_string(u) + ":" + grass + "\n";
    // `W` is `wall@8!08` and lists as 0800:08:8: the first tile after `bank 2`, the value after
    // `!`, the height after `@`. `slope` comes next in the bank, as 0801, and `.` gives an entry
    // of zeros.
    expected +=
        "  u 7: 0001:00:0 0001:00:0 0001:00:0 0800:08:8 0000:01:8 0000:11:8 0000:00:0 "
        "0801:00:0\n"
        "layer 3: platform 1, height 48, flags 0x8007, roof 7\n";
    for (int u = 0; u < 7; ++u)
        expected += "  u " + std::to_string(u) + ":" + empty;
    expected +=
        "  u 7: 0000:00:0 0001:01:0 0000:00:0 0000:00:0 0000:00:0 0000:00:0 0000:00:0 "
        "0000:00:0\n";
    EXPECT_EQ(listing.out, expected);

    // Outside the map the game shows metatile 1; a map the world lacks is
    // refused.
    listing = list("data", MetaTilePlace{1, -1, 5});
    // Compares the first line alone, 68 characters with its newline. Metatile 1 of hall is
    // `outside`, which its grid does not use.
    EXPECT_EQ(listing.out.substr(0, 68),
              ".\\QZVIMAGE.HRS: map 1 metatile (-1, 5): metatile 1, ambient sound 0\n");
    listing = list("data", MetaTilePlace{2, 0, 0});
    EXPECT_FALSE(listing.listed);
    EXPECT_EQ(listing.errors, "the world has no map 2\n");
}

// An object file without prototypes, objects or actors, as a world without
// them has: the world is listed as without the file, and a note says why
// there are no objects.
TEST(WorldListTest, AnObjectFileWithoutPrototypesOrObjectsListsTheWorldWithANote) {
    ScopedTempDir dir;
    ToolHeap heap(8u << 20);
    buildSmallWorld();
    std::filesystem::create_directory("data");
    std::filesystem::rename("world.hrs", "data/QZVIMAGE.HRS");
    // Listed before there is an object file, to get the text that the later listings must match.
    const Listing alone = list("data");
    ASSERT_TRUE(alone.listed) << alone.errors;
    EXPECT_EQ(alone.errors, "");

    const std::vector<uint8_t> imports(20, 0);
    for (const bool withImports : {false, true}) {
        // A new writer each round keeps the rounds apart: the first file has a bare LIST group,
        // the second a LIST group with one IMPO resource. Both go to the same path.
        HresWriter writer;
        writer.addGroup(MAKE_ID('L', 'I', 'S', 'T'));
        if (withImports)
            writer.addResource(MAKE_ID('I', 'M', 'P', 'O'), imports);
        writer.write("data/QZV.HRS");
        const Listing listing = list("data");
        EXPECT_TRUE(listing.listed) << listing.errors;
        EXPECT_EQ(listing.out, alone.out);
        EXPECT_EQ(listing.errors,
                  ".\\QZV.HRS holds no prototypes or objects: the world has none\n");
    }
}

TEST(WorldListTest, TheImageryFileIsFoundWhereTheSettingsSay) {
    ScopedTempDir dir;
    ToolHeap heap(8u << 20);
    buildSmallWorld();
    std::filesystem::create_directories("data/Images");
    std::filesystem::rename("world.hrs", "data/Images/qzvimage.hrs");
    // The setting says `images` where the disk has `Images/qzvimage.hrs`, so the file is found
    // only if case is ignored. The listing shows the setting's spelling of the folder, not the
    // disk's.
    std::ofstream("data/QZV2.INI") << "[Paths]\r\nImageFile=images\\\r\n";
    const Listing listing = list("data");
    EXPECT_TRUE(listing.listed) << listing.errors;
    EXPECT_EQ(listing.out.substr(0, 28), "images\\QZVIMAGE.HRS: 2 maps\n");
}

TEST(WorldListTest, ADamagedWorldGivesTheEnginesTextAndNoListing) {
    ScopedTempDir dir;
    ToolHeap heap(8u << 20);
    // Cells are counted along v first: in field, of size 2, cells[3] is u 1, v 1 (1 * 2 + 1), the
    // place that case asks for. Field has two metatiles and two platforms, so 40 and 9 lie past
    // its lists.
    struct Case {
        const char* what;
        std::function<void(WorldData&)> change;
        std::optional<MetaTilePlace> place;
        const char* text;
    } cases[] = {
        {"a map cut short",
         [](WorldData& w) {
             // Hall then claims to be 9 by 9 but holds no cells.
             w.maps[1].cells.clear();
             w.maps[1].size = 9;
         },
         {},
         "Unable to load map"},
        {"a metatile past the list", [](WorldData& w) { w.maps[0].cells[3] = 40; },
         MetaTilePlace{0, 1, 1}, "mtile < metaCount"},
        {"a platform past the list", [](WorldData& w) { w.maps[0].metaTiles[0].stack[5] = 9; },
         MetaTilePlace{0, 0, 0}, "Platform"},
    };
    for (const Case& c : cases) {
        writeChangedWorld(c.change);
        const Listing listing = list("data", c.place);
        EXPECT_FALSE(listing.listed) << c.what;
        EXPECT_NE(listing.errors.find(c.text), std::string::npos)
            << c.what << ": " << listing.errors;
    }

    std::filesystem::create_directory("plain");
    // This file exists and begins with `HRES`, but ends after 16 characters.
    std::ofstream("plain/QZVIMAGE.HRS") << "HRES but no more";
    Listing listing = list("plain");
    EXPECT_FALSE(listing.listed);
    EXPECT_NE(listing.errors.find("A program file"), std::string::npos) << listing.errors;

    std::filesystem::create_directory("empty");
    listing = list("empty");
    EXPECT_FALSE(listing.listed);
    EXPECT_EQ(listing.errors, "opening file '.\\QZVIMAGE.HRS': A program file cannot be opened\n");

    // Now the file can be opened, but LIST is its one group. The failure therefore comes later
    // than for the absent file above, when a resource group is looked for.
    HresWriter writer;
    writer.addGroup(MAKE_ID('L', 'I', 'S', 'T'));
    writer.write("empty/QZVIMAGE.HRS");
    listing = list("empty");
    EXPECT_FALSE(listing.listed);
    EXPECT_NE(listing.errors.find("Error accessing resource group."), std::string::npos)
        << listing.errors;
}
