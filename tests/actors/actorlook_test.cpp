// An actor's look kept in its record: the appearance held from the cache by
// a handle, the colour table of its scheme, the fields the drawing reads and
// writes; and what its hands hold, its armour and its skills.
#include <algorithm>
#include <string>

#include "objects/neighbours/actors.h"
#include "tests/actors/actorstore_fixture.h"
#include "tests/support/core/failed_check.h"
#include "world/neighbours/actors.h"
#include "world/sprites/colortables.h"

namespace {

using ActorLookTest = ActorStoreTest;

TEST_F(ActorLookTest, ActorsShareTheCachedAppearanceUntilTheyGiveItBack) {
    Actor* brothers[3] = {actorAt(0), actorAt(1), actorAt(2)};
    EXPECT_EQ(actorAppearance(brothers[0]), nullptr);
    EXPECT_FALSE(actorHasAppearance(brothers[0]));
    for (Actor* a : brothers)
        holdActorAppearance(a);
    ActorAppearance* app = actorAppearance(brothers[0]);
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(actorHasAppearance(brothers[0]));
    EXPECT_EQ(app->id, +brothers[0]->appearanceID);
    EXPECT_EQ(actorAppearance(brothers[2]), app);
    EXPECT_EQ(app->useCount, 3);
    // A displayed actor that is collected again keeps its one share.
    holdActorAppearance(brothers[0]);
    EXPECT_EQ(app->useCount, 3);

    releaseActorAppearance(brothers[0]);
    releaseActorAppearance(brothers[0]);
    EXPECT_EQ(app->useCount, 2);
    EXPECT_EQ(+brothers[0]->appearance, 0u);
    EXPECT_EQ(actorAppearance(brothers[0]), nullptr);
    // A handle that names no record of the cache is no appearance.
    brothers[0]->appearance = kAppearanceCount + 1;
    EXPECT_EQ(actorAppearance(brothers[0]), nullptr);
    releaseActorAppearance(brothers[0]);
    EXPECT_EQ(+brothers[0]->appearance, 0u);
}

// The traveller stands (animation 0) and walks (4); 1 to 3 have no frames.
TEST_F(ActorLookTest, AnimationsAreTheOnesTheAppearanceHasFramesFor) {
    Actor* a = actorAt(kVillager);
    EXPECT_FALSE(actorHasAnimation(a, 0));
    holdActorAppearance(a);
    const struct {
        int16_t animation;
        bool has;
    } cases[] = {{0, true},  {1, false},  {3, false}, {4, true},
                 {5, false}, {-1, false}, {64, false}};
    for (const auto& c : cases)
        EXPECT_EQ(actorHasAnimation(a, c.animation), c.has) << c.animation;
}

TEST_F(ActorLookTest, TheColourTableComesFromTheActorsScheme) {
    Actor* a = actorAt(0);
    uint8_t table[256];
    actorColorTranslation(a, table);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(table[i], i) << "without an appearance, entry " << i;

    holdActorAppearance(a);
    const ColorSchemeList schemes = actorAppearance(a)->schemes();
    // The brothers' blue, red and ochre coats, the beast's pelt and the
    // villagers' green and brown coats.
    constexpr int kSchemes = 6;
    ASSERT_EQ(schemes.count(), kSchemes);
    uint8_t tables[kSchemes][256];
    for (uint8_t scheme = 0; scheme < kSchemes; ++scheme) {
        a->colorScheme = scheme;
        actorColorTranslation(a, tables[scheme]);
        uint8_t ramps[kSchemeRamps], expected[256];
        ASSERT_TRUE(schemes.ramps(scheme, ramps));
        std::copy(tables[scheme], tables[scheme] + 256, expected);
        buildColorTable(expected, ramps, kSchemeRamps);
        EXPECT_TRUE(std::equal(expected, expected + 256, tables[scheme])) << int(scheme);
        EXPECT_EQ(tables[scheme][0], 0);
    }
    // Each look is told from every other: the coats' ramp differs.
    for (int i = 0; i < kSchemes; ++i)
        for (int j = i + 1; j < kSchemes; ++j)
            EXPECT_NE(tables[i][16], tables[j][16]) << i << " " << j;
    // A scheme past the list leaves the pixel values as they are.
    a->colorScheme = kSchemes;
    actorColorTranslation(a, table);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(table[i], i) << "past the schemes, entry " << i;
}

TEST_F(ActorLookTest, TheDrawingReadsAndWritesTheRecordsFields) {
    Actor* a = actorAt(kBeast);
    a->currentFacing = 5;
    a->currentAnimation = 4;
    a->currentPose = 2;
    EXPECT_EQ(actorFacing(a), 5);
    EXPECT_EQ(actorAnimation(a), 4);
    EXPECT_EQ(actorPose(a), 2);

    a->animationFlags = animLoop;
    setActorFramePending(a, true);
    EXPECT_EQ(a->animationFlags, animLoop | animFramePending);
    setActorFramePending(a, false);
    EXPECT_EQ(a->animationFlags, animLoop);

    const ActorPose pose = {kPoseMirrorBody | kPoseLeftInFront, 3, 1, 7, 8, {-5, 6}, {9, -10}};
    setActorPoseInfo(a, pose);
    const ActorPose back = actorPoseInfo(a);
    EXPECT_EQ(back.flags, pose.flags);
    EXPECT_EQ(back.actorFrameIndex, 3);
    EXPECT_EQ(back.actorFrameBank, 1);
    EXPECT_EQ(back.rightObjectIndex, 8);
    EXPECT_EQ(back.leftObjectOffset.x, -5);
    EXPECT_EQ(back.rightObjectOffset.y, -10);

    setActorBubbleCounter(a, -1);
    EXPECT_EQ(+a->bubbleCounter, -1);
    EXPECT_EQ(actorBubbleCounter(a), -1);
}

TEST_F(ActorLookTest, HandsArmourAndSkillsAreTheRecordsOwn) {
    Actor* a = actorAt(1);
    actorHoldInLeftHand(a, kKey);
    actorHoldInRightHand(a, kChest);
    actorWear(a, kKey, 6);
    EXPECT_EQ(+a->leftHandObject, kKey);
    EXPECT_EQ(+a->rightHandObject, kChest);
    EXPECT_EQ(+a->armorObjects[6], kKey);
    EXPECT_EQ(actorLeftHandObject(a), kKey);
    EXPECT_EQ(actorRightHandObject(a), kChest);
    EXPECT_EQ(actorArmourObject(a, 6), kKey);
    EXPECT_EQ(actorArmourObject(a, 7), Nothing);
    EXPECT_EQ(actorLeftHandObject(actorAt(2)), Nothing);

    a->effStats.skills[skillIDSwordcraft] = 12;
    EXPECT_EQ(actorSkill(a, skillIDSwordcraft), 12);
    EXPECT_EQ(actorSkill(a, kSkillCount), 0);
    EXPECT_EQ(actorSkill(a, -1), 0);

    const struct {
        std::function<void()> change;
        const char* text;
    } faults[] = {
        {[&] { actorHoldInLeftHand(a, kFenwic); }, "isObject( objID )"},
        {[&] { actorHoldInRightHand(a, WorldBaseID); }, "isObject( objID )"},
        {[&] { actorWear(a, kKey, ARMOR_COUNT); }, "where < ARMOR_COUNT"},
        {[&] { actorWear(a, kKey, -1); }, "where < ARMOR_COUNT"},
    };
    for (const auto& f : faults)
        EXPECT_NE(failedCheckText(f.change).find(f.text), std::string::npos) << f.text;
    EXPECT_EQ(+a->leftHandObject, kKey);
    EXPECT_EQ(+a->rightHandObject, kChest);
}

}  // namespace
