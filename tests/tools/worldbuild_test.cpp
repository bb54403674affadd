// The world builder: a small world built and read back through the engine's
// resource reader, record by record at the offsets of the formats; sources
// with mistakes, each refused with its file and line; worlds past the
// formats' limits refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/files/lebytes.h"
#include "core/resources/resfile.h"
#include "tests/support/process/tempdir.h"
#include "tests/tools/worldfixture.h"
#include "tools/lib/toolheap.h"
#include "tools/lib/world/worldwriter.h"

namespace {

class TileGroup {
public:
    explicit TileGroup(const char* path)
        : file_(path, nullptr, "test"), group_(file_.openGroup(MAKE_ID('T', 'I', 'L', 'E'), "t")) {}
    ~TileGroup() { file_.closeGroup(group_); }

    bool has(RES_ID id) { return group_->size(id) > 0; }
    std::vector<uint8_t> bytes(char a, char b, char c, uint8_t n) {
        return bytes(numberedId(MAKE_ID(a, b, c, 0), n));
    }
    std::vector<uint8_t> bytes(RES_ID id) {
        std::vector<uint8_t> data(static_cast<size_t>(group_->size(id)));
        EXPECT_TRUE(group_->readResource(id, data.data(), -1));
        return data;
    }

private:
    ResourceFile file_;
    ResourceContext* group_;
};

uint16_t word(const std::vector<uint8_t>& bytes, size_t at) {
    return getLE16(&bytes.at(at + 1) - 1);
}

// The message of a world that is refused, with the pictures of the fixture.
std::string buildError(const std::string& source) {
    writeTestPictures("pics");
    std::ofstream("w.txt") << source;
    try {
        buildImageryFile("w.txt", "pics", "w.hrs");
    } catch (const HresError& error) {
        return error.what();
    }
    return "built";
}

const char* const kHead = "palette noon\ntile g picture=flat\n";
const char* const kRow = "    g g g g g g g g\n";

// A map of one metatile over one platform of grass, with metatile 1 too.
std::string plainMap(const std::string& name) {
    std::string text = "map " + name + " size=1\n  platform p\n";
    for (int i = 0; i < 8; ++i)
        text += kRow;
    return text + "  end\n  metatile a layers=p\n  metatile b\n  grid\n    a\n  end\n";
}

}  // namespace

TEST(WorldBuildTest, TheSmallWorldReadsBackAtTheFormatsOffsets) {
    ScopedTempDir dir;
    ToolHeap heap(4u << 20);
    buildSmallWorld();
    TileGroup tiles("world.hrs");

    const std::vector<uint8_t> palette = tiles.bytes('P', 'A', 'L', 0);
    ASSERT_EQ(palette.size(), 768u);
    EXPECT_EQ(palette[767], 767 % 64);

    // Cycle 1: frame count 2 at 5, rate 10 at 7, frame tiles from 8.
    const std::vector<uint8_t> cycles = tiles.bytes(MAKE_ID('C', 'Y', 'C', 'L'));
    ASSERT_EQ(cycles.size(), 40u);
    EXPECT_EQ(cycles[5], 2);
    EXPECT_EQ(cycles[7], 10);
    EXPECT_EQ(word(cycles, 8), 2);  // water1 is tile 2 of bank 0
    EXPECT_EQ(word(cycles, 10), 3);
    EXPECT_EQ(word(cycles, 12), 0);

    // Bank 0: a 4-byte header, the empty entry of tile 0, then grass, water1,
    // water2 and pond, 28 bytes each. Grass and pond share the picture at 0.
    const std::vector<uint8_t> bank0 = tiles.bytes('T', 'E', 'R', 0);
    ASSERT_EQ(bank0.size(), 4u + 5 * 28);
    EXPECT_EQ(getLE32(bank0.data()), 5u);
    const uint8_t* pond = bank0.data() + 4 + 4 * 28;
    EXPECT_EQ(getLE32(pond), 0u);  // image offset
    EXPECT_EQ(pond[4], 8);         // terrain height
    EXPECT_EQ(pond[5], 32);        // image rows
    EXPECT_EQ(getLE16(pond + 6), 0xFFFF);
    EXPECT_EQ(pond[8], 7);
    EXPECT_EQ(pond[9], 7);
    EXPECT_EQ(pond[24], 1);  // cycle 1
    const uint8_t* water2 = bank0.data() + 4 + 3 * 28;
    EXPECT_EQ(getLE32(water2), flatPictureEncoding().size());
    EXPECT_EQ(tiles.bytes('T', 'I', 'L', 0).size(), 2 * flatPictureEncoding().size());
    std::vector<uint8_t> firstPicture = tiles.bytes('T', 'I', 'L', 0);
    firstPicture.resize(flatPictureEncoding().size());
    EXPECT_EQ(firstPicture, flatPictureEncoding());

    // Bank 2: wall (tile 0x800), slope, and spot without a picture.
    const std::vector<uint8_t> bank2 = tiles.bytes('T', 'E', 'R', 2);
    ASSERT_EQ(bank2.size(), 4u + 3 * 28);
    const uint8_t* wall = bank2.data() + 4;
    EXPECT_EQ(wall[4], 48);
    EXPECT_EQ(wall[5], 80);
    EXPECT_EQ(getLE16(wall + 6), 0x0660);
    EXPECT_EQ(wall[8], 6);
    EXPECT_EQ(wall[18], 1);
    const uint8_t* slope = bank2.data() + 4 + 28;
    EXPECT_EQ(slope[8], 0);
    EXPECT_EQ(slope[9], 3);
    EXPECT_EQ((std::vector<uint8_t>(slope + 20, slope + 24)), (std::vector<uint8_t>{0, 0, 16, 16}));
    const uint8_t* spot = bank2.data() + 4 + 56;
    EXPECT_EQ(spot[5], 0);
    EXPECT_FALSE(tiles.has(numberedId(MAKE_ID('T', 'E', 'R', 0), 1)));

    // Map 0: size 2, edge mode 2, cells (u, v) at u * 2 + v.
    const std::vector<uint8_t> map = tiles.bytes('M', 'A', 'P', 0);
    ASSERT_EQ(map.size(), 4u + 2 * 4);
    EXPECT_EQ(word(map, 0), 2);
    EXPECT_EQ(word(map, 2), 2);
    EXPECT_EQ(word(map, 4 + 2 * 1), 1);  // (0, 1) is "wood"
    EXPECT_EQ(word(map, 4 + 2 * 2), 0);

    // Metatile 1: layers 1 and 3 at 10 + 2 * layer, the rest empty; sound at 26.
    const std::vector<uint8_t> metas = tiles.bytes('M', 'E', 'T', 0);
    ASSERT_EQ(metas.size(), 60u);
    EXPECT_EQ(metas[26], 3);
    EXPECT_EQ(word(metas, 30 + 10), 0xFFFF);
    EXPECT_EQ(word(metas, 30 + 12), 0);
    EXPECT_EQ(word(metas, 30 + 16), 1);
    EXPECT_EQ(word(metas, 30 + 24), 0xFFFF);

    // Platforms: height in steps of 8 at 0, flags at 4, cell (u, v) at
    // 6 + 32u + 4v: tile, flags, height in steps.
    const std::vector<uint8_t> platforms = tiles.bytes('P', 'L', 'T', 0);
    ASSERT_EQ(platforms.size(), 2u * 262);
    const auto cell = [&](size_t platform, size_t u, size_t v) {
        return std::vector<uint8_t>(platforms.begin() + 262 * platform + 6 + 32 * u + 4 * v,
                                    platforms.begin() + 262 * platform + 10 + 32 * u + 4 * v);
    };
    EXPECT_EQ(word(platforms, 4), 0x8000);
    EXPECT_EQ(cell(0, 0, 0), (std::vector<uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(cell(0, 2, 2), (std::vector<uint8_t>{4, 0, 0, 0}));
    EXPECT_EQ(cell(0, 7, 3), (std::vector<uint8_t>{0x00, 0x08, 0x08, 1}));  // W: wall@8!08
    EXPECT_EQ(cell(0, 7, 4), (std::vector<uint8_t>{0, 0, 0x01, 1}));        // door/0/0@8
    EXPECT_EQ(cell(0, 7, 5), (std::vector<uint8_t>{0, 0, 0x11, 1}));        // door/0/1@8
    EXPECT_EQ(cell(0, 7, 6), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(cell(0, 7, 7), (std::vector<uint8_t>{0x01, 0x08, 0, 0}));
    EXPECT_EQ(word(platforms, 262), 6);
    EXPECT_EQ(word(platforms, 262 + 4), 0x8007);
    EXPECT_EQ(cell(1, 7, 1), (std::vector<uint8_t>{1, 0, 0x01, 0}));  // trigger/0/0

    // Items: the groups door and trigger, then the instances, 28 bytes each.
    const std::vector<uint8_t> items = tiles.bytes('T', 'A', 'G', 0);
    ASSERT_EQ(items.size(), 7u * 28);
    const uint8_t* door = items.data();
    EXPECT_EQ(word(items, 4), 3);  // script class
    EXPECT_EQ(word(items, 6), 0);  // first association
    EXPECT_EQ(door[8], 2);
    EXPECT_EQ(door[9], 0);
    EXPECT_EQ(word(items, 10), 0);  // first cell
    EXPECT_EQ((std::vector<uint8_t>(door + 12, door + 16)), (std::vector<uint8_t>{2, 1, 2, 2}));
    EXPECT_EQ(word(items, 28 + 10), 4);  // trigger's first cell
    const size_t d00 = 2 * 28;
    EXPECT_EQ(items[d00 + 9], 1);
    EXPECT_EQ(word(items, d00 + 10), 0);       // group
    EXPECT_EQ(word(items, d00 + 12), 7);       // u
    EXPECT_EQ(word(items, d00 + 14), 4);       // v
    EXPECT_EQ(word(items, d00 + 16), 8);       // z in units
    EXPECT_EQ(word(items, d00 + 18), 0);       // state index
    EXPECT_EQ(word(items, d00 + 20), 0x4109);  // door, locked, key 9
    const size_t exit = 6 * 28;
    EXPECT_EQ(word(items, exit + 6), 2);
    EXPECT_EQ(items[exit + 8], 1);
    EXPECT_EQ(word(items, exit + 10), 1);
    EXPECT_EQ(word(items, exit + 18), 4);
    EXPECT_EQ(word(items, exit + 20), 0x6000);
    EXPECT_EQ(word(items, exit + 22), 1);
    EXPECT_EQ(word(items, exit + 24), 2);
    EXPECT_EQ(items[exit + 26], 2);  // 16 units
    EXPECT_EQ(items[exit + 27], 1);  // map hall

    // Group cells state by state, rows of u; associations; initial states.
    EXPECT_EQ(tiles.bytes('T', 'G', 'D', 0),
              (std::vector<uint8_t>{0, 8, 0, 0, 0, 8, 0, 0, 1, 0, 0, 0, 4, 0, 0, 2, 2, 8, 8, 0}));
    EXPECT_EQ(tiles.bytes('A', 'S', 'C', 0), (std::vector<uint8_t>{5, 0, 6, 0, 8, 0}));
    EXPECT_EQ(tiles.bytes('T', 'S', 'T', 0), (std::vector<uint8_t>{2, 0, 0, 0, 0}));

    // Map 1 has no items: one state byte, and no item resources.
    EXPECT_EQ(tiles.bytes('T', 'S', 'T', 1), std::vector<uint8_t>{0});
    EXPECT_FALSE(tiles.has(numberedId(MAKE_ID('T', 'A', 'G', 0), 1)));
    EXPECT_FALSE(tiles.has(numberedId(MAKE_ID('T', 'G', 'D', 0), 1)));
    EXPECT_FALSE(tiles.has(numberedId(MAKE_ID('A', 'S', 'C', 0), 1)));
}

TEST(WorldBuildTest, MistakesAreRefusedWithTheirFileAndLine) {
    ScopedTempDir dir;
    const std::string head = kHead;
    const std::string map = plainMap("m");
    struct Case {
        std::string source;
        const char* message;
    } cases[] = {
        {head + "floor g\n", "w.txt:3: unknown statement \"floor\""},
        {head + "tile h picture=none\n", "w.txt:3: pics/none.tpic: cannot read the tile picture"},
        {head + "tile h picture=flat kinds=32\n", "w.txt:3: kind 32 is not in 0..31"},
        {head + "tile h picture=flat corners=0,0,128,128\n",
         "w.txt:3: a sloped tile's corners are at most 127"},
        {head + "tile h picture=flat hieght=3\n", "w.txt:3: unknown attribute \"hieght\""},
        {head + "tile g picture=flat\n", "w.txt:3: \"g\" names a tile or an alias already"},
        {head + "tile h picture=flat cycle=c\n", "w.txt:3: no cycle \"c\" comes before"},
        {head + "bank 64\n", "w.txt:3: bank 64 is not in 0..63"},
        {head + "metatile a\n", "w.txt:3: \"metatile\" belongs to a map"},
        {head + "map m size=1\n  platform p\n" + kRow + "    g g h g g g g g\n",
         "w.txt:6: no tile or alias \"h\" comes before"},
        {head + "map m size=1\n  platform p\n" + kRow + "    g g\n",
         "w.txt:6: a row here has 8 words, not 2"},
        {head + "map m size=1\n  platform p\n" + kRow + "  end\n",
         "w.txt:6: the block has 1 rows, not 8"},
        {head + "map m size=1\n  platform p\n" + kRow, "w.txt:4: the block is not closed"},
        {head + "map m size=1\n  platform p\n    g@12 g g g g g g g\n",
         "w.txt:5: height 12 is not a multiple of 8 units"},
        {head + "map m size=1\n  platform p\n    g!01 g g g g g g g\n",
         "w.txt:5: flags !01 take bits that mark a group's cell"},
        {head + "map m size=1\n  metatile a layers=q\n",
         "w.txt:4: no platform \"q\" comes before in the map"},
        {head + "map m size=1\n  metatile a\n  metatile b\n", "w.txt:3: map \"m\" has no grid"},
        {head + "map m size=1\n  metatile a\n  grid\n    a\n  end\n",
         "w.txt:3: map \"m\" needs two metatiles at least"},
        {head + "map m size=1\n  metatile a\n  metatile b\n  grid\n    c\n  end\n",
         "w.txt:7: no metatile \"c\" comes before in the map"},
        {head + map + "map m size=1\n", "w.txt:19: map \"m\" is named twice"},
        {head +
             "map m size=1\n  group d states=1 size=1,1\n    g\n  end\n  platform p\n"
             "    d/0/0 g g g g g g g\n" +
             kRow + kRow + kRow + kRow + kRow + kRow + kRow +
             "  end\n  metatile a layers=p\n  metatile b\n  grid\n    a\n  end\n",
         "w.txt:7: cell (0, 0) in metatile (0, 0) needs an instance of its group at 0,0,0"},
        {head + "map m size=1\n  group d states=1 size=1,1\n    d/0/0\n",
         "w.txt:5: a group's cell cannot be a cell of a group"},
        {head + "map m size=1\n  group d states=1 size=1,2\n    g g\n  end\n"
                "  instance i group=d at=0,0,0 to=nowhere,1,1,0\n",
         "w.txt:7: to= is the destination of a transport"},
        {head + map +
             "  group d states=1 size=1,1\n    g\n  end\n"
             "  instance i group=d at=0,0,0 kind=transport to=nowhere,1,1,0\n",
         "w.txt:22: no map \"nowhere\""},
        {"tile g picture=flat\n" + map, "w.txt: the world has no palette"},
        {head, "w.txt: the world has no map"},
        {"include w.txt\n", "w.txt:1: sources include each other more than 16 deep"},
    };
    for (const Case& c : cases) {
        const std::string message = buildError(c.source);
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.source << "\n gave: " << message;
    }
}

TEST(WorldBuildTest, BadPicturesAndPalettesAreRefused) {
    ScopedTempDir dir;
    struct Case {
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {{}, "the tile picture is empty"},
        {{0}, "a tile picture has 1 to 255 rows, not 0"},
        {{1, 60, 5, 1, 1, 1, 1, 1}, "the picture is not 1 rows of 64 pixels"},  // past 64
        {{1, 10, 54, 1}, "the picture is not 1 rows of 64 pixels"},             // cut short
        {{1, 0, 64}, "the picture is not 1 rows of 64 pixels"},
        {{2, 64}, "the picture is not 2 rows of 64 pixels"},
        {{1, 64, 64}, "the picture holds more rows than the 1 it says"},
    };
    for (const Case& c : cases) {
        writeTestPictures("pics");
        std::ofstream("pics/bad.tpic", std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        const std::string message = buildError(std::string(kHead) + "tile b picture=bad\n");
        EXPECT_EQ(message.rfind(std::string("w.txt:3: pics/bad.tpic: ") + c.message, 0), 0u)
            << message;
    }
    // A last copy run closes its row with a skip of 0.
    std::ofstream("pics/bad.tpic", std::ios::binary)
        << std::string("\x01\x00\x40", 3) << std::string(64, '\x05') << '\0';
    EXPECT_EQ(buildError(std::string(kHead) + "tile b picture=bad\n" + plainMap("m")), "built");
    // Without cycles the world has one of a single frame showing no tile.
    ToolHeap heap(1u << 20);
    const std::vector<uint8_t> cycles = TileGroup("w.hrs").bytes(MAKE_ID('C', 'Y', 'C', 'L'));
    ASSERT_EQ(cycles.size(), 40u);
    EXPECT_EQ(cycles[5], 1);
    EXPECT_EQ(word(cycles, 8), 0);

    writeSkipPicture("pics/tall.tpic", 255, 256);
    EXPECT_EQ(buildError(std::string(kHead) + "tile t picture=tall\n"),
              "w.txt:3: pics/tall.tpic: the picture holds more rows than the 255 it says");

    std::ofstream("pics/noon.pal", std::ios::binary) << std::string(767, '\0') << '\x40';
    std::ofstream("w.txt") << "palette noon\n";
    EXPECT_THROW(buildImageryFile("w.txt", "pics", "w.hrs"), HresError);
}

TEST(WorldBuildTest, WorldsPastTheFormatsLimitsAreRefused) {
    ScopedTempDir dir;
    std::string tiles = "palette noon\n";
    for (int i = 0; i < 1024; ++i)
        tiles += "tile t" + std::to_string(i) + " picture=flat\n";
    EXPECT_EQ(buildError(tiles),
              "w.txt:1025: bank 0 holds 1024 tiles already: start another with \"bank <number>\"");

    const std::string head = kHead;
    EXPECT_EQ(buildError(head + plainMap("m") + "  metatile c layers=p,p,p,p,p,p,p,p,p\n"),
              "w.txt:19: a metatile has at most 8 layers, not 9");

    std::string items = head + "map m size=1\n";
    for (int i = 0; i <= 0x1FFF; ++i)
        items += "  group g" + std::to_string(i) + " states=1 size=1,1\n    g\n  end\n";
    EXPECT_EQ(buildError(items), "w.txt:" + std::to_string(3 + 3 * 0x1FFF + 1) +
                                     ": a map has at most 8191 active items");

    std::string metas = head + "map m size=1\n";
    for (int i = 0; i <= 0x7FFF; ++i)
        metas += "  metatile m" + std::to_string(i) + "\n";
    EXPECT_EQ(buildError(metas),
              "w.txt:" + std::to_string(3 + 0x7FFF + 1) + ": a map has at most 32767 metatiles");

    std::string maps = head;
    for (int i = 0; i < 4; ++i) {
        maps += plainMap("m" + std::to_string(i));
        maps += "  group d states=1 size=1,1\n    g\n  end\n";
    }
    EXPECT_EQ(buildError(maps), "w.txt:76: only the first three maps can hold active items");
}

TEST(WorldBuildTest, TheGroupsOfADescriptionGoInBesideTheWorld) {
    ScopedTempDir dir;
    ToolHeap heap(4u << 20);
    buildSmallWorld();
    dir.write("pictures.txt", "group VIDO\nbytes VBD\\x00 0100 0100 0000 2a\n");
    buildImageryFile("world.txt", "pics", "both.hrs", "", "pictures.txt");
    ResourceFile file("both.hrs", nullptr, "test");
    ResourceContext* pictures = file.openGroup(MAKE_ID('V', 'I', 'D', 'O'), "v");
    EXPECT_EQ(pictures->size(MAKE_ID('V', 'B', 'D', 0)), 7);
    file.closeGroup(pictures);
    TileGroup tiles("both.hrs");
    EXPECT_TRUE(tiles.has(MAKE_ID('C', 'Y', 'C', 'L')));
}

// Each metatile's summary is the diamond of its tiles in the top four rows,
// pixel (x, y) over tile (x - 2y + 3, 10 - x - 2y), in the palette colour
// nearest to its tile's picture (all colour 7 here); empty cells and the
// rows below stay 0. The summaries join the description's group AMAP.
TEST(WorldBuildTest, TheAutomapSummariesShowTheTopTileUnderEachPixel) {
    ScopedTempDir dir;
    ToolHeap heap(4u << 20);
    buildSmallWorld();
    dir.write("pictures.txt", "group AMAP\nbytes MAP\\x00 2a\ngroup VIDO\nbytes VBD\\x00 2a\n");
    buildImageryFile("world.txt", "pics", "both.hrs", "", "pictures.txt");
    ResourceFile file("both.hrs", nullptr, "test");
    ResourceContext* automap = file.openGroup(MAKE_ID('A', 'M', 'A', 'P'), "a");
    auto summaries = [&](uint8_t mapNum) {
        const RES_ID id = numberedId(MAKE_ID('S', 'U', 'M', 0), mapNum);
        std::vector<uint8_t> data(size_t(std::max(0, automap->size(id))));
        EXPECT_TRUE(automap->readResource(id, data.data(), -1));
        return data;
    };
    const std::vector<uint8_t> field = summaries(0), hall = summaries(1);
    EXPECT_EQ(automap->size(MAKE_ID('M', 'A', 'P', 0)), 1);
    file.closeGroup(automap);
    ASSERT_EQ(field.size(), 2u * 64);
    ASSERT_EQ(hall.size(), 2u * 64);

    // The hall's room: every pixel of the diamond over a tile of grass.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int u = x - 2 * y + 3, v = 10 - x - 2 * y;
            const bool onTile = u >= 0 && u < 8 && v >= 0 && v < 8;
            EXPECT_EQ(hall[size_t(y * 8 + x)], onTile ? 7 : 0) << x << "," << y;
            EXPECT_EQ(hall[size_t(64 + y * 8 + x)], 0);  // a metatile without layers
        }
    }
    // The field's plain metatile: pixel (3, 0) lies over grass at tile
    // (6, 7), pixel (4, 0) over the empty cell (7, 6).
    EXPECT_EQ(field[3], 7);
    EXPECT_EQ(field[4], 0);
}

// A tile of no ground (kind 8) is pictured for the map view, as the dark
// round a room is, but the automap shows nothing of it.
TEST(WorldBuildTest, TheAutomapSummariesLeaveOutTilesOfNoGround) {
    ScopedTempDir dir;
    ToolHeap heap(4u << 20);
    writeTestPictures("pics");
    std::string rows;
    for (int u = 0; u < 8; ++u)
        rows += u == 0 ? "    v v v v v v v v\n" : "    g g g g g g g g\n";
    dir.write("world.txt",
              "palette noon\ntile grass picture=flat kinds=0\n"
              "tile void picture=flat kinds=8\nalias g grass\nalias v void\n"
              "map room size=1\n  platform floor\n" +
                  rows +
                  "  end\n  metatile room layers=floor\n  metatile edge\n"
                  "  grid\n    room\n  end\n");
    dir.write("pictures.txt", "group AMAP\nbytes MAP\\x00 2a\n");
    buildImageryFile("world.txt", "pics", "room.hrs", "", "pictures.txt");
    ResourceFile file("room.hrs", nullptr, "test");
    ResourceContext* automap = file.openGroup(MAKE_ID('A', 'M', 'A', 'P'), "a");
    const RES_ID id = numberedId(MAKE_ID('S', 'U', 'M', 0), 0);
    std::vector<uint8_t> room(size_t(std::max(0, automap->size(id))));
    ASSERT_EQ(room.size(), 2u * 64);  // the room, then the edge
    EXPECT_TRUE(automap->readResource(id, room.data(), -1));
    file.closeGroup(automap);
    EXPECT_EQ(room[3], 7);          // pixel (3, 0): grass at tile (6, 7)
    EXPECT_EQ(room[2 * 8 + 1], 0);  // pixel (1, 2): the void at tile (0, 5)
}
