#include <string>

#include "objects/store/objectstate.h"
#include "objects/updates/sensors.h"
#include "objects/updates/timers.h"
#include "tests/objects/objfixture.h"
#include "tests/support/core/chunkfixture.h"

namespace {

// The object fixture with three actors, the anchors of the regions. They have
// no prototypes, so they carry the script class themselves.
class RegionTest : public ObjectTest {
protected:
    static constexpr ObjectID kPlayer = ActorBaseID;

    void SetUp() override {
        ObjectTest::SetUp();
        actorCount = 3;
        actorListSize = actorCount * kActorRecordSize;
        actorList = static_cast<uint8_t*>(RMemAllocPtr(actorListSize, nullptr, "actors"));
        for (int16_t i = 0; i < actorCount; i++) {
            GameObject* a = new (actorList + i * kActorRecordSize) GameObject();
            a->script = kDemoObject;
            a->linkIntoParent(ActorLimbo);
            activeRegionList[i] = {StoredID(kPlayer + i), NowherePoint, StoredID(Nothing),
                                   NowherePoint, NowherePoint};
        }
    }
    void TearDown() override {
        cleanupTimers();
        cleanupSensorLists();
        RMemFreePtr(actorList);
        actorList = nullptr;
        actorCount = 0;
        ObjectTest::TearDown();
    }

    static void stand(ObjectID actor, int16_t u, int16_t v) {
        obj(actor)->move({{u, v, 0}, kWorld});
        updateActiveRegions();
    }
    // The counts of the 4 x 4 sectors, row by row (v outer).
    std::string counts() const {
        std::string text;
        for (int16_t v = 0; v < kSectors; v++) {
            for (int16_t u = 0; u < kSectors; u++)
                text += static_cast<char>('0' + world()->getSector(u, v)->activationCount);
            text += v + 1 < kSectors ? "/" : "";
        }
        return text;
    }
    ChunkFixture io;
};

}  // namespace

TEST_F(RegionTest, RegionCoversTheSectorsAroundTheAnchor) {
    struct Case {
        int16_t u, v;
        TilePoint min, max;
        const char* counts;
    } cases[] = {
        {1000, 1000, {1, 1, 0}, {3, 3, 0}, "0000/0110/0110/0000"},
        {768, 1000, {1, 1, 0}, {2, 3, 0}, "0000/0100/0100/0000"},
        // Within 256 units of the low edge the region starts at -1, which
        // is not counted.
        {100, 1900, {-1, 3, 0}, {1, 5, 0}, "0000/0000/0000/1000"},
    };
    for (const Case& c : cases) {
        stand(kPlayer, c.u, c.v);
        const ActiveRegion& r = getActiveRegion(0);
        EXPECT_EQ(r.worldID, kWorld);
        EXPECT_EQ((TilePoint{r.regionMin.u, r.regionMin.v, 0}), c.min) << c.u;
        EXPECT_EQ((TilePoint{r.regionMax.u, r.regionMax.v, 0}), c.max) << c.u;
        EXPECT_EQ(counts(), c.counts) << c.u;
    }
}

TEST_F(RegionTest, SharedSectorsStayActiveUntilTheLastAnchorLeaves) {
    stand(kPlayer, 1000, 1000);
    stand(kPlayer + 1, 1000, 1000);
    EXPECT_EQ(counts(), "0000/0220/0220/0000");
    stand(kPlayer + 1, 1800, 1000);
    EXPECT_EQ(counts(), "0000/0111/0111/0000");
    // An anchor standing still changes nothing while another passes by.
    ActiveRegion before = getActiveRegion(0);
    stand(kPlayer + 2, 1000, 1100);
    EXPECT_EQ(getActiveRegion(0).regionMin, before.regionMin);
    EXPECT_EQ(counts(), "0000/0221/0221/0000");
    // An anchor leaving the world takes its counts out of the old world.
    obj(kPlayer + 2)->move({{0, 0, 0}, ActorLimbo});
    obj(kPlayer + 1)->move({{0, 0, 0}, ActorLimbo});
    updateActiveRegions();
    EXPECT_EQ(counts(), "0000/0110/0110/0000");
    EXPECT_EQ(getActiveRegion(1).worldID, Nothing);
}

// The move itself takes the region out of the world its anchor left, and
// the region names no place there; one in the same world waits for the
// update.
TEST_F(RegionTest, ARegionLeavesTheOldWorldAtItsAnchorsMove) {
    stand(kPlayer, 1000, 1000);
    stand(kPlayer + 1, 1800, 1000);
    obj(kPlayer + 1)->move({{1000, 1000, 0}, kWorld});
    EXPECT_EQ(counts(), "0000/0111/0111/0000");
    obj(kPlayer)->move({{0, 0, 0}, ActorLimbo});
    EXPECT_EQ(counts(), "0000/0001/0001/0000");
    const ActiveRegion& r = getActiveRegion(0);
    EXPECT_EQ(r.worldID, Nothing);
    EXPECT_EQ(r.anchorCoords, NowherePoint);
    EXPECT_EQ(r.regionMin, NowherePoint);
    obj(kPlayer)->move({{1000, 1000, 0}, kWorld});
    EXPECT_EQ(r.worldID, kWorld);
    EXPECT_EQ(r.anchorCoords, NowherePoint);
    updateActiveRegions();
    EXPECT_EQ(counts(), "0000/0220/0220/0000");
    EXPECT_TRUE(activeRegionsAgreeWithSectors());
}

TEST_F(RegionTest, RaisingACountFromZeroActivatesWhatLiesThereOnce) {
    place(4, 0, kWorld, {1100, 1100, 0});
    place(5, 0, kWorld, {1200, 1100, 0})->objectFlags |= isActivated;
    place(6, 0, kWorld, {1900, 1900, 0});
    stand(kPlayer, 1000, 1000);
    EXPECT_TRUE(obj(4)->objectFlags & isActivated);
    EXPECT_TRUE(obj(5)->objectFlags & isActivated);
    EXPECT_FALSE(obj(6)->objectFlags & isActivated);
    EXPECT_TRUE(obj(kPlayer)->objectFlags & isActivated);
    // The scripts heard of the two that were not active yet.
    EXPECT_EQ(demoCount(demoActivations), 2);

    // Deactivation waits for the object's own update, and takes its timers
    // and sensors, which a new activation does not bring back.
    obj(4)->addTimer(1, 50);
    obj(4)->addEventSensor(2, 10, 3);
    stand(kPlayer, 100, 100);
    EXPECT_TRUE(obj(4)->objectFlags & isActivated);
    ASSERT_TRUE(objectProto(0)->updateState(4));
    EXPECT_FALSE(obj(4)->objectFlags & isActivated);
    EXPECT_EQ(demoCount(demoDeactivations), 1);
    EXPECT_EQ(findTimerList(obj(4)), nullptr);
    EXPECT_EQ(getSensorList(obj(4)), nullptr);
    stand(kPlayer, 1000, 1000);
    EXPECT_TRUE(obj(4)->objectFlags & isActivated);
    EXPECT_EQ(demoCount(demoActivations), 3);
    EXPECT_EQ(findTimerList(obj(4)), nullptr);
}

TEST_F(RegionTest, LoweringAZeroCountIsFatal) {
    activeRegionList[0] = {
        StoredID(kPlayer), {1000, 1000, 0}, StoredID(kWorld), {1, 1, 0}, {3, 3, 0}};
    obj(kPlayer)->move({{1800, 1800, 0}, kWorld});
    EXPECT_THROW(updateActiveRegions(), EngineError);
    EXPECT_NE(std::string(MessageBufferText()).find("activationCount != 0"), std::string::npos);
}

// A region read from a saved game may reach far outside the world: the update
// keeps to the sectors that exist.
TEST_F(RegionTest, RegionsSavedLoadedAndSavedAgainAreTheSame) {
    stand(kPlayer, 1000, 700);
    stand(kPlayer + 1, 1800, 1800);
    const std::string first = io.written(saveActiveRegions);
    initActiveRegions();
    io.read(chunkId("AREG"), first, loadActiveRegions);
    EXPECT_EQ(io.written(saveActiveRegions), first);
    stand(kPlayer, 1000, 1000);
    EXPECT_EQ(counts(), "0000/0110/0110/0001");

    activeRegionList[2] = {
        StoredID(kPlayer + 2), {1, 1, 1}, StoredID(kWorld), {-32768, -32768, 0}, {32767, 32767, 0}};
    for (int16_t u = 0; u < kSectors; u++)
        for (int16_t v = 0; v < kSectors; v++)
            world()->getSector(u, v)->activationCount++;
    stand(kPlayer + 2, 1000, 1000);
    EXPECT_EQ(counts(), "0000/0220/0220/0001");
}
