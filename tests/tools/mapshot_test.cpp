// mapshot: the demo village drawn as the game draws it, the same picture
// every time, and the command's picture file and faults.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/demo/demo_world.h"
#include "tests/support/process/tempdir.h"
#include "tools/lib/art/viewshot.h"
#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/toolheap.h"

namespace {

const std::string kDemo = QZV2_BUILD_DIR "/demo";

int run(const std::string& arguments) {
    const std::string command =
        std::string(QZV2_BUILD_DIR "/tools/mapshot ") + arguments + " 2>error.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

uint32_t bigEndian(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
           uint32_t(uint8_t(bytes[at + 2])) << 8 | uint8_t(bytes[at + 3]);
}

// In front of the house's door: the view's size, many colours, and the
// noon palette widened to 8 bits.
TEST(MapshotTest, DrawsTheDemoVillageTheSameEveryTime) {
    ToolHeap heap;
    ViewShot first, second;
    std::ostringstream errors;
    ASSERT_TRUE(shootMapView(kDemo, 0, {440, 230, 0}, first, errors)) << errors.str();
    ASSERT_TRUE(shootMapView(kDemo, 0, {440, 230, 0}, second, errors)) << errors.str();
    EXPECT_EQ(first.width, 440);
    EXPECT_EQ(first.height, 420);
    ASSERT_EQ(first.pixels.size(), 440u * 420u);
    EXPECT_EQ(first.pixels, second.pixels);
    const std::set<uint8_t> colours(first.pixels.begin(), first.pixels.end());
    EXPECT_GT(colours.size(), 32u);
    ASSERT_EQ(first.palette.size(), 256u);
    for (const host::Colour& c : first.palette)
        EXPECT_TRUE(c.r % 4 == c.r / 64 && c.g % 4 == c.g / 64 && c.b % 4 == c.b / 64);
}

// The objects and actors of the village drawn over the tiles, behind which
// the view of the same world without its object file is unchanged. Each
// stands in a box of the view around the middle of its bottom row.
TEST(MapshotTest, DrawsTheObjectsAndActorsOfAWorldThatHasThem) {
    struct Box {
        const char* what;
        int left, top, width, height;
        int leastChanged;
    };
    const struct {
        TilePoint centre;
        std::vector<Box> boxes;
    } views[] = {
        {{300, 300, 0},
         {{"chest", 208, 222, 24, 20, 400},
          {"rock", 328, 206, 24, 16, 250},
          {"villager at (344, 360)", 179, 101, 18, 40, 250},
          {"scroll at (300, 330)", 146, 202, 28, 12, 60}}},
        // Before the house's door: Tamrel, and Fenwic behind Osgarth; the
        // map behind them.
        {{440, 230, 0},
         {{"Tamrel", 208, 203, 16, 40, 200},
          {"Fenwic", 240, 187, 16, 38, 200},
          {"Osgarth", 240, 221, 16, 38, 200},
          {"map", 151, 286, 18, 6, 100}}},
    };
    ScopedTempDir dir;
    copyDemoFile("QZVIMAGE.HRS", dir.path());
    ToolHeap heap;
    for (const auto& view : views) {
        ViewShot with, without;
        std::ostringstream errors;
        ASSERT_TRUE(shootMapView(kDemo, 0, view.centre, with, errors)) << errors.str();
        ASSERT_TRUE(shootMapView(".", 0, view.centre, without, errors)) << errors.str();
        ASSERT_EQ(with.pixels.size(), without.pixels.size());
        std::vector<int> changedInside(view.boxes.size());
        int changedOutside = 0;
        for (int y = 0; y < with.height; ++y)
            for (int x = 0; x < with.width; ++x) {
                const size_t at = size_t(y) * size_t(with.width) + size_t(x);
                if (with.pixels[at] == without.pixels[at])
                    continue;
                bool inside = false;
                for (size_t i = 0; i < view.boxes.size(); ++i) {
                    const Box& b = view.boxes[i];
                    if (x >= b.left && x < b.left + b.width && y >= b.top && y < b.top + b.height) {
                        ++changedInside[i];
                        inside = true;
                    }
                }
                changedOutside += !inside;
            }
        for (size_t i = 0; i < view.boxes.size(); ++i)
            EXPECT_GT(changedInside[i], view.boxes[i].leastChanged) << view.boxes[i].what;
        EXPECT_EQ(changedOutside, 0) << view.centre.u << ", " << view.centre.v;
    }
}

// A world whose object file holds no prototypes, objects or actors is drawn
// as one without the file, with a note on the missing objects.
TEST(MapshotTest, DrawsAWorldWhoseObjectFileHoldsNoObjectsWithANote) {
    ScopedTempDir dir;
    copyDemoFile("QZVIMAGE.HRS", dir.path());
    ToolHeap heap;
    ViewShot alone, empty;
    std::ostringstream errors;
    ASSERT_TRUE(shootMapView(".", 0, {300, 300, 0}, alone, errors)) << errors.str();
    EXPECT_EQ(errors.str(), "");
    HresWriter writer;
    writer.addGroup(MAKE_ID('L', 'I', 'S', 'T'));
    writer.addResource(MAKE_ID('I', 'M', 'P', 'O'), std::vector<uint8_t>(20, 0));
    writer.write("QZV.HRS");
    ASSERT_TRUE(shootMapView(".", 0, {300, 300, 0}, empty, errors)) << errors.str();
    EXPECT_EQ(empty.pixels, alone.pixels);
    EXPECT_EQ(errors.str(), ".\\QZV.HRS holds no prototypes or objects: the world has none\n");
}

TEST(MapshotTest, WritesThePictureFileAndReportsFaults) {
    ScopedTempDir dir;
    ASSERT_EQ(run(kDemo + " 1 180 180 0 house.png"), 0) << dir.read("error.txt");
    const std::string png = dir.read("house.png");
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(bigEndian(png, 16), 440u);
    EXPECT_EQ(bigEndian(png, 20), 420u);
    ASSERT_EQ(run(kDemo + " 1 180 180 0 again.png"), 0);
    EXPECT_EQ(dir.read("again.png"), png);

    EXPECT_EQ(run(kDemo + " 5 0 0 0 none.png"), 1);
    EXPECT_EQ(dir.read("error.txt"), "the world has no map 5\n");
    EXPECT_EQ(run("nowhere 0 0 0 0 none.png"), 1);
    EXPECT_EQ(run(kDemo + " 0 0 x 0 none.png"), 2);
    EXPECT_EQ(run(kDemo + " 0 0 0 0"), 2);
}

}  // namespace
