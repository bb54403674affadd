// The dark round the house's room (map 1) is no ground: a layer of a tile
// of kind 8, kept only so that the view paints it, which blocks nothing. The
// room's doorway, tile (11, 8), opens onto it. No walk goes there and no
// search of a place to walk or stand chooses it.
#include <algorithm>
#include <functional>
#include <vector>

#include "actors/neighbours/motion.h"
#include "actors/party/player.h"
#include "core/random.h"
#include "tests/motion/motionupdatefixture.h"
#include "tests/support/motion/motions.h"

namespace {

constexpr ObjectID kHouse = WorldBaseID + 1;
constexpr int16_t kHouseMap = 1;

constexpr TilePoint houseTile(int u, int v) {
    return {int16_t(u * 16 + 8), int16_t(v * 16 + 8), 0};
}
// Just inside the doorway, where the door's spot sets the centre brother
// down; the dark beyond the doorway; a place in the dark 6 units from the
// doorway's floor.
constexpr TilePoint kEntry = houseTile(11, 9);
constexpr TilePoint kDark = houseTile(11, 6);
constexpr TilePoint kJustOut{184, 122, 0};
constexpr int kSeeds = 16;

class HouseDarkTest : public MotionUpdateTest {
protected:
    // A brother who is not the centre: the doorway's spot takes only the
    // centre brother out.
    static Actor* walker() { return actor(kOsgarth); }
    static void inHouse(GameObject* o, const TilePoint& p) { o->move({p, kHouse}); }
    // The points 4 units apart on the straight way from `from` through
    // each of `points`.
    static std::vector<TilePoint> wayThrough(TilePoint from, const TilePoint* points, int count) {
        std::vector<TilePoint> way{from};
        for (int i = 0; i < count; i++) {
            const TilePoint d = points[i] - from;
            const int steps = std::max(1, distance2D(d) / 4);
            for (int n = 1; n <= steps; n++)
                way.push_back(
                    {int16_t(from.u + d.u * n / steps), int16_t(from.v + d.v * n / steps), from.z});
            from = points[i];
        }
        return way;
    }
    // Where the walker stands each frame until he stands still.
    static std::vector<TilePoint> walked() {
        std::vector<TilePoint> at{walker()->getLocation()};
        runUntilStill(walker(), 300, [&] { at.push_back(walker()->getLocation()); });
        return at;
    }
};

TEST_F(HouseDarkTest, NoWalkGoesAndNoSearchLeadsIntoTheDarkBeyondTheDoorway) {
    ASSERT_FALSE(hasGround(kHouseMap, kDark));
    ASSERT_TRUE(hasGround(kHouseMap, houseTile(11, 8)));
    const struct {
        const char* what;
        std::function<std::vector<TilePoint>()> chosen;
    } searches[] = {
        {"the path search's way",
         [] {
             inHouse(walker(), kEntry);
             EXPECT_TRUE(MotionTask::walkTo(walker(), kDark));
             runPathFinder();
             const MotionTask* t = actorMoveTask(walker());
             return wayThrough(kEntry, t->pathList, t->pathCount);
         }},
        {"a searched walk",
         [] {
             inHouse(walker(), kEntry);
             EXPECT_TRUE(MotionTask::walkTo(walker(), kDark));
             return walked();
         }},
        {"a straight walk",
         [] {
             inHouse(walker(), kEntry);
             EXPECT_TRUE(MotionTask::walkToDirect(walker(), kDark));
             return walked();
         }},
        {"the ground reached nearest",
         [] { return std::vector{nearestGroundReached(kHouse, 40, kEntry, kDark)}; }},
        {"free sites round the entry",
         [] {
             std::vector<TilePoint> sites;
             for (uint32_t seed = 1; seed <= kSeeds; seed++) {
                 qzv2::srand(seed);
                 sites.push_back(selectNearbySite(kHouse, kEntry, 1, 3, 0));
             }
             return sites;
         }},
        {"free ground for a brother set down in the dark",
         [] {
             inHouse(walker(), kJustOut);
             EXPECT_TRUE(unstickObject(walker()));
             return std::vector{walker()->getLocation()};
         }},
        {"the band set down by the door's spot",
         [] {
             std::vector<TilePoint> set;
             for (uint32_t seed = 1; seed <= kSeeds; seed++) {
                 qzv2::srand(seed);
                 place(actor(kTamrel), onGround(27, 16, actor(kTamrel)));
                 place(actor(kOsgarth), onGround(26, 15, actor(kOsgarth)));
                 place(actor(kFenwic), onGround(28, 15, actor(kFenwic)));
                 transportCenterBand({kEntry, kHouse});
                 for (const ObjectID id : {kTamrel, kOsgarth, kFenwic}) {
                     EXPECT_EQ(object(id)->IDParent(), kHouse);
                     set.push_back(object(id)->getLocation());
                 }
             }
             return set;
         }},
    };
    for (const auto& search : searches) {
        SCOPED_TRACE(search.what);
        const std::vector<TilePoint> chosen = search.chosen();
        EXPECT_FALSE(chosen.empty());
        const auto dark = std::find_if(chosen.begin(), chosen.end(),
                                       [](const TilePoint& p) { return !hasGround(kHouseMap, p); });
        EXPECT_TRUE(dark == chosen.end())
            << "(" << dark->u << ", " << dark->v << ") of " << chosen.size() << " places chosen";
    }
    // Beyond the doorway there is nothing to reach.
    EXPECT_FALSE(checkPath(kHouse, 40, kEntry, kDark));
    EXPECT_TRUE(checkPath(kHouse, 40, kEntry, houseTile(13, 12)));
}

// Whatever sets a thing down in the dark round the room sets it on the
// nearest ground instead: a drop within reach, a throw's end (where thrown
// things were seen, behind the wall), a hit's push out of the doorway, and a
// brother found there (a damaged saved game, a script's move) at his next
// step. (A brother's flight that ends there frees him as it frees one
// stuck.)
TEST_F(HouseDarkTest, WhateverSetsAThingDownInTheDarkSetsItOnTheNearestGround) {
    constexpr TilePoint kBehindTheWall{198, 96, 0};
    constexpr TilePoint kDoorwaysEdge{184, 129, 0};
    const auto inHand = [] { object(kKey)->move({{0, 0, 1}, kOsgarth}); };
    const struct {
        const char* what;
        std::function<std::vector<TilePoint>()> setDown;
    } cases[] = {
        {"a drop within reach",
         [&] {
             inHouse(walker(), houseTile(11, 8));
             inHand();
             EXPECT_TRUE(object(kKey)->proto()->drop(kKey, kOsgarth, {kJustOut, kHouse}, 1));
             runUntilStill(object(kKey), 300);
             return std::vector{object(kKey)->getLocation()};
         }},
        {"a throw from the room's middle",
         [&] {
             inHouse(walker(), houseTile(11, 12));
             inHand();
             EXPECT_TRUE(object(kKey)->proto()->drop(kKey, kOsgarth, {kBehindTheWall, kHouse}, 1));
             EXPECT_GT(runUntilStill(object(kKey), 300), 1);
             return std::vector{object(kKey)->getLocation()};
         }},
        {"a hit's push",
         [&] {
             std::vector<TilePoint> pushed;
             for (uint32_t seed = 1; seed <= kSeeds; seed++) {
                 qzv2::srand(seed);
                 inHouse(walker(), kDoorwaysEdge);
                 inHouse(actor(kTamrel), kEntry + TilePoint{0, 4, 0});
                 EXPECT_NE(MotionTask::acceptHit(walker(), actor(kTamrel)), nullptr);
                 frame();
                 if (!(walker()->getLocation() == kDoorwaysEdge))
                     pushed.push_back(walker()->getLocation());
                 removeActorMotion(walker());
             }
             EXPECT_FALSE(pushed.empty()) << "no hit pushed him";
             return pushed;
         }},
        {"a brother found there",
         [&] {
             inHouse(walker(), kBehindTheWall);
             walker()->updateOnTerrain();
             return std::vector{walker()->getLocation()};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<TilePoint> set = c.setDown();
        const auto dark = std::find_if(set.begin(), set.end(),
                                       [](const TilePoint& p) { return !hasGround(kHouseMap, p); });
        EXPECT_TRUE(dark == set.end()) << "(" << dark->u << ", " << dark->v << ")";
    }
}

}  // namespace
