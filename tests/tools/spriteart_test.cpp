#include "tools/lib/art/spriteart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/process/tempdir.h"
#include "tools/lib/art/figureart.h"
#include "tools/lib/toolheap.h"
#include "world/sprites/appearance.h"
#include "world/sprites/sprite.h"

namespace {

TEST(SpriteArtTest, ShapesStandOnTheirAnchorInTheShadesOfTheirRamp) {
    for (const SpriteShape shape : {SpriteShape::ball, SpriteShape::box, SpriteShape::rod,
                                    SpriteShape::ring, SpriteShape::diamond, SpriteShape::shield,
                                    SpriteShape::key, SpriteShape::scroll, SpriteShape::blade}) {
        const SpritePicture picture = renderShape(shape, 20, 30, 2);
        EXPECT_EQ(picture.offsetX, -10);
        EXPECT_EQ(picture.offsetY, -30);
        int drawn = 0;
        for (const uint8_t pixel : picture.pixels) {
            if (pixel == 0)
                continue;
            ++drawn;
            const bool inRamp = (pixel >= 32 && pixel < 40) || (pixel >= 56 && pixel < 64);
            EXPECT_TRUE(inRamp) << int(pixel);
        }
        EXPECT_GT(drawn, 20) << int(shape);
    }
    // Round shapes leave their corners clear and are lit from the upper left.
    const SpritePicture ball = renderShape(SpriteShape::ball, 20, 20, 0);
    EXPECT_EQ(ball.pixels[0], 0);
    EXPECT_GT(ball.pixels[6 * 20 + 6], ball.pixels[14 * 20 + 14]);
}

// Every icon of the demo's enchantment bar, its first 44, is its own: no two
// are the same shape in the same shades, so no two states look alike.
TEST(SpriteArtTest, TheEnchantmentBarsIconsAreEachTheirOwn) {
    std::ifstream source(QZV2_SOURCE_DIR "/demo/art/sprites.txt");
    std::map<std::string, std::string> seen;
    std::string line;
    int icons = 0;
    while (icons < 44 && std::getline(source, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string statement, shape, width, height, entry;
        if (!(words >> statement >> shape >> width >> height >> entry) || statement != "icon")
            continue;
        ++icons;
        const std::string look = shape + " " + entry;
        const auto [first, added] = seen.emplace(look, line);
        EXPECT_TRUE(added) << line << " looks as " << first->second;
    }
    EXPECT_EQ(icons, 44);
}

TEST(SpriteArtTest, TheSourceGivesTheFourGroups) {
    ScopedTempDir dir;
    ToolHeap heap(1u << 20);
    dir.write("s.txt",
              "# sprites\nset OBJS\nsprite ball 4 4 0\nsprite box 3 5 1 # a chest\n"
              "set TRV\\x00\nfigure 1 0 1 2 3 4\nposes TRV\\x00\nanimation 2 0 1\n"
              "scheme TRV\\x00 18 7 0 0 0 0 0 0 0 0 0\n");
    HresWriter writer;
    addSpriteGroups(writer, "s.txt");
    writer.write("s.hrs");
    ResourceFile file("s.hrs", ".\\", "test");
    for (const char* group : {"SPRI", "FRML", "POSE", "SCHM"})
        EXPECT_GT(file.size(MAKE_ID(group[0], group[1], group[2], group[3])), 0) << group;
    ResourceContext* sprites = file.openGroup(MAKE_ID('S', 'P', 'R', 'I'), "test");
    std::vector<uint8_t> set(size_t(sprites->size(MAKE_ID('O', 'B', 'J', 'S'))));
    sprites->readResource(MAKE_ID('O', 'B', 'J', 'S'), set.data(), -1);
    file.closeGroup(sprites);
    const SpriteSet objects(set.data(), uint32_t(set.size()));
    Sprite chest;
    ASSERT_EQ(objects.count(), 2u);
    ASSERT_TRUE(objects.sprite(1, chest));
    EXPECT_EQ(chest.size.x, 3);
    EXPECT_EQ(chest.size.y, 5);
    // Animation 2 of the pose list stands in every facing; 0 and 1 have no
    // frames.
    ResourceContext* poseGroup = file.openGroup(MAKE_ID('P', 'O', 'S', 'E'), "test");
    std::vector<uint8_t> list(size_t(poseGroup->size(MAKE_ID('T', 'R', 'V', 0))));
    poseGroup->readResource(MAKE_ID('T', 'R', 'V', 0), list.data(), -1);
    file.closeGroup(poseGroup);
    const PoseList poses(list.data(), uint32_t(list.size()));
    EXPECT_EQ(poses.animationCount(), 3);
    EXPECT_EQ(poses.poseCount(), 8);
    ActorAnimation animation;
    ASSERT_TRUE(poses.animation(1, animation));
    EXPECT_EQ(animation.count[0], 0);
    ASSERT_TRUE(poses.animation(2, animation));
    EXPECT_EQ(animation.count[7], 1);
}

// Icons are drawn without a colour table: shaded in the palette entries
// given and anchored at their corner; blanks hold the numbers before them.
TEST(SpriteArtTest, IconsTakeThePalettesOwnEntriesAfterBlanksThatHoldTheirNumbers) {
    ScopedTempDir dir;
    ToolHeap heap(1u << 20);
    dir.write("s.txt",
              "set MENT\nsprite ball 4 4 0\nblank 2\nicon box 6 5 200\nicon box 6 5 200 3\n");
    HresWriter writer;
    addSpriteGroups(writer, "s.txt");
    writer.write("s.hrs");
    ResourceFile file("s.hrs", ".\\", "test");
    ResourceContext* sprites = file.openGroup(MAKE_ID('S', 'P', 'R', 'I'), "test");
    std::vector<uint8_t> set(size_t(sprites->size(MAKE_ID('M', 'E', 'N', 'T'))));
    sprites->readResource(MAKE_ID('M', 'E', 'N', 'T'), set.data(), -1);
    file.closeGroup(sprites);
    const SpriteSet icons(set.data(), uint32_t(set.size()));
    ASSERT_EQ(icons.count(), 5u);
    Sprite blank, icon;
    ASSERT_TRUE(icons.sprite(2, blank));
    EXPECT_EQ(blank.size.x, 1);
    EXPECT_EQ(blank.size.y, 1);
    uint8_t none = 1;
    gPixelBuffer blankPixels{blank.size, &none};
    unpackSprite(blankPixels, blank.data, blank.dataSize);
    EXPECT_EQ(none, 0);
    ASSERT_TRUE(icons.sprite(3, icon));
    EXPECT_EQ(icon.size.x, 6);
    EXPECT_EQ(icon.size.y, 5);
    EXPECT_EQ(icon.offset.x, 0);
    EXPECT_EQ(icon.offset.y, 0);
    std::vector<uint8_t> pixels(30);
    gPixelBuffer iconPixels{icon.size, pixels.data()};
    unpackSprite(iconPixels, icon.data, icon.dataSize);
    for (const uint8_t pixel : pixels)  // a box fills its whole picture
        EXPECT_TRUE(pixel >= 200 && pixel < 208) << int(pixel);
    // The same box with its eight shades spread over three entries, as a
    // colour table spreads a ramp: its lit top on the last.
    ASSERT_TRUE(icons.sprite(4, icon));
    std::vector<uint8_t> spread(30);
    gPixelBuffer spreadPixels{icon.size, spread.data()};
    unpackSprite(spreadPixels, icon.data, icon.dataSize);
    for (size_t i = 0; i < spread.size(); ++i)
        EXPECT_EQ(spread[i], 200 + (pixels[i] - 200) * 3 / 8) << i;
    EXPECT_EQ(spread[0], 202);
}

// Facings 0 to 4 are drawn, 5 to 7 mirror them; a walk's frames differ; a
// hand is in front of the body when the figure faces the viewer and behind
// it when it walks away.
TEST(SpriteArtTest, TheFigureFacesEightWaysAndWalks) {
    const std::vector<SpritePicture> walk = figureBank(4, FigureSlots{});
    ASSERT_EQ(walk.size(), 20u);
    for (const SpritePicture& picture : walk) {
        EXPECT_GT(picture.height, 30);
        EXPECT_LT(picture.width, 24);
        EXPECT_LE(picture.offsetY + picture.height, 6) << "the feet stand at the anchor";
    }
    EXPECT_NE(walk[1].pixels, walk[0].pixels) << "the legs move";
    const struct {
        int facing;
        uint8_t frame;
        uint16_t flags;
    } cases[] = {
        {0, 0, 0x00},         // away: both hands behind
        {2, 8, 0x08},         // left: the left hand nearer
        {4, 16, 0x18},        // toward the viewer: both in front
        {6, 8, 0x07 | 0x10},  // right: facing 2 mirrored, the right hand nearer
        {7, 4, 0x07 | 0x10},
    };
    for (const auto& c : cases) {
        const PoseRecord pose = figurePose(c.facing, 0, 4, 1);
        EXPECT_EQ(pose.frame, c.frame) << c.facing;
        EXPECT_EQ(pose.bank, 1);
        EXPECT_EQ(pose.flags & 0x1f, c.flags) << c.facing;
        EXPECT_LT(pose.leftY, -8) << "the hands hang at the hips";
    }
}

// The fall tips the figure onto its back: no frame higher than the one
// before, the last lying low across its anchor and wider than it is high,
// never end on to the view, as a fall of one frame does; the hands of the
// poses over a fall's bank lie low with it.
TEST(SpriteArtTest, TheFigureFallsOntoItsBack) {
    const std::vector<SpritePicture> fall = figureBank(4, FigureSlots{}, FigureMotion::fall);
    ASSERT_EQ(fall.size(), 20u);
    for (int facing = 0; facing < kDrawnFacings; ++facing) {
        for (int frame = 1; frame < 4; ++frame)
            EXPECT_LE(-fall[size_t(facing * 4 + frame)].offsetY,
                      -fall[size_t(facing * 4 + frame - 1)].offsetY)
                << facing << " " << frame;
        const SpritePicture& lying = fall[size_t(facing * 4 + 3)];
        EXPECT_LT(-lying.offsetY, 16) << facing;
        EXPECT_GT(lying.offsetY + lying.height, 0) << "lies across the anchor";
        EXPECT_GT(lying.width, lying.height) << facing;
        EXPECT_EQ(renderFigure(facing, 0, 1, FigureSlots{}, FigureMotion::fall).pixels,
                  lying.pixels);
    }
    const SpritePicture& sideways = fall[2 * 4 + 3];
    EXPECT_GT(sideways.width, 30);
    EXPECT_LT(sideways.height, 16);
    EXPECT_GT(sideways.offsetX, -24);
    EXPECT_LT(sideways.offsetX + sideways.width, 24) << "the hips over the anchor";

    ScopedTempDir dir;
    ToolHeap heap(1u << 20);
    dir.write("s.txt",
              "set TRV\\x00\nfigure 1 0 1 2 3 4\nset TRV\\x02\nfall 2 0 1 2 3 4\n"
              "poses TRV\\x00\nanimation 0 0 1\nanimation 38 2 2\n");
    HresWriter writer;
    addSpriteGroups(writer, "s.txt");
    writer.write("s.hrs");
    ResourceFile file("s.hrs", ".\\", "test");
    ResourceContext* poseGroup = file.openGroup(MAKE_ID('P', 'O', 'S', 'E'), "test");
    std::vector<uint8_t> list(size_t(poseGroup->size(MAKE_ID('T', 'R', 'V', 0))));
    poseGroup->readResource(MAKE_ID('T', 'R', 'V', 0), list.data(), -1);
    file.closeGroup(poseGroup);
    const PoseList poses(list.data(), uint32_t(list.size()));
    ActorAnimation stand, dying;
    ASSERT_TRUE(poses.animation(0, stand));
    ASSERT_TRUE(poses.animation(38, dying));
    ActorPose standing, lying;
    ASSERT_TRUE(poses.pose(stand.start[2], standing));
    ASSERT_TRUE(poses.pose(dying.start[2] + 1, lying));
    EXPECT_EQ(lying.actorFrameBank, 2);
    EXPECT_EQ(lying.actorFrameIndex, 2 * 2 + 1);
    EXPECT_LT(standing.leftObjectOffset.y, -8) << "the hands hang at the hips";
    EXPECT_GT(lying.leftObjectOffset.y, -8) << "the hands lie on the ground";
}

TEST(SpriteArtTest, AStatementItCannotTakeIsNamedWithItsLine) {
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"set OBJS\nsprite cube 4 4 0\n", "s.txt:2: unknown shape 'cube'"},
        {"figure 1 0 1 2 3 4\n", "s.txt:1: a figure before any set"},
        {"fall 1 0 1 2 3 4\n", "s.txt:1: a figure before any set"},
        {"set TRV\\x02\nfall 17 0 1 2 3 4\n", "s.txt:2: a number from 1 to 16 is wanted"},
        {"set TRV\\x00\nfigure 1 0 1 2 3 11\n", "s.txt:2: a number from 0 to 10 is wanted"},
        {"animation 0 0 1\n", "s.txt:1: an animation before any pose list"},
        {"poses TRV\\x00\nanimation 0 14 1\n", "s.txt:2: a number from 0 to 13 is wanted"},
        {"sprite ball 4 4 0\n", "s.txt:1: a sprite before any set"},
        {"set OBJS\nsprite ball 0 4 0\n", "s.txt:2: a number from 1 to 254 is wanted"},
        {"set OBJS\nsprite ball 4 4 30\n", "s.txt:2: a number from 0 to 29 is wanted"},
        {"scheme TRV\\x00 1 2\n", "s.txt:1: a number from 0 to 197 is wanted"},
        {"set OBJECTS\n",
         "s.txt:1: a resource identifier of four characters is wanted, not 'OBJECTS'"},
        {"draw\n", "s.txt:1: unknown statement 'draw'"},
        {"set MENT\nicon ball 4 4 249\n", "s.txt:2: a number from 1 to 248 is wanted"},
        {"set MENT\nicon ball 4 4 20 9\n", "s.txt:2: a number from 1 to 8 is wanted"},
        {"set MENT\nicon ball 4 4 20 0\n", "s.txt:2: a number from 1 to 8 is wanted"},
        {"blank 2\n", "s.txt:1: a sprite before any set"},
        {"set MENT\nblank 0\n", "s.txt:2: a number from 1 to 1000 is wanted"},
    };
    ScopedTempDir dir;
    for (const auto& c : cases) {
        dir.write("s.txt", c.source);
        HresWriter writer;
        try {
            addSpriteGroups(writer, "s.txt");
            ADD_FAILURE() << c.source;
        } catch (const HresError& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

// The source is read with a bound: a device without an end and a folder are
// refused, where a read by lines never ended or found no sprites.
TEST(SpriteArtTest, AFolderOrASourceWithoutEndIsRefused) {
    ScopedTempDir dir;
    std::filesystem::create_directory("folder");
    const struct {
        const char* path;
        const char* error;
    } cases[] = {
        {"/dev/zero", "/dev/zero: the sprite source is larger than 1048576 bytes"},
        {"folder", "folder: the sprite source is a folder"},
    };
    for (const auto& c : cases) {
        HresWriter writer;
        try {
            addSpriteGroups(writer, c.path);
            ADD_FAILURE() << c.path;
        } catch (const HresError& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

}  // namespace
