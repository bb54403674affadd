// Targets: their archives, the sorted arrays, and their searches of tiles,
// metatiles, objects and actors.
#include "actors/tasks/target.h"

#include <vector>

#include "core/files/chunkio.h"
#include "core/files/savefile.h"
#include "tests/actors/sensorfixture.h"

namespace {

// Builds small worlds from a few tiles, objects or actors and asks targets of different types what
// they find from a given point. A search measures distances from that point and puts its finds
// into arrays that the caller supplies, sorted with the nearest first; the single-result calls
// give the first of these. Archives go through one describe function for sizing, writing and
// reading, so the tests compare all three. Tests that need their own tiles rebuild the map before
// they search.
class TargetTest : public SensorFixture {
protected:
    static constexpr TilePoint kFrom{72, 72, 0};
};

TEST_F(TargetTest, EveryTypeReadsBackItsArchive) {
    // The reader refuses an actor that does not exist, so the one named in the table has to be
    // made first.
    actor(2, {0, 0, 0});
    const Target targets[] = {
        LocationTarget({-5, 300, 16}),  SpecificTileTarget(0x8123),       TilePropertyTarget(0),
        SpecificMetaTileTarget({1, 7}), MetaTilePropertyTarget(0),        SpecificObjectTarget(12),
        ObjectPropertyTarget(5),        SpecificActorTarget(kActors + 2), ActorPropertyTarget(3),
    };
    // The values' bytes behind the type word.
    const uint32_t sizes[] = {6, 2, 2, 4, 2, 2, 2, 2, 2};
    // The type number is also the index into both tables, so their entries must stay in the order
    // of the types.
    for (int16_t type = 0; type < Target::kTypeCount; type++) {
        Target target = targets[type];
        EXPECT_EQ(target.getType(), type);
        ChunkSizer sizer;
        describe(sizer, target, Nothing);
        EXPECT_EQ(sizer.size(), 2 + sizes[type]);
        // Types 5 to 8 seek objects, and of these 7 and 8 seek actors: an actor target is an
        // object target too.
        EXPECT_EQ(target.isObjectTarget(), type >= 5);
        EXPECT_EQ(target.isActorTarget(), type >= 7);
        uint8_t bytes[16] = {};
        ChunkWriter out({bytes, sizeof bytes});
        describe(out, target, Nothing);
        EXPECT_EQ(out.stream().written(), sizer.size());
        ChunkReader in({bytes, out.stream().written()});
        // Starts as another value, so equality below can come only from what was read.
        Target back = LocationTarget({1, 2, 3});
        describe(in, back, Nothing);
        ASSERT_TRUE(in.ok()) << type;
        EXPECT_EQ(in.remaining(), 0u);
        EXPECT_TRUE(back == target) << type;
        EXPECT_FALSE(back == targets[(type + 1) % Target::kTypeCount]);
    }
    EXPECT_TRUE(SpecificActorTarget(Nothing) == SpecificActorTarget(Nothing));
    // The same number under two types does not make equal targets.
    EXPECT_FALSE(ObjectPropertyTarget(2) == ActorPropertyTarget(2));
}

// A type or actor that is none is a damaged saved game; a cut archive leaves
// the reader failed.
TEST_F(TargetTest, ArchivesThatNameNothingAreRefused) {
    const std::vector<std::vector<uint8_t>> bad = {
        {9, 0, 1, 0},        // no such type
        {0xFF, 0xFF, 1, 0},  // nor this
        {0, 0, 1, 0, 2, 0},  // a location cut short
        {7, 0, 5, 0},        // an actor that is an object
        {1},                 // no whole type word
    };
    for (const auto& bytes : bad) {
        ChunkReader in({bytes.data(), bytes.size()});
        Target target;
        // There are two ways to refuse: an exception leaves this true, and a reader that has
        // failed sets it from its state.
        bool refused = true;
        try {
            describe(in, target, Nothing);
            refused = !in.ok();
        } catch (const SaveGameReadError&) {
        }
        EXPECT_TRUE(refused) << int(bytes[0]);
    }
}

TEST_F(TargetTest, ArraysKeepTheNearestInOrderOfComing) {
    TilePoint places[3];
    int16_t dists[3];
    // The array has room for 3, holds none yet, and writes into the caller's storage.
    TargetLocationArray tla{3, 0, places, dists};
    const struct {
        int16_t u, dist;
    } inserted[] = {{1, 20}, {2, 10}, {3, 20}, {4, 30}, {5, 5}, {6, 20}};
    for (const auto& entry : inserted)
        tla.insert({entry.u, 0, 0}, entry.dist);
    // 4 at 30 fell off when 5 came, 6 found the array full of nearer ones.
    ASSERT_EQ(tla.count, 3);
    // After the third insert the order is 2, 1, 3, since a later find at an equal distance goes
    // behind the earlier one. 4 at 30 is no nearer than the last entry and stays out, 5 at 5 goes
    // to the front and pushes 3 out, and 6 only ties with the last.
    EXPECT_EQ((std::vector<int16_t>{places[0].u, places[1].u, places[2].u}),
              (std::vector<int16_t>{5, 2, 1}));
    EXPECT_EQ((std::vector<int16_t>{dists[0], dists[1], dists[2]}),
              (std::vector<int16_t>{5, 10, 20}));
    TargetLocationArray none{0, 0, places, dists};
    none.insert({9, 0, 0}, 1);
    EXPECT_EQ(none.count, 0);
}

TEST_F(TargetTest, ALocationIsWhereItIs) {
    TilePoint place;
    int16_t dist;
    // The room is 0, yet one place and one distance are written, so a caller must supply storage
    // for one entry even then.
    TargetLocationArray tla{0, 0, &place, &dist};
    const LocationTarget target({100, 50, 8});
    EXPECT_EQ(target.where(world(), kFrom), (TilePoint{100, 50, 8}));
    // Stored whatever the capacity.
    EXPECT_EQ(target.findNearest(world(), kFrom, tla), 1);
    // The distance is the longer side plus half the shorter. From (72, 72) to (100, 50) the sides
    // are 28 and 22, which gives 39.
    EXPECT_EQ(dist, 28 + 22 / 2);
    EXPECT_EQ(target.object(world(), kFrom), nullptr);
}

TEST_F(TargetTest, TilesAtEqualDistanceComeInTheIteratorsOrder) {
    // One metatile of tiles 1 with tiles 5 at (2, 4), (4, 2) and (4, 7),
    // whose surfaces lie 2 steps of 8 high.
    TileWorld tiles;
    TileWorldMap& m = tiles.maps[0];
    m.cells = {2, 0, 0, 0};
    m.metaTiles.push_back(metaTile({0}));
    Platform p = platform();
    for (auto& row : p.tiles)
        for (TileRef& cell : row)
            cell = {1, 0, 0};
    p.tiles[2][4] = p.tiles[4][2] = p.tiles[4][7] = {5, 0, 2};
    m.platforms = {p};
    // Six entries cover tiles 0 to 5, so tile 6 is nowhere on this map.
    tiles.banks[0] = std::vector<TileInfo>(6, tileInfo());
    map.reset();
    map.emplace(tiles);

    const SpecificTileTarget target(5);
    // The place is the point of the tile nearest to the searcher. Tile (2, 4) spans u 32 to 47 and
    // v 64 to 79, so (72, 72) is clamped to (47, 72), at a distance of 25.
    EXPECT_EQ(target.where(world(), kFrom), (TilePoint{47, 72, 16}));
    TilePoint places[4];
    int16_t dists[4];
    TargetLocationArray tla{4, 0, places, dists};
    ASSERT_EQ(target.findNearest(world(), kFrom, tla), 3);
    EXPECT_EQ((std::vector<TilePoint>{places[0], places[1], places[2]}),
              (std::vector<TilePoint>{{47, 72, 16}, {72, 47, 16}, {72, 112, 16}}));
    EXPECT_EQ((std::vector<int16_t>{dists[0], dists[1], dists[2]}),
              (std::vector<int16_t>{25, 25, 40}));
    EXPECT_EQ(SpecificTileTarget(6).where(world(), kFrom), NowherePoint);
}

TEST_F(TargetTest, MetaTilesAreFoundByTheirIdentity) {
    TileWorld tiles;
    TileWorldMap& m = tiles.maps[0];
    // Identity 2 fills two cells and identity 3 the other two, so a search for 3 has two equally
    // near answers.
    m.cells = {2, 3, 3, 2};
    m.metaTiles.push_back(metaTile());
    m.metaTiles.push_back(metaTile());
    map.reset();
    map.emplace(tiles);
    const TilePoint from{72, 72, 5};
    // The point already lies in a metatile of this identity, so it comes back unchanged, height
    // included.
    EXPECT_EQ(SpecificMetaTileTarget({0, 2}).where(world(), from), from);
    TilePoint places[4];
    int16_t dists[4];
    TargetLocationArray tla{4, 0, places, dists};
    ASSERT_EQ(SpecificMetaTileTarget({0, 3}).findNearest(world(), from, tla), 2);
    // A metatile is 8 tiles of 16 units, 128 in all, so the next one begins 128 - 72 = 56 units
    // away along either axis.
    EXPECT_EQ(dists[0], 56);
    EXPECT_EQ(dists[1], 56);
    EXPECT_EQ(SpecificMetaTileTarget({0, 3}).where(world(), from), places[0]);
    // The first number is the map: the same metatile number on map 1 does not match the cells of
    // map 0.
    EXPECT_EQ(SpecificMetaTileTarget({1, 3}).where(world(), from), NowherePoint);
}

TEST_F(TargetTest, AnActorOnThePointIsFoundOnlyByName) {
    GameObject* here = actor(0, {500, 500, 0});
    actor(1, {600, 500, 0});
    const TilePoint from = here->getLocation();
    // Actor property 0: vitality 0 or less, which every actor here has.
    const ActorPropertyTarget anyone(0);
    // The searcher's own point is skipped in a search by property, so the actor 100 units off is
    // the answer although another stands at distance 0.
    EXPECT_EQ(anyone.actor(world(), from), obj(kActors + 1));
    EXPECT_EQ(anyone.where(world(), from), (TilePoint{600, 500, 0}));
    GameObject* found[3];
    int16_t dists[3];
    // The count starts at 2 on purpose: a search must begin afresh and not add to what the array
    // held.
    TargetActorArray taa{3, 2, found, dists};
    EXPECT_EQ(anyone.actors(world(), from, taa), 1);
    EXPECT_EQ(taa.count, 1);
    const SpecificActorTarget named(kActors);
    EXPECT_EQ(named.actor(world(), from), here);
    EXPECT_EQ(named.where(world(), from), from);
    EXPECT_EQ(named.actors(world(), from, taa), 1);
    EXPECT_EQ(dists[0], 0);
}

TEST_F(TargetTest, ANamedThingAwayOrElsewhereIsNotFound) {
    actor(0, {500, 500, 0});
    place(5, kKey, ObjectLimbo, {0, 0, 0});
    TilePoint places[2];
    // The distances start at 7, so a search that finds nothing can be seen to have written
    // nothing.
    int16_t dists[2] = {7, 7};
    TargetLocationArray tla{2, 0, places, dists};
    const struct {
        Target target;
        TilePoint from;
    } cases[] = {
        {SpecificActorTarget(kActors), {1524, 500, 0}},  // 1024 away
        {SpecificObjectTarget(5), {0, 0, 0}},            // in limbo
        {SpecificActorTarget(Nothing), {500, 500, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.target.where(world(), c.from), NowherePoint);
        EXPECT_EQ(c.target.object(world(), c.from), nullptr);
        EXPECT_EQ(c.target.findNearest(world(), c.from, tla), 0);
        EXPECT_EQ(dists[0], 7);
    }
    // The limit is exclusive: 1523 - 500 = 1023 is still found, while 1024 above is not.
    EXPECT_NE(SpecificActorTarget(kActors).where(world(), {1523, 500, 0}), NowherePoint);
}

TEST_F(TargetTest, ASoughtThingInAChestIsFoundAtTheChest) {
    GameObject* chest = place(4, 1, kWorld, {300, 300, 0});
    // The chest holds key 5, then a rock holding key 7 (linked first, so
    // last in the chain).
    place(6, kRock, 4, {2, 2, 0});
    // This key is two levels deep, in a rock in the chest, and its place is still the chest's.
    place(7, kKey, 6, {0, 0, 0});
    place(5, kKey, 4, {1, 1, 0});
    place(8, kKey, kWorld, {400, 300, 0});
    const ObjectPropertyTarget keys(kKeyProperty);
    const TilePoint from{290, 300, 0};
    EXPECT_EQ(keys.where(world(), from), chest->getLocation());
    EXPECT_EQ(keys.object(world(), from), obj(5));
    TilePoint places[4];
    int16_t dists[4];
    TargetLocationArray tla{4, 0, places, dists};
    // Both keys in the chest count as 10 units away and keep the order of the chain; the loose one
    // at 400 is 110 away and comes last.
    ASSERT_EQ(keys.findNearest(world(), from, tla), 3);
    EXPECT_EQ((std::vector<TilePoint>{places[0], places[1], places[2]}),
              (std::vector<TilePoint>{{300, 300, 0}, {300, 300, 0}, {400, 300, 0}}));
    GameObject* found[4];
    TargetObjectArray toa{4, 0, found, dists};
    // The object search gives the keys themselves, not the chest, in the same order as the places
    // above.
    ASSERT_EQ(keys.objects(world(), from, toa), 3);
    EXPECT_EQ((std::vector<GameObject*>{found[0], found[1], found[2]}),
              (std::vector<GameObject*>{obj(5), obj(7), obj(8)}));
}

}  // namespace
