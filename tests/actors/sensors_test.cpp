// The sensors' checks: their cadence, reach, the hidden actors, the events,
// the pools' limits and what an owner's script may do during a walk.
#include <string>
#include <vector>

#include "actors/senses/sensorchecks.h"
#include "tests/actors/sensorfixture.h"

namespace {

struct Heard {
    ObjectID owner;
    int16_t sensor;
    ObjectID what;
    bool operator==(const Heard&) const = default;
};
std::vector<Heard> heard;
// What the owner does when it hears: nothing, or delete sensors.
void (*reaction)(GameObject* owner, int16_t sensorId) = nullptr;

void record(GameObject* owner, int16_t sensorId, ObjectID sensed) {
    heard.push_back({owner->thisID(), sensorId, sensed});
    if (reaction)
        reaction(owner, sensorId);
}
void recordEvent(GameObject* owner, int16_t sensorId, const GameEvent& ev) {
    heard.push_back(
        {owner->thisID(), sensorId, ev.indirectObject ? ev.indirectObject->thisID() : Nothing});
}

class SensorTest : public SensorFixture {
protected:
    void SetUp() override {
        SensorFixture::SetUp();
        heard.clear();
        reaction = nullptr;
    }
    // The world steps on which something was heard, of `steps`.
    static std::vector<int> stepsHeard(int steps) {
        std::vector<int> found;
        for (int step = 1; step <= steps; step++) {
            heard.clear();
            checkSensors(record);
            if (!heard.empty())
                found.push_back(step);
        }
        return found;
    }
    static bool sensesOnce(GameObject* owner, Sensor::Type type, int16_t range, int16_t datum,
                           ObjectID& sensed) {
        const Sensor sensor(owner, 0, range, type, datum);
        return sensor.check(sensed, senseFlagsOf(owner));
    }
};

TEST_F(SensorTest, ASensorChecksEveryFifthStepAndTellsItsOwnerEachTime) {
    GameObject* owner = place(4, kRock, kWorld, {100, 100, 0});
    place(5, kKey, kWorld, {120, 100, 0});
    ASSERT_TRUE(owner->addSpecificObjectSensor(7, 0, 5));
    EXPECT_EQ(stepsHeard(12), (std::vector<int>{5, 10}));
    EXPECT_EQ(heard, (std::vector<Heard>{}));
    stepsHeard(3);
    EXPECT_EQ(heard, (std::vector<Heard>{{4, 7, 5}}));
    // A sensor replaced by one of its id starts counting anew.
    ASSERT_TRUE(owner->addSpecificObjectSensor(7, 0, 5));
    EXPECT_EQ(stepsHeard(5), (std::vector<int>{5}));
    // The real owner's script hears it too, without harm.
    stepsHeard(4);
    checkSensors();
}

TEST_F(SensorTest, ReachAndTheSearchRadius) {
    GameObject* owner = place(4, kRock, kWorld, {1000, 1000, 0});
    const struct {
        Sensor::Type type;
        int16_t range;
        TilePoint key;
        bool sensed;
    } cases[] = {
        // No range: the specific sensor reaches anywhere, the search 1024.
        {Sensor::specificObject, 0, {3000, 3000, 0}, true},
        {Sensor::objectProperty, 0, {2020, 1000, 0}, true},
        {Sensor::objectProperty, 0, {2030, 1000, 0}, false},
        // Reach counts from the owner's box (radius 4), the search from
        // its place.
        {Sensor::specificObject, 50, {1054, 1000, 0}, true},
        {Sensor::specificObject, 50, {1055, 1000, 0}, false},
        {Sensor::objectProperty, 50, {1050, 1000, 0}, true},
        {Sensor::objectProperty, 50, {1051, 1000, 0}, false},
    };
    for (const auto& c : cases) {
        place(5, kKey, kWorld, c.key);
        ObjectID sensed = Nothing;
        const int16_t datum = c.type == Sensor::specificObject ? 5 : kKeyProperty;
        EXPECT_EQ(sensesOnce(owner, c.type, c.range, datum, sensed), c.sensed)
            << c.type << " range " << c.range << " at " << c.key.u;
        EXPECT_EQ(sensed, c.sensed ? 5 : Nothing);
        obj(5)->unlinkFromParent();
    }
    // A property outside the table seeks nothing.
    place(5, kKey, kWorld, {1010, 1000, 0});
    ObjectID sensed = Nothing;
    EXPECT_FALSE(sensesOnce(owner, Sensor::objectProperty, 0, 99, sensed));
}

TEST_F(SensorTest, HiddenActorsAndOwnersThatSenseNothing) {
    GameObject* seeker = actor(0, {500, 500, 0});
    actor(1, {520, 500, 0});
    setEffectFlags(kActors + 1, effectMask(effectInvisible));
    const struct {
        uint32_t seekerFlags;
        bool sensed;
    } cases[] = {
        {0, false},       // hidden from an actor
        {0x10, true},     // unless it sees the hidden
        {0x8010, false},  // an owner with bit 15 senses nothing
    };
    for (const auto& c : cases) {
        setEffectFlags(kActors, c.seekerFlags);
        ObjectID sensed = Nothing;
        EXPECT_EQ(sensesOnce(seeker, Sensor::specificActor, 0, int16_t(kActors + 1), sensed),
                  c.sensed)
            << c.seekerFlags;
    }
    // Objects see the hidden; object property 1 seeks actors.
    seeker->unlinkFromParent();
    ObjectID sensed = Nothing;
    EXPECT_TRUE(
        sensesOnce(place(4, kRock, kWorld, {500, 520, 0}), Sensor::objectProperty, 0, 1, sensed));
    EXPECT_EQ(sensed, kActors + 1);
}

TEST_F(SensorTest, AnActorNeedsAClearLineAnObjectDoesNot) {
    // Open ground with a wall 64 high along tile u = 8 (units 128 to 143).
    TileWorld tiles;
    TileWorldMap& m = tiles.maps[0];
    m.cells = {2, 2, 3, 3};
    m.metaTiles.push_back(metaTile({0}));
    Platform p = platform();
    for (auto& row : p.tiles)
        for (TileRef& cell : row)
            cell = {1, 0, 0};
    m.platforms = {p};
    TileInfo wall = tileInfo(3, 3);
    wall.terrainHeight = 64;
    tiles.banks[0] = {tileInfo(), tileInfo(), wall};
    Platform walled = p;
    for (TileRef& cell : walled.tiles[0])
        cell = {2, 0, 0};
    m.metaTiles.push_back(metaTile({1}));
    m.platforms.push_back(walled);
    map.reset();
    map.emplace(tiles);

    GameObject* seeker = actor(0, {100, 60, 0});
    GameObject* rock = place(4, kRock, kWorld, {100, 70, 0});
    const struct {
        GameObject* owner;
        TilePoint other;
        bool sensed;
    } cases[] = {
        {seeker, {120, 60, 0}, true},
        {seeker, {180, 60, 0}, false},  // behind the wall
        {rock, {180, 60, 0}, true},
    };
    for (const auto& c : cases) {
        actor(1, c.other);
        ObjectID sensed = Nothing;
        EXPECT_EQ(sensesOnce(c.owner, Sensor::specificActor, 0, int16_t(kActors + 1), sensed),
                  c.sensed)
            << c.other.u;
        obj(kActors + 1)->unlinkFromParent();
    }
}

TEST_F(SensorTest, TheSearchTakesTheFirstOfTheIteratorNotTheNearest) {
    GameObject* owner = place(4, kRock, kWorld, {100, 100, 0});
    // Sector 0 holds the far key, sector 1 the near one.
    place(5, kKey, kWorld, {10, 10, 0});
    place(6, kKey, kWorld, {100, kSectorSize + 1, 0});
    ObjectID sensed = Nothing;
    ASSERT_TRUE(sensesOnce(owner, Sensor::objectProperty, 0, kKeyProperty, sensed));
    EXPECT_EQ(sensed, 5);
}

TEST_F(SensorTest, EventsReachTheSensorsThatAcceptThem) {
    GameObject* a = place(4, kRock, kWorld, {100, 100, 0});
    GameObject* b = place(6, kRock, kWorld, {900, 900, 0});
    GameObject* far = place(7, kRock, ObjectLimbo, {0, 0, 0});
    GameObject* key = place(5, kKey, kWorld, {110, 100, 0});
    ASSERT_TRUE(a->addEventSensor(1, 0, 9));
    ASSERT_TRUE(a->addEventSensor(2, 50, 8));
    ASSERT_TRUE(b->addEventSensor(3, 50, 9));
    ASSERT_TRUE(far->addEventSensor(4, 0, 9));
    ASSERT_TRUE(b->addProtagonistSensor(5, 0));
    broadcastEventToSensors({9, key, nullptr}, recordEvent);
    EXPECT_EQ(heard, (std::vector<Heard>{{4, 1, Nothing}}));
    heard.clear();
    broadcastEventToSensors({8, key, b}, recordEvent);
    EXPECT_EQ(heard, (std::vector<Heard>{{4, 2, 6}}));
    // Event sensors never count down.
    EXPECT_EQ(stepsHeard(4), (std::vector<int>{}));
    broadcastEventToSensors({9, key, nullptr});
}

TEST_F(SensorTest, TheOwnerPoolAndTheSensorPoolRunOut) {
    GameObject* first = place(4, kRock, kWorld, {100, 100, 0});
    for (int16_t i = 0; i < kSensorPoolSize; i++)
        ASSERT_TRUE(first->addEventSensor(i, 0, 1)) << i;
    EXPECT_FALSE(first->addEventSensor(500, 0, 1));
    EXPECT_EQ(sensorCount(), kSensorPoolSize);
    cleanupSensorLists();
    for (ObjectID id = 0; id < kSensorListPoolSize; id++)
        ASSERT_TRUE(obj(id)->addEventSensor(1, 0, 1)) << id;
    // The 64 objects of the fixture own one each; an actor is the 65th.
    EXPECT_FALSE(obj(kActors)->addEventSensor(1, 0, 1));
    EXPECT_EQ(getSensorList(obj(kActors)), nullptr);
    EXPECT_EQ(sensorListCount(), kSensorListPoolSize);
    EXPECT_EQ(sensorCount(), kSensorListPoolSize);
}

TEST_F(SensorTest, AnOwnerMayDeleteSensorsWhileTheyAreWalked) {
    GameObject* a = place(4, kRock, kWorld, {100, 100, 0});
    GameObject* b = place(6, kRock, kWorld, {300, 100, 0});
    place(5, kKey, kWorld, {110, 100, 0});
    // Sensors in creation order: a1, b2, a3, b4.
    ASSERT_TRUE(a->addSpecificObjectSensor(1, 0, 5));
    ASSERT_TRUE(b->addSpecificObjectSensor(2, 0, 5));
    ASSERT_TRUE(a->addSpecificObjectSensor(3, 0, 5));
    ASSERT_TRUE(b->addSpecificObjectSensor(4, 0, 5));
    // a's first sensor deletes itself and b's first; b deletes all of its
    // own on its last.
    reaction = [](GameObject* owner, int16_t id) {
        if (id == 1) {
            owner->removeSensor(1);
            GameObject::objectAddress(6)->removeSensor(2);
        } else if (id == 4) {
            owner->removeAllSensors();
        }
    };
    stepsHeard(5);
    EXPECT_EQ(heard, (std::vector<Heard>{{4, 1, 5}, {4, 3, 5}, {6, 4, 5}}));
    EXPECT_EQ(sensorCount(), 1);
    EXPECT_EQ(sensorListCount(), 1);
}

}  // namespace
