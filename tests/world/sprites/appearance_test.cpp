/*
 * Checks how the sprite system starts up from an imagery file, and how actor appearances are
 * loaded, shared and reused. The fixture builds a small resource file with a writer, opens it as
 * resFile and then calls initSprites, which looks up the groups and keeps the common sprite sets.
 * Appearances are then requested by id; each request counts a holder, and release gives the record
 * back for reuse. The last test needs no file: it feeds PoseList raw bytes with lengths and
 * offsets that do not fit.
 */
#include "world/sprites/appearance.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/resources/resources.h"
#include "core/services/world.h"
#include "objects/neighbours/display.h"
#include "objects/prototypes/protos.h"
#include "tests/support/core/failed_check.h"
#include "tests/support/process/tempdir.h"
#include "tests/world/spritefixture.h"
#include "tools/lib/resources/hreswriter.h"
#include "world/sprites/spritesets.h"
#include "world/worldstate.h"

namespace {

constexpr RES_ID kSprites = MAKE_ID('S', 'P', 'R', 'I');
constexpr RES_ID kFrames = MAKE_ID('F', 'R', 'M', 'L');
constexpr RES_ID kPoses = MAKE_ID('P', 'O', 'S', 'E');
constexpr RES_ID kSchemes = MAKE_ID('S', 'C', 'H', 'M');
// More kinds than there are appearance records, so that a test can fill all the records and still
// ask for a kind that has none, such as 32.
constexpr int kKinds = 40;

// The kind goes in as a raw byte, which gives each its own id. The last place stays 0, as in the
// weapon id that is also passed to numberedId.
RES_ID appearanceId(int kind) {
    return MAKE_ID('A', 'P', char(kind), 0);
}

// An imagery file with the sprite groups: object and mental sets, weapon
// set 3, and 40 kinds of actor with a pose list and a scheme list each and
// banks 0 and 1 (bank 1 a sprite of pixel value = the kind + 1).
class AppearanceTest : public SpriteTest {
protected:
    // Leaves out the quickMem.init of the base class, because initSprites has to make the scratch
    // heap ready itself; the tests check for that.
    void SetUp() override {
        SetMessageBufferSize(4000);
        SetMessageBuffering(true);
    }
    // The sprite groups come from resFile, so they are given up before the file is closed. A test
    // may have cleaned up already, or its start-up may have failed, so cleanupSprites has to bear
    // being called again.
    void TearDown() override {
        cleanupSprites();
        resFile = nullptr;
        file.reset();
        SpriteTest::TearDown();
    }

    // Resources go into the group added last, so the order of these calls decides where each one
    // lands. The two flags leave out the frame group or the object set, to make the start-up fail
    // at that point.
    void write(bool withFrames = true, bool withObjects = true) {
        writer.addGroup(kSprites);
        if (withObjects)
            writer.addResource(MAKE_ID('O', 'B', 'J', 'S'),
                               spriteSetBytes({pictureOf({"1"}), pictureOf({"22", "22"}, -1, -2)}));
        writer.addResource(MAKE_ID('M', 'E', 'N', 'T'), spriteSetBytes({pictureOf({"3"})}));
        writer.addResource(numberedId(MAKE_ID('W', 'P', 'N', 0), 3),
                           spriteSetBytes({pictureOf({"4"})}));
        for (int kind = 0; kind < kKinds; ++kind) {
            writer.addResource(appearanceId(kind), spriteSetBytes({pictureOf({"5"})}));
            // Bank 1 holds two sprites, one and two pixels wide, so that a sprite's width tells
            // which of them was found.
            writer.addResource(numberedId(appearanceId(kind), 1),
                               spriteSetBytes({pictureOf({"6"}), pictureOf({"66"})}));
        }
        if (withFrames) {
            writer.addGroup(kFrames);
            writer.addResource(kFrames, {0});
        }
        writer.addGroup(kPoses);
        for (int kind = 0; kind < kKinds; ++kind) {
            AnimationRecord walk;
            walk.start.fill(1);
            walk.count.fill(2);
            // Pose 0 keeps its defaults and pose 1 has a different value in each offset: left (-3,
            // 4), right (5, -6). A mixed-up field would show.
            const PoseRecord pose{kPoseMirrorBody, 1, 1, 0, 0, -3, 4, 5, -6};
            writer.addResource(appearanceId(kind), poseListBytes({walk}, {{}, pose}));
        }
        writer.addGroup(kSchemes);
        for (int kind = 0; kind < kKinds; ++kind) {
            const uint8_t k = uint8_t(kind);
            // Scheme 1 carries the kind in its first and eleventh ramp, so ramps[10] reads 7 for
            // kind 7 and proves that the right list was loaded.
            writer.addResource(appearanceId(kind),
                               schemeListBytes({{1, 2, 3}, {k, 0, 0, 0, 0, 0, 0, 0, 0, 0, k}}));
        }
    }
    void open() {
        writer.write("I.HRS");
        file = std::make_unique<ResourceFile>("I.HRS", ".\\", "imagery");
        resFile = file.get();
    }
    // The file must be written and resFile set before initSprites, which reads its groups from
    // there.
    void start() {
        write();
        open();
        initSprites();
    }

    // Declared first and so destroyed last, after the file that lies in the directory.
    ScopedTempDir dir;
    HresWriter writer;
    std::unique_ptr<ResourceFile> file;
};

TEST_F(AppearanceTest, StartUpKeepsTheObjectMentalAndWeaponSets) {
    start();
    EXPECT_TRUE(quickMem.ready());
    EXPECT_NE(objectSprites, nullptr);
    EXPECT_NE(mentalSprites, nullptr);
    EXPECT_EQ(missileSprites, nullptr);
    for (int n = 0; n < kWeaponSpriteSets; ++n)
        EXPECT_EQ(weaponSprites[n] != nullptr, n == 3) << n;
    // Set 3 has a single sprite, so frame 0 is found and frame 1 is past its end. Sets that are
    // not there give -1 as well.
    EXPECT_EQ(weaponSpriteFrame(3, 0), 0);
    EXPECT_EQ(weaponSpriteFrame(3, 1), -1);
    EXPECT_EQ(weaponSpriteFrame(2, 0), -1);
    EXPECT_EQ(weaponSpriteFrame(40, 0), -1);

    // What the objects draw by bank and number: a sprite of the bank
    // "none", past its set or of a set not loaded measures 0 x 0 and draws
    // nothing.
    const Point16 size = spriteSize({OrientedSprite::objectBank, 1, false});
    EXPECT_EQ(size.x, 2);
    for (const OrientedSprite missing : {OrientedSprite{OrientedSprite::none, 0, false},
                                         OrientedSprite{OrientedSprite::objectBank, 2, false},
                                         OrientedSprite{OrientedSprite::missileBank, 0, false}}) {
        SCOPED_TRACE(int(missing.bank));
        EXPECT_EQ(spriteSize(missing).x, 0);
        EXPECT_EQ(spriteSize(missing).y, 0);
        PixelArt empty(2, 2);
        drawSpriteToMap(empty.buffer(), missing, identity());
        EXPECT_EQ(empty.text(), art({"..", ".."}));
    }
    PixelArt map(2, 2);
    drawSpriteToMap(map.buffer(), OrientedSprite{OrientedSprite::mentalBank, 0, false}, identity());
    EXPECT_EQ(map.text(), art({"3.", ".."}));

    cleanupSprites();
    EXPECT_FALSE(quickMem.ready());
    EXPECT_EQ(objectSprites, nullptr);
    EXPECT_EQ(weaponSprites[3], nullptr);
    EXPECT_EQ(spriteRes, nullptr);
    EXPECT_EQ(schemeRes, nullptr);
}

TEST_F(AppearanceTest, AMissingGroupOrSetStopsTheStartUpAndLeavesNothingOpen) {
    const std::string check = "VERIFY failed in spritesets, line N: (";
    // The first case has no sprite group, the second no frame group, the third has its groups but
    // no object set. The later two fail after the sprite group was found, so what was already open
    // must be closed again.
    const struct {
        bool frames, objects;
        const char* groupToDrop;
        std::string text;
    } cases[] = {
        {true, true, "SPRI", "Error accessing sprite resource group.\n"},
        {false, true, nullptr, check + "frameRes && frameRes->valid)\n"},
        {true, false, nullptr, check + "objectSprites)\n"},
    };
    for (const auto& c : cases) {
        // A fresh writer for each case, or the groups of the case before would still be in the
        // file.
        writer = HresWriter();
        // The name only serves as a flag: the file then holds the frame group and nothing else.
        if (c.groupToDrop) {
            writer.addGroup(kFrames);
            writer.addResource(kFrames, {0});
        } else {
            write(c.frames, c.objects);
        }
        open();
        EXPECT_EQ(failedCheckText(initSprites), c.text);
        EXPECT_EQ(spriteRes, nullptr);
        EXPECT_EQ(frameRes, nullptr);
        EXPECT_EQ(objectSprites, nullptr);
        EXPECT_FALSE(quickMem.ready());
    }
}

TEST_F(AppearanceTest, AnAppearanceBringsItsListsAndTheBanksAskedFor) {
    start();
    // The mask has a bit for each bank: 0x3 asks for banks 0 and 1. Bank 2 was not asked for, and
    // bank 1 ends after sprite 1, so both lookups further down must fail.
    ActorAppearance* a = loadActorAppearance(appearanceId(7), 0x3);
    EXPECT_EQ(a->useCount, 1);
    EXPECT_EQ(a->id, appearanceId(7));
    Sprite sprite;
    ASSERT_TRUE(a->bankSprite(1, 1, sprite));
    EXPECT_EQ(sprite.size.x, 2);
    EXPECT_TRUE(a->bankSprite(0, 0, sprite));
    EXPECT_FALSE(a->bankSprite(2, 0, sprite));
    EXPECT_FALSE(a->bankSprite(14, 0, sprite));
    EXPECT_FALSE(a->bankSprite(1, 2, sprite));

    ActorAnimation walk;
    ASSERT_TRUE(a->poses().animation(0, walk));
    EXPECT_EQ(walk.start[7], 1);
    EXPECT_EQ(walk.count[0], 2);
    EXPECT_FALSE(a->poses().animation(1, walk));
    ActorPose pose;
    ASSERT_TRUE(a->poses().pose(1, pose));
    EXPECT_EQ(pose.flags, kPoseMirrorBody);
    EXPECT_EQ(pose.actorFrameBank, 1);
    EXPECT_EQ(pose.leftObjectOffset.x, -3);
    EXPECT_EQ(pose.rightObjectOffset.y, -6);
    EXPECT_FALSE(a->poses().pose(2, pose));
    uint8_t ramps[kSchemeRamps];
    ASSERT_TRUE(a->schemes().ramps(1, ramps));
    EXPECT_EQ(ramps[10], 7);
    EXPECT_FALSE(a->schemes().ramps(2, ramps));

    // The same kind again: the same record, one more holder, banks added.
    EXPECT_EQ(loadActorAppearance(appearanceId(7), 0x1), a);
    EXPECT_EQ(a->useCount, 2);
}

TEST_F(AppearanceTest, ABankTakenBackByTheMemoryManagerIsLoadedWhenAskedAgain) {
    start();
    ActorAppearance* a = loadActorAppearance(appearanceId(2), 0x2);
    // Asking for 4 MB in a heap of 1 MB makes the manager give up whatever it may. The bank goes
    // but the pose list stays, so a holder has to request its banks again before relying on them.
    RMemMakeRoom(heap.heap(), 4u << 20);
    Sprite sprite;
    EXPECT_FALSE(a->bankSprite(1, 0, sprite));
    EXPECT_NE(a->poseList, nullptr);
    a->requestBanks(0x2);
    EXPECT_TRUE(a->bankSprite(1, 0, sprite));
}

TEST_F(AppearanceTest, FreedRecordsAreFoundAgainUntilTheLeastRecentIsReused) {
    start();
    ActorAppearance* first[kAppearanceCount];
    // Mask 0 brings no banks, which keeps the memory needed for a full set of records small.
    for (int kind = 0; kind < kAppearanceCount; ++kind)
        first[kind] = loadActorAppearance(appearanceId(kind), 0);
    EXPECT_EQ(failedCheckText([] { loadActorAppearance(appearanceId(32), 0); }),
              "All ActorAppearance records are in use!\n");

    // A freed record is found again; asked for again it becomes the most
    // recently requested, so a new kind takes the other free one.
    first[5]->release();
    first[3]->release();
    EXPECT_EQ(loadActorAppearance(appearanceId(3), 0), first[3]);
    first[3]->release();
    EXPECT_EQ(loadActorAppearance(appearanceId(32), 0), first[5]);
    EXPECT_EQ(first[5]->id, appearanceId(32));
    // Kind 5 lost its record to kind 32, so it is loaded anew into the last free one, that of kind
    // 3. Now kind 3 is gone too and no record is free, so asking for it fails.
    EXPECT_EQ(loadActorAppearance(appearanceId(5), 0), first[3]);
    EXPECT_EQ(failedCheckText([] { loadActorAppearance(appearanceId(3), 0); }),
              "All ActorAppearance records are in use!\n");
}

TEST(PoseListTest, RecordsOutsideTheListAreNotFound) {
    std::vector<uint8_t> bytes = poseListBytes({{}, {}}, {{}, {}, {}});
    // The counts follow from the bytes available: animations take 32 bytes each from byte 8 on,
    // poses 14 each from posesAt. The full list is 72 + 3 * 14 = 114 bytes; one byte less leaves
    // two whole poses. With the poses at 4000, (114 - 8) / 32 gives 3 animations, and 72 / 14
    // gives 5 poses over the header.
    const struct {
        uint32_t posesAt, size;
        int32_t animations, poses;
    } cases[] = {
        {72, uint32_t(bytes.size()), 2, 3},
        {72, uint32_t(bytes.size()) - 1, 2, 2},
        {4000, uint32_t(bytes.size()), 3, 0},  // poses beyond: the animations run to the end
        {0, 72, 2, 5},                         // poses over the header
        {72, 7, 0, 0},
    };
    for (const auto& c : cases) {
        // The poses' offset lies in the header from byte 4, low byte first; two bytes are enough
        // for values up to 4000.
        bytes[4] = uint8_t(c.posesAt);
        bytes[5] = uint8_t(c.posesAt >> 8);
        const PoseList list(bytes.data(), c.size);
        EXPECT_EQ(list.animationCount(), c.animations) << c.posesAt << " " << c.size;
        EXPECT_EQ(list.poseCount(), c.poses) << c.posesAt << " " << c.size;
        ActorPose pose;
        EXPECT_FALSE(list.pose(c.poses, pose));
        // With no poses this asks for number -1, which must be refused like one past the end.
        EXPECT_EQ(list.pose(c.poses - 1, pose), c.poses > 0);
    }
}

}  // namespace
