// The tileart command: a picture file for each tile and the palette in the
// output folder, faults on its standard error with the source's line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/process/tempdir.h"

namespace {

int run(const std::string& arguments) {
    const std::string command =
        std::string(QZV2_BUILD_DIR "/tools/tileart ") + arguments + " 2>error.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const char* const kSource =
    "colour 0 000000\n"
    "ramp green 10 8 001000 40c040\n"
    "material lawn grass green\n"
    "tile meadow flat surface=lawn\n"
    "tile hedge block height=8 top=lawn side=lawn\n";

TEST(TileartTest, WritesAPictureForEachTileAndThePalette) {
    ScopedTempDir dir;
    dir.write("art.txt", kSource);
    ASSERT_EQ(run("art.txt out/pictures"), 0) << dir.read("error.txt");
    const std::string meadow = dir.read("out/pictures/meadow.tpic");
    const std::string hedge = dir.read("out/pictures/hedge.tpic");
    ASSERT_FALSE(meadow.empty());
    ASSERT_FALSE(hedge.empty());
    EXPECT_EQ(uint8_t(meadow[0]), 32);
    EXPECT_EQ(uint8_t(hedge[0]), 40);
    const std::string palette = dir.read("out/pictures/noon.pal");
    ASSERT_EQ(palette.size(), 768u);
    EXPECT_EQ(palette.substr(30, 3), std::string("\0\4\0", 3));  // entry 10: 001000
    // The same source gives the same bytes.
    ASSERT_EQ(run("art.txt again"), 0);
    EXPECT_EQ(dir.read("again/meadow.tpic"), meadow);
    EXPECT_EQ(dir.read("again/hedge.tpic"), hedge);
}

TEST(TileartTest, FaultsAndMisuseAreReported) {
    ScopedTempDir dir;
    dir.write("art.txt", std::string(kSource) + "tile moss flat surface=peat\n");
    EXPECT_EQ(run("art.txt out"), 1);
    EXPECT_EQ(dir.read("error.txt"), "tileart: art.txt:6: no material \"peat\"\n");
    EXPECT_EQ(run("art.txt"), 2);
    EXPECT_EQ(run("--sheet art.txt"), 2);
    EXPECT_EQ(run("--pictures art.txt out"), 2);
}

TEST(TileartTest, TheSheetIsAPng) {
    ScopedTempDir dir;
    dir.write("art.txt", kSource);
    ASSERT_EQ(run("--sheet sheet.png art.txt"), 0) << dir.read("error.txt");
    EXPECT_EQ(dir.read("sheet.png").substr(1, 3), "PNG");
    // The scene is made of the demo world's tiles, which this source lacks.
    EXPECT_EQ(run("--scene scene.png art.txt"), 1);
    EXPECT_TRUE(dir.read("error.txt").starts_with("tileart: art.txt: the scene needs a tile \""));
}

}  // namespace
