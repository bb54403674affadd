// The art source: its faults are reported with the file and line, and the
// palette is built from its colours and ramps.
#include <gtest/gtest.h>

#include <sstream>

#include "tools/lib/art/artsource.h"

namespace {

// The name only labels the messages, which is why the expected faults begin with "art.txt"; the
// text itself comes from memory.
ArtSource parse(const std::string& text) {
    std::istringstream in(text);
    return parseArtSource(in, "art.txt");
}

// Gives the message of an ArtError; any other exception passes through and fails the test. The
// answer for text without a fault matches no expected message, so a fault that goes unnoticed
// fails its case.
std::string faultOf(const std::string& text) {
    try {
        parse(text);
    } catch (const ArtError& error) {
        return error.what();
    }
    return "(no fault)";
}

// A ramp, a material and nothing else: each case adds its own lines.
const std::string kBase =
    "ramp green 10 4 000000 fcfcfc\n"
    "material lawn grass green\n";

TEST(ArtSourceTest, FaultsNameTheirLine) {
    // Some limits depend on other values. A ramp from entry 250 has room for 6 entries up to 255,
    // so 8 is refused. The green ramp covers 10 to 13 and so meets the colour already given for
    // 11. A second ramp "green" is refused for its name, though entries 20 to 23 are free. A roof
    // with neither corners nor ridge gets the same message as one with both. A source without
    // tiles is faulted at its last line.
    const struct {
        std::string text, fault;
    } cases[] = {
        {"// a comment\n\nbogus 1\n", "art.txt:3: unknown statement \"bogus\""},
        {"colour 256 000000\n",
         "art.txt:1: a palette entry must be a number from 0 to 255, not \"256\""},
        {"colour 1 12345g\n", "art.txt:1: a colour is six hexadecimal digits, not \"12345g\""},
        {"colour 1 fff\n", "art.txt:1: a colour is six hexadecimal digits, not \"fff\""},
        {"colour 11 000000\n" + kBase, "art.txt:2: palette entry 11 is already given on line 1"},
        {"ramp r 250 8 000000 ffffff\n",
         "art.txt:1: a ramp's length must be a number from 2 to 6, not \"8\""},
        {"ramp r 0 2 000000 111111 222222\n",
         "art.txt:1: a ramp has more key colours than entries"},
        {kBase + "ramp green 20 4 000000 fcfcfc\n", "art.txt:3: ramp \"green\" is defined twice"},
        {"material m grass nope\n", "art.txt:1: no ramp \"nope\""},
        {kBase + "material m fur green\n", "art.txt:3: unknown texture \"fur\""},
        {kBase + "material m grass green bright=2\n",
         "art.txt:3: bright (in hundredths) must be a number from 10 to 200, not \"2\""},
        {kBase + "material m grass green shiny=1\n", "art.txt:3: a material has no key \"shiny\""},
        {kBase + "tile t cone surface=lawn\n", "art.txt:3: unknown shape \"cone\""},
        {kBase + "tile t flat\n", "art.txt:3: a flat tile needs \"surface\""},
        {kBase + "tile t block top=lawn side=lawn\n", "art.txt:3: a block tile needs \"height\""},
        {kBase + "tile t block height=8 top=lawn side=moss\n", "art.txt:3: no material \"moss\""},
        {kBase + "tile t flat surface=lawn colour=3\n",
         "art.txt:3: a flat tile has no key \"colour\""},
        {kBase + "tile t flat surface=lawn surface=lawn\n",
         "art.txt:3: \"surface\" is given twice"},
        {kBase + "tile t flat surface\n", "art.txt:3: expected key=value, not \"surface\""},
        {kBase + "tile t flat surface=lawn frame=4\n",
         "art.txt:3: frame must be a number from 0 to 3, not \"4\""},
        {kBase + "tile t flat surface=lawn\ntile t flat surface=lawn\n",
         "art.txt:4: tile \"t\" is defined twice"},
        // Names become file names: nothing that could lead out of the folder.
        {kBase + "tile ../t flat surface=lawn\n",
         "art.txt:3: a tile name \"../t\" is not 1 to 32 of a-z, 0-9 and _"},
        {kBase + "tile Grass flat surface=lawn\n",
         "art.txt:3: a tile name \"Grass\" is not 1 to 32 of a-z, 0-9 and _"},
        {kBase + "tile d door face=x wall=lawn top=lawn leaf=lawn floor=lawn\n",
         "art.txt:3: face is r or l, not \"x\""},
        {kBase + "tile r roof surface=lawn gable=lawn\n",
         "art.txt:3: a roof tile needs either \"corners\" or \"ridge\""},
        {kBase + "tile r roof corners=0,0,8,8 ridge=u surface=lawn gable=lawn\n",
         "art.txt:3: a roof tile needs either \"corners\" or \"ridge\""},
        {kBase + "tile r roof corners=0,0,8 surface=lawn gable=lawn\n",
         "art.txt:3: corners are four heights"},
        {kBase + "tile r roof corners=0,0,8,128 surface=lawn gable=lawn\n",
         "art.txt:3: a corner height must be a number from 0 to 127, not \"128\""},
        {kBase, "art.txt:2: the source has no tiles"},
    };
    // The source text is printed with a mismatch, and the remaining cases still run.
    for (const auto& c : cases)
        EXPECT_EQ(faultOf(c.text), c.fault) << c.text;
}

TEST(ArtSourceTest, ReadsTheTilesAndTheirSettings) {
    const ArtSource source = parse(kBase +
                                   "tile a roof corners=0,16,16,0 surface=lawn gable=lawn\n"
                                   "tile b door face=l open=1 wall=lawn top=lawn leaf=lawn "
                                   "floor=lawn seed=7\n");
    // Stops the test unless both tiles are there, since the references below index them.
    ASSERT_EQ(source.tiles.size(), 2u);
    const ArtTile& roof = source.tiles[0];
    EXPECT_EQ(roof.shape, Shape::Roof);
    EXPECT_EQ(roof.line, 3);
    EXPECT_EQ(roof.corners, (std::array<int, 4>{0, 16, 16, 0}));
    // No seed is given for this tile, so it comes from the name; the door's seed=7 takes the place
    // of that.
    EXPECT_EQ(roof.seed, artSeed("a"));
    // The answer points into the source's own materials, of which lawn is the first. A key the
    // tile does not give answers null.
    EXPECT_EQ(source.material(roof, "gable"), &source.materials[0]);
    EXPECT_EQ(source.material(roof, "top"), nullptr);
    const ArtTile& door = source.tiles[1];
    EXPECT_EQ(door.face, 'l');
    EXPECT_TRUE(door.open);
    EXPECT_EQ(door.seed, 7u);
}

// On Linux a folder can be opened as a stream and fails only when read, so it takes another path
// than a missing file. Only the exception's type is checked, not its message.
TEST(ArtSourceTest, ReadingAFolderIsAFault) {
    EXPECT_THROW(readArtSource("."), ArtError);
    EXPECT_THROW(readArtSource("no-such-file.txt"), ArtError);
}

TEST(ArtSourceTest, RampsBlendThroughTheirKeysIntoSixBitEntries) {
    // The tile is needed because a source without one is a fault. The green ramp in kBase takes
    // entries 10 to 13, clear of those checked below.
    const ArtSource source = parse(
        "colour 0 fcfcfc\n"
        "ramp grey 1 5 000000 808080 fcfcfc\n" +
        kBase + "tile t flat surface=lawn\n");
    // 256 entries of three bytes, so entry i starts at byte 3 * i.
    const std::array<uint8_t, 768> bytes = paletteBytes(source);
    const auto entry = [&](int i) {
        // As ints, the components print as numbers when a comparison fails.
        return std::array<int, 3>{bytes[i * 3], bytes[i * 3 + 1], bytes[i * 3 + 2]};
    };
    // Eight-bit components come out as a quarter of their value: 0xfc is 252, which gives 63.
    EXPECT_EQ(entry(0), (std::array<int, 3>{63, 63, 63}));
    EXPECT_EQ(entry(1), (std::array<int, 3>{0, 0, 0}));     // the first key
    // Three keys over five entries fall on the first, third and fifth, here 1, 3 and 5. 0x80 is
    // 128, which gives 32.
    EXPECT_EQ(entry(3), (std::array<int, 3>{32, 32, 32}));  // the middle key
    EXPECT_EQ(entry(5), (std::array<int, 3>{63, 63, 63}));  // the last key
    // Half way from 0 to 128 is 64, which gives 16.
    EXPECT_EQ(entry(2), (std::array<int, 3>{16, 16, 16}));  // half way to the middle
    EXPECT_EQ(entry(200), (std::array<int, 3>{0, 0, 0}));   // not given: black
}

}  // namespace
