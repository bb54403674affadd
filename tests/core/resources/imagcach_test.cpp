#include "core/resources/imagcach.h"

#include "tests/core/resfixture.h"

namespace {

constexpr RES_ID kButtons = MAKE_ID('B', 'T', 'N', 'S');
constexpr RES_ID kPanels = MAKE_ID('P', 'N', 'L', 'S');
constexpr RES_ID kImage = MAKE_ID('I', 'M', 'G', 0);

class ImageCacheTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        // Both groups begin with the same identifier. The button lies in a
        // file of its own, which a test can change between reads.
        HresWriter writer;
        writer.addGroup(kButtons);
        writer.addExternal(kImage, "IMG.DAT", 6);
        dir.write("IMG.DAT", "button");
        writer.addGroup(kPanels);
        writer.addResource(kImage, bytesOf("panel!"));
        file = open(writer);
    }
    void TearDown() override {
        file.reset();
        ResourceTest::TearDown();
    }
    // Other bytes in place of "button", so that a new read shows.
    void repaint() const { dir.write("IMG.DAT", "BUTTON"); }
    std::unique_ptr<ResourceFile> file;
};

}  // namespace

TEST_F(ImageCacheTest, AnImageIsReadOnceAndFreedByItsLastUser) {
    void* first;
    {
        Group group = openGroup(*file, kButtons);
        first = imageCache.acquire(group.get(), kImage);
        EXPECT_EQ(textOf(first, 6), "button");
    }
    // The group closed and opened again still shares the image.
    Group again = openGroup(*file, kButtons);
    repaint();
    EXPECT_EQ(imageCache.acquire(again.get(), kImage), first);
    EXPECT_EQ(textOf(first, 6), "button");

    int other = 0;
    imageCache.release(&other);
    imageCache.release(nullptr);
    imageCache.release(first);
    EXPECT_EQ(textOf(imageCache.acquire(again.get(), kImage), 6), "button");
    imageCache.release(first);
    imageCache.release(first);
    // After the last release the next acquire reads the resource again.
    void* reread = imageCache.acquire(again.get(), kImage);
    EXPECT_EQ(textOf(reread, 6), "BUTTON");
    imageCache.release(reread);
}

TEST_F(ImageCacheTest, GroupsThatBeginAlikeKeepTheirOwnImages) {
    Group buttons = openGroup(*file, kButtons);
    Group panels = openGroup(*file, kPanels);
    void* button = imageCache.acquire(buttons.get(), kImage);
    void* panel = imageCache.acquire(panels.get(), kImage);
    EXPECT_EQ(textOf(button, 6), "button");
    EXPECT_EQ(textOf(panel, 6), "panel!");
    imageCache.release(button);
    imageCache.release(panel);

    EXPECT_THROW(imageCache.acquire(buttons.get(), MAKE_ID('N', 'O', 'N', 'E')), EngineError);
    EXPECT_THROW(imageCache.acquire(nullptr, kImage), EngineError);
}
