/*
 * Checks how a GrabInfo combines the held object, the intent, the text and the gauge into one
 * mouse pointer image. The tests call its setters, then read the image and its hot spot back from
 * the shared pointer, often as text set against a built-in image. Picking an object up makes later
 * text and gauge wait until replaceObject lets it go. The last test works on the global mouseInfo
 * instead of the fixture's own GrabInfo.
 */
#include "objects/grabinfo.h"

#include <string>

#include "core/panels/builtinimages.h"
#include "core/panels/gpointer.h"
#include "core/panels/mouseptr.h"
#include "core/services/objects.h"
#include "tests/objects/objfixture.h"
#include "tests/support/world/pixelart.h"
#include "tests/support/world/spritesets.h"
#include "world/map/quickmem.h"
#include "world/sprites/spritesets.h"

namespace {

// A held object's picture: object sprite 4, an 8 x 8 square of pixel value
// 1, which the prototype's colour table maps to base colour 10.
std::vector<SpritePicture> objectPictures() {
    const auto square = pictureOf({"11111111", "11111111", "11111111", "11111111", "11111111",
                                   "11111111", "11111111", "11111111"},
                                  -4, -8);
    // Five copies, so that sprite number 4 exists; the numbers run from 0.
    return {square, square, square, square, square};
}

class GrabTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        quickMem.init();  // where sprites are decoded
        pointer.move({300, 200});
        objectProto(0)->iconSprite = 4;
        held = place(5, 0, kWorld, {100, 100, 0});
    }
    void TearDown() override {
        // Goes before quickMem.term(), in the reverse order of SetUp, so the pointer's image is
        // cleaned up while that memory is still there.
        cleanupMouseImage();
        quickMem.term();
        ObjectTest::TearDown();
    }

    // Cuts width by height pixels from the top left corner. The row step is the whole image's
    // width, so a part can be compared even when the image is wider.
    static std::string composed(int width, int height) {
        return pixelText(pointer.image->data, width, height, pointer.image->size.x);
    }
    static std::string imageText(const gPixelBuffer& image) {
        return pixelText(image.data, image.size.x, image.size.y, image.size.x);
    }
    // Marks the composed image, to see whether a call rebuilds it.
    static void mark() { pointer.image->data[0] = 35; }
    static bool marked() { return pointer.image->data[0] == 35; }

    // A member is built before SetUp and destroyed after TearDown, so the sprites stay installed
    // for the whole test.
    InstalledSpriteSet sprites{objectSprites, objectPictures()};
    GrabInfo info;
    GameObject* held = nullptr;
};

constexpr int kTextHeight = 13;  // the default font's 11 rows and a border

TEST_F(GrabTest, AHeldObjectShowsItsPictureAndItsName) {
    info.copyObjectID(5, intentHolding, 3);
    EXPECT_EQ(info.getObjectId(), 5);
    EXPECT_EQ(info.getObject(), held);
    EXPECT_EQ(info.intent, intentHolding);
    // Three were asked for, but the prototype is not mergeable, so one is carried.
    EXPECT_EQ(info.moveCount, 1);
    EXPECT_EQ(info.pointerMap.size.x, 8);
    // Half of the 8 x 8 picture each way, which puts the hot spot at its middle.
    EXPECT_EQ(info.mapOffset.x, -4);
    EXPECT_EQ(info.mapOffset.y, -4);
    // It stays where it is.
    EXPECT_EQ(held->IDParent(), kWorld);

    // The picture on top, its middle on the name's middle; the name below.
    const gPixelBuffer& image = *pointer.image;
    ASSERT_EQ(image.size.y, 8 + 1 + kTextHeight);
    // Half the picture's width left of the image's middle. The name may be wider than the picture,
    // so the column depends on the image's width.
    const int pictureX = image.size.x / 2 - 4;
    std::string square;
    // Base colour 10 is written as the letter a in the pixel text.
    for (int row = 0; row < 8; ++row)
        square += "aaaaaaaa\n";
    EXPECT_EQ(pixelText(image.data + pictureX, 8, 8, image.size.x), square) << imageText(image);
    EXPECT_EQ(pointer.hotOffset.y, -4);
    // The hot spot is the picture's middle, 4 pixels in from pictureX, counted from the image's
    // left edge.
    EXPECT_EQ(pointer.hotOffset.x, -pictureX - 4);
}

TEST_F(GrabTest, OnlyMergeableObjectsCarryTheirCount) {
    objectProto(0)->flags |= protoMergeable;
    info.copyObject(held, intentHolding, 3);
    EXPECT_EQ(info.moveCount, 3);
}

TEST_F(GrabTest, WhileAnObjectIsHeldTheWantedTextAndGaugeWaitForItsDrop) {
    info.copyObjectID(5, intentHolding, 1);
    mark();
    info.setText("Chest");
    info.setGauge(1, 2);
    EXPECT_TRUE(marked());

    // Letting go does not move the object in the world. It rebuilds the image with the text and
    // gauge set meanwhile: 17 + 1 + 13 + 1 + 5 = 37 rows.
    info.replaceObject();
    EXPECT_EQ(info.getObjectId(), Nothing);
    EXPECT_EQ(info.getObject(), nullptr);
    EXPECT_EQ(info.intent, intentPlain);
    EXPECT_EQ(info.pointerMap.data, nullptr);
    EXPECT_EQ(info.pointerMap.size.x, 0);
    EXPECT_EQ(held->IDParent(), kWorld);
    // The arrow, the text and the gauge.
    EXPECT_EQ(pointer.image->size.y, 17 + 1 + kTextHeight + 1 + 5);

    // Nothing held: dropping does nothing, and the text and gauge go at once.
    info.replaceObject();
    info.setText(nullptr);
    info.clearGauge();
    EXPECT_EQ(composed(11, 17), imageText(arrowImage));
    EXPECT_EQ(pointer.image->size.y, 17);
}

TEST_F(GrabTest, EachIntentHasItsImageAndForbiddenWinsWhileNotDoable) {
    struct Case {
        uint8_t intent;
        const gPixelBuffer& image;
        int16_t x, y;
    };
    // The offsets put the hot spot at the middle of the aiming images, such as -11 for the attack
    // image, 23 pixels wide, and at the corner of the arrow.
    const Case cases[] = {
        {intentTake, handImage, -7, -7},
        {intentNoTake, arrowImage, 0, 0},
        {intentUseOn, useTargetImage, -7, -7},
        {intentAttack, attackImage, -11, -11},
        {intentAttackSpare, attackImage, -11, -11},
        {intentPlain, arrowImage, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.intent));
        EXPECT_EQ(info.setIntent(c.intent), c.intent);
        EXPECT_EQ(composed(c.image.size.x, c.image.size.y), imageText(c.image));
        EXPECT_EQ(pointer.hotOffset.x, c.x);
        EXPECT_EQ(pointer.hotOffset.y, c.y);
    }
    info.doable = 0;
    // Setting the field directly rebuilds nothing, so the image is updated by hand.
    info.updatePointerImage();
    EXPECT_EQ(composed(15, 15), imageText(forbiddenImage));
    info.setIntent(intentTake);
    EXPECT_EQ(composed(15, 15), imageText(forbiddenImage));
    EXPECT_EQ(pointer.hotOffset.x, -7);
}

TEST_F(GrabTest, TheSameIntentTwiceDoesNotRebuildAndIntentZeroHides) {
    info.setIntent(intentTake);
    mark();
    info.setIntent(intentTake);
    EXPECT_TRUE(marked());

    // The count is compared with its value before hiding. Hiding adds one and keeps the image as
    // it was; the next visible intent takes that one off again and rebuilds.
    const int16_t hides = pointer.hideCount;
    info.setIntent(intentHidden);
    EXPECT_EQ(pointer.hideCount, hides + 1);
    EXPECT_TRUE(marked());
    info.setIntent(intentAttack);
    EXPECT_EQ(pointer.hideCount, hides);
    EXPECT_EQ(composed(23, 23), imageText(attackImage));
}

TEST_F(GrabTest, ThePictureIsMadeOnlyOfAnObjectAndOnlyOnce) {
    EXPECT_THROW(info.copyObjectID(WorldBaseID, intentHolding, 1), EngineError);
    EXPECT_NE(std::string(MessageBufferText()).find("grabObj != NULL && isObject( grabObj )"),
              std::string::npos);
    // The failed call leaves grabObj set, and a pick-up is refused while something is held, as the
    // second pick-up of object 5 shows. It is cleared so that the next call can succeed.
    info.grabObj = nullptr;  // the check is fatal in the game
    info.copyObjectID(5, intentHolding, 1);
    EXPECT_THROW(info.copyObjectID(5, intentHolding, 1), EngineError);
}

TEST_F(GrabTest, OpeningAWindowPutsThePointerBack) {
    mouseInfo.setText("Door");
    mouseInfo.setGauge(3, 4);
    mouseInfo.copyObjectID(5, intentHolding, 1);
    resetMouseInfo();
    EXPECT_EQ(mouseInfo.getObjectId(), Nothing);
    EXPECT_EQ(mouseInfo.intent, intentPlain);
    EXPECT_EQ(mouseInfo.text[0], '\0');
    EXPECT_EQ(mouseInfo.gaugeOn, 0);
    // 17 rows are the arrow alone, with no room for a text or a gauge.
    EXPECT_EQ(pointer.image->size.y, 17);
}

}  // namespace
