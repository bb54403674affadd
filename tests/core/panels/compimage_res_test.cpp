// Image controls and buttons that read their images from a resource group
// own them: they read each whole into the main heap and free them again.
#include <gtest/gtest.h>

#include <vector>

#include "core/memory/rmemheap.h"
#include "core/panels/controls/compbutton.h"
#include "tests/core/resfixture.h"
#include "tests/support/screen/panel_fixture.h"

namespace {

constexpr RES_ID kGroup = MAKE_ID('B', 'U', 'T', 'N');

// A 1 x 1 unpacked image whose one pixel tells which it is.
std::vector<uint8_t> imageMarked(uint8_t mark) {
    return {1, 0, 1, 0, 0, 0, mark};
}

uint8_t markOf(gImage image) {
    return image ? static_cast<const uint8_t*>(image)[6] : 0;
}

class ImageResourceTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        HresWriter writer;
        writer.addGroup(kGroup);
        for (int n : {4, 5})
            writer.addResource(imageId("BTN", n), imageMarked(uint8_t(n)));
        for (int n = 0; n < 3; ++n)
            writer.addResource(imageId("MUL", n), imageMarked(uint8_t(10 + n)));
        file = open(writer);
        group = openGroup(*file, kGroup);
    }
    void TearDown() override {
        group.reset();
        file.reset();
        ResourceTest::TearDown();
    }

    std::unique_ptr<ResourceFile> file;
    Group group;
    TestWindow window{{0, 0, 100, 100}, 0};
};

TEST_F(ImageResourceTest, ButtonsReadTheirImagesAndFreeThemWhenDestroyed) {
    const uint64_t freeBefore = heap.heap()->freeBytes;
    {
        gCompButton button(window, {0, 0, 10, 10}, group.get(), 4, 1, nullptr);
        EXPECT_EQ(markOf(button.getImage()), 4);
        button.activate(1);
        EXPECT_EQ(markOf(button.getImage()), 5);

        // The first state is held to the images read.
        gMultCompButton multi(window, {0, 0, 10, 10}, group.get(), "MUL", 0, 3, 7, 2, nullptr);
        EXPECT_EQ(markOf(multi.getImage()), 12);
        EXPECT_LT(heap.heap()->freeBytes, freeBefore);
    }
    EXPECT_EQ(heap.heap()->freeBytes, freeBefore);
}

TEST_F(ImageResourceTest, AMissingImageFailsTheButton) {
    EXPECT_THROW(gCompButton(window, {0, 0, 10, 10}, group.get(), 8, 1, nullptr), EngineError);
}

}  // namespace
