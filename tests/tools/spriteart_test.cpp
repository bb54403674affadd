#include "tools/lib/spriteart.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/tempdir.h"
#include "tools/lib/toolheap.h"
#include "world/sprite.h"

namespace {

TEST(SpriteArtTest, ShapesStandOnTheirAnchorInTheShadesOfTheirRamp) {
    for (const SpriteShape shape :
         {SpriteShape::ball, SpriteShape::box, SpriteShape::rod, SpriteShape::figure}) {
        const SpritePicture picture = renderShape(shape, 20, 30, 2, 5);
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
        EXPECT_GT(drawn, 20);
    }
    // Round shapes leave their corners clear and are lit from the upper left.
    const SpritePicture ball = renderShape(SpriteShape::ball, 20, 20, 0, 0);
    EXPECT_EQ(ball.pixels[0], 0);
    EXPECT_GT(ball.pixels[6 * 20 + 6], ball.pixels[14 * 20 + 14]);
}

TEST(SpriteArtTest, TheSourceGivesTheFourGroups) {
    ScopedTempDir dir;
    ToolHeap heap(1u << 20);
    dir.write("s.txt",
              "# sprites\nset OBJS\nsprite ball 4 4 0\nsprite box 3 5 1 # a chest\n"
              "set TRV\\x00\nsprite figure 6 12 0 1\nposes TRV\\x00\n"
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
}

TEST(SpriteArtTest, AStatementItCannotTakeIsNamedWithItsLine) {
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"set OBJS\nsprite cube 4 4 0\n", "s.txt:2: unknown shape 'cube'"},
        {"sprite ball 4 4 0\n", "s.txt:1: a sprite before any set"},
        {"set OBJS\nsprite ball 0 4 0\n", "s.txt:2: a number from 1 to 254 is wanted"},
        {"set OBJS\nsprite ball 4 4 30\n", "s.txt:2: a number from 0 to 29 is wanted"},
        {"scheme TRV\\x00 1 2\n", "s.txt:1: a number from 0 to 197 is wanted"},
        {"set OBJECTS\n",
         "s.txt:1: a resource identifier of four characters is wanted, not 'OBJECTS'"},
        {"draw\n", "s.txt:1: unknown statement 'draw'"},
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

}  // namespace
