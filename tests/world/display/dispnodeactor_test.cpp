// An actor's display node: the pose its appearance gives for its animation,
// frame and facing, the body mirrored as the pose says, coloured by its
// scheme, and what its hands hold behind or in front of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/resources/resources.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/world/spritesets.h"
#include "tests/world/dispnodefixture.h"
#include "tools/lib/resources/hreswriter.h"
#include "world/display/dispnodedraw.h"
#include "world/sprites/colortables.h"
#include "world/sprites/spritesets.h"
#include "world/worldstate.h"

namespace {

constexpr RES_ID kActor = MAKE_ID('T', 'S', 'T', 0);

// Body sprites in pixel value 16 (the first shade of the scheme's first
// ramp), anchored at their foot: 0 a block, 1 a block with a notch at its
// upper right.
const std::vector<SpritePicture> kBodies = {pictureOf({"gg", "gg", "gg"}, -1, -3),
                                            pictureOf({"g.", "gg", "gg"}, -1, -3)};

// Banks of the poses of animation 2, one a facing from 0: the last bank an
// appearance holds, then banks beyond them.
constexpr uint8_t kPoseBanks[] = {13, 14, 32, 33, 45};

// Animation 0 stands in pose 0 in every facing. Animation 1 walks in poses
// 1 and 2 in every facing but 6 and 0, whose one frames are poses 3 and 4.
// Animation 2 stands in pose 5 + facing, whose body is in bank
// kPoseBanks[facing].
std::vector<uint8_t> poseList() {
    AnimationRecord stand, walk, banked;
    stand.count.fill(1);
    banked.count.fill(1);
    for (int16_t f = 0; f < 5; ++f)
        banked.start[size_t(f)] = int16_t(5 + f);
    walk.start.fill(1);
    walk.count.fill(2);
    walk.start[6] = 3;
    walk.count[6] = 1;
    walk.start[0] = 4;
    walk.count[0] = 1;
    const auto pose = [](uint16_t flags, uint8_t body) {
        // The left hand holds the bar along the foot of the body, the right
        // one the post up its right side; the two cross at the lower right.
        return PoseRecord{flags, body, 0, 0, 1, -2, -1, 0, -2};
    };
    std::vector<PoseRecord> poses = {
        pose(0, 0), pose(kPoseLeftInFront, 1),
        pose(kPoseLeftInFront | kPoseRightInFront | kPoseRightBetween, 1),
        pose(kPoseMirrorBody | kPoseRightInFront, 1),
        pose(kPoseLeftInFront | kPoseRightInFront, 1)};
    for (uint8_t bank : kPoseBanks)
        poses.push_back(PoseRecord{0, 0, bank});
    return poseListBytes({stand, walk, banked}, poses);
}

// An imagery file with the actor's bank, pose list and two schemes (ramps 3
// and 4: pixel 16 drawn as 0x0C and 0x0E), and the weapon sprites of what
// the hands hold: a bar of pixel 6 and a post of pixel 7 (base colours 0x15
// and 0x18); set 2 holds the bar alone, set 1 is missing.
class ActorNodeTest : public DisplayNodeTest {
protected:
    void SetUp() override {
        DisplayNodeTest::SetUp();
        quickMem.term();  // the sprites' start-up takes it
        HresWriter writer;
        writer.addGroup(MAKE_ID('S', 'P', 'R', 'I'));
        writer.addResource(MAKE_ID('O', 'B', 'J', 'S'), spriteSetBytes({pictureOf({"1"})}));
        writer.addResource(MAKE_ID('M', 'E', 'N', 'T'), spriteSetBytes({pictureOf({"1"})}));
        writer.addResource(numberedId(MAKE_ID('W', 'P', 'N', 0), 0),
                           spriteSetBytes({pictureOf({"666"}), pictureOf({"7", "7"})}));
        writer.addResource(numberedId(MAKE_ID('W', 'P', 'N', 0), 2),
                           spriteSetBytes({pictureOf({"666"})}));
        writer.addResource(kActor, spriteSetBytes(kBodies));
        for (uint32_t bank : {1u, 13u})
            writer.addResource(kActor + (bank << 24), spriteSetBytes(kBodies));
        writer.addGroup(MAKE_ID('F', 'R', 'M', 'L'));
        writer.addResource(MAKE_ID('F', 'R', 'M', 'L'), {0});
        writer.addGroup(MAKE_ID('P', 'O', 'S', 'E'));
        writer.addResource(kActor, poseList());
        writer.addGroup(MAKE_ID('S', 'C', 'H', 'M'));
        writer.addResource(kActor, schemeListBytes({{3}, {4}}));
        writer.write("I.HRS");
        file = std::make_unique<ResourceFile>("I.HRS", ".\\", "imagery");
        resFile = file.get();
        initSprites();
        appearance = loadActorAppearance(kActor, 1);
        body = place(1, 0, kWorld, {104, 100, 0});
        // Prototype 3 is a sword, drawn in a hand from weapon set 0.
        freeProtos();
        setProtos({0, 21, 14, 4});
        left = place(2, 3, kWorld, {0, 0, 0})->thisID();
        right = place(3, 3, kWorld, {0, 0, 0})->thisID();
    }
    void TearDown() override {
        cleanupSprites();
        resFile = nullptr;
        file.reset();
        quickMem.init();
        DisplayNodeTest::TearDown();
    }

    // Draws the actor at (8, 6) of the view in a cleared view.
    std::string draw(ActorLook look) {
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x)
                view.at(x, y) = 0;
        uint8_t ramps[kSchemeRamps];
        appearance->schemes().ramps(scheme, ramps);
        buildColorTable(colors, ramps, kSchemeRamps);
        look.appearance = appearance;
        look.drawnPose = &drawn;
        look.colors = colors;
        DrawPass pass;
        pass.port.setMap(tileDrawMap);
        pass.fine = 0;
        DisplayNode node{};
        node.object = body;
        drawPosedActor(node, pass, {8, 6}, look, false);
        lastLook = look;
        return view.text();
    }

    ScopedTempDir dir;
    std::unique_ptr<ResourceFile> file;
    ActorAppearance* appearance = nullptr;
    GameObject* body = nullptr;
    ObjectID left = Nothing, right = Nothing;
    int32_t scheme = 0;
    uint8_t colors[256];
    ActorPose drawn{};
    ActorLook lastLook{};
};

// The rows 2 to 5 of the view, columns 5 to 10, as text.
std::string around(const std::string& text) {
    std::string rows;
    for (int y = 2; y <= 5; ++y)
        rows += text.substr(size_t(y * 17 + 5), 6) + "\n";
    return rows;
}

TEST_F(ActorNodeTest, ThePoseOfTheFrameAndFacingIsDrawnWithItsPartsInOrder) {
    const struct {
        const char* what;
        int16_t animation, frame;
        uint8_t facing;
        bool hands;
        const char* rows;
    } cases[] = {
        {"standing, empty-handed", 0, 0, 4, false, "......\n..cc..\n..cc..\n..cc..\n"},
        {"both hands behind the body, the right first", 0, 0, 4, true,
         "......\n..cc..\n..cc..\n.lcc..\n"},
        {"a frame past the end is frame 0", 0, 5, 2, true, "......\n..cc..\n..cc..\n.lcc..\n"},
        {"walking, frame 0: the left hand in front", 1, 0, 2, true,
         "......\n..c...\n..cc..\n.lll..\n"},
        {"frame 1: both in front, the right between", 1, 1, 2, true,
         "......\n..c...\n..co..\n.lll..\n"},
        {"facing 0: both in front, the right over the left", 1, 0, 0, true,
         "......\n..c...\n..co..\n.llo..\n"},
        {"facing 6: the body mirrored, the right hand in front", 1, 0, 6, true,
         "......\n...c..\n..co..\n.lco..\n"},
    };
    for (const auto& c : cases) {
        ActorLook look{};
        look.animation = c.animation;
        look.frame = c.frame;
        look.facing = c.facing;
        look.leftHand = c.hands ? left : Nothing;
        look.rightHand = c.hands ? right : Nothing;
        EXPECT_EQ(around(draw(look)), c.rows) << c.what;
        EXPECT_EQ(lastLook.framePending, std::optional<bool>(false)) << c.what;
    }
}

// A weapon whose sprite set the imagery lacks (set 1), or whose set lacks
// the frame the pose names (set 2 holds only the bar), leaves its hand out;
// the rest is drawn. Walking, frame 1: both hands in front.
TEST_F(ActorNodeTest, AHeldThingWithoutItsSpriteIsLeftOut) {
    const struct {
        const char* what;
        int16_t set;
        const char* rows;
    } cases[] = {
        {"no such set", 1, "......\n..c...\n..cc..\n..cc..\n"},
        {"a set without the post", 2, "......\n..c...\n..cc..\n.lll..\n"},
    };
    for (const auto& c : cases) {
        objectProto(3)->spriteSet = c.set;
        ActorLook look{};
        look.animation = 1;
        look.frame = 1;
        look.facing = 2;
        look.leftHand = left;
        look.rightHand = right;
        EXPECT_EQ(around(draw(look)), c.rows) << c.what;
    }
}

TEST_F(ActorNodeTest, TheSchemeColoursTheBody) {
    ActorLook look{};
    look.facing = 4;
    scheme = 1;
    EXPECT_EQ(around(draw(look)),
              "......\n"
              "..ee..\n"
              "..ee..\n"
              "..ee..\n");
}

TEST_F(ActorNodeTest, AnAnimationTheListLacksDrawsNothing) {
    ActorLook look{};
    look.animation = int16_t(appearance->poses().animationCount());
    EXPECT_EQ(around(draw(look)), "......\n......\n......\n......\n");
    EXPECT_FALSE(lastLook.framePending.has_value()) << "the record is left as it is";
}

// Banks 0 to 13 are the appearance's: a pose in bank 13 has it loaded, a
// pose in a bank beyond them has none loaded, whatever the bank's number.
TEST_F(ActorNodeTest, APoseInABankBeyondTheAppearancesLoadsNoBank) {
    for (uint8_t facing = 1; facing < 5; ++facing) {
        ActorLook look{};
        look.animation = 2;
        look.facing = facing;
        draw(look);
        for (int bank = 1; bank < kSpriteBanks; ++bank)
            EXPECT_EQ(appearance->spriteBanks[bank], nullptr)
                << "bank " << bank << " for a pose in bank " << int(kPoseBanks[facing]);
    }
    ActorLook look{};
    look.animation = 2;
    draw(look);
    EXPECT_NE(appearance->spriteBanks[13], nullptr);
}

}  // namespace
