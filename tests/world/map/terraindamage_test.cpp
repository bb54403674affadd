// The terrain's damage, and an object's step on the terrain: hazards, deep
// water, settling, falling and unsticking.
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "motion/motionstate.h"
#include "objects/neighbours/world.h"
#include "tests/support/motion/motions.h"
#include "tests/world/terrainfixture.h"

namespace {

// The damage the prototypes took: "target,enactor,amount,type,dice,sides,bonus",
// and the types alone.
std::vector<std::string> hurts;
std::vector<int> hurtTypes;

std::string hurt(std::initializer_list<int> values) {
    std::string text;
    for (int v : values)
        text += (text.empty() ? "" : ",") + std::to_string(v);
    return text;
}

template <class Base>
class HurtProto : public Base {
public:
    using Base::Base;
    bool acceptDamageAction(ObjectID d, ObjectID e, int8_t a, int8_t k, int8_t n, uint8_t s,
                            int8_t b) override {
        hurts.push_back(hurt({d, e, a, k, n, s, b}));
        hurtTypes.push_back(k);
        return true;
    }
};
static_assert(sizeof(HurtProto<ProtoObj>) == sizeof(ProtoObj));
static_assert(sizeof(HurtProto<ActorProto>) == sizeof(ActorProto));

// A seed whose first number is 15 modulo 16, so that every chance comes up.
uint32_t luckySeed() {
    uint32_t seed = 0;
    for (qzv2::srand(seed); qzv2::rand() % 16 != 15; qzv2::srand(++seed)) {
    }
    return seed;
}

class TerrainDamageTest : public TerrainTest {
protected:
    static constexpr ObjectID kRock = 5;

    void SetUp() override {
        TerrainTest::SetUp();
        replaceProto<HurtProto<ProtoObj>>(rock);
        // The actor takes the script class without methods too.
        ProtoRecord record = *actorProtos;
        record.script = kDemoObject;
        uint8_t part[kActorPartSize];
        std::copy(std::begin(actorProtos->actorPart), std::end(actorProtos->actorPart), part);
        actorProtos->~ActorProto();
        new (actorProtos) HurtProto<ActorProto>(record, part);
        place(kRock, rock, kWorld, {500, 500, 0});
        hurts.clear();
    }
    void TearDown() override {
        hurts.clear();
        hurtTypes.clear();
        TerrainTest::TearDown();
    }

    // The damage types taken in 200 steps of the object on the terrain.
    static std::set<int> typesTakenInSteps(GameObject* o) {
        hurtTypes.clear();
        qzv2::srand(7);
        for (int i = 0; i < 200; i++)
            o->updateOnTerrain();
        return {hurtTypes.begin(), hurtTypes.end()};
    }
};

using DamageOp = void (*)(GameObject*);

// Each operation draws one number; its chance decides on that number alone.
TEST_F(TerrainDamageTest, EachDamageComesByItsChanceWithItsDice) {
    const struct {
        const char* what;
        DamageOp op;
        int modulus, hit;
        std::string damage;
    } cases[] = {
        {"submerged", submergedDamage, 4, 3, "32768,32768,1,0,0,1,0"},
        {"hazard A", hazardDamageA, 4, 3, "32768,32768,1,6,1,6,0"},
        {"hazard B", hazardDamageB, 16, 15, "32768,32768,1,7,0,6,0"},
        {"hazard C", hazardDamageC, 2, 1, "32768,32768,1,2,2,6,0"},
        {"hazard D", hazardDamageD, 2, 1, "32768,32768,1,1,2,6,0"},
    };
    for (const auto& c : cases) {
        int hits = 0;
        for (uint32_t seed = 0; seed < 64; seed++) {
            qzv2::srand(seed);
            const int first = qzv2::rand(), second = qzv2::rand();
            qzv2::srand(seed);
            hurts.clear();
            c.op(obj(kActor));
            const bool hit = first % c.modulus == c.hit;
            hits += hit;
            EXPECT_EQ(hurts, hit ? std::vector<std::string>{c.damage} : std::vector<std::string>{})
                << c.what << " seed " << seed;
            EXPECT_EQ(qzv2::rand(), second) << c.what;
        }
        EXPECT_GT(hits, 0) << c.what;
        EXPECT_LT(hits, 64) << c.what;
    }
}

// What spares an object draws no number either.
TEST_F(TerrainDamageTest, ImmunitiesAndEffectsSpareActorsAndOnlyActorsDrownOrFall) {
    const struct {
        const char* what;
        ObjectID target;
        uint32_t effects;
        uint16_t immunity;
        DamageOp op;
        bool spared;
    } cases[] = {
        {"breathing water", kActor, 0x04, 0, submergedDamage, true},
        {"breathing water, on a hazard", kActor, 0x04, 0, hazardDamageA, false},
        {"immune to type 6", kActor, 0, 0x40, hazardDamageA, true},
        {"immune to type 6, other hazard", kActor, 0, 0x40, hazardDamageB, false},
        {"immune to type 7", kActor, 0, 0x80, hazardDamageB, true},
        {"immune to all", kActor, 0, 0xFFFF, hazardDamageC, false},
        {"a rock in water", kRock, 0, 0, submergedDamage, true},
        {"a rock on a hazard", kRock, 0, 0, hazardDamageA, false},
    };
    for (const auto& c : cases) {
        setActorEffects(c.effects);
        setActorImmunity(c.immunity);
        qzv2::srand(luckySeed());
        const int first = qzv2::rand();
        qzv2::srand(luckySeed());
        hurts.clear();
        c.op(obj(c.target));
        EXPECT_EQ(hurts.empty(), c.spared) << c.what;
        EXPECT_EQ(qzv2::rand() == first, c.spared) << c.what;
    }
}

TEST_F(TerrainDamageTest, ALandingHurtsTwiceTheSpeedBeyond16AtMostAByte) {
    const struct {
        int16_t speed;
        int amount;
    } cases[] = {{0, 0}, {16, 0}, {17, 2}, {79, 126}, {80, 127}, {200, 127}, {-5, 0}};
    for (const auto& c : cases) {
        hurts.clear();
        fallingDamage(obj(kActor), c.speed);
        EXPECT_EQ(hurts, std::vector<std::string>{hurt({kActor, kActor, c.amount, 0, 0, 1, 0})})
            << c.speed;
    }
    hurts.clear();
    fallingDamage(obj(kRock), 100);
    setActorEffects(0x08);
    fallingDamage(obj(kActor), 100);
    EXPECT_TRUE(hurts.empty());
}

// Tile (0, 0) has kind 18 where u & 15 < 8 and kind 1 elsewhere. Kinds 14
// and 15 are never ground, so the surface under an actor never has them: an
// actor found on one is set on the nearest ground first, at 40 the hazard
// tile before it (the first of two tile centres 16 away), at 56 the floor
// beside it.
TEST_F(TerrainDamageTest, AnActorStepsIntoTheHazardOfTheSixteenthUnderIt) {
    cell(0, 0, 0, halfTile);
    cell(0, 1, 0, hazardBTile);
    cell(0, 2, 0, hazardCTile);
    cell(0, 3, 0, hazardDTile);
    load();
    const struct {
        ObjectID id;
        TilePoint at;
        std::set<int> types;
    } cases[] = {
        {kActor, {4, 8, 0}, {6}},  {kActor, {12, 8, 0}, {}},  {kRock, {4, 8, 0}, {}},
        {kActor, {24, 8, 0}, {7}}, {kActor, {40, 8, 0}, {7}}, {kActor, {56, 8, 0}, {}},
    };
    for (const auto& c : cases) {
        GameObject* o = obj(c.id);
        o->move({c.at, kWorld});
        EXPECT_EQ(typesTakenInSteps(o), c.types) << c.id << " at " << c.at.u;
    }
}

// Deep water at tile (1, 0): its bed 64 down. The actor is 40 high, so at
// 32 below the surface its head is under.
TEST_F(TerrainDamageTest, AnActorWhoseHeadIsUnderWaterDrowns) {
    tiles.banks[0][waterTile].terrainHeight = 64;
    cell(0, 1, 0, waterTile);
    load();
    GameObject* actor = obj(kActor);
    for (const int16_t z : {int16_t(-32), int16_t(-31)}) {
        actor->move({{24, 8, z}, kWorld});
        actor->objectFlags |= isMoving;  // sinking, as a motion carries it
        EXPECT_EQ(typesTakenInSteps(actor), z == -32 ? std::set<int>{0} : std::set<int>{}) << z;
    }
    setActorEffects(0x04);
    actor->move({{24, 8, -40}, kWorld});
    EXPECT_EQ(typesTakenInSteps(actor), std::set<int>{});
}

// The rock, 8 high, over the floor at tile (4, 0) or in a block raised 24 at
// tile (1, 0).
TEST_F(TerrainDamageTest, AnObjectSettlesOnTheGroundFallsToItOrIsUnstuck) {
    tiles.banks[0][blockTile].terrainHeight = 24;
    cell(0, 1, 0, blockTile);
    load();
    // A stuck rock goes to free ground nearby (kUnstuck), wherever that is.
    constexpr int16_t kUnstuck = -1;
    const struct {
        const char* what;
        TilePoint at;
        uint16_t flags;
        bool falls;
        int16_t z;
    } cases[] = {
        {"on the floor", {72, 8, 0}, 0, false, 0},
        {"just over it", {72, 8, 8}, 0, false, 0},
        {"high over it", {72, 8, 9}, 0, true, 9},
        {"carried by a motion", {72, 8, 9}, isMoving, false, 9},
        {"kept where it stands", {72, 8, 9}, 0x0100, false, 9},
        {"sunk into the floor", {72, 8, -16}, 0, false, 0},
        {"stuck in the block", {536, 520, 7}, 0, false, kUnstuck},
        {"low in the block", {24, 8, 8}, 0, false, 24},
    };
    GameObject* r = obj(kRock);
    for (const auto& c : cases) {
        initMotionTasks();
        r->move({c.at, kWorld});
        r->objectFlags = c.flags;
        r->updateOnTerrain();
        // A fall is a flight with no speed yet.
        const MotionTask* fall = motionOf(r);
        EXPECT_EQ(fall != nullptr, c.falls) << c.what;
        if (fall) {
            EXPECT_EQ(fall->motionType, motionThrown) << c.what;
            EXPECT_EQ(fall->velocity, (TilePoint{0, 0, 0})) << c.what;
        }
        if (c.z != kUnstuck) {
            EXPECT_EQ(r->location, (TilePoint{c.at.u, c.at.v, c.z})) << c.what;
        } else {
            EXPECT_NE(r->location, c.at) << c.what;
            EXPECT_EQ(checkBlocked(r, r->location), blockageNone) << c.what;
            EXPECT_EQ(r->location.z, objTileSlopeHeight(r->location, r)) << c.what;
        }
    }
}

}  // namespace
