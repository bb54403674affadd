/*
 * Checks how ids and records find each other, how a record is filled from resource bytes or an
 * archive, and how a point finds its sector. Object ids index objectList and world ids, from
 * kWorld up, index worldList; thisID() goes the other way.
 */
#include "objects/store/objects.h"

#include <array>

#include "core/errors/errors.h"
#include "core/files/chunkio.h"
#include "tests/objects/objfixture.h"

TEST_F(ObjectTest, IdentifiersResolveToTheirStores) {
    EXPECT_EQ(obj(Nothing), objectList);
    EXPECT_EQ(obj(63), objectList + 63);
    EXPECT_EQ(obj(kWorld), worldList);
    EXPECT_TRUE(isObject(Nothing));
    EXPECT_TRUE(isObject(ObjectID(1)));
    EXPECT_FALSE(isObject(ObjectID(64)));
    EXPECT_TRUE(isWorld(kWorld));
    EXPECT_FALSE(isWorld(ObjectID(kWorld + 1)));
    // The id form's other name.
    EXPECT_TRUE(isWorldID(kWorld));
    EXPECT_FALSE(isWorldID(ObjectID(kWorld + 1)));
    EXPECT_FALSE(isWorldID(ObjectID(kWorld - 1)));
    // 64 is one past the last object and 0xF001 one past the only world; the other two fall in the
    // gap between the stores.
    for (ObjectID bad : {ObjectID(64), ObjectID(0x7FFF), ObjectID(0x8000), ObjectID(0xF001)})
        EXPECT_THROW(obj(bad), EngineError) << bad;
}

TEST_F(ObjectTest, ThisIdIsTheStoreIndexAndNothingOutside) {
    EXPECT_EQ(objectList[5].thisID(), 5);
    EXPECT_EQ(worldList[0].thisID(), kWorld);
    EXPECT_EQ(objectList[objectCount].thisID(), Nothing);  // one past the end
    // A record outside the stores has no index, and so no id.
    GameObject loose;
    EXPECT_EQ(loose.thisID(), Nothing);
}

TEST_F(ObjectTest, DefaultRecord) {
    GameObject o;
    EXPECT_EQ(o.missileFacing, 12);
    EXPECT_EQ(ActiveItemID{o.currentTAG}, NoActiveItem);
    EXPECT_EQ(o.getLocation(), NowherePoint);
    EXPECT_EQ(o.proto(), nullptr);
}

TEST_F(ObjectTest, ResourceRecordTakesChargesOnlyFromChargeablePrototypes) {
    objectProto(1)->maxCharges = 7;
    objectProto(1)->chargeType = 0;
    objectProto(2)->maxCharges = 5;
    objectProto(2)->chargeType = 1;
    // Words are little-endian: prototype 1, location (10, 20, -1), then after one more word the
    // parent 0xF000, which is kWorld. The flags 0x0204 follow another word, then one byte of hit
    // points, 40, and the mass count 0x1234.
    std::array<uint8_t, 19> record{1, 0,    10, 0, 20,   0,    0xFF, 0xFF, 3,   0,
                                   0, 0xF0, 9,  0, 0x04, 0x02, 40,   0x34, 0x12};
    GameObject& o = objectList[4];
    o.constructFromResource(record.data());
    // Prototype 1 allows 7 charges, but its charge type is 0, so the object gets none.
    EXPECT_EQ(o.charges, 0);
    EXPECT_EQ(o.location, (TilePoint{10, 20, -1}));
    EXPECT_EQ(o.parentID, kWorld);
    EXPECT_EQ(o.objectFlags, 0x0204);
    EXPECT_EQ(o.hitPoints, 40);
    EXPECT_EQ(o.massCount, 0x1234);
    // Only the prototype changes: number 2 has a charge type and fills the object to its maximum
    // of 5.
    record[0] = 2;
    o.constructFromResource(record.data());
    EXPECT_EQ(o.charges, 5);
}

TEST_F(ObjectTest, ArchiveRecordRoundTripsIncludingNoPrototype) {
    GameObject& o = objectList[4];
    // The missing prototype is archived as -1, the two 0xFF bytes checked below, and must come
    // back as null.
    o.protoNum = -1;
    o.location = {1, -2, 3};
    o.siblingID = 7;
    o.currentTAG = 0x1234;
    o.sightCtr = 9;
    const auto archived = [](GameObject& record) {
        std::array<uint8_t, GameObject::kArchiveSize> bytes{};
        ChunkWriter out({bytes.data(), bytes.size()});
        record.describe(out, false);
        // The array is exactly kArchiveSize long, so this ties the constant to what describe()
        // really writes.
        EXPECT_EQ(out.stream().written(), bytes.size());
        return bytes;
    };
    const auto bytes = archived(o);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFF);
    GameObject& back = objectList[5];
    ChunkReader in({bytes.data(), bytes.size()});
    back.describe(in, false);
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(back.proto(), nullptr);
    // Archiving the copy again compares everything the archive holds at once, without naming the
    // fields.
    EXPECT_EQ(archived(back), bytes);
}

TEST_F(ObjectTest, SectorsAreClampedToTheBorder) {
    // Sectors are 512 units wide and numbered 0 to 3 on each axis: 511 gives 0, 512 gives 1, and
    // -5 or a point 100 past the far edge gives the nearest border sector.
    struct Case {
        int16_t u, v, su, sv;
    } cases[] = {
        {-5, 0, 0, 0}, {511, 512, 0, 1}, {kSectors * 512 + 100, 2047, 3, 3}, {-32768, 32767, 0, 3}};
    for (const Case& c : cases) {
        Sector* s = world()->sectorOf({c.u, c.v, 0});
        EXPECT_EQ(s, world()->getSector(c.su, c.sv)) << c.u << "," << c.v;
    }
}
