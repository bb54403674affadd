// The demo world's tile pictures: what the world builder relies on (names,
// heights, the ground's diamond, the encoding), the palette's promises, and
// pictures that come out the same every time.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "core/random.h"
#include "screens/panel/managlow.h"
#include "tests/tools/hue.h"
#include "tools/lib/art/artsource.h"
#include "tools/lib/art/tilerender.h"
#include "world/sprites/colortables.h"

namespace {

const ArtSource& demoSource() {
    static const ArtSource source = readArtSource(QZV2_SOURCE_DIR "/demo/art/tiles.txt");
    return source;
}

const ArtTile& demoTile(const std::string& name) {
    for (const ArtTile& tile : demoSource().tiles) {
        if (tile.name == name)
            return tile;
    }
    throw std::runtime_error("no tile " + name);
}

bool opaque(const TilePicture& picture, int x, int y) {
    return picture.pixels[size_t(y) * kTileWidth + x] != kClearPixel;
}

// Whether the middle of pixel (x, y) lies on a block `height` high that
// fills its cell: the ground's diamond lifted by any height up to its top.
bool onBlock(int x, int y, int rows, int height) {
    const float across = std::abs(float(x) + 0.5f - 32) / 2;
    const float up = float(rows) - (float(y) + 0.5f) - 16;
    const float outside = up < 0 ? -up : std::max(0.0f, up - float(height));
    return across + outside <= 16;
}

TEST(TileRenderTest, TheDemoHasEveryTileTheWorldBuilderNames) {
    const struct {
        const char* name;
        int rows;  // 0: not fixed
    } tiles[] = {
        {"grass1", 32},      {"grass2", 32},        {"grass3", 32},      {"path", 32},
        {"stonefloor", 32},  {"woodfloor", 32},     {"plate", 32},       {"water1", 32},
        {"water2", 32},      {"water3", 32},        {"water4", 32},      {"stonewall", 80},
        {"woodwall", 80},    {"stonestep", 48},     {"rock", 0},         {"door_r_closed", 80},
        {"door_r_open", 80}, {"door_l_closed", 80}, {"door_l_open", 80}, {"tree", 0},
        {"chest", 0},        {"woodwall_cut", 40},  {"void", 32},
    };
    for (const auto& tile : tiles) {
        const TilePicture picture = renderTile(demoSource(), demoTile(tile.name));
        if (tile.rows != 0) {
            EXPECT_EQ(picture.rows, tile.rows) << tile.name;
        }
    }
    EXPECT_LE(renderTile(demoSource(), demoTile("tree")).rows, 120);
    int roofs = 0;
    for (const ArtTile& tile : demoSource().tiles)
        roofs += tile.name.starts_with("roof_") && tile.shape == Shape::Roof;
    EXPECT_GE(roofs, 4);
}

// Blocks and ground are exactly the shapes that join their neighbours
// without a gap or an overlap: the 64 x 32 diamond, lifted by the height.
TEST(TileRenderTest, GroundAndBlocksCoverExactlyTheirCell) {
    for (const char* name :
         {"grass1", "water2", "plate", "stonestep", "woodwall", "woodwall_cut"}) {
        const ArtTile& tile = demoTile(name);
        const TilePicture picture = renderTile(demoSource(), tile);
        const int height = tile.shape == Shape::Block ? tile.height : 0;
        int wrong = 0;
        for (int y = 0; y < picture.rows; ++y) {
            for (int x = 0; x < kTileWidth; ++x)
                wrong += opaque(picture, x, y) != onBlock(x, y, picture.rows, height);
        }
        EXPECT_EQ(wrong, 0) << name;
    }
}

TEST(TileRenderTest, EveryDemoPictureRoundTripsThroughItsEncoding) {
    for (const ArtTile& tile : demoSource().tiles) {
        const TilePicture picture = renderTile(demoSource(), tile);
        const std::vector<uint8_t> file = tilePictureFile(picture);
        ASSERT_GE(picture.rows, 1) << tile.name;
        ASSERT_LE(picture.rows, 255) << tile.name;
        EXPECT_EQ(file[0], picture.rows) << tile.name;
        const std::vector<uint8_t> runs(file.begin() + 1, file.end());
        EXPECT_EQ(decodeTilePicture(runs, picture.rows), picture) << tile.name;
        // Walk the runs: every row closes with a skip, 0 after copied pixels.
        size_t at = 0;
        for (int y = 0; y < picture.rows; ++y) {
            int x = 0;
            size_t lastSkip = 0;
            for (;;) {
                lastSkip = at;
                x += runs[at++];
                if (x == kTileWidth)
                    break;
                const int copy = runs[at++];
                at += size_t(copy);
                x += copy;
            }
            if (opaque(picture, kTileWidth - 1, y)) {
                EXPECT_EQ(runs[lastSkip], 0) << tile.name << " row " << y;
            }
        }
        EXPECT_EQ(at, runs.size()) << tile.name;
    }
}

TEST(TileRenderTest, PicturesAreTheSameEveryTimeAndAloneOrAmongOthers) {
    std::vector<TilePicture> first;
    for (const ArtTile& tile : demoSource().tiles)
        first.push_back(renderTile(demoSource(), tile));
    // Whatever else draws on the generator in between.
    qzv2::srand(12345);
    for (int i = 0; i < 77; ++i)
        qzv2::rand();
    for (size_t i = demoSource().tiles.size(); i-- > 0;) {
        ArtSource alone = demoSource();
        alone.tiles = {demoSource().tiles[i]};
        EXPECT_EQ(renderTile(alone, alone.tiles[0]), first[i]) << demoSource().tiles[i].name;
    }
}

TEST(TileRenderTest, APictureTallerThan255RowsIsAFault) {
    std::istringstream text(
        "ramp stone 10 4 000000 fcfcfc\n"
        "material wall bricks stone\n"
        "tile high block height=223 top=wall side=wall\n"
        "tile higher block height=224 top=wall side=wall\n");
    const ArtSource source = parseArtSource(text, "art.txt");
    EXPECT_EQ(renderTile(source, source.tiles[0]).rows, 255);
    try {
        renderTile(source, source.tiles[1]);
        ADD_FAILURE() << "no fault";
    } catch (const ArtError& error) {
        EXPECT_STREQ(error.what(), "art.txt:4: tile \"higher\" is taller than 255 rows");
    }
}

// The world's colours are dimmed at night, entries 10 to 239; the light
// sources' ramp keeps its colours (244 is dimmed too).
TEST(TileRenderTest, TheWorldIsDrawnInTheColoursThatNightDims) {
    const ArtSource& source = demoSource();
    for (const ArtMaterial& material : source.materials) {
        for (const int index : {material.ramp, material.flowers}) {
            if (index < 0)
                continue;
            const ArtRamp& ramp = source.ramps[size_t(index)];
            EXPECT_GE(ramp.first, 10) << material.name;
            EXPECT_LE(ramp.first + ramp.count - 1, 239) << material.name;
        }
    }
    for (const ArtRamp& ramp : source.ramps) {
        if (ramp.first >= 240) {
            EXPECT_TRUE(ramp.first > 244 || ramp.first + ramp.count <= 244) << ramp.name;
        }
    }
}

// The sprites' colour tables spread the engine's runs of one hue over their
// shades: each run is one ramp of the palette exactly, so none of its
// entries is a colour given for something else (the palette takes no entry
// twice). Skin is warm and lightens along its run.
TEST(TileRenderTest, EachRunOfTheColourTablesIsOneRampOfThePalette) {
    const ArtSource& source = demoSource();
    for (const PaletteRun& run : paletteRuns) {
        int matching = 0;
        for (const ArtRamp& ramp : source.ramps)
            matching += ramp.first == run.first && ramp.count == run.count;
        EXPECT_EQ(matching, 1) << "the run from " << int(run.first);
    }
    const PaletteRun skin = paletteRuns[0];
    const auto shade = [&](int i) { return source.palette[size_t(skin.first + i)]; };
    for (int i = 0; i < skin.count; ++i) {
        EXPECT_GT(shade(i).r, shade(i).g) << i;
        EXPECT_GT(shade(i).g, shade(i).b) << i;
        if (i > 0) {
            EXPECT_GT(shade(i).r + shade(i).g, shade(i - 1).r + shade(i - 1).g) << i;
        }
    }
}

// The mana indicator colours each kind's glow through a table of palette
// entries, faint to bright over levels 10 to 21: each entry shows the
// kind's own hue. The bands meet where two kinds share their faintest
// entries (red and orange, blue and purple). Purple's brightest, entry 12,
// is the face of every window too, and keeps the windows' colour.
TEST(TileRenderTest, EachManaGlowIsDrawnInItsOwnHue) {
    const struct {
        const char* kind;
        double from, to;
    } hues[kManaColours] = {{"red", -20, 20},   {"orange", 10, 45}, {"yellow", 45, 65},
                            {"green", 75, 165}, {"blue", 195, 260}, {"purple", 245, 320}};
    for (int kind = 0; kind < kManaColours; ++kind)
        for (int level = 10; level < kGlowLevels; ++level) {
            const int entry = manaGlowTables[kind][level];
            if (entry == 12)
                continue;
            const Rgb c = demoSource().palette[size_t(entry)];
            const std::optional<double> hue = hueOf(c.r, c.g, c.b);
            EXPECT_TRUE(hue && hueWithin(*hue, hues[kind].from, hues[kind].to))
                << hues[kind].kind << " level " << level << ": entry " << entry << " at "
                << hue.value_or(-1);
        }
}

// The window toolkit draws these pairs of fixed entries on each other.
TEST(TileRenderTest, TheInterfacePairsStandApart) {
    const auto brightness = [](int index) {
        const Rgb c = demoSource().palette[size_t(index)];
        return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    };
    const std::pair<int, int> pairs[] = {
        {12, 4},  {12, 8},  {12, 2},   {12, 14},  {14, 2},   {10, 24},  {123, 130},
        {11, 24}, {13, 24}, {129, 24}, {132, 24}, {222, 24}, {224, 24}, {137, 232},
    };
    for (const auto& [back, front] : pairs)
        EXPECT_GE(std::abs(brightness(back) - brightness(front)), 40) << back << " " << front;
}

// The health gauge over a pointed actor: its fill, red when low, yellow in
// the middle and green when high, stands out of the grey groove of its empty
// part, and no row of either is as dark as the border round them.
TEST(TileRenderTest, TheHealthGaugeReads) {
    const auto colour = [](int index) { return demoSource().palette[size_t(index)]; };
    const auto brightness = [&](int index) {
        const Rgb c = colour(index);
        return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    };
    // The top, middle and bottom rows of the empty part and of each fill.
    const int groove[] = {20, 18, 22};
    const int fills[3][3] = {{131, 129, 134}, {92, 90, 94}, {226, 209, 229}};
    for (int row = 0; row < 3; ++row) {
        EXPECT_GE(brightness(groove[row]) - brightness(24), 25) << groove[row];
        for (const auto& fill : fills) {
            EXPECT_GE(brightness(fill[row]) - brightness(24), 25) << fill[row];
            const Rgb a = colour(fill[row]), b = colour(groove[row]);
            EXPECT_GE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 120)
                << fill[row];
        }
    }
    const Rgb low = colour(129), middle = colour(90), high = colour(209);
    EXPECT_GT(low.r, 2 * low.g);
    EXPECT_GT(middle.r, middle.g);
    EXPECT_GT(middle.g, middle.b);
    EXPECT_GT(high.g, high.r);
    EXPECT_GT(high.g, high.b);
}

}  // namespace
