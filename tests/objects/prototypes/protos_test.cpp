/*
 * Checks how prototypes are built from their records and the simple questions asked of them and of
 * the map: containment sets, resistances, sprites, activation and the numbered property tables. A
 * class number in a record selects the C++ class, which then decides how its objects behave. The
 * property tables turn an index into a predicate, or null when there is none, and the predicates
 * can be combined or used to search a container's contents. A pool allocator and the preparation
 * of the object display are tested here as well.
 */
#include "objects/prototypes/protos.h"

#include <cstring>
#include <string>
#include <tuple>
#include <typeinfo>

#include "objects/panelviews.h"
#include "objects/prototypes/protoclasses.h"
#include "objects/searches/property.h"
#include "tests/objects/objfixture.h"
#include "tests/support/world/tileworldtest.h"
#include "world/map/tile.h"

// Numbers without a class of their own, among them 13, 29, 40 and -1, fall back to
// PhysicalObjectProto. For the templated classes the set joins the argument to a base bit:
// UsableObjectProto<4> gives 4 | 1 = 0x5 and MentalObjectProto<0x200> gives 0x200 | 0x100 = 0x300.
TEST_F(ObjectTest, ClassNumbersSelectTheirClassesAndSets) {
    freeProtos();
    struct Case {
        int16_t number;
        uint16_t set;
        const std::type_info& type;
    } cases[] = {
        {0, 0x1, typeid(PhysicalObjectProto)},
        {1, 0x51, typeid(ArmourProto)},
        {2, 0x21, typeid(MissileProto)},
        {4, 0x21, typeid(MeleeWeaponProto<3>)},
        {5, 0x81, typeid(DocumentProto)},
        {6, 0x5, typeid(UsableObjectProto<4>)},
        {8, 0x2000, typeid(EnchantmentProto)},
        {10, 0x9, typeid(UsableObjectProto<8>)},
        {11, 0x300, typeid(MentalObjectProto<0x200>)},
        {13, 0x1, typeid(PhysicalObjectProto)},
        {14, 0x1, typeid(KeyProto)},
        {18, 0x102, typeid(IntangibleContainerProto)},
        {21, 0x3, typeid(PhysicalContainerProto)},
        {22, 0x500, typeid(MentalObjectProto<0x400>)},
        {25, 0x51, typeid(ShieldProto)},
        {26, 0x1100, typeid(SkillProto)},
        {28, 0x21, typeid(MeleeWeaponProto<1>)},
        {29, 0x1, typeid(PhysicalObjectProto)},
        {33, 0x21, typeid(WandProto)},
        {40, 0x1, typeid(PhysicalObjectProto)},
        {-1, 0x1, typeid(PhysicalObjectProto)},
    };
    // Prototypes are constructed in place in a slot the size of the base class. A derived class
    // that added data members would write past its end.
    alignas(16) uint8_t place[sizeof(ProtoObj)];
    for (const Case& c : cases) {
        ProtoRecord record{};
        record.classNumber = c.number;
        ProtoObj* p = constructProto(place, record);
        EXPECT_EQ(typeid(*p), c.type) << c.number;
        EXPECT_EQ(p->containmentSet(), c.set) << c.number;
        // The storage is a local array, so the object is destroyed by hand and not deleted; the
        // next case builds in the same bytes.
        p->~ProtoObj();
    }
    setProtos({0});
}

// A prototype's resistance and immunity to damage type n are bits n of its
// two words: the sixteen types 0 to 15, none outside them.
TEST_F(ObjectTest, ResistancesAndImmunitiesAreBitsOfTheirWords) {
    ProtoRecord record{};
    record.resistances = 0x8001;
    record.immunities = 0x0040;
    alignas(16) uint8_t place[sizeof(ProtoObj)];
    ProtoObj* p = constructProto(place, record);
    // 0x8001 has bits 0 and 15 set and 0x0040 has bit 6. The values -1 and 16 lie just outside the
    // word at either end and must answer false.
    for (int16_t n : {-1, 0, 1, 6, 15, 16}) {
        EXPECT_EQ(p->isResistant(n), n == 0 || n == 15) << n;
        EXPECT_EQ(p->isImmune(n), n == 6) << n;
    }
    p->~ProtoObj();
}

TEST_F(ObjectTest, OrientedSprites) {
    ProtoObj* p = objectProto(3);  // a missile
    p->groundSprite = 40;
    p->iconSprite = 20;
    GameObject* o = place(4, 3, kWorld, {0, 0, 0});
    // The missile bank is used only while the object is moving and its facing is below 16. Facing
    // 12 shows sprite 4 mirrored; facing 16 falls back to the ground sprite, though the object is
    // still moving.
    o->objectFlags |= isMoving;
    o->missileFacing = 12;
    OrientedSprite s = p->getOrientedSprite(o, 0, 1);
    EXPECT_EQ(s.bank, OrientedSprite::missileBank);
    EXPECT_EQ(s.number, 4);
    EXPECT_TRUE(s.mirrored);
    o->missileFacing = 16;
    s = p->getOrientedSprite(o, 0, 1);
    EXPECT_EQ(s.bank, OrientedSprite::objectBank);
    EXPECT_EQ(s.number, 40);
    p->flags = protoOpenSprite;
    o->objectFlags = isOpen;
    // The second argument chooses the view: 0 takes the ground sprite, 1 and 2 the icon, and 3
    // none. With protoOpenSprite an open object takes the next sprite, 20 + 1 = 21.
    EXPECT_EQ(p->getOrientedSprite(o, 1, 1).number, 21);
    o->objectFlags = 0;
    EXPECT_EQ(p->getOrientedSprite(o, 2, 1).number, 20);
    EXPECT_EQ(p->getOrientedSprite(o, 3, 1).bank, OrientedSprite::none);
}

TEST_F(ObjectTest, BaseUpdateDeactivatesOutsideActiveSectors) {
    // Only sector (3, 0) is active. An object at u 1600 lies in it and one at u 10 does not; the
    // third lies off the map and is counted to the nearest border sector, so it stays activated.
    world()->getSector(3, 0)->activationCount = 1;
    GameObject* inside = place(4, 0, kWorld, {1600, 10, 0});
    GameObject* outside = place(5, 0, kWorld, {10, 10, 0});
    GameObject* beyond = place(6, 0, kWorld, {9000, -300, 0});  // border sector (3, 0)
    for (GameObject* o : {inside, outside, beyond}) {
        o->objectFlags |= isActivated;
        objectProto(0)->updateState(o->thisID());
    }
    EXPECT_TRUE(inside->objectFlags & isActivated);
    EXPECT_FALSE(outside->objectFlags & isActivated);
    EXPECT_TRUE(beyond->objectFlags & isActivated);
}

// Index 2 holds for a world and not for an ordinary object, 3 for a locked object, 4 not for a
// locked one, and 5 for the key but not the chest. An index outside a table gives null, so callers
// must test the pointer before calling it.
TEST_F(ObjectTest, ObjectPropertiesAndTheirTable) {
    GameObject* key = place(4, 2, kWorld, {0, 0, 0});
    GameObject* chest = place(5, 1, kWorld, {0, 0, 0});
    chest->objectFlags |= isLocked;
    EXPECT_TRUE((*objectProperty(0))(key));
    EXPECT_FALSE((*objectProperty(2))(key));
    EXPECT_TRUE((*objectProperty(2))(world()));
    EXPECT_TRUE((*objectProperty(3))(chest));
    EXPECT_FALSE((*objectProperty(4))(chest));
    EXPECT_TRUE((*objectProperty(5))(key));
    EXPECT_FALSE((*objectProperty(5))(chest));
    GameObject* bag = place(6, 1, 5, {0, 0, 1});
    // The locked object is two levels down, inside the bag inside the chest, so isContaining has
    // to search nested contents.
    place(7, 0, 6, {0, 0, 1})->objectFlags |= isLocked;
    EXPECT_TRUE(chest->isContaining(*objectProperty(3)));
    EXPECT_FALSE(bag->isContaining(*objectProperty(5)));
    EXPECT_EQ(objectProperty(8), nullptr);
    EXPECT_EQ(objectProperty(-1), nullptr);
    EXPECT_EQ(actorProperty(4), nullptr);
    Property<GameObject>* members[] = {const_cast<ObjectProperty*>(objectProperty(0)),
                                       const_cast<ObjectProperty*>(objectProperty(3))};
    PropertyAnd<GameObject> both(members, 2);
    PropertyOr<GameObject> either(members, 2);
    // With no members PropertyAnd is true and PropertyOr is false, the neutral results of the two
    // operations.
    PropertyAnd<GameObject> emptyAnd(members, 0);
    PropertyOr<GameObject> emptyOr(members, 0);
    EXPECT_FALSE(both(key));
    EXPECT_TRUE(both(chest));
    EXPECT_TRUE(either(key));
    EXPECT_TRUE(emptyAnd(key));
    EXPECT_FALSE(emptyOr(key));
}

TEST(FixedPool, HandsOutInArrayOrderAndReusesFreedElements) {
    struct Element {
        // The node has to stay the first member: the pool is told only the array's address, count
        // and element size, and uses the start of each element as its list node.
        ListNode node;
        int value;
    } elements[3];
    FixedPool pool;
    pool.init(elements, 3, sizeof(Element));
    EXPECT_EQ(pool.alloc(), &elements[0]);
    EXPECT_EQ(pool.alloc(), &elements[1]);
    EXPECT_EQ(pool.alloc(), &elements[2]);
    EXPECT_EQ(pool.alloc(), nullptr);
    // Freeing takes the element out of the used list, leaving 0 and 2. When handed out again it
    // joins at the end, so the order becomes 0, 2, 1 and not that of the array.
    pool.free(&elements[1]);
    EXPECT_EQ(pool.usedList.count(), 2);
    EXPECT_EQ(pool.usedList.nth(0), &elements[0].node);
    EXPECT_EQ(pool.usedList.nth(1), &elements[2].node);
    EXPECT_EQ(pool.alloc(), &elements[1]);
    EXPECT_EQ(pool.usedList.nth(-1), &elements[1].node);
}

TEST(TileProperty, TerrainKindSevenOnEitherKind) {
    TileInfo tile{};
    // Terrain kind 7 counts on either side of the tile; the third case has it on neither.
    for (auto [a, b, has] : {std::tuple{7, 2, true}, {1, 7, true}, {1, 6, false}}) {
        tile.terrainA = uint8_t(a);
        tile.terrainB = uint8_t(b);
        EXPECT_EQ((*tileProperty(0))(&tile), has) << a << " " << b;
    }
    EXPECT_EQ(tileProperty(1), nullptr);
}

// A metatile whose platforms fill all eight layers, with one tile of terrain
// kind 7 at the last cell of the last layer, or none.
class MetaTilePropertyTest : public TileWorldTest {};

TEST_F(MetaTilePropertyTest, TheMetaTilePropertyLooksThroughEveryCellOfEveryLayer) {
    TileWorldMap& m = world.maps[0];
    // The numbers are platform indices by layer: seven layers use platform 0 and the last uses
    // platform 1.
    m.metaTiles.push_back(metaTile({0, 0, 0, 0, 0, 0, 0, 1}));
    m.cells = {2, 0, 0, 0};
    Platform plain = platform();
    for (auto& row : plain.tiles)
        for (TileRef& cell : row)
            cell = {1, 0, 0};
    Platform last = plain;
    // Tile 2 is the one with terrain kind 7 in the bank below. Being the last cell of the last
    // layer, it is missed by a search that stops one row, column or layer early.
    last.tiles[7][7] = {2, 0, 0};
    m.platforms = {plain, last};
    world.banks[0] = {tileInfo(), tileInfo(1, 2), tileInfo(3, 7)};
    load();
    EXPECT_TRUE((*metaTileProperty(0))(meta(2), 0, {0, 0, 0}));
    EXPECT_FALSE((*metaTileProperty(0))(meta(0), 0, {0, 1, 0}));
    EXPECT_EQ(metaTileProperty(1), nullptr);
    EXPECT_EQ(metaTileProperty(-1), nullptr);
}

// The play screen's preparation and the panel's views touch no object.
TEST_F(ObjectTest, PreparingTheObjectDisplayAndThePanelViewsLeavesTheObjectsAlone) {
    place(4, 1, kWorld, {100, 100, 0});
    // The whole object is compared byte by byte, so a change to a field not named here is caught
    // too.
    const GameObject before = *obj(4);
    prepareObjectDisplay();
    initObjectImages();
    EXPECT_EQ(std::memcmp(obj(4), &before, sizeof before), 0);
    cleanupObjectImages();
}
